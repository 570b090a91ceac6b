#include "render/stadiumbounds.h"

#include <cmath>
#include <cstring>

FxCollisionSet fxCollisionSets[FX_COLLISION_SLOTS];
const FxBoundsRecord* fxBounds;

namespace {

uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A float corner value back to the file's i16, truncated and kept in range.
int16_t toI16(float v) {
    if (!(v > -32768.0f)) return -32768;
    if (v > 32767.0f) return 32767;
    return int16_t(v);
}

struct Vec {
    float x, y, z;
};
Vec cornerOf(const FxCollisionQuad& q, int c) { return {float(q.corner[c][0]), float(q.corner[c][1]), float(q.corner[c][2])}; }
void setCorner(FxCollisionQuad& q, int c, Vec v) {
    q.corner[c][0] = toI16(v.x);
    q.corner[c][1] = toI16(v.y);
    q.corner[c][2] = toI16(v.z);
}
// FX_BALL_RADIUS along b - a; nothing for corners that coincide.
Vec radiusAlong(Vec a, Vec b) {
    const Vec d{b.x - a.x, b.y - a.y, b.z - a.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(len > 0.0f)) return {0.0f, 0.0f, 0.0f};
    const float k = FX_BALL_RADIUS / len;
    return {d.x * k, d.y * k, d.z * k};
}
Vec add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The quad grows by the radius along both of its edges and moves the radius
// off its face; every corner is truncated to i16 after each move.
void growQuad(FxCollisionQuad& q) {
    const Vec c0 = cornerOf(q, 0), c2 = cornerOf(q, 2);  // before the first step
    Vec e = radiusAlong(cornerOf(q, 0), cornerOf(q, 1));
    setCorner(q, 1, add(cornerOf(q, 1), e));
    setCorner(q, 0, sub(cornerOf(q, 0), e));
    e = radiusAlong(cornerOf(q, 2), cornerOf(q, 3));
    setCorner(q, 3, add(cornerOf(q, 3), e));
    setCorner(q, 2, sub(cornerOf(q, 2), e));
    const Vec f = radiusAlong(c0, c2);
    setCorner(q, 2, add(cornerOf(q, 2), f));
    setCorner(q, 0, sub(cornerOf(q, 0), f));
    const Vec f2 = radiusAlong(cornerOf(q, 1), cornerOf(q, 3));
    setCorner(q, 3, add(cornerOf(q, 3), f2));
    setCorner(q, 1, sub(cornerOf(q, 1), f2));
    const Vec n{FX_BALL_RADIUS * float(q.normal[0]) / 4096.0f, FX_BALL_RADIUS * float(q.normal[1]) / 4096.0f,
                FX_BALL_RADIUS * float(q.normal[2]) / 4096.0f};
    for (int c = 0; c < 4; c++) setCorner(q, c, add(cornerOf(q, c), n));
}

// A quad with two corners of one edge on the same point has no direction
// to grow along there (its normal would divide by zero): it is dropped.
bool degenerate(const FxCollisionQuad& q) {
    static const int kEdges[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    for (const auto& e : kEdges)
        if (std::memcmp(q.corner[e[0]], q.corner[e[1]], sizeof q.corner[0]) == 0) return true;
    return false;
}

// Grows a list's quads in place, dropping the degenerate ones (the later
// quads move up, the count goes down). Lists may overlap in a block, so
// growing one can change another's count: each count is checked against
// the bytes left (`room`) as its list is reached.
void growList(uint8_t* list, uint64_t room) {
    int16_t count;
    std::memcpy(&count, list, 2);
    if (count < 0 || 2 + uint64_t(count) * sizeof(FxCollisionQuad) > room) return;
    int16_t kept = 0;
    for (int16_t k = 0; k < count; k++) {
        FxCollisionQuad q;
        std::memcpy(&q, list + 2 + size_t(k) * sizeof q, sizeof q);
        if (degenerate(q)) continue;
        growQuad(q);
        std::memcpy(list + 2 + size_t(kept) * sizeof q, &q, sizeof q);
        kept++;
    }
    std::memcpy(list, &kept, 2);
}

}  // namespace

int fxSetCollisionSet(int slot, void* block, uint32_t size) {
    uint8_t* b = static_cast<uint8_t*>(block);
    if (!b || size < 20) return 0;
    FxCollisionSet set{};
    set.block = b;
    // Every word and every list must lie inside the block.
    for (int i = 0; i < FX_COLLISION_LISTS; i++) {
        const uint32_t rec = readU32(b + 4 * i);
        if (rec > size - 4) return 0;
        const uint32_t list = readU32(b + rec);
        if (list > size - 2) return 0;
        int16_t count;
        std::memcpy(&count, b + list, 2);
        if (count < 0 || uint64_t(list) + 2 + uint64_t(count) * sizeof(FxCollisionQuad) > size) return 0;
        set.list[i] = b + list;
    }
    const uint32_t bounds = readU32(b + 16);
    if (bounds > size - sizeof(FxBoundsRecord)) return 0;
    set.bounds = reinterpret_cast<FxBoundsRecord*>(b + bounds);
    // A block installed already has its quads grown: installing it again
    // (a second set-up of the same load) must not grow them twice.
    bool grown = false;
    for (const FxCollisionSet& s : fxCollisionSets) grown |= s.block == b;
    if (!grown)
        for (int i = 0; i < FX_COLLISION_LISTS; i++) {
            // Lists may share a record: each list is grown once.
            bool seen = false;
            for (int j = 0; j < i; j++) seen |= set.list[j] == set.list[i];
            if (!seen) growList(set.list[i], size - uint64_t(set.list[i] - b));
        }
    if (slot < 0 || slot >= FX_COLLISION_SLOTS) return 1;
    fxCollisionSets[slot] = set;
    // The bounds are the first set's only.
    if (slot == 0) fxBounds = set.bounds;
    return 1;
}

void fxCollisionReset() {
    for (FxCollisionSet& s : fxCollisionSets) s = {};
    fxBounds = nullptr;
}

int fxIsOutsideBounds(const float point[3]) {
    const FxBoundsRecord* b = fxBounds;
    if (!b || b->valid == 0) return 0;
    const float x = point[0], z = point[2];
    return x < float(b->minX) || x > float(b->maxX) || z < float(b->minZ) || z > float(b->maxZ) ? 1 : 0;
}

int fxGetBoundsPoint(float* outX, float* outZ) {
    const FxBoundsRecord* b = fxBounds;
    if (!b || b->pointFlag == 0) {
        *outX = *outZ = 0.0f;
        return 0;
    }
    *outX = float(b->pointX);
    *outZ = float(b->pointZ);
    return 1;
}
