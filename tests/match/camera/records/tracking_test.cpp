// The records' territory: the area time spread over the zones around the
// ball, its flush into the quarter's territory, and the shares read back.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/zones.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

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

namespace {

// One person's samples: the records of his team and slot, his motion on.
struct PersonTracking : ::testing::Test {
    PersonRecord saved[3];
    uint8_t owner = 0;
    uint32_t ability8 = 0;
    void SetUp() override {
        for (int i = 0; i < 3; i++) saved[i] = mtPersons[i + 1];
        for (int i = 0; i < 3; i++) active[i] = mtMotionCtrl(i + 1)->active;
        owner = BallOwner;
        ability8 = mtSquadRecord(0, 4)->ability[8];
        recPlayersReset();
        recStatsInit();
        std::memset(&recHeader, 0, sizeof recHeader);
        recHeader.quarterFrames = 56;
        for (int i = 1; i <= 3; i++) {
            PersonRecord& p = mtPersons[i];
            p.team = 0;
            p.squadSlot = uint8_t(3 + i);
            p.side = 0;
            p.motion = mtMotionCtrl(i);
            recSetSlotStats(0, p.squadSlot, i - 1);
            recGetTeamPlayers(0)[i - 1].slot = p.squadSlot;
        }
        mtSquadRecord(0, 4)->ability[8] = 0;  // effort kind 0
    }
    uint8_t active[3] = {};
    void TearDown() override {
        for (int i = 0; i < 3; i++) mtPersons[i + 1] = saved[i];
        for (int i = 0; i < 3; i++) mtMotionCtrl(i + 1)->active = active[i];
        BallOwner = owner;
        mtSquadRecord(0, 4)->ability[8] = ability8;
        recPlayersReset();
        recStatsInit();
        std::memset(&recHeader, 0, sizeof recHeader);
    }
    static PlayerMatchRecord& rec(int person) { return recGetTeamPlayers(0)[person - 1]; }
};

// Person (frame counter mod 22) + 1 each frame; a person attacking towards
// -x is sampled mirrored; the step goes into the running quarter's metres.
TEST_F(PersonTracking, EachFrameSamplesTheNextPersonMirroredByHisDirection) {
    ASSERT_TRUE(mtPersons[1].motion && mtPersons[2].motion);
    mtPersons[1].motion->active = 1;
    mtPersons[1].pos[0] = 2560.0f;  // 10 metres along
    mtPersons[1].pos[2] = 0.0f;
    mtPersons[1].actionState = ACT_1_RUN;
    BallOwner = 1;
    recHeader.quarterIndex = 2;
    recTrackPerson();
    EXPECT_EQ(recHeader.frameCounter, 1u);
    EXPECT_FLOAT_EQ(rec(1).distance[2], 10.0f);
    EXPECT_FLOAT_EQ(rec(1).possessionDistance[2], 10.0f) << "he has the ball";
    EXPECT_FLOAT_EQ(rec(1).lastStep, 10.0f);
    EXPECT_EQ(recPersonTracking[1].time[recZoneIndex(2560.0f, 0.0f)], 1);
    // Person 2 attacks towards -x: his sample is mirrored.
    mtPersons[2].motion->active = 1;
    mtPersons[2].side = 1;
    mtPersons[2].pos[0] = 5000.0f;
    mtPersons[2].pos[2] = 3000.0f;
    mtPersons[2].actionState = ACT_1_RUN;
    recTrackPerson();
    EXPECT_EQ(recPersonTracking[2].time[recZoneIndex(-5000.0f, -3000.0f)], 1);
    EXPECT_FLOAT_EQ(rec(2).lastX, -5000.0f);
    EXPECT_FLOAT_EQ(rec(2).possessionDistance[2], 0.0f) << "no ball";
    // Person 3's motion is off: skipped, the frame still counted.
    mtPersons[3].motion->active = 0;
    recTrackPerson();
    EXPECT_EQ(recHeader.frameCounter, 3u);
    EXPECT_FLOAT_EQ(rec(3).distance[0] + rec(3).distance[2], 0.0f);
    // 22 frames on, person 1 again.
    recHeader.frameCounter = 22;
    mtPersons[1].pos[0] = 2560.0f + 512.0f;
    recTrackPerson();
    EXPECT_FLOAT_EQ(rec(1).distance[2], 12.0f);
}

// A sliding or falling state wears the kit and counts for the condition;
// the peak follows the count, scaled by the status byte and effort kind.
TEST_F(PersonTracking, WearAndEffortPeak) {
    mtPersons[1].motion->active = 1;
    struct Case {
        uint8_t state;
        int worn;
    };
    for (const Case c : {Case{13, 1}, Case{16, 1}, Case{20, 1}, Case{55, 1}, Case{68, 1}, Case{132, 1}, Case{137, 1},
                         Case{145, 1}, Case{14, 0}, Case{1, 0}}) {
        recPersonWear[1] = 0;
        recPersonCondition[1][0] = recPersonCondition[1][1] = 0;
        mtPersons[1].actionState = c.state;
        recHeader.frameCounter = 0;
        recTrackPerson();
        EXPECT_EQ(recGetPersonWear(1), uint32_t(c.worn)) << "state " << int(c.state);
        EXPECT_EQ(recGetPersonCondition(1)[0], uint32_t(c.worn)) << "state " << int(c.state);
    }
    // Count 9, status 0, kind 0: trunc(1 / 0.9 / 0.5 x 9 x 0.5555556) = 11.
    mtPersons[1].actionState = ACT_13_STRIKE;
    recPersonCondition[1][0] = 8;
    recPersonCondition[1][1] = 0;
    recHeader.frameCounter = 0;
    recTrackPerson();
    EXPECT_EQ(recGetPersonCondition(1)[1], 11u);
    // A higher peak stays; kind 3 (bits 15 and 16) lowers the value.
    mtSquadRecord(0, 4)->ability[8] = 3u << 15;
    recPersonCondition[1][0] = 8;
    recHeader.frameCounter = 0;
    recTrackPerson();
    EXPECT_EQ(recGetPersonCondition(1)[1], 11u) << "trunc(1 / 0.9 / 5 x 9 x 0.5555556) = 1 is lower";
}

// The flush packs each zone's counts as the quarter's 4-bit value in 1/32
// of a quarter (rounded up, at most 15) and zeroes them.
TEST_F(PersonTracking, TheFlushPacksTheQuarterIntoNibbles) {
    struct Case {
        uint8_t quarter;
        uint16_t count;
        uint32_t want;  // the zone word
    };
    const Case cases[] = {
        {0, 1, 1}, {1, 56, 1}, {1, 57, 2}, {3, 56 * 15, 15u << 8}, {3, 56 * 15 + 1, 15u << 8}, {8, 56 * 20, 15u << 28},
    };
    for (const Case& c : cases) {
        PlayerMatchRecord& r = rec(1);
        r.zoneTime[7] = r.zoneTouch[7] = 0;
        recPersonTracking[1].time[7] = c.count;
        recPersonTracking[1].touch[7] = c.count;
        recHeader.quarterIndex = c.quarter;
        recFlushTracking(&r, 1);
        EXPECT_EQ(r.zoneTime[7], c.want) << "quarter " << int(c.quarter) << " count " << c.count;
        EXPECT_EQ(r.zoneTouch[7], c.want);
        EXPECT_EQ(recPersonTracking[1].time[7], 0);
        EXPECT_EQ(recPersonTracking[1].touch[7], 0);
    }
    // A quarter change asks every person for a flush; his next sample does it.
    recRequestFlushAll();
    EXPECT_EQ(recPersonTracking[22].flush[0], 1);
    mtPersons[1].motion->active = 1;
    mtPersons[1].actionState = ACT_1_RUN;
    recHeader.quarterIndex = 1;
    recHeader.frameCounter = 0;
    rec(1).zoneTime[3] = 0;
    recPersonTracking[1].time[3] = 30;
    mtPersons[1].pos[0] = (3.5f * 3366.25f) - 13465.0f;  // zone 3 (row 0)
    mtPersons[1].pos[2] = -8000.0f;
    recTrackPerson();
    EXPECT_EQ(rec(1).zoneTime[3], 1u) << "31 counts of 56 round up to 1 in nibble 0";
    EXPECT_EQ(recPersonTracking[1].flush[0], 0);
}

// Both teams' line sums from their own half's lines.
TEST_F(PersonTracking, TheLineSumsTakeEachTeamsLines) {
    const TeamLinesRecord kept[2] = {TeamLines[0], TeamLines[1]};
    std::memset(recTeams, 0, sizeof recTeams);
    TeamLines[0].foreLine = 3000.0f;
    TeamLines[0].rearLine2 = -1000.0f;
    TeamLines[0].zMin = -2000.0f;
    TeamLines[0].zMax = 2500.0f;
    TeamLines[1].foreLine = -500.0f;
    TeamLines[1].rearLine2 = 700.0f;
    TeamLines[1].zMin = -100.0f;
    TeamLines[1].zMax = 100.0f;
    recHeader.sideHalf[0] = 1;
    recHeader.sideHalf[1] = 0;
    recTrackLines();
    recTrackLines();
    EXPECT_FLOAT_EQ(recTeams[0].lineLengthSum, -2400.0f);
    EXPECT_FLOAT_EQ(recTeams[0].lineWidthSum, 400.0f);
    EXPECT_FLOAT_EQ(recTeams[1].lineLengthSum, 8000.0f);
    EXPECT_FLOAT_EQ(recTeams[1].lineWidthSum, 9000.0f);
    EXPECT_EQ(recHeader.lineFrames, 2);
    TeamLines[0] = kept[0];
    TeamLines[1] = kept[1];
    std::memset(recTeams, 0, sizeof recTeams);
}

}  // namespace
