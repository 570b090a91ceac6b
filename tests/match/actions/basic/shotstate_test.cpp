// The shot state's wait step and the first-time choice: with nobody on the
// ball the wait asks the first-time choice each frame; a state it names
// ends the frame, its "none" (-1) lets the wait go on to the shot motion.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/aerial/balloption.h"
#include "match/actions/basic/shotcalls.h"
#include "match/actions/shot/shotstate.h"
#include "match/core/ballowner.h"
#include "support/shotsetup.h"

namespace {

class ShotWait : public ShotSetup {
protected:
    // Shooter 5 waiting in state 4 step 2 at x with the ball at his feet,
    // nobody holding it and his last touch long past.
    void waitAt(float x) {
        p->pos[0] = x;
        p->actionState = ACT_4_SHOT;
        p->actionStep = 2;
        p->heldWord = p->commandWord = 0;
        p->kickPower = 8;
        p->waitCount = 0;
        BallHolder = BallOwner = 0;
        LastToucherHistory[0] = 5;
        BallTouchTimer = 100.0f;
        mtBall->speed = 0;
        layBall(x + 150.0f, -28.0f, -40.0f);
    }
    // The ball rolling back at him from 300 ahead, perStep a step.
    void rollIn(float perStep, float h) {
        BallRecord& b = *mtBall;
        b.dir = 32768;
        b.speed = int32_t(perStep * 256.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            b.predX[i] = p->pos[0] + 300.0f - perStep * float(i);
            b.predY[i] = -h;
            b.predZ[i] = 0.0f;
            b.predSpeed[i] = b.speed;
        }
        b.pos[0] = b.predX[0], b.pos[1] = -h, b.pos[2] = 0.0f;
        refresh();
    }
};

// In his own half the shooter's kick kind is the shot itself, so the choice
// answers none and the wait starts the shot motion in the same frame. In the
// attacking half a ball coming back at him at 40 a step, 200 up, is taken
// first time (state 39): the starter has switched him and the wait stops.
TEST_F(ShotWait, TheFirstTimeChoicesNoneLetsTheShotStart) {
    struct Case {
        const char* what;
        float x;
        bool rolling;    // the ball comes back at him; else at his feet
        int8_t answer;   // the choice's answer
    };
    const Case cases[] = {
        {"own half: the choice answers none", -3000.0f, false, -1},
        {"attacking half: a first-time shot answers", 8000.0f, true, 39},
    };
    for (const Case& c : cases) {
        const auto stage = [&] {
            waitAt(c.x);
            if (c.rolling) rollIn(40.0f, 200.0f);
        };
        stage();
        ASSERT_EQ(actShotStillOn(5), 1) << c.what << ": nobody on the ball, the wait asks the choice";
        ASSERT_EQ(actChooseFirstTimeAction(5, 0), c.answer) << c.what;
        stage();  // asked above, the starter switched him
        actShotState(5);
        if (c.answer == -1) {
            EXPECT_EQ(p->actionState, ACT_4_SHOT) << c.what;
            EXPECT_GE(p->actionStep, 16) << c.what << ": a shot step with its motion";
            EXPECT_LE(p->actionStep, 39) << c.what;
        } else {
            EXPECT_EQ(p->actionState, c.answer) << c.what << ": the frame ended at the choice";
        }
    }
}

}  // namespace
