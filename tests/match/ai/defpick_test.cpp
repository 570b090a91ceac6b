// The pickers of the side without the ball: the cover test and the mid
// block's cost, the goal guard, the goal-mouth runner and the loose-ball
// cover, each with the case that keeps it from picking.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/defpick.h"
#include "match/ai/marking.h"
#include "match/ai/teamtasks.h"
#include "match/core/behaviours.h"
#include "support/sidetactics.h"
#include "teamfixture.h"

namespace {

// Side 1 (persons 12..22, side sign -1) defends the goal at x 13465.
class DefPickTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].threatLevel = 0;
            mtPersons[i].markTarget = 0;
        }
        BallHolder = 0;
    }
    void coverer(int i, float x, float z) {
        stand(i, x, z);
        mtPersons[i].formationPos = 5;
        mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
        mtPersons[i].behaviour = BEH_36_DEFEND_SHAPE;
        mtPersons[i].distSqToBall =
            uint32_t((x - mtBall->pos[0]) * (x - mtBall->pos[0]) + (z - mtBall->pos[2]) * (z - mtBall->pos[2]));
    }
};

TEST_F(DefPickTest, CoverTestByCodeStateLaneAndBehaviour) {
    struct Case {
        int code, state, behaviour;
        float dz;
        bool first, marksRated;
        bool cover;
    };
    const Case cases[] = {
        {5, 7, 36, 0.0f, false, false, true},     {7, 7, 36, 0.0f, false, false, true},
        {8, 7, 36, 0.0f, false, false, false},    {5, 1, 36, 0.0f, false, false, false},
        {5, 7, 36, 8728.0f, false, false, true},  {5, 7, 36, 8730.0f, false, false, false},
        {5, 7, 45, 0.0f, false, false, false},    {5, 7, 48, 0.0f, false, false, false},
        {5, 7, 36, 0.0f, true, false, false},     {5, 7, 39, 0.0f, false, true, false},
        {5, 7, 39, 0.0f, false, false, true},
    };
    for (const Case& c : cases) {
        coverer(15, 2000.0f, c.dz);
        PersonRecord& p = mtPersons[15];
        p.formationPos = uint8_t(c.code);
        p.actionState = uint8_t(c.state);
        p.behaviour = uint8_t(c.behaviour);
        taiSideActivePair[1][0] = c.first ? 15 : 255;
        mtPersons[6].threatLevel = c.marksRated ? 2 : 1;
        p.markTarget = 6;
        EXPECT_EQ(aiCoverTest(15), c.cover) << c.code << " " << c.state << " " << c.behaviour << " " << c.dz;
    }
}

class MidBlockTest : public DefPickTest {
protected:
    void SetUp() override {
        DefPickTest::SetUp();
        aiCaseCountdown = 5;
        MarkPressure = 1;
        pitch::ballStill(0.0f, 0.0f);
        stand(5, 0.0f, 0.0f);
        BallHolder = 5;
        mtPersons[13].fieldZone = 0;
        sidetactics::defence(mtPersons[5].team, 0, 1);
    }
};

TEST_F(MidBlockTest, BallAheadOfTheDefenderCostsLessThanBehind) {
    // Both 3000 from the ball; for side 1 "ahead" is a smaller x.
    coverer(15, 3000.0f, 0.0f);   // the ball lies ahead of him
    coverer(16, -3000.0f, 0.0f);  // the ball lies behind him
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 15);
    // Alone, the one with the ball behind still passes: 9e6 + 9e6 is below the limit.
    mtPersons[15].actionState = ACT_1_RUN;
    PickForBehaviour51 = 0;
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 16);
}

// The cost is the squared distance less d|d|, d the ball's lead over the
// defender in his attack direction: signed and exact. A lone defender is
// picked below 13465 squared (181306224).
TEST_F(MidBlockTest, BlockCostIsExactAndSignedUpToTheLimit) {
    struct Case {
        float x;        // side 1 attacks -x: a larger x has the ball ahead
        uint32_t dist2; // squared distance to the ball
        bool picked;
        const char* what;
    };
    const Case cases[] = {
        {-9000.0f, 81000000u, true, "ball 9000 behind: 162000000"},
        {-9520.0f, 90630400u, true, "ball 9520 behind: 181260800"},
        {-9522.0f, 90668484u, false, "ball 9522 behind: 181336968"},
        {12000.0f, 144000000u, true, "ball 12000 ahead in line: cost 0"},
        {12000.0f, 181306224u + 144000000u - 1u, true, "ahead, wide by just under the limit"},
        {12000.0f, 181306224u + 144000000u, false, "ahead, wide by the limit"},
    };
    for (const Case& c : cases) {
        PickForBehaviour51 = 0;
        coverer(15, c.x, 0.0f);
        mtPersons[15].distSqToBall = c.dist2;
        aiPickDefenderFor51();
        EXPECT_EQ(PickForBehaviour51, c.picked ? 15 : 0) << c.what;
    }
    // Two defenders one unit of cost apart near 1.4e8: a float cost would
    // round both to 0 and keep the first; the exact cost takes the second.
    PickForBehaviour51 = 0;
    coverer(15, 12000.0f, 0.0f);
    mtPersons[15].distSqToBall = 144000001u;
    coverer(16, 12000.0f, 0.0f);
    mtPersons[16].distSqToBall = 144000000u;
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 16);
}

TEST_F(MidBlockTest, NobodyIsPickedWhileOneRunsTheBlockOrWithoutPressure) {
    coverer(15, 3000.0f, 0.0f);
    mtPersons[14].behaviour = BEH_51_MID_BLOCK;
    PickForBehaviour51 = 0;
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 0);

    mtPersons[14].behaviour = BEH_36_DEFEND_SHAPE;
    MarkPressure = 0;
    PickForBehaviour51 = 9;
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 0);

    MarkPressure = 1;
    pitch::ballStill(0.0f, 3881.0f);  // too wide for the block
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 0);
    pitch::ballStill(0.0f, 3879.0f);
    coverer(15, 3000.0f, 3879.0f);
    aiPickDefenderFor51();
    EXPECT_EQ(PickForBehaviour51, 15);
}

TEST_F(DefPickTest, GoalCoverOnlyWhileTheKeeperIsUpfield) {
    for (int i = 13; i <= 22; i++) {
        stand(i, 20000.0f, 0.0f);  // behind his goal, busy with another run
        mtPersons[i].behaviour = BEH_20_HOLDING_MID;
    }
    stand(17, 9000.0f, 0.0f);
    mtPersons[17].behaviour = BEH_36_DEFEND_SHAPE;
    stand(18, 12000.0f, 0.0f);
    mtPersons[18].behaviour = BEH_42_DEFEND_RESERVED;
    stand(19, 13000.0f, 0.0f);
    mtPersons[19].behaviour = BEH_20_HOLDING_MID;  // deeper but busy with another run
    stand(12, 12000.0f, 0.0f);     // the keeper in his own half
    PickForBehaviour52 = 0;
    aiPickGoalCover();
    EXPECT_EQ(PickForBehaviour52, 0);
    stand(12, -1000.0f, 0.0f);  // upfield
    aiPickGoalCover();
    EXPECT_EQ(PickForBehaviour52, 18);
    mtPersons[17].behaviour = BEH_52_GOAL_MOUTH;  // one already running back in his own half is taken at once
    aiPickGoalCover();
    EXPECT_EQ(PickForBehaviour52, 17);
}

TEST_F(DefPickTest, LooseBallCoverTakesTheSecondActiveDefenderOnARollingBall) {
    taiSideActivePair[1][0] = 14;
    taiSideActivePair[1][1] = 16;
    struct Case {
        uint8_t state, code;
        int pick;
    };
    for (const Case& c : {Case{2, 10, 16}, Case{2, 29, 3}, Case{1, 10, 0}, Case{0, 10, 0}}) {
        mtPersons[16].formationPos = c.code;
        PickForBehaviour45 = 3;
        mtBall->state = c.state;
        aiPickLooseBallCover();
        EXPECT_EQ(PickForBehaviour45, c.pick) << int(c.state) << " " << int(c.code);
    }
    AiWarmupCount = 0;
    HolderPressureCount = 9;
    aiPickLooseBallCover();
    EXPECT_EQ(PickForBehaviour45, 0);
    EXPECT_EQ(HolderPressureCount, 0);
}

TEST_F(DefPickTest, GoalGuardTest) {
    struct Case {
        bool ownBall;
        int code, zone;
        bool pairBacks, kickOpen;
        bool guard;
    };
    const Case cases[] = {
        {true, 10, 5, true, true, false},     // his side has the ball
        {false, 10, 0, true, false, true},    // both active persons backs, he a midfielder
        {false, 17, 0, true, false, false},   // code past 16
        {false, 17, 0, false, true, true},    // the other side's kick with open space
        {false, 17, 4, false, false, false},  // no holder
    };
    for (const Case& c : cases) {
        SideOutOfPossession[mtPersons[15].team] = c.ownBall ? 0 : 1;
        taiSideActivePair[1][0] = 13;
        taiSideActivePair[1][1] = 14;
        mtPersons[13].formationPos = mtPersons[14].formationPos = c.pairBacks ? 3 : 12;
        mtPersons[15].formationPos = uint8_t(c.code);
        mtPersons[15].fieldZone = uint8_t(c.zone);
        mtTeamKickFlag[mtPersons[5].team] = c.kickOpen ? 1 : 0;
        aiOpenSpace = c.kickOpen ? 1 : 0;
        stand(15, 1000.0f, 0.0f);
        EXPECT_EQ(aiGoalGuardTest(15, 1), c.guard) << c.ownBall << " " << c.code;
    }
    SideOutOfPossession[mtPersons[15].team] = 1;
}

}  // namespace
