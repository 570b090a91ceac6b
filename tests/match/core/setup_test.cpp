#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

class PersonSetup : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mtBindPersonObjects();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
    }
};

TEST_F(PersonSetup, EndSwapPutsTheOtherTeamInEachBlockButKeepsDirections) {
    for (uint8_t period : {0, 1, 2, 3}) {
        mtSetPeriod(period);
        mtSetupPersons();
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            const int block = i >= 12 ? 1 : 0;
            EXPECT_EQ(p.attackDir, block) << "period " << int(period) << " person " << i;
            EXPECT_EQ(p.facing, block ? 32768 : 0) << "person " << i;
            EXPECT_EQ(p.side, block ^ (period & 1)) << "period " << int(period) << " person " << i;
            EXPECT_EQ(p.squadSlot, (i - 1) % 11) << "person " << i;
        }
    }
}

TEST_F(PersonSetup, UnusablePlayersLeaveThePitchUnlessMarkedUnavailable) {
    struct Case {
        uint8_t usable, unavailable;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SetUp();
        SquadParamRecord& r = *mtSquadRecord(0, 6);  // person 7 in the first half
        r.usable = c.usable;
        r.unavailable = c.unavailable;
        mtPersons[7].pos[0] = 100.0f;
        mtSetupPersons();
        EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[7].motion), c.shown ? 1 : 0)
            << "usable " << int(c.usable) << " unavailable " << int(c.unavailable);
        EXPECT_EQ(mtMotionCtrlObject(mtPersons[7].motion)->visible, c.shown ? 1 : 0);
        EXPECT_FLOAT_EQ(mtPersons[7].pos[0], c.shown ? 100.0f : 32767.0f);
        if (!c.shown) {
            EXPECT_FLOAT_EQ(mtPersons[7].pos[2], 8729.0f);
        }
    }
    // Outside the normal variants the set-up leaves visibility alone.
    SetUp();
    mtSquadRecord(0, 6)->usable = 0;
    mtSetMatchVariant(2);
    mtSetupPersons();
    EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[7].motion), 0);
    EXPECT_FLOAT_EQ(mtPersons[7].pos[0], 0.0f);
}

TEST_F(PersonSetup, PlayerBackFromOffThePitchHasNoTargetYet) {
    mtSquadRecord(0, 3)->usable = 0;
    mtSetupPersons();
    ASSERT_FLOAT_EQ(mtPersons[4].pos[0], 32767.0f);
    mtSquadRecord(0, 3)->usable = 1;
    mtPersons[4].targetPerson = 9;
    mtPersons[4].actionStep = 5;
    mtSetupPersons();
    EXPECT_EQ(mtPersons[4].targetPerson, MT_PERSON_NONE);
    EXPECT_EQ(mtPersons[4].actionStep, 0);
}

TEST_F(PersonSetup, MovementConstantsFromAbilities) {
    struct Case {
        uint32_t p0_16, p0_23, p1_0, p2_21, p4_7;
        uint8_t level, tired;
        int32_t a, b, c;
        uint8_t d, f, g;
    };
    const Case cases[] = {
        // r(100, 40) = 100: 6460; r(100, 30) = 100 passes 95: +5 x 768; r(60, 20) = 50.
        {20, 60, 75, 100, 100, 2, 0, 6460, 36416, 16531, 50, 0, 50},
        {60, 60, 75, 100, 100, 4, 10, 6340, 36416, 16531, 50, 50, 60},
        // r(70, 40) = 50, r(65, 30) = 50, r(20, 20) = 0; level 0 takes G below 0: kept at 0.
        {20, 20, 50, 70, 65, 0, 0, 6310, 28576, 16681, 0, 0, 0},
        {127, 127, 127, 40, 30, 9, 0, 6160, 24576, 16681 - 3 * 133, 154, 133, 100},
    };
    for (const Case& c : cases) {
        SquadParamRecord sq{};
        sq.ability[0] = c.p0_16 << 16 | c.p0_23 << 23;
        sq.ability[1] = c.p1_0;
        sq.ability[2] = c.p2_21 << 21;
        sq.ability[4] = c.p4_7 << 7;
        sq.levelByte = c.level;
        sq.stepWord = 321;
        PersonRecord p{};
        p.reachReduction = c.tired;
        mtSetupPersonMovement(p, sq);
        EXPECT_EQ(p.moveA, c.a) << "run " << c.p2_21;
        EXPECT_EQ(p.moveB, c.b) << "turn " << c.p4_7;
        EXPECT_EQ(p.moveC, c.c) << "reaction " << c.p0_23;
        EXPECT_EQ(p.moveD, c.d);
        EXPECT_EQ(p.moveF, c.f);
        EXPECT_EQ(p.moveG, c.g) << "level " << int(c.level);
        EXPECT_EQ(p.stepWord, 321);
    }
}

TEST_F(PersonSetup, TirednessFromStamina) {
    mtSetupPersons();
    mtResetTiredness();
    EXPECT_EQ(mtPersons[3].reachReduction, 0);
    EXPECT_EQ(mtPersons[3].accelRate, 129);
    struct Case {
        uint32_t max, now;
        uint8_t first, second;
    };
    // At frame step 1: 20 and 30 steps; h = max / 2.
    const Case cases[] = {
        {2000, 0, 20, 30},     // exhausted
        {2000, 1000, 0, 0},    // at half: not tired yet
        {2000, 500, 10, 15},   // (1000 - 500) / (1000 / 20), / (1000 / 30) = 500 / 33
        {2000, 999, 0, 0},
        {10, 2, 20, 30},       // h too small to divide: as tired as can be
    };
    for (const Case& c : cases) {
        SquadParamRecord& r = *mtSquadRecord(0, 2);  // person 3
        r.maxStamina = c.max;
        r.stamina = c.now;
        r.ability[1] = 70u << 14;  // pace r(70, 40) = 50
        mtSetupStamina();
        EXPECT_EQ(mtPersons[3].reachReduction, c.first) << c.max << " / " << c.now;
        EXPECT_EQ(mtPersons[3].accelRate, c.second) << c.max << " / " << c.now;
        EXPECT_EQ(mtPersons[3].speedCap, 50 * 12 - 16 * c.first + 7542);
    }
}

TEST(MatchSetupValues, BiasPercent) {
    struct Case {
        int32_t v;
        int mode;
        int32_t out;
    };
    const Case cases[] = {{60, 0, 99}, {20, 0, 70}, {49, 0, 99}, {50, 0, 99}, {40, 2, 0},
                          {50, 2, 0},  {80, 2, 30}, {120, 1, 99}, {35, 1, 35}, {200, 2, 99}};
    for (const Case& c : cases) EXPECT_EQ(mtBiasPercent(c.v, c.mode), c.out) << c.v << " mode " << c.mode;
}

// The harness plays a whole match with the players the set-up put on the pitch.
TEST(MatchSetupHarness, FullMatchWithAllPlayersOnThePitch) {
    c9MatchStart(0, 1);
    const MatchRun run = c9MatchPlay(200000);
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(mtPersonIsActive(&mtPersons[i]), 1) << "person " << i;
        EXPECT_EQ(mtPersons[i].side, (i >= 12 ? 1 : 0) ^ 1) << "second half: ends changed, person " << i;
    }
}

}  // namespace
