// The commentary's clock: what each reset forgets, the last two times of a
// mark, the period's first kick-off, the territory spell that a pass keeps
// and a change of possession ends, and node 2 counting the ticks.
#include <gtest/gtest.h>

#include "commentary/timemarks.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/reset.h"

namespace {

// Drives the clock record r with tick counts set by hand and reads back the marks, period starts
// and territory spell that come of them. Besides r, the tests share the game's globals: the
// persons' sides, the toucher history, the ball, the period and the sequence states. SetUp
// therefore resets those first, then deals out sides and starts the clock, and TearDown resets
// them again. The last test instead lets the scheduler advance r, tick by tick, through the
// watcher node.
struct TimeMarks : ::testing::Test {
    CmtTimeMarks r{};
    void SetUp() override {
        c9Reset();
        // Persons 0 to 11 are side 0 and the rest side 1, so touchers 5 and 7 below are team-mates
        // and 14 is an opponent.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
        // 255 stands for no toucher; a 0 here would name person 0.
        for (uint8_t& t : LastToucherHistory) t = 255;
        cmtTimeMarksReset(&r, CMT_MARKS_START);
    }
    void TearDown() override { c9Reset(); }
    uint32_t newest(int kind, int side) const {
        uint32_t t = 0;
        cmtTimeMarkGet(&r, kind, side, &t);
        return t;
    }
    static void touched(int newest, int before) {
        LastToucherHistory[0] = uint8_t(newest);
        LastToucherHistory[1] = uint8_t(before);
    }
};

TEST_F(TimeMarks, EachResetForgetsItsOwnKinds) {
    // Even kinds are marked for side 0 and odd ones for side 1; the check below must read with the
    // same kind & 1.
    for (int kind = 0; kind < int(CMT_MARK_KINDS); kind++) cmtTimeMark(&r, kind, kind & 1, CMT_MARK_TICKS_IN_PLAY);
    // Cleared by hand so that the stoppage reset can be seen to leave it and the period reset to
    // set it again.
    r.periodStartPending = 0;
    cmtTimeMarksReset(&r, CMT_MARKS_STOPPAGE);
    for (int kind = 0; kind < int(CMT_MARK_KINDS); kind++) {
        const bool forgotten = kind == 2 || kind == 4;
        EXPECT_EQ(newest(kind, kind & 1) == CMT_MARK_NEVER, forgotten) << "kind " << kind;
    }
    EXPECT_EQ(r.periodStartPending, 0) << "a stoppage keeps the period's start";
    cmtTimeMarksReset(&r, CMT_MARKS_PERIOD);
    EXPECT_EQ(newest(CMT_MARK_KICKOFF, 0), CMT_MARK_NEVER) << "the kick-off marks end with the period";
    EXPECT_NE(newest(6, 0), CMT_MARK_NEVER);
    EXPECT_EQ(r.periodStartPending, 1);
    // These reset kinds still return 1, so the return value does not tell whether anything was
    // forgotten.
    for (int kind : {0, 3, 5}) {
        EXPECT_EQ(cmtTimeMarksReset(&r, kind), 1);
        EXPECT_NE(newest(6, 0), CMT_MARK_NEVER) << "reset kind " << kind << " does nothing";
    }
    r.ticksTotal = 9, r.zone = 3, r.zoneTicks = 4;
    cmtTimeMarksReset(&r, CMT_MARKS_START);
    EXPECT_EQ(r.ready, 1u);
    EXPECT_EQ(r.ticksTotal, 0u);
    EXPECT_EQ(r.zone, 0u);
    EXPECT_EQ(newest(6, 0), CMT_MARK_NEVER);
}

TEST_F(TimeMarks, AMarkKeepsItsLastTwoTimesPerSide) {
    EXPECT_EQ(cmtTimeMarkInterval(&r, 5, 0), 0) << "never marked";
    // The two counters differ so that a mark's time shows which one its mode read.
    r.ticksTotal = 500, r.ticksInPlay = 100;
    cmtTimeMark(&r, 5, 0, CMT_MARK_TICKS_IN_PLAY);
    EXPECT_EQ(newest(5, 0), 100u);
    EXPECT_EQ(newest(5, 1), CMT_MARK_NEVER) << "the other side's untouched";
    // The older time is still CMT_MARK_NEVER, and the subtraction is unsigned before the cast.
    EXPECT_EQ(cmtTimeMarkInterval(&r, 5, 0), int32_t(100u - CMT_MARK_NEVER)) << "once: a huge interval";
    r.ticksInPlay = 130;
    cmtTimeMark(&r, 5, 0, CMT_MARK_TICKS_IN_PLAY);
    EXPECT_EQ(cmtTimeMarkInterval(&r, 5, 0), 30);
    cmtTimeMark(&r, 5, 1, CMT_MARK_TICKS_TOTAL);
    EXPECT_EQ(newest(5, 1), 500u) << "mode 1 reads all ticks";
    r.ticksTotal = 520;
    cmtTimeMark(&r, 5, 1, CMT_MARK_TICKS_TOTAL);
    EXPECT_EQ(cmtTimeMarkInterval(&r, 5, 1), 20) << "side 1's own two times";
    EXPECT_EQ(cmtTimeMarkInterval(&r, 5, 0), 30);
    // The mode is held per kind, not per side: side 1's later mark replaced the one side 0 used.
    EXPECT_EQ(r.marks[5].mode, uint32_t(CMT_MARK_TICKS_TOTAL));
    EXPECT_EQ(cmtTimeMark(&r, 8, 0, CMT_MARK_TICKS_IN_PLAY), 0) << "no kind 8";
    EXPECT_EQ(newest(8, 0), CMT_MARK_NEVER);
}

TEST_F(TimeMarks, ThePeriodStartsAtItsFirstKickoff) {
    mtPeriod = 0;
    r.ticksInPlay = 3;
    cmtTimeMarkPeriod(&r, 0);
    EXPECT_EQ(cmtTimeMarkPeriodStart(&r, 0), 3u) << "the first half";
    // Sets periodStartPending again; without it the kick-off at 700 would not be taken as a
    // period's start.
    cmtTimeMarksReset(&r, CMT_MARKS_PERIOD);
    mtPeriod = 1;
    r.ticksInPlay = 700;
    cmtTimeMarkPeriod(&r, 1);
    r.ticksInPlay = 900;
    cmtTimeMarkPeriod(&r, 0);  // the kick-off after a goal
    EXPECT_EQ(cmtTimeMarkPeriodStart(&r, 1), 700u) << "only the first kick-off starts the period";
    EXPECT_EQ(newest(CMT_MARK_KICKOFF, 1), 700u);
    EXPECT_EQ(newest(CMT_MARK_KICKOFF, 0), 900u);
    cmtTimeMarksReset(&r, CMT_MARKS_PERIOD);
    mtPeriod = 2;
    r.ticksInPlay = 1500;
    cmtTimeMarkPeriod(&r, 0);
    EXPECT_EQ(cmtTimeMarkPeriodStart(&r, 2), 1500u);
    EXPECT_EQ(cmtTimeMarkPeriodStart(&r, 1), 700u);
    EXPECT_EQ(cmtTimeMarkPeriodStart(&r, 5), 0u) << "no such period";
}

// Zones count down as x grows. The cases sit on both sides of each limit: 2560 and -5452 still
// belong to zone 3, and -10264 to zone 4.
TEST_F(TimeMarks, TerritoryZonesByDepth) {
    struct Case {
        float x;
        uint32_t zone;
    } const cases[] = {{7962.0f, 1}, {7961.0f, 2}, {2561.0f, 2}, {2560.0f, 3}, {-5452.0f, 3},
                       {-5452.5f, 4}, {-10264.0f, 4}, {-10265.0f, 5}, {-13000.0f, 5}};
    for (const Case& c : cases) EXPECT_EQ(cmtTerritoryZone(c.x), c.zone) << c.x;
}

TEST_F(TimeMarks, APassKeepsTheSpellAndAChangeOfPossessionEndsIt) {
    // Starts at nonzero values to prove that the getter writes zeros even when it returns 0 for no
    // spell.
    uint32_t ticks = 9, zone = 9;
    EXPECT_EQ(cmtTerritoryGet(&r, &ticks, &zone), 0);
    EXPECT_EQ(ticks + zone, 0u);
    touched(255, 255);
    EXPECT_EQ(cmtTerritoryUpdate(&r), 0) << "nobody has touched the ball";
    mtBall->pos[0] = 3000.0f;  // zone 2 for side 0, attacking positive x
    touched(5, 255);
    // Opens the spell with zoneTicks at 0; the two updates after it bring the count to 2.
    cmtTerritoryUpdate(&r);
    EXPECT_EQ(r.zone, 2u);
    EXPECT_EQ(r.zoneToucher, 5);
    EXPECT_EQ(cmtTerritoryUpdate(&r), 1);
    EXPECT_EQ(cmtTerritoryUpdate(&r), 1);
    EXPECT_EQ(r.zoneTicks, 2u);
    // A team-mate takes it on into the final zone: the same spell.
    mtBall->pos[0] = 9000.0f;
    touched(7, 5);
    // Toucher 7 is on the side of zoneToucher 5 but is not him, so only the tick count moves, from
    // 2 to 3, although x 9000 lies in zone 1.
    EXPECT_EQ(cmtTerritoryUpdate(&r), 1);
    EXPECT_EQ(r.zone, 2u) << "a pass does not change the zone";
    EXPECT_EQ(r.zoneTicks, 3u);
    EXPECT_EQ(r.zoneToucher, 5) << "the spell's toucher stays";
    // The side's first toucher carries it over himself: a new zone.
    touched(5, 7);
    // The toucher is zoneToucher again, so the zone is read afresh: 9000 gives zone 1, the old 2
    // moves to previousZone and the count restarts.
    cmtTerritoryUpdate(&r);
    EXPECT_EQ(r.zone, 1u);
    EXPECT_EQ(r.previousZone, 2u);
    EXPECT_EQ(r.zoneTicks, 0u);
    // The other side wins it: seen from its own direction.
    touched(14, 5);
    // Side 1 attacks the other way, so x 9000 counts as -9000, between -5452 and -10264: zone 4.
    cmtTerritoryUpdate(&r);
    EXPECT_EQ(r.zoneToucher, 14);
    EXPECT_EQ(r.zone, 4u) << "x 9000 is deep in side 1's own half";
    EXPECT_EQ(cmtTerritoryGet(&r, &ticks, &zone), 1);
    EXPECT_EQ(zone, 4u);
    EXPECT_EQ(ticks, 0u);
}

TEST_F(TimeMarks, NodeTwoCountsEveryTickAndThoseInPlay) {
    CmtNode pool[CMT_NODES];
    cmtSchedClear();
    cmtSchedInit(pool, CMT_NODES);
    r.ticksTotal = 77;  // left from before: the watcher starts its own count
    void* const links[CMT_NODE_ARGS] = {&r};
    ASSERT_NE(cmtCreateTimeWatcher(links), nullptr);
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_TIME_WATCH, cmtTimeWatchStart));
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    // The stage is in play but the situation is a corner, so ticks here raise ticksTotal alone.
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    cmtSchedTick();
    EXPECT_EQ(r.ticksTotal, 0u) << "the first tick starts the count";
    // Brings ticksTotal to 3 with ticksInPlay still 0; the two open-play ticks below make them 5
    // and 2.
    for (int i = 0; i < 3; i++) cmtSchedTick();
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    touched(5, 255);
    for (int i = 0; i < 2; i++) cmtSchedTick();
    EXPECT_EQ(r.ticksTotal, 5u);
    EXPECT_EQ(r.ticksInPlay, 2u) << "a corner is not open play";
    EXPECT_EQ(r.zoneToucher, 5) << "the territory follows play";
    // The nodes live in this test's local pool, so the scheduler is cleared before that array goes
    // out of scope.
    cmtSchedClear();
}

}  // namespace
