// The match's scene files: which scene file numbers the scenes load, the
// kind of block each one is (by the resource slot it goes to), and the file
// id that holds it in the default data folder.
#pragma once
#include <cstdint>

#include "runtime/file.h"

constexpr uint32_t SCENE_FILE_NUMBERS = 160;
// Scene file n is file SCENE_FILE_FIRST + n of the text archive (volume 1),
// clear of the ids the appearance cache asks for the teams' kits and within
// the archive's 11,753 files.
constexpr FileId SCENE_FILE_FIRST = 0x12d40u;

enum SceneFileKind : uint8_t {
    SCENE_FILE_NONE,
    SCENE_FILE_SET,    // texture and model set: a model list and textures (slots 0 and 1)
    SCENE_FILE_ANIMS,  // prop animations: motion headers with their tracks (slots 2, 3 and 6)
    SCENE_FILE_PATHS,  // camera path groups (slot 5)
    SCENE_FILE_CAM_ANIMS,  // camera animation clips by number (slot 4)
    // A presentation decoration: a texture and model set (slots 0 and 1)
    // whose block entries 1 and 2 hold the object lists of its two variants
    // (each {u32 length, u32 0, a prop placement block}).
    SCENE_FILE_DECOR,
};
// The block entry of a decoration's object list for variant 0 or 1.
constexpr uint32_t SCENE_DECOR_LIST_ENTRY = 1;
// The match start loads this file into slot 4: the camera animation set.
constexpr FileId SCENE_CAM_ANIM_FILE = 0x10021u;

// The kind of scene file `number`; SCENE_FILE_NONE for numbers no scene loads.
SceneFileKind scrSceneFileKind(uint32_t number);
// The match's scene file table, SCENE_FILE_NUMBERS long (0 where none).
extern const FileId* const scrDefaultSceneFiles;
// Installs it as the scene file table, less the files the mounted data
// folder does not hold (no table when it holds none). A whole match's
// preparation does this: the scenes find their data when it is there.
void scrInstallDefaultSceneFiles();
