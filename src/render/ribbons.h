// The supporters' ribbons: up to fourteen a half, each a strip of 2 x 6
// vertices hanging from an edge held up and swung or twirled, lit with the
// cloths' shared colours.
#pragma once
#include <cstdint>

#include "render/sceneflash.h"
#include "runtime/primitive.h"

enum : int {
    FX_RIBBONS_PER_HALF = 14,
    FX_RIBBON_ROWS = 6,
    FX_RIBBON_FACE = 2 * FX_RIBBON_ROWS,  // 12 vertices a face
    FX_RIBBON_TRIANGLES = 20,             // five quads, front and back
};
enum : uint8_t { FX_RIBBON_SWING = 0, FX_RIBBON_TWIRL = 1 };

struct Ribbon {
    uint8_t kind, period, counter;
    float anchor[3];
    float brightness;
    GameVertex verts[2 * FX_RIBBON_FACE];  // the front face (held edge first), then the back
};
struct RibbonsHalf {
    uint32_t count;
    float baseTurn[9];
    Ribbon ribbons[FX_RIBBONS_PER_HALF];
    GameVertex batchVerts[FX_RIBBONS_PER_HALF * 2 * FX_RIBBON_FACE];
    PrimRecord batch;
    float box[6];
};
struct RibbonRecord {
    uint32_t active, init;
    int32_t variant;  // -1 until started
    uint16_t indices[FX_RIBBONS_PER_HALF * FX_RIBBON_TRIANGLES * 3];
    RibbonsHalf halves[2];
};
extern RibbonRecord* fxRibbons;

void fxRibbonsCreate();
void fxRibbonsDestroy();
void fxRibbonsStart(int variant);
void fxRibbonsStep();
void fxRibbonsDraw();
