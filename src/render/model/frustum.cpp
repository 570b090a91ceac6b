#include "render/model/frustum.h"

#include <xmmintrin.h>

#include <cmath>
#include <cstring>

#include "render/view/frame.h"
#include "render/model/rendermath.h"
#include "render/objcalls.h"
#include "render/view/view.h"
#include "runtime/objmodel.h"

GrFrustum grFrustum;

namespace {

using OutsideFn = int (*)(const void*);
OutsideFn gBox, gHull;

// Plane flags: x <= -1, x >= 1, y <= -1, y >= 1, z <= -1, z >= 1.
constexpr uint32_t kAllPlanes = 0x3f;

void normalise3(float v[3]) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0)
        for (int k = 0; k < 3; k++) v[k] /= len;
}

// (x, y, z, w) x clip, row-vector form.
void toClip(const float p[4], float out[4]) {
    const float* m = grFrustum.clip;
    for (int k = 0; k < 4; k++) out[k] = p[0] * m[k] + p[1] * m[4 + k] + p[2] * m[8 + k] + p[3] * m[12 + k];
}

// The planes a divided point (sign-flipped when w < 0) is beyond; clears the others of flags.
uint32_t keepBeyond(uint32_t flags, float x, float y, float z) {
    uint32_t beyond = (x <= -1.0f ? 1u : 0u) | (x >= 1.0f ? 2u : 0u) | (y <= -1.0f ? 4u : 0u) |
                      (y >= 1.0f ? 8u : 0u) | (z <= -1.0f ? 16u : 0u) | (z >= 1.0f ? 32u : 0u);
    return flags & beyond;
}

uint32_t dividedFlags(uint32_t flags, const float p[4]) {
    float c[4];
    toClip(p, c);
    float x = c[0] / c[3], y = c[1] / c[3], z = c[2] / c[3];
    if (c[3] < 0) x = -x, y = -y, z = -z;
    return keepBeyond(flags, x, y, z);
}

void boxCorner(const GrBoundBox& b, int i, float p[4]) {
    p[0] = (i & 1) ? b.max[0] : b.min[0];
    p[1] = (i & 2) ? b.max[1] : b.min[1];
    p[2] = (i & 4) ? b.max[2] : b.min[2];
    p[3] = 1.0f;
}

uint16_t hullCount(const void* record) {
    GrBoundHullHead h;
    std::memcpy(&h, record, sizeof h);
    return h.count;
}
void hullPoint(const void* record, int i, float p[4]) {
    std::memcpy(p, static_cast<const uint8_t*>(record) + sizeof(GrBoundHullHead) + 16 * size_t(i), 16);
}

__m128 clipRow(const float p[4]) {
    const float* m = grFrustum.clip;
    __m128 r = _mm_mul_ps(_mm_set1_ps(p[0]), _mm_loadu_ps(m));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(p[1]), _mm_loadu_ps(m + 4)));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(p[2]), _mm_loadu_ps(m + 8)));
    return _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(p[3]), _mm_loadu_ps(m + 12)));
}

int boxFirst(const void* record) {
    gBox = grCaps.sseMath ? grBoxOutsideVector : grBoxOutsidePlain;
    return gBox(record);
}
int hullFirst(const void* record) {
    gHull = grCaps.sseMath ? grHullOutsideVector : grHullOutsidePlain;
    return gHull(record);
}

}  // namespace

void grBuildFrustumPlanes() {
    const float f = grView.projDistance;
    float a[3] = {float(grView.screenWidth) / 2, 0, f};
    float b[3] = {0, float(grView.screenHeight) / 2, f};
    normalise3(a);
    normalise3(b);
    const float planes[4][4] = {{-a[2], 0, a[0], 0},  // the edge x = W / 2
                                {a[2], 0, a[0], 0},   // x = -W / 2
                                {0, b[2], b[1], 0},   // y = -H / 2
                                {0, -b[2], b[1], 0}};  // y = H / 2
    std::memcpy(grFrustum.side, planes, sizeof planes);
}

int grSphereOutside(const float centre[3], float radius) {
    const float* v = grViewGetViewMatrix();
    float c[3];
    for (int k = 0; k < 3; k++) c[k] = centre[0] * v[k] + centre[1] * v[4 + k] + centre[2] * v[8 + k] + v[12 + k];
    if (c[2] + radius <= grView.nearClip || c[2] - radius >= grView.farClip) return 1;
    for (const float* n : grFrustum.side)
        if (n[0] * c[0] + n[1] * c[1] + n[2] * c[2] <= -radius) return 1;
    return 0;
}

int grBoxOutsidePlain(const void* record) {
    GrBoundBox b;
    std::memcpy(&b, record, sizeof b);
    uint32_t flags = kAllPlanes;
    for (int i = 0; i < 8; i++) {
        float p[4];
        boxCorner(b, i, p);
        flags = dividedFlags(flags, p);
    }
    return flags != 0;
}

int grBoxOutsideVector(const void* record) {
    GrBoundBox b;
    std::memcpy(&b, record, sizeof b);
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 lo = _mm_set1_ps(INFINITY), hi = _mm_set1_ps(-INFINITY);
    for (int i = 0; i < 8; i++) {
        float p[4];
        boxCorner(b, i, p);
        const __m128 c = clipRow(p);
        const __m128 w = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
        // Divided, then x, y and z flipped when w is negative.
        const __m128 flip = _mm_and_ps(_mm_cmplt_ps(w, _mm_setzero_ps()), sign);
        const __m128 q = _mm_xor_ps(_mm_div_ps(c, w), flip);
        lo = _mm_min_ps(lo, q);
        hi = _mm_max_ps(hi, q);
    }
    // Outside when every corner is beyond the same plane: the largest below -1 or the smallest above 1.
    const int below = _mm_movemask_ps(_mm_cmple_ps(hi, _mm_set1_ps(-1.0f))) & 7;
    const int above = _mm_movemask_ps(_mm_cmpge_ps(lo, _mm_set1_ps(1.0f))) & 7;
    return (below | above) != 0;
}

int grHullOutsidePlain(const void* record) {
    const int n = hullCount(record);
    uint32_t flags = kAllPlanes;
    for (int i = 0; i < n; i++) {
        float p[4];
        hullPoint(record, i, p);
        flags = dividedFlags(flags, p);
    }
    return flags != 0;  // no points leave every flag set: outside
}

int grHullOutsideVector(const void* record) {
    const int n = hullCount(record);
    // Compared with -w and w, undivided and unflipped; beyond only when strictly so.
    int below = 7, above = 7;
    for (int i = 0; i < n; i++) {
        float p[4];
        hullPoint(record, i, p);
        const __m128 c = clipRow(p);
        const __m128 w = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
        below &= _mm_movemask_ps(_mm_cmplt_ps(c, _mm_xor_ps(w, _mm_set1_ps(-0.0f))));
        above &= _mm_movemask_ps(_mm_cmpgt_ps(c, w));
    }
    return ((below | above) & 7) != 0;
}

int grBoxOutside(const void* record) { return (gBox ? gBox : boxFirst)(record); }
int grHullOutside(const void* record) { return (gHull ? gHull : hullFirst)(record); }

void grFrustumReset() {
    gBox = gHull = nullptr;
    std::memset(&grFrustum, 0, sizeof grFrustum);
}

namespace {

enum : uint8_t { BOUND_BOX = 0, BOUND_SPHERE = 1, BOUND_HULL = 3 };
constexpr uint32_t kBoundOffsetField = 32;  // the header's bound offset

// out = a x b, row vectors (a applied first).
void mul44(const float a[16], const float b[16], float out[16]) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            out[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] + a[4 * r + 3] * b[12 + c];
}

void pointBy(const float p[3], const float m[16], float out[3]) {
    for (int k = 0; k < 3; k++) out[k] = p[0] * m[k] + p[1] * m[4 + k] + p[2] * m[8 + k] + m[12 + k];
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

int grBoundOutside(const void* modelFile, const float world[16], const float* nodes) {
    const uint8_t* file = static_cast<const uint8_t*>(modelFile);
    uint32_t at;
    std::memcpy(&at, file + kBoundOffsetField, 4);
    const uint8_t* record = file + at;
    const float* node0 = nodes ? nodes : kIdentity;
    float worldClip[16];
    switch (record[0]) {
    case BOUND_BOX:
        // Every box model writes its own clip matrix: its part boxes test against it.
        mul44(world, grViewGetViewClipMatrix(), grFrustum.clip);
        return grBoxOutside(record);
    case BOUND_SPHERE: {
        float sphere[4], inNode[3], centre[3];
        std::memcpy(sphere, record + 4, sizeof sphere);
        pointBy(sphere, node0, inNode);
        pointBy(inNode, world, centre);
        // A part box after a sphere test must not read the previous model's clip matrix.
        mul44(world, grViewGetViewClipMatrix(), grFrustum.clip);
        return grSphereOutside(centre, sphere[3]);
    }
    case BOUND_HULL:
        mul44(world, grViewGetViewClipMatrix(), worldClip);
        mul44(node0, worldClip, grFrustum.clip);
        return grHullOutside(record);
    default:
        // Unbounded models are drawn; their part boxes still need this model's matrix.
        mul44(world, grViewGetViewClipMatrix(), grFrustum.clip);
        return 0;
    }
}

int grPartBoxOutside(const void* command, const float world[16]) {
    (void)world;  // the clip matrix already holds it
    return grBoxOutside(command);
}

int grModelOutside(const MdlFile*, MeshInstance* pose, const float world[16]) {
    // Only a file whose shared record built has been checked: its bound record is read from those bytes.
    if (!pose || !pose->shared || !pose->shared->drawable) return 0;
    return grBoundOutside(pose->shared->file, world, grObjLockMatrices(pose));
}
