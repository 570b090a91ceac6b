// Effect geometry: spin matrices, off-screen tests, projected size and the
// depth-sorted insert.
#include "render/fxgeom.h"

#include <cmath>
#include <cstring>

#include "render/view/view.h"

namespace {

constexpr int kBoxCorners = 8;
// Game units to layer space and particle units to layer space.
constexpr float kGameToLayer[3] = {-0.2f, 0.2f, 0.2f};
// Game factors divided by the particle ones: game (100, 50, 10) is particle (1, -0.5, 0.1), and
// both come out as layer (-20, 10, 2).
constexpr float kParticleToLayer[3] = {-20.0f, -20.0f, 20.0f};
constexpr float kSameSpace[3] = {1.0f, 1.0f, 1.0f};
constexpr uint32_t kAllOutcodes = 63;

void identity(float m[16]) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Writes out while still reading p, so the two must be different arrays.
void transform(const float p[4], const float m[16], float out[4]) {
    for (int c = 0; c < 4; c++) out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + p[3] * m[12 + c];
}

// One bit for each clip plane the point lies beyond: x in 1 and 2, y in 4 and 8, z in 16 and 32. A
// point exactly on a plane counts as inside. (3, 0, -5, 2) gives 1 + 32 = 33.
uint32_t outcode(const float p[4]) {
    const float w = std::fabs(p[3]);
    uint32_t code = 0;
    code |= p[0] > w ? 1u : p[0] < -w ? 2u : 0u;
    code |= p[1] > w ? 4u : p[1] < -w ? 8u : 0u;
    code |= p[2] > w ? 16u : p[2] < -w ? 32u : 0u;
    return code;
}

const float* spaceScale(int space) {
    return space == FX_SPACE_GAME ? kGameToLayer : space == FX_SPACE_PARTICLE ? kParticleToLayer : kSameSpace;
}

}  // namespace

void fxTurnX(float a, float m[9]) {
    const float c = std::cos(a), s = std::sin(a);
    const float r[9] = {1, 0, 0, 0, c, s, 0, -s, c};
    std::memcpy(m, r, sizeof r);
}
void fxTurnY(float a, float m[9]) {
    const float c = std::cos(a), s = std::sin(a);
    const float r[9] = {c, 0, -s, 0, 1, 0, s, 0, c};
    std::memcpy(m, r, sizeof r);
}
void fxTurnZ(float a, float m[9]) {
    const float c = std::cos(a), s = std::sin(a);
    const float r[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
// The product is gathered in t first, so out may be the same array as a or b.
void fxTurnMul(const float a[9], const float b[9], float out[9]) {
    float t[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) t[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    std::memcpy(out, t, sizeof t);
}
void fxTurnApply(const float p[3], const float m[9], float out[3]) {
    float t[3];
    for (int j = 0; j < 3; j++) t[j] = p[0] * m[j] + p[1] * m[3 + j] + p[2] * m[6 + j];
    std::memcpy(out, t, sizeof t);
}

void fxBuildSpinMatrix(float out[16], const float a[3]) {
    const float cx = std::cos(a[0]), sx = std::sin(a[0]);
    const float cy = std::cos(a[1]), sy = std::sin(a[1]);
    const float cz = std::cos(a[2]), sz = std::sin(a[2]);
    float rx[16], ry[16], rz[16], t[16];
    identity(rx);
    rx[5] = cx, rx[6] = sx, rx[9] = -sx, rx[10] = cx;
    identity(ry);
    ry[0] = cy, ry[2] = -sy, ry[8] = sy, ry[10] = cy;
    identity(rz);
    rz[0] = cz, rz[1] = sz, rz[4] = -sz, rz[5] = cz;
    grMatrixMultiply(t, rx, ry);
    grMatrixMultiply(out, t, rz);
}

// The eight corner codes are ANDed, so a bit survives only when all corners lie beyond that same
// plane. A box out of view whose corners are past different planes still gives 0, which errs
// towards drawing; null data gives 0 too.
int fxIsBoxOffscreen(int shape, const float* data, int space) {
    if (!data) return 0;
    const float* s = spaceScale(space);
    float m[16];
    identity(m);
    m[0] = s[0], m[5] = s[1], m[10] = s[2];
    // The diagonal scales the corner offsets but not the translation row, so the centre is scaled
    // here by hand.
    m[12] = data[0] * s[0], m[13] = data[1] * s[1], m[14] = data[2] * s[2];
    grMatrixMultiply(m, m, grViewGetViewMatrix());
    grMatrixMultiply(m, m, grViewGetClipMatrix());
    uint32_t all = kAllOutcodes;
    for (int i = 0; i < kBoxCorners; i++) {
        float corner[4] = {0, 0, 0, 1};
        if (shape == FX_BOX_CORNERS) {
            std::memcpy(corner, data + 3 + 3 * i, 3 * sizeof(float));
        } else {
            const float r = data[3];
            corner[0] = i & 1 ? r : -r;
            corner[1] = i & 2 ? r : -r;
            corner[2] = i & 4 ? r : -r;
        }
        float clip[4];
        transform(corner, m, clip);
        all &= outcode(clip);
        if (all == 0) return 0;
    }
    return 1;
}

// Recast as a centre and offsets for the corner test: x from 2 to 6 gives centre 4 and offsets -2
// and 2.
int fxIsMinMaxBoxOffscreen(const float box[6], int space) {
    float corners[27];
    for (int a = 0; a < 3; a++) corners[a] = (box[a] + box[3 + a]) * 0.5f;
    for (int c = 0; c < kBoxCorners; c++)
        for (int a = 0; a < 3; a++) {
            const float half = (box[3 + a] - box[a]) * 0.5f;
            corners[3 + 3 * c + a] = ((c >> a) & 1) ? half : -half;
        }
    return fxIsBoxOffscreen(FX_BOX_CORNERS, corners, space);
}

// With first set the old contents are not read, so box may start uninitialised. A point at x = 5
// with margin 2 starts 3..7; a next one at x = 10 widens it to 3..12.
void fxBoxTakePoint(float box[6], const float p[3], float margin, bool first) {
    for (int a = 0; a < 3; a++) {
        const float lo = p[a] - margin, hi = p[a] + margin;
        if (first || lo < box[a]) box[a] = lo;
        if (first || hi > box[3 + a]) box[3 + a] = hi;
    }
}

int fxIsPointOffscreen(const float matrix[16], const float point[3]) {
    if (!matrix || !point) return 0;
    const float p[4] = {point[0], point[1], point[2], 1.0f};
    float clip[4];
    transform(p, matrix, clip);
    // A single bit is enough for a point, where the box test needs one shared by all corners.
    return outcode(clip) != 0;
}

float fxProjectedScale(const float point[3]) {
    if (!point) return 0.0f;
    const float p[4] = {point[0] * kGameToLayer[0], point[1] * kGameToLayer[1], point[2] * kGameToLayer[2], 1.0f};
    float v[4];
    transform(p, grViewGetViewMatrix(), v);
    // The sign follows the depth: distance 2 gives 0.5 at depth 4 and -0.5 at depth -4.
    return v[2] == 0.0f ? 0.0f : grView.projDistance / v[2];
}

// With keys 9, 5, 5, 2 a new 5 lands at index 3, after its equals. Both arrays need room for count
// + 1 entries.
void fxSortedInsert(float* keys, int32_t* values, int32_t* count, float key, int32_t value) {
    if (!keys || !values || !count || *count < 0) return;
    int32_t at = 0;
    while (at < *count && !(keys[at] < key)) at++;
    // Runs from the end down so that each pair is copied before it is overwritten.
    for (int32_t i = *count; i > at; i--) {
        keys[i] = keys[i - 1];
        values[i] = values[i - 1];
    }
    keys[at] = key;
    values[at] = value;
    (*count)++;
}
