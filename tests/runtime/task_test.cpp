/*
 * Drives tasks one list pass at a time and checks the order in which their init, main and exit
 * routines run, and when their memory is given back. The small routines append a token to the
 * shared gTrace, so one string comparison covers both which routines ran and their order. Memory
 * is checked through the live block count of a heap, taken before and after the step in question.
 * The fixture empties the trace and makes a fresh list for every test, so the counts taken inside
 * a test already include that list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/memory.h"
#include "runtime/drawlist.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

std::string gTrace;  // what the routines did, in order
TaskList* gList;
TaskRecord* gSpawned;

class Tasks : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        gTrace.clear();
        gList = taskListCreate();
        gSpawned = nullptr;
        ASSERT_NE(gList, nullptr);
    }
};

// Token is the argument plus w or -, telling whether a work area was passed: argument 3 with a
// null work area gives "i3- ".
int32_t initOk(void* work, uint32_t arg, TaskRecord*) {
    gTrace += "i" + std::to_string(arg) + (work ? "w" : "-") + " ";
    return 1;
}
int32_t mainOk(void*) {
    gTrace += "m ";
    return 1;
}
// Any result other than 1 keeps the task in its phase, so this main runs again on every pass.
int32_t mainTwo(void*) {
    gTrace += "m2 ";
    return 2;
}
int32_t exitOk(void*) {
    gTrace += "x ";
    return 1;
}
// Appends to the list that is being walked at that moment; gSpawned lets the test look at the
// child afterwards.
int32_t mainSpawns(void*) {
    gTrace += "spawn ";
    gSpawned = taskCreate(initOk, mainOk, exitOk, 0, 7, "child");
    taskListAdd(gList, gSpawned);
    return 1;
}
// Reads its own record from the start of the work area, so it must be paired with
// initRemembersSelf and a work size of at least one pointer. The work area must not be touched
// after the kill.
int32_t mainKillsSelf(void* work) {
    gTrace += "kill ";
    taskKill(*static_cast<TaskRecord**>(work));
    return 1;
}
int32_t initRemembersSelf(void* work, uint32_t, TaskRecord* task) {
    *static_cast<TaskRecord**>(work) = task;
    return 1;
}

TaskList* gInner;
TaskRecord* gOuterTask;
// Kills the task whose main is still on the call stack, through mainRunsInner. Returning 2 leaves
// the inner task in its main phase and in its own list.
int32_t mainKillsOuter(void*) {
    gTrace += "inner ";
    taskKill(gOuterTask);
    return 2;
}
int32_t mainRunsInner(void*) {
    gTrace += "outer ";
    taskListRun(gInner);
    gTrace += "back ";
    return 1;
}

uint32_t liveInHeap1() { return memGetHeapLiveCount(1); }

// A null routine counts as finished, so each pass moves one phase on. The third pass frees the
// record, which is why the last checks read the list and the heap but not t.
TEST_F(Tasks, NullRoutinesFinishInThreeFrames) {
    uint32_t before = liveInHeap1();
    TaskRecord* t = taskCreate(nullptr, nullptr, nullptr, 16, 0, "empty");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(liveInHeap1(), before + 2) << "record and work area";
    taskListAdd(gList, t);
    taskListRun(gList);
    EXPECT_EQ(t->phase, TASK_MAIN);
    taskListRun(gList);
    EXPECT_EQ(t->phase, TASK_EXIT);
    taskListRun(gList);
    EXPECT_EQ(gList->header->count, 0u);
    EXPECT_EQ(liveInHeap1(), before) << "freed in the third frame";
}

// Four passes give one init and three mains, since the 2 from mainTwo never lets the exit phase
// begin.
TEST_F(Tasks, OnlyAOneAdvancesThePhase) {
    TaskRecord* t = taskCreate(initOk, mainTwo, exitOk, 0, 3, "stays");
    taskListAdd(gList, t);
    for (int i = 0; i < 4; i++) taskListRun(gList);
    EXPECT_EQ(gTrace, "i3- m2 m2 m2 ") << "a zero-size task gets a null work area";
    EXPECT_EQ(t->phase, TASK_MAIN);
    EXPECT_EQ(taskGetWork(t), nullptr);
}

// Both tasks take one step per pass, so their tokens interleave by phase rather than one task
// finishing first.
TEST_F(Tasks, RoutinesRunInListOrderAndExitRunsBeforeTheFree) {
    taskListAdd(gList, taskCreate(initOk, mainOk, exitOk, 4, 1, "a"));
    taskListAdd(gList, taskCreate(initOk, mainOk, exitOk, 0, 2, "b"));
    for (int i = 0; i < 3; i++) taskListRun(gList);
    EXPECT_EQ(gTrace, "i1w i2- m m x x ");
    EXPECT_EQ(gList->header->count, 0u);
}

TEST_F(Tasks, TaskCreatedByARunningTaskRunsInTheSamePass) {
    taskListAdd(gList, taskCreate(nullptr, mainSpawns, nullptr, 0, 0, "parent"));
    taskListRun(gList);  // parent init
    taskListRun(gList);  // parent main appends the child, whose init follows
    EXPECT_EQ(gTrace, "spawn i7- ");
    EXPECT_EQ(gSpawned->phase, TASK_MAIN);
}

// The record and work area of the killed task are gone after the second pass, while its neighbour
// must still get its main in that pass. This catches a walk that loses its next link when the
// current task goes away.
TEST_F(Tasks, TaskThatKillsItselfIsDroppedSafely) {
    uint32_t before = liveInHeap1();
    TaskRecord* self = taskCreate(initRemembersSelf, mainKillsSelf, exitOk, sizeof(TaskRecord*), 0, "self");
    TaskRecord* after = taskCreate(initOk, mainOk, exitOk, 0, 9, "after");
    taskListAdd(gList, self);
    taskListAdd(gList, after);
    taskListRun(gList);
    taskListRun(gList);  // self's main kills self; the pass goes on to "after"
    EXPECT_EQ(gTrace, "i9- kill m ") << "no exit routine for a killed task";
    EXPECT_EQ(gList->header->count, 1u);
    EXPECT_EQ(listNodeOwner(listFirst(gList->header)), after);
    EXPECT_EQ(liveInHeap1(), before + 1) << "only the other task's record is left";
}

// The outer task is killed while its own main is running, so its memory has to last until that
// main returns. The "back " token proves the routine ran on after the kill, and the drop of two
// blocks is its record and its 32-byte work area.
TEST_F(Tasks, TaskKilledFromANestedListIsDroppedWhenItsStepEnds) {
    gInner = taskListCreate();
    TaskRecord* inner = taskCreate(nullptr, mainKillsOuter, nullptr, 0, 0, "inner");
    taskListAdd(gInner, inner);
    taskStep(inner);  // inner past its init
    gOuterTask = taskCreate(nullptr, mainRunsInner, exitOk, 32, 0, "outer");
    taskListAdd(gList, gOuterTask);
    taskStep(gOuterTask);  // outer past its init
    uint32_t before = liveInHeap1();
    taskListRun(gList);
    EXPECT_EQ(gTrace, "outer inner back ") << "the outer routine finished, its exit never ran";
    EXPECT_EQ(gList->header->count, 0u);
    EXPECT_EQ(liveInHeap1(), before - 2);
    EXPECT_EQ(gInner->header->count, 1u);
}

// No routine of the task is running, so nothing delays the free: record and work area are gone
// when taskKill returns.
TEST_F(Tasks, KillingAnotherTaskFreesItAtOnce) {
    TaskRecord* t = taskCreate(initOk, mainOk, exitOk, 8, 0, "victim");
    taskListAdd(gList, t);
    uint32_t before = liveInHeap1();
    taskKill(t);
    EXPECT_EQ(liveInHeap1(), before - 2);
    EXPECT_EQ(gList->header->count, 0u);
    taskKill(nullptr);
}

// A linked record must be unlinked before it can be freed, or the list would keep a pointer to
// freed memory. The task has no work area, so the final free returns one block.
TEST_F(Tasks, NullsAndLinkedFreesAreRefused) {
    EXPECT_EQ(taskStep(nullptr), nullptr);
    EXPECT_EQ(taskGetWork(nullptr), nullptr);
    taskUnlink(nullptr);
    taskListAdd(nullptr, nullptr);
    taskListRun(nullptr);
    TaskRecord* t = taskCreate(nullptr, nullptr, nullptr, 0, 0, "linked");
    taskListAdd(gList, t);
    uint32_t before = liveInHeap1();
    EXPECT_EQ(taskFree(t), 0);
    EXPECT_EQ(liveInHeap1(), before) << "a linked task is not freed";
    taskUnlink(t);
    taskFree(t);
    EXPECT_EQ(liveInHeap1(), before - 1);
}

TEST_F(Tasks, FailedAllocationLeaksNothing) {
    // Only heap 3 serves: room for a record, not for a large work area.
    memSelectHeap(3);
    uint32_t before = memGetHeapLiveCount(3);
    // The record fits but the work area does not, so the unchanged count shows that the record was
    // given back too.
    EXPECT_EQ(taskCreate(nullptr, nullptr, nullptr, 200000, 0, "too big"), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(3), before);
    TaskRecord* t = taskCreate(nullptr, nullptr, nullptr, 100, 0, "fits");
    ASSERT_NE(t, nullptr);
    auto* w = static_cast<uint8_t*>(taskGetWork(t));
    // A new work area reads as zero throughout, so an init routine can rely on that.
    for (int i = 0; i < 100; i++) EXPECT_EQ(w[i], 0);
}

TEST_F(Tasks, StandingListsRunFromTheFrameAndTheDrawList) {
    mnCoreInit();
    ASSERT_NE(mnTaskListA(), nullptr);
    ASSERT_NE(mnTaskListB(), nullptr);
    TaskList* a = mnTaskListA();
    // A second init must keep the existing list, or tasks already added to it would be lost.
    mnCoreInit();
    EXPECT_EQ(mnTaskListA(), a) << "created only when absent";
    taskAddUpdate(taskCreate(initOk, mainTwo, nullptr, 0, 1, "update"));
    taskAddDraw(taskCreate(initOk, mainTwo, nullptr, 0, 2, "draw"));
    uint32_t frames = taskFrameCountGet();
    // Running the update list advances the frame count by one and leaves the draw task untouched;
    // that one waits for taskRunDrawList.
    taskRunUpdateList();
    EXPECT_EQ(taskFrameCountGet(), frames + 1);
    EXPECT_EQ(gTrace, "i1- ");
    taskRunDrawList();
    EXPECT_EQ(gTrace, "i1- i2- ");
}

}  // namespace
