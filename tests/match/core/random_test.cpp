/*
 * Checks that the match random stream, the fixed-point trigonometry and the referee bias give
 * exact, repeatable results. The random functions share one global seed word that each draw
 * advances, so the tests set a seed, draw, then compare both the values and the word left behind.
 * That makes the number of draws per call part of what is checked, not just the results. The
 * trigonometry tests use no random state, while the bias test writes global match conditions and
 * an official's profile before it calls the calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "match/core/officials.h"
#include "match/core/random.h"
#include "runtime/fade.h"

namespace {

struct MatchRandom : ::testing::Test {
    // The generator state is global and outlives a test, so every test in this fixture starts from
    // the same reset and stream seeds whatever ran before it.
    void SetUp() override {
        mtRandomReset();
        sysRandomSeedAll(1);
    }
};

TEST_F(MatchRandom, ZeroSeedRunsAsOneThroughTheKnownStates) {
    // Each draw leaves the seed word equal to the stream's new state.
    const uint32_t states[] = {131077u, 524309u, 2228305u, 8388945u};
    // No seed is set first, so this loop runs from the state that the reset in SetUp leaves.
    for (uint32_t s : states) {
        EXPECT_EQ(mtRandom(0), 0);  // n = 0 answers 0 but still advances
        EXPECT_EQ(mtGetRandomSeed(), s);
    }
    // An explicit seed of 1 must reach the first state of the list above. The bound differs from
    // the loop's 0, which also shows that the bound has no effect on the state.
    mtSetRandomSeed(1);
    mtRandom(10);
    EXPECT_EQ(mtGetRandomSeed(), 131077u);
}

// The first draws from seed 12345 with the stream's limit of 32767 (the
// states by the xorshift step, each value trunc(state / 2^32 x 32767)): a
// limit of 32768 would give 18334 for the eighth.
TEST_F(MatchRandom, FirstDrawsFromAKnownSeed) {
    const int32_t values[] = {12345, 16612, 13224, 3655, 2742, 9373, 6336, 18333, 1723, 23923};
    // The first value equals the seed only by coincidence: 1618145501 / 2^32 x 32767 = 12345.09,
    // cut to 12345.
    const uint32_t states[] = {1618145501u, 2177495884u, 1733377519u, 479134961u, 359476779u,
                               1228651613u, 830594910u,  2403123493u, 225893320u, 3135745541u};
    mtSetRandomSeed(12345);
    for (int i = 0; i < 10; i++) {
        // Raw draws stop at 32766, so a bound of 32767 leaves them unreduced and exposes the
        // stream's own values.
        EXPECT_EQ(mtRandom(32767), values[i]) << i;
        EXPECT_EQ(mtGetRandomSeed(), states[i]) << i;
    }
    // The same draws reduced: modulo the bound, negated for a negative one.
    mtSetRandomSeed(12345);
    // Each call takes one raw draw, in the order listed above: 12345 gives 45, 16612 gives -12 and
    // 13224 gives 224.
    EXPECT_EQ(mtRandom(100), 45);
    EXPECT_EQ(mtRandom(-100), -12);
    EXPECT_EQ(mtRandom(1000), 224);
}

TEST_F(MatchRandom, ReductionRanges) {
    struct Case { int32_t n; int32_t lo, hi; };
    const Case cases[] = {{1, 0, 0}, {7, 0, 6}, {-50, -49, 0}, {100, 0, 99}};
    for (const Case& c : cases) {
        // Reseeding gives each bound the same 4000 raw draws, so a case does not depend on its
        // place in the list.
        mtSetRandomSeed(12345);
        std::set<int32_t> seen;
        for (int i = 0; i < 4000; i++) {
            const int32_t v = mtRandom(c.n);
            ASSERT_GE(v, c.lo) << c.n;
            ASSERT_LE(v, c.hi) << c.n;
            seen.insert(v);
        }
        // The range is already asserted for each draw, so a full count means there are no gaps:
        // for -50 that is 0 - (-49) + 1 = 50 values.
        EXPECT_EQ(seen.size(), size_t(c.hi - c.lo + 1)) << c.n;  // every value turns up
    }
}

TEST_F(MatchRandom, SpreadUsesTwoDrawsAndIsSymmetric) {
    mtSetRandomSeed(99);
    mtRandom(0);
    mtRandom(0);
    // Two plain draws give the reference state. A spread of 0 or -1 has to land on it too, because
    // returning 0 without drawing would shift every later value in the stream.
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
    // A 30 percent chance over 2000 rounds should hit about 600 times. The margin of 150 is wide,
    // and the fixed seed makes the count the same on each run.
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
    // The sync both returns the stream's seed and installs it as the match seed, so the two are
    // checked separately.
    EXPECT_EQ(mtSyncRandomSeed(), 777u);
    EXPECT_EQ(mtGetRandomSeed(), 777u);
    // Guards the check above: had the old seed already been 777, the sync could have done nothing
    // and still passed.
    EXPECT_NE(s, 777u);
}

// The table splits a turn into 512 entries and the rotation functions split it into 65536 angle
// units, so one entry spans 128 units and 16384 is a quarter turn. Results are scaled by 4096, so
// a radius of 2000000 makes a product of about 8.2 billion, beyond 32 bits.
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
    // Half a turn further on the sine changes sign: 2896 x 3 / 4096 = 2.12, which floors to 2.
    // Opposite angles therefore do not give exactly opposite results.
    EXPECT_EQ(mtNegSinMul(8192 + 32768, 3), 2);
    // A large radius does not overflow.
    EXPECT_EQ(mtCosMul(0, 2000000), 2000000);
}

// Both peers must agree on every value: the whole table, trunc(-4096 x
// sin(2 pi i / 512)) worked out in double precision.
const int16_t kSine[512] = {
    0, -50, -100, -150, -200, -251, -301, -351, -401, -451, -501, -551, -601, -650, -700, -749,
    -799, -848, -897, -946, -995, -1043, -1092, -1140, -1189, -1237, -1284, -1332, -1379, -1427, -1474, -1520,
    -1567, -1613, -1659, -1705, -1751, -1796, -1841, -1886, -1930, -1975, -2018, -2062, -2105, -2148, -2191, -2233,
    -2275, -2317, -2358, -2399, -2439, -2480, -2519, -2559, -2598, -2637, -2675, -2713, -2750, -2787, -2824, -2860,
    -2896, -2931, -2966, -3000, -3034, -3068, -3101, -3134, -3166, -3197, -3229, -3259, -3289, -3319, -3348, -3377,
    -3405, -3433, -3460, -3487, -3513, -3538, -3563, -3588, -3612, -3635, -3658, -3680, -3702, -3723, -3744, -3764,
    -3784, -3803, -3821, -3839, -3856, -3873, -3889, -3904, -3919, -3933, -3947, -3960, -3973, -3985, -3996, -4007,
    -4017, -4026, -4035, -4043, -4051, -4058, -4065, -4071, -4076, -4080, -4084, -4088, -4091, -4093, -4094, -4095,
    -4096, -4095, -4094, -4093, -4091, -4088, -4084, -4080, -4076, -4071, -4065, -4058, -4051, -4043, -4035, -4026,
    -4017, -4007, -3996, -3985, -3973, -3960, -3947, -3933, -3919, -3904, -3889, -3873, -3856, -3839, -3821, -3803,
    -3784, -3764, -3744, -3723, -3702, -3680, -3658, -3635, -3612, -3588, -3563, -3538, -3513, -3487, -3460, -3433,
    -3405, -3377, -3348, -3319, -3289, -3259, -3229, -3197, -3166, -3134, -3101, -3068, -3034, -3000, -2966, -2931,
    -2896, -2860, -2824, -2787, -2750, -2713, -2675, -2637, -2598, -2559, -2519, -2480, -2439, -2399, -2358, -2317,
    -2275, -2233, -2191, -2148, -2105, -2062, -2018, -1975, -1930, -1886, -1841, -1796, -1751, -1705, -1659, -1613,
    -1567, -1520, -1474, -1427, -1379, -1332, -1284, -1237, -1189, -1140, -1092, -1043, -995, -946, -897, -848,
    -799, -749, -700, -650, -601, -551, -501, -451, -401, -351, -301, -251, -200, -150, -100, -50,
    0, 50, 100, 150, 200, 251, 301, 351, 401, 451, 501, 551, 601, 650, 700, 749,
    799, 848, 897, 946, 995, 1043, 1092, 1140, 1189, 1237, 1284, 1332, 1379, 1427, 1474, 1520,
    1567, 1613, 1659, 1705, 1751, 1796, 1841, 1886, 1930, 1975, 2018, 2062, 2105, 2148, 2191, 2233,
    2275, 2317, 2358, 2399, 2439, 2480, 2519, 2559, 2598, 2637, 2675, 2713, 2750, 2787, 2824, 2860,
    2896, 2931, 2966, 3000, 3034, 3068, 3101, 3134, 3166, 3197, 3229, 3259, 3289, 3319, 3348, 3377,
    3405, 3433, 3460, 3487, 3513, 3538, 3563, 3588, 3612, 3635, 3658, 3680, 3702, 3723, 3744, 3764,
    3784, 3803, 3821, 3839, 3856, 3873, 3889, 3904, 3919, 3933, 3947, 3960, 3973, 3985, 3996, 4007,
    4017, 4026, 4035, 4043, 4051, 4058, 4065, 4071, 4076, 4080, 4084, 4088, 4091, 4093, 4094, 4095,
    4096, 4095, 4094, 4093, 4091, 4088, 4084, 4080, 4076, 4071, 4065, 4058, 4051, 4043, 4035, 4026,
    4017, 4007, 3996, 3985, 3973, 3960, 3947, 3933, 3919, 3904, 3889, 3873, 3856, 3839, 3821, 3803,
    3784, 3764, 3744, 3723, 3702, 3680, 3658, 3635, 3612, 3588, 3563, 3538, 3513, 3487, 3460, 3433,
    3405, 3377, 3348, 3319, 3289, 3259, 3229, 3197, 3166, 3134, 3101, 3068, 3034, 3000, 2966, 2931,
    2896, 2860, 2824, 2787, 2750, 2713, 2675, 2637, 2598, 2559, 2519, 2480, 2439, 2399, 2358, 2317,
    2275, 2233, 2191, 2148, 2105, 2062, 2018, 1975, 1930, 1886, 1841, 1796, 1751, 1705, 1659, 1613,
    1567, 1520, 1474, 1427, 1379, 1332, 1284, 1237, 1189, 1140, 1092, 1043, 995, 946, 897, 848,
    799, 749, 700, 650, 601, 551, 501, 451, 401, 351, 301, 251, 200, 150, 100, 50,
};

TEST(MatchTrig, WholeSineTable) {
    const int16_t* t = mtSineTable();
    // Stops at the first wrong entry, so a shifted or rescaled table does not print hundreds of
    // failures.
    for (int i = 0; i < 512; i++) ASSERT_EQ(t[i], kSine[i]) << "entry " << i;
}

TEST(MatchTrig, WrapRadians) {
    // 4.0 lies beyond pi, so one turn comes off and leaves about -2.28. The 10.0 case below ends
    // at about 3.72, still above pi, so callers must not count on a wrapped result for distant
    // angles.
    EXPECT_FLOAT_EQ(mtWrapRadians(4.0f), 4.0f - 6.28318531f);
    EXPECT_FLOAT_EQ(mtWrapRadians(-4.0f), -4.0f + 6.28318531f);
    EXPECT_FLOAT_EQ(mtWrapRadians(1.0f), 1.0f);
    // One step only: far-off values are not folded twice.
    EXPECT_FLOAT_EQ(mtWrapRadians(10.0f), 10.0f - 6.28318531f);
}

TEST_F(MatchRandom, RefereeBias) {
    // The profile stores this rating as a raw byte that is read back as signed, hence the double
    // cast.
    recGetOfficialProfile(0)[21] = static_cast<uint8_t>(int8_t(40));
    mtConditionA = 3;
    mtConditionB = 0;
    // The inputs already hold the values that give 69 below, so the 0 here comes from the flag
    // alone.
    EXPECT_EQ(refComputeBias(0), 0);  // venue flag clear
    mtVenueFlag = 1;
    // ((90/99 - 0.5 + 18/18) / 2 + 0.5) x 99 - 50 = 69.5... -> 69
    EXPECT_EQ(refComputeBias(0), 69);
    struct Case { int8_t p; int a, b; int8_t bias; };
    // Worked for the last case: ((50/99 - 0.5 + 6/18) / 2 + 0.5) x 99 - 50 = 16.25, giving 16. The
    // second comes to -33.5 and gives -33, so the result is cut towards zero, not floored.
    const Case cases[] = {{0, 0, 0, 0}, {-50, 0, 3, -33}, {49, 0, 0, 24}, {0, 1, 0, 16}};
    // The rating is cast to int because a stream would print an int8_t as a character.
    for (const Case& c : cases) EXPECT_EQ(refBiasFromProfile(c.p, c.a, c.b), c.bias) << int(c.p) << c.a << c.b;
}

}  // namespace
