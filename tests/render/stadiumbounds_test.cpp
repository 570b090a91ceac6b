// The stadium's collision sets: installing grows every quad by the ball's
// radius, the first set carries the bounds, and the bounds answer which
// points lie past the boards.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "render/stadiumbounds.h"

namespace {

using Quad = std::array<std::array<int16_t, 3>, 4>;

// A set block as a scene file holds it: the five words, one list record per
// list, the lists (list 0 holds the quads given, the others none), the bounds.
struct Block {
    std::vector<uint8_t> bytes;
    uint32_t list0 = 0;
};

void putU32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

Block makeSet(const std::vector<FxCollisionQuad>& quads, const FxBoundsRecord& bounds) {
    Block k;
    const uint32_t records = 20, lists = records + 16;
    const uint32_t list0Size = 2 + uint32_t(quads.size() * sizeof(FxCollisionQuad));
    const uint32_t boundsAt = lists + list0Size + 3 * 2;
    k.bytes.assign(boundsAt + sizeof(FxBoundsRecord), 0);
    uint32_t listAt = lists;
    for (uint32_t i = 0; i < 4; i++) {
        putU32(k.bytes, 4 * i, records + 4 * i);
        putU32(k.bytes, records + 4 * i, listAt);
        const int16_t count = i == 0 ? int16_t(quads.size()) : 0;
        std::memcpy(k.bytes.data() + listAt, &count, 2);
        if (i == 0) {
            k.list0 = listAt;
            if (!quads.empty())
                std::memcpy(k.bytes.data() + listAt + 2, quads.data(), quads.size() * sizeof(FxCollisionQuad));
        }
        listAt += i == 0 ? list0Size : 2;
    }
    putU32(k.bytes, 16, boundsAt);
    std::memcpy(k.bytes.data() + boundsAt, &bounds, sizeof bounds);
    return k;
}

FxCollisionQuad quadOf(const Quad& c, std::array<int16_t, 3> n) {
    FxCollisionQuad q{};
    for (int i = 0; i < 4; i++)
        for (int a = 0; a < 3; a++) q.corner[i][a] = c[i][a];
    for (int a = 0; a < 3; a++) q.normal[a] = n[a];
    return q;
}

constexpr FxBoundsRecord kBounds{1, -15000, -10240, 15000, 10240, 1, 120, 7, -9000};

class StadiumSets : public ::testing::Test {
protected:
    void SetUp() override { fxCollisionReset(); }
    void TearDown() override { fxCollisionReset(); }
};

}  // namespace

// Each quad grows 28 along both of its edges and moves 28 off its face
// (the normal points up, -y); the second edge's step of c0 and c2 uses
// their places before the first step moved them: on the trapezoid that
// keeps c2 at z 1000 and c0 at z -28 (from the moved corners, 999 and -27).
TEST_F(StadiumSets, InstallingGrowsEveryQuadByTheBallRadius) {
    struct Case {
        const char* what;
        Quad in;
        Quad want;
    };
    const Case cases[] = {
        {"square", {{{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}}},
         {{{-28, -28, -28}, {1028, -28, -28}, {-28, -28, 1028}, {1028, -28, 1028}}}},
        {"trapezoid", {{{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {0, 0, 2000}}},
         {{{-28, -28, -28}, {1040, -28, -24}, {0, -28, 1000}, {-12, -28, 2052}}}},
    };
    for (const Case& c : cases) {
        fxCollisionReset();
        Block k = makeSet({quadOf(c.in, {0, -4096, 0})}, kBounds);
        ASSERT_EQ(fxSetCollisionSet(0, k.bytes.data(), uint32_t(k.bytes.size())), 1) << c.what;
        FxCollisionQuad got;
        std::memcpy(&got, k.bytes.data() + k.list0 + 2, sizeof got);
        for (int i = 0; i < 4; i++)
            for (int a = 0; a < 3; a++) EXPECT_EQ(got.corner[i][a], c.want[i][a]) << c.what << " corner " << i << " axis " << a;
        EXPECT_EQ(fxCollisionSets[0].list[0], k.bytes.data() + k.list0) << c.what;
    }
}

// The bounds are those of slot 0's set; slots 1 and 2 keep their sets
// without bounds, a slot past 2 grows the quads and keeps nothing, and a
// block whose words point past it is refused untouched.
TEST_F(StadiumSets, OnlyTheFirstSetCarriesTheBounds) {
    const Quad square{{{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}}};
    struct Case {
        int slot;
        bool truncated;
        int wantResult;
        bool wantBounds, wantKept, wantGrown;
    };
    const Case cases[] = {
        {0, false, 1, true, true, true},
        {1, false, 1, false, true, true},
        {2, false, 1, false, true, true},
        {3, false, 1, false, false, true},
        {0, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        fxCollisionReset();
        Block k = makeSet({quadOf(square, {0, -4096, 0})}, kBounds);
        const uint32_t size = uint32_t(k.bytes.size()) - (c.truncated ? 2u : 0u);
        EXPECT_EQ(fxSetCollisionSet(c.slot, k.bytes.data(), size), c.wantResult) << "slot " << c.slot;
        EXPECT_EQ(fxBounds != nullptr, c.wantBounds) << "slot " << c.slot;
        const bool kept = c.slot < FX_COLLISION_SLOTS && fxCollisionSets[c.slot].block == k.bytes.data();
        EXPECT_EQ(kept, c.wantKept) << "slot " << c.slot;
        int16_t x0;
        std::memcpy(&x0, k.bytes.data() + k.list0 + 2, 2);
        EXPECT_EQ(x0, c.wantGrown ? -28 : 0) << "slot " << c.slot;
    }
}

// A second install of the same block (a scene set up again on one load)
// leaves its quads as the first grew them; a quad with an edge of no length
// is dropped and the quads after it move up.
TEST_F(StadiumSets, ABlockGrowsOnceAndDegenerateQuadsAreDropped) {
    const Quad square{{{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}}};
    Block k = makeSet({quadOf(square, {0, -4096, 0})}, kBounds);
    ASSERT_EQ(fxSetCollisionSet(0, k.bytes.data(), uint32_t(k.bytes.size())), 1);
    ASSERT_EQ(fxSetCollisionSet(0, k.bytes.data(), uint32_t(k.bytes.size())), 1);
    ASSERT_EQ(fxSetCollisionSet(1, k.bytes.data(), uint32_t(k.bytes.size())), 1);
    int16_t x0;
    std::memcpy(&x0, k.bytes.data() + k.list0 + 2, 2);
    EXPECT_EQ(x0, -28) << "grown once";

    struct Case {
        const char* what;
        Quad bad;
    } cases[] = {
        {"c0 on c1", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}}}},
        {"c2 on c3", {{{0, 0, 0}, {1000, 0, 0}, {7, 0, 1000}, {7, 0, 1000}}}},
        {"c0 on c2", {{{5, 0, 5}, {1000, 0, 0}, {5, 0, 5}, {1000, 0, 1000}}}},
        {"c1 on c3", {{{0, 0, 0}, {9, 9, 9}, {0, 0, 1000}, {9, 9, 9}}}},
    };
    for (const Case& c : cases) {
        fxCollisionReset();
        Block d = makeSet({quadOf(c.bad, {0, -4096, 0}), quadOf(square, {0, -4096, 0})}, kBounds);
        ASSERT_EQ(fxSetCollisionSet(0, d.bytes.data(), uint32_t(d.bytes.size())), 1) << c.what;
        int16_t count;
        std::memcpy(&count, d.bytes.data() + d.list0, 2);
        EXPECT_EQ(count, 1) << c.what;
        FxCollisionQuad got;
        std::memcpy(&got, d.bytes.data() + d.list0 + 2, sizeof got);
        EXPECT_EQ(got.corner[3][0], 1028) << c.what << ": the good quad moved up, grown";
        EXPECT_EQ(got.corner[0][2], -28) << c.what;
    }
}

// Lists may overlap: here list 1's count is the y of list 0's first corner,
// 0 when the block is checked and 28 once list 0 has grown off its face;
// list 1 is then longer than the block and is left as it is.
TEST_F(StadiumSets, AListWhoseCountGrowingChangedIsCheckedAgain) {
    const Quad square{{{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {1000, 0, 1000}}};
    Block k = makeSet({quadOf(square, {0, 4096, 0})}, kBounds);
    putU32(k.bytes, 24, k.list0 + 2 + 2);  // list 1's record
    ASSERT_EQ(fxSetCollisionSet(0, k.bytes.data(), uint32_t(k.bytes.size())), 1);
    int16_t y0;
    std::memcpy(&y0, k.bytes.data() + k.list0 + 4, 2);
    EXPECT_EQ(y0, 28) << "list 0 grew; list 1 (28 quads past the block's end) did not";
}

// On the bounds is inside; one unit past any side is outside; a record
// marked invalid has nothing outside.
TEST_F(StadiumSets, BoundsTellWhatLiesPastTheBoards) {
    Block k = makeSet({}, kBounds);
    ASSERT_EQ(fxSetCollisionSet(0, k.bytes.data(), uint32_t(k.bytes.size())), 1);
    struct Case {
        float x, z;
        int want;
    };
    const Case cases[] = {
        {0, 0, 0},          {15000, 10240, 0}, {-15000, -10240, 0}, {15001, 0, 1},
        {-15001, 0, 1},     {0, 10241, 1},     {0, -10241, 1},      {14000, 9000, 0},
    };
    for (const Case& c : cases) {
        const float p[3] = {c.x, -500.0f, c.z};
        EXPECT_EQ(fxIsOutsideBounds(p), c.want) << c.x << " " << c.z;
    }
    float x = -1, z = -1;
    EXPECT_EQ(fxGetBoundsPoint(&x, &z), 1);
    EXPECT_EQ(x, 120.0f);
    EXPECT_EQ(z, -9000.0f);
    fxCollisionSets[0].bounds->valid = 0;
    fxCollisionSets[0].bounds->pointFlag = 0;
    const float far[3] = {30000.0f, 0.0f, 30000.0f};
    EXPECT_EQ(fxIsOutsideBounds(far), 0);
    EXPECT_EQ(fxGetBoundsPoint(&x, &z), 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
}

namespace {

// A set block with quads in any of its four lists.
std::vector<uint8_t> makeListsSet(const std::array<std::vector<FxCollisionQuad>, 4>& lists) {
    std::vector<uint8_t> b(36, 0);
    for (uint32_t i = 0; i < 4; i++) {
        const uint32_t at = uint32_t(b.size());
        putU32(b, 4 * i, 20 + 4 * i);
        putU32(b, 20 + 4 * i, at);
        b.resize(at + 2 + lists[i].size() * sizeof(FxCollisionQuad));
        const int16_t count = int16_t(lists[i].size());
        std::memcpy(b.data() + at, &count, 2);
        if (!lists[i].empty()) std::memcpy(b.data() + at + 2, lists[i].data(), lists[i].size() * sizeof(FxCollisionQuad));
    }
    const uint32_t boundsAt = uint32_t(b.size());
    b.resize(boundsAt + sizeof(FxBoundsRecord), 0);
    putU32(b, 16, boundsAt);
    return b;
}

// A wall across x at `x` once grown (it faces -x), z -1000..1000, y -1000..0.
FxCollisionQuad wallX(int16_t x, int16_t faceX = -4096) {
    const int16_t f = int16_t(x - 28 * faceX / 4096);
    return quadOf({{{f, -1000, -1000}, {f, -1000, 1000}, {f, 0, -1000}, {f, 0, 1000}}}, {faceX, 0, 0});
}

}  // namespace

// The ball's move meets the first quad it reaches before the move's end:
// the contact lies on the grown face and the direction is reflected off it;
// a move along the face, away from it, too short or of no length meets
// nothing, and the lists are those of the start's side of the pitch.
TEST_F(StadiumSets, ASegmentMeetsTheQuadItRunsIntoBeforeItsEnd) {
    struct Case {
        const char* what;
        int list;  // the wall's list in set 0
        float start[3], move[3];
        int want;
        float hitX, dir[3];
    };
    const Case cases[] = {
        {"head on", 3, {14000, -300, 200}, {600, 0, 0}, 2, 14500, {-1, 0, 0}},
        {"slanting", 3, {14000, -300, 200}, {600, -300, 0}, 2, 14500, {-0.894427f, -0.447214f, 0}},
        {"along the face", 3, {14500, -300, -900}, {0, 0, 1500}, 0, 0, {}},
        {"short of it", 3, {14000, -300, 200}, {499, 0, 0}, 0, 0, {}},
        {"no move", 3, {14500, -300, 200}, {0, 0, 0}, 0, 0, {}},
        {"from behind, through it", 3, {14600, -300, 200}, {-600, 0, 0}, 0, 0, {}},
        {"a list of the other end", 0, {14000, -300, 200}, {600, 0, 0}, 0, 0, {}},
        {"the side list of z >= 0", 1, {14000, -300, 200}, {600, 0, 0}, 2, 14500, {-1, 0, 0}},
        {"the side list of z < 0", 2, {14000, -300, 200}, {600, 0, 0}, 0, 0, {}},
        {"the second triangle", 3, {14000, -100, 900}, {600, 0, 0}, 2, 14500, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        fxCollisionReset();
        std::array<std::vector<FxCollisionQuad>, 4> lists;
        lists[size_t(c.list)].push_back(wallX(14500));
        std::vector<uint8_t> b = makeListsSet(lists);
        ASSERT_EQ(fxSetCollisionSet(0, b.data(), uint32_t(b.size())), 1) << c.what;
        float hit[3] = {-1, -1, -1}, dir[3] = {-1, -1, -1};
        ASSERT_EQ(fxCollideSegment(hit, dir, c.start, c.move), c.want) << c.what;
        if (!c.want) continue;
        EXPECT_FLOAT_EQ(hit[0], c.hitX) << c.what;
        const float t = (c.hitX - c.start[0]) / c.move[0];
        EXPECT_NEAR(hit[1], c.start[1] + c.move[1] * t, 0.01f) << c.what;
        EXPECT_NEAR(hit[2], c.start[2] + c.move[2] * t, 0.01f) << c.what;
        for (int a = 0; a < 3; a++) EXPECT_NEAR(dir[a], c.dir[a], 1e-5f) << c.what << " axis " << a;
    }
}

// Set 1 (the boards) is searched first and its first hit ends the search,
// even with a nearer quad in set 0; a set-0 hit answers 2, a set-1 hit 1.
TEST_F(StadiumSets, TheBoardsOfSetOneAreMetBeforeTheStand) {
    std::array<std::vector<FxCollisionQuad>, 4> near, far;
    near[3].push_back(wallX(14200));
    far[3].push_back(wallX(14400));
    std::vector<uint8_t> stand = makeListsSet(near), boards = makeListsSet(far);
    ASSERT_EQ(fxSetCollisionSet(0, stand.data(), uint32_t(stand.size())), 1);
    const float start[3] = {14000, -300, 0}, move[3] = {600, 0, 0};
    float hit[3], dir[3];
    EXPECT_EQ(fxCollideSegment(hit, dir, start, move), 2);
    EXPECT_FLOAT_EQ(hit[0], 14200.0f);
    ASSERT_EQ(fxSetCollisionSet(1, boards.data(), uint32_t(boards.size())), 1);
    EXPECT_EQ(fxCollideSegment(hit, dir, start, move), 1);
    EXPECT_FLOAT_EQ(hit[0], 14400.0f);
}

namespace {

// A shade map block: the grid, a triangle table and a vertex table.
struct ShadeBlock {
    std::vector<uint8_t> bytes;
    uint32_t grid = 12;
    ShadeBlock(const std::vector<std::array<int16_t, 3>>& tris, const std::vector<FxShadeVertex>& verts) {
        const uint32_t trisAt = grid + FX_SHADE_CELLS * sizeof(FxShadeCell);
        const uint32_t vertsAt = trisAt + uint32_t(tris.size()) * 6;
        bytes.assign(vertsAt + verts.size() * sizeof(FxShadeVertex), 0);
        putU32(bytes, 0, grid);
        putU32(bytes, 4, trisAt);
        putU32(bytes, 8, vertsAt);
        if (!tris.empty()) std::memcpy(bytes.data() + trisAt, tris.data(), tris.size() * 6);
        if (!verts.empty()) std::memcpy(bytes.data() + vertsAt, verts.data(), verts.size() * sizeof(FxShadeVertex));
    }
    void setCell(int index, const FxShadeCell& c) { std::memcpy(bytes.data() + grid + 8 * uint32_t(index), &c, sizeof c); }
    // A cell's triangle numbers, appended at the block's end.
    void setCellTriangles(int index, const std::vector<int16_t>& list) {
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 2 * list.size());
        std::memcpy(bytes.data() + at, list.data(), 2 * list.size());
        setCell(index, FxShadeCell{int16_t(list.size()), 0, at});
    }
};

// The cell of (0..2000, 0..2000): column 15, row 15.
constexpr int kCentreCell = 15 * 30 + 15;

}  // namespace

// Inside a cell's triangle the value runs from the first corner A to the
// point of the far edge BC on the line from A through the point; a cell
// without triangles has one value throughout; outside the map, and in a
// triangle cell outside its triangles, the shade is 0.
TEST(ShadeMap, ValuesOfCellsAndTriangles) {
    // A (0, 0) unshaded, B (1000, 0) fully shaded, C (0, 1000) unshaded;
    // a second triangle past the first one's edge, shaded a quarter.
    // A third, fully shaded, in the cell above (z 2000..4000).
    ShadeBlock m({{0, 1, 2}, {1, 3, 2}, {4, 5, 6}}, {{0, 0, 0}, {1000, 0, 65535}, {0, 1000, 0}, {1000, 1000, 16384},
                                                    {0, 2000, 65535}, {1000, 2000, 65535}, {0, 3000, 65535}});
    m.setCellTriangles(kCentreCell, {0, 1});
    m.setCellTriangles(kCentreCell + 30, {2});
    m.setCell(kCentreCell + 1, FxShadeCell{0, 32768, 0});  // (2000..4000, 0..2000)
    m.setCell(0, FxShadeCell{0, 65535, 0});                // the map's corner cell
    ASSERT_EQ(fxSetShadeMap(m.bytes.data(), uint32_t(m.bytes.size())), 1);
    struct Case {
        float x, z, want;
    };
    const Case cases[] = {
        {0, 0, 0.0f},           // on A
        {1000, 0, 1.0f},        // on B
        {500, 0, 0.5f},         // halfway along AB
        {250, 250, 0.25f},      // Q is BC's middle (0.5); P is halfway to it
        {500, 500, 0.5f},       // on BC itself: Q's value
        {100, 0, 0.1f},         // a tenth of the way to B
        {1000, 500, (1.0f + 16384 / 65535.0f) / 2},  // the second triangle's first edge
        {1900, 1900, 0.0f},     // in the cell, outside both triangles
        {0, 2500, 1.0f},        // on the third triangle's closing edge (C to A)
        {500, 2500, 1.0f},      // on its edge BC
        {501, 2500, 0.0f},      // just past it
        {2000.5f, 10, 32768 / 65535.0f},
        {3999, 1999, 32768 / 65535.0f},
        {-29999, -29999, 1.0f},
        {-30000, -29999, 0.0f},
        {30000, 0, 0.0f},
        {0, 30000, 0.0f},
        {0, -30000, 0.0f},
        {29999, 29999, 0.0f},  // the far corner cell: constant 0
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fxShadeAt(c.x, c.z), c.want, 1e-4f) << c.x << " " << c.z;
        EXPECT_NEAR(fxShadeInverseAt(c.x, c.z), 1.0f - c.want, 1e-4f) << c.x << " " << c.z;
    }
    fxShadeMapReset();
    EXPECT_EQ(fxShadeAt(1000, 0), 0.0f) << "no map: no shade";
}

// A map whose grid, cell lists, triangle numbers or vertex numbers reach
// past the block is refused, and the map installed before is gone.
TEST(ShadeMap, ABlockReachingPastItsEndIsRefused) {
    ShadeBlock good({{0, 1, 2}}, {{0, 0, 0}, {1000, 0, 65535}, {0, 1000, 0}});
    good.setCellTriangles(kCentreCell, {0});
    ASSERT_EQ(fxSetShadeMap(good.bytes.data(), uint32_t(good.bytes.size())), 1);
    struct Case {
        const char* what;
        std::vector<std::array<int16_t, 3>> tris;
        std::vector<int16_t> list;
        int16_t count;
        uint32_t size;  // 0: the whole block
    };
    const Case cases[] = {
        {"triangle past the block", {{0, 1, 2}}, {3000}, 1, 0},
        {"negative triangle", {{0, 1, 2}}, {-1}, 1, 0},
        {"vertex past the block", {{0, 1, 3000}}, {0}, 1, 0},
        {"negative vertex", {{0, -1, 2}}, {0}, 1, 0},
        {"list past the end", {{0, 1, 2}}, {0}, 40, 0},
        {"negative count", {{0, 1, 2}}, {0}, -1, 0},
        {"grid past the end", {{0, 1, 2}}, {0}, 1, 12 + FX_SHADE_CELLS * 8 - 1},
    };
    for (const Case& c : cases) {
        ShadeBlock m(c.tris, {{0, 0, 0}, {1000, 0, 65535}, {0, 1000, 0}});
        m.setCellTriangles(kCentreCell, c.list);
        FxShadeCell cell;
        std::memcpy(&cell, m.bytes.data() + m.grid + 8 * kCentreCell, sizeof cell);
        cell.triangleCount = c.count;
        m.setCell(kCentreCell, cell);
        const uint32_t size = c.size ? c.size : uint32_t(m.bytes.size());
        EXPECT_EQ(fxSetShadeMap(m.bytes.data(), size), 0) << c.what;
        EXPECT_EQ(fxShadeAt(1000, 0), 0.0f) << c.what;
    }
    fxShadeMapReset();
}
