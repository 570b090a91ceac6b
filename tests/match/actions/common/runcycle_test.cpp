// Changing direction while running: which turning motion starts, how fast it
// turns (also at the low simulation rates, where short motions leave no
// frames to turn over), and the steering of the running cycles.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/common/runcycle.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/speed.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "support/oneperson.h"

namespace {

class RunTurn : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        allMotionFrames(40);
        attachPerson();
        running(5000);
        mtBall->dir = 32768;  // the ball comes toward the runner: H = 12288 - 2048
        mtBall->touchKind = 0;
        BallHolder = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
    }
    void running(int32_t speed) {
        sysMotionStart(&motion, 554, 10);
        motion.mirror = 0;
        p->actionState = ACT_1_RUN;
        p->runSpeed = speed;
        p->facing = p->moveDir = 0;
        p->tiredness = 0;
    }
    // The motion frames a turning motion of the bank's length turns over at step.
    static int turnFrames(float step) { return motFramesAtSpeed(float(40 - 2), step); }
};

// A turn of an eighth of a circle either way can start a turning motion,
// one unit less never does; the two ways start the same motion, mirrored.
TEST_F(RunTurn, EighthOfATurnIsTheThreshold) {
    struct Case {
        uint32_t dir;
        int result;
        uint16_t motion;
        uint8_t mirror;
    };
    const Case cases[] = {{8192, 1, 694, 0}, {65536 - 8192, 1, 694, 1}, {8191, 0, 554, 0}, {65536 - 8191, 0, 554, 0}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(actStartRunTurn(5, c.dir, 0, 1000, 5000), c.result) << c.dir;
        EXPECT_EQ(motion.motionId, c.motion) << c.dir;
        EXPECT_EQ(motion.mirror, c.mirror) << c.dir;
        if (c.result) {
            EXPECT_EQ(p->turnRate, 8192 / (turnFrames(1.4f) - 4)) << c.dir;
            EXPECT_EQ(p->turnGoal, uint16_t(c.dir));
            EXPECT_EQ(p->faceGoal, uint16_t(c.dir));
            EXPECT_EQ(p->motionSpeed, 5000);
            EXPECT_FLOAT_EQ(motion.speed, 1.4f);
            EXPECT_EQ(motion.frame, 4.0f);
        }
    }
}

TEST_F(RunTurn, TurnChoiceBySpeedAndWidth) {
    struct Case {
        const char* name;
        int32_t speed, refSpeed, dist;
        uint8_t tiredness, state;
        uint32_t dir;
        int result;
        uint16_t motion;
        float frame;
    };
    const Case cases[] = {
        {"narrow, fast: 26", 7000, 0, 1000, 0, 1, 9000, 1, 26, 4.0f},
        {"narrow, out of reach: 26", 6700, 0, 1000, 0, 1, 9000, 1, 26, 4.0f},
        {"narrow at 4865: 694", 4865, 0, 1000, 0, 1, 9000, 1, 694, 4.0f},
        {"narrow at 4864: refused", 4864, 0, 1000, 0, 1, 9000, 0, 554, 10.0f},
        {"narrow, tired S4864 = 4744: 694", 4800, 0, 1000, 10, 1, 9000, 1, 694, 4.0f},
        {"narrow, too far: refused", 5000, 0, 2049, 0, 1, 9000, 0, 554, 10.0f},
        {"wide, slow: 698", 3000, 0, 1000, 0, 1, 12000, 1, 698, 2.0f},
        {"H = 12288 - 32768 / 16: 10240 is wide", 3000, 0, 1000, 0, 1, 10240, 1, 698, 2.0f},
        {"10239 is narrow, too slow for 694", 3000, 0, 1000, 0, 1, 10239, 0, 554, 10.0f},
        {"wide at 6912: 695", 6912, 0, 1000, 0, 1, 12000, 1, 695, 2.0f},
        {"wide, slow, pace 4352 wanted: 698", 3000, 4352, 1000, 0, 1, 12000, 1, 698, 2.0f},
        {"wide, slow, pace wanted: 695", 3000, 4353, 1000, 0, 1, 12000, 1, 695, 2.0f},
        {"wide at 4865: 695", 4865, 0, 1000, 0, 1, 12000, 1, 695, 2.0f},
        {"wide, 1281 away, under 18432: refused", 4865, 0, 1281, 0, 1, 12000, 0, 554, 10.0f},
        {"wide at a sprint: 19", 7000, 0, 1000, 0, 1, 12000, 1, 19, 4.0f},
        {"about turn, fast: 693", 5000, 0, 1000, 0, 1, 20480, 1, 693, 4.0f},
        {"about turn, slow: 697", 4000, 0, 1000, 0, 1, 20480, 1, 697, 4.0f},
        {"about turn at 4864: 697", 4864, 0, 1000, 0, 1, 20480, 1, 697, 4.0f},
        {"16384 close in: about turn", 4000, 0, 255, 0, 1, 16384, 1, 697, 4.0f},
        {"16384 at 256: a narrow or wide turn", 4000, 0, 256, 0, 1, 16384, 1, 698, 2.0f},
        {"standing: 193", 4000, 0, 1000, 0, 7, 20480, 1, 193, 6.0f},
        {"too slow to turn", 2047, 0, 1000, 0, 1, 20480, 0, 554, 10.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        running(c.speed);
        p->tiredness = c.tiredness;
        p->actionState = c.state;
        EXPECT_EQ(actStartRunTurn(5, c.dir, 0, c.dist, c.refSpeed), c.result) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(motion.frame, c.frame) << c.name;
        if (c.result) {
            EXPECT_EQ(p->motionSpeed, c.speed) << c.name;
        }
    }
}

// The wide turn at a sprint is blended in from the pose; it turns toward
// the reference direction, its mirror from the movement's side of it.
TEST_F(RunTurn, SprintTurnAimsAtTheReference) {
    running(7000);
    p->moveDir = 3000;
    p->facing = 3000;
    ASSERT_EQ(actStartRunTurn(5, 15000, 40000, 1000, 0), 1);
    EXPECT_EQ(motion.motionId, 19);
    EXPECT_EQ(motion.mirror, 1) << "moveDir 28536 on from refDir";
    EXPECT_EQ(p->turnGoal, 40000);
    EXPECT_EQ(p->faceGoal, 3000);
    EXPECT_EQ(p->motionSpeed, 7000);
    SetUp();
    running(7000);
    ASSERT_EQ(actStartRunTurn(5, 12000, 30000, 1000, 0), 1);
    EXPECT_EQ(motion.mirror, 0) << "moveDir 35536 on from refDir";
    EXPECT_EQ(p->turnGoal, 30000);
}

// Wide: D / (frames at 1.2 x the step - 2); narrow: - 4. Where that leaves
// no frames (short motions at 30 and 15 steps a second) the motion starts
// and does not turn, rather than dividing by nothing or less.
TEST_F(RunTurn, GuardedTurnRatesAtLowRates) {
    struct Case {
        float base;
        int32_t length, speed;
        uint32_t dir;
        uint16_t motion;
        int lead;
        float scale;
    };
    const Case cases[] = {
        {1.0f, 40, 3000, 12000, 698, 2, 1.2f}, {2.0f, 40, 3000, 12000, 698, 2, 1.2f},
        {4.0f, 40, 3000, 12000, 698, 2, 1.2f}, {4.0f, 8, 3000, 12000, 698, 2, 1.2f},   // 1 frame - 2
        {2.0f, 6, 3000, 12000, 698, 2, 1.2f},                                           // 2 frames - 2
        {1.0f, 40, 5000, 9000, 694, 4, 1.4f},  {2.0f, 10, 5000, 9000, 694, 4, 1.4f},   // 3 frames - 4
        {4.0f, 20, 5000, 9000, 694, 4, 1.4f},  {4.0f, 40, 5000, 9000, 694, 4, 1.4f},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionBankPtr->baseFrameStep = c.base;
        allMotionFrames(uint16_t(c.length));
        running(c.speed);
        ASSERT_EQ(actStartRunTurn(5, c.dir, 0, 1000, 0), 1) << c.base << "/" << c.length;
        ASSERT_EQ(motion.motionId, c.motion);
        const int n = motFramesAtSpeed(float(c.length - 2), c.scale * c.base) - c.lead;
        const int want = n > 0 ? int(c.dir) / n : 0;
        EXPECT_EQ(p->turnRate, want) << c.base << "/" << c.length << ": " << n << " frames";
        EXPECT_LE(p->turnRate, c.dir) << "never a negative rate";
    }
}

// The about turns: the rate to the new direction raised by 1.2 with the step;
// the referee's is 107, drawn mirrored the other way.
TEST_F(RunTurn, AboutTurnsAndTheReferee) {
    for (int person : {5, 0}) {
        SetUp();
        p->motion = nullptr;
        p = &mtPersons[person];
        p->motion = &motion;
        running(5000);
        ASSERT_EQ(actStartRunTurn(person, 25000, 0, 1000, 0), 1) << person;
        EXPECT_EQ(motion.motionId, person ? 693 : 107);
        EXPECT_EQ(motion.mirror, person ? 0 : 1) << person;
        EXPECT_FLOAT_EQ(motion.speed, 1.2f);
        EXPECT_EQ(motion.blendFrames, 6 + (person ? 0 : 2)) << "a changed mirror blends over 8";
        EXPECT_EQ(p->turnGoal, 25000);
        EXPECT_EQ(p->faceGoal, 25000);
        p->motion = nullptr;
        p = &mtPersons[5];
        p->motion = &motion;
    }
}

// Out of the stand: 193 turns the body a quarter beside the movement.
TEST_F(RunTurn, StandingTurn) {
    for (uint32_t ref : {10000u, 50000u}) {
        SetUp();
        running(3000);
        p->actionState = ACT_7_MOVE_TO_POSITION;
        ASSERT_EQ(actStartRunTurn(5, 32768, ref, 1000, 0), 1);
        EXPECT_EQ(motion.motionId, 193);
        const uint8_t mirror = ((0 - ref) & 0xFFFFu) <= 32768 ? 1 : 0;
        EXPECT_EQ(motion.mirror, mirror) << ref;
        EXPECT_EQ(p->turnGoal, mirror ? 65536 - 16384 : 16384) << ref;
        EXPECT_EQ(p->facing, mirror ? 65536 - 6144 : 6144) << ref;
        EXPECT_EQ(p->turnRate, (16384 - 6144) / (40 - 2)) << ref;
        EXPECT_EQ(p->actionStep, 128);
        EXPECT_EQ(motion.blendFrames, 6);
    }
}

TEST_F(RunTurn, Refusals) {
    struct Case {
        const char* name;
        uint8_t holder, awaits, state;
        uint16_t facing;
        int32_t dist;
        uint32_t dir, refDir;
    };
    const Case cases[] = {
        {"the facing 33 off the run", 0, 0, 1, 33 * 256, 1000, 12000, 0},
        {"a holder, the team awaits the ball, aimed along refDir", 9, 1, 1, 0, 641, 12000, 12000 + 64 * 256},
        {"the holder close in", 5, 0, 1, 0, 383, 12000, 0},
        {"the holder close in, narrow", 5, 0, 1, 0, 383, 9000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = c.holder;
        SideOutOfPossession[p->team & 1] = c.awaits;
        p->actionState = c.state;
        p->facing = c.facing;
        EXPECT_EQ(actStartRunTurn(5, c.dir, c.refDir, c.dist, 0), 0) << c.name;
        EXPECT_EQ(motion.motionId, 554) << c.name;
    }
    // The same holder cases a little farther on do turn.
    SetUp();
    BallHolder = 9;
    SideOutOfPossession[p->team & 1] = 1;
    EXPECT_EQ(actStartRunTurn(5, 12000, 12000 + 65 * 256, 641, 0), 1) << "refDir 65 off";
    SetUp();
    BallHolder = 5;
    EXPECT_EQ(actStartRunTurn(5, 12000, 0, 384, 0), 1);
    // In the tackle the last toucher turns as if 512 away.
    SetUp();
    p->actionState = ACT_12_TACKLE;
    LastToucherHistory[0] = 5;
    EXPECT_EQ(actStartRunTurn(5, 12000, 0, 5000, 0), 1);
}

class RunCycle : public RunTurn {};

// Without a turning motion the cycle changes: 43 for a small change, 194
// (other foot) when the new way lies between the facing and refDir, 196
// when the ball is on the turn's side; always 1.
TEST_F(RunCycle, CycleChoiceWhenNoTurnStarts) {
    struct Case {
        const char* name;
        uint32_t dir, refDir;
        uint16_t facing, moveDir, ballAngle;
        uint16_t motion;
        uint8_t mirror;
    };
    const Case cases[] = {
        {"22 off refDir: 43", 22 * 256, 0, 0, 22 * 256, 0, 43, 1},
        {"22 off refDir the other way: 43", 65536 - 22 * 256, 0, 0, 65536 - 22 * 256, 0, 43, 1},
        {"between facing and refDir: 194", 30 * 256, 0, 60 * 256, 30 * 256, 0, 194, 0},
        {"ball on the turn's side: 196", 30 * 256, 0, 0, 30 * 256, 0, 196, 1},
        {"ball on the other side: 43", 30 * 256, 0, 0, 30 * 256, 10 * 256, 43, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        p->facing = c.facing;
        p->moveDir = c.moveDir;
        p->angleToBall = c.ballAngle;
        p->curveTimer = 0;
        EXPECT_EQ(actStartTurnOrCycle(5, c.dir, c.refDir, 1000, 0), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(motion.mirror, c.mirror) << c.name;
        EXPECT_EQ(p->facing, c.moveDir) << c.name;
        EXPECT_EQ(p->runDir, c.moveDir);
        EXPECT_EQ(p->turnGoal, uint16_t(c.dir));
        EXPECT_EQ(p->curveTimer, FrameStepTable[6]);
    }
    SetUp();
    EXPECT_EQ(actStartTurnOrCycle(5, 12000, 0, 1000, 0), 1) << "a turn starts";
    EXPECT_EQ(motion.motionId, 695);
}

// The cycle's foot does not match the side of the new way: 1, nothing touched.
TEST_F(RunCycle, MismatchedFootAnswersOneAndLeavesAll) {
    struct Case {
        uint16_t motion;
        uint8_t mirror;
        uint32_t dir;
    };
    // m = 1 for dir on the positive side of the facing.
    const Case cases[] = {{43, 0, 4000}, {43, 1, 60000}, {196, 0, 4000}, {194, 1, 4000}};
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, c.motion, 10);
        motion.mirror = c.mirror;
        p->facing = p->moveDir = p->runDir = 1000;
        p->runSpeed = 5000;
        p->curveTimer = 3;
        EXPECT_EQ(actSteerRunCycle(5, c.dir + 1000, 6000), 1) << c.motion;
        EXPECT_EQ(p->facing, 1000);
        EXPECT_EQ(p->moveDir, 1000);
        EXPECT_EQ(p->runSpeed, 5000);
        EXPECT_EQ(p->curveTimer, 3);
        EXPECT_EQ(motion.motionId, c.motion);
    }
    // Straight on with no hold left: the curve is over.
    SetUp();
    sysMotionStart(&motion, 43, 10);
    p->curveTimer = 0;
    EXPECT_EQ(actSteerRunCycle(5, 32, 6000), 1);
}

// The facing turns by 1024 (less above S4352, +512 in the steered forms);
// 768 while receiving, outside open play or standing; the run follows it.
TEST_F(RunCycle, FacingTurnRates) {
    struct Case {
        const char* name;
        uint16_t motion;
        uint8_t mirror;
        int32_t speed;
        uint8_t receiveAux, state;
        uint32_t want;
    };
    const Case cases[] = {
        {"43 at 4352: 1024", 43, 1, 4352, 0, 1, 1024},
        {"43 at 4358: 1023", 43, 1, 4358, 0, 1, 1023},
        {"43 at 5952: 758", 43, 1, 5952, 0, 1, 1024 - 1600 / 6},
        {"45: +512", 45, 1, 4352, 0, 1, 1536},
        {"receiving: 768", 43, 1, 1000, 1, 1, 768},
        {"receiving, steered form: 768", 45, 1, 1000, 1, 1, 768},
        {"standing: 768", 43, 1, 1000, 0, 7, 768},
        {"outside open play: 768", 43, 1, 1000, 0, 101, 768},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, c.motion, 10);
        motion.mirror = c.mirror;
        p->runSpeed = c.speed;
        p->receiveAux = c.receiveAux;
        p->actionState = c.state == 101 ? 1 : c.state;
        if (c.state == 101) mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        p->curveTimer = 5;
        // 2000 off: 43 holds (no switch), 45 keeps its form.
        const uint32_t dir = c.motion == 45 ? 5000 : 2000;
        EXPECT_EQ(actSteerRunCycle(5, dir, 6000), 0) << c.name;
        EXPECT_EQ(p->facing, c.want) << c.name;
        EXPECT_EQ(p->moveDir, c.want);
        EXPECT_EQ(p->runDir, c.want);
    }
}

// A wider change switches 43 to its steered form 45 at the same frame once
// the hold has run low; a small one holds the cycle.
TEST_F(RunCycle, SwitchToTheSteeredFormAfterTheHold) {
    struct Case {
        uint32_t dir;
        uint8_t hold;
        uint16_t motion;
        uint8_t holdAfter;
    };
    const Case cases[] = {{2048, 5, 43, 6}, {2049, 5, 43, 5}, {2049, 3, 43, 3}, {2049, 2, 45, 6}, {2049, 0, 45, 6}};
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, 43, 10);
        motion.mirror = 1;
        p->curveTimer = c.hold;
        actSteerRunCycle(5, c.dir, 6000);
        EXPECT_EQ(motion.motionId, c.motion) << c.dir << " hold " << int(c.hold);
        EXPECT_EQ(p->curveTimer, c.holdAfter == 6 ? FrameStepTable[6] : c.holdAfter) << c.dir;
        if (c.motion == 45) {
            EXPECT_EQ(motion.frame, 10.0f);
            EXPECT_EQ(motion.blendFrames, 4);
        }
    }
    // Back from 45 once the way is near: 43 a tenth of the play section on.
    SetUp();
    sysMotionStart(&motion, 45, 10);
    motion.mirror = 1;
    p->curveTimer = 0;
    const int pos = sysMotionGetPos(&motion);
    actSteerRunCycle(5, 1000, 6000);
    EXPECT_EQ(motion.motionId, 43);
    EXPECT_EQ(motion.frame, float(sysMotionPosToFrame(43, pos + 1000, 0)));
}

// The other-foot cycles: 194/195 steer with the side flipped, 196/197 like
// 43/45; the steered forms hold while the way stays wide.
TEST_F(RunCycle, OtherCycleForms) {
    struct Case {
        const char* name;
        uint16_t motion;
        uint8_t mirror, hold;
        uint32_t dir;
        uint16_t wantMotion, wantFacing;
        uint8_t wantHold;
    };
    const Case cases[] = {
        {"194, wide: into 195, turned with the flipped side", 194, 0, 0, 3000, 195, 1536, 6},
        {"194, narrow: held, turned", 194, 0, 5, 1000, 194, 1000, 6},
        {"195, wide: held", 195, 0, 5, 3000, 195, 1536, 6},
        {"195, narrow: back to 194", 195, 0, 0, 1000, 194, 1000, 6},
        {"196, wide: into 197", 196, 1, 0, 3000, 197, 1536, 6},
        {"197, wide: held", 197, 1, 5, 3000, 197, 1536, 6},
        {"197, narrow, held long, same side: kept", 197, 1, 5, 1000, 197, 1000, 5},
        {"197, other side: back to 196, no turn", 197, 0, 5, 1000, 196, 0, 6},
        {"197, wide on the other side: back to 196", 197, 0, 0, 3000, 196, 0, 6},
        {"any other motion: only the turn", 554, 1, 5, 1000, 554, 1000, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, c.motion, 10);
        motion.mirror = c.mirror;
        p->runSpeed = 4000;
        p->curveTimer = c.hold;
        EXPECT_EQ(actSteerRunCycle(5, c.dir, 6000), 0) << c.name;
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.name;
        EXPECT_EQ(motion.mirror, c.mirror) << c.name;
        EXPECT_EQ(p->facing, c.wantFacing) << c.name;
        EXPECT_EQ(p->curveTimer, c.wantHold) << c.name;
    }
}

// The run speed: never a target under 3072; on a tight curve the speed only
// falls to 95 % a frame.
TEST_F(RunCycle, RunSpeedForTheNewWay) {
    struct Case {
        const char* name;
        int32_t speed, runTarget;
        uint8_t touchWait;
        uint32_t dir;
        int32_t target;  // -1: 95 % of the speed; -2: S6400 - D / 4 from the new facing
    };
    const Case cases[] = {
        {"after a touch: up to S6400", 3000, 9000, 1, 2000, 6400},
        {"after a touch near S6400", 6300, 9000, 1, 2000, 6400},
        {"straight on: up to S5888", 3000, 9000, 0, 1024, 5888},
        {"straight on near S5888", 5800, 9000, 0, 700, 5888},
        {"a curve: S6400 - D / 4", 3000, 9000, 0, 2000, -2},
        {"a curve near its limit", 6000, 9000, 0, 2000, -2},
        {"a curve, low target: S4352", 3000, 1000, 0, 2000, 4352},
        {"faster than the curve allows: 95 %", 6300, 9000, 0, 2000, -1},
        {"touch, low target: never under 3072", 1000, 1000, 1, 2000, 3072},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, 43, 10);
        motion.mirror = 1;
        p->curveTimer = 5;
        p->runSpeed = c.speed;
        p->timerB = c.touchWait;
        mtPersons[6] = *p;  // the same person, to show the approach to the target
        actSteerRunCycle(5, c.dir, c.runTarget);
        if (c.target == -1) {
            EXPECT_EQ(p->runSpeed, c.speed * 95 / 100) << c.name;
            continue;
        }
        mtPersons[6].facing = p->facing;
        mtPersons[6].moveDir = p->moveDir;
        const int32_t target = c.target == -2 ? 6400 - int32_t(mtAngleDiff(p->moveDir, c.dir) / 4) : c.target;
        ASSERT_LT(mtPersons[6].runSpeed, target) << c.name;
        plApproachRunSpeed(6, target, 32);
        EXPECT_EQ(p->runSpeed, mtPersons[6].runSpeed) << c.name;
        EXPECT_NE(p->runSpeed, c.speed) << c.name;
    }
    mtPersons[6].motion = nullptr;
}

}  // namespace
