// The match event log and the team records: the kind and class tables, the
// counters an event adds, the ring, and the capture of goals, own goals,
// cards and restarts from the play situation frame by frame.
#include <gtest/gtest.h>

#include "match/scenes/framework/winner.h"

#include <cstring>

#include "match/camera/records/clock.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/walker.h"
#include "match/camera/replay/replay.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/teamblock.h"
#include "match/core/sidecfg.h"
#include "match/teamai/goalline.h"
#include "runtime/memory.h"

namespace {

struct EventLog : ::testing::Test {
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh() {
        // The players' records follow the rosters: each side's first eleven
        // in slots 0-10, whatever a match played before left in them.
        for (MatchTeamBlock& t : mtTeamBlock)
            for (int place = 0; place < 11; place++) t.roster[place] = uint8_t(place);
        recMatchEnd();
        recMatchStart();
        mtClearSeqState();
        std::memset(static_cast<void*>(mtPlayCase), 0, sizeof *mtPlayCase);
        mtCfgReset();
        SetPieceKicker = SetPiecePartner = 255;
        OwnGoalFlag = 0;
        GoalAssist = 255;
        refFoul.cls = 0;
        refHeldRestartFlag = 0;
        mtShootoutResult = 255;
        mtShootout.endFlag = 0;
        rpShowing = 0;
        mtPeriod = 0;
        mtRegularTimeOver = 0;
        mtFramesPerSecond = 60;
        mtMatchLength = 0;
        recStartPeriod(0);
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].team = i >= 12 ? 1 : 0;
            mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
        }
    }
    // One frame of the capture in play situation sit.
    static void frame(uint8_t sit) {
        mtSetSeqState(SEQ_1_SITUATION, sit);
        recEventCaptureStep();
    }
    static const MatchEventRecord& newest() { return *recGetEventRecord((recGetWriteIndex() + 99) % 100); }
    // Kick-off, then open play: the capture is armed.
    static void kickOff() {
        frame(SIT_0_KICKOFF);
        frame(SIT_1_OPEN_PLAY);
    }
};

TEST(EventTables, KindOfRawCode) {
    struct Row {
        int raw, detail;
        RawKindInputs in;
        int kind;
    };
    const Row rows[] = {
        {1, 0, {}, 19},
        {2, 0, {}, 20},
        {2, 0, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 21},
        {3, 0, {}, 22},
        {4, 0, {}, 48},
        {5, 0, {}, 33},
        {5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 32}, 32},  // the kind the plays before the goal give
        {5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 31}, 31},
        {6, 0, {}, 34},
        {7, 0, {}, 30},
        {8, 0, {}, 47},
        {9, 0, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 41},
        {9, 0, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 40},
        {9, 0, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 39},
        {9, 0, {0, 3, 1, 0, 0, 0, 0, 0, 0, 0}, 38},
        {10, 0, {0, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 37},
        {11, 0, {}, 43},
        {17, 0, {}, 29},
        {18, 0, {}, 18},
        {19, 0, {}, 28},
        {20, 0, {}, 28},
        {28, 0, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 26},
        {29, 0, {}, 27},
        {31, 1, {}, 25},
        {32, 0, {}, 24},
        {34, 0, {}, 23},
        {36, 0, {}, 46},
        {37, 0, {}, 35},
        {38, 0, {}, 36},
        {39, 0, {}, 49},
        // By possession: the same team keeps it (in the area or not).
        {14, 0, {0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 1},
        {14, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 0},
        // A card code outside 1..4 falls to possession too.
        {9, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        recHeader.lastClass = 0;
        EXPECT_EQ(recEventKindOf(r.raw, r.detail, r.in), r.kind) << "raw " << r.raw;
    }
    // The other team wins the ball: the latest event's class decides.
    struct Turn {
        int lastClass, raw, inArea, kind;
    };
    const Turn turns[] = {
        {1, 14, 1, 10}, {1, 14, 0, 8}, {2, 14, 1, 11}, {2, 14, 0, 9}, {3, 23, 0, 15}, {19, 24, 0, 12},
        {6, 14, 0, 6},  {13, 26, 0, 5}, {13, 14, 0, 4}, {14, 14, 0, 7}, {0, 14, 0, 6},
    };
    for (const Turn& t : turns) {
        recHeader.lastClass = uint8_t(t.lastClass);
        RawKindInputs in{};
        in.inArea = uint8_t(t.inArea);
        EXPECT_EQ(recEventKindOf(t.raw, 0, in), t.kind) << "class " << t.lastClass << " raw " << t.raw;
    }
    recHeader.lastClass = 0;
}

// The raw codes the table leaves to possession name no kind of their own,
// whatever the inputs; every other code names one that possession never
// changes.
TEST(EventTables, RawToKindLeavesOnlyThePossessionCodesToTheTurnover) {
    RawKindInputs sameTeamInArea{};
    sameTeamInArea.sameTeam = 1;
    sameTeamInArea.inArea = 1;
    const int byPossession[] = {12, 14, 15, 16, 21, 22, 23, 24, 25, 26, 27, 30, 40};
    for (int raw : byPossession) {
        EXPECT_EQ(recRawToKind(raw, 0, sameTeamInArea), -1) << "raw " << raw;
        EXPECT_EQ(recEventKindOf(raw, 0, sameTeamInArea), 1) << "raw " << raw;
    }
    RawKindInputs card{};
    card.cardCode = 5;
    EXPECT_EQ(recRawToKind(9, 0, card), -1);
    EXPECT_EQ(recRawToKind(10, 0, card), -1);
    for (int raw : {1, 3, 4, 6, 7, 8, 11, 13, 17, 18, 19, 36, 37, 38, 39}) {
        const int kind = recRawToKind(raw, 0, sameTeamInArea);
        EXPECT_GE(kind, 18) << "raw " << raw;
        EXPECT_EQ(recEventKindOf(raw, 0, sameTeamInArea), kind) << "raw " << raw;
    }
    recHeader.lastClass = 13;
    EXPECT_EQ(recKindAfterTurnover(26, {}), 5);
    EXPECT_EQ(recKindAfterTurnover(26, sameTeamInArea), 1) << "the same team keeps it before any class is read";
    recHeader.lastClass = 0;
}

TEST(EventTables, ClassOfRawCode) {
    const int rows[][2] = {{10, 22}, {12, 13}, {14, 1}, {29, 1}, {31, 1}, {15, 2}, {19, 2}, {28, 2}, {32, 2},
                           {21, 14}, {22, 8}, {24, 8}, {26, 8}, {27, 8}, {25, 15}, {30, 16}, {37, 17}, {38, 17},
                           {5, 0},  {9, 0},  {11, 0}, {39, 0}};
    for (const auto& r : rows) EXPECT_EQ(recEventClassOf(r[0]), r[1]) << "raw " << r[0];
}

TEST(EventTables, RecordTests) {
    struct Row {
        uint8_t kind, cls;
        int goal, goalOrOwn, foul, shot, onTarget, pass, ends;
    };
    const Row rows[] = {
        {31, 0, 1, 1, 0, 0, 0, 0, 1}, {33, 0, 1, 1, 0, 0, 0, 0, 0}, {34, 0, 0, 1, 0, 0, 0, 0, 0},
        {30, 0, 0, 0, 0, 0, 0, 0, 0}, {37, 0, 0, 0, 1, 0, 0, 0, 0}, {43, 0, 0, 0, 1, 0, 0, 0, 0},
        {42, 22, 0, 0, 0, 0, 0, 0, 0}, {36, 0, 0, 0, 0, 0, 0, 0, 0}, {6, 3, 0, 0, 0, 1, 0, 0, 0},
        {6, 18, 0, 0, 0, 1, 1, 0, 0}, {6, 21, 0, 0, 0, 1, 1, 0, 0}, {6, 7, 0, 0, 0, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 1, 0},  {0, 15, 0, 0, 0, 0, 0, 1, 0}, {0, 16, 0, 0, 0, 0, 0, 0, 0},
        {0, 2, 0, 0, 0, 0, 0, 1, 0},  {0, 14, 0, 0, 0, 0, 0, 1, 0}, {0, 13, 0, 0, 0, 0, 0, 0, 0},
        {18, 0, 0, 0, 0, 0, 0, 0, 1}, {24, 0, 0, 0, 0, 0, 0, 0, 1}, {29, 0, 0, 0, 0, 0, 0, 0, 1},
        {30, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        MatchEventRecord e{};
        e.kind = r.kind;
        e.eventClass = r.cls;
        SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << " class " << int(r.cls));
        EXPECT_EQ(recIsGoalKind(&e), r.goal);
        EXPECT_EQ(recIsGoalOrOwnGoal(&e), r.goalOrOwn);
        EXPECT_EQ(recIsFoulKind(&e), r.foul);
        EXPECT_EQ(recIsShotClass(&e), r.shot);
        EXPECT_EQ(recIsOnTargetClass(&e), r.onTarget);
        EXPECT_EQ(recIsPassClass(&e), r.pass);
        EXPECT_EQ(recEndsPlayChain(&e), r.ends);
    }
    EXPECT_EQ(recIsGoalKind(nullptr) | recIsFoulKind(nullptr) | recIsShotClass(nullptr) | recIsPassClass(nullptr) |
                  recEndsPlayChain(nullptr) | recIsGoalOrOwnGoal(nullptr) | recIsOnTargetClass(nullptr),
              0);
}

TEST_F(EventLog, CountersOfOneEvent) {
    struct Row {
        uint8_t kind, cls, team;
        int period;
        // Expected deltas on team 0 and team 1: goals, period goals, shoot-out, shots, on target,
        // countA, countB, fouls, countC, cautions, sendings-off.
        int d[2][11];
    };
    const Row rows[] = {
        {33, 0, 0, 0, {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}}},
        {31, 19, 1, 1, {{}, {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0}}},
        // An own goal of team 0 is team 1's goal.
        {34, 0, 0, 1, {{}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {30, 0, 1, 3, {{}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {24, 0, 0, 0, {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {}}},
        {27, 0, 0, 0, {{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {}}},
        {37, 0, 0, 0, {{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}, {}}},
        {38, 0, 0, 0, {{0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1}, {}}},
        {39, 0, 1, 0, {{}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}}},
        {39, 22, 1, 0, {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}},
        {41, 22, 0, 0, {{}, {}}},
        {40, 0, 0, 0, {{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {}}},
        {43, 22, 0, 0, {{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, {}}},
        {6, 4, 0, 0, {{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {}}},
        {6, 7, 0, 0, {{}, {}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << " class " << int(r.cls));
        std::memset(recTeams, 0, sizeof recTeams);
        mtPeriod = uint8_t(r.period);
        MatchEventRecord e{};
        e.kind = r.kind;
        e.eventClass = r.cls;
        e.team = r.team;
        recUpdateTeamCounters(&e);
        for (int t = 0; t < 2; t++) {
            const TeamMatchRecord& m = recTeams[t];
            const int got[11] = {m.goals, m.periodGoals[r.period], m.shootoutGoals, m.shots, m.shotsOnTarget,
                                 m.countA, m.countB, m.fouls, m.countC, m.cautions, m.sendingsOff};
            for (int k = 0; k < 11; k++) EXPECT_EQ(got[k], r.d[t][k]) << "team " << t << " counter " << k;
        }
    }
    recUpdateTeamCounters(nullptr);  // no event, nothing counted (and no crash)
}

TEST_F(EventLog, ScoreGettersAndResets) {
    recTeams[0].goals = 2;
    recTeams[1].goals = 1;
    recTeams[1].periodGoals[2] = 1;
    recTeams[0].shootoutGoals = 4;
    mtCfgInitTwoLeg(1, 1, 3, 5, 0);  // team 1 carries 3, team 0 carries 5
    EXPECT_EQ(recGetTeamScore(0, 0), 2);
    EXPECT_EQ(recGetTeamScore(0, 1), 7);
    EXPECT_EQ(recGetTeamScore(1, 1), 4);
    EXPECT_EQ(recGetPeriodScore(1, 2), 1);
    EXPECT_EQ(recGetPeriodScore(1, 4), 0);
    EXPECT_EQ(recGetPeriodScore(1, -1), 0);
    EXPECT_EQ(recGetShootoutScore(0), 4);
    EXPECT_EQ(recGetTeamRecord(1), &recTeams[1]);
    recTeams[0].fouls = 3;
    recHeader.writeIndex = 17;
    // Every player record's goals and assists go with the score; his own
    // goals and the rest of his record stay.
    for (int team = 0; team < 2; team++)
        for (int k = 0; k < REC_PLAYER_RECORDS; k += 17) {
            PlayerMatchRecord& p = recGetTeamPlayers(team)[k];
            p.goals[0] = p.goals[8] = 2;
            p.assists[0] = p.assists[8] = 1;
            p.ownGoals = 1;
            p.minuteLeft = 70;
        }
    recResetTeamRecords();
    for (int team = 0; team < 2; team++)
        for (int k = 0; k < REC_PLAYER_RECORDS; k += 17) {
            const PlayerMatchRecord& p = recGetTeamPlayers(team)[k];
            for (int q = 0; q < 9; q++) EXPECT_EQ(p.goals[q] + p.assists[q], 0) << team << " " << k << " " << q;
            EXPECT_EQ(p.ownGoals, 1);
            EXPECT_EQ(p.minuteLeft, 70);
        }
    EXPECT_EQ(recGetTeamScore(0, 0), 0);
    EXPECT_EQ(recGetPeriodScore(1, 2), 0);
    EXPECT_EQ(recGetShootoutScore(0), 0);
    EXPECT_EQ(recGetWriteIndex(), 0);
    EXPECT_EQ(recTeams[0].fouls, 3) << "only the score is reset";
    // A second start without an end keeps what was recorded; after an end it clears.
    recTeams[0].goals = 1;
    recMatchStart();
    EXPECT_EQ(recGetTeamScore(0, 0), 1);
    recMatchEnd();
    recMatchStart();
    EXPECT_EQ(recGetTeamScore(0, 0), 0);
    EXPECT_EQ(recTeams[0].fouls, 0);
    EXPECT_EQ(recGetEventRecord(50)->detail, 255);
    EXPECT_EQ(recGetEventRecord(100), nullptr);
    EXPECT_EQ(recHeader.quarterFrames, (60 * 50) >> 5);
    // The tear-down's close keeps the records for the result screens; the
    // next start then begins afresh.
    recTeams[1].goals = 3;
    recWalkerStart(0);
    ASSERT_EQ(recStats.walker.stage, 1);
    recCloseMatch();
    EXPECT_EQ(recGetTeamScore(1, 0), 3);
    EXPECT_EQ(recStats.walker.stage, 0) << "the walker stops";
    recMatchStart();
    EXPECT_EQ(recGetTeamScore(1, 0), 0);
}

TEST_F(EventLog, WriteRefusesMissingInputsAndWrapsTheRing) {
    RawEvent raw{1, 3, 0, 0};
    EXPECT_EQ(recWriteEvent(nullptr, mtPlayCase), nullptr);
    EXPECT_EQ(recWriteEvent(&raw, nullptr), nullptr);
    RawEvent none{0, 3, 0, 0};
    EXPECT_EQ(recWriteEvent(&none, mtPlayCase), nullptr);
    EXPECT_EQ(recGetWriteIndex(), 0);
    for (int i = 0; i < 100; i++) ASSERT_EQ(recWriteEvent(&raw, mtPlayCase), recGetEventRecord(i));
    EXPECT_EQ(recGetWriteIndex(), 0);
    EXPECT_EQ(recGetEventWriteSlot(), recGetEventRecord(0));
    raw.code = 11;
    EXPECT_EQ(recWriteEvent(&raw, mtPlayCase), recGetEventRecord(0)) << "the 101st overwrites the oldest";
    EXPECT_EQ(recGetWriteIndex(), 1);
    EXPECT_EQ(recGetEventRecord(0)->kind, 43);
    EXPECT_EQ(recGetEventRecord(1)->kind, 19);
    // Person 255 reads as person 1.
    raw.person = 255;
    mtPersons[1].squadSlot = 9;
    const MatchEventRecord* e = recWriteEvent(&raw, mtPlayCase);
    EXPECT_EQ(e->team, 0);
    EXPECT_EQ(e->slot, 9);
}

TEST_F(EventLog, GoalWrittenOnTheGoalSituationWithTheScoreInside) {
    struct Row {
        uint8_t scorer, own;
        int kind, team0, team1, latestTeam;
    };
    const Row rows[] = {
        {5, 0, 33, 1, 0, 0},   // team 0 scores
        {15, 0, 33, 0, 1, 1},  // team 1 scores
        {7, 1, 34, 0, 1, 1},   // team 0's own goal is team 1's
        {20, 1, 34, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "scorer " << int(r.scorer) << " own " << int(r.own));
        fresh();
        mtPlayCase->history[0].person = r.scorer;
        mtPlayCase->history[0].frameNo = 1234;
        kickOff();
        EXPECT_EQ(recGetWriteIndex(), 0) << "kick-off and open play raise nothing from the situation";
        SetPieceKicker = r.scorer;
        OwnGoalFlag = r.own;
        GoalAssist = r.own ? 255 : uint8_t(r.scorer + 1);
        mtPeriod = 1;
        frame(SIT_7_SCRIPTED_STOPPAGE);
        ASSERT_EQ(recGetWriteIndex(), 1);
        const MatchEventRecord& g = newest();
        EXPECT_EQ(g.kind, r.kind);
        EXPECT_EQ(g.team, mtPersons[r.scorer].team);
        EXPECT_EQ(g.slot, mtPersons[r.scorer].squadSlot);
        EXPECT_EQ(g.stamp, 1234u);
        EXPECT_EQ(g.goals0, r.team0);
        EXPECT_EQ(g.goals1, r.team1);
        EXPECT_EQ(recGetTeamScore(0, 0), r.team0);
        EXPECT_EQ(recGetTeamScore(1, 0), r.team1);
        EXPECT_EQ(recGetPeriodScore(r.latestTeam, 1), 1);
        EXPECT_EQ(recGetPeriodScore(r.latestTeam, 0), 0);
        const uint32_t info = recGetLatestGoalInfo();
        EXPECT_EQ(int(info & 255), r.latestTeam);
        EXPECT_EQ(int(info >> 8 & 255), mtPersons[r.scorer].squadSlot);
        EXPECT_EQ(int(info >> 16 & 255), r.own ? 255 : mtPersons[r.scorer + 1].squadSlot);
        EXPECT_EQ(int(info >> 24), r.own);
        // The scorer's record counts his goal in the quarter running (an own
        // goal apart), the assist his team-mate's.
        const PersonRecord& sp = mtPersons[r.scorer];
        const PersonRecord& ap = mtPersons[r.scorer + 1];
        const PlayerMatchRecord* sr = recGetPlayerRecord(sp.team & 1, sp.squadSlot);
        const PlayerMatchRecord* ar = recGetPlayerRecord(ap.team & 1, ap.squadSlot);
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(ar, nullptr);
        ASSERT_NE(sr, ar);
        const int q = recGetQuarterIndex();
        ASSERT_LT(q, 9);
        int goals = 0, assists = 0;
        for (int k = 0; k < 9; k++) goals += sr->goals[k], assists += ar->assists[k];
        EXPECT_EQ(sr->goals[q], r.own ? 0 : 1);
        EXPECT_EQ(goals, r.own ? 0 : 1);
        EXPECT_EQ(sr->ownGoals, r.own);
        EXPECT_EQ(ar->assists[q], r.own ? 0 : 1);
        EXPECT_EQ(assists, r.own ? 0 : 1);
        EXPECT_EQ(ar->goals[q], 0);
        // The next frame follows it up for the same player.
        frame(SIT_7_SCRIPTED_STOPPAGE);
        ASSERT_EQ(recGetWriteIndex(), 2);
        EXPECT_EQ(newest().kind, 49);
        EXPECT_EQ(newest().slot, mtPersons[r.scorer].squadSlot);
        // And nothing more until play restarts.
        frame(SIT_0_KICKOFF);
        frame(SIT_1_OPEN_PLAY);
        EXPECT_EQ(recGetWriteIndex(), 2);
    }
}

// A goal after the last period change counts in the ninth quarter, and a
// player's counts stop at 255.
TEST_F(EventLog, APlayersGoalCountsTakeTheLastQuarterAndStopAt255) {
    for (const uint8_t own : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(testing::Message() << "own " << int(own));
        fresh();
        mtPlayCase->history[0].person = 5;
        kickOff();
        SetPieceKicker = 5;
        OwnGoalFlag = own;
        GoalAssist = own ? 255 : 6;
        PlayerMatchRecord* sr = recGetPlayerRecord(mtPersons[5].team & 1, mtPersons[5].squadSlot);
        PlayerMatchRecord* ar = recGetPlayerRecord(mtPersons[6].team & 1, mtPersons[6].squadSlot);
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(ar, nullptr);
        sr->goals[8] = 255;
        sr->ownGoals = 255;
        ar->assists[8] = 255;
        recHeader.quarterIndex = 8;
        frame(SIT_7_SCRIPTED_STOPPAGE);
        ASSERT_EQ(recGetQuarterIndex(), 8);
        EXPECT_EQ(sr->goals[8], 255);
        EXPECT_EQ(sr->goals[7], 0);
        EXPECT_EQ(sr->ownGoals, 255);
        EXPECT_EQ(ar->assists[8], 255);
        EXPECT_EQ(ar->assists[7], 0);
    }
}

TEST_F(EventLog, GoalsWhileTheReplayShowsAreNotCounted) {
    kickOff();
    SetPieceKicker = 4;
    rpShowing = 1;
    frame(SIT_7_SCRIPTED_STOPPAGE);
    EXPECT_EQ(recGetWriteIndex(), 0);
    EXPECT_EQ(recGetTeamScore(0, 0), 0);
}

TEST_F(EventLog, FoulWhistleGivesTheCardKindToTheOffender) {
    struct Row {
        uint8_t cls;
        int kind, fouls, cautions, sendingsOff;
    };
    const Row rows[] = {{1, 41, 1, 0, 0}, {2, 40, 1, 0, 0}, {3, 39, 1, 1, 0}, {4, 37, 1, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "card code " << int(r.cls));
        fresh();
        kickOff();
        SetPieceKicker = 14;  // the offender, team 1
        SetPiecePartner = 3;
        refFoul.cls = r.cls;
        frame(SIT_6_FOUL_WHISTLE);
        ASSERT_EQ(recGetWriteIndex(), 1);
        EXPECT_EQ(newest().kind, r.kind);
        EXPECT_EQ(newest().team, 1);
        EXPECT_EQ(newest().slot, mtPersons[14].squadSlot);
        EXPECT_EQ(recTeams[1].fouls, r.fouls);
        EXPECT_EQ(recTeams[1].cautions, r.cautions);
        EXPECT_EQ(recTeams[1].sendingsOff, r.sendingsOff);
        EXPECT_EQ(recTeams[0].fouls, 0);
    }
}

// A caution for a player already cautioned in the match is his second
// (kind 38): the first is in the report once its chain was walked.
TEST_F(EventLog, ASecondCautionIsTheSendingOffKind) {
    kickOff();
    SetPieceKicker = 14;
    refFoul.cls = 3;
    frame(SIT_6_FOUL_WHISTLE);
    ASSERT_EQ(newest().kind, 39);
    for (int i = 0; i < 40; i++) frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recCountByCode(1, mtPersons[14].squadSlot, 0x4000000, REC_PERIOD_MATCH), 1);
    EXPECT_EQ(recCountByCode(1, mtPersons[15].squadSlot, 0x4000000, REC_PERIOD_MATCH), 0);
    kickOff();
    SetPieceKicker = 15;  // a team-mate's first
    frame(SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(newest().kind, 39);
    for (int i = 0; i < 40; i++) frame(SIT_1_OPEN_PLAY);
    kickOff();
    SetPieceKicker = 14;
    frame(SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(newest().kind, 38);
    EXPECT_EQ(newest().slot, mtPersons[14].squadSlot);
    EXPECT_EQ(recTeams[1].sendingsOff, 1);
}

// The header's keep flag, latest-event bytes and the ring's detail reset.
TEST_F(EventLog, HeaderBytesAndTheRingsDetails) {
    EXPECT_EQ(recClearKeepFlag(), 0) << "set by the match start";
    EXPECT_EQ(recClearKeepFlag(), 1) << "already clear";
    recSetLastClass(13);
    recSetLastTeam(1);
    recSetLastRaw(21);
    EXPECT_EQ(recGetLastClass(), 13);
    EXPECT_EQ(recGetLastTeam(), 1);
    EXPECT_EQ(recGetLastRaw(), 21);
    EXPECT_EQ(recHeader.lastClass, 13);
    EXPECT_EQ(recHeader.lastTeam, 1);
    EXPECT_EQ(recHeader.lastRawCode, 21);
    recGetEventRecord(0)->detail = 3;
    recGetEventRecord(99)->detail = 0;
    recClearEventDetails();
    EXPECT_EQ(recGetEventRecord(0)->detail, 255);
    EXPECT_EQ(recGetEventRecord(99)->detail, 255);
}

// The block's clear answers the keep flag and leaves a kept block alone; the
// header's start clears its counters and bytes whether kept or not.
TEST_F(EventLog, ClearBlockKeepsAKeptBlockAndTheHeaderStartsAfresh) {
    MatchRecordHeader& h = recHeader;
    recTeams[0].fouls = 4;
    recGetEventRecord(7)->kind = 31;
    EXPECT_EQ(recClearBlock(), 1) << "kept by the match start";
    EXPECT_EQ(recTeams[0].fouls, 4);
    EXPECT_EQ(recGetEventRecord(7)->kind, 31);
    h.minuteByte = 0x85;
    h.quarterIndex = 5;
    h.lastRawCode = 13;
    h.lastClass = 2;
    h.lastTeam = 1;
    h.situationCode = 7;
    h.followUpPending = h.restartPending = h.quarterFlushPending = h.rosterRefreshPending = 1;
    h.travelFramesAtEvent = h.travelFrames = 300;
    h.lastSituation = 3;
    h.writeIndex = 9;
    mtFramesPerSecond = 50;
    mtMatchLength = 2;
    recStartHeader();
    EXPECT_EQ(h.recordsActive, 1);
    EXPECT_EQ(h.keepFlag, 1);
    EXPECT_EQ(h.quarterFrames, (3 * 50 * 50) >> 5);
    const unsigned cleared[] = {h.minuteByte, h.quarterIndex, h.lastRawCode, h.lastClass, h.lastTeam,
                                h.situationCode, h.followUpPending, h.restartPending, h.quarterFlushPending,
                                h.rosterRefreshPending, h.travelFramesAtEvent, h.travelFrames};
    for (unsigned v : cleared) EXPECT_EQ(v, 0u);
    EXPECT_EQ(h.lastSituation, 255);
    EXPECT_EQ(h.writeIndex, 9) << "the ring's place is the block's, not a header counter";
    mtFramesPerSecond = 60;
    mtMatchLength = 0;
    recClearKeepFlag();
    EXPECT_EQ(recClearBlock(), 0);
    EXPECT_EQ(recTeams[0].fouls, 0);
    EXPECT_EQ(recGetEventRecord(7)->kind, 0);
    EXPECT_EQ(h.writeIndex, 0);
    EXPECT_EQ(h.lastSituation, 0) << "zeroed; the header's start sets 255";
    recMatchStart();
    memInit();
    EXPECT_EQ(recCalloc(0, 4), nullptr);
    EXPECT_EQ(recCalloc(4, 0), nullptr);
    auto* p = static_cast<uint8_t*>(recCalloc(3, 8));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 24; i++) EXPECT_EQ(p[i], 0);
    memFree(p);
}

// Writing straight from a raw event: code 13 by the raw code before it, a
// shot's turnover kind folded into 6, and the raw codes that restart the
// ball's travel.
TEST_F(EventLog, WritingTakesTheKindAndTravelFromTheRawCode) {
    MatchRecordHeader& h = recHeader;
    const struct {
        uint8_t lastRaw;
        int kind;
    } thirteens[] = {{0, 44}, {4, 44}, {5, 45}, {13, 45}};
    for (const auto& t : thirteens) {
        h.lastRawCode = t.lastRaw;
        const RawEvent raw{13, 5, 0, 0};
        const MatchEventRecord* e = recWriteEvent(&raw, mtPlayCase);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, t.kind) << "after raw " << int(t.lastRaw);
    }
    // A shot won from the other team: the turnover's kind 7 (after class 14)
    // or 8 (after class 1) becomes 6.
    for (const uint8_t lastClass : {uint8_t(14), uint8_t(1)}) {
        h.lastTeam = 1;
        h.lastClass = lastClass;
        const RawEvent raw{16, 5, 0, 0};
        const MatchEventRecord* e = recWriteEvent(&raw, mtPlayCase);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(recIsShotClass(e));
        EXPECT_EQ(e->kind, 6) << "after class " << int(lastClass);
    }
    for (int rc = 1; rc <= 39; rc++) {
        const bool restarts = (rc >= 1 && rc <= 9) || rc == 11 || (rc >= 13 && rc <= 34) || rc == 36;
        h.travelState = 3;
        h.travelFrames = 40;
        h.travelFramesAtEvent = 0;
        const RawEvent raw{uint8_t(rc), 5, 0, 0};
        const MatchEventRecord* e = recWriteEvent(&raw, mtPlayCase);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->travelState, 3) << "raw " << rc << ": the state before it";
        EXPECT_EQ(h.travelState, restarts ? 1 : 3) << "raw " << rc;
        EXPECT_EQ(h.travelFramesAtEvent, restarts ? 40 : 0) << "raw " << rc;
        EXPECT_EQ(h.travelFrames, restarts ? 0 : 40) << "raw " << rc;
    }
}

// Which set of team lines each team's sums read follows the ends at the start.
TEST_F(EventLog, TheMatchStartGivesEachTeamItsLinesByTheEnds) {
    for (const uint8_t swap : {uint8_t(0), uint8_t(1)}) {
        mtEndSwap = swap;
        recMatchEnd();
        recMatchStart();
        EXPECT_EQ(recHeader.sideHalf[0], swap);
        EXPECT_EQ(recHeader.sideHalf[1], swap ^ 1);
    }
    mtEndSwap = 0;
}

TEST_F(EventLog, RestartsRaiseTheirKinds) {
    struct Row {
        uint8_t sit;
        int kind;
    };
    const Row rows[] = {{SIT_3_THROW_IN, 19}, {SIT_4_CORNER, 22}, {SIT_9_GOAL_KICK, 20}, {SIT_10_SCRIPTED_RESTART, 48},
                        {SIT_12_FOUL_STOPPAGE, 43}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "situation " << int(r.sit));
        fresh();
        kickOff();
        SetPieceKicker = 6;
        mtPlayCase->history[0].person = 6;
        frame(r.sit);
        ASSERT_EQ(recGetWriteIndex(), 1);
        EXPECT_EQ(newest().kind, r.kind);
        frame(r.sit);
        EXPECT_EQ(newest().kind, 49) << "the follow-up";
    }
}

// The situation's raw code, its tests in their order: a pending follow-up
// first (even in the scene situations), then nothing while a replay shows or
// in situations 28-30, nothing unarmed, the shoot-out kick, then the table.
// The record code follows the play situation; a restart being taken waits
// for the play it leads to, and a foul whistle notes its pair.
TEST_F(EventLog, TheSituationTrackerSetsTheRecordCode) {
    MatchRecordHeader& h = recHeader;
    struct Row {
        uint8_t last, sit;
        uint8_t code;      // the code after the step (from 99)
        uint8_t lastAfter; // the situation kept as the last one
    };
    const Row rows[] = {
        {255, SIT_0_KICKOFF, 9, SIT_0_KICKOFF},
        {255, SIT_1_OPEN_PLAY, 1, SIT_1_OPEN_PLAY},
        {255, SIT_2_FREE_KICK, 10, SIT_2_FREE_KICK},
        {255, SIT_3_THROW_IN, 4, SIT_3_THROW_IN},
        {255, SIT_4_CORNER, 5, SIT_4_CORNER},
        {255, 7, 2, 7},
        {255, SIT_8_SHOOTOUT, 11, SIT_8_SHOOTOUT},
        {255, SIT_9_GOAL_KICK, 6, SIT_9_GOAL_KICK},
        {255, SIT_10_SCRIPTED_RESTART, 3, SIT_10_SCRIPTED_RESTART},
        {255, SIT_12_FOUL_STOPPAGE, 8, SIT_12_FOUL_STOPPAGE},
        {255, SIT_24_PENALTY, 12, SIT_24_PENALTY},
        {255, 5, 99, 5},                       // a situation without a code keeps the code
        {255, 25, 99, 25},                     // past the coded ones
        {255, 32, 99, 32},
        {SIT_1_OPEN_PLAY, SIT_1_OPEN_PLAY, 99, SIT_1_OPEN_PLAY},  // unchanged: nothing
        {SIT_3_THROW_IN, SIT_6_FOUL_WHISTLE, 99, SIT_3_THROW_IN},  // a throw-in waits for its play
        {SIT_3_THROW_IN, SIT_1_OPEN_PLAY, 1, SIT_1_OPEN_PLAY},
        {SIT_4_CORNER, SIT_0_KICKOFF, 99, SIT_4_CORNER},
        {SIT_4_CORNER, SIT_24_PENALTY, 12, SIT_24_PENALTY},
        {SIT_9_GOAL_KICK, SIT_2_FREE_KICK, 10, SIT_2_FREE_KICK},
        {SIT_12_FOUL_STOPPAGE, SIT_10_SCRIPTED_RESTART, 3, SIT_10_SCRIPTED_RESTART},
        {SIT_12_FOUL_STOPPAGE, SIT_6_FOUL_WHISTLE, 99, SIT_12_FOUL_STOPPAGE},
        {SIT_1_OPEN_PLAY, SIT_6_FOUL_WHISTLE, 7, SIT_6_FOUL_WHISTLE},
        {11, SIT_6_FOUL_WHISTLE, 99, SIT_6_FOUL_WHISTLE},  // after 11 the whistle sets no code
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "from " << int(r.last) << " to " << int(r.sit));
        h.lastSituation = r.last;
        h.situationCode = 99;
        h.eventHold = 0;
        mtSetSeqState(SEQ_1_SITUATION, r.sit);
        recTrackSituation();
        EXPECT_EQ(h.situationCode, r.code);
        EXPECT_EQ(h.lastSituation, r.lastAfter);
    }
    // The whistle keeps the kicker and his partner, and the hold bars its code.
    SetPieceKicker = 14;
    SetPiecePartner = 5;
    h.lastSituation = SIT_1_OPEN_PLAY;
    h.situationCode = 99;
    h.eventHold = 1;
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    recTrackSituation();
    EXPECT_EQ(h.kickerPair[0], 14);
    EXPECT_EQ(h.kickerPair[1], 5);
    EXPECT_EQ(h.situationCode, 99) << "held";
    h.eventHold = 0;
    SetPieceKicker = SetPiecePartner = 255;
}

TEST_F(EventLog, RawFromTheSituationTestsInItsOrder) {
    MatchRecordHeader& h = recHeader;
    mtSetSeqState(SEQ_1_SITUATION, SIT_28_PLACED_RESTART);
    h.followUpPending = 1;
    EXPECT_EQ(recRawFromSituation(mtPlayCase), 39);
    EXPECT_EQ(h.followUpPending, 0);
    struct Row {
        uint8_t sit, code, armed, showing, shootout, ownGoal;
        int raw;
        uint8_t followUp;
    };
    const Row rows[] = {
        {SIT_1_OPEN_PLAY, 2, 1, 0, 255, 0, 5, 1},    {SIT_1_OPEN_PLAY, 2, 1, 0, 255, 1, 6, 1},
        {SIT_1_OPEN_PLAY, 3, 1, 0, 255, 0, 4, 1},    {SIT_1_OPEN_PLAY, 4, 1, 0, 255, 0, 1, 1},
        {SIT_1_OPEN_PLAY, 5, 1, 0, 255, 0, 3, 1},    {SIT_1_OPEN_PLAY, 6, 1, 0, 255, 0, 2, 1},
        {SIT_1_OPEN_PLAY, 7, 1, 0, 255, 0, 9, 1},    {SIT_1_OPEN_PLAY, 8, 1, 0, 255, 0, 11, 1},
        {SIT_1_OPEN_PLAY, 15, 1, 0, 255, 0, 10, 1},  {SIT_1_OPEN_PLAY, 1, 1, 0, 255, 0, 0, 0},
        {SIT_1_OPEN_PLAY, 2, 0, 0, 255, 0, 0, 0},    {SIT_1_OPEN_PLAY, 2, 1, 1, 255, 0, 0, 0},
        {SIT_28_PLACED_RESTART, 2, 1, 0, 255, 0, 0, 0}, {29, 2, 1, 0, 255, 0, 0, 0},
        {30, 2, 1, 0, 255, 0, 0, 0},                 {27, 2, 1, 0, 255, 0, 5, 1},
        {SIT_8_SHOOTOUT, 2, 1, 0, 1, 0, 7, 1},       {SIT_8_SHOOTOUT, 2, 1, 0, 0, 0, 8, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "situation " << int(r.sit) << " code " << int(r.code));
        mtSetSeqState(SEQ_1_SITUATION, r.sit);
        h.followUpPending = 0;
        h.situationCode = r.code;
        h.captureArmed = r.armed;
        h.restartPending = 1;
        rpShowing = r.showing;
        mtShootoutResult = r.shootout;
        OwnGoalFlag = r.ownGoal;
        EXPECT_EQ(recRawFromSituation(mtPlayCase), r.raw);
        EXPECT_EQ(h.followUpPending, r.followUp);
        EXPECT_EQ(h.restartPending, r.shootout != 255 && r.raw ? 2 : 1);
    }
    rpShowing = 0;
    OwnGoalFlag = 0;
    mtShootoutResult = 255;
}

TEST_F(EventLog, ShootoutKicksCountForTheKickersTeam) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    struct Kick {
        uint8_t kicker, result;
    };
    const Kick kicks[] = {{3, 1}, {15, 0}, {4, 1}, {16, 1}};
    for (const Kick& k : kicks) {
        SetPieceKicker = k.kicker;
        mtShootoutResult = 255;
        for (int f = 0; f < 3; f++) frame(SIT_8_SHOOTOUT);
        mtShootoutResult = k.result;
        for (int f = 0; f < 4; f++) frame(SIT_8_SHOOTOUT);
    }
    EXPECT_EQ(recGetShootoutScore(0), 2);
    EXPECT_EQ(recGetShootoutScore(1), 1);
    int kicks30 = 0, misses = 0;
    for (int i = 0; i < recGetWriteIndex(); i++) {
        kicks30 += recGetEventRecord(i)->kind == 30;
        misses += recGetEventRecord(i)->kind == 47;
    }
    EXPECT_EQ(kicks30, 3);
    EXPECT_EQ(misses, 1);
}

TEST_F(EventLog, MinuteAndQuarterFromTheClock) {
    struct Row {
        int period;
        uint32_t played;  // frames played of the period
        uint8_t over;
        int minuteByte, quarter;
    };
    // A half of setting 0 is 9000 frames: 200 a minute.
    const Row rows[] = {
        {0, 0, 0, 0, 0},          {0, 200 * 15, 0, 15, 1},      {0, 200 * 44, 0, 44, 2},
        {0, 9000, 1, 45 | 128, 2}, {1, 0, 0, 45, 3},            {1, 9000, 1, 90 | 128, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "period " << r.period << " played " << r.played);
        fresh();
        mtPeriod = uint8_t(r.period);
        recStartPeriod(r.period);
        mtRemainingTicks = recClock.periodTicks - r.played;
        mtRegularTimeOver = r.over;
        recTrackMinute();
        EXPECT_EQ(recHeader.minuteByte, r.minuteByte);
        EXPECT_EQ(recGetQuarterIndex(), r.quarter);
    }
}

// The per-quarter tables hold eight quarters: the period changes after the
// second half of extra time and the minutes past it stay in quarter 7.
TEST_F(EventLog, TheQuarterStopsAtTheLastOfEight) {
    fresh();
    kickOff();
    recHeader.quarterIndex = 6;
    for (int change = 0; change < 4; change++) {
        frame(SIT_10_SCRIPTED_RESTART);
        frame(SIT_1_OPEN_PLAY);
    }
    EXPECT_EQ(recGetQuarterIndex(), 7) << "one period change from 6, none past 7";
    // Extra time's end, and a clock run on past it.
    for (uint32_t played : {0u, 1u, 3000u}) {
        fresh();
        mtPeriod = 4;
        recStartPeriod(4);
        mtRemainingTicks = recClock.periodTicks > played ? recClock.periodTicks - played : 1;
        mtRegularTimeOver = 0;
        recTrackMinute();
        EXPECT_LE(recGetQuarterIndex(), 7) << "minute " << (recHeader.minuteByte & 127);
    }
}

// At the period change that decides the match, a substitute still on the
// pitch has played to that minute; one who already left, a starter and a
// record nobody holds keep theirs. Before the match is decided nobody does.
TEST_F(EventLog, TheDecidingPeriodChangeEndsTheSubstitutesSpells) {
    struct Row {
        int period, goals0, goals1;
        bool decided;
    };
    for (const Row& row : {Row{1, 1, 0, true}, Row{0, 1, 0, false}, Row{4, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "period " << row.period);
        fresh();
        kickOff();
        PlayerMatchRecord* t0 = recGetTeamPlayers(0);
        PlayerMatchRecord* t1 = recGetTeamPlayers(1);
        t0[11].slot = 20, t0[11].minuteOn = 80, t0[11].minuteLeft = 255;  // still on
        t0[12].slot = 21, t0[12].minuteOn = 60, t0[12].minuteLeft = 70;   // came on and went off
        t1[0].slot = 22, t1[0].minuteOn = 85, t1[0].minuteLeft = 255;     // still on, other team, first record
        t1[12].slot = 255, t1[12].minuteOn = 85, t1[12].minuteLeft = 255; // nobody's record
        t1[13].slot = 32, t1[13].minuteOn = 85, t1[13].minuteLeft = 255;  // past the roster
        t0[2].minuteLeft = 255;                                           // a starter still on
        ASSERT_EQ(t0[2].minuteOn, 0);
        recTeams[0].goals = uint16_t(row.goals0);
        recTeams[1].goals = uint16_t(row.goals1);
        recTeams[0].periodGoals[0] = int16_t(row.goals0);
        // The period's clock has run out: the minute is its end minute.
        mtPeriod = uint8_t(row.period);
        recStartPeriod(row.period);
        mtRemainingTicks = 0;
        ASSERT_EQ(mtMatchIsDecided() != 0, row.decided);
        frame(SIT_10_SCRIPTED_RESTART);
        const int now = recHeader.minuteByte & 127;
        ASSERT_GT(now, 0);
        EXPECT_EQ(t0[11].minuteLeft, row.decided ? now : 255);
        EXPECT_EQ(t1[0].minuteLeft, row.decided ? now : 255);
        EXPECT_EQ(t0[12].minuteLeft, 70);
        EXPECT_EQ(t1[12].minuteLeft, 255);
        EXPECT_EQ(t1[13].minuteLeft, 255);
        EXPECT_EQ(t0[2].minuteLeft, 255);
    }
    recTeams[0].goals = recTeams[1].goals = 0;
    mtPeriod = 0;
}

// The whistle ends a period's last quarter with no minute change: the period
// change flushes its area times into that quarter, so the half's third
// segment has its own possession and the next quarter does not take it too.
TEST_F(EventLog, APeriodChangeFlushesTheAreaTimesIntoTheQuarterJustEnded) {
    kickOff();
    const float unit = float(recHeader.quarterFrames);
    ASSERT_GT(unit, 0.0f);
    recHeader.quarterIndex = 2;
    recTeams[0].areaTime[1][2] = unit * 7;
    recTeams[1].areaTime[4][5] = unit * 3 + unit / 2;
    frame(SIT_10_SCRIPTED_RESTART);
    ASSERT_EQ(recGetQuarterIndex(), 3);
    EXPECT_EQ(recTeams[0].territory[2][1][2], 7u);
    EXPECT_EQ(recTeams[1].territory[2][4][5], 3u);
    EXPECT_EQ(recTeams[0].territory[3][1][2], 0u);
    EXPECT_EQ(recTeams[0].areaTime[1][2], 0.0f);
    EXPECT_EQ(recTeams[1].areaTime[4][5], 0.0f);
    int a = 0, b = 0;
    recGetPossessionShare(&a, &b, 6, 2);
    EXPECT_EQ(a, 70);
    EXPECT_EQ(b, 30);
    // At the last quarter the index stays, and so do the area times.
    recHeader.quarterIndex = 7;
    recTeams[0].areaTime[0][0] = unit * 5;
    frame(SIT_1_OPEN_PLAY);
    frame(SIT_10_SCRIPTED_RESTART);
    EXPECT_EQ(recGetQuarterIndex(), 7);
    EXPECT_EQ(recTeams[0].territory[6][0][0], 0u);
}

}  // namespace

namespace {

// A committed play as the play case keeps it: the sub-code is the pass kind
// of a pass and the first argument of the others; the kick type is the kick
// code taken at the commit; bit 0 of the height flags marks a low ball.
void putPlay(PlayCaseBlock& e, uint32_t code, uint8_t sub, uint8_t kickType = 0, bool low = false, uint8_t person = 3) {
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.code = code;
    e.person = person;
    e.arg[code == 1 ? 1 : 0] = sub;
    e.spinCode = kickType;
    e.heightFlags = low ? 1 : 0;
}

}  // namespace

TEST(EventTables, RawCodeOfACommittedPlay) {
    struct Row {
        uint32_t code;
        uint8_t sub, kickType;
        bool low;
        int situation, raw;
    };
    const Row rows[] = {
        // Passes: along the ground, in the air, headed, and the kinds with codes of their own.
        {1, 1, 0, true, 1, 14},  {1, 5, 0, false, 1, 15}, {1, 8, 12, true, 1, 14}, {1, 7, 11, true, 1, 21},
        {1, 3, 16, false, 1, 21}, {1, 6, 0, true, 1, 28},  {1, 9, 0, true, 1, 30},   {1, 10, 0, true, 1, 20},
        {1, 10, 0, false, 1, 19}, {1, 11, 0, true, 1, 31}, {1, 12, 0, true, 1, 31},  {1, 13, 0, false, 1, 32},
        {1, 14, 0, true, 1, 18},  {1, 15, 0, true, 1, 25}, {1, 16, 0, true, 1, 29},  {1, 17, 0, true, 1, 0},
        {1, 0, 0, true, 1, 0},
        // Ball plays of the commit.
        {2, 1, 0, true, 1, 22}, {2, 2, 0, true, 1, 14}, {2, 2, 11, true, 1, 21}, {2, 3, 0, true, 1, 0},
        // Kicks: shots, the penalty and the free kick.
        {3, 1, 12, true, 1, 16}, {3, 7, 0, true, 1, 16}, {3, 9, 0, true, 1, 16}, {3, 8, 0, true, 1, 17},
        {3, 10, 0, true, 1, 33}, {3, 11, 0, true, 1, 0}, {3, 0, 0, true, 1, 0},
        // Contacts, the keeper's plays and the tackles.
        {6, 0, 0, true, 1, 22}, {9, 1, 0, true, 1, 22}, {7, 1, 0, true, 1, 23}, {7, 2, 0, true, 1, 22},
        {7, 3, 0, true, 1, 22}, {7, 4, 0, true, 1, 0},  {8, 0, 0, true, 1, 24}, {10, 1, 0, true, 1, 27},
        {10, 2, 0, true, 1, 27}, {10, 3, 0, true, 1, 26}, {10, 0, 0, true, 1, 0}, {12, 0, 0, true, 1, 13},
        // Kicks without a receiver: the side bit the other way round.
        {13, 0, 0, false, 1, 14}, {13, 0, 0, true, 1, 15}, {14, 0, 16, true, 1, 21},
        // Nothing for the touches, the ball off the frame, 15 and above.
        {5, 1, 0, true, 1, 0}, {11, 1, 0, true, 1, 0}, {15, 0, 0, true, 1, 0}, {16, 0, 0, true, 1, 0},
        // In the throw-in, corner, scripted stoppage and goal-kick situations only code 12 counts.
        {1, 1, 0, true, 3, 0}, {3, 1, 0, true, 4, 0}, {10, 1, 0, true, 7, 0}, {6, 0, 0, true, 9, 0},
        {12, 0, 0, true, 9, 13}, {1, 1, 0, true, 2, 14},
    };
    for (const Row& r : rows) {
        PlayCaseRecord pc{};
        putPlay(pc.history[0], r.code, r.sub, r.kickType, r.low);
        EXPECT_EQ(recRawFromPlayCase(&pc, r.situation), r.raw)
            << "code " << r.code << " sub " << int(r.sub) << " kick " << int(r.kickType) << " situation " << r.situation;
    }
    // The penalty of the match variant 7.
    PlayCaseRecord pc{};
    putPlay(pc.history[0], 3, 8);
    mtSetMatchVariant(7);
    EXPECT_EQ(recRawFromPlayCase(&pc, 1), 36);
    mtSetMatchVariant(0);
}

TEST(EventTables, ACarryIsOneEventForEachPlayBeforeIt) {
    recHeader.carryStampSeen = 0;
    PlayCaseRecord pc{};
    putPlay(pc.history[0], 4, 1);
    pc.history[1].frameNo = 0x1234;
    EXPECT_EQ(recRawFromPlayCase(&pc, 1), 12);
    EXPECT_EQ(recRawFromPlayCase(&pc, 1), 0) << "the same play before it";
    pc.history[1].frameNo = 0x1235;
    EXPECT_EQ(recRawFromPlayCase(&pc, 1), 12);
    recHeader.carryStampSeen = 0;
}

TEST(EventTables, ShotClassOfTheKickType) {
    const int rows[][3] = {
        {2, 1, 19}, {4, 0, 4},  {12, 1, 19}, {12, 0, 4}, {3, 1, 18}, {5, 0, 3}, {13, 1, 18}, {11, 1, 20},
        {16, 0, 5}, {6, 1, 6},  {10, 0, 10}, {14, 1, 14}, {15, 0, 15}, {0, 1, 21}, {1, 0, 6},  {17, 1, 21},
        {255, 0, 6},
    };
    for (const auto& r : rows) EXPECT_EQ(recShotClass(r[0], r[1]), r[2]) << "kick type " << r[0] << " flag " << r[1];
    // The shot raws take the rule, a keeper's play the kick before it.
    RawKindInputs in{};
    in.kickType = 3;
    in.onTarget = 1;
    EXPECT_EQ(recEventClassOf(16, in), 18);
    EXPECT_EQ(recEventClassOf(17, in), 18);
    EXPECT_EQ(recEventClassOf(33, in), 18);
    EXPECT_EQ(recEventClassOf(23, in), 10);
    in.laterPassEntry = 1;
    EXPECT_EQ(recEventClassOf(23, in), 11);
}

TEST(EventTables, GoalKindFromThePlaysBeforeIt) {
    struct Row {
        uint32_t codes[3];
        uint8_t subs[3];
        int kind;
    };
    const Row rows[] = {
        {{3, 0, 0}, {8, 0, 0}, 31},     // the penalty
        {{3, 0, 0}, {10, 0, 0}, 32},    // the free kick
        {{3, 0, 0}, {1, 0, 0}, 33},     // a shot
        {{6, 3, 0}, {0, 8, 0}, 31},     // a deflection is passed over
        {{9, 10, 1}, {1, 2, 12}, 32},   // as are a contact after a kick and a tackle: a free-kick pass
        {{11, 6, 1}, {0, 0, 11}, 32},
        {{1, 0, 0}, {5, 0, 0}, 33},     // an open-play pass
        {{6, 8, 9}, {0, 0, 0}, 33},     // nothing but passed-over plays
        {{4, 3, 0}, {1, 8, 0}, 33},     // a carry is the goal's own play
        {{0, 3, 0}, {0, 8, 0}, 33},
    };
    for (const Row& r : rows) {
        PlayCaseRecord pc{};
        for (int k = 0; k < 3; k++) putPlay(pc.history[k], r.codes[k], r.subs[k]);
        EXPECT_EQ(recGoalKindOf(&pc), r.kind) << r.codes[0] << " " << r.codes[1] << " " << r.codes[2];
    }
}

// Live play: a play committed this frame is an event, once.
TEST_F(EventLog, CommittedPlaysInOpenPlayAreEvents) {
    kickOff();
    PlayCaseRecord& pc = *mtPlayCase;
    mtBall->pos[0] = 1000.0f;
    mtBall->pos[2] = 0.0f;
    // A pass along the ground by person 3 (team 0, slot 2).
    putPlay(pc.history[0], 1, 5, 0, true, 3);
    pc.history[0].frameNo = 500;
    pc.current.sameFrame = 1;
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 1);
    EXPECT_EQ(newest().eventClass, 1);
    EXPECT_EQ(newest().team, 0);
    EXPECT_EQ(newest().slot, 2);
    EXPECT_EQ(newest().stamp, 500u);
    EXPECT_EQ(newest().travelState, 0);
    // Not again in the frames after it.
    pc.current.sameFrame = 0;
    frame(SIT_1_OPEN_PLAY);
    EXPECT_EQ(recGetWriteIndex(), 1);
    // A shot on target with the other foot by person 9, in the area.
    pc.history[1] = pc.history[0];
    putPlay(pc.history[0], 3, 1, 3, false, 9);
    pc.history[0].arg[5] = 1;
    pc.history[0].x = 11000.0f;
    pc.current.sameFrame = 1;
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 2);
    EXPECT_EQ(newest().eventClass, 18);
    EXPECT_EQ(newest().kind, 1) << "his team's play in the area";
    EXPECT_EQ(newest().detail, mtPersons[12].squadSlot) << "the keeper he shot at";
    EXPECT_EQ(recGetTeamRecord(0)->shots, 1);
    EXPECT_EQ(recGetTeamRecord(0)->shotsOnTarget, 1);
    // The keeper of the other team takes the ball off a shot: a save.
    pc.history[1] = pc.history[0];
    putPlay(pc.history[0], 7, 1, 0, false, 12);
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 3);
    EXPECT_EQ(newest().kind, 15);
    EXPECT_EQ(newest().eventClass, 11);
    EXPECT_EQ(newest().team, 1);
    // A tackle by person 15 after the keeper's own team played it: a ball won.
    pc.history[1] = pc.history[0];
    putPlay(pc.history[0], 10, 2, 0, false, 15);
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 4);
    EXPECT_EQ(newest().eventClass, 8);
    EXPECT_EQ(newest().kind, 0) << "the same team as the save";
    putPlay(pc.history[0], 10, 3, 0, false, 5);
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 5);
    EXPECT_EQ(newest().kind, 6) << "team 0 wins it from team 1's tackle";
    EXPECT_EQ(recGetTeamRecord(1)->shots, 0);
    // Without the capture armed (after the whistle and its follow-up) the plays wait.
    frame(SIT_6_FOUL_WHISTLE);
    frame(SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(newest().kind, 49);
    const int at = recGetWriteIndex();
    putPlay(pc.history[0], 1, 5, 0, true, 3);
    frame(SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(recGetWriteIndex(), at);
}

// After a goal the scorer's touch before it becomes the shot it was.
TEST_F(EventLog, GoalTurnsTheScorersTouchIntoAShot) {
    struct Row {
        const char* what;
        uint8_t touchCode, touchKick, playKick;
        bool playOfHis, touchFirst;
        int result, cls;
    };
    const Row rows[] = {
        {"a deflection with the head", 6, 11, 11, true, true, 1, 20},
        {"one with the foot", 6, 2, 2, true, true, 1, 19},
        {"the other foot", 6, 5, 5, true, true, 1, 18},
        {"already a shot", 3, 12, 12, true, true, 2, 4},
        {"his play no kick", 6, 7, 7, true, true, 3, 8},
        {"no play of his left", 6, 2, 2, false, true, -2, 8},
        {"no touch of his before", 6, 2, 2, true, false, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        fresh();
        kickOff();
        PlayCaseRecord& pc = *mtPlayCase;
        mtBall->pos[0] = 10500.0f;  // in the area team 0 attacks
        mtBall->pos[2] = 300.0f;
        // Person 4 (team 0, slot 3) touches the ball, then it goes in.
        if (r.touchFirst) {
            putPlay(pc.history[0], r.touchCode, 1, r.touchKick, false, 4);
            pc.history[0].arg[5] = 0;
            pc.current.sameFrame = 1;
            frame(SIT_1_OPEN_PLAY);
            ASSERT_EQ(recGetWriteIndex(), 1);
        }
        pc.current.sameFrame = 0;
        putPlay(pc.history[0], 11, 4, r.playKick, false, r.playOfHis ? 4 : 6);  // into the net
        SetPieceKicker = 4;
        frame(SIT_7_SCRIPTED_STOPPAGE);
        ASSERT_TRUE(recIsGoalKind(&newest()));
        EXPECT_EQ(recResolveGoalShot(0, 3, &pc), r.result == 1 ? 2 : r.result) << "once turned it stays a shot";
        if (!r.touchFirst) continue;
        const MatchEventRecord& touch = *recGetEventRecord(0);
        EXPECT_EQ(touch.eventClass, r.cls);
        if (r.result == 1) {
            EXPECT_EQ(touch.kind, 1) << "in the area";
            EXPECT_EQ(touch.detail, mtPersons[12].squadSlot);
        }
    }
    // No goal in the ring.
    fresh();
    EXPECT_EQ(recResolveGoalShot(0, 3, mtPlayCase), -1);
    EXPECT_EQ(recResolveGoalShot(0, 3, nullptr), -1);
}

// The ball's travel since the latest event: it starts with the event, counts
// the frames of touches and carries, and the metres from play to play; a
// carry moves it on to its last state, and the next event takes it along.
TEST_F(EventLog, TravelSinceTheLatestEvent) {
    kickOff();
    PlayCaseRecord& pc = *mtPlayCase;
    MatchRecordHeader& h = recHeader;
    putPlay(pc.history[0], 1, 5, 0, true, 3);  // a pass from x 0
    pc.current.sameFrame = 1;
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 1);
    EXPECT_EQ(h.travelState, 2) << "started by the pass, on at once with its play";
    EXPECT_EQ(h.travelFrames, 0);
    // A touch 512 on: 2 metres, and a frame of touch.
    pc.history[1] = pc.history[0];
    putPlay(pc.history[0], 5, 1, 0, true, 4);
    pc.history[0].x = 512.0f;
    frame(SIT_1_OPEN_PLAY);
    EXPECT_EQ(recGetWriteIndex(), 1) << "a touch is no event";
    EXPECT_FLOAT_EQ(h.travelDistance, 2.0f);
    EXPECT_EQ(h.travelState, 2);
    EXPECT_EQ(h.travelFrames, 1);
    // Frames without a new play count the touch's frames only.
    pc.current.sameFrame = 0;
    frame(SIT_1_OPEN_PLAY);
    EXPECT_FLOAT_EQ(h.travelDistance, 2.0f);
    EXPECT_EQ(h.travelFrames, 2);
    // A carry 768 further: 3 metres more, the last state.
    pc.history[1] = pc.history[0];
    pc.history[1].frameNo = 7;
    putPlay(pc.history[0], 4, 1, 0, true, 4);
    pc.history[0].x = 1280.0f;
    pc.current.sameFrame = 1;
    frame(SIT_1_OPEN_PLAY);
    EXPECT_EQ(recGetWriteIndex(), 2) << "the carry is an event, one that keeps the travel";
    EXPECT_FLOAT_EQ(h.travelDistance, 5.0f);
    EXPECT_EQ(h.travelState, 3);
    EXPECT_EQ(h.travelFrames, 3);
    // The next pass takes the travel into its record and starts again.
    pc.history[1] = pc.history[0];
    putPlay(pc.history[0], 1, 5, 0, true, 4);
    frame(SIT_1_OPEN_PLAY);
    ASSERT_EQ(recGetWriteIndex(), 3);
    EXPECT_EQ(newest().travelState, 3);
    EXPECT_EQ(recGetTravelFramesAtEvent(), 3);
    EXPECT_EQ(h.travelFrames, 0);
    EXPECT_FLOAT_EQ(h.travelDistance, 0.0f);
}
