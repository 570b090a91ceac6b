// The reach a kick state checks before it plans the kick: the person's run
// over the frames (at least the 6400 walk-on speed) plus 224 around his
// foot, sampled every 2 frames of the ball's path.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/framepoint.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/wintouch.h"
#include "support/oneperson.h"

namespace {

struct ReachWithin : OnePersonTest {
    float fx = 0, fz = 0;
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        p->pos[0] = 2000.0f;
        p->runSpeed = 0;
        p->tiredness = 0;
        p->actionState = ACT_40_FIRST_TIME_PRESSED;
        p->actionStep = 7;
        LastToucherHistory[0] = 5;
        BallTouchTimer = 0.0f;
        mtMotionContactPoint(p, 274, 0, p->facing, 0);
        fx = BodyPoint[0];
        fz = BodyPoint[2];
        for (int i = 0; i < ballPathLength(); ++i) {
            mtBall->predX[i] = fx + 5000.0f;
            mtBall->predZ[i] = fz;
        }
    }
};

TEST_F(ReachWithin, BallPassingWithinTheRunAndTheFoot) {
    // 16 frames: (16 + 1) x 6400 / 256 + 224 = 649.
    struct Case {
        const char* what;
        int32_t speed;
        int step;
        float off;
        int frames, yes;
    };
    const Case cases[] = {
        {"649 off at step 4", 0, 4, 649.0f, 16, 1},
        {"650 off at step 4", 0, 4, 650.0f, 16, 0},
        {"the walk speed counts when he is slower", 3000, 4, 649.0f, 16, 1},
        {"a faster run reaches farther: 8000 gives 755", 8000, 4, 755.0f, 16, 1},
        {"756 at 8000", 8000, 4, 756.0f, 16, 0},
        {"only on an odd step: not sampled", 0, 5, 10.0f, 16, 0},
        {"only at the last frame: not within", 0, 16, 10.0f, 16, 0},
        {"0 frames: nothing to look at", 0, 0, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->runSpeed = c.speed;
        mtBall->predX[c.step] = fx + c.off;
        EXPECT_EQ(taiCanReachBallWithin(5, c.frames), c.yes) << c.what;
        EXPECT_EQ(p->actionState, ACT_40_FIRST_TIME_PRESSED) << c.what;
    }
}

// The ball is no longer his: someone else controls it, it was just played
// by another, or the play stopped. His kick is called off.
TEST_F(ReachWithin, BallNoLongerHisCancelsTheKick) {
    struct Case {
        const char* what;
        uint8_t holder, last, situation;
        float timer;
    };
    const Case cases[] = {
        {"another person controls it", 7, 5, 1, 10.0f},
        {"another played it 2 frames ago", 0, 7, 1, 2.0f},
        {"a restart (situation 3)", 0, 5, 3, 10.0f},
        {"situation 7", 0, 5, 7, 10.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        mtBall->predX[0] = fx;  // at his feet
        BallHolder = c.holder;
        LastToucherHistory[0] = c.last;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallTouchTimer = c.timer;
        p->ballActionPending = 3;
        EXPECT_EQ(taiCanReachBallWithin(5, 16), 0) << c.what;
        EXPECT_EQ(p->actionState, ACT_24_MOVING) << c.what;
        EXPECT_EQ(p->actionStep, 0) << c.what;
        EXPECT_EQ(p->ballActionPending, 0) << c.what;
    }
    // Played by another but 3 frames ago: still his to try.
    SetUp();
    mtBall->predX[0] = fx;
    LastToucherHistory[0] = 7;
    BallTouchTimer = 3.0f;
    EXPECT_EQ(taiCanReachBallWithin(5, 16), 1);
    EXPECT_EQ(p->actionState, ACT_40_FIRST_TIME_PRESSED);
}

}  // namespace
