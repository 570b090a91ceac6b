#include "render/stadiumbounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/meshshared.h"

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
    // Growing drops quads, but a list that overlaps another can have its
    // count changed by the other's growth: each count is taken as it now
    // stands, and a list the block no longer holds counts as empty.
    for (int i = 0; i < FX_COLLISION_LISTS; i++) {
        int16_t count;
        std::memcpy(&count, set.list[i], 2);
        const uint64_t room = size - uint64_t(set.list[i] - b);
        set.count[i] = count > 0 && 2 + uint64_t(count) * sizeof(FxCollisionQuad) <= room ? count : 0;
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

namespace {

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The first quad of the list that the move meets before its end: 1 with
// the contact point and the quad's normal (a unit vector in 4.12).
bool hitInList(const FxCollisionSet& set, int list, const float start[3], const float move[3], float outPoint[3],
               float outNormal[3]) {
    const uint8_t* quads = set.list[list];
    if (!quads) return false;
    for (int16_t k = 0; k < set.count[list]; k++) {
        FxCollisionQuad q;
        std::memcpy(&q, quads + 2 + size_t(k) * sizeof q, sizeof q);
        const float n[3] = {float(q.normal[0]) / 4096.0f, float(q.normal[1]) / 4096.0f, float(q.normal[2]) / 4096.0f};
        if (dot3(move, n) > 0.0f) continue;  // moving away from its face
        float c[4][3];
        for (int i = 0; i < 4; i++)
            for (int a = 0; a < 3; a++) c[i][a] = float(q.corner[i][a]);
        // The quad's two triangles: (c0, c1, c2), then (c3, c1, c2).
        const float* tri[2][3] = {{c[0], c[1], c[2]}, {c[3], c[1], c[2]}};
        for (const auto& t : tri) {
            float u = 0.0f, v = 0.0f, along = 0.0f;
            if (!geoRayTriangle(start, move, t[0], t[1], t[2], &u, &v, &along) || !(along < 1.0f)) continue;
            for (int a = 0; a < 3; a++) outPoint[a] = t[0][a] + (t[1][a] - t[0][a]) * u + (t[2][a] - t[0][a]) * v;
            std::memcpy(outNormal, n, sizeof n);
            return true;
        }
    }
    return false;
}

}  // namespace

int fxCollideSegment(float outPoint[3], float outDir[3], const float start[3], const float move[3]) {
    const float len = std::sqrt(dot3(move, move));
    if (!(len > 0.0f)) return 0;  // a ball that does not move meets nothing
    const float d[3] = {move[0] / len, move[1] / len, move[2] / len};
    // The end list by the side of halfway the ball is on, then the side
    // list by the side of the long axis; set 1 (the boards) before set 0.
    const int endList = start[0] >= 0.0f ? 3 : 0, sideList = start[2] < 0.0f ? 2 : 1;
    struct Try {
        int set, list, type;
    };
    const Try order[4] = {{1, endList, 1}, {1, sideList, 1}, {0, endList, 2}, {0, sideList, 2}};
    for (const Try& t : order) {
        float n[3];
        if (!hitInList(fxCollisionSets[t.set], t.list, start, move, outPoint, n)) continue;
        const float nd = 2.0f * dot3(n, d);
        for (int a = 0; a < 3; a++) outDir[a] = d[a] - nd * n[a];
        return t.type;
    }
    return 0;
}

// ---- the shade map

namespace {

struct ShadeMap {
    const uint8_t* block;  // null: no map
    uint32_t grid, triangles, vertices;
};
ShadeMap gShade;

template <typename T>
T readAt(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

FxShadeVertex shadeVertex(int16_t i) { return readAt<FxShadeVertex>(gShade.block + gShade.vertices + 6 * uint32_t(i)); }

double cross2(double ax, double az, double bx, double bz) { return ax * bz - az * bx; }

// The value at P inside the triangle: along the line from A through P to
// the far edge BC, between A's value and the value at that edge's point Q.
float valueInTriangle(const FxShadeVertex& a, const FxShadeVertex& b, const FxShadeVertex& c, double px, double pz) {
    const double va = a.value / 65535.0, vb = b.value / 65535.0, vc = c.value / 65535.0;
    const double apx = px - a.x, apz = pz - a.z;
    const double bcx = double(c.x) - b.x, bcz = double(c.z) - b.z;
    const double denom = cross2(apx, apz, bcx, bcz);
    // P on A (or a triangle with no area): A's own value.
    if (denom == 0.0) return float(va);
    // Q = A + s (P - A) on the line B + t (C - B).
    const double s = cross2(double(b.x) - a.x, double(b.z) - a.z, bcx, bcz) / denom;
    const double qx = a.x + s * apx, qz = a.z + s * apz;
    const double bc = std::sqrt(bcx * bcx + bcz * bcz);
    const double vq = bc > 0.0 ? vb + (vc - vb) * std::hypot(qx - b.x, qz - b.z) / bc : vb;
    const double ap = std::hypot(apx, apz), aq = std::hypot(qx - a.x, qz - a.z);
    return float(ap < aq ? va + (vq - va) * ap / aq : vq);
}

bool insideTriangle(const FxShadeVertex& a, const FxShadeVertex& b, const FxShadeVertex& c, double px, double pz) {
    const double e0 = cross2(double(b.x) - a.x, double(b.z) - a.z, px - a.x, pz - a.z);
    const double e1 = cross2(double(c.x) - b.x, double(c.z) - b.z, px - b.x, pz - b.z);
    const double e2 = cross2(double(a.x) - c.x, double(a.z) - c.z, px - c.x, pz - c.z);
    // Either winding: on the same side of (or on) all three edges.
    return (e0 >= 0.0 && e1 >= 0.0 && e2 >= 0.0) || (e0 <= 0.0 && e1 <= 0.0 && e2 <= 0.0);
}

}  // namespace

int fxSetShadeMap(const void* block, uint32_t size) {
    gShade = ShadeMap{};
    const auto* b = static_cast<const uint8_t*>(block);
    if (!b || size < 12) return 0;
    const uint32_t grid = readAt<uint32_t>(b), tris = readAt<uint32_t>(b + 4), verts = readAt<uint32_t>(b + 8);
    if (uint64_t(grid) + uint64_t(FX_SHADE_CELLS) * sizeof(FxShadeCell) > size || tris > size || verts > size) return 0;
    // The tables carry no counts: every triangle a cell names, and every
    // vertex such a triangle names, must lie inside the block.
    for (uint32_t i = 0; i < uint32_t(FX_SHADE_CELLS); i++) {
        const FxShadeCell cell = readAt<FxShadeCell>(b + grid + i * sizeof(FxShadeCell));
        if (cell.triangleCount < 0) return 0;
        if (cell.triangleCount == 0) continue;
        if (uint64_t(cell.list) + 2 * uint64_t(cell.triangleCount) > size) return 0;
        for (int16_t k = 0; k < cell.triangleCount; k++) {
            const int16_t t = readAt<int16_t>(b + cell.list + 2 * uint32_t(k));
            if (t < 0 || uint64_t(tris) + 6 * uint64_t(t) + 6 > size) return 0;
            for (uint32_t c = 0; c < 3; c++) {
                const int16_t v = readAt<int16_t>(b + tris + 6 * uint32_t(t) + 2 * c);
                if (v < 0 || uint64_t(verts) + 6 * uint64_t(v) + 6 > size) return 0;
            }
        }
    }
    gShade = ShadeMap{b, grid, tris, verts};
    return 1;
}

void fxShadeMapReset() { gShade = ShadeMap{}; }

float fxShadeAt(float x, float z) {
    if (!gShade.block || !(x > -FX_SHADE_EXTENT && x < FX_SHADE_EXTENT && z > -FX_SHADE_EXTENT && z < FX_SHADE_EXTENT))
        return 0.0f;
    const int col = int(std::floor((x + FX_SHADE_EXTENT) / FX_SHADE_CELL_SIZE));
    const int row = int(std::floor((z + FX_SHADE_EXTENT) / FX_SHADE_CELL_SIZE));
    // A float just below the extent can round up to the last edge.
    const int cellIndex = std::min(row, FX_SHADE_CELLS_PER_ROW - 1) * FX_SHADE_CELLS_PER_ROW +
                          std::min(col, FX_SHADE_CELLS_PER_ROW - 1);
    const FxShadeCell cell = readAt<FxShadeCell>(gShade.block + gShade.grid + uint32_t(cellIndex) * sizeof(FxShadeCell));
    if (cell.triangleCount == 0) return std::min(cell.constant / 65535.0f, 1.0f);
    for (int16_t k = 0; k < cell.triangleCount; k++) {
        const int16_t t = readAt<int16_t>(gShade.block + cell.list + 2 * uint32_t(k));
        const uint8_t* tri = gShade.block + gShade.triangles + 6 * uint32_t(t);
        const FxShadeVertex a = shadeVertex(readAt<int16_t>(tri)), b = shadeVertex(readAt<int16_t>(tri + 2)),
                            c = shadeVertex(readAt<int16_t>(tri + 4));
        if (insideTriangle(a, b, c, x, z)) return std::min(valueInTriangle(a, b, c, x, z), 1.0f);
    }
    return 0.0f;
}

float fxShadeInverseAt(float x, float z) { return 1.0f - fxShadeAt(x, z); }
