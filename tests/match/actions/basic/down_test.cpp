// State 17: a felled person lies for a table time, picks a get-up by the turn
// toward the ball and goes back to play, or to the restart's state.
#include "match/actions/basic/down.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

class DownGetUp : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int id : {901, 508, 509, 512, 670, 671, 672, 673, 674, 675, 676, 677}) motion(id, 30, 10);
        for (BallRecord* b = mtBall; b; b = nullptr)
            for (int i = 0; i < BALL_PREDICT_STEPS; ++i) b->predX[i] = 0.0f, b->predZ[i] = -7000.0f;
    }
    // Frames spent in state 17 step 10 through the action switch.
    int lyingFrames(int i, int cap = 200) {
        for (int f = 0; f < cap; ++f) {
            taiStepPerson(i);
            if (mtPersons[i].actionStep != 10) return f + 1;
        }
        return cap;
    }
};

TEST_F(DownGetUp, LyingTimeIsATableEntryFromSixToEighteen) {
    struct Case {
        uint32_t seed;
        uint8_t rate;
    };
    const Case cases[] = {{1, 60}, {7, 60}, {1234, 60}, {99991, 60}, {5, 50}, {424242, 50}, {31337, 50}};
    for (const Case& c : cases) {
        SetUp();
        mtRateByte = mtFramesPerSecond = c.rate;
        mtFillFrameStepTable();
        PersonRecord& p = place(3, 0, 0, 0, 0, 2048);
        const int k = firstRandom(c.seed, 7);
        mtSetRandomSeed(c.seed);
        actEnterDown(3);
        EXPECT_EQ(drawsSince(c.seed), 1) << c.seed;
        EXPECT_EQ(p.actionState, ACT_17_DOWN_GET_UP);
        EXPECT_EQ(p.actionStep, 10);
        EXPECT_EQ(ctrl[3].motionId, 901);
        EXPECT_EQ(p.runSpeed, 0);
        EXPECT_EQ(p.moveDir, p.facing);
        const uint8_t want = FrameStepTable[6 + 2 * k];
        EXPECT_EQ(p.stateTimer, want) << "seed " << c.seed << " rate " << int(c.rate);
        // Lies that many frames, then the wait ends on the next.
        EXPECT_EQ(lyingFrames(3), int(want) + 1) << "seed " << c.seed;
    }
}

TEST_F(DownGetUp, EveryDrawGivesAnEvenEntryInRange) {
    for (uint32_t seed = 1; seed < 200; ++seed) {
        SetUp();
        mtSetRandomSeed(seed * 7919u);
        actEnterDown(3);
        const uint8_t t = mtPersons[3].stateTimer;
        EXPECT_GE(t, 6);
        EXPECT_LE(t, 18);
        EXPECT_EQ(t % 2, 0) << seed;
    }
}

TEST_F(DownGetUp, PickGetUpByTurnToTheBall) {
    // The ball lies along +x from the person (angle 0); facing sets the turn.
    struct Case {
        uint16_t facing;
        int32_t ballX;  // from the person; 640 and farther: the quick get-up
        uint32_t motion;
        uint16_t step;
    };
    const Case cases[] = {
        {0, 2000, 670, 6},     {9215, 2000, 670, 6},  {9216, 2000, 672, 7},  {20479, 2000, 672, 7},
        {20480, 2000, 671, 9}, {32768, 2000, 671, 9}, {0, 300, 673, 2},      {12000, 300, 675, 3},
        {40000, 300, 674, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, c.facing, 0, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = float(c.ballX), mtBall->predZ[i] = 0.0f;
        p.distSqToBall = uint32_t(c.ballX) * uint32_t(c.ballX);
        actDownPickGetUp(3);
        EXPECT_EQ(ctrl[3].motionId, c.motion) << "facing " << c.facing << " ball " << c.ballX;
        EXPECT_EQ(p.actionState, ACT_17_DOWN_GET_UP);
        EXPECT_EQ(p.actionStep, c.step) << "facing " << c.facing;
        EXPECT_EQ(p.wantDir, 0);
        EXPECT_GE(p.stateTimer, FrameStepTable[8]);
        EXPECT_LE(p.stateTimer, FrameStepTable[23]);
        // Turning get-ups spread the turn over the motion's frames less two.
        const uint32_t turn = c.facing <= 32768 ? c.facing : 65536u - c.facing;
        if (c.motion != 670 && c.motion != 673) {
            EXPECT_EQ(p.turnRate, turn / 28) << c.facing;
        }
    }
}

TEST(DownTurnRate, ShortMotionsTurnNothing) {
    EXPECT_EQ(actDownTurnRate(9000, 30), 9000 / 28);
    EXPECT_EQ(actDownTurnRate(9000, 3), 9000);
    EXPECT_EQ(actDownTurnRate(9000, 2), 0);
    EXPECT_EQ(actDownTurnRate(9000, 1), 0);
    EXPECT_EQ(actDownTurnRate(9000, 0), 0);
    EXPECT_EQ(actDownTurnRate(9000, -5), 0);
}

TEST_F(DownGetUp, FelledPlayerGetsUpAndEndsBySituation) {
    struct Case {
        uint8_t situation;
        uint8_t state;
        const char* what;
    };
    const Case cases[] = {
        {1, 7, "open play: back to position"},
        {3, 253, "a restart: the positioning state"},
        {5, 7, "another stoppage"},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {3u, 77u, 1009u}) {
            SetUp();
            for (int id : {901, 508, 509, 512, 670, 671, 672, 673, 674, 675, 676, 677}) motion(id, 30, 10);
            mtSetSeqState(SEQ_1_SITUATION, c.situation);
            place(3, 0, 0, 0, 0, 3000);
            mtSetRandomSeed(seed);
            actEnterDown(3);
            int f = 0;
            for (; f < 600 && mtPersons[3].actionState == ACT_17_DOWN_GET_UP; ++f) {
                taiStepPerson(3);
            }
            EXPECT_LT(f, 600) << c.what << " seed " << seed;
            EXPECT_GT(f, 6 + 20) << c.what << ": lies, then plays a get-up";
            EXPECT_EQ(mtPersons[3].actionState, c.state) << c.what << " seed " << seed;
        }
    }
}

TEST_F(DownGetUp, KeeperGetsUpQuicklyFacingTheDirectionHeGuards) {
    // A keeper far from the ball (the ball along +x) turning less than half
    // round: with the come request he gets up quickly only when he faces the
    // direction he guards. The shared work word after it holds whatever
    // another state left (a missed contact's 4096, a throw's lead): that must
    // not stand in for the guard direction.
    struct Case {
        uint16_t facing, guard;
        int32_t stale;  // left in the contact word
        uint32_t motion;
    };
    const Case cases[] = {
        {20000, 20000, 4096, 672},  // faces his guard direction: quick
        {20000, 20200, 4096, 672},
        {20000, 4096, 20000, 675},  // the stale word matches his facing, his guard does not
        {12000, 30000, 12000, 675},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 0;
        PersonRecord& p = place(1, 0, 0, c.facing, 0, 0);
        p.formationPos = 0;
        p.heldWord = 0x10000u;
        p.gkGuardDir = c.guard;
        p.contactDist = c.stale;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 5000.0f, mtBall->predZ[i] = 0.0f;
        p.distSqToBall = 25000000;
        actDownPickGetUp(1);
        EXPECT_EQ(ctrl[1].motionId, c.motion) << "facing " << c.facing << " guard " << c.guard;
    }
}

TEST_F(DownGetUp, GetUpWithoutFramesCountsAsOver) {
    PersonRecord& p = place(3, 0, 0, 40000, 0, 0);  // a big turn: the quick get-up 671
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 2000.0f, mtBall->predZ[i] = 0.0f;
    p.distSqToBall = 4000000;
    sysMotionBankPtr->frameCount[671] = 0;
    actDownPickGetUp(3);
    ASSERT_EQ(ctrl[3].motionId, 671);
    EXPECT_EQ(p.turnRate, 0) << "no frames to turn over";
    taiStepPerson(3);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION) << "not held on the ground by a motion that never ends";
}

}  // namespace
