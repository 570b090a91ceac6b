// The standing task lists: the pause flag, paused drawing and killing a task.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/memory.h"
#include "runtime/drawlist.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/padev.h"
#include "ui/ui.h"

namespace {

std::string gTrace;
// Each task leaves the first byte of its own work block in the trace, so the trace shows which
// tasks took a step and in what order. The exit routine would leave an "x" instead.
int32_t noteMain(void* work) {
    gTrace += static_cast<const char*>(work)[0];
    return 0;
}
int32_t noteExit(void*) {
    gTrace += "x";
    return 1;
}
// No init routine is passed, so the letter is written straight into the work block. That has to
// happen before a list gives the task its first main step.
TaskRecord* noting(char c) {
    TaskRecord* t = taskCreate(nullptr, noteMain, noteExit, 4, 0, "note");
    static_cast<char*>(taskGetWork(t))[0] = c;
    return t;
}

class TaskLists : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sysDrawListInit();
        gTrace.clear();
        mnCoreInit();
    }
};

TEST_F(TaskLists, PauseStopsBothListsAndTheFrameCounter) {
    taskAddUpdate(noting('u'));
    taskAddDraw(noting('d'));
    // A task's first pass through its list is its init phase and does not call noteMain, which is
    // why the trace is still empty after these two runs.
    taskRunUpdateList();  // init phases
    taskRunDrawList();
    const uint32_t frames = taskFrameCountGet();
    // With the flag set, neither list steps its tasks and running the draw list adds no letter
    // either. Once it is cleared, one update run adds "u" and one frame, and sysDrawListRun
    // reaches the draw task for "d".
    sysPauseFlag = 1;
    taskRunUpdateList();
    taskRunDrawList();
    sysDrawListRun();
    EXPECT_EQ(gTrace, "");
    EXPECT_EQ(taskFrameCountGet(), frames);
    sysPauseFlag = 0;
    taskRunUpdateList();
    sysDrawListRun();
    EXPECT_EQ(gTrace, "ud");
    EXPECT_EQ(taskFrameCountGet(), frames + 1);
}

TEST_F(TaskLists, PausedDrawingStopsOnlyTheDrawList) {
    taskAddUpdate(noting('u'));
    taskAddDraw(noting('d'));
    taskRunUpdateList();
    sysDrawListRun();
    // The runs above only used up the init phases. From here each letter is a main step, so "u"
    // alone proves that the update list went on.
    gTrace.clear();
    sysDrawListPause();
    taskRunUpdateList();
    sysDrawListRun();
    EXPECT_EQ(gTrace, "u");
    sysDrawListRun();  // the pause lasts one frame
    EXPECT_EQ(gTrace, "ud");
}

TEST_F(TaskLists, KillSkipsTheExitRoutineAndNullsAreIgnored) {
    TaskRecord* t = noting('k');
    taskAddUpdate(t);
    // The first run is the init phase and the second calls noteMain once, giving a single "k".
    taskRunUpdateList();
    taskRunUpdateList();
    EXPECT_EQ(gTrace, "k");
    taskKill(t);
    taskRunUpdateList();
    EXPECT_EQ(gTrace, "k") << "no exit routine, no further step";
    taskKill(nullptr);
    taskAddUpdate(nullptr);
    taskAddDraw(nullptr);
}

TEST_F(TaskLists, StartUpRunsOnceOverAndInstallsTheMenuPalette) {
    // The fixture has already run mnCoreInit, so the call below is the second one. These values
    // are taken first to show that it adds no draw list entry and replaces neither the dispatcher
    // nor the update list.
    const int entries = sysDrawListCount();
    TaskRecord* dispatcher = mnPadEvTask();
    TaskList* update = mnTaskListA();
    mnCoreInit();
    EXPECT_EQ(sysDrawListCount(), entries) << "the draw list holds the task list once";
    EXPECT_EQ(mnPadEvTask(), dispatcher);
    EXPECT_EQ(mnTaskListA(), update);
    EXPECT_EQ(update->header->count, 1u) << "one dispatcher";
    uint8_t c[4];
    // The answer is 1 when the index has a colour, which is then written to c. Valid indices are 0
    // to 10, so 11 is the first one refused.
    ASSERT_EQ(sprLayoutPaletteColour(7, c), 1);
    EXPECT_EQ(c[0], 240);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 48);
    EXPECT_EQ(sprLayoutPaletteColour(11, c), 0) << "11 colours";
}

}  // namespace
