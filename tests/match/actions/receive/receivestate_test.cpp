// The receive state: the per-step prologue and epilogue, the contact frame
// of every step, the hand-overs at the end of the motion and a rolling ball
// taken in the state from start to end.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/handlers.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/receive/receivestate.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/turnfixture.h"

namespace {

class ReceiveState : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        p->actionState = ACT_14_RECEIVE;
        p->controlByte = 0;
        p->touchMode = 0;
        taiSideActivePair[0][1] = 255;
        BallHolder = 0;
        mtRandomReset();
        mtPushLastToucher(16);
    }
    void TearDown() override {
        taiSideActivePair[0][1] = 255;
        BallHolder = 0;
        TurnFixture::TearDown();
    }
    // The motion at frame 0 with its event frame at 2 x eventWord, in the step.
    void start(int motionId, uint16_t step, uint16_t eventWord = 6) {
        header(motionId, eventWord);
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = step;
    }
    // One frame as the action switch runs it: the motion first, then the handler.
    void frame() {
        sysMotionStep(&motion);
        st14Update(5);
    }
};

// The epilogue marks a receiver near a fresh touch; the dummies let the
// ball run through unmarked, and the holder is never marked. Step 9 has no
// entry and runs only the epilogue.
TEST_F(ReceiveState, EpilogueMarksTheReceiverButNeverTheDummies) {
    struct Case {
        int motionId;
        uint16_t step;
        float touchFrames;  // BallTouchTimer in frames
        bool holder;
        uint8_t mark;
    };
    const Case cases[] = {
        {894, 9, 10.0f, false, 0},   // dummy from state 11
        {895, 9, 10.0f, false, 0},   // dummy
        {895, 130, 4.0f, false, 0},  // the dummy's own step
        {894, 131, 4.0f, false, 0},
        {451, 9, 10.0f, false, 3},
        {451, 9, 16.0f, false, 3},   // at most 16 frames
        {451, 9, 17.0f, false, 0},   // a stale touch
        {451, 9, 10.0f, true, 0},    // the holder
    };
    for (const Case& c : cases) {
        start(c.motionId, c.step, 12);
        p->touchMode = 0;
        BallHolder = c.holder ? 5 : 0;
        BallTouchTimer = c.touchFrames;
        frame();
        EXPECT_EQ(p->touchMode, c.mark) << c.motionId << " step " << c.step << " at " << c.touchFrames;
    }
}

TEST_F(ReceiveState, StepWithoutEntryRunsOnlyTheEpilogue) {
    start(451, 9, 3);
    ballAt(40.0f, 0.0f);  // within reach: a step that played it would move it
    p->facing = 1000;
    p->wantDir = 9000;
    p->turnRate = 2000;
    p->runSpeed = 3000;
    BallTouchTimer = 4.0f;
    const float x0 = p->pos[0], z0 = p->pos[2];
    const uint32_t seed = mtGetRandomSeed();
    for (int i = 0; i < 12; i++) frame();  // past the event frame 6
    EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
    EXPECT_EQ(p->actionStep, 9);
    EXPECT_EQ(p->facing, 1000);  // no turn
    EXPECT_EQ(p->pos[0], x0);    // no movement
    EXPECT_EQ(p->pos[2], z0);
    EXPECT_EQ(mtBall->speed, 0);  // the ball left alone
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(mtGetRandomSeed(), seed);  // no draws
    EXPECT_EQ(p->touchMode, 3);          // but marked
}

// A computer-controlled second man of his side's active pair loses a forced
// direction every step (and is told to dash); the first man and a pad's
// person keep theirs.
TEST_F(ReceiveState, ComputerSecondManLosesForcedDirection) {
    struct Case {
        uint8_t controlByte;
        bool second;
        bool cleared;
    };
    const Case cases[] = {{1, true, true}, {2, true, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        start(451, 9, 12);
        p->controlByte = c.controlByte;
        taiSideActivePair[0][0] = c.second ? 7 : 5;
        taiSideActivePair[0][1] = c.second ? 5 : 7;
        for (int i = 0; i < 3; i++) {
            padDir(16384);
            p->heldWord = 0;
            frame();
            EXPECT_EQ(ForcedDirCode == 0, c.cleared) << int(c.controlByte) << " " << c.second << " frame " << i;
            EXPECT_EQ((p->heldWord & 0x200u) != 0, c.cleared) << int(c.controlByte) << " " << c.second;
        }
    }
}

// Each step plays the ball once, at its contact frame, and only when the
// motion touches the ball there.
TEST_F(ReceiveState, EachStepPlaysTheBallAtItsFrameOnlyWithContact) {
    struct Case {
        uint16_t step;
        int motionId;
        int playFrame;  // the event frame is 12 (event word 6)
    };
    const Case cases[] = {
        {8, 794, 12},  {16, 451, 12},  {17, 454, 12},  {18, 836, 10}, {19, 457, 12},
        {20, 878, 10}, {21, 455, 12},  {48, 802, 6},   {112, 47, 12}, {128, 803, 12},
        {129, 806, 6}, {144, 494, 12}, {160, 823, 12}, {176, 793, 10}, {192, 773, 12},
    };
    for (const bool near : {true, false}) {
        for (const Case& c : cases) {
            start(c.motionId, c.step, 6);
            p->actionState = ACT_14_RECEIVE;
            p->facing = p->moveDir = 0;
            p->runSpeed = 1000;
            BallHolder = 0;
            ballAt(near ? 40.0f : 400.0f, 0.0f);
            mtBall->state = BALL_STOPPED;
            int played = -1;
            for (int i = 1; i <= 16 && p->actionState == ACT_14_RECEIVE && played < 0; i++) {
                frame();
                if (mtBall->speed != 0) played = int(std::trunc(motion.frame));
            }
            EXPECT_EQ(played, near ? c.playFrame : -1) << "step " << c.step << " motion " << c.motionId;
        }
    }
}

// The flick on the first time leaves nobody holding the ball; a touch into
// the run makes the person the holder.
TEST_F(ReceiveState, FlickClearsTheHolderTouchIntoTheRunTakesIt) {
    struct Case {
        uint16_t step;
        int motionId;
        uint8_t holder;
    };
    for (const Case& c : {Case{192, 773, 0}, Case{8, 794, 5}}) {
        start(c.motionId, c.step, 6);
        ballAt(40.0f, 0.0f);
        BallHolder = 9;
        for (int i = 0; i < 12; i++) frame();
        EXPECT_NE(mtBall->speed, 0) << c.step;
        EXPECT_EQ(BallHolder, c.holder) << c.step;
    }
}

// The touch into the run makes the person wait 8 frames before his next
// touch; a control touch sets no such wait.
TEST_F(ReceiveState, TouchIntoTheRunWaitsEightFrames) {
    struct Case {
        uint16_t step;
        int motionId;
        uint8_t wait;
    };
    for (const Case& c : {Case{8, 794, 8}, Case{8, 876, 8}, Case{16, 451, 0}}) {
        start(c.motionId, c.step, 6);
        ballAt(40.0f, 0.0f);
        p->timerB = 0;
        int played = 0;
        for (int i = 0; i < 12 && !played; i++) {
            frame();
            played = mtBall->speed != 0;
        }
        ASSERT_TRUE(played) << c.motionId;
        EXPECT_EQ(p->timerB, c.wait) << c.motionId;
    }
}

// Step 112: motion 48 plays a harder, flatter touch than the others.
TEST_F(ReceiveState, StruckBallTouchOfMotion48IsHarderAndFlatter) {
    struct Case {
        int motionId;
        int32_t speed;
        float vertSpeed;
    };
    for (const Case& c : {Case{48, 1408, -2.0f * 188.0f}, Case{47, 1024, -188.0f}}) {
        start(c.motionId, 112, 6);
        ballAt(40.0f, 0.0f);
        for (int i = 0; i < 12; i++) frame();
        EXPECT_EQ(mtBall->speed, c.speed) << c.motionId;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, c.vertSpeed) << c.motionId;
        EXPECT_EQ(BallHolder, 5) << c.motionId;
        EXPECT_EQ(mtBall->touchKind, 4) << c.motionId;
    }
}

// Step 16 adds the ability jitter to a fast ball's touch when the control
// chance (ctl - 40) fails, except for motion 480. The fixture's player has
// the floor control 40, so the chance never holds: from any seed 451 takes
// the jitter (its amount from the ball's fall of 3000) and 480 never does,
// its touch speed the same whatever the draws. The first-touch delay both
// add is -1 whatever the draws here: for a ball of 9000 falling at 3000 to a
// runner at 11000 its base is (9000 - 11528) / 4 + 512 = -120, x 12 / 10 =
// -144; kicked 46 steps ago 2 x 9000 / 128 adds 140 (the control chance of 0
// fails), the failed chance doubles the -3 and the jitter of -6 is -1.
TEST_F(ReceiveState, ControlTouchOfMotion480NeverTakesTheJitter) {
    auto touch = [this](int motionId, uint32_t seed) {
        start(motionId, 16, 6);
        p->facing = p->moveDir = 0;
        p->runSpeed = 11000;
        ballAt(40.0f, 0.0f, -28.0f, 9000, 32768);
        mtBall->vertSpeed = 3000.0f;
        BallTouchTimer = 46.0f;
        mtSetRandomSeed(seed);
        for (int i = 0; i < 12; i++) frame();
        EXPECT_EQ(BallHolder, 5) << motionId << " seed " << seed << ": the touch was played";
        return mtBall->speed;
    };
    const int32_t first480 = touch(480, 1);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const int32_t plain = touch(480, seed), jittered = touch(451, seed);
        EXPECT_EQ(plain, first480) << "seed " << seed << ": 480 took a drawn part";
        EXPECT_GT(jittered, plain) << "seed " << seed << ": 451 without the jitter";
    }
}

// Step 17's touch of a fast, fresh ball adds the receiver's wanted speed;
// the marker a knock leaves there while its fall is still to come is no
// speed: the touch plays as with none (the marker itself would overflow the
// sum).
TEST_F(ReceiveState, ControlTouchOfAFastBallAddsTheWantedSpeedNotAKnockMarker) {
    auto touch = [this](int32_t want) {
        TearDown();
        SetUp();
        start(451, 17, 6);
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->wantSpeed = want;
        ballAt(40.0f, 0.0f, -28.0f, 14000, 32768);
        BallTouchTimer = 0.0f;
        mtSetRandomSeed(7);
        for (int i = 0; i < 12; i++) frame();
        EXPECT_EQ(LastToucherHistory[0], 5) << "want " << want << ": the touch was played";
        return mtBall->speed;
    };
    const int32_t none = touch(0);
    EXPECT_EQ(touch(0), none);
    EXPECT_EQ(touch(ACT_STRUCK_BY_PERSON), none);
    EXPECT_GT(touch(1500), none);
    p->wantSpeed = 0;
}

// The hand-overs when the motion ends: the dummies to the stand and the
// run, the turn away to the stand, the run-on receives through the end of
// the control motion (a receiver that is neither holder nor last toucher
// waits in state 24).
TEST_F(ReceiveState, HandOversAtTheEndOfTheMotion) {
    struct Case {
        uint16_t step;
        int motionId;
        uint8_t state;
        uint16_t toStep;
    };
    const Case cases[] = {
        {130, 895, 0, 0}, {131, 894, 1, 0}, {132, 450, 0, 0},
        {48, 802, 24, 0}, {160, 823, 24, 0}, {176, 793, 24, 0},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->frameCount[c.motionId] = 20;
        start(c.motionId, c.step, 3);
        ballAt(900.0f, 0.0f);  // far: no contact, no follow-on receive
        p->resumeState = MT_RESUME_NONE;
        int frames = 0;
        while (p->actionState == ACT_14_RECEIVE && frames < 40) {
            frame();
            frames++;
        }
        EXPECT_EQ(p->actionState, c.state) << "step " << c.step;
        EXPECT_EQ(p->actionStep, c.toStep) << "step " << c.step;
        EXPECT_GE(frames, 19) << "step " << c.step << " left before the motion's end";
        sysMotionBankPtr->frameCount[c.motionId] = 40;
    }
}

// Step 64 settles after the ball was played elsewhere: a person within
// reach (160 units) of a low ball goes back to the run unless he is running
// after a stale touch; otherwise the chase point decides (state 27 in open
// play without a holder, the run with one, or a short wait in state 24).
TEST_F(ReceiveState, SettleHandsOverByReachAndChase) {
    struct Case {
        float dx;
        float ballY;
        int motionId;      // 554 a running cycle, 450 not
        float touchFrames;
        uint8_t holder;
        uint8_t waitTimer;
        uint16_t facing;
        uint8_t state;
        uint16_t toStep;
    };
    const Case cases[] = {
        {158.0f, -28.0f, 450, 30.0f, 0, 0, 0, 1, 0},      // within reach (158^2 <= 25600): the run
        {161.0f, -28.0f, 450, 30.0f, 0, 0, 0, 27, 0},     // just out of reach: the chase
        {150.0f, -200.0f, 450, 30.0f, 0, 0, 0, 27, 0},    // a high ball
        {150.0f, -28.0f, 554, 30.0f, 0, 0, 0, 14, 64},    // running after a stale touch: nothing
        {150.0f, -28.0f, 554, 10.0f, 0, 0, 0, 1, 0},      // running, fresh touch: the run
        {500.0f, -28.0f, 450, 30.0f, 9, 0, 0, 1, 0},      // a holder: the run
        {500.0f, -200.0f, 554, 30.0f, 0, 5, 0, 24, 2},    // waiting, running at the ball
        {500.0f, -200.0f, 554, 30.0f, 0, 250, 0, 24, 2},  // a long wait stays long (no wrap)
        {500.0f, -200.0f, 554, 30.0f, 0, 5, 20000, 27, 0},  // not facing it
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    for (const Case& c : cases) {
        start(c.motionId, 64, 3);
        ballAt(c.dx, 0.0f, c.ballY);
        BallTouchTimer = c.touchFrames;
        BallHolder = c.holder;
        p->stateTimer = c.waitTimer;
        p->facing = c.facing;
        p->receiveStep = 7;
        frame();
        EXPECT_EQ(p->actionState, c.state) << c.dx << " " << c.ballY << " " << c.motionId;
        EXPECT_EQ(p->actionStep, c.toStep) << c.dx << " " << c.ballY << " " << c.motionId;
        if (c.state == 27) {
            EXPECT_EQ(p->receiveStep, 255u);
        }
        if (c.state == 24) {
            EXPECT_GT(p->stateTimer, c.waitTimer);
        }
        EXPECT_EQ(p->kickPower, 0);
    }
}

// The dummy never touches the ball; at frame 10 (step 130) or 8 (step 131)
// it hands the control to the team-mate nearest where the ball runs (a
// selected one becomes his side's first active man), and never to itself.
TEST_F(ReceiveState, DummyHandsControlOnOnceAndNeverTouches) {
    struct Case {
        uint16_t step;
        int motionId;
        bool mateNearest;
        int handFrame;  // -1: no hand-over
    };
    const Case cases[] = {{130, 895, true, 10}, {131, 894, true, 8}, {130, 895, false, -1}, {131, 894, false, -1}};
    for (const Case& c : cases) {
        start(c.motionId, c.step, 6);
        ballAt(60.0f, 0.0f, -28.0f, 4000, 0);  // within reach all along
        const float tx = mtBall->predX[FrameStepTable[20]] + 1536.0f;
        presentPerson(7);  // the nearest-pair search finds him
        motion.active = 1;  // ... and the dummy himself, on his own controller
        sq->usable = 1;
        PersonRecord& mate = mtPersons[7];
        mate.pos[0] = c.mateNearest ? tx : -9000.0f;
        mate.pos[2] = 0.0f;
        mate.controlByte = 1;
        p->controlByte = 1;
        p->pos[0] = c.mateNearest ? p->pos[0] : tx - 100.0f;
        ballAt(60.0f, 0.0f, -28.0f, 4000, 0);
        taiSideActivePair[0][0] = 9;
        int handedAt = -1, changes = 0;
        uint8_t to = 9;
        for (int i = 0; i < 24 && p->actionState == ACT_14_RECEIVE; i++) {
            frame();
            if (taiSideActivePair[0][0] != 9) {
                to = taiSideActivePair[0][0];
                changes++;
                handedAt = int(std::trunc(motion.frame));
                taiSideActivePair[0][0] = 9;  // a second hand-over would show again
            }
            EXPECT_EQ(BallHolder, 0);
        }
        EXPECT_EQ(handedAt, c.handFrame) << "step " << c.step << " " << c.mateNearest;
        EXPECT_EQ(to, c.mateNearest ? 7 : 9) << "step " << c.step;
        EXPECT_EQ(changes, c.mateNearest ? 1 : 0) << "step " << c.step;
        EXPECT_EQ(LastToucherHistory[0], 16) << "the dummy touched the ball";
        p->pos[0] = 1000.0f;
        mate.pos[0] = -12000.0f + 700.0f;
        mate.pos[2] = 8000.0f;
        p->controlByte = 0;
    }
}

// From the contact frame on, the opposing active man close behind ends the
// foot and thigh controls (steps 16 and 17) to the stand; the other
// controls play on.
TEST_F(ReceiveState, OpponentCloseBehindEndsTheFootControls) {
    struct Case {
        uint16_t step;
        int motionId;
        bool ends;
    };
    const Case cases[] = {{16, 451, true}, {17, 454, true}, {19, 457, false}, {21, 455, false}};
    for (const bool behind : {true, false}) {
        for (const Case& c : cases) {
            start(c.motionId, c.step, 6);
            mtPersons[12].pos[0] = p->pos[0] + (behind ? -200.0f : 200.0f);  // 200 behind, or ahead
            mtPersons[12].pos[2] = 0.0f;
            ballAt(900.0f, 0.0f);
            int endedAt = -1;
            for (int i = 0; i < 16 && endedAt < 0; i++) {
                frame();
                if (p->actionState != ACT_14_RECEIVE) endedAt = int(std::trunc(motion.frame));
            }
            const bool want = c.ends && behind;
            EXPECT_EQ(endedAt, want ? 12 : -1) << "step " << c.step << " behind " << behind;
            if (want) {
                EXPECT_EQ(p->actionState, ACT_0_STAND);
                EXPECT_EQ(p->actionStep, 0);
            }
        }
    }
    mtPersons[12].pos[0] = -12000.0f + 1200.0f;
    mtPersons[12].pos[2] = 8000.0f;
}

// The state's handler is the one the action switch finds for state 14.
TEST_F(ReceiveState, RegisteredForState14) { EXPECT_EQ(actStateHandler(ACT_14_RECEIVE), &st14Update); }

// A rolling ball reaches a person who starts a control touch for it: the
// state plays the ball at the motion's contact frame and ends with the motion.
TEST_F(ReceiveState, RollingBallReceivedAndStateEnds) {
    allMotionFrames(40);
    header(451, 6);
    mtPersons[16].pos[0] = p->pos[0] - 3000.0f;
    ballPlace(p->pos[0] - 300.0f, 0.0f);
    ballKick(16, 0, 4096, 0, 1);
    ballPredictPath(BALL_PREDICT_STEPS);
    // The opposing active man stands far off: the touch has its full reach
    // of 48 (the body's contact point is the person's own position here).
    const double ox = double(mtPersons[12].pos[0]) - mtBall->pos[0], oz = double(mtPersons[12].pos[2]) - mtBall->pos[2];
    mtPersons[12].distSqToBall = uint32_t(ox * ox + oz * oz);
    int k = -1;
    for (int i = 0; i < BALL_PREDICT_STEPS && k < 0; i++)
        if (std::fabs(mtBall->predX[i] - p->pos[0]) < 48.0f) k = i;
    ASSERT_GT(k, 6);
    ASSERT_EQ(actStartControlMotion(5, 32768, 451, 0, 10, k, 0, 0), 1);
    ASSERT_EQ(p->actionState, 14);
    ASSERT_EQ(p->actionStep, 16);
    bool played = false;
    int frames = 0;
    while (p->actionState == ACT_14_RECEIVE && frames < 120) {
        ballUpdateInPlay();
        ballPredictPath(BALL_PREDICT_STEPS);
        ballAt(mtBall->pos[0] - p->pos[0], mtBall->pos[2] - p->pos[2], mtBall->pos[1], mtBall->speed, mtBall->dir);
        ballPredictPath(BALL_PREDICT_STEPS);  // the rolling path, not a ball lying still
        sysMotionStep(&motion);
        actStateHandler(p->actionState)(5);
        if (LastToucherHistory[0] == 5) played = true;
        frames++;
    }
    EXPECT_TRUE(played);
    EXPECT_NE(p->actionState, ACT_14_RECEIVE);
    EXPECT_LT(frames, 120);
}

}  // namespace
