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

namespace {
// Right is across the view on the ground plane, up is the view's direction
// crossed with it (negative y for a level view). A view straight down keeps
// the world's x as right.
void viewBasis(float r[3], float u[3]) {
    float dir[3];
    sysViewGetDir(dir);
    r[0] = -dir[2];
    r[1] = 0.0f;
    r[2] = dir[0];
    float len = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    if (len < 1e-6f) {
        r[0] = 1.0f;
        r[2] = 0.0f;
        len = 1.0f;
    }
    r[0] /= len;
    r[2] /= len;
    u[0] = dir[1] * r[2];
    u[1] = dir[2] * r[0] - dir[0] * r[2];
    u[2] = -dir[1] * r[0];
}

// A point of the quad at (x, y) of its half sizes; negative y is its top.
GameVertex corner(const GrBillboard* b, const float r[3], const float u[3], float x, float y, const uint8_t* col,
                  float tu, float tv) {
    float p[3];
    for (int a = 0; a < 3; a++) p[a] = b->centre[a] + r[a] * x * b->width * 0.5f - u[a] * y * b->height * 0.5f;
    return GameVertex{p[0], p[1], p[2], {col[0], col[1], col[2], col[3]}, tu, tv};
}
}  // namespace

int grDrawBillboard(const GrBillboard* b) {
    if (!b || !b->colour || !b->uv) return 0;
    float r[3], u[3];
    viewBasis(r, u);
    const float cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1};
    const bool perVertex = b->flags != GR_BILLBOARD_ONE_COLOUR;
    GameVertex v[4];
    // Batch quads run in strip order: corners 0, 1, 3, 2.
    const int order[4] = {0, 1, 3, 2};
    for (int k = 0; k < 4; k++) {
        const int c = order[k];
        const uint8_t* col = perVertex ? b->colour + 4 * c : b->colour;
        v[k] = corner(b, r, u, cx[c], cy[c], col, b->uv[c][0], b->uv[c][1]);
    }
    PrimRecord rec{uint16_t(unsigned(PRIM_BATCH_QUADS) | unsigned(PRIM_TEXTURED)), 1,
                   {b->colour[0], b->colour[1], b->colour[2], b->colour[3]}, v, nullptr};
    return grDrawBatch(&rec);
}

int grDrawBillboardFan8(const GrBillboard* b) {
    if (!b || !b->colour) return 0;
    float r[3], u[3];
    viewBasis(r, u);
    // The fan's eight triangles as four quarters, each the centre (1, 1), an
    // edge's midpoint, the corner (0, 0) and the next edge's midpoint: a
    // quarter of the texture mirrored into all four.
    const float quarters[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    GameVertex v[16];
    for (int q = 0; q < 4; q++) {
        const float x = quarters[q][0], y = quarters[q][1];
        GameVertex* o = v + 4 * q;
        // Strip order: centre, horizontal edge's midpoint, vertical edge's midpoint, corner.
        o[0] = corner(b, r, u, 0.0f, 0.0f, b->colour, 1.0f, 1.0f);
        o[1] = corner(b, r, u, 0.0f, y, b->colour, 1.0f, 0.0f);
        o[2] = corner(b, r, u, x, 0.0f, b->colour, 0.0f, 1.0f);
        o[3] = corner(b, r, u, x, y, b->colour, 0.0f, 0.0f);
    }
    PrimRecord rec{uint16_t(unsigned(PRIM_BATCH_QUADS) | unsigned(PRIM_TEXTURED)), 4,
                   {b->colour[0], b->colour[1], b->colour[2], b->colour[3]}, v, nullptr};
    return grDrawBatch(&rec);
}
