// The commentary scheduler: order by priority, delays, periods, holds and
// gates, blocked priorities and the fixed pool.
#include <gtest/gtest.h>

#include <vector>

#include "commentary/sched.h"

namespace {

// Shared by the step functions below, which can reach a test only through globals; the fixture
// empties it before each test. Nodes append as the scheduler walks them, so comparing the whole
// vector checks both which nodes stepped and their order.
std::vector<uint32_t> gLog;  // ids of the nodes stepped, in order
uint32_t logStep(CmtNode* n) {
    gLog.push_back(n->id);
    return 1;
}
// The node marks itself finished from inside its own step, while the tick that called it is still
// running.
uint32_t finishStep(CmtNode* n) {
    gLog.push_back(n->id);
    cmtNodeFinish(n);
    return 1;
}
// Adding 1000 tells this step apart from logStep: node 4 would log 1004 here. A test can then see
// which step function ran, not just which node.
uint32_t otherStep(CmtNode* n) {
    gLog.push_back(n->id + 1000);
    return 1;
}
// Sets a successor and finishes in the same step, so both requests are pending when the step
// returns.
uint32_t handOverStep(CmtNode* n) {
    gLog.push_back(n->id);
    cmtNodeSetNext(n, otherStep);
    cmtNodeFinish(n);
    return 1;
}
uint32_t spawnStep(CmtNode* n) {
    gLog.push_back(n->id);
    // The count goes up after the step, so it is still 0 during the first one. The two nodes are
    // therefore created once, not on every tick.
    if (n->tickCount == 0) {
        cmtNodeCreate(50, logStep, 20);  // after this node: stepped this tick
        cmtNodeCreate(40, logStep, 1);   // before it: from the next tick
    }
    return 1;
}
// What gate() returns: 0 keeps the scheduler held, 1 releases it. The call counter shows whether a
// tick asked at all.
uint32_t gGateAnswer;
int gGateCalls;
uint32_t gate() {
    gGateCalls++;
    return gGateAnswer;
}

struct Sched : ::testing::Test {
    CmtNode pool[CMT_NODES];
    void SetUp() override {
        // An init while the scheduler is ready returns 0, so state left by an earlier test would
        // fail the assertion below.
        cmtSchedClear();
        ASSERT_EQ(cmtSchedInit(pool, CMT_NODES), 1);
        gLog.clear();
        gGateAnswer = 0, gGateCalls = 0;
    }
    // The pool is a member of the fixture and dies with it, while cmtSched outlives each test, so
    // the scheduler is made not ready first.
    void TearDown() override { cmtSchedClear(); }
    // Runs one tick and returns only the ids logged during it. Tests that need the tick's return
    // value, or a log spanning several ticks, call cmtSchedTick directly.
    static std::vector<uint32_t> tick() {
        gLog.clear();
        cmtSchedTick();
        return gLog;
    }
};

TEST_F(Sched, InitIsOnceUntilCleared) {
    // SetUp has already done the first init, so this is the second.
    EXPECT_EQ(cmtSchedInit(pool, CMT_NODES), 0);
    cmtNodeCreate(1, logStep, 5);
    EXPECT_EQ(cmtSched.activeCount, 1);
    EXPECT_EQ(cmtSchedClear(), 1);
    EXPECT_EQ(cmtSched.ready, 0);
    EXPECT_EQ(cmtSchedTick(), 0);
    EXPECT_EQ(cmtNodeCreate(1, logStep, 5), nullptr) << "not ready";
    EXPECT_EQ(cmtSchedInit(pool, CMT_NODES), 1);
}

// Ids 7 and 8 share priority 7 and are created with another node between them, so their order in
// the log can only come from creation order. Priorities 1 and 32 are the two ends of the accepted
// range.
TEST_F(Sched, NodesStepByPriorityThenCreationOrder) {
    cmtNodeCreate(7, logStep, 7);
    cmtNodeCreate(3, logStep, 3);
    cmtNodeCreate(8, logStep, 7);
    cmtNodeCreate(32, logStep, 32);
    cmtNodeCreate(1, logStep, 1);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{1, 3, 7, 8, 32}));
    // Refused outside 1..32: the walk would run past the tail or before the head.
    EXPECT_EQ(cmtNodeCreate(9, logStep, 33), nullptr);
    EXPECT_EQ(cmtNodeCreate(9, logStep, 0), nullptr);
    EXPECT_EQ(cmtNodeCreate(9, logStep, -4), nullptr);
    EXPECT_EQ(cmtSched.activeCount, 5);
}

TEST_F(Sched, ANodeCreatedInTheStepPassStepsThisTickOnlyWhenItComesAfter) {
    cmtNodeCreate(10, spawnStep, 10);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{10, 50}));
    // Node 40 has priority 1 and now steps ahead of its creator; no second pair appears because
    // node 10's count is past 0.
    EXPECT_EQ(tick(), (std::vector<uint32_t>{40, 10, 50}));
}

TEST_F(Sched, ADelayOfTenStepsAgainElevenTicksLater) {
    CmtNode* n = cmtNodeCreate(1, logStep, 5);
    tick();  // tick t: it steps, then sits out ten
    cmtNodeDelay(n, 10);
    for (int t = 1; t <= 10; t++) EXPECT_TRUE(tick().empty()) << "t + " << t;
    EXPECT_EQ(tick().size(), 1u) << "t + 11";
    // One tick before the delay, ten waiting and one stepping make 12.
    EXPECT_EQ(n->tickCount, 12) << "counted all the while";
    EXPECT_EQ(n->delayed, 0);
    // Delayed by id, with a period of 4: after the wait, only on a multiple.
    cmtNodeSetPeriod(n, 4);
    EXPECT_EQ(cmtNodeDelayId(1, 1), 1);
    std::vector<int> at;
    // The count is 12 at the first of these ticks, a multiple of 4, but the one-tick delay
    // swallows it. The nine ticks cover counts 12 to 20, leaving 16 and 20. The count has already
    // gone up when tick() returns, hence the minus one.
    for (int t = 0; t < 9; t++)
        if (!tick().empty()) at.push_back(n->tickCount - 1);
    EXPECT_EQ(at, (std::vector<int>{16, 20}));
    EXPECT_EQ(cmtNodeDelayId(99, 1), 0);
}

TEST_F(Sched, APeriodOfZeroStepsEveryTick) {
    CmtNode* n = cmtNodeCreate(1, logStep, 5);
    cmtNodeSetPeriod(n, 0);
    for (int t = 0; t < 3; t++) EXPECT_EQ(tick().size(), 1u) << t;
    cmtNodeSetPeriod(n, 3);
    int steps = 0;
    // The count enters this loop at 3 and the nine ticks cover 3 to 11, so the node steps at 3, 6
    // and 9.
    for (int t = 0; t < 9; t++) steps += int(tick().size());
    EXPECT_EQ(steps, 3);
}

TEST_F(Sched, HoldWithoutAGateDoesNothingAtAll) {
    CmtNode* n = cmtNodeCreate(1, finishStep, 5);
    cmtBlockPriority(9, 2);
    cmtSchedSetHold(1);
    // Five held ticks outnumber the block's two, so a block that aged during a hold would have run
    // out by the check below.
    for (int t = 0; t < 5; t++) EXPECT_EQ(cmtSchedTick(), 0);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(n->tickCount, 0) << "no ageing";
    EXPECT_EQ(cmtSched.activeCount, 1) << "no removal";
    EXPECT_EQ(cmtSched.blocked[0].ticks, 2) << "the blocks keep their time";
    cmtSchedSetHold(0);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{1}));
    EXPECT_EQ(cmtSched.activeCount, 0);
}

TEST_F(Sched, AGateHoldsUntilItAnswersThenLetsGo) {
    cmtNodeCreate(1, logStep, 5);
    cmtSchedSetGate(gate);
    EXPECT_EQ(cmtSched.hold, 1);
    EXPECT_EQ(cmtSchedTick(), 0);
    EXPECT_EQ(cmtSchedTick(), 0);
    EXPECT_TRUE(gLog.empty());
    // The tick that gets the answer also steps the nodes; no extra tick is lost to the release.
    gGateAnswer = 1;
    EXPECT_EQ(cmtSchedTick(), 1);
    EXPECT_EQ(gLog.size(), 1u);
    EXPECT_EQ(cmtSched.hold, 0);
    EXPECT_EQ(cmtSched.gate, nullptr);
    cmtSchedTick();
    EXPECT_EQ(gGateCalls, 3) << "not asked once let go";
}

TEST_F(Sched, PausedNodesOnlyCountAndSuspendedOnesStillHandOver) {
    CmtNode* a = cmtNodeCreate(1, logStep, 5);
    CmtNode* b = cmtNodeCreate(2, logStep, 6);
    EXPECT_EQ(cmtNodePauseId(1), 1);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(a->tickCount, 1);
    EXPECT_EQ(cmtNodeResumeId(1), 1);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{1, 2}));
    // Set directly on the node, unlike the pause by id above. Node 2 must vanish from the log yet
    // still have its step switched by the tick.
    b->suspended = 1;
    cmtNodeSetNext(b, otherStep);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{1}));
    EXPECT_EQ(b->step, otherStep) << "the switch happens while suspended";
    EXPECT_EQ(b->nextStep, nullptr);
    EXPECT_EQ(cmtNodePauseId(77), 0);
    EXPECT_EQ(cmtNodeResumeId(77), 0);
}

TEST_F(Sched, AFinishedNodeIsGoneByTheNextTickAfterItsHandOver) {
    CmtNode* n = cmtNodeCreate(4, handOverStep, 5);
    EXPECT_EQ(tick(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(cmtSched.activeCount, 0);
    // Reading n after its removal is valid because it points into the fixture's pool. The
    // successor is put in place but never runs, as the empty tick below shows.
    EXPECT_EQ(n->step, otherStep) << "its next step was applied before it left";
    EXPECT_EQ(n->prev, nullptr);
    EXPECT_EQ(n->finished, 0);
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(cmtSched.head.next, &cmtSched.tail);
}

TEST_F(Sched, ThePoolHoldsFortySevenLiveNodes) {
    std::vector<CmtNode*> live;
    // Priorities cycle through 1 to 32 and start again at i = 32, so the pool fills without any
    // refusal for range.
    for (int i = 0; i < CMT_NODES - 1; i++) live.push_back(cmtNodeCreate(uint32_t(i), logStep, 1 + i % 32));
    for (CmtNode* n : live) ASSERT_NE(n, nullptr);
    EXPECT_NE(live[0], &pool[0]) << "the pool's first node is never handed out";
    EXPECT_EQ(cmtNodeCreate(99, logStep, 5), nullptr) << "the 48th";
    cmtNodeFinish(live[10]);
    // Finishing only marks the node; the tick removes it and makes its slot available. With all
    // others live, the next create can return only this one.
    tick();
    EXPECT_EQ(cmtNodeCreate(99, logStep, 5), live[10]) << "a finished node is free again";
    EXPECT_EQ(cmtSched.activeCount, CMT_NODES - 1);
    cmtSchedClear();
    EXPECT_EQ(cmtSchedInit(pool, CMT_NODES), 1);
    for (int i = 0; i < CMT_NODES - 1; i++) ASSERT_NE(cmtNodeCreate(1, logStep, 3), nullptr) << "cleared: all free";
}

TEST_F(Sched, BlockedPrioritiesLastExactlyTheirTicks) {
    cmtBlockPriority(11, 3);
    cmtBlockPriority(7, 2);
    std::vector<int> fail7, fail11;
    for (int t = 0; t < 5; t++) {
        CmtNode* a = cmtNodeCreate(7, logStep, 7);
        CmtNode* b = cmtNodeCreate(11, logStep, 11);
        if (!a) fail7.push_back(t);
        if (!b) fail11.push_back(t);
        // Either pointer may be null while its priority is blocked; cmtNodeFinish returns 0 for
        // null, so no check is needed. Finishing both each round keeps nodes from piling up.
        cmtNodeFinish(a);
        cmtNodeFinish(b);
        tick();
    }
    EXPECT_EQ(fail7, (std::vector<int>{0, 1}));
    EXPECT_EQ(fail11, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cmtSched.blockedCount, 0);
    // Blocks on the same priority are not merged: each call takes an entry of its own, so sixteen
    // equal ones fill the table.
    for (int i = 0; i < CMT_BLOCKS; i++) EXPECT_EQ(cmtBlockPriority(5, 1), 1);
    EXPECT_EQ(cmtBlockPriority(5, 1), 0) << "sixteen in use";
    // Cleared entries keep their count, block priority 0 (never created), and leave at the next tick.
    cmtBlockClear();
    EXPECT_EQ(cmtSched.blockedCount, CMT_BLOCKS);
    EXPECT_NE(cmtNodeCreate(1, logStep, 5), nullptr);
    tick();
    EXPECT_EQ(cmtSched.blockedCount, 0);
}

TEST_F(Sched, KillsByIdAndPriority) {
    CmtNode* a = cmtNodeCreate(5, logStep, 9);
    CmtNode* b = cmtNodeCreate(5, logStep, 9);
    CmtNode* c = cmtNodeCreate(6, logStep, 3);
    // Nodes a and b share both id and priority, so this kill can be seen to stop at the first
    // match, leaving b for the kill by priority.
    EXPECT_EQ(cmtNodeKillId(5), 1);
    EXPECT_TRUE(a->finished && a->suspended);
    EXPECT_FALSE(b->finished) << "the first of the id only";
    EXPECT_EQ(cmtNodeKillPriority(3), 0) << "below 4: refused";
    EXPECT_FALSE(c->finished);
    EXPECT_EQ(cmtNodeKillPriority(9), 1);
    EXPECT_TRUE(b->finished);
    // Killed by id it is also suspended and not stepped; finished by priority it takes its last turn.
    EXPECT_EQ(tick(), (std::vector<uint32_t>{6, 5}));
    EXPECT_EQ(cmtSched.activeCount, 1);
    EXPECT_EQ(cmtNodeKillId(5), 0);
    EXPECT_EQ(cmtNodeIdAtStep(6, logStep), 1);
    EXPECT_EQ(cmtNodeIdAtStep(6, otherStep), 0);
    EXPECT_EQ(cmtNodeIdAtStep(0, logStep), 0) << "the sentinels have no id to find";
}

TEST_F(Sched, NodeServicesRefuseNoNodeAndOutOfRangeSlots) {
    CmtNode* a = cmtNodeCreate(1, logStep, 5);
    CmtNode* b = cmtNodeCreate(2, logStep, 5);
    int x = 0, y = 0;
    // The slots not listed are null. The nodes store these addresses, which are only compared and
    // never followed by logStep.
    void* links[CMT_NODE_ARGS] = {&x, nullptr, &y};
    EXPECT_EQ(cmtNodeSetArgs(a, links), 1);
    EXPECT_EQ(cmtNodeCopyArgs(b, a), 1);
    EXPECT_EQ(b->args[0], &x);
    EXPECT_EQ(b->args[2], &y);
    EXPECT_EQ(cmtNodeSetArg(b, &x, 7), 1);
    EXPECT_EQ(b->args[7], &x);
    EXPECT_EQ(cmtNodeSetArg(b, &x, 8), 0);
    EXPECT_EQ(cmtNodeSetArg(b, &y, 0), 1) << "the first link";
    EXPECT_EQ(b->args[0], &y);
    EXPECT_EQ(cmtNodeSetArg(b, &y, -1), 0);
    EXPECT_EQ(cmtNodeSetArg(nullptr, &x, 0), 0);
    EXPECT_EQ(cmtNodeSetLocal(a, 3, 77), 1);
    EXPECT_EQ(cmtNodeSetLocal(a, 4, 77), 0);
    EXPECT_EQ(cmtNodeGetLocal(a, 3), 77u);
    EXPECT_EQ(cmtNodeSetLocal(a, 0, 66), 1);
    EXPECT_EQ(cmtNodeGetLocal(a, 0), 66u) << "the first local";
    // A refused slot reads as 0, the same as a local that holds 0; only the return value of
    // cmtNodeSetLocal tells the two apart.
    EXPECT_EQ(cmtNodeGetLocal(a, 4), 0u);
    EXPECT_EQ(cmtNodeGetLocal(nullptr, 3), 0u);
    EXPECT_EQ(cmtNodeCopyLocals(b, a), 1);
    EXPECT_EQ(b->locals[3], 77u);
    EXPECT_EQ(cmtNodeCopyLocals(b, nullptr), 0);
    EXPECT_EQ(cmtNodeCopyArgs(nullptr, a), 0);
    EXPECT_EQ(cmtNodeSetNext(nullptr, logStep), 0);
    EXPECT_EQ(cmtNodeSetPeriod(nullptr, 2), 0);
    EXPECT_EQ(cmtNodeDelay(nullptr, 2), 0);
    EXPECT_EQ(cmtNodeFinish(nullptr), 0);
    // A new node starts clean, whatever its free node held.
    cmtNodeFinish(a);
    tick();
    CmtNode* c = cmtNodeCreate(3, logStep, 5);
    // Fatal on purpose: the checks below prove a reset only if this is the same node that held 77
    // in local 3 and a link in slot 0.
    ASSERT_EQ(c, a);
    EXPECT_EQ(c->locals[3], 0u);
    EXPECT_EQ(c->args[0], nullptr);
    EXPECT_EQ(c->period, 1);
    EXPECT_EQ(c->tickCount, 0);
}

}  // namespace
