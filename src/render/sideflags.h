// The supporters' flags waved on poles: up to six a half, each a 5 x 6 cloth
// under a swinging pole, hanging by position constraints and lit with the
// cloths' shared colours.
#pragma once
#include <cstdint>

#include "render/sceneflash.h"
#include "runtime/primitive.h"

enum : int {
    FX_FLAGS_PER_HALF = 6,
    FX_FLAG_COLUMNS = 5,
    FX_FLAG_ROWS = 6,
    FX_FLAG_CLOTH = FX_FLAG_COLUMNS * FX_FLAG_ROWS,  // 30 a face
    FX_FLAG_POLE = 8,
    FX_FLAG_CLOTH_TRIANGLES = 80,
    FX_FLAG_POLE_TRIANGLES = 10,
};

struct SideFlag {
    float anchor[3];
    float brightness;
    uint16_t waveLength, waveCounter;
    float velocity[FX_FLAG_CLOTH - FX_FLAG_COLUMNS][3];  // rows 1 to 5
    GameVertex cloth[2 * FX_FLAG_CLOTH];                 // the front face, then the back
    GameVertex pole[FX_FLAG_POLE];
};
struct FlagsHalf {
    uint32_t count;
    uint32_t hold;  // a held flag stops at the end of its cycle
    SideFlag flags[FX_FLAGS_PER_HALF];
    GameVertex clothVerts[FX_FLAGS_PER_HALF * 2 * FX_FLAG_CLOTH];
    GameVertex poleVerts[FX_FLAGS_PER_HALF * FX_FLAG_POLE];
    PrimRecord clothBatch, poleBatch;
    float box[6];
};
struct FlagsRecord {
    uint32_t active, init;
    int32_t variant;  // -1 until started
    uint16_t clothIndices[FX_FLAGS_PER_HALF * FX_FLAG_CLOTH_TRIANGLES * 3];
    uint16_t poleIndices[FX_FLAGS_PER_HALF * FX_FLAG_POLE_TRIANGLES * 3];
    FlagsHalf halves[2];
};
extern FlagsRecord* fxFlags;

void fxFlagsCreate();
void fxFlagsDestroy();
void fxFlagsStart(int variant);
void fxFlagsStep();
void fxFlagsDraw();
