// The low-ball reach test of the kick states.
#include <gtest/gtest.h>

#include "match/actions/joints.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "support/reset.h"

namespace {

// Person 5 starts each test with a ball he can reach: predicted height -100 (up is negative), kind
// 2. The tests then change globals and pass actLowBallReachable a squared distance, expecting 1 or
// 0.
class LowBall : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        mtFillFrameStepTable();
        mtPersons[5].squadSlot = 3;
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[5]);
        // A null record ends SetUp here, before the write below, and gtest then skips the test
        // body.
        ASSERT_NE(sq, nullptr);
        sq->ability[9] = 35u << 14;  // stature 148 + 35 = 183: the limit is -144
        heightAt(-100.0f);
        mtBall->touchKind = 2;
    }
    static void heightAt(float y) {
        // Every step gets the same height, so the answer cannot depend on which step is read.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = y;
    }
};

TEST_F(LowBall, DistanceHeightAndKind) {
    struct Case {
        const char* name;
        uint32_t distSq;
        float height;
        uint16_t kind;
        int want;
    };
    // Distances are squared: 2048 x 2048 = 4194304 and 1024 x 1024 = 1048576, both still in reach.
    // 2000000 lies between them, so it shows which limit a kind gets.
    const Case cases[] = {
        {"at 2048", 4194304, -100, 2, 1},
        {"past 2048", 4194305, -100, 2, 0},
        {"at the height limit -144: too high", 1000, -144, 2, 0},
        {"just under the limit", 1000, -143.5f, 2, 1},
        {"kind 10 needs 1024", 1048577, -100, 10, 0},
        {"kind 10 at 1024", 1048576, -100, 10, 1},
        {"kind 11 needs 1024", 2000000, -100, 11, 0},
        {"kind 15 needs 1024", 2000000, -100, 15, 0},
        {"kind 12 does not", 2000000, -100, 12, 1},
        {"kind 9 does not", 2000000, -100, 9, 1},
    };
    for (const Case& c : cases) {
        heightAt(c.height);
        mtBall->touchKind = c.kind;
        EXPECT_EQ(actLowBallReachable(5, c.distSq), c.want) << c.name;
    }
    // A shorter player has a lower limit: stature 148 gives (-148 x 144) / 183 = -116.
    mtPersonSquad(&mtPersons[5])->ability[9] = 0;
    heightAt(-117.0f);
    // The last row left kind 9 behind.
    mtBall->touchKind = 2;
    EXPECT_EQ(actLowBallReachable(5, 1000), 0);
    heightAt(-115.0f);
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
}

TEST_F(LowBall, NotWhileTheOwnTeamHoldsIt) {
    // Distance and height pass here, so only the holder can cause the 0.
    BallHolder = 7;  // a team-mate
    LastToucherHistory[0] = 7;
    EXPECT_EQ(actLowBallReachable(5, 1000), 0);
    BallHolder = 15;  // an opponent's ball may be played
    LastToucherHistory[0] = 15;
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
    BallHolder = 0;  // nobody holds it: the team test is not asked
    // Same toucher as in the refused case; only the holder differs.
    LastToucherHistory[0] = 7;
    EXPECT_EQ(actLowBallReachable(5, 1000), 1);
}

}  // namespace
