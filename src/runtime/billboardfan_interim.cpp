// Least body of the six-vertex billboard fan until the primitive kit gives
// it: the square is turned to the view's direction (no roll) like the
// quads beside it, the centre takes the first colour, the rim the second.
#include <cmath>

#include "runtime/primitive.h"
#include "runtime/view.h"

int grDrawBillboardFan(const GrBillboard* b) {
    if (!b || !b->colour || !b->uv) return 0;
    float dir[3];
    sysViewGetDir(dir);
    // Right across the view on the ground, up square to it and the view.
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
    const uint8_t* centre = b->colour;
    const uint8_t* rim = b->flags == GR_BILLBOARD_CENTRE_RIM ? b->colour + 4 : b->colour;
    // The centre, the four corners in turn, the first corner again.
    const float cx[5] = {0, -1, 1, 1, -1}, cy[5] = {0, -1, -1, 1, 1};
    GameVertex v[6];
    for (int k = 0; k < 6; k++) {
        const int c = k == 5 ? 1 : k;
        const uint8_t* col = c == 0 ? centre : rim;
        float p[3];
        for (int a = 0; a < 3; a++)
            p[a] = b->centre[a] + r[a] * cx[c] * b->width * 0.5f - u[a] * cy[c] * b->height * 0.5f;
        v[k] = GameVertex{p[0], p[1], p[2], {col[0], col[1], col[2], col[3]}, b->uv[c][0], b->uv[c][1]};
    }
    PrimRecord rec{uint16_t(unsigned(PRIM_KIND_THIRD) | unsigned(PRIM_TEXTURED)), 4,
                   {centre[0], centre[1], centre[2], centre[3]}, v, nullptr};
    return sprDevDrawPrimitive(&rec);
}
