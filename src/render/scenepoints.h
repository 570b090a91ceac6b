// The stadium's spawn places for the crowd effects: four spawn tables of
// quads in the stands handed out round by round, point lists, the sun
// flare's light sources, the fireworks' launch quad and three whole lists,
// with counts that follow each side's supporter level.
#pragma once
#include <cstdint>

// One spawn place as the scene file holds it.
struct FxSpawnEntry {
    float corner[4][3];  // the quad c0, c1, c2, c3 (c0 to c1 is its edge)
    float facingX, facingZ;
    float value;       // the effect's own parameter
    uint16_t kind;     // which effects may use it (FX_SPAWN_* bits)
    uint16_t used;     // handed out this round (cleared on install)
};
static_assert(sizeof(FxSpawnEntry) == 64);

enum : uint16_t {
    FX_SPAWN_CROWD = 0x1,
    FX_SPAWN_CROWD_A = 0x2,  // crowd effects of kind 0
    FX_SPAWN_CROWD_B = 0x4,  // crowd effects of kind 1
    FX_SPAWN_SMOKE = 0x8,
    FX_SPAWN_LARGE_SMOKE = 0x10,
    FX_SPAWN_PAPER = 0x20,
    FX_SPAWN_STREAMERS = 0x40,
};

// The scene points block: thirteen u32 offsets from its start.
enum : int {
    FX_POINTS_WORDS = 13,
    FX_SPAWN_TABLES = 4,   // 0 and 1: the stands behind the ends (side 0, side 1)
    FX_POINT_LISTS = 4,    // kind 0 side 1, kind 0 side 0, kind 1 side 1, kind 1 side 0
    FX_WHOLE_LISTS = 3,
};
// A point of a point list or a whole list.
struct FxScenePoint {
    float pos[3];
    float value;
};
static_assert(sizeof(FxScenePoint) == 16);
// A light source of the sun flare.
struct FxSceneLight {
    uint32_t param;  // the bits of an f32 size factor
    uint16_t group;
    uint16_t flare;
    float pos[3];
};
static_assert(sizeof(FxSceneLight) == 20);

// Installs a scene points block (size bytes). Every table and list must lie
// inside the block, else the block is refused (0) and nothing is installed;
// 1 when installed. The used bits of every spawn entry are cleared.
int fxSetScenePoints(void* block, uint32_t size);
void fxScenePointsReset();  // nothing installed, no second point list

// The second point list ({u32 count; count x (x, y, z) f32}, size bytes);
// null or a list longer than its size installs none.
int fxSetPointList(const void* list, uint32_t size);
int fxRandomListPoint(float out[3]);

// The supporter level (0..3) of a side (0 or 1); 0 switches the side's
// crowd effects off.
int fxSupporterLevel(int side);
int fxSideHasSupporters(int side);

// Spawn picks; tables are 0..3. A pick with a mask takes the next entry of
// that kind not handed out this round, starting at a random one.
FxSpawnEntry* fxPickSpawnEntry(int table, uint16_t mask);
int fxSpawnPointInQuad(float outPoint[3], int table);          // kind 1 (the side's level counts)
int fxSpawnSmokePointInQuad(float outPoint[3], int table);     // kind 8
int fxSpawnLargeSmokePointInQuad(float outPoint[3], int table);  // kind 16
int fxSpawnPointOnEdge(float outPoint[3], float outFacing[3], int table, uint16_t mask);
int fxSpawnPointOnScreen(const float clipMatrix[16], float outPoint[3], float outDir[3], float dirY, uint16_t mask);
int fxSpawnCrowdPoint(int kind, int table, float outPoint[3], float* outValue);

int fxGetSmokeEmitterCount(int side);
int fxHasLargeSmoke(int side);
int fxGetCrowdEffectCount(int kind, int side);
int fxGetPointListCount(int kind, int side);
int fxGetPointListEntry(int kind, int side, int index, float outPos[3], float* outValue);
// Hands out list 0 (word 11) or list 1 (word 12 with the alternative list
// chosen, else word 10) whole: its count, and outEntries at its first point.
extern uint8_t fxAltListByte;
int fxSceneGetList(int which, const FxScenePoint** outEntries);
int fxGetLightCount();
int fxGetLight(int index, float outPos[3], uint32_t* outParam, uint16_t* outGroup, uint16_t* outFlare);
uint32_t fxGetExtraQuadWord();
void fxRandomPointInExtraQuad(float out[3]);
// Which kinds a table's entries carry (the OR of their kind bits).
uint16_t fxSpawnTableFlags(int table);
