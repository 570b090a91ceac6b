// The match scenes' data for the default data folder: the scene-motion files
// of the motion bank's file table (motion k of each is scene motion L[k] of
// its alias set) and the scene resource blocks of the match's scene files
// (texture and model sets, prop animation sets, camera path groups); and the
// check that the game's own loaders take every one of them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "match/scenes/framework/scenefiles.h"
#include "motionbank.h"
#include "pack.h"

// The unpacked scene resource block of a scene file of this kind (layout in
// match/scenes/framework/resources.h).
PackBytes scenegenSceneBlock(SceneFileKind kind, uint32_t number);
// A decoration block: the dressing's meshes in its model list and `objects`
// as the object list of both variants (the shipped one is the walk-out's).
struct PropwBlock;
PackBytes scenegenDecorBlock(const PropwBlock& objects);
// Calls put (file id, stored file) for every scene-motion file whose id
// `taken` does not already hold (written as the motion generator writes
// them), then for every scene file.
void scenegenFilesBuild(const std::function<void(uint32_t, const PackBytes&)>& put,
                        const std::function<bool(uint32_t)>& taken);

struct SceneCheckReport {
    std::vector<std::string> problems;  // one line each: the file and what is wrong
    int aliasFiles = 0, sceneFiles = 0;  // files read
};
// Checks the files by id as a data folder holds them: every alias set's file
// there with one sound motion per alias, every scene file's block taken whole
// by the block check with the entries its kind needs.
SceneCheckReport scenegenCheckFiles(const std::map<uint32_t, PackBytes>& files);
