// The halt while play is being stopped: who the dispatcher puts into
// behaviour 57 and how 57 stands him and lets him go.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <iterator>

#include "match/actions/common/heldplay.h"
#include "match/ai/behaviour.h"
#include "match/ai/shape.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/behdispatch.h"
#include "match/teamai/holdplay.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/behaviourpitch.h"
#include "support/reset.h"

namespace {

constexpr int kHalt = 57;

class HaltTest : public BehaviourPitch {
protected:
    void SetUp() override {
        BehaviourPitch::SetUp();
        for (int i = 1; i <= 22; i++) mtPersons[i].behaviour = BEH_36_DEFEND_SHAPE;
        // Person 4 is side 0's first active person, 15 side 1's; side 0 touched last.
        taiSideActivePair[0][0] = 4;
        taiSideActivePair[1][0] = 15;
        LastToucherHistory[0] = 5;
        BallHolder = 0;
        mtBall->touchKind = 0;
        BallTouchTimer = 0.0f;
        SetPieceKicker = 255;
        stoppageArmed = 1;
        stoppagePhase = 2;
    }
    void TearDown() override {
        stoppageArmed = stoppagePhase = 0;
        BehaviourPitch::TearDown();
    }
};

// Each row raises the halt in one way and asks whether person 4 (side 0's
// first active person) or 6 (side 0, off the ball) or 15 (side 1's first
// active person) is halted.
TEST_F(HaltTest, CheckHaltsTheConcernedPersonsOnly) {
    struct Case {
        const char* what;
        int person;
        uint8_t flag, kind;
        uint16_t touchKind;
        uint8_t holder;
        float touchTimer;
        int danger;
        bool halted;
    };
    const float twoSeconds = 2.0f * float(mtFramesPerSecond);
    const Case cases[] = {
        {"off the ball: always", 6, 1, 2, 0, 0, 0, 0, true},
        {"halt flag clear", 6, 0, 2, 0, 0, 0, 0, false},
        {"phase 0", 6, 1, 0, 0, 0, 0, 0, false},
        {"phase 1", 6, 1, 1, 0, 0, 0, 0, true},
        {"phase 3", 6, 1, 3, 0, 0, 0, 0, true},
        {"phase 4", 6, 1, 4, 0, 0, 0, 0, false},
        {"toucher's chaser, touch kind 2", 4, 1, 2, 2, 0, 0, 0, true},
        {"toucher's chaser, touch kind 1", 4, 1, 2, 1, 0, 0, 0, false},
        {"toucher's chaser, a holder", 4, 1, 2, 1, 9, 0, 0, true},
        {"other chaser, a holder", 15, 1, 2, 0, 9, 0, 0, true},
        {"other chaser, kind 6 inside two seconds", 15, 1, 2, 6, 0, twoSeconds - 1.0f, 0, true},
        {"other chaser, kind 6 at two seconds", 15, 1, 2, 6, 0, twoSeconds, 0, false},
        {"other chaser, kind 1 in danger", 15, 1, 2, 1, 0, 0, 1, true},
        {"other chaser, kind 1 safe", 15, 1, 2, 1, 0, 0, 0, false},
        {"other chaser, touch kind 2", 15, 1, 2, 2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[c.person];
        p.behaviour = BEH_36_DEFEND_SHAPE;
        stoppageArmed = c.flag;
        stoppagePhase = c.kind;
        mtBall->touchKind = c.touchKind;
        BallHolder = c.holder;
        BallTouchTimer = c.touchTimer;
        // The held ball test: the ball resting deep toward side 1's attacking
        // end, or still at the centre.
        mtBall->pos[0] = c.danger ? -8000.0f : 0.0f;
        mtBall->speed = 0;
        aiCheckHalt(c.person);
        EXPECT_EQ(p.behaviour, c.halted ? kHalt : 36) << c.what;
        if (c.halted) {
            EXPECT_EQ(p.behaviourSub, 0) << c.what;
        }
    }
}

TEST_F(HaltTest, TheBallHolderAndTheUnavailableAreNeverHalted) {
    mtPersons[6].behaviour = BEH_12_BALL_PLANS;
    aiCheckHalt(6);
    EXPECT_EQ(mtPersons[6].behaviour, BEH_12_BALL_PLANS) << "the holder keeps his plans";
    mtPersonSquad(&mtPersons[7])->unavailable = 1;
    aiCheckHalt(7);
    EXPECT_EQ(mtPersons[7].behaviour, BEH_36_DEFEND_SHAPE);
    mtPersonSquad(&mtPersons[7])->unavailable = 0;
    aiCheckHalt(7);
    EXPECT_EQ(mtPersons[7].behaviour, kHalt);
}

// At a restart the halt holds the others only while the kicker stands more
// than 6732.5 deep in his own half.
TEST_F(HaltTest, AtARestartOnlyADeepKickerHaltsTheOthers) {
    struct Case {
        uint8_t situation;
        int kicker;
        float kickerX;
        int person;
        bool halted;
    };
    const Case cases[] = {
        {3, 2, -6733.0f, 6, true},    // side 0's own half is negative x
        {3, 2, -6732.5f, 6, false},   // at the line: not deeper
        {3, 2, 6733.0f, 6, false},    // deep in the other half
        {3, 2, -6733.0f, 2, false},   // never the kicker himself
        {3, 13, 6733.0f, 6, true},    // side 1's own half is positive x
        {3, 13, -6733.0f, 17, false},
        {2, 2, -9000.0f, 6, false},   // another restart situation
        {1, 2, 0.0f, 6, true},        // open play: no kicker rule
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPieceKicker = uint8_t(c.kicker);
        mtPersons[c.kicker].pos[0] = c.kickerX;
        mtPersons[c.person].behaviour = BEH_36_DEFEND_SHAPE;
        aiCheckHalt(c.person);
        EXPECT_EQ(mtPersons[c.person].behaviour, c.halted ? kHalt : 36)
            << "situation " << int(c.situation) << " kicker " << c.kicker << " at " << c.kickerX << " person "
            << c.person;
        mtPersons[c.kicker].pos[0] = 0.0f;
    }
}

TEST_F(HaltTest, HaltStandsThePersonOnHisAttackingPointInTheHeldState) {
    PersonRecord& p = mtPersons[6];
    p.pos[0] = -3000.0f;
    p.pos[2] = 1200.0f;
    aiAttackPoint(6, 0);
    const float wantX = aiPointX, wantZ = aiPointZ;
    p.behaviour = kHalt;
    p.targetX = p.targetZ = 0.0f;
    const float velBefore = p.vel[0];
    aiBehHalt(6);
    EXPECT_EQ(p.behaviour, kHalt);
    EXPECT_EQ(p.actionState, ACT_84_HOLD_PLAY);
    EXPECT_EQ(p.actionStep, 0);
    EXPECT_FLOAT_EQ(p.targetX, wantX);
    EXPECT_FLOAT_EQ(p.targetZ, wantZ);
    EXPECT_EQ(p.vel[0], velBefore) << "no move step";
}

TEST_F(HaltTest, HaltEndsWhenTheFlagDropsOrThePersonNoLongerQualifies) {
    PersonRecord& p = mtPersons[6];
    p.behaviour = kHalt;
    stoppageArmed = 0;
    aiBehHalt(6);
    EXPECT_EQ(p.behaviour, BEH_0_NONE);
    EXPECT_NE(p.actionState, ACT_84_HOLD_PLAY);

    // Side 0's chaser after a pass (touch kind 1) with nobody on the ball is
    // free again, even in a phase the entry test would refuse.
    PersonRecord& c = mtPersons[4];
    c.behaviour = kHalt;
    stoppageArmed = 1;
    mtBall->touchKind = 1;
    aiBehHalt(4);
    EXPECT_EQ(c.behaviour, BEH_0_NONE);
    c.behaviour = kHalt;
    mtBall->touchKind = 2;
    stoppagePhase = 0;  // the phase is the entry's test only
    aiBehHalt(4);
    EXPECT_EQ(c.behaviour, kHalt);
    EXPECT_NE(c.actionState, ACT_84_HOLD_PLAY) << "the held state itself needs phase 1..3";
}

// The dispatcher runs the halt test before the handler: a defender halted
// this frame is already standing in the held state.
TEST_F(HaltTest, DispatchHaltsAndRunsTheHaltHandlerInOneFrame) {
    PersonRecord& p = mtPersons[8];
    p.behaviour = BEH_36_DEFEND_SHAPE;
    taiRunBehaviour(8);
    EXPECT_EQ(p.behaviour, kHalt);
    EXPECT_EQ(p.actionState, ACT_84_HOLD_PLAY);
    stoppageArmed = 0;
    taiRunBehaviour(8);
    EXPECT_NE(p.behaviour, kHalt) << "the halt over, the behaviour is chosen again";
}

// The whole hold in one scene: a player of side 1 lies on the pitch when the
// stoppage arms after side 0's pass; the off-ball player 6 is halted, stands
// in the held state and walks back to his point while the ball goes back
// toward side 0's goal, and once four touches have gone by the stoppage lets go and he returns to play. The hold draws nothing.
TEST_F(HaltTest, ADownedPlayerHoldsThePlayUntilPlayMovesOn) {
    mtFillFrameStepTable();
    stoppageArmed = stoppagePhase = 0;
    PersonRecord& down = mtPersons[16];
    down.actionState = ACT_70_FOULED_PLAYER;
    down.actionStep = 12;
    mtBall->touchKind = 1;
    mtBall->pos[0] = 0.0f;
    mtBall->pos[2] = 0.0f;
    mtBall->dir = uint16_t(mtPersons[5].oppGoalDir ^ 0x8000u);  // passed back toward side 0's own goal
    PersonRecord& p = mtPersons[6];
    p.controllerSlot = 8;
    const uint32_t seed = mtGetRandomSeed();

    aiCheckHalt(6);
    EXPECT_EQ(p.behaviour, BEH_36_DEFEND_SHAPE) << "nothing holds him before the stoppage arms";
    taiStoppageArm();
    ASSERT_EQ(stoppageArmed, 1);
    EXPECT_EQ(stoppagePhase, 2) << "the other side of the last toucher is down";

    aiCheckHalt(6);
    EXPECT_EQ(p.behaviour, kHalt);
    aiBehHalt(6);
    EXPECT_EQ(p.actionState, ACT_84_HOLD_PLAY);
    EXPECT_EQ(p.actionStep, 0);
    actState84HoldPlay(6);
    EXPECT_EQ(p.actionStep, 1) << "stopped and turned";
    // Pushed 600 off his held point, he walks back to it.
    p.targetX = p.pos[0] + 600.0f;
    p.targetZ = p.pos[2];
    for (int f = 0; f < 30 && p.actionStep != 2; f++) actState84HoldPlay(6);
    EXPECT_EQ(p.actionStep, 2) << "standing 600 from his point";

    taiStoppageStep(1);
    EXPECT_EQ(stoppageArmed, 1) << "a pass back toward his own goal keeps the hold";
    for (int t : {7, 8, 9, 5}) mtPushLastToucher(uint32_t(t));  // four touches of side 0 since
    taiStoppageStep(1);
    EXPECT_EQ(stoppageArmed, 0);
    EXPECT_EQ(stoppagePhase, 0);
    actState84HoldPlay(6);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION) << "the hold over, the computer drives him again";
    EXPECT_EQ(p.actionStep, 0);
    aiBehHalt(6);
    EXPECT_EQ(p.behaviour, BEH_0_NONE);
    EXPECT_EQ(mtGetRandomSeed(), seed);
}

}  // namespace
