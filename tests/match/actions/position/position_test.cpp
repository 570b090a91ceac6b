// Action state 7: a person runs to his target point watching the ball, stops
// there and stands facing it; the waits, restarts and hand-overs of the state.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "match/actions/handlers.h"
#include "match/actions/position/position.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "motiongen.h"
#include "support/bankruns.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class MoveToPosition : public OnePersonTest {
protected:
    BankRunMotions runs;
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallTouchTimer = 200.0f;
        mtFrameCounter = 0;
        allMotionFrames(30);
        runs.install();
        attachPerson();
        // Alone on the pitch he is his side's first active person: he decides
        // every frame, and the command a case gives him stays his.
        taiSideActivePair[p->side & 1][0] = 5;
        // His behaviours are off: a loose ball would send the first active
        // person chasing it, out of the state these cases drive.
        p->behaviour = BEH_55_SCENE_HELD;
        mtSetRandomSeed(99);
        sysMotionStart(&motion, 0, 0);
        motion.mirror = 0;
        p->actionState = ACT_7_MOVE_TO_POSITION;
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
        taiStepPerson(5);
        const double a = double(p->moveDir) * 6.283185307179586 / 65536.0;
        p->pos[0] += float(std::cos(a) * p->runSpeed / 256.0);
        p->pos[2] -= float(std::sin(a) * p->runSpeed / 256.0);
    }
    double distToTarget() const {
        const double dx = p->targetX - p->pos[0], dz = p->targetZ - p->pos[2];
        return std::sqrt(dx * dx + dz * dz);
    }
};

TEST_F(MoveToPosition, TheActionSwitchRunsTheStateHandler) {
    EXPECT_EQ(actStateHandler(ACT_7_MOVE_TO_POSITION), &actMoveToPosition);
    EXPECT_EQ(actStateHandler(99), nullptr);  // no state 99
    EXPECT_EQ(actStateHandler(300), nullptr);
    p->touchMode = 0;
    p->stateTimer = 0;
    frame();
    EXPECT_EQ(p->touchMode, 2);  // the handler ran
    EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
}

// A short run: the person sets off, reaches the target, stops and stands
// turned to the ball, which lies off to the side beyond the target. Standing,
// the state turns on the spot only beyond 8192 (32 coarse) from the ball.
TEST_F(MoveToPosition, ShortRunReachesTheTargetAndStandsFacingTheBall) {
    p->aiStanceLevel = 4;  // a positioning class that jogs rather than watching the ball all the way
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
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    EXPECT_LT(distToTarget(), 256.0) << p->pos[0] << ", " << p->pos[2];
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_LT(mtAngleDiffAbs(p->facing, p->angleToBall), 32u);
    // It stays there: a minute of standing moves it no more.
    const float x = p->pos[0], z = p->pos[2];
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(p->pos[0], x);
    EXPECT_EQ(p->pos[2], z);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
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

// The stop of a computer mover drops the command he was given: the word he
// repeats on the frames he takes no decision is the one his stop cleared, so
// he does not sprint on from his point. Running on, the word stays his.
TEST_F(MoveToPosition, TheStopClearsTheCommandHeRepeatsOffHisFrames) {
    struct Case {
        const char* what;
        float targetX;
        bool stops;
        uint32_t repeated;  // his command word on the next frame without a decision
    };
    const Case cases[] = {
        {"on his point: he stops", 0.0f, true, 0u},
        {"a far point ahead: he runs on", 6000.0f, false, 0x800u},
    };
    const uint32_t n = FrameStepTable[22];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taiSideActivePair[p->side & 1][0] = 5;
        sysMotionStart(&motion, 0, 0);
        p->actionStep = 0;
        p->stateTimer = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->targetX = c.targetX;
        p->targetZ = 0.0f;
        p->heldCopy = 0;
        p->heldWord = 0x800;  // the sprint his decision gave
        frame();
        EXPECT_EQ(p->actionStep == 11, c.stops) << p->actionStep;
        // Off the active pair, off his think frame and not woken: no decision.
        taiSideActivePair[p->side & 1][0] = 255;
        p->flagWord = 0;
        mtFrameCounter = n * 100 + 5;  // the next frame is not his
        frame();
        EXPECT_EQ(p->heldWord, c.repeated);
    }
    p->heldWord = p->heldCopy = 0;
}

TEST_F(MoveToPosition, WaitFramesByPositioningClass) {
    struct Case {
        uint8_t aiStanceLevel;
        int entry;
    };
    const Case cases[] = {{0, 12}, {1, 10}, {2, 8}, {3, 8}, {4, 8}, {5, 6}, {6, 4}, {7, 8}, {255, 8}};
    for (const Case& c : cases) {
        p->aiStanceLevel = c.aiStanceLevel;
        EXPECT_EQ(actMoveWaitFrames(5), FrameStepTable[c.entry]) << int(c.aiStanceLevel);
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
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    // While a keeper holds the ball nothing is handed over.
    p->actionState = ACT_7_MOVE_TO_POSITION;
    p->actionStep = 0;
    ReceptionGuard = 1;
    frame();
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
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

// The run style picks the gait by the coarse angle between the target and
// the ball: from a standstill 105 (wide), 191 at 1.2 x (half), 191 (a third
// of a turn and less) and the jog 696 (nearly straight).
TEST_F(MoveToPosition, GaitByTheAngleToTheBall) {
    struct Case {
        uint32_t ld;
        uint16_t motion, step;
        float speed;
    };
    const Case cases[] = {{85, 105, 1, 1.2f}, {84, 191, 23, 1.2f}, {49, 191, 23, 1.2f},
                          {48, 191, 23, 1.0f}, {23, 191, 23, 1.0f}, {22, 696, 23, 1.0f}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 0, 0);
        p->aiStanceLevel = 4;  // neither watching the ball nor shuffling: the run styles by angle
        p->pos[0] = p->pos[2] = 0.0f;
        p->runSpeed = 0;
        p->facing = p->moveDir = 0;
        p->targetX = 3000.0f;
        p->targetZ = 0.0f;
        p->actionStep = 0;
        p->stateTimer = 0;
        const float a = float(c.ld * 256 + 128) * 6.2831853f / 65536.0f;  // mid-unit, clear of rounding
        ballAt(3000.0f * std::cos(a), -3000.0f * std::sin(a));
        actMoveToPosition(5);
        EXPECT_EQ(motion.motionId, c.motion) << c.ld;
        EXPECT_EQ(p->actionStep, c.step) << c.ld;
        EXPECT_FLOAT_EQ(motion.speed, c.speed) << c.ld;
    }
}

// The end of the frame hands a person the pad or the computer controls to
// the run (state 1) or the chase (22) when moving, to state 0 when standing.
TEST_F(MoveToPosition, HandOverToTheController) {
    struct Case {
        uint8_t controlByte;
        bool holder;
        int32_t speed;
        uint8_t state;
        uint8_t aux;
    };
    const Case cases[] = {{1, false, 2000, 1, 0}, {1, false, 0, 0, 0}, {0, true, 2000, 22, 30}, {0, true, 0, 0, 0},
                          {2, false, 2000, 7, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 704, 0);
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 8;  // the run-out: nothing stops the person this frame
        p->stateTimer = 10;
        p->targetX = 3000.0f;
        p->stateAux = 0;
        p->controlByte = c.controlByte;
        taiSideActivePair[0][0] = 5;
        BallHolder = c.holder ? 5 : 0;
        p->runSpeed = c.speed;
        p->motionSpeed = 0;
        if (c.speed == 0) sysMotionStart(&motion, 447, 0);
        actMoveToPosition(5);
        EXPECT_EQ(p->actionState, c.state) << int(c.controlByte) << " " << c.speed;
        EXPECT_EQ(p->stateAux, c.aux) << int(c.controlByte) << " " << c.speed;
    }
    BallHolder = 0;
    taiSideActivePair[0][0] = 255;
}

// Directions are recomputed on the frames of the person's own parity; on the
// others the kept direction serves and the look follows the ball.
TEST_F(MoveToPosition, DirectionsRefreshOnAlternateFrames) {
    p->targetX = 0.0f;
    p->targetZ = -3000.0f;  // straight along 16384
    p->stateWordB = 1234;
    p->lookDir = 777;
    p->angleToBall = 4000;
    uint32_t dir = 0, look = 0;
    mtFrameCounter = 2;  // person 5 is odd: not his frame
    actMoveDirections(5, 0, &dir, &look);
    EXPECT_EQ(dir, 1234u);
    EXPECT_EQ(look, 4000u);
    EXPECT_EQ(p->lookDir, 4000);
    p->lookDir = 777;
    mtFrameCounter = 3;
    actMoveDirections(5, 0, &dir, &look);
    EXPECT_EQ(dir, 16384u);
    EXPECT_EQ(look, 777u);
    EXPECT_EQ(p->stateWordB, 16384);
    // A (re-)initialisation recomputes the direction on any frame.
    p->stateWordB = 1234;
    mtFrameCounter = 2;
    actMoveDirections(5, 1, &dir, &look);
    EXPECT_EQ(dir, 16384u);
}

// Arriving while jogging: a moving person stops; a standing one waits W plus
// a random share of 2 W, one draw.
TEST_F(MoveToPosition, JogArrivalStopsOrWaits) {
    struct Case {
        int32_t speed;
        uint16_t step;
        bool draws;
    };
    // The jog's loop section starts at frame 10: before it the motion moves
    // the person and no speed is asked for.
    MotionHeader jog{};
    jog.flags = MOTION_LOOP;
    jog.sectionStart = 5;
    sysMotionBankPtr->headers[696] = &jog;
    const Case cases[] = {{0, 4, true}, {500, 10, false}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 696, 0);
        p->actionStep = 23;
        p->stateTimer = 0;
        p->holdTimer = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        p->targetX = 100.0f;  // inside the arrival radius of 128
        p->targetZ = 0.0f;
        p->runSpeed = c.speed;
        p->aiStanceLevel = 4;
        p->facing = p->moveDir = 0;
        ballAt(5000.0f, 5000.0f);  // far, and nobody near it: no shuffle
        mtSetRandomSeed(99);
        actMoveToPosition(5);
        EXPECT_EQ(p->actionStep, c.step) << c.speed;
        EXPECT_EQ(mtGetRandomSeed() != 99u, c.draws) << c.speed;
        if (c.step == 4) {
            EXPECT_GE(p->stateTimer, FrameStepTable[8]);
            EXPECT_LT(p->stateTimer, 3 * FrameStepTable[8]);
        }
    }
    sysMotionBankPtr->headers[696] = nullptr;
}

// The straight run at pace: with the ball about ahead the fast run 17 toward
// topSpeed; with it more than 32 off the head-turned run 190 toward 1024
// less; near the target the run-out.
TEST_F(MoveToPosition, StraightRunAtPace) {
    struct Case {
        const char* name;
        uint32_t ballAngle;
        float targetX;
        uint16_t motion, step;
    };
    const Case cases[] = {
        {"ball ahead: 17", 32 * 256, 5000.0f, 17, 7},
        {"ball 33 off: 190", 33 * 256 + 128, 5000.0f, 190, 7},
        {"target within 128: run-out", 0, 100.0f, 704, 8},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 692, 0);
        p->actionStep = 7;
        p->stateTimer = 10;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 5376;  // fast: (448 - t) x 12
        p->topSpeed = 6000;
        p->targetX = c.targetX;
        p->targetZ = 0.0f;
        BallHolder = 12;  // someone holds the ball: the run aims at the target
        const float a = float(c.ballAngle) * 6.2831853f / 65536.0f;
        mtBall->pos[0] = 3000.0f * std::cos(a);
        mtBall->pos[2] = -3000.0f * std::sin(a);
        senses();
        actMoveToPosition(5);
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
    }
    // Below the fast speed the straight run gives way to the running step.
    sysMotionStart(&motion, 692, 0);
    p->actionStep = 7;
    p->runSpeed = 5375;
    p->targetX = 5000.0f;
    actMoveToPosition(5);
    EXPECT_EQ(p->actionStep, 1);
    EXPECT_EQ(motion.motionId, 704);
    BallHolder = 0;
}

// With the sprint button held and the target beyond 1024, a ball behind
// counts as 96 off: the run goes straight at pace; nearer it turns.
TEST_F(MoveToPosition, SprintRunsStraightToAFarTarget) {
    struct Case {
        float targetX;
        uint16_t step;
    };
    const Case cases[] = {{3000.0f, 7}, {1000.0f, 64}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 692, 0);
        p->actionStep = 1;
        p->stateTimer = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 5376;
        p->wantSpeed = 6400;
        p->heldWord = 0x800;
        p->targetX = c.targetX;
        p->targetZ = 0.0f;
        p->lookDir = 120 * 256;
        ballAt(-3000.0f, -1000.0f);
        p->angleToBall = 120 * 256;
        p->keepRunFlag = 1;  // no stop for the turn
        actMoveToPosition(5);
        EXPECT_EQ(p->actionStep, c.step) << c.targetX;
    }
    p->heldWord = 0;
}

// A standing turn (899, 898) caught by step 1 plays on to its end: the
// facing follows turnRate each frame, and at the end the person stands in
// motion 0 and the state goes on. Before, the turn was never ended and he
// stood frozen on its last frame in step 1.
TEST_F(MoveToPosition, AStandingTurnInStepOneEndsAndTheStateGoesOn) {
    for (uint32_t m : {898u, 899u}) {
        SetUp();
        sysMotionStart(&motion, int(m), 0);
        motion.mirror = 1;
        p->actionStep = 1;
        p->facing = 1000;
        p->turnRate = 300;
        p->runSpeed = 0;
        p->targetX = p->pos[0];
        p->targetZ = p->pos[2];
        ballAt(3000.0f, 0.0f);
        frame();
        EXPECT_EQ(p->facing, 1300) << m << ": the turn steps by turnRate toward the mirrored side";
        EXPECT_EQ(motion.motionId, m);
        EXPECT_EQ(p->actionStep, 1) << m << ": the turn ends the frame";
        int f = 1;
        for (; f < 120 && motion.motionId == m; ++f) frame();
        EXPECT_LE(f, 32) << m << ": the turn of 30 frames ended";
        EXPECT_EQ(motion.motionId, 0u) << m;
        EXPECT_EQ(p->runSpeed, 0) << m;
        for (int k = 0; k < 60 && p->actionStep == 1; ++k) frame();
        EXPECT_NE(p->actionStep, 1) << m << ": on his spot he goes on to stop";
        EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    }
}

}  // namespace
