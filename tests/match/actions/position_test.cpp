// Action state 7: a person runs to his target point watching the ball, stops
// there and stands facing it; the waits, restarts and hand-overs of the state.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/handlers.h"
#include "match/actions/position.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class MoveToPosition : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(1, 1);
        BallTouchTimer = 200.0f;
        mtFrameCounter = 0;
        allMotionFrames(30);
        attachPerson();
        mtSetRandomSeed(99);
        sysMotionStart(&motion, 0, 0);
        motion.mirror = 0;
        p->actionState = 7;
        p->actionStep = 0;
        p->arriveDist2 = 16384;  // arrived within 128
        ballAt(0.0f, 0.0f);
    }
    void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        senses();
    }
    // What the person step refreshes before the action switch.
    void senses() {
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
        const double dx = mtBall->pos[0] - p->pos[0], dz = mtBall->pos[2] - p->pos[2];
        p->distSqToBall = uint32_t(dx * dx + dz * dz);
    }
    // One logic step: the senses, the action switch (handler and countdowns),
    // the person's velocity (runSpeed / 256 per frame along moveDir), the motion.
    void frame() {
        mtFrameCounter++;
        senses();
        taiActionSwitch(5);
        const double a = double(p->moveDir) * 6.283185307179586 / 65536.0;
        p->pos[0] += float(std::cos(a) * p->runSpeed / 256.0);
        p->pos[2] -= float(std::sin(a) * p->runSpeed / 256.0);
        sysMotionStep(&motion);
    }
    double distToTarget() const {
        const double dx = p->targetX - p->pos[0], dz = p->targetZ - p->pos[2];
        return std::sqrt(dx * dx + dz * dz);
    }
};

TEST_F(MoveToPosition, TheActionSwitchRunsTheStateHandler) {
    EXPECT_EQ(actStateHandler(7), &actMoveToPosition);
    EXPECT_EQ(actStateHandler(8), nullptr);
    EXPECT_EQ(actStateHandler(300), nullptr);
    p->touchMode = 0;
    p->stateTimer = 0;
    frame();
    EXPECT_EQ(p->touchMode, 2);  // the handler ran
    EXPECT_EQ(p->resumeState, 255);
}

// A short run: the person sets off, reaches the target, stops and stands
// turned to the ball, which lies off to the side beyond the target. Standing,
// the state turns on the spot only beyond 8192 (32 coarse) from the ball.
TEST_F(MoveToPosition, ShortRunReachesTheTargetAndStandsFacingTheBall) {
    p->holdClass = 4;  // a positioning class that jogs rather than watching the ball all the way
    p->targetX = 1500.0f;
    p->targetZ = 0.0f;
    p->wantSpeed = 0;
    ballAt(3000.0f, -2000.0f);
    bool ran = false;
    int frames = 0;
    for (; frames < 900; ++frames) {
        frame();
        if (p->runSpeed > 1000) ran = true;
        if (ran && p->runSpeed == 0 && (p->actionStep == 4 || p->actionStep == 5) && distToTarget() < 256.0 &&
            mtAngleDiffAbs(p->facing, p->angleToBall) < 32)
            break;
    }
    ASSERT_LT(frames, 900) << "step " << p->actionStep << " motion " << motion.motionId << " at " << p->pos[0]
                           << ", " << p->pos[2];
    EXPECT_TRUE(ran);
    EXPECT_EQ(p->actionState, 7);
    EXPECT_LT(distToTarget(), 256.0) << p->pos[0] << ", " << p->pos[2];
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_LT(mtAngleDiffAbs(p->facing, p->angleToBall), 32u);
    // It stays there: a minute of standing moves it no more.
    const float x = p->pos[0], z = p->pos[2];
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(p->pos[0], x);
    EXPECT_EQ(p->pos[2], z);
    EXPECT_EQ(p->actionState, 7);
}

// Exactly on the target the arrival test stops the person at once, and he
// ends standing in the waiting steps.
TEST_F(MoveToPosition, OnTheTargetStopsAtOnce) {
    p->targetX = p->pos[0];
    p->targetZ = p->pos[2];
    frame();
    EXPECT_EQ(p->actionStep, 11);
    for (int i = 0; i < 40 && p->actionStep == 11; ++i) frame();
    EXPECT_TRUE(p->actionStep == 4 || p->actionStep == 5 || p->actionStep == 26) << p->actionStep;
    EXPECT_EQ(p->runSpeed, 0);
}

TEST_F(MoveToPosition, WaitFramesByPositioningClass) {
    struct Case {
        uint8_t holdClass;
        int entry;
    };
    const Case cases[] = {{0, 12}, {1, 10}, {2, 8}, {3, 8}, {4, 8}, {5, 6}, {6, 4}, {7, 8}, {255, 8}};
    for (const Case& c : cases) {
        p->holdClass = c.holdClass;
        EXPECT_EQ(actMoveWaitFrames(5), FrameStepTable[c.entry]) << int(c.holdClass);
    }
}

// The wanted speed is raised to 2816 - 12 t, capped at the top, and is the
// top while the sprint button is held.
TEST_F(MoveToPosition, WantedSpeedAtTheStart) {
    struct Case {
        int32_t want;
        uint32_t held;
        int32_t expect;
    };
    const Case cases[] = {{0, 0, 2816 - 120}, {4000, 0, 4000}, {9000, 0, 6400 - 120}, {3000, 0x800, 6400 - 120}};
    for (const Case& c : cases) {
        p->tiredness = 10;
        p->wantSpeed = c.want;
        p->heldWord = c.held;
        p->actionStep = 0;
        p->targetX = 3000.0f;
        frame();
        EXPECT_EQ(p->wantSpeed, c.expect) << c.want;
    }
}

// Standing (step 4) the person sets off again once the target is more than
// 256 away and the wait has run out.
TEST_F(MoveToPosition, StandingRestartsOnlyBeyond256) {
    struct Case {
        float dx, dz;  // 256 x 256 = 65536
        uint8_t timer;
        uint16_t step;
    };
    const Case cases[] = {{256.0f, 0.0f, 0, 4}, {256.0f, 1.0f, 0, 12}, {256.0f, 1.0f, 5, 4}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, MOTION_STAND, 0);
        p->actionStep = 4;
        p->runSpeed = 0;
        p->facing = p->angleToBall;
        p->targetX = p->pos[0] + c.dx;
        p->targetZ = p->pos[2] + c.dz;
        p->stateTimer = c.timer;
        p->distSqToBall = 1u << 30;  // the ball far away
        actMoveToPosition(5);
        EXPECT_EQ(p->actionStep, c.step) << c.dz << " timer " << int(c.timer);
    }
}

// The run-out of step 8 ends as soon as the person leaves the pitch.
TEST_F(MoveToPosition, RunOutEndsOnLeavingThePitch) {
    struct Case {
        float x;
        uint16_t step;
    };
    const Case cases[] = {{13465.0f, 8}, {13466.0f, 12}, {-13466.0f, 12}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 704, 0);
        p->moveDir = 16384;  // along the goal line: x stays
        p->pos[0] = c.x;
        p->pos[2] = 0.0f;
        p->targetX = 0.0f;
        p->actionStep = 8;
        p->stateTimer = 10;
        p->runSpeed = 3000;
        actMoveToPosition(5);
        EXPECT_EQ(p->actionStep, c.step) << c.x;
    }
}

// A person who has become the ball owner runs off in state 1 at the end of the frame.
TEST_F(MoveToPosition, BallOwnerLeavesForTheRun) {
    p->targetX = 3000.0f;
    BallOwner = 5;
    frame();
    EXPECT_EQ(p->actionState, 1);
    // While a keeper holds the ball nothing is handed over.
    p->actionState = 7;
    p->actionStep = 0;
    ReceptionGuard = 1;
    frame();
    EXPECT_EQ(p->actionState, 7);
    ReceptionGuard = 0;
}

// The settling turn of step 9 turns by auxDir, which shrinks past frame 14.
TEST_F(MoveToPosition, SettlingTurnShrinksItsStep) {
    sysMotionStart(&motion, 910, 0);
    p->actionStep = 9;
    p->auxDir = 1000;
    p->facing = 10000;
    actMoveToPosition(5);
    EXPECT_EQ(p->facing, 9000);
    EXPECT_EQ(p->auxDir, 1000);
    motion.frame = 15.0f;
    actMoveToPosition(5);
    EXPECT_EQ(p->facing, 8000);
    EXPECT_EQ(p->auxDir, 700);
}

}  // namespace
