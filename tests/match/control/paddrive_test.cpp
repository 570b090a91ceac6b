// A scripted pad drives its player across the pitch in a headless match.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/scenes/framerate.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/padscript.h"

namespace {

constexpr int kPerson = 5;  // team 0's player in squad slot 4

struct PadDrive : ::testing::TestWithParam<int> {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(64, 65);
        scrSetMotionRate(GetParam() == 50 ? 1 : 0);  // the rate set-up: code 1 is 50 a second
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
        c9StillAfterKickOff();
        // Pad 0 locked to the player of team 0's squad slot 4.
        const PadControlRecord& r = c9PadLock(0, kPerson);
        plPadSlotsBindPersons();
        ASSERT_EQ(r.person, kPerson);
        // The others stand apart, clear of the run: players who overlap are
        // pushed apart by the person step's collisions.
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = float(-6000 + 400 * i);
            mtPersons[i].pos[2] = 6000.0f;
        }
        PersonRecord& p = mtPersons[kPerson];
        p.pos[0] = p.pos[2] = 0.0f;
        p.runSpeed = 0;
        p.facing = 32768;
        // The pad's player in the run state: it runs where the pad points.
        p.actionState = ACT_1_RUN;
        p.actionStep = 0;
    }
    void TearDown() override {
        padReset();
        scrSetMotionRate(0);
        mtRateByte = 0;
    }
    // Pad 0's primary stick: half-axis bytes 16 (left) .. 19 (down).
    static void stick(uint8_t left, uint8_t right, uint8_t up, uint8_t down) {
        padRecords[0].values[16] = left;
        padRecords[0].values[17] = right;
        padRecords[0].values[18] = up;
        padRecords[0].values[19] = down;
    }
    void frames(int n) {
        for (int f = 0; f < n; f++) c9MatchFrame(run);
    }
};

TEST_P(PadDrive, PositionAndFacingFollowTheStick) {
    const int fps = GetParam();
    PersonRecord& p = mtPersons[kPerson];
    PersonRecord& other = mtPersons[kPerson + 1];
    other.aiPauseTimer = 255;  // his AI holds off for the whole test: only a pad could move him
    other.heldWord = other.commandWord = 0;  // and no command of his AI's is left to carry out
    other.actionState = ACT_255_INACTIVE;  // nor a state of his own that walks him to his place
    const float otherX = other.pos[0], otherZ = other.pos[2];
    // One second to the right from a jog along +x: the run state's pad
    // steering runs the person up to the sprint cap (6400, no tiredness).
    p.facing = 0;
    sysMotionStart(p.motion, 554, 0);
    p.runSpeed = 2048;
    stick(0, 255, 0, 0);
    frames(fps);
    EXPECT_EQ(p.actionState, ACT_1_RUN);
    EXPECT_EQ(p.moveDir, 0);
    EXPECT_EQ(p.runSpeed, 6400);
    EXPECT_EQ(p.facing, 0) << "the body kept to the run";
    // A second from 2048 up to 6400: more than a jog covers (480 at 2048) and
    // less than a second at the sprint cap (1500).
    EXPECT_GT(p.pos[0], 1000.0f) << fps;
    EXPECT_LT(p.pos[0], 1500.0f) << fps;
    EXPECT_NEAR(p.pos[2], 0.0f, 0.01f);
    const float afterRight = p.pos[0];
    // Then up the pitch (toward -z): the running turn brings the body round.
    stick(0, 0, 255, 0);
    frames(fps / 2);
    EXPECT_LE(mtAngleDiff(p.facing, 16384), 256u) << p.facing;
    // (the turn motion plays out first: some 100 up in the half second)
    EXPECT_LT(p.pos[2], -50.0f);
    EXPECT_GT(p.pos[0], afterRight) << "the turn is run, not made on the spot";
    // Let go: the command interpreter ends the pad run; the person goes to
    // the stop after a lost run and no longer follows the pad.
    stick(0, 0, 0, 0);
    // Within the second the stop may have played out into standing.
    frames(fps);
    const bool stopping = p.actionState == ACT_1_RUN && p.actionStep == 24;
    EXPECT_TRUE(stopping || p.actionState == ACT_0_STAND) << int(p.actionState) << "/" << p.actionStep;
    if (!stopping) {
        EXPECT_LT(p.runSpeed, 3072);
    }
    // Nobody else was driven.
    EXPECT_EQ(other.pos[0], otherX);
    EXPECT_EQ(other.pos[2], otherZ);
}

TEST_P(PadDrive, ADeadZoneStickAndUpWithDownMoveNobody) {
    PersonRecord& p = mtPersons[kPerson];
    stick(0, 24, 24, 0);
    frames(20);
    EXPECT_EQ(p.runSpeed, 0);
    EXPECT_EQ(p.pos[0], 0.0f);
    padRecords[0].held = 0x10 | 0x40;  // digital up and down together: no direction
    frames(20);
    EXPECT_EQ(p.runSpeed, 0);
    EXPECT_EQ(p.pos[2], 0.0f);
    // Standing, he only turns to face the ball (the stand state's own turn),
    // never toward a direction of the pad.
    EXPECT_EQ(p.actionState, ACT_0_STAND);
    EXPECT_LT(mtAngleDiff(p.facing, p.angleToBall), mtAngleDiff(32768, p.angleToBall));
}

TEST_P(PadDrive, PersonStepLowersCountdownsAndPicksTheActivePairs) {
    PersonRecord& p = mtPersons[kPerson];
    p.actionState = ACT_255_INACTIVE;  // no state: nothing but the person step touches the countdowns
    p.stateTimer = 3;
    p.holdTimer = 1;
    p.moveTimer = 0;
    p.stickHoldTimer = 200;
    // Persons 5 and 9 stand next to the ball, 9 the nearer; the others far off.
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].pos[0] = mtBall->pos[0] - 3000.0f - 100.0f * float(i);
        mtPersons[i].pos[2] = mtBall->pos[2];
    }
    p.pos[0] = mtBall->pos[0] + 100.0f;
    p.pos[2] = mtBall->pos[2];
    mtPersons[9].pos[0] = mtBall->pos[0] - 50.0f;
    mtPersons[9].pos[2] = mtBall->pos[2];
    BallHolder = BallOwner = 0;  // a loose ball: the kick-off's holder let it go
    frames(1);
    EXPECT_EQ(p.stateTimer, 2);
    EXPECT_EQ(p.holdTimer, 0);
    EXPECT_EQ(p.moveTimer, 0) << "a countdown at 0 stays there";
    EXPECT_EQ(p.stickHoldTimer, 199);
    EXPECT_EQ(taiSideActivePair[p.side][0], 9);
    // The person in no state (255) is not ready to act, so the second man is
    // the nearest ready one of the others: person 2 (the keeper stays out).
    EXPECT_EQ(taiSideActivePair[p.side][1], 2);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PadDrive, ::testing::Values(60, 50));

}  // namespace
