// The score standing: codes from goals and carried goals, the projections
// one goal on, and the equaliser and comeback marks.
#include <gtest/gtest.h>

#include "commentary/matchview.h"
#include "commentary/standing.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/restart.h"

namespace {

struct Standing : ::testing::Test {
    CmtStanding s{};
    void SetUp() override {
        mtCfgReset();
        recResetTeamRecords();
        mtForcedResultFlag = 0;
    }
    void TearDown() override { SetUp(); }
    // A goal as the goal call records it.
    void goal(int side, int rule = 0) {
        recTeams[side].goals++;
        const int16_t g[2] = {int16_t(recTeams[0].goals), int16_t(recTeams[1].goals)};
        cmtStandingUpdate(&s, g, 1);
        cmtStandingNoGoalFlags(&s);
        cmtStandingMarkComeback(&s, side);
        cmtStandingMarkGoal(&s, side, rule);
        cmtStandingCountLevel(&s);
        cmtStandingProject(&s, side, rule, 3);
    }
};

TEST_F(Standing, ResetInASingleMatchIsLevel) {
    s.score[0] = 99;
    cmtStandingReset(&s, 1, 0);
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(s.score[side], 13u);
        EXPECT_EQ(s.aggregate[side], 13u);
        EXPECT_EQ(s.projScore[side], 16u);
        EXPECT_EQ(s.projAggregate[side], 16u);
        EXPECT_EQ(s.noGoal[side], 1u);
    }
    EXPECT_EQ(s.equaliser, CMT_STAND_NONE);
    EXPECT_EQ(s.comeback, CMT_STAND_NONE);
    CmtStanding before = s;
    cmtStandingReset(&s, 0, 0);
    EXPECT_EQ(s.score[0], before.score[0]) << "another mode does nothing";
    EXPECT_EQ(cmtStandingGet(&s, 255), 13u);
    EXPECT_EQ(cmtStandingGetAgg(&s, 255), 13u);
}

TEST_F(Standing, TwoOneAndItsProjections) {
    cmtStandingReset(&s, 1, 0);
    goal(0);
    goal(1);
    goal(0);
    EXPECT_EQ(cmtStandingGet(&s, 0), 16u);
    EXPECT_EQ(cmtStandingGetAgg(&s, 0), 16u);
    EXPECT_EQ(cmtStandingGet(&s, 1), 10u);
    EXPECT_EQ(s.projScore[0], 17u);
    EXPECT_EQ(s.projScore[1], 13u);
    EXPECT_EQ(cmtStandingGetNoGoal(&s, 1), 0u);
}

TEST_F(Standing, CarriedGoalsDecideALevelAggregateAtReset) {
    mtCfgInitTwoLeg(1, 1, 1, 1, 0);
    ASSERT_EQ(cmtMvSideBonus(0), 1);
    cmtStandingReset(&s, 1, 11);
    EXPECT_EQ(s.aggregate[0], 15u) << "level and not 0: side 0";
    EXPECT_EQ(s.aggregate[1], 11u);
    EXPECT_EQ(s.score[0], 13u);
    mtCfgInitTwoLeg(1, 1, 0, 0, 0);
    cmtStandingReset(&s, 1, 11);
    EXPECT_EQ(s.aggregate[0], 13u);
    EXPECT_EQ(s.aggregate[1], 13u);
}

TEST_F(Standing, MarginsAndTheirProjections) {
    struct Case {
        int g0, g1;
        uint32_t code0, proj0;
    } cases[] = {{0, 10, 1, 2}, {0, 11, 1, 1}, {10, 0, 26, 26}, {9, 0, 24, 25}, {0, 9, 2, 3}, {0, 1, 10, 13}, {1, 1, 13, 16}};
    for (const Case& c : cases) {
        recTeams[0].goals = uint16_t(c.g0), recTeams[1].goals = uint16_t(c.g1);
        const int16_t g[2] = {int16_t(c.g0), int16_t(c.g1)};
        cmtStandingUpdate(&s, g, 1);
        cmtStandingProject(&s, 1, 0, 3);
        EXPECT_EQ(s.score[0], c.code0) << c.g0 << ":" << c.g1;
        EXPECT_EQ(s.projScore[0], c.proj0) << c.g0 << ":" << c.g1;
    }
    for (int d = -12; d <= 12; d++) {
        const uint32_t want = d <= -10 ? 1 : d >= 10 ? 26 : d < 0 ? uint32_t(d + 11) : d > 0 ? uint32_t(d + 15) : 13;
        EXPECT_EQ(cmtStandingCode(d), want) << d;
    }
}

TEST_F(Standing, AnEqualiserThenTheLeadIsAComeback) {
    cmtStandingReset(&s, 1, 0);
    goal(1);
    goal(0);  // 1:1
    EXPECT_EQ(s.equaliser, 0);
    EXPECT_EQ(s.comeback, CMT_STAND_NONE) << "marked before the equaliser's own mark";
    EXPECT_EQ(s.levelCount, 1);
    goal(0);  // 2:1
    EXPECT_EQ(s.comeback, 0);
    EXPECT_EQ(s.comebackCount[0], 1);
    EXPECT_EQ(s.equaliser, CMT_STAND_NONE);
    goal(1);  // 2:2
    EXPECT_EQ(s.comeback, CMT_STAND_NONE);
    EXPECT_EQ(s.equaliser, 1);
    EXPECT_EQ(s.levelCount, 2);
}

// Rule 11: one behind on aggregate, the tie-break margin of one more goal.
TEST_F(Standing, OneBehindOnAggregateProjectsTheTieBreak) {
    mtCfgInitTwoLeg(1, 1, 0, 2, 1);  // side 0 carried 2, side 1 none
    ASSERT_EQ(cmtMvSideBonus(0), 2);
    ASSERT_EQ(cmtMvSideBonus(1), 0);
    recTeams[1].goals = 3;  // aggregates 2 : 3
    const int16_t g[2] = {0, 3};
    cmtStandingUpdate(&s, g, 0);
    ASSERT_EQ(s.aggregate[0], 10u);
    // Flag side 0: e = 2c(0) + g(0) + 1 - 2g(1) - c(1) = 4 + 1 - 6 = -1.
    cmtStandingProject(&s, 0, 11, 3);
    EXPECT_EQ(s.projAggregate[0], 11u);
    // Flag side 1: e = 2(g(0) + 1) + c(0) - 2c(1) - g(1) = 2 + 2 - 3 = 1.
    cmtStandingProject(&s, 1, 11, 3);
    EXPECT_EQ(s.projAggregate[0], 15u);
    // Rule 10 in mode 3, flag side 0: e = g(0) + 1 - 2g(1) = -5.
    cmtStandingProject(&s, 0, 10, 3);
    EXPECT_EQ(s.projAggregate[0], 11u);
    // Outside the tie rules, and rule 10 outside mode 3: level.
    cmtStandingProject(&s, 0, 0, 3);
    EXPECT_EQ(s.projAggregate[0], 13u);
    cmtStandingProject(&s, 0, 10, 1);
    EXPECT_EQ(s.projAggregate[0], 13u);
    // Rule 11 at reset: flag side 0 gives 2c(0) - c(1) = 4.
    cmtStandingProject(&s, 0, 11, 1);
    EXPECT_EQ(s.projAggregate[0], 15u);
    EXPECT_EQ(cmtStandingGetAggNext(&s, 0), 15u);
}

TEST_F(Standing, TheAwayLeadCountsCarriedGoalsTwiceForSideZero) {
    mtCfgInitTwoLeg(1, 1, 0, 1, 1);  // side 0 carried 1
    recTeams[1].goals = 2;
    // A side 0 goal: W0 = 1 + 2 = 3, W1 = 0 + 4 = 4: no lead.
    EXPECT_EQ(cmtStandingAwayLead(11, 0), CMT_STAND_NONE);
    recTeams[1].goals = 1;
    // W0 = 1 + 2 = 3, W1 = 2: side 0.
    EXPECT_EQ(cmtStandingAwayLead(11, 0), 0);
    EXPECT_EQ(cmtStandingAwayLead(0, 0), CMT_STAND_NONE) << "no tie rule";
}

TEST_F(Standing, AForcedResultGivesItsWinnerThree) {
    recTeams[0].goals = 5;
    mtForcedResultFlag = 1;
    mtForcedWinner = 0;
    EXPECT_EQ(cmtMvScoreOf(0), 0);
    EXPECT_EQ(cmtMvScoreOf(1), 3);
    mtForcedWinner = 1;
    EXPECT_EQ(cmtMvScoreOf(0), 3);
    mtForcedResultFlag = 0;
    EXPECT_EQ(cmtMvScoreOf(0), 5);
}

}  // namespace

namespace {

TEST_F(Standing, TheAggregateMarkAndTheGettersOfOneSide) {
    mtCfgInitTwoLeg(1, 1, 0, 1, 1);  // side 0 carried 1
    EXPECT_EQ(cmtStandingReset(&s, 1, 11), 1);
    // Side 1 scores: aggregates 1 : 1, its aggregate code 11 (the tie-break is side 0's).
    recTeams[1].goals = 1;
    const int16_t g[2] = {0, 1};
    EXPECT_EQ(cmtStandingUpdate(&s, g, 0), 1);
    EXPECT_EQ(cmtStandingNoGoalFlags(&s), 1);
    EXPECT_EQ(cmtStandingGetNoGoal(&s, 0), 1u);
    EXPECT_EQ(cmtStandingGetNoGoal(&s, 1), 0u);
    EXPECT_EQ(cmtStandingMarkGoal(&s, 1, 11), 1);
    EXPECT_EQ(s.aggregate[1], 11u);
    EXPECT_EQ(s.aggregateMark, 1) << "one goal from going through";
    EXPECT_EQ(cmtStandingGetAgg(&s, 1), 11u);
    EXPECT_EQ(cmtStandingGetAgg(&s, 255), 13u);
    EXPECT_EQ(cmtStandingGet(&s, 1), 16u) << "ahead in this match";
    EXPECT_EQ(cmtStandingMarkComeback(&s, 1), 1);
    EXPECT_EQ(s.aggregateComeback, 1);
    // Side 0 ahead on aggregate: its aggregate code 16 gives no mark.
    s.aggregate[0] = 16;
    cmtStandingMarkGoal(&s, 0, 11);
    EXPECT_EQ(s.aggregateMark, CMT_STAND_NONE);
    // Level aggregates after side 0 draws level again: side 1's aggregate comeback ends.
    s.aggregate[0] = 13;
    cmtStandingMarkComeback(&s, 0);
    EXPECT_EQ(s.aggregateComeback, CMT_STAND_NONE);
    EXPECT_EQ(cmtStandingCountLevel(&s), 1);
    EXPECT_EQ(cmtStandingProject(&s, 0, 11, 3), 1);
}

TEST_F(Standing, EqualWeightsAreNoAwayLead) {
    mtCfgInitTwoLeg(1, 1, 0, 1, 1);  // side 0 carried 1
    recTeams[1].goals = 2;
    recTeams[0].goals = 1;
    // A side 0 goal: W0 = 2 + 2 = 4, W1 = 0 + 4 = 4.
    EXPECT_EQ(cmtStandingAwayLead(10, 0), CMT_STAND_NONE);
    // A side 1 goal: W1 = 0 + 6 = 6 against W0 = 1 + 2 = 3.
    EXPECT_EQ(cmtStandingAwayLead(10, 1), 1);
}

}  // namespace
