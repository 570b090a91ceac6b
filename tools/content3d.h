// Generated 3D content for the default data folder: the persons of the model
// table (three levels of detail each), the ball, the two goals, the pitch
// with its markings, the stands, their textures, and the camera data (path
// groups, animation clips, the highlight camera's three clips). Everything
// comes from the tables of content3d.cpp; two runs give the same bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mdlwrite.h"
#include "pack.h"

// What a file of this generator holds.
enum C3dKind : uint8_t {
    C3D_PERSON,      // relocatable pack of three model files, top level first
    C3D_MODEL,       // a relocatable pack of one model file
    C3D_TEXTURES,    // a relocatable pack of game textures
    C3D_CAM_PATHS,   // camera-path data: entry 0 a header leading to the groups, then clips
    C3D_CAM_ANIMS,   // camera-animation data: clips by number
    C3D_CAM_CLIPS3,  // the highlight camera's file: three clips
};

struct C3dId {
    uint32_t id;  // volume << 16 | file
    C3dKind kind;
    const char* name;
};
// Every id this generator writes, persons first (the model table's ids).
const std::vector<C3dId>& c3dIds();

struct C3dFile {
    uint32_t id;
    PackBytes bytes;  // unstored
};
std::vector<C3dFile> c3dBuild();
// Whether the game reads this id from the text archive: every id this
// generator writes, the persons' model files at the model table's ids.
bool c3dInTextArchive(uint32_t id);
// Puts (id, stored file) every file c3dInTextArchive names, each checked
// against its row of the data id table and against what `taken` holds
// already; empty, or the line naming the first fault (nothing put then).
std::string c3dWriteInto(const std::function<void(uint32_t, const PackBytes&)>& put,
                         const std::function<bool(uint32_t)>& taken);

// Pitch and goal figures the content is built on (pitch units, y up negative).
// The person model's atlas (head, skin, shorts, socks) and kit (shirt, sleeves) textures.
constexpr uint16_t C3D_TEX_PERSON_ATLAS = 4000, C3D_TEX_PERSON_KIT = 4010;
constexpr float C3D_GOAL_LINE_X = 13465.0f;
constexpr float C3D_TOUCH_Z = 8729.0f;
constexpr float C3D_MOUTH_Z = 939.0f;
constexpr float C3D_BAR_UNDERSIDE_Y = -624.0f;
constexpr float C3D_GROUND_X = 15257.0f;
constexpr float C3D_GROUND_Z = 10521.0f;
constexpr float C3D_PENALTY_AREA_X = 9241.0f;
constexpr float C3D_PENALTY_AREA_Z = 5160.0f;
constexpr float C3D_PENALTY_SPOT_X = 10649.0f;
constexpr float C3D_CIRCLE_R = 2347.0f;      // 9.15 m
constexpr float C3D_GOAL_AREA_DEPTH = 1411.0f;  // 5.5 m
constexpr float C3D_GOAL_AREA_Z = 2350.0f;
constexpr float C3D_CORNER_R = 256.0f;       // 1 m
constexpr float C3D_LINE_W = 31.0f;          // 12 cm
constexpr float C3D_BALL_R = 28.0f;

// The camera-path data as the path slot holds it, one entry each: entry 0
// the header (u32 group count, u32 the group table's offset from the start
// of the whole block, set by whoever lays the entries out; the table at
// byte C3D_PATH_TABLE_AT: 2 bytes per group from 1, its first clip's entry
// and its clip count), then the clips.
constexpr uint32_t C3D_PATH_TABLE_AT = 8;
std::vector<PackBytes> c3dCameraPathEntries();
// The camera-animation clips by number from 0, one entry each. The slot that
// takes them reads entry 0's second word as an offset: no clip loops there.
std::vector<PackBytes> c3dCameraAnimEntries();

// Texture numbers the models name that other generators write.
bool c3dTextureElsewhere(uint16_t number);

// The stadium's models before they are written, for the scene's layers:
// a goal at the end side (+1 or -1), the pitch with its markings, and each
// stand alone (the stadium's parts step shows and hides a side's layer on
// its own).
MdlwModel c3dGoalModel(float side);
MdlwModel c3dPitchModel();
enum C3dStand : int { C3D_STAND_PLUS_Z, C3D_STAND_MINUS_Z, C3D_STAND_PLUS_X, C3D_STAND_MINUS_X };
MdlwModel c3dStandModel(C3dStand stand);
// The advertising boards around the pitch: C3D_BOARDS materials (texture
// numbers 10300 on), one per entry of the scene's board table, at the boards'
// lines (x +-15000, z +-10496).
constexpr int C3D_BOARDS = 6;
constexpr uint16_t C3D_TEX_BOARD_FIRST = 10300;
constexpr float C3D_BOARDS_X = 15000.0f, C3D_BOARDS_Z = 10496.0f;
MdlwModel c3dBoardsModel();
// The textures the pitch and goal models name (grass, lines, goal).
std::vector<PackBytes> c3dPitchGoalTextures();
// The stands' textures, which the scene writes: the eight crowd textures
// (10536 on, recoloured in the teams' colours when the match sets the scene
// up) and the stand's frame.
constexpr uint16_t C3D_TEX_CROWD_FIRST = 10536, C3D_TEX_STAND = 10001;
constexpr int C3D_CROWD_TEXTURES = 8;
