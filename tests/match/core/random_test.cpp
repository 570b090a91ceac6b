#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "match/core/officials.h"
#include "match/core/random.h"
#include "runtime/fade.h"

namespace {

struct MatchRandom : ::testing::Test {
    void SetUp() override {
        mtRandomReset();
        sysRandomSeedAll(1);
    }
};

TEST_F(MatchRandom, ZeroSeedRunsAsOneThroughTheKnownStates) {
    // Each draw leaves the seed word equal to the stream's new state.
    const uint32_t states[] = {131077u, 524309u, 2228305u, 8388945u};
    for (uint32_t s : states) {
        EXPECT_EQ(mtRandom(0), 0);  // n = 0 answers 0 but still advances
        EXPECT_EQ(mtGetRandomSeed(), s);
    }
    mtSetRandomSeed(1);
    mtRandom(10);
    EXPECT_EQ(mtGetRandomSeed(), 131077u);
}

TEST_F(MatchRandom, ReductionRanges) {
    struct Case { int32_t n; int32_t lo, hi; };
    const Case cases[] = {{1, 0, 0}, {7, 0, 6}, {-50, -49, 0}, {100, 0, 99}};
    for (const Case& c : cases) {
        mtSetRandomSeed(12345);
        std::set<int32_t> seen;
        for (int i = 0; i < 4000; i++) {
            const int32_t v = mtRandom(c.n);
            ASSERT_GE(v, c.lo) << c.n;
            ASSERT_LE(v, c.hi) << c.n;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), size_t(c.hi - c.lo + 1)) << c.n;  // every value turns up
    }
}

TEST_F(MatchRandom, SpreadUsesTwoDrawsAndIsSymmetric) {
    mtSetRandomSeed(99);
    mtRandom(0);
    mtRandom(0);
    const uint32_t afterTwo = mtGetRandomSeed();
    mtSetRandomSeed(99);
    EXPECT_EQ(mtRandomSpread(0), 0);
    EXPECT_EQ(mtGetRandomSeed(), afterTwo);
    mtSetRandomSeed(99);
    EXPECT_EQ(mtRandomSpread(-1), 0);
    EXPECT_EQ(mtGetRandomSeed(), afterTwo);

    mtSetRandomSeed(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 4000; i++) {
        const int32_t v = mtRandomSpread(3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(MatchRandom, ChanceBounds) {
    mtSetRandomSeed(5);
    int hits = 0;
    for (int i = 0; i < 2000; i++) {
        EXPECT_FALSE(mtChance(0));
        EXPECT_TRUE(mtChance(100));
        hits += mtChance(30);
    }
    EXPECT_GT(hits, 450);
    EXPECT_LT(hits, 750);
}

TEST_F(MatchRandom, SameSeedSameSequenceAndSyncFromStream) {
    mtSetRandomSeed(424242);
    int32_t a[32];
    for (int32_t& v : a) v = mtRandom(1000);
    mtSetRandomSeed(424242);
    for (int32_t v : a) EXPECT_EQ(mtRandom(1000), v);

    // A match start picks up stream 1 where the last match left it.
    const uint32_t s = mtGetRandomSeed();
    sysRandomSeed(1, 777);
    EXPECT_EQ(mtSyncRandomSeed(), 777u);
    EXPECT_EQ(mtGetRandomSeed(), 777u);
    EXPECT_NE(s, 777u);
}

TEST(MatchTrig, SineTableAndRotations) {
    const int16_t* t = mtSineTable();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[128], -4096);
    EXPECT_EQ(t[256], 0);
    EXPECT_EQ(t[384], 4096);
    EXPECT_EQ(t[64], -2896);  // -4096 sin(45 degrees) truncated towards zero

    EXPECT_EQ(mtCosMul(0, 4096), 4096);
    EXPECT_EQ(mtNegSinMul(16384, 4096), -4096);
    EXPECT_EQ(mtCosMul(32768, 100), -100);
    // The shift floors: -sin(45) x 3 = -2.12 becomes -3, not -2.
    EXPECT_EQ(mtNegSinMul(8192, 3), -3);
    EXPECT_EQ(mtNegSinMul(8192 + 32768, 3), 2);
    // A large radius does not overflow.
    EXPECT_EQ(mtCosMul(0, 2000000), 2000000);
}

TEST(MatchTrig, WrapRadians) {
    EXPECT_FLOAT_EQ(mtWrapRadians(4.0f), 4.0f - 6.28318531f);
    EXPECT_FLOAT_EQ(mtWrapRadians(-4.0f), -4.0f + 6.28318531f);
    EXPECT_FLOAT_EQ(mtWrapRadians(1.0f), 1.0f);
    // One step only: far-off values are not folded twice.
    EXPECT_FLOAT_EQ(mtWrapRadians(10.0f), 10.0f - 6.28318531f);
}

TEST_F(MatchRandom, RefereeBias) {
    recGetOfficialProfile(0)[21] = static_cast<uint8_t>(int8_t(40));
    mtConditionA = 3;
    mtConditionB = 0;
    EXPECT_EQ(refComputeBias(0), 0);  // venue flag clear
    mtVenueFlag = 1;
    // ((90/99 - 0.5 + 18/18) / 2 + 0.5) x 99 - 50 = 69.5... -> 69
    EXPECT_EQ(refComputeBias(0), 69);
    struct Case { int8_t p; int a, b; int8_t bias; };
    const Case cases[] = {{0, 0, 0, 0}, {-50, 0, 3, -33}, {49, 0, 0, 24}, {0, 1, 0, 16}};
    for (const Case& c : cases) EXPECT_EQ(refBiasFromProfile(c.p, c.a, c.b), c.bias) << int(c.p) << c.a << c.b;
}

}  // namespace
