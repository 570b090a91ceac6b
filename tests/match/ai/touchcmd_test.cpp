// The carrier's touch command: the phases, the touch itself and where the
// carrier goes after it.
#include "match/ai/touchcmd.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include "match/actions/basic/run_kit.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "support/fallpersons.h"

namespace {

// Runs actCarrierTouch on person 5, placed with a resting ball 40 units along x, and reads the
// outcome from his action state and from globals such as mtBall, BallHolder and ToucherStreak. A
// table walks the phases; the other tests check what a touch records, how a close opponent changes
// it and how much speed a fast ball keeps. The globals carry over from call to call, so a test
// that runs the command twice calls SetUp again in between and then sets the owner and run speed
// anew.
class CarrierTouch : public FallsTest {
protected:
    PersonRecord* c = nullptr;
    void SetUp() override {
        FallsTest::SetUp();
        c = &place(5, 0, 0, 0, 0, 0);
        c->actionState = ACT_11_PASS_RECEIVER;
        c->actionStep = 3;
        c->topSpeed = 6000;
        mtBall->pos[0] = 40.0f;
        mtBall->pos[2] = 0.0f;
        mtBall->speed = 0;
        mtBall->dir = 0;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -28.0f;
        // Neither 0 nor 1, so the table can tell a cleared streak (0) and a counted touch (1) from
        // a streak the command left alone (7).
        ToucherStreak = 7;
        // Person 15 is the opponent whose distance decides the pressure. distTo holds squares:
        // 4000000 is 2000 units, and the pressed case below uses 65536 for 256.
        taiSideActivePair[1][0] = 15;
        c->distTo[15] = 4000000;  // no pressure
    }
};

TEST_F(CarrierTouch, PhasesAndEndings) {
    struct Case {
        const char* what;
        uint8_t phase;
        bool owner;
        int32_t run;
        uint8_t resume;
        uint16_t motion;
        bool kicked;
        uint8_t state;
        uint16_t step;
        uint8_t count;
    };
    const Case cases[] = {
        {"phase 1 changes nothing", 1, true, 3000, 255, 0, false, 11, 3, 7},
        {"holder not owner, standing: no touch, stands", 0, false, 0, 255, 0, false, 0, 0, 0},
        {"holder not owner, running: no touch, runs on", 0, false, 3000, 255, 0, false, 1, 18, 0},
        {"the owner touches and runs on", 0, true, 3000, 255, 0, true, 1, 18, 0},
        {"phase 2: no touch, the run", 2, true, 3000, 255, 0, false, 1, 18, 0},
        {"phase 3 without a saved state: nothing more", 3, true, 3000, 255, 0, false, 11, 3, 7},
        {"a saved state in a run-on motion: the run step 19", 0, true, 3000, 5, 48, true, 1, 19, 1},
        {"a saved state in a run-on motion, phase 3", 3, true, 3000, 5, 809, false, 1, 19, 7},
    };
    for (const Case& k : cases) {
        SetUp();
        runkit::kicked(c) = k.phase;
        BallHolder = 5;
        BallOwner = k.owner ? 5 : 0;
        c->runSpeed = k.run;
        c->resumeState = k.resume;
        play(5, k.motion, 0.0f);
        // The ball must be at rest here, because the kicked column is read as a non-zero speed
        // after the command.
        mtBall->speed = 0;
        EXPECT_EQ(actCarrierTouch(5), 1) << k.what;
        EXPECT_EQ(mtBall->speed != 0, k.kicked) << k.what;
        EXPECT_EQ(c->actionState, k.state) << k.what;
        EXPECT_EQ(c->actionStep, k.step) << k.what;
        EXPECT_EQ(ToucherStreak, k.count) << k.what;
    }
}

TEST_F(CarrierTouch, TouchRecordsTheCarrier) {
    BallHolder = 0;
    BallOwner = 5;
    c->runSpeed = 6000;  // at top speed: the longer reach window
    mtSetRandomSeed(17);
    actCarrierTouch(5);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtPlayCase->current.code, 16u);
    EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[4]));
    EXPECT_LE(mtBall->spin, -3072);
    EXPECT_GE(mtBall->spin, -4095);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]);
    EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[3]);
    EXPECT_LE(mtAngleDiffAbs(mtBall->dir, 0), 0u) << "along the facing";
    SetUp();
    BallOwner = 5;
    c->runSpeed = 3000;
    actCarrierTouch(5);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[4]);
}

TEST_F(CarrierTouch, PressureSpeedsAndSpreadsTheTouch) {
    for (uint32_t seed : {3u, 40u, 555u, 8191u}) {
        SetUp();
        BallOwner = 5;
        c->runSpeed = 3000;
        mtSetRandomSeed(seed);
        actCarrierTouch(5);
        const int32_t free = mtBall->speed;
        SetUp();
        BallOwner = 5;
        c->runSpeed = 3000;
        c->distTo[15] = 65536;  // 256 units: pressed
        // The same seed as in the free run, so both touches draw from the same random sequence and
        // can be compared by their speeds.
        mtSetRandomSeed(seed);
        actCarrierTouch(5);
        // A pressed touch gains a fifth and at least 1024 more: a free speed of 2000 would ask for
        // 2400 + 1024 - 1 = 3423. The 1 leaves room for rounding down.
        EXPECT_GE(mtBall->speed, free * 120 / 100 + 1024 - 1) << seed << " free " << free;
        EXPECT_LE(mtAngleDiff(mtBall->dir, 0), 3072u) << seed;
    }
}

TEST_F(CarrierTouch, AlongTheBallNeverSlowsItMuch) {
    BallOwner = 5;
    c->runSpeed = 3000;
    mtBall->speed = 30000;
    mtBall->dir = 1000;  // a = 1000 off the facing
    mtSetRandomSeed(9);
    actCarrierTouch(5);
    // Abilities 0: the control term is 0.
    EXPECT_GE(mtBall->speed, 30000 - 1000 / 4 - 1024);
}

}  // namespace
