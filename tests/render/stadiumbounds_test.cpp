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
