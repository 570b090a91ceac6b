// Least bodies of the effects' camera-facing quads and texture selection
// until the primitive kit gives them: a quad is turned to the view's
// direction (no roll) and drawn as a textured batch of one quad.
#include <cmath>

#include "runtime/primitive.h"
#include "runtime/texture.h"
#include "runtime/view.h"
#include "platform/host/gfx/device.h"

void grSetDrawTexture(uint32_t texture) {
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    TexBind(texture, texture);
}

int grDrawBillboard(const GrBillboard* b) {
    if (!b || !b->colour || !b->uv) return 0;
    float dir[3];
    sysViewGetDir(dir);
    // Right is across the view on the ground plane, up is the view's
    // direction crossed with it (negative y for a level view). A view
    // straight down keeps the world's x as right.
    float r[3] = {-dir[2], 0.0f, dir[0]};
    float len = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    if (len < 1e-6f) {
        r[0] = 1.0f;
        r[2] = 0.0f;
        len = 1.0f;
    }
    r[0] /= len;
    r[2] /= len;
    const float u[3] = {dir[1] * r[2], dir[2] * r[0] - dir[0] * r[2], -dir[1] * r[0]};
    const float hw = b->width * 0.5f, hh = b->height * 0.5f;
    const float cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
    const bool perVertex = b->flags != GR_BILLBOARD_ONE_COLOUR;
    GameVertex v[4];
    // Batch quads run in strip order: corners 0, 1, 3, 2.
    const int order[4] = {0, 1, 3, 2};
    for (int k = 0; k < 4; k++) {
        const int c = order[k];
        const uint8_t* col = perVertex ? b->colour + 4 * c : b->colour;
        // The corners' negative y is the top of the quad, towards the view's up.
        float p[3];
        for (int a = 0; a < 3; a++) p[a] = b->centre[a] + r[a] * cx[c] - u[a] * cy[c];
        v[k] = GameVertex{p[0], p[1], p[2], {col[0], col[1], col[2], col[3]}, b->uv[c][0], b->uv[c][1]};
    }
    PrimRecord rec{uint16_t(unsigned(PRIM_BATCH_QUADS) | unsigned(PRIM_TEXTURED)), 1,
                   {b->colour[0], b->colour[1], b->colour[2], b->colour[3]}, v, nullptr};
    return grDrawBatch(&rec);
}
