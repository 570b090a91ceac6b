// The kick-off watch marks the side that kicks off and the period's start,
// and ends; the watcher reset waits for play to stop before it clears the
// event nodes, the blocked priorities and the time marks of its kind.
#include <gtest/gtest.h>

#include <cstring>

#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/playlog.h"
#include "commentary/services.h"
#include "commentary/timemarks.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "support/reset.h"

namespace {

// Returns 1, which leaves the node at this step, so a test finds it with cmtNodeIdAtStep(id, idle)
// until something else takes it away.
uint32_t idle(CmtNode*) { return 1; }

// Drives the scheduler directly on the global CmtWork, without cmtStart, so the pool holds no
// nodes but those a test or its watch makes. The node counts below depend on that.
struct Kickoff : ::testing::Test {
    void SetUp() override {
        c9Reset();
        // Zeroing comes before the init calls: the node pool, the time marks and the goal record
        // all lie inside CmtWork, and a later memset would wipe what those calls set up.
        std::memset(&CmtWork, 0, sizeof CmtWork);
        cmtStateClear();
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
        cmtGoalRecordInit(&CmtWork.goal);
        // Persons 0 to 11 belong to side 0 and those from 12 up to side 1, so a toucher of 14 is a
        // kick-off by side 1.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
        // 255 stands for nobody having touched the ball. The test without a taker leaves it so.
        for (uint8_t& t : LastToucherHistory) t = 255;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    }
    void TearDown() override {
        cmtSchedClear();
        cmtStateClear();
        c9Reset();
    }
    // The first link, the play log, is null here, so this watch can go by the match situation and
    // the state bytes alone. Tests that need logged events pass their own links.
    static CmtNode* watch() {
        void* const links[CMT_NODE_ARGS] = {nullptr, &CmtWork.marks, &CmtWork.standing, nullptr,
                                            &CmtWork.context, &CmtWork.tally, &CmtWork.goal, nullptr};
        return cmtKickoffWatchStart(links);
    }
    static void situation(uint8_t s, int ticks) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        for (int i = 0; i < ticks; i++) cmtSchedTick();
    }
    static uint32_t kickoffOf(int side) {
        uint32_t t = 0;
        cmtTimeMarkGet(&CmtWork.marks, CMT_MARK_KICKOFF, side, &t);
        return t;
    }
};

TEST_F(Kickoff, TheKickoffIsMarkedForTheSideThatTakesIt) {
    mtPeriod = 1;
    // Set beforehand so that the 0 expected at the end proves the watch cleared it.
    CmtWork.goal.called = 1;
    ASSERT_NE(watch(), nullptr);
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICKOFF), 1) << "awaited from the start";
    // Three ticks of open play must not count as a kick-off, since no kick-off situation has been
    // seen yet.
    situation(SIT_1_OPEN_PLAY, 3);
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch)) << "open play before any kick-off set-up";
    // Seeing this situation arms the watch; the change to open play that follows is then the
    // kick-off itself.
    situation(SIT_0_KICKOFF, 2);
    // Written after the set-up ticks, so a mark of 400 can come just from the tick in which open
    // play begins.
    CmtWork.marks.ticksInPlay = 400;
    LastToucherHistory[0] = 14;  // side 1 kicks off
    situation(SIT_1_OPEN_PLAY, 1);
    EXPECT_FALSE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch)) << "one kick-off and the watch ends";
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICKOFF), 0);
    EXPECT_EQ(kickoffOf(1), 400u);
    EXPECT_EQ(kickoffOf(0), uint32_t(CMT_MARK_NEVER));
    EXPECT_EQ(cmtTimeMarkPeriodStart(&CmtWork.marks, 1), 400u) << "the period's first kick-off";
    EXPECT_EQ(CmtWork.goal.called, 0) << "the goal's call is behind us";
}

TEST_F(Kickoff, ALoggedKickoffEventEndsTheWatchWithoutTheSetUp) {
    // Static because the node keeps working with this address and TearDown clears the scheduler
    // after the test body's locals are gone. It therefore has to be emptied by hand on the next
    // line.
    static CmtPlayLog log;
    log = CmtPlayLog{};
    void* const links[CMT_NODE_ARGS] = {&log, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally, &CmtWork.goal, nullptr};
    mtPeriod = 0;
    ASSERT_NE(cmtKickoffWatchStart(links), nullptr);
    // Open play with no kick-off situation before it, so the log alone can end the watch.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    struct Step {
        const char* what;
        uint8_t fresh;
        uint32_t kind;
        bool ends;
    } const kSteps[] = {
        {"a pass is no kick-off", 1, CMT_EV_PASS, false},
        {"a kick-off seen in an earlier tick", 0, CMT_EV_KICKOFF, false},
        {"the kick-off's event in its tick", 1, CMT_EV_KICKOFF, true},
    };
    // The rows share one watch and run in order. Kind and freshness must both fit: the first row
    // has the wrong kind, the second a stale event, and the third satisfies both.
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.what);
        log.newEvent = s.fresh;
        log.newestKind = s.kind;
        LastToucherHistory[0] = 14;  // side 1 kicks off
        CmtWork.marks.ticksInPlay = 250;
        cmtSchedTick();
        EXPECT_EQ(!cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch), s.ends);
    }
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICKOFF), 0);
    EXPECT_EQ(log.kickoffSide, 1);
    EXPECT_EQ(kickoffOf(1), 250u);
    // Either step will do: the call node may still stand at its phrase or have moved on to its
    // done step, and both show that it was started.
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_CALL, cmtPhraseKickoff) ||
                cmtNodeIdAtStep(CMT_NODE_KICKOFF_CALL, cmtKickoffCallDone))
        << "the period's kick-off line follows";
}

TEST_F(Kickoff, AKickoffWithoutATakerIsSideZerosAndMarksNoTime) {
    static CmtPlayLog log;
    log = CmtPlayLog{};
    // Starts at 1 so that the 0 expected below must have been written by the watch.
    log.kickoffSide = 1;
    void* const links[CMT_NODE_ARGS] = {&log, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally, &CmtWork.goal, nullptr};
    ASSERT_NE(cmtKickoffWatchStart(links), nullptr);
    log.newEvent = 1;
    log.newestKind = CMT_EV_KICKOFF;
    CmtWork.marks.ticksInPlay = 90;
    cmtSchedTick();
    EXPECT_FALSE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch));
    EXPECT_EQ(log.kickoffSide, 0);
    EXPECT_EQ(kickoffOf(0), uint32_t(CMT_MARK_NEVER)) << "no taker, no time mark";
    EXPECT_EQ(kickoffOf(1), uint32_t(CMT_MARK_NEVER));
}

TEST_F(Kickoff, APeriodReportEndsTheWatch) {
    for (int b = 15; b <= 19; b++) {
        // Each round needs a clean start. Without clearing the state, the byte set in the round
        // before would still be there to end the new watch.
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        cmtStateClear();
        CmtWork.goal.called = 1;
        watch();
        cmtStateSet(b, 1);
        cmtSchedTick();
        EXPECT_FALSE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch)) << "state byte " << b;
        EXPECT_EQ(CmtWork.goal.called, 0) << b;
        EXPECT_EQ(kickoffOf(0), uint32_t(CMT_MARK_NEVER)) << b;
    }
}

TEST_F(Kickoff, TheWatcherResetWaitsForPlayToStop) {
    cmtTimeMark(&CmtWork.marks, 2, 0, CMT_MARK_TICKS_IN_PLAY);
    cmtTimeMark(&CmtWork.marks, CMT_MARK_KICKOFF, 0, CMT_MARK_TICKS_IN_PLAY);
    // Makes nodes 104, 108, 112 and 113. The first three lie within the event priorities 4 to 12
    // and the last just outside them.
    for (int32_t p : {4, 8, 12, 13}) cmtNodeCreate(100 + uint32_t(p), idle, p);
    cmtBlockPriority(20, 50);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    ASSERT_NE(cmtQueueWatcherReset(3, nullptr, CMT_MARKS_STOPPAGE), nullptr);
    // Five ticks are more than the delay of 3, so it is the open play that holds the reset back,
    // not its delay.
    for (int i = 0; i < 5; i++) cmtSchedTick();
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_WATCH_RESET, cmtWatcherResetStep)) << "play goes on: it waits";
    // Four idle nodes and the waiting reset.
    EXPECT_EQ(cmtSched.activeCount, 5);
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    // One tick is enough, because the delay ran out while play was still going on.
    cmtSchedTick();
    EXPECT_EQ(cmtSched.activeCount, 1) << "the event nodes of 4..12 and the reset itself gone";
    EXPECT_TRUE(cmtNodeIdAtStep(113, idle)) << "priority 13 is not an event priority";
    // A null here would mean that the block on priority 20 still stands.
    EXPECT_EQ(cmtNodeCreate(200, idle, 20) != nullptr, true) << "the blocks cleared";
    uint32_t t = 0;
    cmtTimeMarkGet(&CmtWork.marks, 2, 0, &t);
    EXPECT_EQ(t, uint32_t(CMT_MARK_NEVER)) << "kind 4 forgets mark kind 2";
    cmtTimeMarkGet(&CmtWork.marks, CMT_MARK_KICKOFF, 0, &t);
    EXPECT_NE(t, uint32_t(CMT_MARK_NEVER)) << "and keeps the kick-off";
}

TEST_F(Kickoff, TheResetStartsNoSoonerThanItsDelay) {
    // Play is already stopped, which leaves the delay as the one thing to wait for: with 3, the
    // first two ticks do nothing and the third clears.
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    cmtNodeCreate(150, idle, 6);
    cmtQueueWatcherReset(3, nullptr, CMT_MARKS_STOPPAGE);
    cmtSchedTick();
    cmtSchedTick();
    EXPECT_TRUE(cmtNodeIdAtStep(150, idle)) << "two ticks of delay";
    cmtSchedTick();
    EXPECT_FALSE(cmtNodeIdAtStep(150, idle));
}

}  // namespace
