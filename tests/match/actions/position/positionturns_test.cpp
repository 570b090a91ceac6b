// Turns out of a run and the run variants of the move-to-position state: the
// bands of the brake and the large turns, the variants' facing and their
// hysteresis.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/position/position.h"
#include "match/actions/position/positionturns.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class PositionTurns : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtFrameCounter = 0;
        allMotionFrames(40);
        attachPerson();
        mtSetRandomSeed(31);
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->wantSpeed = 3000;
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->motionSpeed = 0;
        p->facing = facing;
        p->moveDir = moveDir;
        p->actionStep = 1;
        p->stateTimer = 0;
        p->tiredness = 0;
    }
};

// The brake for a change of direction at speed, by the coarse angle between
// the look direction and the movement.
TEST_F(PositionTurns, BrakeTurnBands) {
    struct Case {
        const char* name;
        uint16_t motion;
        int32_t speed;
        uint16_t facing;
        uint32_t look;
        uint16_t wantMotion, wantStep;
    };
    // (576 - t) x 12 = 6912 is the line between the sharp turn and the pose blend.
    const Case cases[] = {
        {"24 off: stop", 182, 6000, 0, 24 * 256, 182, 10},
        {"25 off, fast: sharp turn 192", 182, 6913, 0, 25 * 256, 192, 1},
        {"25 off at 6912: pose blend into 200", 182, 6912, 0, 25 * 256, 200, 11},
        {"104 off with the body toward the look: stop", 182, 6000, 104 * 256, 104 * 256, 182, 10},
        {"104 off, body 65 away: pose blend", 182, 6000, 39 * 256, 104 * 256, 200, 11},
        {"from 276: to its section end and stopping", 276, 6000, 0, 60 * 256, 276, 11},
        {"from 1 beyond 24: 1 again, stop", 1, 6000, 0, 60 * 256, 1, 10},
    };
    for (const Case& c : cases) {
        set(c.motion, c.speed, c.facing, 0);
        actMoveBrakeTurn(5, c.look);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
    }
    // The sharp turn commits the move for two frames.
    set(182, 6913, 0, 0);
    p->specialMove = 0;
    actMoveBrakeTurn(5, 25 * 256);
    EXPECT_EQ(p->specialMove, FrameStepTable[2]);
    EXPECT_EQ(p->motionSpeed, 6913);
    EXPECT_EQ(p->gaitCode, 255);
}

// The large change of direction by the playing motion, the speed and the
// fine angle from the facing to the new direction.
TEST_F(PositionTurns, LargeTurnBands) {
    struct Case {
        const char* name;
        uint16_t motion;
        int32_t speed;
        uint16_t facing, moveDir;
        uint32_t look, dir;
        int32_t wantSpeed;
        uint16_t wantMotion, wantStep;
    };
    const Case cases[] = {
        {"body 96 off, moving along: spin 3", 554, 3000, 32768, 0, 0, 0, 3000, 3, 1},
        {"from the back-pedal: 104", 2, 3000, 0, 0, 0, 10000, 3000, 104, 1},
        {"from a variant: shuffle step", 279, 3000, 0, 0, 0, 10000, 3000, 279, 32},
        {"standing, target behind, ball ahead: back-pedal 2", 0, 0, 0, 0, 0, 32768, 3000, 2, 48},
        {"standing, target behind, 24575 from the ball: shuffle step", 0, 0, 0, 0, 8193, 32768, 3000, 0, 32},
        {"standing, look ahead: shuffle step", 0, 0, 0, 0, 0, 20000, 3000, 0, 32},
        {"from 276 back the other way: stop", 276, 3000, 0, 0, 0, 24576, 3000, 276, 10},
        {"from 276 a quarter: 105", 276, 3000, 0, 0, 0, 16384, 3000, 105, 1},
        {"from 276 wanting pace: 367", 276, 3000, 0, 0, 0, 16384, 5000, 367, 1},
        {"running, 7680 off and along: 105", 554, 3000, 0, 7680, 0, 7680, 3000, 105, 1},
        // The curved run: no turning motion for a moveDir already along dir;
        // 30 off the look with the ball on the turn's side: the cycle 196.
        {"running, 7679 off: the curved run", 554, 3000, 0, 7679, 0, 7679, 3000, 196, 1},
        {"running, 7680 off, movement 25 off: the curved run", 554, 3000, 0, 1280, 0, 7680, 3000, 196, 1},
        {"slow, 8193 off: 105", 554, 1024, 0, 0, 0, 8193, 3000, 105, 1},
        {"slow, 8192 off, slow wanted: 191", 554, 1024, 0, 0, 0, 8192, 3000, 191, 23},
        {"slow, 8192 off, pace wanted: 182", 554, 1024, 0, 0, 0, 8192, 5000, 182, 1},
        {"slow, 4096 off, slow wanted: 696", 554, 1024, 0, 0, 0, 4096, 3000, 696, 23},
        {"slow, 4096 off, pace wanted: 704", 554, 1024, 0, 0, 0, 4096, 5000, 704, 1},
    };
    for (const Case& c : cases) {
        set(c.motion, c.speed, c.facing, c.moveDir);
        p->wantSpeed = c.wantSpeed;
        const uint32_t fd = mtAngleDiff(c.facing, c.dir);
        actMoveTurnBig(5, c.look, c.dir, fd, 1u << 20);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
    }
}

// Each variant keeps its own body angle to the run while steering.
TEST_F(PositionTurns, VariantFacingTargets) {
    struct Case {
        uint16_t motion;
        uint8_t mirror;
        uint16_t want;
    };
    // Run direction 0, look direction 20000, movement along the run; one
    // frame of 1024 at most from a facing already on target shows the target.
    const Case cases[] = {
        {279, 0, 0},     {292, 0, 0},     {280, 0, 8192},  {280, 1, 57344}, {293, 1, 57344}, {281, 0, 16384},
        {294, 1, 49152}, {287, 0, 16384}, {278, 0, 20000}, {291, 0, 24576}, {284, 1, 40960}, {277, 0, 32768},
        {290, 0, 20000}, {283, 0, 20000},
    };
    for (const Case& c : cases) {
        set(c.motion, 2000, c.want, 0);
        motion.mirror = c.mirror;
        p->lookDir = 20000;
        EXPECT_EQ(actSteerRunVariant(5, 0), 0u) << c.motion;
        EXPECT_EQ(p->facing, c.want) << c.motion;
    }
    // A target more than 80 off the movement brakes the variant instead.
    set(293, 3000, 0, 0);
    actSteerRunVariant(5, 81 * 256);
    EXPECT_EQ(p->runSpeed, 3000 - 1024);
    EXPECT_EQ(p->moveDir, 0);
    // Only the forward variant varies its stride, one draw a frame.
    set(279, 2000, 0, 0);
    const uint32_t seed = mtGetRandomSeed();
    actSteerRunVariant(5, 0);
    EXPECT_NE(mtGetRandomSeed(), seed);
    set(280, 2000, 8192, 0);
    const uint32_t seed2 = mtGetRandomSeed();
    actSteerRunVariant(5, 0);
    EXPECT_EQ(mtGetRandomSeed(), seed2);
}

// Shuffling (second set) with the angle near a border keeps its variant:
// the diagonal 293 holds up to 52 and gives way to the sideways 294 at 53.
TEST_F(PositionTurns, ShuffleHysteresis) {
    struct Case {
        uint16_t playing;
        uint32_t d;
        uint16_t want;
    };
    const Case cases[] = {{293, 46, 293}, {293, 48, 293}, {293, 50, 293}, {293, 52, 293}, {293, 53, 294},
                          {294, 44, 294}, {294, 43, 293}, {294, 84, 294}, {294, 85, 291}, {292, 20, 292},
                          {292, 21, 293}, {290, 108, 290}, {290, 107, 291}, {0, 48, 294},   {0, 47, 293}};
    for (const Case& c : cases) {
        set(c.playing, 1000, 0, 0);
        p->actionStep = 32;
        p->stateTimer = 5;  // no run-mode choice this frame
        p->pos[0] = p->pos[2] = 0.0f;
        p->targetX = 2000.0f;
        p->targetZ = 0.0f;
        p->arriveDist2 = 0;
        p->index = 5;
        mtFrameCounter = 1;  // the person's own frame: the direction is recomputed, the look kept
        p->lookDir = uint16_t(c.d * 256);
        p->facing = p->lookDir;  // the body already looks there: no step turn to it
        actMoveShuffle(5, 2000u * 2000u, 1u << 24);
        EXPECT_EQ(motion.motionId, c.want) << c.playing << " at " << c.d;
    }
}

// Back-pedalling with the sideways 281 when the target crosses to the ball's
// other side: the backward run 277 with a fixed direction for T[16] frames.
TEST_F(PositionTurns, BackpedalSideFlipRunsBackward) {
    set(281, 300, 0, 0);
    motion.frame = 0.0f;  // outside the play section that keeps 281 whatever the angle
    motion.mirror = 1;
    p->actionStep = 40;
    p->stateTimer = 5;
    p->stateAux = 0;
    p->targetX = 2000.0f;
    p->targetZ = 0.0f;
    p->arriveDist2 = 0;
    mtFrameCounter = 1;
    p->lookDir = 60 * 256;  // the target on the negative side of the look: mirror 0 wanted
    actMoveBackpedal(5, 2000u * 2000u, 1u << 24);
    EXPECT_EQ(motion.motionId, 277);
    EXPECT_EQ(p->stateAux, FrameStepTable[16]);
    EXPECT_EQ(uint16_t(p->stateWordB), uint16_t(60 * 256 + 32768));
    EXPECT_FLOAT_EQ(motion.speed, 1.4f);
    // The same side keeps the sideways run.
    set(281, 300, 0, 0);
    motion.mirror = 0;
    p->stateAux = 0;
    actMoveBackpedal(5, 2000u * 2000u, 1u << 24);
    EXPECT_EQ(motion.motionId, 281);
    EXPECT_EQ(p->stateAux, 0);
}

// The start of a run turn: the turn motion 182 on the caller's side, the
// slow jog 191 when slow is wanted, or the other side blended over.
TEST_F(PositionTurns, RunTurnStart) {
    set(279, 2000, 0, 0);
    actMoveStartRunTurn(5, 1, 8192);
    EXPECT_EQ(motion.motionId, 909);
    EXPECT_EQ(p->actionStep, 27);
    set(692, 2000, 0, 0);
    actMoveStartRunTurn(5, 1, 8192);
    EXPECT_EQ(motion.motionId, 182);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->actionStep, 64);
    actMoveStartRunTurn(5, 1, 8192);  // slow wanted (3000 at most cruise)
    EXPECT_EQ(motion.motionId, 191);
    EXPECT_EQ(p->actionStep, 23);
    set(182, 2000, 0, 0);
    actMoveStartRunTurn(5, 1, 8192);
    EXPECT_EQ(motion.mirror, 1);
    EXPECT_EQ(p->actionStep, 1);
    EXPECT_EQ(p->gaitCode, 255);
}

}  // namespace
