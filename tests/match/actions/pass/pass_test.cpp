// The pass state: the gauge, the receiver choice (assist levels, mates told
// to come short, the lead into the receiver's run) and the hand-off to the
// kick without a receiver.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>

#include "match/actions/pass/pass.h"
#include "match/actions/basic/run.h"
#include "match/actions/handlers.h"
#include "match/control/padcommand.h"
#include "match/teamai/refcalls.h"
#include "support/passpitch.h"
#include "support/locked.h"

namespace {

class PassState : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    void SetUp() override {
        PassPitch::SetUp();
        place(5, 0, 0);
        ball(40, 0);
        refresh();
        k->actionState = ACT_8_PASS;
        k->actionStep = 0;
        ForcedDirCode = 0;
    }
};

// 16 at the start, 8 more each frame the button is held, full at 128, and
// the full gauge lets go by itself.
TEST_F(PassState, GaugeChargesWhileHeld) {
    padKicker(2);
    ball(2000, 3000);  // out of reach: nothing to kick yet
    refresh();
    k->heldWord = 0x2000;
    for (int frame = 1; frame <= 14; ++frame) {
        actPassState(5);
        ASSERT_EQ(k->actionState, ACT_8_PASS) << frame;
        EXPECT_EQ(k->kickPower, 16 + 8 * frame) << frame;
        EXPECT_EQ(k->actionStep, 1) << frame;
    }
    actPassState(5);
    EXPECT_EQ(k->kickPower, 128);
    EXPECT_EQ(k->actionStep, 2);
}

TEST_F(PassState, ReleasedGaugeWaitsForTheBall) {
    padKicker(2);
    ball(2000, 3000);
    refresh();
    k->heldWord = 0x2000;
    actPassState(5);
    actPassState(5);
    k->heldWord = 0;
    actPassState(5);
    EXPECT_EQ(k->kickPower, 32);
    EXPECT_EQ(k->actionStep, 2);
}

TEST_F(PassState, ActionSwitchRunsTheState) {
    ASSERT_NE(actStateHandler(ACT_8_PASS), nullptr);
    EXPECT_EQ(actStateHandler(ACT_1_RUN), &actRunState);  // the run state is a state of its own
    ball(2000, 3000);
    refresh();
    taiStepPerson(5);
    EXPECT_EQ(k->kickPower, 16);
    EXPECT_EQ(k->actionStep, 2);  // a computer kick charges nothing
}

// A receiver well placed at the gauge's length straight ahead: only the
// assist levels 1 and 4 leave every pass free-aimed.
TEST_F(PassState, AssistLevelsOneAndFourNeverGetAReceiver) {
    for (uint8_t level = 0; level <= 4; ++level) {
        SetUp();
        padKicker(level);
        k->kickPower = 32;  // 5632 long
        place(8, 5600, 0);
        refresh();
        const uint8_t r = actPickPassReceiver(5, 0);
        const bool free = level == 1 || level == 4;
        EXPECT_EQ(r, free ? 0 : 8) << int(level);
        EXPECT_EQ(k->kickMode, free ? 3 : 2) << int(level);  // straight ahead: a through ball

        SetUp();
        padKicker(level);
        k->kickPower = 32;
        place(8, 5600, 0);
        refresh();
        k->actionStep = 2;
        actChoosePassMotion(5);
        if (free) {
            EXPECT_EQ(k->passTarget, 0) << int(level);
            EXPECT_EQ(k->kickMode, 4) << int(level);
        } else {
            EXPECT_EQ(k->passTarget, 8) << int(level);
        }
    }
}

// Mates too near to pass to are told to come short (state 27 step 64): a
// mate behind within 2560 whose behaviour is busy, and the computer's target
// behind within 1536. A mate ahead that near is a through ball instead.
TEST_F(PassState, NearMatesComeShort) {
    struct Case {
        bool user;
        float x, z;
        uint8_t behaviour;
        bool called;
        uint8_t receiver;
    } cases[] = {
        {true, -2000, 300, 8, true, 0},     // behind with a busy behaviour
        {true, -2000, 300, 0, false, 0},    // behind, free, too short for the gauge
        {true, 1800, 0, 0, false, 0},       // ahead, too short for the gauge
        {false, -1200, 100, 0, true, 0},    // the computer's target behind, 1200 off
        {false, -1800, 100, 0, false, 0},   // 1800 off: neither
        {false, 1200, 0, 0, false, 8},      // ahead: played into space
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.user) padKicker(2);
        k->kickPower = 16;
        k->passTarget = 8;
        k->facing = c.x < 0 ? 32768 : 0;
        place(8, c.x, c.z);
        mtPersons[8].behaviour = c.behaviour;
        refresh();
        const uint8_t r = actPickPassReceiver(5, k->facing);
        EXPECT_EQ(r, c.receiver) << c.user << " " << c.x;
        EXPECT_EQ(mtPersons[8].actionState == ACT_27_RECEIVE_RUN && mtPersons[8].actionStep == 64, c.called)
            << c.user << " " << c.x << " " << int(c.behaviour);
        if (c.receiver) {
            EXPECT_EQ(k->kickMode, 2) << c.x;
        }
    }
}

// The lead into a receiver's run is limited to half the gap to its nearest
// opponent past 1024: the opponent 3000 away allows 988, so the lead grows in
// steps of 512 to 1024 (the squared distance would have allowed 1536).
TEST_F(PassState, LeadPassLimitFromTheOpponentsDistance) {
    struct Case {
        float oppZ;
        int32_t lead;
    } cases[] = {{2500, 1024}, {1000, 1536}, {3700, 0}};
    for (const Case& c : cases) {
        SetUp();
        padKicker(2);
        k->kickPower = 32;
        place(8, 600, 5500);
        mtPersons[8].facing = 0;  // running at the goal: the full lead
        place(15, 600, c.oppZ);
        const uint32_t a = mtAngleTo(0, 0, 600, 5500);
        k->facing = uint16_t(a);
        refresh();
        ASSERT_EQ(actPickPassReceiver(5, a), 8) << c.oppZ;
        EXPECT_EQ(k->kickMode, 1) << c.oppZ;
        EXPECT_EQ(k->stateWordA, 600 + c.lead) << c.oppZ;
    }
}

// The computer passes only to its chosen receiver; without one it kicks on
// without a receiver.
TEST_F(PassState, ComputerKickWithoutTargetGoesToStateNine) {
    ball(60, 0);
    refresh();
    k->passTarget = 0;
    k->runSpeed = 3000;
    k->topSpeed = 2500;
    k->actionStep = 2;
    actPassState(5);
    EXPECT_EQ(k->actionState, ACT_9_CROSS);
    EXPECT_EQ(k->actionStep, 2);
    EXPECT_EQ(k->kickRunSpeed, std::min(k->runSpeed, k->topSpeed));
    EXPECT_EQ(k->kickMode, 0);
}

TEST_F(PassState, LockedMateTakesPartOnlyInStateTwentyOne) {
    for (uint8_t state : {1, 21}) {
        SetUp();
        padKicker(2);
        k->kickPower = 32;
        place(8, 5600, 0);
        mtPersons[8].actionState = state;
        c9LockInMotion(8);
        refresh();
        EXPECT_EQ(actPickPassReceiver(5, 0), state == 21 ? 8 : 0) << int(state);
        c9LockInMotion(8, false);
    }
}

// The buttons that leave the pass while it is aimed (step 1) or waits (step 2).
TEST_F(PassState, ButtonsLeaveThePass) {
    struct Case {
        uint16_t step;
        uint32_t held, pressed;
        uint8_t state;
        uint16_t nextStep;
    } cases[] = {
        {1, 0x800 | 0x200, 0, 1, 0},  // run and run-off held: back to the run
        {1, 0x800, 0, 8, 2},          // the run button alone: still the pass
        {1, 0x4000, 0, 64, 0},        // the dribble-move button
        {2, 0x4000, 0, 64, 0},
        {2, 0, 0x200, 1, 0},          // run-off pressed while waiting
        {1, 0, 0x200, 8, 2},          // but not while aiming
    };
    for (const Case& c : cases) {
        SetUp();
        padKicker(2);
        ball(2000, 3000);
        refresh();
        k->actionStep = c.step;
        k->kickPower = 40;
        k->heldWord = c.held;
        k->commandWord = c.pressed;
        actPassState(5);
        EXPECT_EQ(k->actionState, c.state) << c.step << std::hex << " " << c.held << " " << c.pressed;
        EXPECT_EQ(k->actionStep, c.nextStep) << c.step << std::hex << " " << c.held << " " << c.pressed;
    }
}

// The dribble move's foot: the preferred foot when the pad points within
// 14/256 of the facing, else the side the pad points to.
TEST_F(PassState, DribbleMoveFootRule) {
    struct Case {
        uint32_t foot;
        uint16_t facing, dir;
        uint8_t aux;
    } cases[] = {{1, 0, 0, 1}, {0, 0, 3000, 0}, {1, 0, 3338, 1}, {1, 0, 3600, 0}, {1, 0, 8192, 0}, {0, 0, 57344, 1}, {0, 8192, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        ability(5, 0, 0, c.foot, 1);
        k->facing = c.facing;
        EXPECT_EQ(actFootForDir(5, c.dir), c.aux) << c.facing << " " << c.dir;
    }
}

// A ball running out over the touch line while the kicker stands side-on:
// cleared in the own half, kicked on without a receiver further up.
TEST_F(PassState, BallRunningOutOverTheTouchLine) {
    struct Case {
        float x;
        uint8_t state;
        uint16_t step;
    } cases[] = {{3000, 10, 19}, {5000, 9, 2}};
    for (const Case& c : cases) {
        SetUp();
        padKicker(2);
        place(5, c.x, 8000, 16384);  // facing up the touch line, side-on to the goal
        ball(c.x + 40, 8000, 49152, 9000);
        refresh();
        k->actionStep = 1;
        actPassState(5);
        EXPECT_EQ(k->actionState, c.state) << c.x;
        EXPECT_EQ(k->actionStep, c.step) << c.x;
    }
}

// A tackle coming in from the front starts the dodge (state 18).
TEST_F(PassState, DodgeOfAnIncomingTackle) {
    struct Case {
        uint16_t motion;
        float dist;
        bool dodges;
    } cases[] = {{238, 200, true}, {238, 300, false}, {1, 200, false}, {727, 240, true}};
    for (const Case& c : cases) {
        SetUp();
        place(15, c.dist, 0, 32768);
        motions[15].motionId = c.motion;
        refresh();
        EXPECT_EQ(actTryDodgeTackle(5, 0), c.dodges ? 1 : 0) << c.motion << " " << c.dist;
        EXPECT_EQ(k->actionState == ACT_18_RUNNING_TOUCH, c.dodges) << c.motion << " " << c.dist;
    }
}

// The first-touch kick (step 10) looks for a tackle to dodge only after frame 14.
TEST_F(PassState, FirstTouchDodgesOnlyAfterFrameFourteen) {
    for (float frame : {12.0f, 14.0f, 15.0f, 20.0f}) {
        SetUp();
        ball(3000, 3000);
        place(15, 200, 0, 32768);
        motions[15].motionId = 238;
        refresh();
        motions[5].motionId = 700;
        motions[5].frame = frame;
        motions[5].speed = 1.0f;
        k->actionStep = 10;
        actPassState(5);
        EXPECT_EQ(k->actionState == ACT_18_RUNNING_TOUCH, frame > 14.0f) << frame;
    }
}

}  // namespace
