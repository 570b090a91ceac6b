// The event walker and the match report: chains staged from the ring, the
// report entries, pass lists and runs they leave, the counters and status
// points of the per-event consumer, and the statistic queries over them.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/walker.h"
#include "support/reset.h"
#include "match/camera/records/zones.h"
#include "match/camera/tactics/teamruns.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "runtime/motion.h"

namespace {

struct Walker : ::testing::Test {
    // Nobody on the pitch: the chain analysis, which credits the persons
    // playing, leaves the status bytes to the per-event consumer here.
    uint8_t active[REC_PERSONS] = {};
    void SetUp() override {
        for (int i = 1; i < REC_PERSONS; ++i) {
            active[i] = mtMotionCtrl(i)->active;
            mtMotionCtrl(i)->active = 0;
        }
        fresh();
    }
    void TearDown() override {
        fresh();
        for (int i = 1; i < REC_PERSONS; ++i) mtMotionCtrl(i)->active = active[i];
    }
    static void fresh() {
        // The chain analysis reads the persons on the pitch: a test before may
        // have left a side of them in play.
        c9Reset();
        recMatchEnd();
        recMatchStart();
        recPlayersReset();
        recStatsInit();
        mtSetMatchVariant(0);
        // Slots 0..10 of both teams have indexes; slot 0 keeps goal, the rest attack.
        for (int t = 0; t < 2; ++t)
            for (int s = 0; s < 11; ++s) {
                recSetSlotStats(t, s, s);
                recSetLineCode(t, s, s == 0 ? 0 : 3);
            }
        stamp = 100;
    }
    static inline uint32_t stamp;
    // Writes one event as the event write does: the walker is woken before
    // the write index moves on.
    static MatchEventRecord& put(int team, int slot, int kind, int cls, float x = 0.0f, float z = 0.0f,
                                 uint8_t minute = 10, uint8_t detail = 255) {
        const int w = recGetWriteIndex();
        MatchEventRecord& e = *recGetEventRecord(w);
        std::memset(&e, 0, sizeof e);
        e.stamp = stamp;
        stamp += 20;
        e.minute = minute;
        e.kind = uint8_t(kind);
        e.eventClass = uint8_t(cls);
        e.team = uint8_t(team);
        e.slot = uint8_t(slot);
        e.x = x;
        e.z = z;
        e.detail = detail;
        e.goals0 = uint8_t(recGetTeamRecord(0)->goals);
        e.goals1 = uint8_t(recGetTeamRecord(1)->goals);
        recWalkerOnEvent(w);
        recHeader.writeIndex = uint16_t((w + 1) % REC_EVENTS);
        return e;
    }
    static void settle() {
        for (int i = 0; i < 400; ++i) recWalkerStep();
    }
    static const uint8_t* unit(int u) { return &recStats.report[u * 4]; }
    // A goal from a shot on target: a pass by slot 3, slot 4's shot, his goal.
    static void goalMove(uint8_t minute = 10) {
        put(0, 3, 0, 1, 2000.0f, 100.0f, minute);
        put(0, 4, 1, 19, 10000.0f, 0.0f, minute, 0);
        recGetTeamRecord(0)->goals++;
        put(0, 4, 33, 0, 13000.0f, 0.0f, minute, 3);
        put(0, 4, 49, 0, 0.0f, 0.0f, minute);
        settle();
    }
};

TEST_F(Walker, AGoalFromAShotOnTargetLeavesTheSequenceTheGoalAndTheRun) {
    goalMove();
    // The shot of kind 1 on target turns type 21 into the goal type 23.
    ASSERT_EQ(unit(0)[0], 23);
    EXPECT_EQ(unit(0)[1], 1 << 7 | 0);  // the keeper: the other team, the shot's detail slot
    EXPECT_EQ(unit(0)[2], 10);
    ASSERT_EQ(unit(0)[3], 3);
    EXPECT_EQ(unit(1)[0], 1);           // outcome: the goal
    EXPECT_EQ(unit(2)[0], 2);           // the shot itself, class 19
    EXPECT_EQ(unit(2)[1], 4);
    EXPECT_EQ(unit(3)[0], 10);          // the pass before it
    EXPECT_EQ(unit(3)[1], 3);
    EXPECT_EQ(unit(4)[0], 12);          // the goal entry: assist slot and the score after it
    EXPECT_EQ(unit(4)[3], 3);
    EXPECT_EQ(unit(5)[0], 1);
    EXPECT_EQ(unit(5)[1], 0);
    EXPECT_EQ(unit(6)[0], 11);          // the run that ended in the goal
    EXPECT_EQ(unit(7)[0], 33);
    EXPECT_EQ(recStats.reportLength, 8);
    EXPECT_EQ(recStats.reportFlag, 1);

    EXPECT_EQ(recCountPlayerEvents(0, 4, 0, 10), 1);
    EXPECT_EQ(recCountPlayerEvents(0, 3, 6, 10), 1);  // the assist
    EXPECT_EQ(recCountPlayerEvents(0, 3, 0, 10), 0);
    EXPECT_EQ(recCountByCode(0, 4, 0x1000001, 10), 1);
    EXPECT_EQ(recCountTeamEvents(0, 0, 10), 1);
    EXPECT_EQ(recCountTeamEvents(0, 0, 9), 0);        // minute 10 is not the second half
    EXPECT_EQ(recCountTeamEvents(1, 0, 10), 0);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000000, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000002, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000007, 10), 0);  // no save

    ReportGoal g;
    ASSERT_EQ(recReportGoal(&g, 0, 1), 1);
    EXPECT_EQ(g.slot, 4);
    EXPECT_EQ(g.assistSlot, 3);
    EXPECT_EQ(g.score0, 1);
    EXPECT_EQ(g.minute, 10);
    EXPECT_EQ(recReportGoal(&g, 0, 2), 0);
    EXPECT_EQ(recReportRunCount(), 1);
    RecRunReport r;
    ASSERT_EQ(recReportRun(&r, 0), 1);
    EXPECT_EQ(r.endKind, 33);
    EXPECT_EQ(r.startSlot, 3);
    EXPECT_EQ(r.endSlot, 4);
    EXPECT_EQ(r.playerChanges, 1);
    EXPECT_EQ(r.duration, 32);  // 40 frames in units of 16
    EXPECT_EQ(recReportTimelineCount(), 1);  // the goal entry; types 23 and 11 are not shown

    // The consumer: slot 3's pass tried and completed, the goal's 13 status points.
    EXPECT_EQ(recCountPasses(0, 3, REC_PASS_TRIED, 10), 1);
    EXPECT_EQ(recCountPasses(0, 3, REC_PASS_COMPLETED, 10), 1);
    EXPECT_EQ(recCountPossession(0, 255, REC_POSS_RECEPTIONS, 10), 2);
    EXPECT_EQ(recGetPlayerStatusByte(0, 4), 1 + 13);  // the shot of kind 1 (3.0) and the goal (50)
    EXPECT_EQ(recGetPlayerStatusByte(0, 3), 1);       // a pass of kind 0 (2.5)
}

TEST_F(Walker, TheTimelineAndTheShotSummaryOfAGoal) {
    put(1, 6, 0, 1);
    put(1, 6, 39, 0, 0.0f, 0.0f, 5);  // a caution first
    put(1, 6, 49, 0, 0.0f, 0.0f, 5);
    goalMove(12);
    TimelineEntry tl[8];
    // The card and the goal: a scoring sequence is shown by its goal entry.
    ASSERT_EQ(recReportTimeline(tl, 8), 2);
    EXPECT_EQ(tl[0].icon, 39);
    EXPECT_EQ(tl[0].team, 1);
    EXPECT_EQ(tl[0].slot, 6);
    EXPECT_EQ(tl[0].minute, 5);
    EXPECT_EQ(tl[1].icon, 33);
    EXPECT_EQ(tl[1].slot, 4);
    EXPECT_EQ(recReportTimeline(tl, 1), 1);
    EXPECT_EQ(recReportTimeline(tl, 0), 0);

    ShotSummary sum;
    ASSERT_EQ(recReportShotSequence(&sum, 0), 1);
    EXPECT_EQ(sum.shooter, 4);
    EXPECT_EQ(sum.minute, 12);
    EXPECT_EQ(sum.isGoal, 1);
    EXPECT_EQ(sum.assistSlot, 3);
    EXPECT_EQ(sum.score0, 1);
    EXPECT_EQ(sum.score1, 0);
    // The shot from 10000 up the pitch on the centre line: 3465 units out.
    EXPECT_EQ(sum.distance, 13);
    ASSERT_EQ(sum.itemCount, 2);
    EXPECT_EQ(sum.items[0].action, 4);  // the shot of class 19
    EXPECT_EQ(sum.items[0].slot, 4);
    EXPECT_EQ(sum.items[1].action, 1);  // the pass
    EXPECT_EQ(sum.items[1].slot, 3);
    EXPECT_EQ(sum.items[1].moved, 0);
    EXPECT_NEAR(sum.items[1].startX, 2000.0f, 50.0f);
    EXPECT_NEAR(sum.outcomeX, 13000.0f, 50.0f);
    EXPECT_EQ(recReportShotSequence(&sum, 1), 0);
    EXPECT_EQ(sum.shooter, 0);
    EXPECT_EQ(recReportShotSequence(nullptr, 0), 0);
}

TEST_F(Walker, TheFollowingGoalIsSoughtOnlyUntilTheShootersTeamPlaysOn) {
    put(0, 4, 0, 3, 10000.0f);     // an off-target shot, kind 0: type 25
    put(0, 5, 0, 1);               // his team plays on: no goal for that shot
    recGetTeamRecord(0)->goals++;
    put(0, 5, 33, 0, 13000.0f);
    put(0, 5, 49, 0);
    settle();
    EXPECT_EQ(unit(0)[0], 25);
    EXPECT_EQ(recCountByCode(0, 4, 0x1000001, 10), 0);
    EXPECT_EQ(recCountByCode(0, 4, 0x1000000, 10), 1);
}

TEST_F(Walker, CardsAndTheirStatusPoints) {
    struct Case {
        int kind;
        uint8_t minute;
        uint8_t detail;  // of the report entry
        int cautions, sendingsOff, fouls;
        int icon;        // of recReportCard, 0 none
        int status;
    };
    const Case cases[] = {
        {37, 20, 8, 0, 1, 1, 37, -26},    // straight red early: -100
        {37, 40, 8, 0, 1, 1, 37, -19},    // later: -70, rounded away from zero
        {38, 40, 134, 1, 1, 1, 38, -13},  // a second caution counts in both
        {39, 40, 130, 1, 0, 1, 39, -13},
        {40, 40, 129, 0, 0, 1, 0, -4},
        {41, 40, 128, 0, 0, 1, 0, -3},
        {43, 40, 16, 0, 0, 1, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.minute);
        fresh();
        put(1, 6, 0, 1);
        put(1, 6, c.kind, 0, 0.0f, 0.0f, c.minute);  // a card ends the chain before it
        put(1, 6, 49, 0, 0.0f, 0.0f, c.minute);
        put(0, 2, 0, 1);
        settle();
        ASSERT_EQ(unit(0)[0], 3);
        EXPECT_EQ(unit(0)[3], c.detail);
        EXPECT_EQ(recCountTeamCards(1, 0, 10), c.cautions);
        EXPECT_EQ(recCountTeamCards(1, 0x20001, 10), c.sendingsOff);
        EXPECT_EQ(recCountPlayerFouls(1, 6, 0x3000000, 10), c.fouls);
        EXPECT_EQ(recCountTeamFouls(1, 0x10003, 10), c.kind == 43 ? 1 : 0);
        ReportCard card;
        EXPECT_EQ(recReportCard(&card, 1, 1), c.icon ? 1 : 0);
        EXPECT_EQ(card.icon, c.icon);
        EXPECT_EQ(recGetPlayerStatusByte(1, 6), 1 + c.status);  // his pass first
    }
}

TEST_F(Walker, AHeldRestartCardIsATypeTwentySevenEntry) {
    put(1, 6, 0, 1);
    put(1, 6, 39, 22);
    put(1, 6, 49, 0);
    settle();
    EXPECT_EQ(unit(0)[0], 27);
    EXPECT_EQ(recCountTeamCards(1, 0, 10), 1);
    EXPECT_EQ(recCountPlayerFouls(1, 6, 0x3000000, 10), 0);
}

TEST_F(Walker, ALongChainIsStagedInHalves) {
    put(0, 2, 0, 0);
    int halves = 0;
    for (int i = 0; i < 95; ++i) {
        const int before = recStats.walker.chainStart;
        put(0, 2, 0, 0);
        if (recStats.walker.chainStart != before) halves++;
        if (i == 89) {
            EXPECT_EQ(recStats.walker.chainLength, 45);
        }
    }
    EXPECT_EQ(halves, 1);
    EXPECT_EQ(recStats.walker.chainStart, 45);
    EXPECT_EQ(recStats.walker.stage, 1);
}

TEST_F(Walker, ABackPassInTheOpponentsHalfEndsTheChain) {
    put(0, 2, 0, 0);
    put(0, 3, 0, 1, 3000.0f);
    EXPECT_EQ(recWalkerOnEvent((recGetWriteIndex() + 99) % 100), 0);  // the same index again: nothing
    put(0, 4, 0, 0, 1000.0f);  // behind the pass: the chain ends before it
    EXPECT_EQ(recStats.walker.chainStart, 2);
    put(0, 4, 0, 0, 500.0f);
    put(0, 5, 0, 1, -100.0f);
    put(0, 6, 0, 0, -900.0f);  // the pass was from the own half: the chain goes on
    EXPECT_EQ(recStats.walker.chainStart, 2);
}

TEST_F(Walker, TheReportStopsAtItsLastUnit) {
    for (int round = 0; round < 13; ++round) {
        for (int i = 0; i < 98; ++i) put(0, 2, 44, 0);
        put(1, 2, 44, 0);  // the other team: the chain ends
        settle();
    }
    EXPECT_EQ(recStats.reportLength, REC_REPORT_UNITS);
    EXPECT_EQ(recStats.report[REC_REPORT_UNITS * 4], 0);
    // Every chain was one player's long possession: a kind-44 entry each, and
    // a run per chain for the time it took.
    EXPECT_EQ(recReportTimelineCount() + 2 * recReportRunCount(), REC_REPORT_UNITS);
    EXPECT_GT(recReportRunCount(), 0);
    // One unit short: an eight-byte goal entry does not fit and is left out
    // whole; a four-byte entry still does.
    recStats.reportLength = REC_REPORT_UNITS - 1;
    recStats.report[(REC_REPORT_UNITS - 1) * 4] = 0;
    MatchEventRecord& g = *recGetEventRecord(0);
    g.kind = 33;
    g.eventClass = 0;
    recBuildReport(0, 1);
    EXPECT_EQ(recStats.reportLength, REC_REPORT_UNITS - 1);
    g.kind = 44;
    recBuildReport(0, 1);
    EXPECT_EQ(recStats.reportLength, REC_REPORT_UNITS);
    recBuildReport(0, 1);
    EXPECT_EQ(recStats.reportLength, REC_REPORT_UNITS);
}

TEST_F(Walker, TurnoversAndThePassChain) {
    put(0, 2, 0, 1, 0.0f, 0.0f, 50);   // 2 passes to 3
    put(0, 3, 0, 1, 0.0f, 0.0f, 50);   // 3 passes to 4
    put(0, 4, 0, 0, 0.0f, 0.0f, 50);
    put(1, 7, 8, 0, 0.0f, 0.0f, 50, 2);  // team 1 wins the ball: a turnover, band 2
    put(1, 7, 49, 0, 0.0f, 0.0f, 50);
    settle();
    EXPECT_EQ(recGetPassChainLength(), 3);  // separator, 2, 3, 4
    EXPECT_EQ(recGetPassFrom(0), REC_NO_PLAYER);
    EXPECT_EQ(recGetPassFrom(1), 2);
    EXPECT_EQ(recGetPassTo(1), 3);
    EXPECT_EQ(recGetPassTo(2), 4);
    EXPECT_EQ(recGetPassTo(3), 0);
    EXPECT_EQ(recGetPassToZone(1), recZoneIndex(0.0f, 0.0f));
    EXPECT_EQ(recCountTurnovers(1, 2, 9), 1);  // minute 50: the second half
    EXPECT_EQ(recCountTurnovers(1, 2, 8), 0);
    EXPECT_EQ(recCountTurnovers(0, 2, 10), 0);
    EXPECT_EQ(recCountTurnovers(2, 1, 10), 0);
    EXPECT_EQ(recCountPossession(1, 7, REC_POSS_LOSSES, 10), 1);
    EXPECT_EQ(recGetZoneCount(0, 2, recZoneColumn(0.0f), recZoneRow(0.0f)), 1);
    EXPECT_EQ(recGetZoneCount(0, 3, recZoneColumn(0.0f), recZoneRow(0.0f)), 1);
    // The chain's last touch: the record after the range is not his pair.
    EXPECT_EQ(recGetZoneCount(0, 4, recZoneColumn(0.0f), recZoneRow(0.0f)), 0);
}

TEST_F(Walker, AKindTwentyThreeTouchDoesNotEndTheSearchForTheGoal) {
    put(0, 4, 0, 3, 10000.0f);  // off target
    put(0, 5, 23, 0);           // his team's touch of kind 23 on the way
    recGetTeamRecord(0)->goals++;
    put(0, 5, 33, 0, 13000.0f);
    put(0, 5, 49, 0);
    settle();
    EXPECT_EQ(unit(0)[0], 26);
    EXPECT_EQ(recStats.reportFlag, 1);
    // The next chain has no goal: the flag is cleared when it is staged.
    put(1, 2, 0, 1);
    put(0, 2, 0, 1);
    settle();
    EXPECT_EQ(recStats.reportFlag, 0);
}

TEST_F(Walker, AKeepersHoldIsTheOutcomeAndASave) {
    put(0, 3, 0, 1, 6000.0f);
    put(0, 4, 0, 19, 10000.0f, 0.0f, 10, 0);  // on target at the keeper, slot 0
    put(1, 0, 0, 0);                          // he holds it: the chain ends there
    put(1, 0, 12, 0);                         // and he throws it out: not a loss
    put(0, 2, 0, 0);
    settle();
    ASSERT_EQ(unit(0)[0], 24);
    ASSERT_EQ(unit(0)[3], 3);
    EXPECT_EQ(unit(1)[0], 18);
    EXPECT_EQ(unit(1)[1], 1 << 7 | 0);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x8000007, 10), 1);
    EXPECT_EQ(recCountPlayerKeeping(1, 0, 0x800000A, 10), 1);
    EXPECT_EQ(recCountPossession(1, 0, REC_POSS_LOSSES, 10), 0);
    EXPECT_EQ(recCountTeamEvents(0, 6, 10), 1) << "a kind past the table counts every sequence";
    EXPECT_EQ(recCountTeamEvents(0, 4, 10), 1);
    EXPECT_EQ(recCountTeamEvents(0, 5, 10), 0);
}

TEST_F(Walker, AnUntouchedOutcomeWithAFollowingTouchWritesTheExtraSubEntry) {
    put(0, 3, 0, 1, 6000.0f);
    put(0, 4, 0, 3, 10000.0f);  // off target
    put(0, 4, 0, 0, 11000.0f);  // his own next touch: role 18
    put(0, 5, 0, 0, 12000.0f, 500.0f);
    put(1, 2, 0, 0);
    settle();
    ASSERT_EQ(unit(0)[0], 25);
    ASSERT_EQ(unit(0)[3], 4);
    EXPECT_EQ(unit(1)[0], 0);  // the extra sub-entry: n's player at the next touch's point
    EXPECT_EQ(unit(1)[1], 4);
    uint16_t pos = 0;
    std::memcpy(&pos, unit(1) + 2, 2);
    EXPECT_EQ(pos, recPackPosition(0, 12000.0f, 500.0f));
    EXPECT_EQ(unit(2)[0], 18);
    EXPECT_EQ(unit(3)[0], 3);
    EXPECT_EQ(unit(4)[0], 10);
    TimelineEntry tl[2];
    ASSERT_EQ(recReportTimeline(tl, 2), 1);
    EXPECT_EQ(tl[0].icon, 1);
    EXPECT_EQ(tl[0].team, 0);
    EXPECT_EQ(tl[0].slot, 4) << "the shooter, not the keeper";
    ShotSummary sum;
    ASSERT_EQ(recReportShotSequence(&sum, 0), 1);
    EXPECT_EQ(sum.isGoal, 0);
    EXPECT_EQ(sum.assistSlot, 255);
    ASSERT_EQ(sum.itemCount, 3);
    EXPECT_EQ(sum.items[0].action, 8);  // his untouched ball, then the shot and the pass
    EXPECT_EQ(sum.items[0].slot, 4);
    EXPECT_EQ(sum.items[1].action, 3);
    EXPECT_EQ(sum.items[2].action, 1);
    EXPECT_NEAR(sum.outcomeX, 12000.0f, 50.0f);
    EXPECT_NEAR(sum.outcomeZ, 500.0f, 50.0f);
}

TEST_F(Walker, ARunFromARestartCarriesTheSetPieceBit) {
    struct Case {
        int kind;
        uint8_t flag;
    };
    for (const Case c : {Case{24, 1}, Case{27, 1}, Case{23, 0}, Case{28, 0}}) {
        SCOPED_TRACE(c.kind);
        fresh();
        put(0, 2, c.kind, 0);
        put(0, 3, 0, 1);
        put(0, 4, 0, 1);
        put(0, 5, 0, 0);  // three player changes
        put(1, 5, 0, 0);
        settle();
        ASSERT_EQ(recReportRunCount(), 1);
        RecRunReport r;
        ASSERT_EQ(recReportRun(&r, 0), 1);
        EXPECT_EQ(r.setPieceStart, c.flag);
        EXPECT_EQ(r.startCol, recZoneColumn(0.0f));
        EXPECT_EQ(r.startRow, recZoneRow(0.0f));
        EXPECT_EQ(r.playerChanges, 3);
        EXPECT_EQ(recReportRun(&r, 1), 0);
        EXPECT_EQ(r.endKind, 0);
        RecRunReport runs[4];
        EXPECT_EQ(recReportRunsOfTeam(runs, 0, 4), 1);
        EXPECT_EQ(recReportRunsOfTeam(runs, 1, 4), 0);
        EXPECT_EQ(recReportRunsOfTeam(runs, 2, 4), 0);
        EXPECT_EQ(recReportRunsOfTeam(runs, -1, 4), 0);
    }
}

TEST(RecordsPassChain, AChainOfOneEntryHasNoPass) {
    recStatsInit();
    recStats.passChainLength = 1;
    EXPECT_EQ(recGetPassChainLength(), 0);
    EXPECT_EQ(recGetPassToZone(0), 0);
    EXPECT_EQ(recGetPassToZone(5), 0);
    recStats.passChainLength = 0;
    EXPECT_EQ(recGetPassToZone(0), 0);
    recStats.passChainLength = 3;
    recStats.playList[1][1] = 7;
    recStats.playList[1][2] = 9;
    EXPECT_EQ(recGetPassToZone(2), 7);  // taken modulo the length 2
    EXPECT_EQ(recGetPassToZone(-1), 0);
    recStatsInit();
}

}  // namespace
