// The commentary's lifecycle: the hook is taken once and given back, the
// start gate keeps it silent while the match loads, a pause holds every
// node, and a stop leaves the work area empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/breaks.h"
#include "commentary/lifecycle.h"
#include "commentary/timecalls.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "sound/driver/speech.h"
#include "support/reset.h"

namespace {

int gSteps;
// Counts the ticks that really reach a node, so a held or gated scheduler shows as gSteps standing
// still. Returning 1 keeps the node at this step.
uint32_t countStep(CmtNode*) {
    gSteps++;
    return 1;
}
int gOtherTicks;
// Stands for another owner of the speech hook, to show whether a start or stop of the commentary
// touched it.
void otherHook() { gOtherTicks++; }

// Runs the commentary through its public start and stop and the speech hook, so the gate, the hold
// and the pause all act as they do in a match.
struct Lifecycle : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        sysGroupInit();
        sndSpeechInit();
        // Ends anything an earlier test left running; with nothing running it just returns 0. The
        // hook is then cleared, because cmtStart refuses while one is set.
        cmtStop();
        sndClearSpeechHook();
        mtGameModeWord = 0;
        mtPauseByte = 0;
        gSteps = gOtherTicks = 0;
    }
    void TearDown() override {
        cmtStop();
        sndClearSpeechHook();
        c9Reset();
    }
    // Fills the slot that the start gate looks at. A failed ASSERT leaves this helper but not the
    // calling test, which would then go on with the speech unloaded.
    static void speechLoaded() {
        ASSERT_EQ(sysGroupGetSlot(28), 9u) << "language 0's speech lives in slot 9";
        sysGroupActivate(28);
    }
    // Goes through the hook rather than calling cmtTick, so after a stop these ticks reach
    // nothing.
    static void tick(int n) {
        for (int i = 0; i < n; i++) sndCallSpeechHook();
    }
};

TEST_F(Lifecycle, StartsOnceAndStopsOnce) {
    ASSERT_EQ(cmtStart(), 1);
    // Made before the second start, so that it would be lost from the count if that start rebuilt
    // the nodes: twelve of the commentary's own and this one make 13.
    CmtNode* n = cmtNodeCreate(50, countStep, 5);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(cmtStart(), 0) << "already running";
    EXPECT_EQ(cmtSched.activeCount, 13) << "the running commentary untouched: pause, time, period, goal, play-event, "
                                           "kick scene, kick-off, break, stoppage, two restart watches, the time calls "
                                           "and ours";
    EXPECT_EQ(cmtStop(), 1);
    EXPECT_EQ(cmtStop(), 0) << "not running";
    EXPECT_EQ(cmtSched.ready, 0);
}

// The play's watchers share a priority, so the order they are made in is the
// order they step in each tick: the goal, the stoppage, the two restart
// watchers, the play events, the kick-off, the clearances.
TEST_F(Lifecycle, ThePlaysWatchersStepInTheirOrder) {
    ASSERT_EQ(cmtStart(), 1);
    const std::vector<uint32_t> want = {8, 5, 21, 20, 4, 7, 31};
    std::vector<uint32_t> got;
    // Walks the active list between its two sentinels, which is the stepping order, and keeps the
    // wanted ids. A missing or doubled watcher fails the comparison as surely as a wrong order.
    for (CmtNode* n = cmtSched.head.next; n != &cmtSched.tail; n = n->next)
        if (std::find(want.begin(), want.end(), n->id) != want.end()) got.push_back(n->id);
    EXPECT_EQ(got, want);
}

TEST_F(Lifecycle, AHookAlreadySetRefusesTheStart) {
    ASSERT_EQ(sndSetSpeechHook(otherHook, nullptr), 1);
    EXPECT_EQ(cmtStart(), 0);
    EXPECT_EQ(cmtSched.ready, 0) << "nothing else done";
    // The tick still arrives at the other owner's function, so the refused start did not replace
    // it.
    tick(1);
    EXPECT_EQ(gOtherTicks, 1);
}

TEST_F(Lifecycle, NothingIsSaidUntilTheSpeechIsLoadedAndTheScreenSettled) {
    ASSERT_EQ(cmtStart(), 1);
    cmtNodeCreate(50, countStep, 5);
    tick(3);
    EXPECT_EQ(gSteps, 0) << "slot 9 empty";
    // The fade is set before the speech is loaded, so the gate passes straight from one reason to
    // stay shut to the other and never opens between them.
    sysFadeState.state = 1;  // a fade running
    speechLoaded();
    tick(2);
    EXPECT_EQ(gSteps, 0) << "the fade is running";
    sysFadeState.state = 0;
    // Two ticks give two steps: the tick that finds the gate open already runs the nodes.
    tick(2);
    EXPECT_EQ(gSteps, 2);
    EXPECT_EQ(cmtSched.hold, 0);
}

TEST_F(Lifecycle, ModeFiveWaitsForItsRelease) {
    mtGameModeWord = 5;  // mode five
    // Loaded in advance, so a missing speech bank cannot be what keeps the nodes still.
    speechLoaded();
    ASSERT_EQ(cmtStart(), 1);
    cmtNodeCreate(50, countStep, 5);
    tick(3);
    EXPECT_EQ(gSteps, 0) << "held with no gate";
    cmtSetHold(0);
    tick(1);
    EXPECT_EQ(gSteps, 0) << "any value but 1 holds";
    cmtSetHold(1);
    tick(2);
    EXPECT_EQ(gSteps, 2);
}

// A competition whose save block starts with the word 61 holds the start as
// mode five does; any other word opens on the gate.
TEST_F(Lifecycle, TheSaveBlocksWord61HoldsTheStartWithoutAGate) {
    uint8_t block[8] = {};
    cmpInterimSetModeBlock(block);
    // The last row is 61 + 256 = 317, whose low byte is still 61. It must not hold, so the whole
    // word is compared and not its first byte.
    struct Case {
        uint32_t word;
        int held;
    } const cases[] = {{61, 1}, {60, 0}, {62, 0}, {61u | 0x100u, 0}};
    for (const Case& c : cases) {
        std::memcpy(block, &c.word, sizeof c.word);
        speechLoaded();
        ASSERT_EQ(cmtStart(), 1);
        EXPECT_EQ(cmtSched.gate == nullptr, c.held == 1) << "word " << c.word << ": a hold has no gate";
        gSteps = 0;
        cmtNodeCreate(50, countStep, 5);
        tick(2);
        EXPECT_EQ(gSteps, c.held ? 0 : 2) << "word " << c.word;
        cmtStop();
    }
    // The block is a local array, so its address must be withdrawn before the test returns.
    cmpInterimSetModeBlock(nullptr);
}

TEST_F(Lifecycle, APauseHoldsEveryNodeAndResumingContinuesThem) {
    speechLoaded();
    ASSERT_EQ(cmtStart(), 1);
    CmtNode* n = cmtNodeCreate(50, countStep, 5);
    tick(2);
    ASSERT_EQ(gSteps, 2);
    mtPauseByte = 1;
    tick(1);  // the pause watch runs first and gates the scheduler from the next tick
    // Read after the tick in which the pause was noticed, so the test does not depend on whether
    // the node still stepped in that tick.
    const int before = gSteps;
    const int32_t ticks = n->tickCount;
    tick(5);
    EXPECT_EQ(gSteps, before);
    EXPECT_EQ(n->tickCount, ticks) << "no ageing while paused";
    mtPauseByte = 0;
    // Both ticks count, so the nodes run again from the first tick after the pause ends.
    tick(2);
    EXPECT_EQ(gSteps, before + 2);
    EXPECT_EQ(n->step, countStep) << "the same node where it was";
}

TEST_F(Lifecycle, ModeFiveIsNotHeldByAPause) {
    mtGameModeWord = 5;  // mode five
    // No speech is loaded here, and the three steps still come: mode five starts without a gate,
    // and its release is enough.
    ASSERT_EQ(cmtStart(), 1);
    cmtSetHold(1);
    cmtNodeCreate(50, countStep, 5);
    mtPauseByte = 1;
    tick(3);
    EXPECT_EQ(gSteps, 3);
}

TEST_F(Lifecycle, AfterTheStopTheWorkAreaIsZeroAndTheTickIsGone) {
    speechLoaded();
    ASSERT_EQ(cmtStart(), 1);
    cmtNodeCreate(50, countStep, 5);
    cmtSpeechQueuePush(0, 0x20BE3, 0, 0, 0);
    tick(1);
    ASSERT_EQ(cmtStop(), 1);
    static const CmtWorkArea zero{};
    // Compares every byte, padding included, so the stop has to clear the area as a whole and not
    // field by field.
    EXPECT_EQ(std::memcmp(&CmtWork, &zero, sizeof CmtWork), 0);
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
    const int before = gSteps;
    tick(3);
    EXPECT_EQ(gSteps, before);
    EXPECT_EQ(sndSetSpeechHook(otherHook, nullptr), 1) << "the hook was given back";
}

TEST_F(Lifecycle, ARestartEmptiesTheNodesButKeepsTheHookAndTheHold) {
    mtGameModeWord = 5;  // mode five
    ASSERT_EQ(cmtStart(), 1);
    cmtNodeCreate(50, countStep, 5);
    EXPECT_EQ(cmtRestart(), 1);
    // The start makes twelve nodes; without the pause, time and period watches nine are left. Node
    // 50 is not among them, so the restart did empty the list.
    EXPECT_EQ(cmtSched.activeCount, 9) << "no pause or time watch after a restart, only the goal, play-event, "
                                          "kick scene, kick-off, break, stoppage, two restart watches and the time calls";
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_TIME_CALL, cmtTimeCall));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_GOAL_WATCH, cmtGoalWatch));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_PLAY_EVENTS, cmtPlayEventWatch));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_BREAK_WATCH, cmtBreakScan));
    EXPECT_FALSE(cmtNodeIdAtStep(CMT_NODE_PAUSE_WATCH, cmtPauseWatch));
    // The field runs opposite to the setter's argument: hold is 1 while the commentary is held,
    // and cmtSetHold(1) below releases it.
    EXPECT_EQ(cmtSched.hold, 1) << "the hold untouched";
    EXPECT_EQ(cmtRunning(), 1);
    cmtNodeCreate(51, countStep, 5);
    cmtSetHold(1);
    tick(2);
    EXPECT_EQ(gSteps, 2) << "still ticked through the hook";
}

TEST_F(Lifecycle, TheStartFillsBothSidesTeamClips) {
    // The ids are set before the start, which works out the clips from them, and they differ so
    // that swapped sides would show: 0x2139B for side 0 and 0x2139C for side 1.
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 4;
    ASSERT_EQ(cmtStart(), 1);
    EXPECT_EQ(cmtTeamClip(0, 0), 0x21398 + 3);
    EXPECT_EQ(cmtTeamClip(1, 0), 0x21398 + 4);
}

TEST_F(Lifecycle, TheGoalWatcherRunsOnlyInPlayModes) {
    struct Case {
        uint32_t gameMode;
        bool watched;
    } const cases[] = {{0, true}, {5, true}, {CMT_GAME_MODE_SHOOTOUT, false}};
    // Mode five is still held at this point and has its goal watcher all the same, because the
    // node is made by the start and not by the first tick.
    for (const Case& c : cases) {
        mtGameModeWord = c.gameMode;
        ASSERT_EQ(cmtStart(), 1);
        EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_GOAL_WATCH, cmtGoalWatch) != 0, c.watched) << c.gameMode;
        // Needed in each round, since cmtStart refuses while the commentary runs.
        cmtStop();
    }
}

TEST_F(Lifecycle, TheStartBuildsTheContextAndTheGoalRecord) {
    ASSERT_EQ(cmtStart(), 1);
    EXPECT_EQ(CmtWork.context.kind, uint32_t(CMT_CTX_FRIENDLY));
    // 0xFF lies outside the sides 0 and 1, so no side has the goal yet.
    EXPECT_EQ(CmtWork.goal.side, 0xFF);
    EXPECT_EQ(CmtWork.goal.assist, CMT_ASSIST_NONE);
    EXPECT_EQ(CmtWork.standing.projScore[0], 16u);
}

TEST_F(Lifecycle, TheTickFlushesWhatItsNodesQueued) {
    speechLoaded();
    ASSERT_EQ(cmtStart(), 1);
    cmtSpeechQueuePush(0, 0x20BE3, 0, 0, 0);
    // Called directly to see its return value. With the speech loaded the gate is open, and one
    // tick empties the queue.
    EXPECT_EQ(cmtTick(), 1);
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
}

}  // namespace
