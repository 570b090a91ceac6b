// The ball-play decisions the receive, touch and strike states ask: is the
// ball awkward to play.
#include <gtest/gtest.h>

#include "match/actions/ballturn.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/strikeseams.h"
#include "../ai/teamfixture.h"

namespace {

// The ball's path k = 10 steps on: the same point, speed, height and climb at
// every entry. P = 5 stands at (-2000, 0) looking along +x at the ball's point
// (0, 0), far from both goals; the jump ability 0 puts H(144) at -116.
class AwkwardBallTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        stand(5, -2000.0f, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        refresh();
        path(0.0f, 0, -28.0f, 0);
        mtBall->dir = 24576;
        PersonStepFlags = 0;
    }
    static void path(float x, int32_t speed, float y, int32_t vy) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = 0.0f;
            mtBall->predY[i] = y;
            mtBall->predSpeed[i] = speed;
            mtBall->predVertSpeed[i] = vy;
        }
    }
};

TEST_F(AwkwardBallTest, ByGoalLineSpeedHeightAndTheAngleAcross) {
    struct Case {
        const char* what;
        float px, x;          // P's x; the ball's x along the path
        int32_t speed;
        float y;
        int32_t vy;
        uint16_t ballDir, dir;
        int32_t run;
        int want;
    };
    constexpr uint16_t T = 256;  // a 1/256 turn
    const Case cases[] = {
        {"a slow ball on the ground", -2000, 0, 4000, -28, 0, 24576, 0, 0, 0},
        // Past the goal line 8 steps on, played along its way.
        {"over the line, played along it", -2000, 13466, 0, -28, 0, 49 * T, 0, 0, 1},
        {"over the line, played 50/256 off it", -2000, 13466, 0, -28, 0, 50 * T, 0, 0, 0},
        {"on the line", -2000, 13465, 0, -28, 0, 49 * T, 0, 0, 0},
        // Running away past him along his line to it: rising fast or above H(144).
        {"fast and rising fast", -2000, 0, 8193, -28, -4513, 49 * T, 0, 0, 1},
        {"fast, rising at 4512", -2000, 0, 8193, -28, -4512, 49 * T, 0, 0, 0},
        {"fast and above the hips", -2000, 0, 8193, -117, 0, 49 * T, 0, 0, 1},
        {"fast, at the hips", -2000, 0, 8193, -116, 0, 49 * T, 0, 0, 0},
        {"at 8192, above the hips", -2000, 0, 8192, -117, 0, 49 * T, 0, 0, 0},
        {"above the hips, 50/256 off his line", -2000, 0, 8193, -117, 0, 50 * T, 0, 0, 0},
        // Across him, faster than 12288 far from both goals (10240 near one).
        {"fast across him", -2000, 0, 12289, -28, 0, 24576, 0, 0, 1},
        {"at 12288 across him", -2000, 0, 12288, -28, 0, 24576, 0, 0, 0},
        {"at 10241 across him near the goal", 10000, 12000, 10241, -28, 0, 24576, 0, 0, 1},
        {"at 10240 across him near the goal", 10000, 12000, 10240, -28, 0, 24576, 0, 0, 0},
        {"played 40/256 off the ball's point", -2000, 0, 12289, -28, 0, 80 * T, 40 * T, 3840, 1},
        {"played 41/256 off it", -2000, 0, 12289, -28, 0, 81 * T, 41 * T, 3840, 0},
        {"56/256 off it, running slowly", -2000, 0, 12289, -28, 0, 96 * T, 56 * T, 3839, 1},
        {"56/256 off it at 3840", -2000, 0, 12289, -28, 0, 96 * T, 56 * T, 3840, 0},
        {"57/256 off it, running slowly", -2000, 0, 12289, -28, 0, 97 * T, 57 * T, 3839, 0},
        {"crossing 16/256 off the play", -2000, 0, 12289, -28, 0, 16 * T + 50 * T, 50 * T, 0, 1},
        {"crossing 15/256 off the play", -2000, 0, 12289, -28, 0, 15 * T + 50 * T, 50 * T, 0, 0},
        {"crossing 96/256 off the play", -2000, 0, 12289, -28, 0, 96 * T, 0, 0, 1},
        {"crossing 97/256 off the play", -2000, 0, 12289, -28, 0, 97 * T, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, c.px, 0.0f);
        refresh();
        path(c.x, c.speed, c.y, c.vy);
        mtBall->dir = c.ballDir;
        mtPersons[5].runSpeed = c.run;
        EXPECT_EQ(taiIsBallAwkward(5, c.dir, 10), c.want) << c.what;
    }
}

// The goal line is tested 8 steps past the ball's point, not at it.
TEST_F(AwkwardBallTest, GoalLineCrossedEightStepsOn) {
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = 13300.0f + 10.0f * float(i);
    mtBall->dir = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 0, 10), 1) << "13400 at step 10, 13480 at step 18";
    PersonStepFlags = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 0, 2), 0) << "13400 at step 10";
}

// Asked again in the same handler call the first answer stands, whatever the
// arguments; the next handler call, or another person, works it out afresh.
TEST_F(AwkwardBallTest, AnsweredOncePerHandlerCallAndPerson) {
    path(0.0f, 12289, -28.0f, 0);
    ASSERT_EQ(taiIsBallAwkward(5, 0, 10), 1);
    EXPECT_EQ(taiIsBallAwkward(5, 24576, 10), 1) << "the stored answer";
    stand(6, -2000.0f, 0.0f);
    refresh();
    EXPECT_EQ(taiIsBallAwkward(6, 24576, 10), 0) << "another person";
    EXPECT_EQ(taiIsBallAwkward(6, 0, 10), 0) << "his stored answer";
    PersonStepFlags = 0;
    EXPECT_EQ(taiIsBallAwkward(5, 24576, 10), 0) << "the next handler call";
    EXPECT_EQ(PersonStepFlags & ~48u, 0u) << "only its own two bits";
}

}  // namespace
