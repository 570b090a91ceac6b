// The touch scheme of the receive steps: the lift cap and floor that turn
// lift into speed, the hard touch of command bit 0x800, and the control
// touches that find no ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include <cstdint>

#include "match/actions/receive/receivekit.h"
#include "match/actions/receive/receivestate.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/teamai/gotoball.h"
#include "support/turnfixture.h"

namespace {

// The run touch 793 as played with a direction pressed (0 for none) at a run
// speed, up to the frame the ball leaves: its speed and direction.
struct RunTouchKick {
    int32_t speed = 0;
    uint16_t dir = 0;
};

class TouchScheme : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        p->actionState = ACT_14_RECEIVE;
        mtRandomReset();
    }
    RcvStep step() {
        RcvStep x;
        x.person = 5;
        x.p = p;
        x.c = &motion;
        x.ctl = 50;
        return x;
    }
    void frame() {
        sysMotionStep(&motion);
        st14Update(5);
    }
    // The touch into the run from its first frame, the ball at his foot.
    void startRunTouch(int motionId, uint16_t event) {
        header(motionId, event);
        sysMotionStart(&motion, motionId, 0);
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 8;
        BallHolder = 0;
        ballAt(40.0f, 0.0f);
    }
    RunTouchKick runTouchKick(uint32_t pad, int32_t runSpeed) {
        startRunTouch(793, 5);
        p->runSpeed = runSpeed;
        mtBall->vertSpeed = 0.0f;
        mtRandomReset();
        RunTouchKick k;
        for (int i = 0; i < 30 && k.speed == 0; i++) {
            ForcedDirCode = pad;
            frame();
            k.speed = mtBall->speed;
            k.dir = uint16_t(mtBall->dir);
        }
        return k;
    }
};

TEST_F(TouchScheme, LiftPastTheCapOrFloorBecomesSpeed) {
    struct Case {
        int32_t lift, cap, floor;
        int32_t wantLift, wantSpeed;
    };
    const Case cases[] = {
        {30, 24, -24, 24, 1000 + 6 * 64},   // cut to the cap: 64 a unit
        {24, 24, -24, 24, 1000},            // at the cap: unchanged
        {21, 20, -24, 20, 1000 + 64},
        {-30, 24, -24, -24, 1000 + 6 * 94},  // raised to the floor: 94 a unit
        {-24, 24, -24, -24, 1000},
        {0, 24, -24, 0, 1000},
    };
    for (const Case& c : cases) {
        int32_t lift = c.lift, speed = 1000;
        rcv::capLift(lift, speed, c.cap);
        rcv::floorLift(lift, speed, c.floor);
        EXPECT_EQ(lift, c.wantLift) << c.lift << " cap " << c.cap;
        EXPECT_EQ(speed, c.wantSpeed) << c.lift << " cap " << c.cap;
    }
}

// A hard touch (command bit 0x800) is played with the lift limit 32, more
// lift and speed and a random direction error; without it the limit is 48
// and nothing changes.
TEST_F(TouchScheme, HardTouchLimitAndDirectionError) {
    mtBall->speed = 12000;
    for (const bool hard : {true, false}) {
        RcvStep x = step();
        p->heldWord = hard ? 0x800u : 0u;
        int changedDirs = 0;
        for (int i = 0; i < 8; i++) {
            uint32_t dir = 10000;
            int32_t speed = 2000, lift = 4;
            const uint32_t seed = mtGetRandomSeed();
            const int32_t limit = rcv::hardTouch(x, dir, speed, lift, 512);
            EXPECT_EQ(limit, hard ? 32 : 48);
            if (hard) {
                // (12000 - 2000) / (896..1151) + 8: between 16 and 19 more.
                EXPECT_GE(lift, 4 + 16);
                EXPECT_LE(lift, 4 + 19);
                EXPECT_GE(speed, 2000 * 272 / 256 + 512);
                EXPECT_LE(speed, 2000 * 287 / 256 + 512);
                EXPECT_NE(mtGetRandomSeed(), seed);
            } else {
                EXPECT_EQ(lift, 4);
                EXPECT_EQ(speed, 2000);
                EXPECT_EQ(mtGetRandomSeed(), seed);  // no draws
            }
            if (dir != 10000) changedDirs++;
        }
        if (hard)
            EXPECT_GT(changedDirs, 4);
        else
            EXPECT_EQ(changedDirs, 0);
    }
}

// A lift the step works out above 24 in the touch into the run is played
// at 24 (the rest becomes speed): motion 861 takes its lift from the
// ball's rise.
TEST_F(TouchScheme, RunTouchPlaysAtMostLift24) {
    struct Case {
        float vertSpeed;
        int32_t lift;
    };
    // 861: lift = vY x -0.0037234044 (vY -8000: 29, cut to 24; -4000: 14).
    for (const Case& c : {Case{-8000.0f, 24}, Case{-4000.0f, 14}}) {
        header(861, 6);
        sysMotionStart(&motion, 861, 0);
        p->actionStep = 8;
        ballAt(40.0f, 0.0f);
        mtBall->vertSpeed = c.vertSpeed;
        for (int i = 0; i < 12; i++) frame();
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(-188 * c.lift)) << c.vertSpeed;
    }
}

// Without the ball at the event frame, motions 839 and 845 turn the wanted
// direction to the run's; the other control touches keep it.
TEST_F(TouchScheme, ControlTouchWithoutContactTurnsWantDirForRunningTouches) {
    struct Case {
        int motionId;
        bool toMoveDir;
    };
    for (const Case& c : {Case{839, true}, Case{845, true}, Case{454, false}, Case{858, false}}) {
        header(c.motionId, 6);
        sysMotionStart(&motion, c.motionId, 0);
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 17;
        ballAt(900.0f, 0.0f);
        p->moveDir = 12000;
        p->wantDir = 3000;
        for (int i = 0; i < 12; i++) frame();
        EXPECT_EQ(p->wantDir, c.toMoveDir ? 12000 : 3000) << c.motionId;
        EXPECT_EQ(mtBall->speed, 0) << c.motionId;
    }
}

// The touch into the run plays the ball at the motion's own event frame,
// wherever the bank puts it (the receive choosers time that frame onto the
// ball); the ball lies at the foot from the start.
TEST_F(TouchScheme, RunTouchPlaysTheBallAtTheMotionsEventFrame) {
    struct Case {
        int motionId;
        uint16_t event;  // whole frames
    };
    const Case cases[] = {{846, 5}, {846, 8}, {853, 5}, {853, 10}, {847, 5}, {794, 8}, {876, 5}};
    for (const Case& c : cases) {
        startRunTouch(c.motionId, c.event);
        int touchedAt = -1;
        for (int i = 0; i < 30 && touchedAt < 0; i++) {
            frame();
            if (mtBall->speed != 0) touchedAt = int(motion.frame);
        }
        EXPECT_EQ(touchedAt, 2 * c.event) << c.motionId << " event " << c.event;
    }
}

// After the touch a person who no longer holds the ball asks for it again
// only from frame 16 (motion 847) or 20 (the others), however early the
// event put the touch.
TEST_F(TouchScheme, RunTouchAsksForTheBallFromItsFixedFrame) {
    struct Case {
        int motionId;
        uint16_t event;
        int firstAsk;
    };
    const Case cases[] = {{847, 5, 16}, {847, 7, 16}, {846, 5, 20}, {853, 5, 20}, {857, 8, 20}};
    for (const Case& c : cases) {
        startRunTouch(c.motionId, c.event);
        int touchedAt = -1, askedAt = -1;
        for (int i = 0; i < 30 && askedAt < 0 && p->actionState == ACT_14_RECEIVE; i++) {
            taiReceiveDecisionCalls = 0;
            frame();
            if (touchedAt < 0 && mtBall->speed != 0) touchedAt = int(motion.frame);
            BallHolder = 0;  // the ball played on away from him
            if (taiReceiveDecisionCalls > 0) askedAt = int(motion.frame);
        }
        EXPECT_EQ(touchedAt, 2 * c.event) << c.motionId;
        EXPECT_EQ(askedAt, c.firstAsk) << c.motionId << " event " << c.event;
    }
}

// The touch into the run of motion 793 pushes the ball along the pressed
// direction, turned back towards his facing by 2048, at least at the pace
// S7936 (the run's 9/10 plus 1024, plus half the turn off the run as a
// half-turn fraction, when that is more) before the touch's own base
// speed. A direction pressed across or behind him plays the ball there no
// harder than one along the run: read as a raw angle the turn knocked it
// away at the cap 10496, back past him while he ran on.
TEST_F(TouchScheme, RunTouchTakesThePressedDirectionAtTheRunTouchPace) {
    struct Case {
        const char* name;
        uint32_t pad;  // the pressed pad direction, 0 for none
    };
    const Case cases[] = {{"none", 0}, {"along the run", 0x20}, {"across", 0x40}, {"behind and across", 0xC0}};
    for (const Case& c : cases) {
        const RunTouchKick k = runTouchKick(c.pad, 5888);
        const uint32_t want = c.pad ? mtAngleStepToward(0, taiPadDirToAngle(c.pad), 2048) : 0;
        EXPECT_EQ(k.dir, want) << c.name;
        EXPECT_GE(k.speed, 7936) << c.name;
        EXPECT_LT(k.speed, 8800) << c.name;
    }
}

// With no direction held the stick's 8-way direction is the facing's
// octant. The touches that always lean on it (793 by 2048 off it towards
// the facing, 857 and 862 turned towards it by 3072, 861 by 2048) take that
// octant; 847 and 852 lean on a held direction only and keep their own.
TEST_F(TouchScheme, RunTouchWithNoDirectionHeldLeansOnTheFacingsOctant) {
    struct Case {
        int motionId;
        uint16_t facing;
        uint8_t mirror;
        uint16_t dir;
    };
    const Case cases[] = {
        {793, 3000, 0, 2048},   // octant 0, 2048 off it towards the facing
        {793, 5000, 0, 6144},   // octant 8192
        {793, 7000, 0, 7000},   // within 2048 of its octant: the facing itself
        {857, 1000, 0, 4072},   // 7144 turned 3072 towards 0
        {862, 1000, 1, 63464},  // 60392 turned 3072 towards 0
        {861, 1000, 0, 0},      // 64488 reaches 0 within 2048
        {847, 3000, 0, 64440},  // facing - 4096, the octant unused
        {852, 3000, 1, 11192},  // facing + 8192, the octant unused
    };
    for (const Case& c : cases) {
        startRunTouch(c.motionId, 5);
        motion.mirror = c.mirror;
        p->facing = p->moveDir = p->wantDir = c.facing;
        p->runSpeed = 5888;
        mtBall->vertSpeed = 0.0f;
        mtRandomReset();
        for (int i = 0; i < 30 && mtBall->speed == 0; i++) frame();
        ASSERT_NE(mtBall->speed, 0) << c.motionId << " facing " << c.facing;
        EXPECT_EQ(mtBall->dir, c.dir) << c.motionId << " facing " << c.facing;
    }
}

// Above the floor the pace is nine tenths of the run plus 1024, plus half the
// turn's share of a half turn (0..128): a pressed direction a quarter turn off
// is taken to within 2048 of it, 14336 of turn, 56/128, so 28 faster.
TEST_F(TouchScheme, FastRunTouchAddsHalfItsTurnFraction) {
    struct Case {
        const char* name;
        uint32_t pad;
        int32_t speed;
    };
    const Case cases[] = {{"none", 0, 8224}, {"along the run", 0x20, 8224}, {"across", 0x40, 8252}};
    for (const Case& c : cases) EXPECT_EQ(runTouchKick(c.pad, 8000).speed, c.speed) << c.name;
}

}  // namespace
