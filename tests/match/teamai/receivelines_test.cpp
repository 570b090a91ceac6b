// The receiver's views of the ball's line: a ball along his run, and a ball
// to run with at its own speed.
#include <gtest/gtest.h>

#include "match/core/ballowner.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/receivelines.h"
#include <cstdint>
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "support/fallpersons.h"

namespace {

constexpr int kMan = 6;

class BallLines : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        BallHolder = 0;
    }
    void TearDown() override {
        BallHolder = 0;
        FallsTest::TearDown();
    }
};

// Along his run: a free moving ball travelling within 32/256 of the way he
// runs, while he runs.
TEST_F(BallLines, TheBallComesStraightWithinAnEighthOfHisRun) {
    struct Case {
        const char* why;
        uint16_t moveDir, ballDir;
        int32_t runSpeed, ballSpeed;
        uint8_t holder;
        int want;
    } const cases[] = {
        {"along his run", 0, 0, 2000, 3000, 0, 1},
        {"an eighth to the left", 0, 8192, 2000, 3000, 0, 1},
        {"past an eighth", 0, 8193, 2000, 3000, 0, 0},
        {"an eighth to the right", 0, 57344, 2000, 3000, 0, 1},
        {"past an eighth right", 0, 57343, 2000, 3000, 0, 0},
        {"along a run up the pitch", 16384, 20480, 2000, 3000, 0, 1},
        {"against his run", 0, 32768, 2000, 3000, 0, 0},
        {"he stands: no run to come along", 0, 0, 0, 3000, 0, 0},
        {"the ball lies still", 0, 0, 2000, 0, 0, 0},
        {"a ball somebody holds", 0, 0, 2000, 3000, 9, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[kMan];
        p.moveDir = c.moveDir;
        p.runSpeed = c.runSpeed;
        mtBall->dir = c.ballDir;
        mtBall->speed = c.ballSpeed;
        BallHolder = c.holder;
        EXPECT_EQ(taiBallComesStraight(kMan), c.want) << c.why;
    }
    EXPECT_EQ(taiBallComesStraight(0), 0) << "the referee runs for no ball";
}

// He runs with the ball's speed when it rolls on away from him along his
// line to it (within 32/256), on the ground, within 512, no faster than his
// top speed and held by nobody.
TEST_F(BallLines, HeRunsWithABallRollingOnAwayFromHim) {
    struct Case {
        const char* why;
        uint16_t ballDir;
        int32_t speed;
        float height, vertSpeed;
        uint32_t dist2;
        uint8_t holder;
        int want;
    } const cases[] = {
        {"rolling on away from him", 0, 3000, 28.0f, 0.0f, 90000u, 0, 1},
        {"an eighth off his line", 8192, 3000, 28.0f, 0.0f, 90000u, 0, 1},
        {"past an eighth off his line", 8193, 3000, 28.0f, 0.0f, 90000u, 0, 0},
        {"coming at him", 32768, 3000, 28.0f, 0.0f, 90000u, 0, 0},
        {"as fast as he runs", 0, 6400, 28.0f, 0.0f, 90000u, 0, 1},
        {"faster than he runs", 0, 6401, 28.0f, 0.0f, 90000u, 0, 0},
        {"lying still", 0, 0, 28.0f, 0.0f, 90000u, 0, 0},
        {"159 up", 0, 3000, 159.0f, 0.0f, 90000u, 0, 1},
        {"160 up", 0, 3000, 160.0f, 0.0f, 90000u, 0, 0},
        {"bouncing", 0, 3000, 28.0f, 3760.0f, 90000u, 0, 0},
        {"falling as fast", 0, 3000, 28.0f, -3760.0f, 90000u, 0, 0},
        {"512 away", 0, 3000, 28.0f, 0.0f, 262144u, 0, 1},
        {"just past 512", 0, 3000, 28.0f, 0.0f, 262145u, 0, 0},
        {"somebody holds it", 0, 3000, 28.0f, 0.0f, 90000u, 7, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = place(kMan, 0.0f, 0.0f, 0, 0, 0);
        p.topSpeed = 6400;
        levelBallAt(300.0f, -c.height, 0.0f, c.ballDir, c.speed);
        mtBall->vertSpeed = c.vertSpeed;
        p.distSqToBall = c.dist2;
        BallHolder = c.holder;
        EXPECT_EQ(taiReceiveContest(kMan, 0), c.want) << c.why;
    }
    EXPECT_EQ(taiReceiveContest(0, 0), 0) << "the referee runs for no ball";
}

}  // namespace
