// The commentary's shared services: variant sets, the random numbers, the
// state bytes and the pitch-geometry tests.
#include <gtest/gtest.h>

#include <random>

#include "commentary/services.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "support/reset.h"

namespace {

// The word count is the bits divided by 32, rounded up and at least 1: 381 bits take 12 words, 33
// take 2, and 0 still takes 1. The largest case uses 17 of the 20 words, so a word always remains
// behind the set to show an overrun.
TEST(CmtVariants, WordsAreSizedByBitsAndTheSentinelsAreNeverWritten) {
    uint32_t words[20];
    CmtVariantSet set{};
    struct Case {
        uint32_t bits, words;
    } cases[] = {{381, 12}, {32, 1}, {33, 2}, {0, 1}, {1, 1}, {529, 17}};
    for (const Case& c : cases) {
        // All ones beforehand, so that both a word left uncleared and a word cleared past the end
        // show up.
        for (uint32_t& w : words) w = 0xFFFFFFFF;
        cmtVarInit(&set, c.bits, words);
        EXPECT_EQ(set.wordCount, c.words) << c.bits;
        for (uint32_t i = 0; i < c.words; i++) EXPECT_EQ(words[i], 0u) << c.bits;
        EXPECT_EQ(words[c.words], 0xFFFFFFFFu) << "only its own words cleared";
        EXPECT_EQ(set.subjectSide, 0xFF);
        EXPECT_EQ(set.favouredSide, -1);
    }
    for (uint32_t& w : words) w = 0xFFFFFFFF;
    cmtVarInit(&set, 381, words);
    EXPECT_EQ(cmtVarGet(&set, CMT_VAR_ALWAYS), 1) << "no condition always holds";
    // A refused put returns 0, and the loop below checks that neither sentinel set a bit in any of
    // the 12 words.
    EXPECT_EQ(cmtVarPut(&set, CMT_VAR_ALWAYS, 1), 0);
    EXPECT_EQ(cmtVarPut(&set, CMT_VAR_NEVER_WRITTEN, 1), 0);
    for (uint32_t i = 0; i < 12; i++) EXPECT_EQ(words[i], 0u);
    // A variant's word is its number divided by 32 and its bit the remainder: 37 is word 1, bit 5,
    // and 380 is word 11, bit 28. The put returns the value stored, so clearing a bit returns 0
    // just as a refusal does.
    EXPECT_EQ(cmtVarPut(&set, 37, 1), 1);
    EXPECT_EQ(words[1], 1u << 5);
    EXPECT_EQ(cmtVarGet(&set, 37), 1);
    EXPECT_EQ(cmtVarGet(&set, 36), 0);
    EXPECT_EQ(cmtVarPut(&set, 380, 1), 1);
    EXPECT_EQ(words[11], 1u << 28);
    EXPECT_EQ(cmtVarPut(&set, 37, 0), 0);
    EXPECT_EQ(cmtVarGet(&set, 37), 0);
    // Past the declared words: refused and read as clear.
    EXPECT_EQ(cmtVarPut(&set, 384, 1), 0);
    // 12 words hold variants 0 to 383, so 384 would be bit 0 of words[12]. That word is still all
    // ones, so the 0 read for 390 comes from the bounds check and not from memory.
    EXPECT_EQ(words[12], 0xFFFFFFFFu);
    EXPECT_EQ(cmtVarGet(&set, 390), 0);
}

// The favoured side depends on the mode and not on the side passed, which is 1 in every case: mode
// 1 gives side 0, mode 2 gives side 1, modes 0 and 3 give -1 for neither.
TEST(CmtVariants, TheFavouredSideFollowsTheMode) {
    uint32_t w[1];
    CmtVariantSet set{};
    struct Case {
        int mode, favoured;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, -1}};
    for (const Case& c : cases) {
        cmtVarInit(&set, 8, w);
        // cmtVarInit already leaves -1 here. Starting from 5 instead proves that modes 0 and 3
        // really write their -1.
        set.favouredSide = 5;
        EXPECT_EQ(cmtVarSetSide(&set, 1, c.mode), 1);
        EXPECT_EQ(set.subjectSide, 1);
        EXPECT_EQ(set.favouredSide, c.favoured) << c.mode;
    }
    set.favouredSide = 5;
    cmtVarSetSide(&set, 0, 4);
    EXPECT_EQ(set.favouredSide, 5) << "another mode leaves it";
}

TEST(CmtRandom, TheSeedGivesTheStandardSequence) {
    cmtRandSeed(5489);
    // A draw is the next generator word modulo the bound. With this bound every word except
    // 0xFFFFFFFF itself comes through unchanged, so the raw sequence can be compared.
    EXPECT_EQ(cmtRand(0xFFFFFFFF), 3499211612u % 0xFFFFFFFFu);
    EXPECT_EQ(cmtRand(0xFFFFFFFF), 581869302u);
    EXPECT_EQ(cmtRand(0xFFFFFFFF), 3890346734u);
    // Across the refills, word for word with the standard generator.
    cmtRandSeed(1234);
    std::mt19937 ref(1234);
    // The state holds 624 words, so 2000 draws pass three regenerations after the first fill. The
    // assert stops at the first mismatch, since every later draw would be out of step too.
    for (int i = 0; i < 2000; i++) ASSERT_EQ(cmtRand(1000003), ref() % 1000003) << i;
}

// The generator keeps two separate counts: calls, which decide when the state regenerates, and
// words taken, which decide what the next draw reads. A bound of 0 advances only the first, so the
// two drift apart here.
TEST(CmtRandom, ADrawOfNothingCountsButTakesNoWord) {
    cmtRandSeed(77);
    std::mt19937 ref(77);
    EXPECT_EQ(cmtRand(0), 0u);  // the first call refills: 624 left after it
    // 623 more calls, words taken by every other one: the state regenerates
    // after 624 calls, not after 624 words.
    int taken = 0;
    // Odd calls take a word, 312 of them, and the 311 even ones take none. With the first call
    // that makes 624 calls, which brings the count from 624 down to 1.
    for (int i = 1; i < 624; i++) {
        if (i % 2) {
            ASSERT_EQ(cmtRand(0x7FFFFFFF), ref() % 0x7FFFFFFF) << i;
            taken++;
        } else {
            cmtRand(0);
        }
    }
    EXPECT_EQ(cmtRandState.left, 1u);
    EXPECT_EQ(taken, 312);
    // The 625th call refills and reads word 0 of the new state.
    std::mt19937 fresh(77);
    // The reference has to skip a whole state of 624 words although only 312 were taken: the
    // unread half is dropped at the refill.
    fresh.discard(624);
    EXPECT_EQ(cmtRand(0x7FFFFFFF), fresh() % 0x7FFFFFFF);
}

// A percentage holds when the draw modulo 100 is below it. No remainder is below 0 and all are
// below 100, so the two ends are certain; for 37, a remainder of 36 holds and 37 does not.
TEST(CmtRandom, PercentZeroNeverAndHundredAlways) {
    cmtRandSeed(9);
    int some = 0;
    for (int i = 0; i < 300; i++) {
        EXPECT_EQ(cmtRandPercent(0), 0);
        EXPECT_EQ(cmtRandPercent(100), 1);
        some += cmtRandPercent(50);
    }
    // About 150 of the 300 draws should hold. The fixed seed makes the count the same on every
    // run, so the wide limits cannot fail by chance.
    EXPECT_GT(some, 100);
    EXPECT_LT(some, 200);
    cmtRandSeed(9);
    std::mt19937 ref(9);
    for (int i = 0; i < 50; i++) EXPECT_EQ(cmtRandPercent(37), int(ref() % 100 < 37)) << i;
}

// Valid indices are 0 to 24. The setter returns the value it was given even when the index is out
// of range and nothing is stored, so its result does not tell a caller whether the write happened.
TEST(CmtState, BytesSetGetAndClear) {
    EXPECT_EQ(cmtStateSet(9, 1), 1);
    EXPECT_EQ(cmtStateSet(24, 7), 7);
    EXPECT_EQ(cmtStateGet(9), 1);
    EXPECT_EQ(cmtStateGet(24), 7);
    EXPECT_EQ(cmtStateClear(), 1);
    for (int i = 0; i < CMT_STATE_BYTES; i++) EXPECT_EQ(cmtStateGet(i), 0) << i;
    EXPECT_EQ(cmtStateSet(25, 3), 3);
    EXPECT_EQ(cmtStateGet(25), 0) << "past the 25: not written";
}

// The edges are not mirror images: 5160 is already in outer band 3, while -5160 is still in inner
// band 10 and band 4 starts at -5161. The central band 7 is symmetric, from -3751 to 3751.
TEST(CmtGeometry, LateralBandsAndTheirEdges) {
    struct Case {
        float z;
        int band, result;
    } cases[] = {{5160, 3, 1}, {-5160, 10, 1}, {-5161, 4, 1}, {3752, 9, 1}, {-3752, 10, 1},
                 {-3751, 7, 1}, {3751, 7, 1}, {0, 7, 1},    {8729, 3, 1}, {8730, 0, 0}};
    for (const Case& c : cases) {
        // Band 0 goes with a result of 0, for a point off the pitch. Starting from -1 shows that
        // the band is written in that case too, rather than left alone.
        int band = -1;
        EXPECT_EQ(cmtPosLateralBand(&band, 100, c.z), c.result) << c.z;
        EXPECT_EQ(band, c.band) << c.z;
    }
    int band = -1;
    // The x coordinate is checked as well: 13466 is beyond the end even with z in the middle.
    EXPECT_EQ(cmtPosLateralBand(&band, 13466, 0), 0);
    EXPECT_EQ(band, 0);
}

TEST(CmtGeometry, TheNearPostIsThePostOnThePointsSide) {
    // Up to 962 either side of the middle the angle is 0. From 963 on it is the angle to the post
    // at z 951, with the sign of the point's z, on the goal line at x 13440 times the end.
    struct Case {
        float x, z;
        int end;
        uint16_t angle;
    } const cases[] = {
        {10000, 962, 1, 0}, {10000, -962, 1, 0},  // in front of the goal
        {10000, 963, 1, uint16_t(mtAngleTo(10000, 963, 13440, 951))},
        {10000, -963, 1, uint16_t(mtAngleTo(10000, -963, 13440, -951))},
        {-10000, 2000, -1, uint16_t(mtAngleTo(-10000, 2000, -13440, 951))},
    };
    for (const Case& c : cases) EXPECT_EQ(cmtAngleToNearPost(c.x, c.z, c.end), c.angle) << c.x << " " << c.z;
    EXPECT_NE(cmtAngleToNearPost(10000, 4000, 1), cmtAngleToNearPost(10000, -4000, 1)) << "a post each side";
    EXPECT_NE(cmtAngleToNearPost(10000, 4000, 1), 0);
}

// Only some predicted steps are looked at: 0, 6 and 12 count, 5 does not. Heights are negative
// upwards, so -647 passes under the bar and -648 does not. Either goal counts, and z must lie
// within 962 of the middle.
TEST(CmtGeometry, TheBallHeadsIntoTheGoalUnderTheBarBetweenThePosts) {
    c9Reset();
    struct Case {
        int step;
        float x, y, z;
        int in;
    } const cases[] = {
        {0, 13500, -300, 0, 1},    {6, -13500, -300, 900, 1}, {12, 13500, -647, -962, 1},
        {5, 13500, -300, 0, 0},    // between the sampled steps
        {6, 13465, -300, 0, 0},    // on the line, not over it
        {6, 13500, -648, 0, 0},    // at the bar's height
        {6, 13500, -300, 963, 0},  // at the post
    };
    for (const Case& c : cases) {
        // Every other step is put at the centre of the pitch, so only the step under test can
        // produce a hit and nothing remains from the previous case.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = mtBall->predY[i] = mtBall->predZ[i] = 0.0f;
        mtBall->predX[c.step] = c.x, mtBall->predY[c.step] = c.y, mtBall->predZ[c.step] = c.z;
        EXPECT_EQ(cmtBallHeadingIntoGoal(), c.in) << c.step << " " << c.x << " " << c.y << " " << c.z;
    }
    c9Reset();
}

TEST(CmtPersons, TopRatedAboveNinetyAndTheSidesConfigurationByte) {
    c9Reset();
    // Ties person 1 to the squad record that the loop rewrites.
    mtPersons[1].team = 0, mtPersons[1].squadSlot = 0;
    struct Case {
        uint32_t rating;
        int top;
    } const cases[] = {{96, 1}, {95, 0}, {127, 1}, {50, 0}, {0, 0}};
    for (const Case& c : cases) {
        // The rating sits above the low 21 bits. Those are filled with ones so that a neighbouring
        // field leaking into the comparison would show; 96 is the lowest rating that passes.
        mtSquadRecord(0, 0)->ability[0] = c.rating << 21 | 0x1FFFFF;
        EXPECT_EQ(cmtPersonTopRated(1), c.top) << c.rating;
        EXPECT_EQ(cmtPersonTopRated(255), c.top) << "255 reads person 1";
    }
    c9Reset();
}

// Each row calls one zone test just inside or just outside an edge. Some edges belong to neither
// neighbour: x 3840 is in neither the middle band nor the attacking middle, and 7680 is in neither
// the attacking middle nor the final zone. Across the pitch there is no such gap: the penalty area
// ends at z 5159 and the wing starts at 5160.
TEST(CmtGeometry, ZonesOfThePitch) {
    struct Case {
        int (*test)(float, float);
        float x, z;
        int want;
    } cases[] = {
        {cmtPosInPenaltyArea, 20000, 0, 1},  // no pitch bound
        {cmtPosInPenaltyArea, 9241, 0, 0},     {cmtPosInPenaltyArea, 9242, 5159, 1}, {cmtPosInPenaltyArea, 9242, -5160, 0},
        {cmtPosInOwnPenaltyArea, -9242, 0, 1}, {cmtPosInOwnPenaltyArea, -9241, 0, 0},
        {cmtPosInAttackZone, 6682, 0, 1},      {cmtPosInAttackZone, 6681, 0, 0},     {cmtPosInAttackZone, 13466, 0, 0},
        {cmtPosOnWing, 0, 5160, 1},            {cmtPosOnWing, 0, -5160, 1},          {cmtPosOnWing, 0, 5159, 0},
        {cmtPosOnWing, 0, 8730, 0},            {cmtPosInMiddleBand, -3839, 0, 1},    {cmtPosInMiddleBand, 3840, 0, 0},
        {cmtPosInAttackMid, 3841, 0, 1},       {cmtPosInAttackMid, 3840, 0, 0},      {cmtPosInAttackMid, 7680, 0, 0},
        {cmtPosOutsideEnds, -7679, 0, 1},      {cmtPosOutsideEnds, 7680, 0, 0},      {cmtPosInFinalZone, 7681, 0, 1},
        {cmtPosInFinalZone, 7680, 0, 0},       {cmtPosInOwnHalf, -1, 0, 1},          {cmtPosInOwnHalf, 0, 0, 0},
        {cmtPosInOwnHalf, -13466, 0, 0},       {cmtPosDeepNotInArea, 3839, 0, 1},    {cmtPosDeepNotInArea, -9242, 0, 0},
        {cmtPosDeepNotInArea, -9242, 5160, 1}, {cmtPosDeepNotInArea, 3840, 0, 0},    {cmtPosInPitch, 13465, 8729, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.x, c.z), c.want) << c.x << ", " << c.z;
}

TEST(CmtGeometry, CompareXByOperator) {
    // Operators 1 to 6 are equal, not equal, below, above, at most and at least. Operators 0 and 7
    // never hold.
    const int want[8][3] = {// x below, equal to, above a
                            {0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0, 0, 0}};
    for (int op = 0; op < 8; op++) {
        EXPECT_EQ(cmtPosCompareX(99, op, 100, 0), want[op][0]) << op;
        EXPECT_EQ(cmtPosCompareX(100, op, 100, 0), want[op][1]) << op;
        EXPECT_EQ(cmtPosCompareX(101, op, 100, 0), want[op][2]) << op;
    }
    // 101 is above 100, so operator 4 would hold; the z of 9000 alone makes it fail.
    EXPECT_EQ(cmtPosCompareX(101, 4, 100, 9000), 0) << "off the pitch";
}

// Persons 1 to 11 are one side and 12 to 22 the other. Higher numbers wrap by 23: 24 reads 1 and
// 35 reads 12.
TEST(CmtPersons, SidesAreElevenEach) {
    EXPECT_EQ(cmtSameSide(1, 11), 1);
    EXPECT_EQ(cmtSameSide(11, 12), 0);
    EXPECT_EQ(cmtSameSide(12, 22), 1);
    EXPECT_EQ(cmtSameSide(22, 23), 0);
    EXPECT_EQ(cmtSameSide(255, 1), 1) << "255 reads person 1";
    EXPECT_EQ(cmtSameSide(255, 12), 0);
    EXPECT_EQ(cmtSameSide(24, 2), 1) << "24 reads person 1";
    EXPECT_EQ(cmtSameSide(35, 12), 1) << "35 reads person 12";
}

}  // namespace
