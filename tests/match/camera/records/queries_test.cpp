// Statistic queries over a report list laid down entry by entry: period
// periods, the team and slot selection, the code families' edges, and the
// pitch zones and packed positions the report keeps.
#include <gtest/gtest.h>

#include "match/core/teamblock.h"

#include "match/camera/records/queries.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/zones.h"
#include "match/core/match.h"
#include "support/records.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/sidecfg.h"

#include <cstring>
#include <iterator>

namespace {

struct Queries : ::testing::Test {
    void SetUp() override {
        recPlayersReset();
        recStatsInit();
        mtSetMatchVariant(0);
    }
    void TearDown() override { SetUp(); }
    // A shot sequence of the shooter's: type, minute, the shot's role 2..5.
    static void shot(int team, int slot, uint8_t type, uint8_t minute) {
        recTestGiveIndex(team, slot);
        const uint8_t u[12] = {type, uint8_t((team ^ 1) << 7), minute, 2,
                               1,    uint8_t(team << 7 | slot), 0, 0,
                               2,    uint8_t(team << 7 | slot), 0, 0};
        recTestAppend(u, 3);
    }
};

TEST_F(Queries, TheTimelineIcons) {
    EXPECT_EQ(recReportTimelineCount(), 0);
    struct Case {
        uint8_t type, player, detail, icon;
    };
    const Case cases[] = {
        {1, 2, 0, 44},      {3, 2, 8, 37},    {3, 2, 134, 38},  {3, 2, 130, 39}, {3, 2, 129, 40},
        {3, 2, 128, 41},    {3, 2, 16, 43},   {6, 2, 0, 26},    {7, 2, 0, 27},   {12, 2, 3, 33},
        {13, 2, 3, 31},     {14, 2, 3, 32},   {15, 2, 255, 35}, {15, 130, 255, 36}, {16, 2, 255, 34},
    };
    for (const Case& c : cases) {
        const uint8_t u[8] = {c.type, c.player, 20, c.detail, 0, 0, 0, 0};
        recTestAppend(u, c.type >= 11 && c.type <= 16 ? 2 : 1);
    }
    const uint8_t skipped[4] = {4, 2, 20, 0};  // type 4 is not shown
    recTestAppend(skipped, 1);
    const uint8_t noShooter[8] = {25, 1 << 7 | 0, 20, 1, 18, 1 << 7 | 3, 0, 0};  // no shooter sub-entry
    recTestAppend(noShooter, 2);
    const int n = int(std::size(cases));
    ASSERT_EQ(recReportTimelineCount(), n + 1);
    TimelineEntry tl[32];
    ASSERT_EQ(recReportTimeline(tl, 32), n + 1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(tl[i].icon, cases[i].icon) << i;
    EXPECT_EQ(tl[n].icon, 1);
    EXPECT_EQ(tl[n].team, 0) << "the keeper's opponents";
    EXPECT_EQ(tl[n].minute, 20);
    ShotSummary sum;
    EXPECT_EQ(recReportShotSequence(&sum, 0), 0) << "a sequence without a shooter";
}

TEST_F(Queries, AnEntryRunningPastTheListEndsTheWalk) {
    recTestAddGoal(0, 4);
    recTestGiveIndex(1, 0);
    const uint8_t broken[8] = {24, 1 << 7, 10, 200, 3, 4, 0, 0};  // claims 200 sub-entries, holds one
    recTestAppend(broken, 2);
    EXPECT_EQ(recReportTimelineCount(), 1);
    EXPECT_EQ(recCountPlayerKind(0, 4, 0, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000000, 10), 0);
    recStats.reportLength = REC_REPORT_UNITS + 40;  // a length past the list reads as the list's end
    EXPECT_EQ(recCountPlayerKind(0, 4, 0, 10), 1);
    recStats.reportLength = 0;
    EXPECT_EQ(recReportFirst(), -1);
}

TEST_F(Queries, AShotSummaryTakesTheScoreOfTheLatestGoalBefore) {
    recTestAddGoal(1, 3, 10, 0, 1);
    recTestAddGoal(0, 5, 20, 1, 1);
    shot(0, 4, 25, 30);
    ShotSummary sum;
    ASSERT_EQ(recReportShotSequence(&sum, 0), 1);
    EXPECT_EQ(sum.score0, 1);
    EXPECT_EQ(sum.score1, 1);
    EXPECT_EQ(sum.isGoal, 0);
    EXPECT_EQ(sum.minute, 30);
}

TEST(PeriodRange, EachPeriodGivesItsQuarters) {
    struct Case {
        uint32_t period;
        int first, last;
    };
    const Case cases[] = {{0, 0, 1}, {5, 5, 6}, {7, 7, 8}, {8, 0, 3}, {9, 3, 6}, {10, 0, 8}, {11, 8, 8}, {255, 8, 8}};
    for (const Case& c : cases) {
        int f = -1, l = -1;
        recPeriodRange(c.period, &f, &l);
        EXPECT_EQ(f, c.first) << c.period;
        EXPECT_EQ(l, c.last) << c.period;
    }
}

TEST_F(Queries, PeriodsCountTheirQuarters) {
    shot(0, 4, 24, 20);         // quarter 1
    shot(0, 4, 24, 44);         // quarter 2
    shot(0, 4, 24, 45);         // quarter 3: the second half
    shot(0, 4, 24, 90 | 128);   // added time of the second half: quarter 5
    shot(0, 4, 24, 91);         // quarter 6: extra time
    struct Case {
        uint32_t period;
        int n;
    };
    const Case cases[] = {{8, 2}, {9, 2}, {10, 5}, {5, 1}, {6, 1}, {3, 1}, {0, 0}, {12, 0}};
    for (const Case& c : cases) EXPECT_EQ(recCountTeamEvents(0, 0, int(c.period)), c.n) << c.period;
}

TEST_F(Queries, TheSelectionSumsTeamsAndSlots) {
    shot(0, 4, 24, 10);
    shot(0, 5, 24, 10);
    shot(1, 4, 24, 10);
    shot(1, 31, 24, 10);
    EXPECT_EQ(recCountByCode(0, 4, 0x1000000, 10), 1);
    EXPECT_EQ(recCountByCode(0, 255, 0x1000000, 10), 2);
    EXPECT_EQ(recCountByCode(0, 32, 0x1000000, 10), 2);
    EXPECT_EQ(recCountByCode(2, 4, 0x1000000, 10), 2);
    EXPECT_EQ(recCountByCode(2, 255, 0x1000000, 10), 4);
    EXPECT_EQ(recCountByCode(1, 31, 0x1000000, 10), 1);
    // A player without a statistics index counts nothing.
    recSetSlotStats(1, 31, 255);
    EXPECT_EQ(recCountByCode(2, 255, 0x1000000, 10), 3);
}

TEST_F(Queries, CodesAndKindsPastTheirFamiliesCountNothing) {
    shot(0, 4, 18, 10);
    recTestAddGoal(0, 4);
    EXPECT_EQ(recCountByCode(0, 4, 0x1000007, 10), 1);  // types 17, 18
    EXPECT_EQ(recCountByCode(0, 4, 0x1000008, 10), 0);
    EXPECT_EQ(recCountByCode(0, 4, 0x2000000, 10), 0);
    EXPECT_EQ(recCountByCode(0, 4, 0x9000000, 10), 0);
    EXPECT_EQ(recCountPlayerKind(0, 4, 2, 10), 1);      // type 18
    EXPECT_EQ(recCountPlayerKind(0, 4, 3, 10), 1);
    EXPECT_EQ(recCountPlayerKind(0, 4, 8, 10), 0);
    EXPECT_EQ(recCountPlayerKind(0, 4, -1, 10), 0);
    EXPECT_EQ(recCountPlayerShots(0, 4, 0x3000000, 10), 0);  // a wrapper keeps to its family
    mtSetMatchVariant(4);  // network play: the stored kinds count nothing
    EXPECT_EQ(recCountPlayerKind(0, 4, 1, 10), 0);
    EXPECT_EQ(recCountPlayerKind(0, 4, 3, 10), 0);
    EXPECT_EQ(recCountPlayerKind(0, 4, 0, 10), 1);
}

TEST_F(Queries, KeeperSavesNeedTheKeepersEntryBeforeTheShooters) {
    recTestGiveIndex(1, 0);
    recTestGiveIndex(0, 9);
    // Type 24 on target: the keeper (team 1 slot 0) holds it.
    const uint8_t saved[12] = {24, 1 << 7 | 0, 30, 2, 13, 1 << 7 | 0, 0, 0, 3, 9, 0, 0};
    recTestAppend(saved, 3);
    // Type 25 off target: a defender's touch comes first.
    const uint8_t wide[12] = {25, 1 << 7 | 0, 30, 2, 18, 1 << 7 | 5, 0, 0, 3, 9, 0, 0};
    recTestAppend(wide, 3);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000000, 10), 2);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000001, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000007, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x800000A, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000009, 10), 0);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x800000D, 10), 0);
    EXPECT_EQ(recCountByCode(0, 9, 0x1000005, 10), 2);  // role 3 in both
    EXPECT_EQ(recCountByCode(0, 9, 0x1000004, 10), 0);
}

TEST_F(Queries, SetPlaysAndRestarts) {
    recTestGiveIndex(0, 7);
    const uint8_t pb = 7;
    for (uint8_t type : {8, 8, 9, 10, 6, 7, 7}) {
        const uint8_t u[4] = {type, pb, 30, 0};
        recTestAppend(u, 1);
    }
    shot(0, 7, 19, 30);
    shot(0, 7, 20, 30);
    struct Case {
        uint32_t code;
        int n;
    };
    const Case cases[] = {{0x30000, 6}, {0x30001, 5}, {0x30002, 2}, {0x30003, 2}, {0x30004, 1}, {0x5000004, 1}};
    for (const Case& c : cases) EXPECT_EQ(recCountTeamSetPlays(0, c.code, 10), c.n) << std::hex << c.code;
    EXPECT_EQ(recCountPlayerSetPlays(0, 7, 0x5000005, 10), 0);
    EXPECT_EQ(recCountTeamRestarts(0, 0, 10), 3);
    EXPECT_EQ(recCountTeamRestarts(0, 0x40001, 10), 1);
    EXPECT_EQ(recCountTeamRestarts(0, 0x40002, 10), 2);
    EXPECT_EQ(recCountPlayerKind(0, 7, 4, 10), 1);  // type 20 in which he shot
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000001, 10), 0) << "the keeper byte has no index";
    recTestGiveIndex(1, 0);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000001, 10), 1);  // type 20
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000003, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000006, 10), 1);  // type 19
}

TEST_F(Queries, FacedGoalsAndTheFirstSubEntry) {
    recTestGiveIndex(1, 0);
    recTestGiveIndex(0, 9);
    for (uint8_t type : {23, 26, 18}) shot(0, 9, type, 10);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000001, 10), 3);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000002, 10), 2);  // 18 and 23
    // A sequence whose first sub-entry is the shot itself still counts him.
    const uint8_t u[8] = {24, 1 << 7, 10, 1, 4, 9, 0, 0};
    recTestAppend(u, 2);
    EXPECT_EQ(recCountByCode(0, 9, 0x1000000, 10), 4);
}

TEST(Zones, ColumnsRowsAndPackedPositions) {
    EXPECT_EQ(recZoneColumn(-20000.0f), 0);
    EXPECT_EQ(recZoneColumn(-13465.0f), 0);
    EXPECT_EQ(recZoneColumn(0.0f), 4);
    EXPECT_EQ(recZoneColumn(-0.5f), 3);
    EXPECT_EQ(recZoneColumn(13465.0f), 7);
    EXPECT_EQ(recZoneRow(8729.0f), 5);
    EXPECT_EQ(recZoneRow(-8729.5f), 0);
    EXPECT_EQ(recZoneRow(1.0f), 3);
    EXPECT_EQ(recZoneRow(-1.0f), 2);
    EXPECT_EQ(recZoneIndex(1.0f, 1.0f), 4 + 8 * 3);
    EXPECT_EQ(recZoneColumnOf(29), 5);
    EXPECT_EQ(recZoneRowOf(29), 3);
    EXPECT_EQ(recPackPosition(0, 0.0f, 0.0f), 100 * 301 + 150);
    EXPECT_EQ(recPackPosition(1, 13465.0f, 8729.0f), 0);
    EXPECT_EQ(recPackPosition(0, 13465.0f, 8729.0f), 200 * 301 + 300);
    EXPECT_EQ(recPackPosition(0, 1e9f, -1e9f), 300);  // held to the pitch's steps
    float x = 1.0f, z = 1.0f;
    recUnpackPosition(uint16_t(100 * 301 + 150), &x, &z);
    EXPECT_NEAR(x, 0.0f, 0.01f);
    EXPECT_NEAR(z, 0.0f, 0.01f);
    recUnpackPosition(uint16_t(200 * 301 + 300), &x, &z);
    EXPECT_NEAR(x, 13465.0f, 0.01f);
    EXPECT_NEAR(z, 8729.0f, 0.01f);
}

TEST(EventPoints, KindsLinesAndRounding) {
    recPlayersReset();
    recStatsInit();
    recSetSlotStats(0, 1, 1);
    recSetSlotStats(0, 2, 2);
    recSetSlotStats(0, 3, 3);
    recSetLineCode(0, 1, 0);  // keeper
    recSetLineCode(0, 2, 1);  // defender
    recSetLineCode(0, 3, 3);
    struct Case {
        int slot, kind;
        uint8_t minute;
        float points;
        int status;
    };
    const Case cases[] = {
        {3, 33, 10, 32.5f, 13},    {3, 0, 10, 1.625f, 1},      {2, 0, 10, 1.1375f, 1},  {1, 0, 10, 0.56875f, 1},
        {1, 8, 10, 1.47875f, 1},   {2, 8, 10, 4.225f, 2},      {3, 37, 29, -65.0f, -26}, {3, 37, 30, -45.5f, -19},
        {3, 38, 20, -65.0f, -26},  {3, 38, 40, -32.5f, -13},   {3, 19, 10, 0.0f, 0},     {3, 48, 10, 0.0f, 0},
        {3, 49, 10, 0.0f, 0},      {3, 47, 10, 6.5f, 3},       {3, 18, 10, 1.95f, 1},    {2, 18, 10, 1.365f, 1},
        {9, 33, 10, 0.0f, 0},  // no index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot * 100 + c.kind);
        MatchEventRecord e{};
        e.team = 0;
        e.slot = uint8_t(c.slot);
        e.kind = uint8_t(c.kind);
        e.minute = c.minute;
        EXPECT_NEAR(recEventPoints(&e), c.points, 1e-4f);
        const int before = recGetPlayerStatusByte(0, c.slot);
        recApplyEventPoints(&e);
        EXPECT_EQ(recGetPlayerStatusByte(0, c.slot) - before, c.status);
    }
    // The status byte stops at -127.
    MatchEventRecord red{};
    red.slot = 3;
    red.kind = 37;
    for (int i = 0; i < 8; ++i) recApplyEventPoints(&red);
    EXPECT_EQ(recGetPlayerStatusByte(0, 3), -127);
    EXPECT_EQ(recEventPoints(nullptr), 0.0f);
    recPlayersReset();
}

TEST(StatsRecord, LineCodesTagsAndTheSeed) {
    recPlayersReset();
    recStatsInit();
    EXPECT_NE(recGetCommentSeed(), 0);
    recSetSlotStats(0, 5, 4);
    recSetSlotStats(1, 7, 4);  // the same index of the other team: the high nibble
    recSetLineCode(0, 5, 2);
    recSetLineCode(1, 7, 0);
    EXPECT_EQ(recGetLineCode(0, 5), 2);
    EXPECT_EQ(recGetLineFlag(0, 5), 0);
    EXPECT_EQ(recGetLineCode(1, 7), 0);
    EXPECT_EQ(recGetLineFlag(1, 7), 1);
    recSetLineCode(1, 7, 3);  // the kept-goal flag stays
    EXPECT_EQ(recGetLineCode(1, 7), 3);
    EXPECT_EQ(recGetLineFlag(1, 7), 1);
    EXPECT_EQ(recGetLineCode(0, 5), 2);
    EXPECT_EQ(recSetTag(0, 5, 60), 60);
    EXPECT_EQ(recGetTag(0, 5), 60);
    EXPECT_EQ(recSetTag(0, 6, 61), 61);  // no index: not kept
    EXPECT_EQ(recGetTag(0, 6), 0);
    recAddStatusByte(0, 6, 5);
    EXPECT_EQ(recGetPlayerStatusByte(0, 6), 0);
    recSetSlotStats(0, 9, 0);
    recAddStatusByte(0, 9, 5);
    EXPECT_EQ(recGetPlayerStatusByte(0, 9), 5) << "index 0 is a player too";
    EXPECT_EQ(recGetPlayerStatusByte(2, 0), 0);
    recSetCommentSeed(77);
    EXPECT_EQ(recGetCommentSeed(), 77);
    recPlayersReset();
}

}  // namespace

namespace {

struct Ratings : ::testing::Test {
    void SetUp() override {
        recPlayersReset();
        recStatsInit();
        mtPeriod = 4;  // the shoot-out is over: the match is decided
        for (int s = 0; s < 11; ++s) {
            recSetSlotStats(0, s, s);
            recSetSlotStats(1, s, s);
        }
    }
    void TearDown() override {
        mtPeriod = 0;
        recPlayersReset();
        recStatsInit();
    }
    static float raw(int team, int slot) { return recGetStrengthTable()[team].slot[slot].rating; }
};

TEST_F(Ratings, HalfPointsFromTheStatusBytes) {
    // All status bytes 0: an indexed player rates a little below 6.0 but
    // rounds to it, and an empty slot rates exactly 6.0.
    recComputeRatings(1.0f, 6.0f);
    EXPECT_EQ(recGetRating(0, 3), 12);
    EXPECT_EQ(raw(0, 20), 12.0f);
    EXPECT_EQ(recGetRating(0, 20), 0) << "no index, no rating";
    EXPECT_EQ(recGetStrengthTable()[1].averageRating, 12.0f);
    // A very poor player still rates 3.0; a strong one well above 6.0; one
    // below the mean counts three quarters of his distance.
    recTestSetStatus(0, 3, -127);
    recTestSetStatus(0, 4, 127);
    recTestSetStatus(0, 5, 40);
    recComputeRatings(1.0f, 6.0f);
    EXPECT_EQ(recGetRating(0, 3), 8);   // 39.8: the fixed values keep the spread wide
    EXPECT_EQ(recGetRating(0, 4), 17);  // 84.4
    EXPECT_EQ(recGetRating(0, 5), 13);  // 66.8
    EXPECT_EQ(recGetRating(0, 6), 12);  // 59.1
    EXPECT_EQ(recGetRating(1, 6), 12);
    recComputeRatings(3.0f, 6.0f);
    EXPECT_EQ(recGetRating(0, 3), 6) << "below 3.0 rates 3.0";
}

TEST_F(Ratings, RatedFlags) {
    recTestSetStatus(0, 2, 10);
    // Slot 2 started and never left; slot 3 came on and went off within ten
    // minutes and did nothing else; slot 4 the same but scored.
    recGetPlayerRecord(0, 2)->minuteOn = 0;
    PlayerMatchRecord* r3 = recGetPlayerRecord(0, 3);
    PlayerMatchRecord* r4 = recGetPlayerRecord(0, 4);
    PlayerMatchRecord* r5 = recGetPlayerRecord(0, 5);
    // The three came on by carried-out substitutions at 80.
    mtTeamBlockReset();
    mtTeamBlock[0].subs[0] = SubstitutionEntry{3, 12, {80}};
    mtTeamBlock[0].subs[1] = SubstitutionEntry{4, 13, {80}};
    mtTeamBlock[0].subs[2] = SubstitutionEntry{5, 14, {80}};
    mtSubsDone[0] = 3;
    r3->minuteLeft = 89;
    r4->minuteLeft = 89;
    r5->minuteLeft = 90;
    recTestAddGoal(0, 4);
    recComputeRatings(1.0f, 6.0f);
    EXPECT_EQ(recGetRatedFlag(0, 2), 1);
    EXPECT_EQ(recGetRatedFlag(0, 3), 0);
    EXPECT_EQ(recGetRatedFlag(0, 4), 1);
    EXPECT_EQ(recGetRatedFlag(0, 5), 1);
    EXPECT_EQ(recGetRatedFlag(0, 20), 0);
    mtPeriod = 0;  // not decided: no flag is shown
    EXPECT_EQ(recGetRatedFlag(0, 2), 0);
    mtTeamBlockReset();
}

// The result set-up's order in one call: the condition blocks cleared, the
// ratings, the comments, and a comment two players earned given once.
TEST_F(Ratings, TheEndOfMatchOrder) {
    recTestSetStatus(0, 2, 60);
    recTestSetStatus(0, 3, 40);
    recSetTag(0, 2, 94);
    recSetTag(0, 3, 94);
    recPersonCondition[3][0] = 7;
    recPersonCondition[3][1] = 9;
    recGetPlayerRecord(0, 2)->minuteOn = 0;  // a starter still on
    recRateMatch();
    EXPECT_EQ(recGetPersonCondition(3)[0], 0u);
    EXPECT_EQ(recGetPersonCondition(3)[1], 0u);
    EXPECT_GT(recGetRating(0, 2), 12);
    EXPECT_EQ(recGetRatedFlag(0, 2), 1);
    EXPECT_EQ(recGetTag(0, 2), 94) << "the higher status keeps it";
    EXPECT_EQ(recGetTag(0, 3), 61);
}

}  // namespace

namespace {

struct Results : ::testing::Test {
    void SetUp() override {
        recPlayersReset();
        recStatsInit();
        std::memset(recTeams, 0, sizeof recTeams);
        mtCfgReset();
    }
    void TearDown() override { SetUp(); }
    static void goal(int team, int slot, uint8_t minute) {
        recTeams[team].goals++;
        recTestAddGoal(team, slot, minute, uint8_t(recTeams[0].goals), uint8_t(recTeams[1].goals));
    }
    static void secondLeg(uint16_t carried0, uint16_t carried1, uint8_t away) {
        mtSideConfig.mode = 2;
        mtSideConfig.rules.tie.twoLeg = 1;
        mtSideConfig.rules.tie.firstLegPlayed = 1;
        mtSideConfig.rules.tie.carried0 = carried0;
        mtSideConfig.rules.tie.carried1 = carried1;
        mtSideConfig.rules.tie.awayGoals = away;
    }
};

TEST_F(Results, WinnerOfScores) {
    struct Case {
        uint8_t s[4];
        int plain, away;  // away: a second leg with 1 and 2 carried and away goals doubled
    };
    const Case cases[] = {
        {{2, 1, 0, 0}, 0, 0},  // 3-3 on aggregate; 4-4 with the doubling; then 2-1
        {{1, 1, 0, 0}, 2, 1},  // 2-3
        {{3, 1, 1, 0}, 0, 0},  // the extra-time goal is left out: 3-3, 4-4, then 3-1
        {{2, 2, 0, 0}, 2, 1},  // 3-4
        {{3, 0, 0, 0}, 0, 0},  // 4-2
        {{1, 3, 0, 1}, 1, 1},  // 2-4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s[0] * 10 + c.s[1]);
        mtCfgReset();
        EXPECT_EQ(recWinnerOfScores(c.s), c.plain);
        secondLeg(1, 2, 1);
        EXPECT_EQ(recWinnerOfScores(c.s), c.away);
        EXPECT_EQ(recTieWinner(c.s), c.away);
        secondLeg(1, 2, 0);  // no away-goals rule: the plain scores
        EXPECT_EQ(recWinnerOfScores(c.s), c.plain);
    }
}

TEST_F(Results, WhatAGoalDidAndWhoScoredFirst) {
    EXPECT_EQ(recScoredFirst(0), 0);
    goal(0, 4, 10);  // 1-0
    EXPECT_EQ(recGoalEffect(0, 0), 4);
    EXPECT_EQ(recGoalEffect(1, 0), 0);
    EXPECT_EQ(recScoredFirst(0), 1);
    EXPECT_EQ(recScoredFirst(1), 0);
    goal(0, 5, 20);  // 2-0
    EXPECT_EQ(recGoalEffect(0, 0), 3);
    goal(1, 7, 30);  // 2-1: team 0's winner (2-0) came before team 1's goal
    EXPECT_EQ(recGoalEffect(0, 0), 5);
    EXPECT_EQ(recScoredFirst(1), 0);
    goal(1, 7, 40);  // 2-2
    EXPECT_EQ(recGoalEffect(1, 0), 1);
    goal(1, 8, 50);  // 2-3: without it, level
    EXPECT_EQ(recGoalEffect(1, 0), 6);
    goal(1, 8, 60);  // 2-4
    EXPECT_EQ(recGoalEffect(1, 0), 3);
    EXPECT_EQ(recGoalEffect(0, 0), 0);
}

}  // namespace

namespace {

TEST(CommentTags, SuccessorsAndUniqueTags) {
    const int pairs[][2] = {{11, 12}, {16, 21}, {19, 55}, {38, 31}, {59, 56}, {60, 62}, {64, 61}, {107, 61},
                            {72, 72}, {105, 107}, {1, 0}, {0, 0}, {200, 0}};
    for (const auto& p : pairs) EXPECT_EQ(recTagSuccessor(p[0]), p[1]) << p[0];

    recPlayersReset();
    recStatsInit();
    std::memset(recTeams, 0, sizeof recTeams);
    for (int s = 0; s < 6; ++s) {
        recSetSlotStats(0, s, s);
        recSetSlotStats(1, s, s);
    }
    recTeams[1].goals = 2;  // team 1 won: its players choose first
    recTestSetStatus(1, 0, 50);
    recSetTag(1, 0, 94);
    recTestSetStatus(1, 1, 60);
    recSetTag(1, 1, 94);  // higher status: keeps 94, slot 0 follows to 61
    recTestSetStatus(0, 2, 90);
    recSetTag(0, 2, 94);  // the losing team's 94: 61 is given too, so 60
    recSetTag(0, 3, 72);  // 72 is its own successor: a second one stays 72
    recSetTag(1, 3, 72);
    recSetTag(0, 4, 5);   // a tag without a successor, given twice: 0
    recSetTag(0, 5, 5);
    recTestSetStatus(0, 5, 1);
    recMakeTagsUnique();
    EXPECT_EQ(recGetTag(1, 1), 94);
    EXPECT_EQ(recGetTag(1, 0), 61);
    EXPECT_EQ(recGetTag(0, 2), 60);
    EXPECT_EQ(recGetTag(1, 3), 72);
    EXPECT_EQ(recGetTag(0, 3), 72);
    EXPECT_EQ(recGetTag(0, 5), 5);
    EXPECT_EQ(recGetTag(0, 4), 0);
    recPlayersReset();
    recStatsInit();
    std::memset(recTeams, 0, sizeof recTeams);
}

}  // namespace
