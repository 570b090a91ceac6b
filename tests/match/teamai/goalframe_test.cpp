#include <gtest/gtest.h>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/pending_trestart.h"
#include "match/teamai/refcalls.h"
#include "net/transport/transport.h"
#include "support/reset.h"
#include "goalpitch.h"

namespace {

class GoalFrameChecks : public GoalPitch {
protected:
    static void ballAt(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->goalLinePoint[0] = x < 0.0f ? -13465.0f : 13465.0f;
        mtBall->goalLinePoint[1] = y;
        mtBall->goalLinePoint[2] = z;
    }
};

// Person 3 attacks +x (flag 0), person 14 attacks -x (flag 1).
TEST_F(GoalFrameChecks, BallOutClassified) {
    struct Case {
        const char* what;
        uint8_t last;
        float x, y, z;
        uint16_t kind;
        int want;
    } cases[] = {
        {"on the touch line", 3, 0.0f, 0.0f, 8754.0f, 4, 0},
        {"25 units past the painted line still in", 3, 0.0f, 0.0f, -8754.9f, 4, 0},
        {"over the touch line, flag 0 last", 3, 0.0f, 0.0f, 8755.0f, 4, 2},
        {"over the touch line, flag 1 last", 14, 0.0f, 0.0f, -8755.0f, 4, 1},
        {"a ball being thrown in is never out", 3, 0.0f, 0.0f, 9000.0f, 6, 0},
        {"behind the line is not yet out", 3, 13490.0f, 0.0f, 3000.0f, 4, 0},
        {"wide of the posts at the end flag 0 attacks", 3, 13600.0f, 0.0f, 3000.0f, 4, 4},
        {"wide of the posts at the end flag 1 defends", 14, 13600.0f, 0.0f, 3000.0f, 4, 5},
        {"wide at the -x end, flag 0 last", 3, -13600.0f, 0.0f, 3000.0f, 4, 6},
        {"wide at the -x end, flag 1 last", 14, -13600.0f, 0.0f, 3000.0f, 4, 3},
        {"a goal at +x", 3, 13600.0f, -100.0f, 0.0f, 4, 7},
        {"a goal at -x", 14, -13600.0f, -100.0f, 0.0f, 4, 8},
        {"over the bar", 3, 13600.0f, -700.0f, 0.0f, 4, 4},
    };
    for (const Case& c : cases) {
        taiGoalLineReset();
        LastToucherHistory[0] = c.last;
        SetPieceSecond = c.last;
        ballAt(c.x, c.y, c.z);
        mtBall->touchKind = c.kind;
        EXPECT_EQ(taiClassifyBallOut(), c.want) << c.what;
    }
    ReceptionGuard = 1;
    ballAt(0.0f, 0.0f, 9000.0f);
    EXPECT_EQ(taiClassifyBallOut(), 0) << "not while the ball is played high by its holder";
    ReceptionGuard = 0;
}

TEST_F(GoalFrameChecks, PostsCrossbarAndThePostLine) {
    struct Case {
        float x, y, z;
        int want;
    } cases[] = {
        {13480.0f, -100.0f, 951.0f, 1},   // the post's surface
        {13481.0f, -100.0f, 951.0f, 0},   // past it only the crossing line counts
        {-13440.0f, -660.0f, 0.0f, 1},    // the crossbar
        {13440.0f, -700.0f, 0.0f, 0},     // over it
        {13400.0f, -100.0f, 951.0f, 0},   // in front of the frame nothing is tested
    };
    ballAt(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases) EXPECT_EQ(taiIsPointInGoalFrame(c.x, c.y, c.z), c.want) << c.x << " " << c.z;
}

// The same point asked about with the ball elsewhere gets a fresh answer.
TEST_F(GoalFrameChecks, CacheKeyedOnPointAndBall) {
    ballAt(13000.0f, 0.0f, 0.0f);
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 0);
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 0);
    mtBall->pos[0] = 13460.0f;  // now its way to the point passes the post's line behind the goal
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 1);
}

TEST_F(GoalFrameChecks, GoalDetectedInTheSituationsThatCount) {
    for (uint8_t s : {0, 1, 6, 8, 10, 12, 15, 20, 23, 25, 26, 27}) {
        taiGoalFrameReset();
        mtSetSeqState(1, s);
        ballAt(13491.0f, -100.0f, 0.0f);
        taiCheckGoalLine();
        EXPECT_EQ(GoalLineFlag, 1) << int(s);
    }
    for (uint8_t s : {2, 3, 4, 9, 24}) {
        taiGoalFrameReset();
        mtSetSeqState(1, s);
        taiCheckGoalLine();
        EXPECT_EQ(GoalLineFlag, 0) << int(s);
    }
    taiGoalFrameReset();
    mtSetSeqState(1, SIT_OPEN_PLAY);
    ballAt(13490.0f, -100.0f, 0.0f);
    taiCheckGoalLine();
    EXPECT_EQ(GoalLineFlag, 0) << "not until 25 units past the line";
}

// Out at the last toucher's own end: the other side's corner (situation 4);
// out at the end he attacks: the other side's goal kick (situation 9).
TEST_F(GoalFrameChecks, CornerOrGoalKickByWhoTouchedLast) {
    struct Case {
        uint8_t last;
        float x;
        uint8_t situation, kicker;
        int posted;
    } cases[] = {
        {3, 13600.0f, SIT_GOAL_KICK, 12, 2},
        {14, 13600.0f, SIT_CORNER, 1, 1},
        {3, -13600.0f, SIT_CORNER, 12, 1},
        {14, -13600.0f, SIT_GOAL_KICK, 1, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceSecond = c.last;
        LastToucherHistory[0] = c.last;
        ballAt(c.x, 0.0f, 3000.0f);
        taiSetupCornerOrGoalKick();
        EXPECT_EQ(mtGetSeqState(1), c.situation) << int(c.last) << " " << c.x;
        EXPECT_EQ(SetPieceKicker, c.kicker) << int(c.last) << " " << c.x;
        EXPECT_EQ(taiInterimPostedRestartKind, c.posted) << int(c.last) << " " << c.x;
        EXPECT_FLOAT_EQ(RestartPoint[0], c.x);
        EXPECT_EQ(taiInterimRestartByte, 1);
    }
}

TEST_F(GoalFrameChecks, ThrowInToTheOtherSide) {
    for (uint8_t last : {3, 14}) {
        SetUp();
        LastToucherHistory[0] = last;
        SetPieceSecond = last;
        ballAt(-2000.0f, 0.0f, 8800.0f);
        taiSetupThrowIn();
        EXPECT_EQ(mtGetSeqState(1), SIT_THROW_IN);
        // An outfield player of the side that did not touch it last throws.
        ASSERT_GE(SetPieceKicker, 1);
        ASSERT_LE(SetPieceKicker, 22);
        EXPECT_EQ(mtPersons[SetPieceKicker].side, last == 3 ? 1 : 0) << int(last);
        EXPECT_NE(SetPieceKicker, last == 3 ? 12 : 1) << "never the keeper";
        EXPECT_EQ(taiInterimPostedRestartKind, 0);
        EXPECT_FLOAT_EQ(RestartPoint[2], 8800.0f);
        for (int i = 1; i < 23; i++) EXPECT_EQ(mtPersons[i].behaviour, 55) << i;
    }
}

// The out-of-play entry turns each class into its restart; a network client
// leaves that to the host and sees the ball as in play.
TEST_F(GoalFrameChecks, BallOutEntryRunsTheRestartOfItsClass) {
    struct Case {
        const char* what;
        float x, y, z;
        int role;
        int want;
        uint8_t situation;
    } cases[] = {
        {"in play", 2000.0f, 0.0f, 3000.0f, 0, 0, SIT_OPEN_PLAY},
        {"over the touch line", 2000.0f, 0.0f, 8800.0f, 0, 2, SIT_THROW_IN},
        {"wide of the posts", 13600.0f, 0.0f, 3000.0f, 0, 4, SIT_GOAL_KICK},
        {"over the own goal line", -13600.0f, 0.0f, 3000.0f, 0, 6, SIT_CORNER},
        {"in the goal", 13600.0f, -100.0f, 0.0f, 0, 7, SIT_SCRIPTED_STOPPAGE},
        {"the host decides", 2000.0f, 0.0f, 8800.0f, 1, 2, SIT_THROW_IN},
        {"a client does not", 2000.0f, 0.0f, 8800.0f, 2, 0, SIT_OPEN_PLAY},
    };
    for (const Case& c : cases) {
        SetUp();
        netInterimReset();
        netInterimSetRole(c.role);
        LastToucherHistory[0] = 3;
        SetPieceSecond = 3;
        ballAt(c.x, c.y, c.z);
        mtBall->touchKind = 4;
        EXPECT_EQ(taiCheckBallOut(), c.want) << c.what;
        EXPECT_EQ(mtGetSeqState(1), c.situation) << c.what;
        for (int i = 1; i < 23; i++) EXPECT_EQ(mtPersons[i].behaviour, c.want ? 55 : 0) << c.what << " " << i;
    }
    netInterimReset();
}

}  // namespace
