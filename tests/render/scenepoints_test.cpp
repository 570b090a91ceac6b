// The stadium's spawn places: the tables of the points block land where
// its words say, picks of a kind go round every entry once before any
// twice, counts follow the side's supporter level, and a block reaching
// past its end is refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/view.h"

namespace {

void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

FxSpawnEntry entry(uint16_t kind, float value, float x = 0.0f) {
    FxSpawnEntry e{};
    // A quad 100 wide along x and 50 deep along z, 200 up.
    const float c[4][3] = {{x, -200, 0}, {x + 100, -200, 0}, {x, -200, 50}, {x + 100, -200, 50}};
    std::memcpy(e.corner, c, sizeof c);
    e.facingX = 0.6f;
    e.facingZ = -0.8f;
    e.value = value;
    e.kind = kind;
    e.used = 0xffff;  // installing clears it
    return e;
}

// A points block: the four spawn tables by word, the four point lists, the
// lights, the launch quad and the three whole lists.
struct PointsBlock {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * FX_POINTS_WORDS, 0);
    uint32_t wordAt[FX_POINTS_WORDS] = {};
    template <typename T>
    void list(int word, const std::vector<T>& items) {
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 4 + items.size() * sizeof(T));
        put32(bytes, at, uint32_t(items.size()));
        if (!items.empty()) std::memcpy(bytes.data() + at + 4, items.data(), items.size() * sizeof(T));
        put32(bytes, 4 * uint32_t(word), at);
        wordAt[word] = at;
    }
    PointsBlock() {
        for (int w = 0; w < FX_POINTS_WORDS; w++) list<FxScenePoint>(w, {});
        // The launch quad: its word 3 and corners.
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 52, 0);
        put32(bytes, at, 3);
        const float c[12] = {0, 0, 0, 10, 0, 0, 0, 0, 20, 10, 0, 20};
        std::memcpy(bytes.data() + at + 4, c, sizeof c);
        put32(bytes, 36, at);
    }
    int install() { return fxSetScenePoints(bytes.data(), uint32_t(bytes.size())); }
};

struct ScenePoints : ::testing::Test {
    void SetUp() override {
        fxScenePointsReset();
        fxSceneOptions = FxSceneOptions{};
        fxAltListByte = 0;
        sysRandomSeedAll(7);
    }
    void TearDown() override {
        fxScenePointsReset();
        fxSceneOptions = FxSceneOptions{};
        fxAltListByte = 0;
    }
    // Supporter levels by side (the options keep side 1's first).
    static void levels(int side0, int side1) {
        fxSceneOptions.supporters[0] = uint8_t(side1);
        fxSceneOptions.supporters[1] = uint8_t(side0);
    }
};

}  // namespace

// Word 0 becomes table 1, word 1 table 3, word 2 table 2, word 3 table 0;
// a table's flags are the OR of its entries' kinds.
TEST_F(ScenePoints, WordsBecomeTablesOneThreeTwoZero) {
    PointsBlock p;
    for (int w = 0; w < 4; w++) p.list<FxSpawnEntry>(w, {entry(FX_SPAWN_CROWD_A, float(w)), entry(uint16_t(1 << (4 + w)), 9)});
    ASSERT_EQ(p.install(), 1);
    levels(1, 1);
    const int tableOfWord[4] = {1, 3, 2, 0};
    for (int w = 0; w < 4; w++) {
        const int t = tableOfWord[w];
        float pt[3], value = -1;
        ASSERT_EQ(fxSpawnCrowdPoint(0, t, pt, &value), 1) << "table " << t;
        EXPECT_EQ(value, float(w)) << "table " << t;
        EXPECT_EQ(fxSpawnTableFlags(t), FX_SPAWN_CROWD_A | (1 << (4 + w))) << "table " << t;
    }
    EXPECT_EQ(fxSpawnTableFlags(4), 0);
    EXPECT_EQ(fxPickSpawnEntry(-1, 2), nullptr);
}

// Three smoke places and six requests: each place twice, the first three
// requests all different; entries of another kind are never handed out.
TEST_F(ScenePoints, EveryEntryOfAKindIsUsedOnceBeforeAnyTwice) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        sysRandomSeedAll(seed);
        PointsBlock p;
        p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_SMOKE, 0), entry(FX_SPAWN_CROWD, 1), entry(FX_SPAWN_SMOKE, 2),
                                 entry(FX_SPAWN_SMOKE | FX_SPAWN_CROWD, 3)});
        ASSERT_EQ(p.install(), 1);
        std::map<float, int> times;
        for (int i = 0; i < 6; i++) {
            const FxSpawnEntry* e = fxPickSpawnEntry(0, FX_SPAWN_SMOKE);
            ASSERT_NE(e, nullptr);
            times[e->value]++;
            if (i == 2) {
                EXPECT_EQ(times.size(), 3u) << "seed " << seed << ": the first round";
            }
        }
        EXPECT_EQ(times, (std::map<float, int>{{0.0f, 2}, {2.0f, 2}, {3.0f, 2}})) << "seed " << seed;
        EXPECT_EQ(fxPickSpawnEntry(0, FX_SPAWN_PAPER), nullptr) << "no entry of the kind";
        // A mask of 0 takes any entry and marks none.
        const FxSpawnEntry* any = fxPickSpawnEntry(0, 0);
        ASSERT_NE(any, nullptr);
        EXPECT_EQ(any->used & ~FX_SPAWN_SMOKE, 0);
    }
}

// A fresh install clears the used bits a round left behind.
TEST_F(ScenePoints, InstallingStartsAFreshRound) {
    PointsBlock p;
    p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_SMOKE, 0), entry(FX_SPAWN_SMOKE, 1)});
    ASSERT_EQ(p.install(), 1);
    const FxSpawnEntry* first = fxPickSpawnEntry(0, FX_SPAWN_SMOKE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->used, FX_SPAWN_SMOKE) << "the old bits are gone, the pick's is set";
    ASSERT_EQ(p.install(), 1);
    EXPECT_EQ(first->used, 0);
}

// Counts by supporter level, and a side at level 0 gets nothing whatever
// its tables hold.
TEST_F(ScenePoints, CountsFollowTheSupporterLevel) {
    PointsBlock p;
    const uint16_t all = FX_SPAWN_CROWD | FX_SPAWN_CROWD_A | FX_SPAWN_CROWD_B | FX_SPAWN_SMOKE | FX_SPAWN_LARGE_SMOKE;
    p.list<FxSpawnEntry>(0, {entry(all, 1)});  // table 1: side 1
    p.list<FxSpawnEntry>(3, {entry(all, 0)});  // table 0: side 0
    const FxScenePoint pt{{1, 2, 3}, 0.5f};
    // Words 4..7: kind 0 side 1 (one point), kind 0 side 0 (two), kind 1 side 1 (three), kind 1 side 0 (four).
    for (int w = 4; w < 8; w++) p.list<FxScenePoint>(w, std::vector<FxScenePoint>(size_t(w - 3), pt));
    for (int w = 10; w < 13; w++) p.list<FxScenePoint>(w, std::vector<FxScenePoint>(size_t(w), pt));
    ASSERT_EQ(p.install(), 1);
    struct Case {
        int level, smoke, crowdA, crowdB;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 2, 6, 6}, {2, 4, 8, 10}, {3, 6, 12, 14}};
    for (const Case& c : cases)
        for (int side = 0; side < 2; side++) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " side " << side);
            levels(side == 0 ? c.level : 3, side == 1 ? c.level : 3);
            EXPECT_EQ(fxGetSmokeEmitterCount(side), c.smoke);
            EXPECT_EQ(fxGetCrowdEffectCount(0, side), c.crowdA);
            EXPECT_EQ(fxGetCrowdEffectCount(1, side), c.crowdB);
            EXPECT_EQ(fxHasLargeSmoke(side), c.level ? 1 : 0);
            EXPECT_EQ(fxSideHasSupporters(side), c.level ? 1 : 0);
            EXPECT_EQ(fxGetPointListCount(0, side), c.level ? (side == 1 ? 1 : 2) : 0);
            EXPECT_EQ(fxGetPointListCount(1, side), c.level ? (side == 1 ? 3 : 4) : 0);
            EXPECT_EQ(fxGetPointListCount(2, side), 0) << "no third kind";
            float pos[3], value;
            EXPECT_EQ(fxGetPointListEntry(1, side, 1, pos, &value), c.level ? 1 : 0);
            EXPECT_EQ(fxGetPointListEntry(0, side, 2, pos, &value), 0) << "past the count";
            const FxScenePoint* list = nullptr;
            EXPECT_EQ(fxSceneGetList(side, &list), c.level ? (side == 0 ? 11 : 10) : 0);
            float at[3], facing[3];
            EXPECT_EQ(fxSpawnPointInQuad(at, side), c.level ? 1 : 0);
            EXPECT_EQ(fxSpawnPointOnEdge(at, facing, side, FX_SPAWN_CROWD), c.level ? 1 : 0);
            // Smoke places are asked without the level.
            EXPECT_EQ(fxSpawnSmokePointInQuad(at, side), 1);
        }
    levels(1, 1);
    fxAltListByte = 1;
    const FxScenePoint* list = nullptr;
    EXPECT_EQ(fxSceneGetList(1, &list), 12) << "the alternative list";
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[11].value, 0.5f);
}

// A point of a quad lies inside it, a point of an edge on c0..c1, and the
// facing comes out flat.
TEST_F(ScenePoints, PointsLieInTheirQuadOrOnItsFirstEdge) {
    PointsBlock p;
    p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_CROWD | FX_SPAWN_CROWD_A, 4, 1000)});
    ASSERT_EQ(p.install(), 1);
    levels(1, 0);
    for (int i = 0; i < 20; i++) {
        float at[3], facing[3], value;
        ASSERT_EQ(fxSpawnPointInQuad(at, 0), 1);
        EXPECT_TRUE(at[0] >= 1000 && at[0] <= 1100 && at[2] >= 0 && at[2] <= 50) << at[0] << " " << at[2];
        EXPECT_EQ(at[1], -200.0f);
        ASSERT_EQ(fxSpawnPointOnEdge(at, facing, 0, FX_SPAWN_CROWD), 1);
        EXPECT_TRUE(at[0] >= 1000 && at[0] <= 1100) << at[0];
        EXPECT_EQ(at[2], 0.0f);
        EXPECT_EQ(facing[0], 0.6f);
        EXPECT_EQ(facing[1], 0.0f);
        EXPECT_EQ(facing[2], -0.8f);
        ASSERT_EQ(fxSpawnCrowdPoint(0, 0, at, &value), 1);
        EXPECT_EQ(value, 4.0f);
        EXPECT_EQ(fxSpawnCrowdPoint(1, 0, at, &value), 0) << "no kind-1 crowd place";
    }
    float launch[3];
    EXPECT_EQ(fxGetExtraQuadWord(), 3u);
    fxRandomPointInExtraQuad(launch);
    EXPECT_TRUE(launch[0] >= 0 && launch[0] <= 10 && launch[2] >= 0 && launch[2] <= 20);
}

// The on-screen pick tries the stand the camera looks toward first, takes
// only points high enough and on screen, and hands them out in layer space
// with the facing turned to it.
TEST_F(ScenePoints, OnScreenPointsComeFromTheStandsInView) {
    PointsBlock p;
    p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_PAPER, 0, 500)});   // table 0
    p.list<FxSpawnEntry>(1, {entry(FX_SPAWN_PAPER, 0, -800)});  // table 3
    FxSpawnEntry low = entry(FX_SPAWN_PAPER, 0, 500);
    for (auto& c : low.corner) c[1] = -4.0f;  // under 5 units up
    p.list<FxSpawnEntry>(2, {low});            // table 2
    ASSERT_EQ(p.install(), 1);
    levels(1, 1);
    sysViewReset();
    // A clip matrix that keeps layer-space points within 1000 of the origin.
    float clip[16] = {};
    clip[0] = clip[5] = clip[10] = 0.001f;
    clip[15] = 1.0f;
    struct Case {
        float eye[3];
        int want;
        float minX, maxX;
    };
    const Case cases[] = {
        {{-1000, -500, 0}, 1, -120, -100},  // looking toward +x: table 0 first
        {{1000, -500, -1000}, 1, 140, 180},  // toward -x, +z: table 1 empty, then table 3
        {{1000, -500, 1000}, 0, 0, 0},       // toward -x, -z: table 2's point is too low
    };
    for (const Case& c : cases) {
        sysViewSetEye(c.eye[0], c.eye[1], c.eye[2]);
        sysViewSetTarget(0, 0, 0);
        float at[3] = {}, dir[3] = {};
        ASSERT_EQ(fxSpawnPointOnScreen(clip, at, dir, -0.5f, FX_SPAWN_PAPER), c.want) << c.eye[0] << " " << c.eye[2];
        if (!c.want) continue;
        EXPECT_TRUE(at[0] >= c.minX && at[0] <= c.maxX) << at[0];
        EXPECT_FLOAT_EQ(at[1], -40.0f);
        EXPECT_EQ(at[2], 0.0f);
        const float len = std::sqrt(0.36f + 0.25f + 0.64f);
        EXPECT_FLOAT_EQ(dir[0], -0.6f / len);
        EXPECT_FLOAT_EQ(dir[1], -0.5f / len);
        EXPECT_FLOAT_EQ(dir[2], -0.8f / len);
    }
    // Off screen: nothing.
    sysViewSetEye(-1000, -500, 0);
    float tight[16] = {};
    tight[0] = tight[5] = tight[10] = 0.1f;
    tight[15] = 1.0f;
    float at[3], dir[3];
    EXPECT_EQ(fxSpawnPointOnScreen(tight, at, dir, 0.0f, FX_SPAWN_PAPER), 0);
    sysViewReset();
}

// Every table and list must lie inside the block: one count too long, or a
// word past the end, refuses the whole block and leaves nothing installed.
TEST_F(ScenePoints, ABlockReachingPastItsEndIsRefused) {
    levels(1, 1);
    for (int word = 0; word < FX_POINTS_WORDS; word++) {
        SCOPED_TRACE(word);
        PointsBlock good;
        good.list<FxSpawnEntry>(3, {entry(FX_SPAWN_SMOKE, 0)});
        ASSERT_EQ(good.install(), 1);
        PointsBlock p;
        p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_SMOKE, 0)});
        if (word == 9) put32(p.bytes, 36, uint32_t(p.bytes.size()) - 51);
        else put32(p.bytes, p.wordAt[word], 0x01000000u);
        EXPECT_EQ(p.install(), 0);
        float at[3];
        EXPECT_EQ(fxSpawnSmokePointInQuad(at, 0), 0);
        EXPECT_EQ(fxGetLightCount(), 0);
    }
    PointsBlock p;
    EXPECT_EQ(fxSetScenePoints(p.bytes.data(), 4 * FX_POINTS_WORDS - 1), 0);
    EXPECT_EQ(fxSetScenePoints(nullptr, 100), 0);
}

// Lights: the entries as stored; an index past the list answers 0.
TEST_F(ScenePoints, LightsAndTheSecondPointList) {
    PointsBlock p;
    p.list<FxSceneLight>(8, {FxSceneLight{0x3f800000u, 2, 1, {10, -20, 30}}});
    ASSERT_EQ(p.install(), 1);
    float pos[3];
    uint32_t param = 0;
    uint16_t group = 0, flare = 0;
    EXPECT_EQ(fxGetLightCount(), 1);
    ASSERT_EQ(fxGetLight(0, pos, &param, &group, &flare), 1);
    EXPECT_EQ(param, 0x3f800000u);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(flare, 1);
    EXPECT_EQ(pos[1], -20.0f);
    EXPECT_EQ(fxGetLight(1, pos, &param, &group, &flare), 0);
    EXPECT_EQ(fxGetLight(-1, pos, &param, &group, &flare), 0);

    float out[3] = {};
    EXPECT_EQ(fxRandomListPoint(out), 0) << "none installed";
    std::vector<uint8_t> list(4 + 24, 0);
    put32(list, 0, 2);
    const float pts[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(list.data() + 4, pts, sizeof pts);
    ASSERT_EQ(fxSetPointList(list.data(), uint32_t(list.size())), 1);
    ASSERT_EQ(fxRandomListPoint(out), 1);
    EXPECT_TRUE((out[0] == 1 && out[2] == 3) || (out[0] == 4 && out[2] == 6));
    EXPECT_EQ(fxSetPointList(list.data(), uint32_t(list.size()) - 1), 0) << "two points need 28 bytes";
    EXPECT_EQ(fxRandomListPoint(out), 0);
}

// The counts ask the side's table for their own kind: a stand with only
// kind-0 crowd places and smoke has no kind-1 effects and no large smoke;
// with nothing installed there is no launch quad.
TEST_F(ScenePoints, EachCountAsksForItsOwnKind) {
    EXPECT_EQ(fxGetExtraQuadWord(), 0u);
    PointsBlock p;
    p.list<FxSpawnEntry>(3, {entry(FX_SPAWN_CROWD_A | FX_SPAWN_SMOKE, 0)});
    ASSERT_EQ(p.install(), 1);
    levels(1, 1);
    EXPECT_EQ(fxGetCrowdEffectCount(0, 0), 6);
    EXPECT_EQ(fxGetCrowdEffectCount(1, 0), 0);
    EXPECT_EQ(fxGetSmokeEmitterCount(0), 2);
    EXPECT_EQ(fxHasLargeSmoke(0), 0);
    EXPECT_EQ(fxGetSmokeEmitterCount(1), 0) << "side 1's table is empty";
}
