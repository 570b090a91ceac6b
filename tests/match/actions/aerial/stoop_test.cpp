// The running stoop strike: the start gates, the strike on the first of
// motion frames 10 to 13 with contact and never again after it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/stoop.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/framepoint.h"
#include "match/teamai/strikecalls.h"
#include "support/meetanswer.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

// Both tests that loop over independent cases call SetUp() again inside the loop, so everything a
// case depends on must be set here or in scene(), not once per test.
class Stoop : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        // At 256 a vertical speed of 256 moves the body one unit per step, so velY reads as 1/256
        // units.
        mtFrameRateFactor = 256.0f;
        motion(644, 60, 20);
        taiStrikeInterimReset();
        // The meeting test is made to agree, which leaves the gates of each case to decide the
        // start.
        c9MeetAnswer(1);
    }
    // Running at goal, the ball crossing 600 ahead at height -y.
    PersonRecord& scene(float y) {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 5000);
        p.topSpeed = 6400;
        p.actionState = ACT_1_RUN;
        // Every predicted entry holds the same point, so the height a case asks for is met
        // whichever frame ahead the start looks at.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 10600.0f;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = 0.0f;
            mtBall->predSpeed[i] = 3000;
        }
        mtBall->pos[0] = 10600.0f;
        mtBall->pos[1] = y;
        mtBall->pos[2] = 0.0f;
        mtBall->speed = 3000;
        mtBall->dir = 16384;
        geometry();
        // Written after geometry() so that the fixed distance, 2000 squared, is the one that
        // stands.
        p.oppGoalDist2 = 4000000;
        return p;
    }
};

TEST_F(Stoop, StartGates) {
    // The reach height of a stature of 148 is 148 x 96 / 183 = 77.
    struct Case {
        const char* name;
        // Heights are negative upwards: -76 is lower than -77 and is refused, while -100 is higher
        // and passes.
        float y;
        uint16_t ballDir;
        // Squared distance: 4096 x 4096 = 16777216 still starts, one more does not.
        uint32_t goalDist2;
        int contested;
        bool starts;
    };
    const Case cases[] = {
        {"at the reach height", -77.0f, 16384, 4000000, 0, true},
        {"below it", -76.0f, 16384, 4000000, 0, false},
        {"ball 95/256 off the facing", -100.0f, 95 * 256, 4000000, 0, true},
        {"96 off", -100.0f, 96 * 256, 4000000, 0, false},
        {"4096 from goal", -100.0f, 16384, 16777216, 0, true},
        {"farther", -100.0f, 16384, 16777217, 0, false},
        {"contested", -100.0f, 16384, 4000000, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.y);
        // The case's values go in after scene(), which writes its own ball direction and goal
        // distance.
        mtBall->dir = c.ballDir;
        p.oppGoalDist2 = c.goalDist2;
        taiStrikeInterim.ballContested = c.contested;
        EXPECT_EQ(st66TryStart(kP), c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 66 : 1) << c.name;
        if (c.starts) {
            EXPECT_EQ(ctrl[kP].motionId, 644) << c.name;
            EXPECT_EQ(p.strikeFrame, 4) << c.name;
            EXPECT_GT(p.velY, 0.0f) << c.name;  // the body goes down to the ball
        }
    }
}

// One person is carried through all six frames without a new SetUp(), so what the strike at 11
// leaves behind must hold off 12 and 13, where the ball is again within reach.
TEST_F(Stoop, StrikesOnTheFirstFrameWithContact) {
    PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 0);
    p.actionState = ACT_66_STOOP;
    p.actionStep = 0;
    p.kickDir = 0;
    p.wantDir = 0;
    p.velY = 0.0f;
    mtBall->dir = 16384;
    mtBall->state = 1;
    int strikes = 0;
    for (float frame : {9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f}) {
        play(kP, 644, frame);
        // Fills BodyPoint for this frame, so it has to run before the ball is placed from it.
        mtMotionContactPoint(&p, 644, int(frame + 0.5f), 0, 0);
        const bool reach = frame >= 11.0f;  // out of reach at frame 10
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1];
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2] + (reach ? 0.0f : 300.0f);
        // Put back each frame, so a speed other than 3000 means a strike in this very call.
        mtBall->speed = 3000;
        st66StoopStrike(kP);
        if (mtBall->speed != 3000) {
            ++strikes;
            EXPECT_EQ(frame, 11.0f);
            EXPECT_EQ(mtBall->touchKind, 4);
            EXPECT_GE(mtBall->speed, 2688 * 8);  // straight on: (2688 - 0) x 8 and up
        }
        // The touch mode changes at frame 10 although the ball is 300 out of reach there: it
        // follows the window opening, not the contact.
        EXPECT_EQ(p.touchMode == 3, frame >= 10.0f) << frame;
    }
    EXPECT_EQ(strikes, 1);
}

// The window alone: a ball met at one frame only is struck there when the
// frame lies from 10 to 13, and not at 9 or 14.
TEST_F(Stoop, StrikeWindowIsFramesTenToThirteen) {
    for (float frame : {9.0f, 10.0f, 13.0f, 14.0f}) {
        // A fresh state for each frame, otherwise the strike at 10 would keep 13 from striking.
        SetUp();
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 0, 0, 0);
        p.actionState = ACT_66_STOOP;
        p.actionStep = 0;
        p.kickDir = p.wantDir = 0;
        p.velY = 0.0f;
        mtBall->dir = 16384;
        mtBall->state = 1;
        play(kP, 644, frame);
        mtMotionContactPoint(&p, 644, int(frame + 0.5f), 0, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1];
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2];
        mtBall->speed = 3000;
        st66StoopStrike(kP);
        EXPECT_EQ(mtBall->speed != 3000, frame >= 10.0f && frame <= 13.0f) << frame;
    }
}

}  // namespace
