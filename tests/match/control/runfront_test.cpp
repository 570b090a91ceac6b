// The run front end's hand-offs and turn-arounds, and the stride steering.
#include <gtest/gtest.h>

#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

// What the front end did, read from the person: the run motion step moves
// or restarts him; the guarded run enters one of its run motions (here the
// back-diagonal 284 or 298); a turn-around starts 183 or 187. Before its run
// motions the guarded run asks the turn out of a run, which may start the side
// cut 193 or its own turn-back 183/187 (that one keeps the run's direction as
// the turn's goal).
enum Outcome { RUN_STEP, GUARDED, TURN_183, TURN_187, SIDE_CUT, TURN_BACK };

class RunFront : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        KeeperReleaseKind = 0;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        BallTouchTimer = 200.0f;
        sysMotionBankPtr->frameCount[183] = 30;
        sysMotionBankPtr->frameCount[187] = 34;
        attachPerson();
    }
    void set(uint16_t motionId, int32_t runSpeed, uint16_t facing, uint16_t moveDir) {
        motion.motionId = motionId;
        motion.mirror = 0;
        p->runSpeed = runSpeed;
        p->facing = facing;
        p->moveDir = moveDir;
    }
    Outcome outcome(uint16_t before, int32_t, uint16_t, uint16_t moveDir) const {
        if (motion.motionId != before && motion.motionId == 193) return SIDE_CUT;
        if (motion.motionId != before && (motion.motionId == 183 || motion.motionId == 187)) {
            if (p->turnGoal == moveDir && p->turnGoal != 0) return TURN_BACK;
            return motion.motionId == 183 ? TURN_183 : TURN_187;
        }
        if (motion.motionId != before && (motion.motionId == 284 || motion.motionId == 298)) return GUARDED;
        return RUN_STEP;
    }
};

TEST_F(RunFront, HandOffsAndTurnArounds) {
    struct Case {
        const char* name;
        uint16_t motionId;
        int32_t runSpeed;
        uint16_t facing, moveDir;
        uint32_t runTo, faceTo;
        Outcome want;
        // The guarded run's turn out of a run stands aside: slow while
        // someone holds the ball, or in a motion of class 1.
        uint8_t holder = 0;
        bool kind1 = false;
    };
    // runTo 0 throughout; a = faceTo / 256.
    const Case cases[] = {
        {"motion 1, a = 96: turn-around test", 1, 3000, 0, 100, 0, 24576, TURN_187},
        {"motion 1, a = 95: run step", 1, 3000, 0, 100, 0, 24320, RUN_STEP},
        {"other motion, a = 96: run step", 554, 3000, 0, 100, 0, 24576, RUN_STEP},
        {"other motion, a = 97: turn-around", 554, 3000, 0, 100, 0, 24832, TURN_187},
        {"fast runner turns with 183", 554, 4865, 0, 100, 0, 24832, TURN_183},
        {"at 4864 still 187", 554, 4864, 0, 100, 0, 24832, TURN_187},
        {"runSpeed 1664: no turn-around", 554, 1664, 0, 100, 0, 24832, GUARDED, 9},
        {"runSpeed 1664, nobody holding the ball: the guarded run's slow run step", 554, 1664, 0, 100, 0, 24832,
         RUN_STEP},
        {"runSpeed 1665 turns", 554, 1665, 0, 100, 0, 24832, TURN_187},
        {"body turn 20479: no turn-around", 554, 3000, 4353, 100, 0, 24832, GUARDED, 0, true},
        {"body turn 20479 in a turnable run: the guarded run's side cut", 554, 3000, 4353, 100, 0, 24832, SIDE_CUT},
        {"body turn 20480 turns", 554, 3000, 4352, 100, 0, 24832, TURN_187},
        {"movement 33/256 off runTo: nothing started", 554, 3000, 0, 8448, 0, 24832, GUARDED, 0, true},
        {"movement 33/256 off runTo in a turnable run: the guarded run turns back", 554, 3000, 0, 8448, 0, 24832,
         TURN_BACK},
        {"movement 32/256 off runTo turns", 554, 3000, 0, 8192, 0, 24832, TURN_187},
        {"a run-family motion keeps the machine", 104, 3000, 0, 100, 0, 32768, RUN_STEP},
        {"motion 18 above T(6912)", 18, 6913, 0, 100, 0, 32768, RUN_STEP},
        {"motion 18 at T(6912) takes the general rule", 18, 6912, 0, 100, 0, 32768, TURN_183},
    };
    MotionHeader kind1{};
    kind1.kindByte = 1 * 2;
    for (const Case& c : cases) {
        set(c.motionId, c.runSpeed, c.facing, c.moveDir);
        BallHolder = c.holder;
        sysMotionBankPtr->headers[c.motionId] = c.kind1 ? &kind1 : nullptr;
        plRunStepSelect(5, c.runTo, c.faceTo, 6400, 1000);
        sysMotionBankPtr->headers[c.motionId] = nullptr;
        EXPECT_EQ(outcome(c.motionId, c.runSpeed, c.facing, c.moveDir), c.want) << c.name;
    }
}

TEST_F(RunFront, TurnAroundRecordsItsGoalsAndRate) {
    set(554, 3000, 0, 0);
    plRunStepSelect(5, 0, 40000, 6400, 1000);
    ASSERT_EQ(motion.motionId, 187);
    EXPECT_EQ(p->faceGoal, 40000);
    EXPECT_EQ(p->turnGoal, 0);
    EXPECT_EQ(p->motionSpeed, 3000);
    EXPECT_EQ(p->turnRate, (65536 - 40000) / (34 - 2));
    EXPECT_EQ(motion.mirror, 1) << "40000 is not on the positive side of facing 0";
    set(554, 3000, 0, 0);
    plRunStepSelect(5, 0, 25000, 6400, 1000);
    EXPECT_EQ(motion.mirror, 0);
    // A motion of two frames or fewer gives no turn rate instead of a trap.
    for (int32_t frames : {2, 1, 0}) {
        sysMotionBankPtr->frameCount[187] = frames;
        set(554, 3000, 0, 0);
        plRunStepSelect(5, 0, 25000, 6400, 1000);
        EXPECT_EQ(p->turnRate, 0) << frames << " frames";
    }
}

TEST_F(RunFront, GuardedHandOverSetsTheMirror) {
    // No turn-around (the body already looks at faceTo): the mirror follows
    // the side of faceTo. With faceTo more than 112/256 off the run the
    // guarded run takes its backward run, which leaves the mirror alone.
    struct Case {
        const char* name;
        uint16_t motionId;
        uint8_t mirrorBefore;
        uint32_t faceTo;
        uint8_t want;
    };
    const Case cases[] = {
        {"faceTo on the positive side of runTo", 554, 0, 30000, 1},
        {"faceTo on the negative side", 554, 1, 36000, 0},
        {"a turning run motion swings its facing and flips the mirror", 182, 1, 30000, 0},
        {"... also from 0", 182, 0, 30000, 1},
    };
    for (const Case& c : cases) {
        set(c.motionId, 1000, uint16_t(c.faceTo), 0);
        motion.mirror = c.mirrorBefore;
        plRunStepSelect(5, 0, c.faceTo, 6400, 1000);
        EXPECT_EQ(motion.motionId, 283) << c.name;
        EXPECT_EQ(motion.mirror, c.want) << c.name;
    }
}

TEST_F(RunFront, Motion704RunsSlowerAtHalfTop) {
    // S = 6400 - 1024: braking from 5400 stops at 5376 (one step is 200).
    set(704, 5400, 0, 0);
    plRunStepSelect(5, 0, 0, 6400, 1000);
    EXPECT_EQ(p->runSpeed, 5376);
    // Below half the top speed S is passed on unchanged.
    set(704, 2000, 0, 0);
    plRunStepSelect(5, 0, 0, 3199, 1000);
    EXPECT_EQ(p->runSpeed, 2200);
    set(554, 5400, 0, 0);
    plRunStepSelect(5, 0, 0, 6400, 1000);
    EXPECT_EQ(p->runSpeed, 5600);
}

TEST_F(RunFront, SteeringSteps) {
    struct Case {
        const char* name;
        int32_t runSpeed;
        uint8_t timerB;
        bool lastToucher;
        float touchTimer;
        uint16_t facing, moveDir;
        uint16_t wantFacing, wantMove;
    };
    // runTo 0; the facing and the movement start on the positive side.
    const Case cases[] = {
        {"slow, long after a touch", 1000, 0, false, 200, 20000, 20000, 20000 - 4096, 20000 - 8192},
        {"just after a touch by another", 1000, 0, false, 16, 20000, 20000, 20000 - 2048, 20000 - 2048},
        {"the last toucher steers fast", 1000, 0, true, 16, 20000, 20000, 20000 - 4096, 20000 - 4096},
        {"timerB runs", 1000, 1, true, 200, 20000, 20000, 20000 - 2048, 20000 - 2048},
        {"above the top speed", 6401, 0, true, 200, 20000, 20000, 20000 - 2048, 20000 - 2048},
        {"fast: the movement follows the facing step", 4352, 0, false, 200, 20000, 20000, 20000 - 4096,
         20000 - 4096},
    };
    for (const Case& c : cases) {
        set(554, c.runSpeed, c.facing, c.moveDir);
        p->timerB = c.timerB;
        BallTouchTimer = c.touchTimer;
        LastToucherHistory[0] = c.lastToucher ? 5 : 7;
        plSteerRun(5, 0, 6400);
        EXPECT_EQ(p->facing, c.wantFacing) << c.name;
        EXPECT_EQ(p->moveDir, c.wantMove) << c.name;
    }
}

TEST_F(RunFront, SteeringSpeedTarget) {
    LastToucherHistory[0] = 5;
    // The body 48/256 and more off the run: the target drops by the movement's
    // difference / 8. Facing 32768 - 4096 after the step; movement 16384 off
    // after its 8192 step: 4352 - 2048 = 2304. Braking from 2400 stops there.
    set(554, 2400, 32768, 24576);
    plSteerRun(5, 0, 6400);
    EXPECT_EQ(p->moveDir, 16384);
    EXPECT_EQ(p->runSpeed, 2304);
    // timerB running: the target is the top speed.
    set(554, 2400, 32768, 24576);
    p->timerB = 3;
    plSteerRun(5, 0, 6400);
    EXPECT_EQ(p->runSpeed, 2600);
    p->timerB = 0;
    // Motions 18 and 24 steer but never touch the speed.
    for (uint16_t m : {18, 24}) {
        set(m, 2400, 32768, 24576);
        plSteerRun(5, 0, 6400);
        EXPECT_EQ(p->runSpeed, 2400) << m;
        EXPECT_NE(p->facing, 32768) << m;
    }
    // Motions 51 and 199 are limited to T(5120).
    set(51, 5100, 0, 0);
    plSteerRun(5, 0, 6400);
    EXPECT_EQ(p->runSpeed, 5120);
    set(554, 5100, 0, 0);
    plSteerRun(5, 0, 6400);
    EXPECT_EQ(p->runSpeed, 5300);
}

TEST_F(RunFront, GuardedRunReAims) {
    static MotionHeader header{};
    header.sectionEnd = 12;
    sysMotionBankPtr->headers[276] = &header;
    set(421, 3000, 0, 0);
    plSteerRun(5, 8192, 6400);
    EXPECT_EQ(motion.motionId, 276);
    EXPECT_EQ(p->facing, 4096) << "toward moveDir + 16384 by 4096";
    EXPECT_EQ(p->specialMove, 3);
    EXPECT_EQ(int(motion.frame), 0) << "frame 24 is past an empty bank's motion";
    set(276, 3000, 0, 0);
    motion.mirror = 1;
    plSteerRun(5, 8192, 6400);
    EXPECT_EQ(p->facing, 65536 - 4096);
    // Within 32/256 of the run the stride steering runs instead.
    set(276, 3000, 0, 0);
    p->specialMove = 0;
    plSteerRun(5, 8191, 6400);
    EXPECT_EQ(p->specialMove, 0);
    sysMotionBankPtr->headers[276] = nullptr;
}

TEST(DivByCount, GuardsZeroAndNegativeCounts) {
    EXPECT_EQ(plDivByCount(100, 7, -1), 14);
    EXPECT_EQ(plDivByCount(-100, 7, -1), -14);
    EXPECT_EQ(plDivByCount(100, 0, -1), -1);
    EXPECT_EQ(plDivByCount(100, -3, 5), 5);
}

// The turn-around's mirror: it follows the side of faceTo, except that the
// motions that hold their mirror keep it when the turn is almost a full
// reversal (112/256 or more).
TEST_F(RunFront, TurnAroundMirrorKeptByTheHoldingMotionsOnAReversal) {
    const uint16_t holding[] = {21, 22, 23, 33, 34, 35, 182, 190, 194, 195, 196, 197, 199};
    const uint16_t others[] = {20, 24, 32, 181, 191, 198, 554};
    struct Turn {
        uint16_t faceTo;  // runTo 0, facing 0
        bool reversal;    // 112/256 or more off the facing
        uint8_t side;     // the mirror the side of faceTo gives
    };
    const Turn turns[] = {{28672, true, 0}, {65536 - 28672, true, 1}, {28671, false, 0}, {65536 - 28671, false, 1}};
    for (const Turn& t : turns) {
        for (const uint8_t before : {0, 1}) {
            for (const uint16_t m : holding) {
                set(m, 3000, 0, 100);
                motion.mirror = before;
                plRunStepSelect(5, 0, t.faceTo, 6400, 1000);
                ASSERT_EQ(motion.motionId, 187) << m;
                EXPECT_EQ(motion.mirror, t.reversal ? before : t.side) << "motion " << m << " to " << t.faceTo;
            }
            for (const uint16_t m : others) {
                set(m, 3000, 0, 100);
                motion.mirror = before;
                plRunStepSelect(5, 0, t.faceTo, 6400, 1000);
                ASSERT_EQ(motion.motionId, 187) << m;
                EXPECT_EQ(motion.mirror, t.side) << "motion " << m << " to " << t.faceTo;
            }
        }
    }
}

// The guarded run re-aims 276 at twice its loop end (here 24 of 60 frames).
TEST_F(RunFront, GuardedRunReAimsAtTwiceTheLoopEnd) {
    static MotionHeader header{};
    header.sectionEnd = 12;
    sysMotionBankPtr->headers[276] = &header;
    sysMotionBankPtr->frameCount[276] = 60;
    set(421, 3000, 0, 0);
    plSteerRun(5, 8192, 6400);
    EXPECT_EQ(motion.motionId, 276);
    EXPECT_EQ(int(motion.frame), 24);
    sysMotionBankPtr->headers[276] = nullptr;
}

// A special move that re-aims (its goal along the run) takes the frame,
// except late in the sidesteps 26 and 27 (past 7000/10000 of them, frame 84
// of 120), where the run step follows at once.
TEST_F(RunFront, LateSidestepHandsOverToTheRunStep) {
    for (const uint16_t m : {26, 27}) {
        for (const float frame : {60.0f, 100.0f}) {
            set(m, 3000, 0, 0);
            motion.frame = frame;
            motion.playCount = 0;
            p->specialMove = 1;
            p->faceGoal = 0;
            sysMotionBankPtr->frameCount[m] = 120;
            const bool late = sysMotionGetPos(&motion) >= 7001;
            plRunStepSelect(5, 0, 0, 6400, 1000);
            // The run step speeds him up by its step of 200.
            EXPECT_EQ(p->runSpeed, late ? 3200 : 3000) << "motion " << m << " at frame " << frame;
        }
    }
}

}  // namespace
