// The buffered kick: when it waits, when its kind's starter runs, and that a
// refusing starter leaves the person as it found him.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/actions/command/bufferedkick.h"
#include "match/actions/clearance/clearance.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "support/shotsetup.h"

namespace {

class BufferedKick : public ShotSetup {
protected:
    void SetUp() override {
        ShotSetup::SetUp();
        ForcedDirCode = 0x10;
        mtBall->dir = 32768;
        layBall(8150.0f, -28.0f, 0.0f);
        BallTouchTimer = 1000.0f;  // long past the reaction time
        strikeFilter().motions = {238, 240};  // the drives a ball straight ahead gets
    }
    // Distinctive values in every field of the saved group.
    void fillGroup() {
        p->wantSpeed = 1111;
        p->strikeDir = -2222;
        p->strikeSpeed = 3333;
        p->stateWordA = 4444;
        p->stateWordB = 5555;
        p->kickRunSpeed = 6666;
        p->flickPower = 7777;
        p->wantDir = 8888;
        p->auxDir = 9999;
        p->lookDir = 1212;
        p->waitCount = 13;
        p->stateAux = 14;
        p->moveDelay = 15;
        p->kickBallDist = 1616;
        p->kickAux = 1717;
        // The pass target's words, which the receive run keeps its meet point in.
        p->passTargetX = 1818;
        p->passTargetZ = -1919;
        p->passLead = 2020;
        p->passFlags = 23;
    }
    void expectGroup(const char* name) {
        EXPECT_EQ(p->wantSpeed, 1111) << name;
        EXPECT_EQ(p->strikeDir, -2222) << name;
        EXPECT_EQ(p->strikeSpeed, 3333) << name;
        EXPECT_EQ(p->stateWordA, 4444) << name;
        EXPECT_EQ(p->stateWordB, 5555) << name;
        EXPECT_EQ(p->kickRunSpeed, 6666) << name;
        EXPECT_EQ(p->flickPower, 7777u) << name;
        EXPECT_EQ(p->wantDir, 8888) << name;
        EXPECT_EQ(p->auxDir, 9999) << name;
        EXPECT_EQ(p->lookDir, 1212) << name;
        EXPECT_EQ(p->waitCount, 13) << name;
        EXPECT_EQ(p->stateAux, 14) << name;
        EXPECT_EQ(p->moveDelay, 15) << name;
        EXPECT_EQ(p->kickBallDist, 1616) << name;
        EXPECT_EQ(p->kickAux, 1717) << name;
        EXPECT_EQ(p->passTargetX, 1818) << name;
        EXPECT_EQ(p->passTargetZ, -1919) << name;
        EXPECT_EQ(p->passLead, 2020) << name;
        EXPECT_EQ(p->passFlags, 23) << name;
    }
};

// The holder keeps charging while the shot button is held and the gauge is
// below 64; a released button or a full gauge lets the shot go.
TEST_F(BufferedKick, HeldShotWaitsForTheGauge) {
    struct Case {
        const char* name;
        uint8_t holder;
        uint32_t held;
        uint8_t power;
        int started;
    };
    const Case cases[] = {
        {"holder, held, empty gauge: waits", 5, 0x8000, 0, 0},
        {"holder, held, 63: waits", 5, 0x8000, 63, 0},
        {"holder, held, 64: shoots", 5, 0x8000, 64, 1},
        {"holder, released at 10: shoots", 5, 0, 10, 1},
        {"not the holder, held: shoots", 0, 0x8000, 10, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = c.holder;
        p->resumeState = ACT_4_SHOT;
        p->heldWord = c.held;
        p->kickPower = c.power;
        fillGroup();
        ASSERT_EQ(actPrepareBufferedKick(5), c.started) << c.name;
        if (c.started) {
            EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << c.name;
            EXPECT_EQ(p->actionState, ACT_4_SHOT) << c.name;
            // The gauge picks the drive: 238 above 55.
            EXPECT_EQ(motion.motionId, c.power > 55 ? 238 : 240) << c.name;
        } else {
            EXPECT_EQ(p->resumeState, ACT_4_SHOT) << c.name;
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
            expectGroup(c.name);
        }
    }
}

// The gauge rises across the frames the button is held, and the shot goes
// on the call that finds it full.
TEST_F(BufferedKick, ChargingAcrossFrames) {
    BallHolder = 5;
    p->resumeState = ACT_4_SHOT;
    p->heldWord = 0x8000;
    int frames = 0;
    while (actPrepareBufferedKick(5) == 0 && frames < 10) {
        p->kickPower = uint8_t(p->kickPower + 16);  // what the gauge step adds each frame
        frames++;
    }
    EXPECT_EQ(frames, 4);  // 0, 16, 32, 48 wait; 64 goes
    EXPECT_EQ(p->actionState, ACT_4_SHOT);
}

TEST_F(BufferedKick, RefusingKindsRestoreTheGroup) {
    struct Case {
        const char* name;
        uint8_t kind;
        float ballY;
    };
    // Shots no strike meets, low strikes and headers that find nothing,
    // clearances that choose nothing, and a kind no starter knows.
    const Case cases[] = {
        {"shot, no strike", 4, -28.0f},  {"low strike, no header", 5, -28.0f}, {"high strike, no header", 6, -900.0f},
        {"volley kind 36", 36, -28.0f},  {"clearance 10", 10, -28.0f},          {"clearance 65", 65, -28.0f},
        {"clearance 37", 37, -28.0f},    {"unknown kind", 99, -28.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        strikeFilter().motions = {999};
        layBall(8150.0f, c.ballY, 0.0f);
        p->resumeState = c.kind;
        fillGroup();
        EXPECT_EQ(actPrepareBufferedKick(5), 0) << c.name;
        EXPECT_EQ(p->resumeState, c.kind) << c.name;
        expectGroup(c.name);
    }
}

// A receive run with a kick buffered: the kick is aimed on the run's ball
// (a clearance, or a low strike toward a team-mate) and finds no motion, and
// the run goes on to the meet point, strike frame and re-plan mark it
// stored, not to where the refused kick was aimed.
TEST_F(BufferedKick, RefusedKickLeavesTheRunsMeetPoint) {
    struct Case {
        const char* name;
        uint8_t kind, mate;
    };
    const Case cases[] = {{"clearance", 10, 0}, {"low strike to a team-mate", 5, 8}};
    for (const Case& c : cases) {
        SetUp();
        strikeFilter().motions = {999};
        if (c.mate) {
            presentPerson(c.mate);
            mtPersons[c.mate].pos[0] = 6000.0f;
            mtPersons[c.mate].pos[2] = 1500.0f;
            refresh();
        }
        p->actionState = ACT_27_RECEIVE_RUN;
        p->actionStep = 2;
        p->resumeState = c.kind;
        p->targetPerson = c.mate;
        p->stateWordC = uint32_t(int32_t(7900));  // the stored meet point (x, z) and its height
        p->stateWordD = -300;
        p->stateWordE = 28;
        p->strikeFrame = 11;
        p->contactDist = 32767;  // the last re-plan's mark
        EXPECT_EQ(actPrepareBufferedKick(5), 0) << c.name;
        EXPECT_EQ(p->actionState, ACT_27_RECEIVE_RUN) << c.name;
        EXPECT_EQ(int32_t(p->stateWordC), 7900) << c.name;
        EXPECT_EQ(p->stateWordD, -300) << c.name;
        EXPECT_EQ(p->stateWordE, 28) << c.name;
        EXPECT_EQ(p->strikeFrame, 11) << c.name;
        EXPECT_EQ(p->contactDist, 32767) << c.name;
    }
}

// A pass toward a ball that will cross the touch line, with the facing a
// quarter turn off the restart direction in the own half, becomes a long
// kick; the next call starts it.
TEST_F(BufferedKick, PassOverTheTouchLineBecomesALongKick) {
    struct Case {
        const char* name;
        uint16_t facing;
        float x, predZ;
        uint8_t kindAfter;
    };
    const Case cases[] = {
        {"quarter turn, own half, ball out", 16384, 2000.0f, 9000.0f, 9},
        {"32/256 off", 8192, 2000.0f, -9000.0f, 9},
        {"96/256 off", 24576, 2000.0f, 9000.0f, 9},
        {"31/256 off: stays a pass", 7936, 2000.0f, 9000.0f, 8},
        {"97/256 off: stays a pass", 24832, 2000.0f, 9000.0f, 8},
        {"side-signed x 4096: stays a pass", 16384, 4096.0f, 9000.0f, 8},
        {"ball stays in: stays a pass", 16384, 2000.0f, 8729.0f, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        p->pos[0] = c.x;
        p->facing = c.facing;
        p->kickMode = 4;
        mtBall->predZ[FrameStepTable[32]] = c.predZ;
        p->resumeState = ACT_8_PASS;
        fillGroup();
        EXPECT_EQ(actPrepareBufferedKick(5), 0) << c.name;
        EXPECT_EQ(p->resumeState, c.kindAfter) << c.name;
        expectGroup(c.name);
        if (c.kindAfter != 9) continue;
        // The long kick waits while the ball is held up and the facing runs with it.
        BallHolder = 0;
        strikeFilter().motions.clear();  // any cross motion meets the ball
        taiStrikeInterim.angledKick = 1;   // and the turn-back or side-foot strike for any turn
        taiStrikeInterim.dribbleTouch = 1;
        ASSERT_EQ(actPrepareBufferedKick(5), 1) << c.name;
        EXPECT_EQ(p->actionState, ACT_9_CROSS) << c.name;
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << c.name;
    }
}

// A pass aims the free kick direction from the facing toward the stick (or
// the pad's direction), at most 20480 round; a pass without a receiver
// becomes a long kick.
TEST_F(BufferedKick, PassAimAndNoReceiver) {
    struct Case {
        const char* name;
        uint8_t kickMode;
        uint16_t stickStrength, stickAngle;
        uint8_t receiver;
        uint16_t wantKickDir;
        uint8_t kindAfter;
    };
    const uint16_t pad = uint16_t(mtAngleApproach(plGetDir8(5), 0, 20480));
    const Case cases[] = {
        {"stick pushed: toward it, capped", 0, 5, 30000, 3, 20480, 8},
        {"stick a little off", 0, 5, 4000, 3, 4000, 8},
        {"stick idle: the pad's direction", 0, 0, 30000, 3, pad, 8},
        {"kick mode 4 keeps its direction", 4, 5, 30000, 3, 777, 8},
        {"no receiver: a long kick", 0, 5, 4000, 128, 4000, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        p->resumeState = ACT_8_PASS;
        p->kickMode = c.kickMode;
        p->kickDir = 777;
        p->stickStrength = c.stickStrength;
        p->stickAngle = c.stickAngle;
        p->targetPerson = c.receiver;
        EXPECT_EQ(actPrepareBufferedKick(5), 0) << c.name;  // the interim pass choice starts nothing
        EXPECT_EQ(p->kickDir, c.wantKickDir) << c.name;
        EXPECT_EQ(p->resumeState, c.kindAfter) << c.name;
    }
}

// A pass the choice starts plays in the pass state, whichever state buffered
// it: the kick's step belongs to the pass state, where another state's same
// number would mean something else or nothing.
TEST_F(BufferedKick, StartedPassPlaysInThePassState) {
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {"from a first touch", 14, 128},
        {"from the run", 1, 16},
        {"from the pass state's wait", 8, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionState = c.state;
        p->actionStep = c.step;
        p->resumeState = ACT_8_PASS;
        p->kickMode = 4;        // aimed freely ...
        p->kickDir = 32768;     // ... straight back: the turn-back strike
        taiStrikeInterim.angledKick = 1;
        ASSERT_EQ(actPrepareBufferedKick(5), 1) << c.name;
        EXPECT_EQ(p->actionState, ACT_8_PASS) << c.name;
        EXPECT_EQ(p->actionStep, 7) << c.name;
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << c.name;
    }
}

// A low strike held with the hold button waits up to a quarter second of
// calls while nobody is near the ball's point; an opponent there lets it go
// at once.
TEST_F(BufferedKick, HeldLowStrikeWaitsAQuarterSecond) {
    struct Case {
        const char* name;
        bool opponentNear;
        int calls;
    };
    const Case cases[] = {{"nobody near: 60 / 4 calls wait", false, 16}, {"an opponent at the ball", true, 1}};
    for (const Case& c : cases) {
        SetUp();
        if (c.opponentNear) {
            presentPerson(13);
            mtPersons[13].pos[0] = 8200.0f;
            refresh();
        }
        BallHolder = 5;
        p->actionState = ACT_5_KICK;  // the strike state already runs: the kind only has to go
        p->resumeState = ACT_5_KICK;
        p->heldWord = 0x1000;
        int calls = 0, started = 0;
        while (!started && calls < 40) {
            started = actPrepareBufferedKick(5);
            calls++;
        }
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << c.name;
        EXPECT_EQ(p->kickBytes[0], c.calls) << c.name;
    }
}

// The long kick waits for eight frames of its count while the holder runs
// with the ball; the lob button, pressed from the second count, raises the
// kick mode each call.
TEST_F(BufferedKick, LongKickCountsAndLobs) {
    strikeFilter().motions.clear();  // any cross motion meets the ball
    BallHolder = 5;
    mtBall->dir = 0;
    p->resumeState = ACT_9_CROSS;
    int calls = 0, started = 0;
    while (!started && calls < 40) {
        p->commandWord = 0x2000;
        started = actPrepareBufferedKick(5);
        calls++;
    }
    EXPECT_EQ(calls, FrameStepTable[8]);
    EXPECT_EQ(p->actionState, ACT_9_CROSS);
    EXPECT_EQ(p->kickMode, FrameStepTable[8] - FrameStepTable[2] + 1);
    // A ball running off the facing does not wait.
    SetUp();
    strikeFilter().motions.clear();
    BallHolder = 5;
    mtBall->dir = 16384;
    p->resumeState = ACT_9_CROSS;
    EXPECT_EQ(actPrepareBufferedKick(5), 1);
}

TEST_F(BufferedKick, MotionAndReactionGates) {
    struct Case {
        const char* name;
        uint16_t motionId;
        float frame, touchTimer, flightKind;
        int started;
    };
    const Case cases[] = {
        {"motion 58 before frame 35", 58, 34.0f, 1000.0f, 0, 0},
        {"motion 58 at frame 35", 58, 35.0f, 1000.0f, 0, 1},
        {"still reacting to the ball", 17, 0.0f, 5.0f, 0, 0},
        {"the ball in flight kind 12", 17, 0.0f, 1000.0f, 12, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, c.motionId, 0);
        motion.frame = c.frame;
        BallTouchTimer = c.touchTimer;
        mtBall->touchKind = uint16_t(c.flightKind);
        p->resumeState = ACT_4_SHOT;
        EXPECT_EQ(actPrepareBufferedKick(5), c.started) << c.name;
        EXPECT_EQ(p->resumeState, c.started ? 255 : 4) << c.name;
    }
}

// Without a buffered kick the call offers nothing until the pad gives a
// direction; then only the holder past his reaction may turn (the turn
// chooser, not built, starts nothing yet).
TEST_F(BufferedKick, NoBufferNoDirectionNothing) {
    ForcedDirCode = 0;
    BallHolder = 5;
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_EQ(actPrepareBufferedKick(5), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(mtGetRandomSeed(), seed);
}

// A computer player's "go up" press is read as the kick 5 (or 36, which the
// receive run buffers as 5); the buffered strike of a ball still high at
// ten frames ahead is started only as a header, through the aerial receive
// planner, and never as a kick. The line between the two is the body-size
// scaled height (-250 for size 0, -509 for size 63): at it the kick goes.
int headerPlans = 0, headerAnswer = 0;
int stubPlanReceive(int person, float) {
    headerPlans++;
    if (!headerAnswer) return 0;
    mtPersons[person].actionState = ACT_36_AERIAL_RECEIVE;
    mtPersons[person].actionStep = 3;
    return 1;
}

TEST_F(BufferedKick, HighBufferedStrikeIsAHeader) {
    struct Case {
        const char* name;
        uint8_t kind;
        uint32_t size;  // body size, the 6-bit field
        float ballY;
        int fits;  // the planner finds a header
        int plans, result, state;
        uint8_t resume;
    };
    const Case cases[] = {
        {"5, size 0, at the line: the kick", 5, 0, -250.0f, 1, 0, 1, 5, 255},
        {"5, size 0, one above: the header", 5, 0, -251.0f, 1, 1, 1, 36, 255},
        {"6 above: the header", 6, 0, -400.0f, 1, 1, 1, 36, 255},
        {"36 above: the header", 36, 0, -400.0f, 1, 1, 1, 36, 255},
        {"38 above: the header", 38, 0, -400.0f, 1, 1, 1, 36, 255},
        {"5, size 63, at its line: the kick", 5, 63, -509.0f, 1, 0, 1, 5, 255},
        {"5, size 63, one above: the header", 5, 63, -510.0f, 1, 1, 1, 36, 255},
        {"5 above, no header fits: stays buffered", 5, 0, -400.0f, 0, 1, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersonSquad(p)->ability[9] = c.size << 14;
        headerPlans = 0;
        headerAnswer = c.fits;
        actClearCalls.planReceive = stubPlanReceive;
        layBall(8150.0f, c.ballY, 0.0f);
        p->controlByte = 1;
        p->actionState = ACT_5_KICK;  // the strike state already runs: the low kind only has to go
        p->resumeState = c.kind;
        EXPECT_EQ(actPrepareBufferedKick(5), c.result) << c.name;
        EXPECT_EQ(headerPlans, c.plans) << c.name;
        EXPECT_EQ(p->actionState, c.state) << c.name;
        EXPECT_EQ(p->resumeState, c.resume) << c.name;
        actClearCallsReset();
    }
}

}  // namespace
