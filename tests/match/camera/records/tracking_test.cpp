// The records' territory: the area time spread over the zones around the
// ball, its flush into the quarter's territory, and the shares read back.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"

namespace {

struct Territory : ::testing::Test {
    void SetUp() override {
        std::memset(recTeams, 0, sizeof recTeams);
        recHeader.quarterIndex = 0;
        recHeader.quarterFrames = 56;  // ((0 + 1) x 60 x 50) >> 5
    }
    void TearDown() override { SetUp(); }
    static float total(const float a[6][8]) {
        float s = 0.0f;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c) s += a[r][c];
        return s;
    }
};

TEST_F(Territory, TheCentreSpotSpreadsOverFourZones) {
    float a[6][8] = {};
    recSpreadAreaTime(a, 0.0f, 0.0f, 16.0f);
    EXPECT_NEAR(a[2][3], 4.0f, 1e-4f);
    EXPECT_NEAR(a[2][4], 4.0f, 1e-4f);
    EXPECT_NEAR(a[3][3], 4.0f, 1e-4f);
    EXPECT_NEAR(a[3][4], 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(total(a), 16.0f);
}

TEST_F(Territory, APointOffCentreWeighsItsNearestZoneMost) {
    float a[6][8] = {};
    // The centre of zone (column 5, row 1): the weights of the zones beside it are 0.
    recSpreadAreaTime(a, 5.5f * 3366.25f - 13465.0f, 1.5f * 2909.6667f - 8729.0f, 16.0f);
    EXPECT_NEAR(a[1][5], 16.0f, 1e-3f);
    EXPECT_NEAR(total(a), 16.0f, 1e-3f);
    float b[6][8] = {};
    recSpreadAreaTime(b, 1000.0f, -2000.0f, 16.0f);
    EXPECT_NEAR(total(b), 16.0f, 1e-3f);
    EXPECT_GT(b[2][4], b[2][3]);  // nearer to column 4's centre
    EXPECT_GT(b[2][4], b[1][4]);
}

TEST_F(Territory, TheEdgesAddNothing) {
    float a[6][8] = {};
    const float pts[][2] = {{13465.0f, 0.0f}, {-13465.0f, 0.0f}, {0.0f, 8729.0f}, {0.0f, -8729.0f}, {20000.0f, 0.0f}};
    for (const auto& p : pts) recSpreadAreaTime(a, p[0], p[1], 16.0f);
    EXPECT_EQ(total(a), 0.0f);
    recSpreadAreaTime(nullptr, 0.0f, 0.0f, 16.0f);
}

TEST_F(Territory, TheFlushAddsAtMostSixtyAQuarterAndCapsTheCell) {
    TeamMatchRecord& t = recTeams[1];
    t.areaTime[2][3] = 56.0f * 10 + 55.0f;  // 10 units and a part
    t.areaTime[0][0] = 56.0f * 100;         // 100 units: 60 are taken
    t.territory[2][5][7] = 250;
    t.areaTime[5][7] = 56.0f * 10;
    recHeader.quarterIndex = 0;
    recFlushAreaTimes();  // no quarter ended yet: only cleared
    EXPECT_EQ(t.territory[0][2][3], 0u);
    EXPECT_EQ(t.areaTime[2][3], 0.0f);
    t.areaTime[2][3] = 56.0f * 10 + 55.0f;
    t.areaTime[0][0] = 56.0f * 100;
    t.areaTime[5][7] = 56.0f * 10;
    recHeader.quarterIndex = 3;
    recFlushAreaTimes();
    EXPECT_EQ(t.territory[2][2][3], 10u);
    EXPECT_EQ(t.territory[2][0][0], 60u);
    EXPECT_EQ(t.territory[2][5][7], 255u);
    EXPECT_EQ(t.areaTime[0][0], 0.0f);
    recHeader.quarterIndex = 1;  // the first quarter's end fills quarter 0
    t.areaTime[4][4] = 56.0f * 3;
    recFlushAreaTimes();
    EXPECT_EQ(t.territory[0][4][4], 3u);
    recHeader.quarterFrames = 0;  // no frame rate: nothing to divide by
    t.areaTime[1][1] = 500.0f;
    recFlushAreaTimes();
    EXPECT_EQ(t.territory[2][1][1], 0u);
}

TEST_F(Territory, CellsAndShares) {
    recTeams[0].territory[1][2][3] = 1;
    recTeams[0].territory[2][2][3] = 16;
    recTeams[0].territory[3][2][4] = 17;
    EXPECT_EQ(recGetTerritoryCell(0, 1, 3, 2), 1);
    EXPECT_EQ(recGetTerritoryCell(0, 2, 3, 2), 1);
    EXPECT_EQ(recGetTerritoryCell(0, 3, 4, 2), 2);
    EXPECT_EQ(recGetTerritoryCell(0, 10, 3, 2), 2);  // 17 over the match
    EXPECT_EQ(recGetTerritoryCell(0, 4, 3, 2), 0);
    EXPECT_EQ(recGetTerritoryCell(0, 8, 3, 2), 0);
    EXPECT_EQ(recGetTerritoryCell(0, 1, 8, 2), 0);
    EXPECT_EQ(recGetTerritoryCell(2, 1, 3, 2), 0);

    int s0 = 0, s1 = 0;
    recGetPossessionShare(&s0, &s1, 6, 10);
    EXPECT_EQ(s0, 100);
    EXPECT_EQ(s1, 0);
    recTeams[1].territory[1][0][0] = 34;  // team 0 has 34 in all, team 1 34 in row 0
    recGetPossessionShare(&s0, &s1, 6, 10);
    EXPECT_EQ(s0, 50);
    recGetPossessionShare(&s0, &s1, 2, 10);
    EXPECT_EQ(s0, 100);
    recGetPossessionShare(&s0, &s1, 0, 10);
    EXPECT_EQ(s0, 0);
    EXPECT_EQ(s1, 100);
    recGetPossessionShare(&s0, &s1, 6, 9);  // the second half: team 0's 17 alone
    EXPECT_EQ(s0, 100);
    recGetPossessionShare(&s0, &s1, 6, 5);
    EXPECT_EQ(s0, 50);
    EXPECT_EQ(s1, 50);
    recTeams[1].territory[0][3][3] = 34;  // quarter 0 counts in the match and the first half
    recGetPossessionShare(&s0, &s1, 6, 10);
    EXPECT_EQ(s0, 33);
    recGetPossessionShare(&s0, &s1, 6, 8);
    EXPECT_EQ(s0, 20);  // quarters 1 and 2 of team 0 (17) against 34 + 34
    EXPECT_EQ(s1, 80);

    EXPECT_FLOAT_EQ(recGetAttackShare(0, 10), 50.0f);
    recTeams[0].attackFrames[1] = 30;
    recTeams[1].attackFrames[4] = 10;
    EXPECT_FLOAT_EQ(recGetAttackShare(0, 10), 75.0f);
    EXPECT_FLOAT_EQ(recGetAttackShare(1, 10), 25.0f);
    EXPECT_FLOAT_EQ(recGetAttackShare(1, 9), 100.0f);
    EXPECT_FLOAT_EQ(recGetAttackShare(0, 7), 50.0f);
}

}  // namespace
