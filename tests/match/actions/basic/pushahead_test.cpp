// The run state's push ahead (step 20): before the push itself a steer touch
// may take the ball (a pad direction held, the ball fresh at the feet), and
// with no steering time left the team AI may shoot; either one ends the step
// without the push.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/basic/carry.h"
#include "match/actions/basic/run.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/strikecalls.h"
#include "support/turnfixture.h"

namespace {

constexpr uint32_t kPadDirBit = 0x200, kSprintBit = 0x800;

int acceptAll(int, int, int, int, int, uint32_t) { return 1; }  // every strike meets the ball

class PushAhead : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play: the command step lets the push run on
        header(93, 10);
        BallHolder = BallOwner = 5;
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_STEP_PUSH;
        p->runSpeed = 1000;
        p->wantDir = 0;
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = acceptAll;
    }
    void TearDown() override {
        taiStrikeInterimReset();
        TurnFixture::TearDown();
    }
};

TEST_F(PushAhead, ASteerTouchOrAShotTakesOverFromThePush) {
    enum Outcome { kTouch, kShot, kPush };
    struct Case {
        const char* name;
        uint32_t held;     // the pad bits held
        float ballY;       // the ball's height all along its path
        uint8_t steer;     // the steering time left
        uint8_t control;   // 0 a pad drives him, 2 the computer
        Outcome want;
        uint8_t steerAfter;
    };
    const Case cases[] = {
        // The held direction becomes the forced one: the straight steer touch (90).
        // A computer-run carrier in range with the goal ahead shoots once no
        // steering time is left; a pad player's shot is his button's.
        {"pad held, ball fresh at the feet: the steer touch", kPadDirBit, -28.0f, 0, 2, kTouch, 0},
        {"pad held, ball up high: no touch, the push", kPadDirBit | kSprintBit, -300.0f, 5, 2, kPush, 5},
        {"no pad, steering time left: the push, no shot asked", 0, -28.0f, 5, 2, kPush, 5},
        {"no pad, no steering time, a pad player: the push", 0, -28.0f, 0, 0, kPush, 0},
        {"no pad, no steering time: the shot", 0, -28.0f, 0, 2, kShot, 0},
        {"no pad, the sprint clears the steering time: the shot", kSprintBit, -28.0f, 5, 2, kShot, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->heldWord = c.held;
        p->stateTimer = c.steer;
        p->controlByte = c.control;
        p->oppGoalDir = p->facing;  // the step turns him by less than the shot's window
        p->oppGoalDist2 = 3000u * 3000u;
        ballAt(10.0f, 0.0f, c.ballY);
        actPushAheadStep(5);
        EXPECT_EQ(p->stateTimer, c.steerAfter) << c.name;
        // The push plays the ball on at once, with its own curve.
        const bool pushed = mtBall->speed != 0 && mtBall->spin <= -1536;
        EXPECT_EQ(pushed, c.want == kPush) << c.name;
        if (c.want == kTouch) {
            EXPECT_EQ(motion.motionId, 90) << c.name;
            EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH) << c.name;
            EXPECT_EQ(p->actionStep, 240) << c.name;
        } else if (c.want == kShot) {
            EXPECT_EQ(p->actionState, ACT_4_SHOT) << c.name;
        } else {
            EXPECT_EQ(motion.motionId, 554) << c.name;
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
            EXPECT_EQ(p->actionStep, RUN_STEP_PUSH) << c.name;
        }
        if (c.want == kPush) {
            EXPECT_EQ(mtBall->reachCountdown, 4) << c.name;
            EXPECT_EQ(BallHolder, 5) << c.name;
        }
        ForcedDirCode = 0;
    }
}

}  // namespace
