// The person step of a headless match: motions advance, the control bytes
// are dealt at kick-off, the touch clock counts, and a computer person's
// run command is the direction the states read.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/control/padcommand.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

struct HeadlessStep : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    }
};

// The bank's headers are loaded and the person step plays each person's
// motion on by one frame per frame (a motion at speed 0 would never end).
TEST_F(HeadlessStep, MotionsAdvanceOnePerFrame) {
    ASSERT_NE(sysMotionGetHeader(554), nullptr);
    PersonRecord& p = mtPersons[5];
    p.aiPauseTimer = 255;
    p.heldWord = p.commandWord = 0;
    p.actionState = ACT_255_INACTIVE;  // no handler restarts the motion
    sysMotionStart(p.motion, 554, 0);
    ASSERT_GT(p.motion->speed, 0.0f);
    const float step = p.motion->speed;
    for (int f = 1; f <= 5; f++) {
        c9MatchFrame(run);
        EXPECT_FLOAT_EQ(p.motion->frame, step * float(f)) << f;
    }
}

// No pad is attached: the kick-off deals every person to the computer.
TEST_F(HeadlessStep, KickOffDealsEveryoneToTheComputer) {
    for (int i = 1; i <= 22; i++) EXPECT_EQ(mtPersons[i].controlByte, 1) << i;
}

// One step a frame since the last touch, up to where the count stops.
TEST_F(HeadlessStep, TouchClockCountsUpAndHolds) {
    BallTouchTimer = -3.0f;  // a kick sets it below zero
    for (int f = 0; f < 5; f++) taiStepAllPersons();
    EXPECT_FLOAT_EQ(BallTouchTimer, 2.0f);
    BallTouchTimer = 499.5f;  // at most 500: raised once more
    taiStepAllPersons();
    EXPECT_FLOAT_EQ(BallTouchTimer, 500.5f);
    taiStepAllPersons();
    EXPECT_FLOAT_EQ(BallTouchTimer, 500.5f) << "past 500 it holds";
}

// A computer person's held run command: its direction bits are the pad
// direction the states read, so a standing person does not stay put.
TEST_F(HeadlessStep, ComputerRunCommandStartsTheRun) {
    PersonRecord& p = mtPersons[5];
    p.aiPauseTimer = 255;  // the AI leaves the command as it is
    p.actionState = ACT_0_STAND;
    p.actionStep = 0;
    p.runSpeed = 0;
    p.heldWord = 0x820;  // right, dashing
    // A loose ball after a touch: the standing state reads its command
    // (with no chase point for him it would only watch the ball).
    BallHolder = BallOwner = 0;
    mtBall->touchKind = 1;
    // The side's first active person decides every frame (the computer kind).
    taiSideActivePair[p.side & 1][0] = 5;
    taiStepPerson(5);
    EXPECT_EQ(ForcedDirCode, 0x20u);
    EXPECT_NE(p.actionState, ACT_0_STAND) << "he does not stay standing";
    p.heldWord = 0;
    taiStepPerson(5);
    EXPECT_EQ(ForcedDirCode, 0u) << "no command, no direction";
}

}  // namespace
