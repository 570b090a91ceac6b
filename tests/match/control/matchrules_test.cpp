// Match rule operations: the shoot-out margin rule, stoppage time and the
// end-of-period set-ups with their random draws.
#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/control/queries/matchrules.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class MatchRules : public ::testing::Test {
protected:
    // Indexed like mtPersons; entry 0 stays unattached because persons count from 1.
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &ctrl[i];
            // Persons 1-11 and 12-22 both map to slots 0-10, one run for each side. The slot is
            // set before the squad lookup on the next line.
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            mtPersonSquad(&mtPersons[i])->usable = 1;
        }
    }
    void TearDown() override {
        // The controls die with the fixture, so no person may keep a pointer to them.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        mtShootout.kickCount = 0;
    }
};

// The table fits kicks numbered from 0, decided once the lead exceeds the kicks the trailing side
// has left. At 6 the first side has one left and the second two, so 0-2 is decided and 2-0 is not.
// At 10 the second side still has its reply, so 1-0 stays open.
TEST_F(MatchRules, ScoreMarginByKickCount) {
    struct Case { uint8_t k; int a, b, decided; };
    const Case cases[] = {
        {4, 3, 0, 0}, {5, 3, 0, 1}, {5, 2, 0, 0}, {5, 0, 3, 1}, {6, 0, 2, 1}, {6, 2, 0, 0},
        {6, 3, 0, 1}, {7, 2, 0, 1}, {7, 0, 2, 1}, {7, 1, 0, 0}, {8, 0, 1, 1}, {8, 1, 0, 0},
        {8, 2, 0, 1}, {9, 1, 0, 1}, {9, 0, 1, 1}, {9, 2, 2, 0}, {10, 1, 0, 0}, {11, 4, 5, 1},
    };
    for (const Case& c : cases) {
        mtShootout.kickCount = c.k;
        EXPECT_EQ(mtScoreMarginTest(c.a, c.b), c.decided) << "kicks " << int(c.k) << " " << c.a << "-" << c.b;
    }
}

TEST_F(MatchRules, LossTimeScalesWithRateAndLength) {
    struct Case { uint8_t rate; uint8_t length; int weight; };
    const Case cases[] = {{60, 0, 5}, {60, 2, 12}, {50, 1, 5}, {60, 3, 1}};
    for (const Case& c : cases) {
        mtFramesPerSecond = c.rate;
        mtRateByte = c.rate;
        mtMatchLength = c.length;
        mtPeriod = 0;
        // The step table is filled after the rate is set, because both the routine and the
        // expected value below depend on it.
        mtFillFrameStepTable();
        LossTicks = 100;
        mtAddLossTime(c.weight);
        const float t = float(recGetTicksPerMinute(0)), s = float(taiFramesToSteps(400));
        const float f = float(c.rate);
        // Length 1 is neutral with a divisor of 1; length 0 divides by 0.5 and doubles the share,
        // length 3 divides by 2 and halves it.
        const float want = (t / s) * (f / 60.0f) * (float(c.weight) * f / float(FrameStepTable[6])) /
                           ((float(c.length) + 1.0f) * 0.5f);
        EXPECT_EQ(LossTicks, uint16_t(100 + int32_t(want))) << int(c.rate) << "/" << int(c.length);
        // Without this, a share truncated to 0 on both sides would pass the equality above.
        EXPECT_GT(LossTicks, 100) << "some stoppage is added";
    }
    mtRateByte = 0;
}

TEST_F(MatchRules, PenaltySetUpDrawsOnceAndPlacesTheBall) {
    for (uint32_t seed : {1u, 77u, 123456u}) {
        mtSetRandomSeed(seed);
        // Taking the spread first and rewinding the seed lets the routine draw the same value.
        const int32_t want = mtRandomSpread(8);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        // Both start nonzero so that the clearing can be seen.
        BallOwner = BallHolder = 3;
        mtSetupPenaltyKicks();
        EXPECT_EQ(mtGetRandomSeed(), after) << "one draw";
        EXPECT_FLOAT_EQ(mtBall->pos[0], float(want - 10649));
        EXPECT_LE(std::fabs(mtBall->pos[0] + 10649.0f), 8.0f);
        EXPECT_EQ(BallOwner, 0);
        EXPECT_EQ(BallHolder, 0);
        for (int i = 1; i < MT_PERSONS; i++) EXPECT_EQ(mtPersons[i].actionState, ACT_74_SHOOTOUT_PERSON) << i;
    }
}

TEST_F(MatchRules, LineUpDrawsInOrderAndSpacesTheSides) {
    // One person from each side, both in slot 3.
    mtPersonSquad(&mtPersons[4])->usable = 0;
    mtPersonSquad(&mtPersons[15])->usable = 0;
    const uint32_t seed = 4242;
    mtSetRandomSeed(seed);
    mtLineUpAtTouchline();
    // Saved before the replay rewinds the generator, then compared with where the replay ends.
    const uint32_t end = mtGetRandomSeed();
    // Replay the draws: x and z for a usable player, then the facing for all.
    mtSetRandomSeed(seed);
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        const bool usable = i != 4 && i != 15;
        if (usable) {
            // Neighbours stand 320 apart with a jitter of at most 127, so they keep at least 193
            // between them and their order along x.
            const int32_t x = 2432 + 320 * ((i - 1) % 11) + mtRandom(128);
            const int32_t z = 8729 - mtRandom(1280);
            EXPECT_FLOAT_EQ(p.pos[0], float(i <= 11 ? -x : x)) << i;
            EXPECT_FLOAT_EQ(p.pos[2], float(z)) << i;
            EXPECT_EQ(ctrl[i].active, 1);
        } else {
            // Unusable persons are parked at a fixed point without position draws. They still draw
            // a facing below, so skipping that draw would shift the values of everyone after them.
            EXPECT_FLOAT_EQ(p.pos[0], 13465.0f) << i;
            EXPECT_FLOAT_EQ(p.pos[2], 12825.0f) << i;
            EXPECT_EQ(ctrl[i].active, 0);
        }
        const uint16_t face = uint16_t(mtRandom(65536));
        EXPECT_EQ(p.facing, face) << i;
        EXPECT_EQ(p.moveDir, face) << i;
        EXPECT_EQ(p.actionState, ACT_73_SHOOTOUT_WALK_ON) << i;
    }
    EXPECT_EQ(mtGetRandomSeed(), end) << "no other draws";
    const float first = std::fabs(mtPersons[1].pos[0]), eleventh = std::fabs(mtPersons[22].pos[0]);
    EXPECT_GE(first, 2432.0f);
    EXPECT_LE(first, 2559.0f);
    // Slot 10 starts at 2432 + 10 x 320 = 5632, and the jitter adds up to 127.
    EXPECT_GE(eleventh, 5632.0f);
    EXPECT_LE(eleventh, 5759.0f);
}

TEST_F(MatchRules, DecelerateStopsAlongTheFacing) {
    PersonRecord* p = &mtPersons[5];
    struct Case { int32_t speed, amount, after; uint16_t dir; };
    // The movement direction turns to the facing only when the speed reaches 0. Equal speed and
    // amount count as a stop, and 200 less 300 is held at 0.
    const Case cases[] = {{1000, 300, 700, 100}, {300, 300, 0, 9000}, {200, 300, 0, 9000}};
    for (const Case& c : cases) {
        p->runSpeed = c.speed;
        p->facing = 9000;
        p->moveDir = 100;
        plDecelerateToFacing(5, c.amount);
        EXPECT_EQ(p->runSpeed, c.after);
        EXPECT_EQ(p->moveDir, c.dir);
    }
}

TEST_F(MatchRules, AlertReachesPersonsWithin6144) {
    PersonRecord* p = &mtPersons[5];
    for (int i = 1; i < MT_PERSONS; i++) p->distTo[i] = 37748737u;  // just past 6144
    // 6144 squared, so the limit itself is still reached while one more is not.
    p->distTo[6] = 37748736u;
    p->distTo[14] = 100u;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    plAlertNearbyPersons(5, 3);
    for (int i = 1; i < MT_PERSONS; i++)
        EXPECT_EQ(mtPersonGetAttention(i), (i == 6 || i == 14) ? 3 : 0) << i;
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // a throw-in: everybody looks
    plAlertNearbyPersons(5, 2);
    // The distances are unchanged, so it is the throw-in that widens the reach; person 5, who
    // raises the alert, is left out. Persons 6 and 14 drop from 3 to 2, so a new level replaces a
    // higher one.
    for (int i = 1; i < MT_PERSONS; i++) EXPECT_EQ(mtPersonGetAttention(i), i == 5 ? 0 : 2) << i;
}

}  // namespace
