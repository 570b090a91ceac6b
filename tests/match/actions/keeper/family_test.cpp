// The keeper family's dispatcher, its countdown, the end of every keeper
// action and the action switch that runs a keeper's new state in the frame
// his own step sets it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/handlers.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/core/behaviours.h"
#include "match/core/seqstate.h"
#include "support/keepers.h"

namespace {

class KeeperFamily : public KeepersTest {};

// Which states the dispatcher runs a handler for: a handler of the family
// that plays its motion out returns the keeper to ready once the motion has
// ended (the gather in its step 113, the body save in its run-on step 32, the watch in its turning step 2, holding
// without the ball in its step 0, the recovery in its plain get-up 32: their
// other steps only run the frame tail; the block 159 in its landing step 4;
// the catch 135 and dive 138 have no step 9); the reserved states and values
// outside the family run nothing.
TEST_F(KeeperFamily, DispatchRunsOnlyTheFamilysHandlers) {
    struct Case {
        uint8_t state;
        uint16_t step;
        bool handled;
    };
    const Case cases[] = {
        {GK_129_HOLD_BALL, 0, true},       {GK_131_GATHER_BALL, 113, true},   {GK_137_BODY_SAVE, 32, true},
        {GK_150_WATCH_BALL, 2, true},      {GK_154_BLOCK_ALT, 9, true},
        {GK_157_COME_OUT, 9, true},        {GK_158_RECOVER, 32, true},        {GK_139_RESERVED, 9, false},
        {GK_152_RESERVED, 9, false},   {GK_155_RESERVED, 9, false},   {GK_135_CATCH_OR_PARRY, 9, false},
        {GK_138_DIVE_SAVE, 9, false},      {GK_159_CATCH_REACTION, 4, true}, {128, 9, false},
        {160, 9, false},               {200, 9, false},               {7, 9, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = mtPersons[1];
        k.actionState = c.state;
        k.actionStep = c.step;
        ctrl[1].playCount = MOTION_ENDED;  // the motion has ended
        gkDispatchState(1);
        if (c.handled) {
            EXPECT_EQ(k.actionState, GK_130_READY) << int(c.state);
            EXPECT_EQ(k.actionStep, 0) << int(c.state);
        } else {
            EXPECT_EQ(k.actionState, c.state) << int(c.state);
            EXPECT_EQ(k.actionStep, c.step) << int(c.state);
        }
    }
    // The step across's handler runs too: its wait step, with the wait
    // over, goes back to the step's start.
    PersonRecord& k = mtPersons[1];
    k.actionState = GK_147_STEP_ACROSS;
    k.actionStep = 144;
    k.stateTimer = 0;
    gkDispatchState(1);
    EXPECT_EQ(k.actionState, GK_147_STEP_ACROSS);
    EXPECT_EQ(k.actionStep, 128);
}

// The countdown goes down by one per dispatch, whatever the state, and stays at 0.
TEST_F(KeeperFamily, HoldOffCountsDownOncePerDispatch) {
    PersonRecord& k = mtPersons[12];
    for (uint8_t state : {uint8_t(200), uint8_t(GK_139_RESERVED), uint8_t(GK_141_DIVE_MID)}) {
        k.actionState = state;
        k.gkHoldOff = 5;
        for (int i = 0; i < 5; ++i) gkDispatchState(12);
        EXPECT_EQ(k.gkHoldOff, 0) << int(state);
        k.actionState = state;
        gkDispatchState(12);
        EXPECT_EQ(k.gkHoldOff, 0) << "stays at zero, state " << int(state);
    }
}

// The family is the dispatcher's in the handler table; field states keep theirs.
TEST_F(KeeperFamily, TheHandlerTableSendsTheFamilyToTheDispatcher) {
    for (uint32_t s = GK_FIRST_STATE; s <= GK_LAST_STATE; ++s) EXPECT_EQ(actStateHandler(s), &gkDispatchState) << s;
    EXPECT_NE(actStateHandler(ACT_7_MOVE_TO_POSITION), &gkDispatchState);
    EXPECT_NE(actStateHandler(ACT_16_KNOCKED_DOWN), &gkDispatchState);
    EXPECT_EQ(actStateHandler(GK_128_FAMILY_BASE), nullptr);
    EXPECT_EQ(actStateHandler(160), nullptr);
}

// Outside open play the keeper stands (253, the stand motion) and his speed
// and reference point are left; in open play he slows by 1024 and the
// reference point is where eight frames of his velocity take him.
TEST_F(KeeperFamily, ReturnToReadyByTheSequence) {
    struct Case {
        uint8_t sequence;
        int32_t speed;
        uint8_t state;
        int32_t speedAfter;
        bool moveTakesFacing;
    };
    const Case cases[] = {
        {7, 3000, ACT_253_STOPPAGE_STAND, 3000, false},
        {2, 0, ACT_253_STOPPAGE_STAND, 0, false},
        {1, 3000, GK_130_READY, 1976, false},
        {1, 1000, GK_130_READY, 0, true},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sequence);
        PersonRecord& k = place(1, -12000.0f, 300.0f, 16384, 0, c.speed);
        k.vel[0] = 10.5f;
        k.vel[1] = -3.25f;
        k.stateWordA = 77;
        k.stateWordB = 88;
        k.gkReadyMode = 3;
        k.actionState = GK_147_STEP_ACROSS;
        gkReturnToReady(1);
        EXPECT_EQ(k.actionState, c.state) << int(c.sequence);
        EXPECT_EQ(k.actionStep, 0);
        EXPECT_EQ(k.runSpeed, c.speedAfter) << int(c.sequence);
        if (c.state == ACT_253_STOPPAGE_STAND) {
            EXPECT_EQ(ctrl[1].motionId, MOTION_STAND);
            EXPECT_EQ(k.stateWordA, 77);
            EXPECT_EQ(k.stateWordB, 88);
            EXPECT_EQ(k.gkReadyMode, 3);
        } else {
            // 8 frames = 8 steps at 60 per second; truncated toward zero.
            EXPECT_EQ(k.stateWordA, -12000 + 84);
            EXPECT_EQ(k.stateWordB, 300 - 26);
            EXPECT_EQ(k.gkReadyMode, 0);
            EXPECT_EQ(k.moveDir, c.moveTakesFacing ? 16384 : 0) << c.speed;
        }
    }
}

// A keeper standing still in open play: the reference point is his own spot.
TEST_F(KeeperFamily, ReturnToReadyStandingStillKeepsHisSpot) {
    PersonRecord& k = place(12, 12950.7f, -410.9f, 30000, 12000, 0);
    k.vel[0] = k.vel[1] = 0.0f;
    gkReturnToReady(12);
    EXPECT_EQ(k.actionState, GK_130_READY);
    EXPECT_EQ(k.stateWordA, 12950);
    EXPECT_EQ(k.stateWordB, -410);
    EXPECT_EQ(k.moveDir, 30000);
}

// The keeper's own step turns a stand (7) into ready and the ready handler
// runs in the same frame (its entry mode moves on); a field player in the
// same state is not touched by the keeper step.
TEST_F(KeeperFamily, TheSwitchRunsTheNewKeeperStateInTheSameFrame) {
    ballPath(-3000.0f, 0.0f, 0, 0.0f);
    geometry();
    for (int i : {1, 5}) {
        PersonRecord& p = mtPersons[i];
        p.actionState = ACT_7_MOVE_TO_POSITION;
        p.behaviour = BEH_3_THROW_IN;
        p.gkReadyMode = 0;
    }
    taiStepPerson(1);
    EXPECT_EQ(mtPersons[1].actionState, GK_130_READY);
    EXPECT_NE(mtPersons[1].gkReadyMode, GK_READY_ENTER) << "the ready handler ran in this frame";
    taiStepPerson(5);
    EXPECT_EQ(mtPersons[5].gkReadyMode, 0);
    EXPECT_NE(mtPersons[5].actionState, GK_130_READY);
}

// A ready keeper who owns the ball with no threat plays it as a field
// player from this frame; with a keeper in behaviour 1 whose side has the
// ball the stand stays.
TEST_F(KeeperFamily, TheKeeperStepMovesBetweenTheFamilies) {
    ballPath(-12000.0f, 0.0f, 0, 0.0f);
    PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
    geometry();
    k.actionState = GK_130_READY;
    BallOwner = BallHolder = 1;
    gkPostDecisionStep(1);
    EXPECT_EQ(k.actionState, ACT_0_STAND) << "the ball at his feet";

    BallOwner = BallHolder = 0;
    ballPath(3000.0f, 0.0f, 0, 0.0f);  // far up the pitch: no thinking runs
    geometry();
    LastToucherHistory[0] = 3;  // his side played it
    k.actionState = ACT_7_MOVE_TO_POSITION;
    k.behaviour = BEH_1_CORNER_SETUP;
    k.heldWord = 0;  // no come request left from holding the ball
    gkPostDecisionStep(1);
    EXPECT_EQ(k.actionState, ACT_7_MOVE_TO_POSITION);
    k.behaviour = BEH_2_FREE_KICK_SETUP;
    gkPostDecisionStep(1);
    EXPECT_EQ(k.actionState, GK_130_READY);
}

// A keeper who has trapped an opponent's long ball at his feet after a first
// touch, inside his area, may take it in his hands: his step returns him to
// ready and on into the family's come-out for it. After a team-mate's touch
// he keeps it at his feet. (Taken as his
// own other toucher, the first touch kept him standing on it for minutes.)
TEST_F(KeeperFamily, KeeperWhoTrappedAnOpponentsBallInHisAreaTakesItUp) {
    struct Case {
        int before;  // who played the ball before the keeper's two touches, and how
        uint8_t kind;
        bool takesUp;
    };
    for (const Case c : {Case{15, 2, true}, Case{5, 3, false}}) {
        ballPath(-9400.0f, -300.0f, 0, 0.0f, 35.0f);
        PersonRecord& k = place(1, -9536.0f, -300.0f, 0, 0, 0);
        geometry();
        k.actionState = ACT_0_STAND;
        k.actionStep = 2;
        k.behaviour = BEH_8_ATTACK_SHAPE;
        BallOwner = BallHolder = 1;
        const uint8_t who[3] = {1, 1, uint8_t(c.before)}, kind[3] = {0, 5, c.kind};
        for (int i = 0; i < BALL_TOUCH_HISTORY; ++i) {
            mtBall->toucherHistory[i] = i < 3 ? who[i] : 255;
            mtBall->kindHistory[i] = i < 3 ? kind[i] : 0;
        }
        LastToucherHistory[0] = 1;
        mtBall->touchKind = 0;
        mtBall->prevTouchKinds[0] = 5;
        gkPostDecisionStep(1);
        if (c.takesUp)
            EXPECT_GE(k.actionState, GK_129_HOLD_BALL) << "played before him by " << c.before;
        else
            EXPECT_EQ(k.actionState, ACT_0_STAND) << "played before him by " << c.before;
    }
}

// The keeper holding the ball at his feet just in front of his own goal line
// inside the goal mouth clears it at once (state 10); outside the mouth he
// does not.
TEST_F(KeeperFamily, HolderAboutToCrossHisLineClears) {
    struct Case {
        float z;
        bool clears;
    };
    for (const Case c : {Case{0.0f, true}, Case{939.0f, true}, Case{950.0f, false}}) {
        ballPath(-13300.0f, c.z, 32768, 40.0f);
        PersonRecord& k = place(1, -13200.0f, c.z, 32768, 32768, 0);
        geometry();
        k.actionState = ACT_0_STAND;
        k.actionStep = 4;
        k.behaviour = BEH_1_CORNER_SETUP;
        BallOwner = BallHolder = 1;
        mtPersons[1].actionStep = 4;
        gkPostDecisionStep(1);
        if (c.clears) {
            EXPECT_EQ(k.actionState, ACT_10_CLEAR) << c.z;
            EXPECT_EQ(k.actionStep, 0) << c.z;
        } else {
            EXPECT_NE(k.actionState, ACT_10_CLEAR) << c.z;
        }
    }
}

}  // namespace

namespace {

// When the keeper thinks: in open play (or sequence 12, or with the keeper
// play flag) and with the ball in his own half, or anywhere with the flag.
// Otherwise only his guard direction and his two flags are refreshed.
TEST_F(KeeperFamily, ThinkingRunsOnlyInPlayAndInHisHalf) {
    struct Case {
        const char* name;
        uint8_t sequence;
        float ballX;
        uint8_t playFlag;
        bool thinks;
    };
    const Case cases[] = {
        {"open play, own half", 1, -3000.0f, 0, true},
        {"open play, their half", 1, 3000.0f, 0, false},
        {"open play, their half, flag", 1, 3000.0f, 1, true},
        {"sequence 12, own half", 12, -3000.0f, 0, true},
        {"stoppage", 7, -3000.0f, 0, false},
        {"stoppage with the flag", 7, -3000.0f, 1, true},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.sequence);
        KeeperPlayFlag = c.playFlag;
        ballPath(c.ballX, 2000.0f, 0, 0.0f);
        PersonRecord& k = place(1, -12500.0f, 0.0f, 0, 0, 0);
        geometry();
        k.actionState = GK_150_WATCH_BALL;
        k.gkGuardDir = 1234;
        BallTouchTimer = 100.0f;
        mtBall->keeperSaveFlag = 5;
        gkPostDecisionStep(1);
        EXPECT_EQ(k.gkGuardDir, k.angleToBall) << c.name;
        EXPECT_EQ(mtBall->keeperSaveFlag, c.thinks ? 0 : 5) << c.name;
    }
    KeeperPlayFlag = 0;
}

// After a keeper kick (65) in its first steps: a ball still coming his way
// (within a quarter turn of the line to it) returns him to ready; one going
// away, or a touch older than 4 frames, sends the men near him out of his way.
TEST_F(KeeperFamily, KeeperKickStepReturnsToReadyForABallStillComing) {
    struct Case {
        uint16_t ballDir;
        float touchTimer;
        uint16_t step;
        bool ready;
    };
    // The ball lies straight ahead (+x) of the keeper, in the other half so
    // that no thinking follows in the frame.
    for (const Case c : {Case{0, 2.0f, 0, true}, Case{16384, 2.0f, 1, true}, Case{16384 + 512, 2.0f, 0, false},
                         Case{0, 5.0f, 0, false}, Case{0, 2.0f, 2, false}}) {
        ballPath(1000.0f, 0.0f, c.ballDir, 4.0f);
        PersonRecord& k = place(1, -500.0f, 0.0f, 0, 0, 0);
        geometry();
        k.actionState = ACT_65_CLEAR_OTHER_KIND;
        k.actionStep = c.step;
        BallTouchTimer = c.touchTimer;
        LastToucherHistory[0] = 15;
        gkPostDecisionStep(1);
        EXPECT_EQ(k.actionState, c.ready ? GK_130_READY : 65) << c.ballDir << " " << c.touchTimer << " " << c.step;
    }
}

}  // namespace
