/*
 * Checks the draw list, which runs callbacks by priority, and the present governor, which skips
 * drawing and presenting to catch up after late frames. The list tests append letters to one
 * shared string, so the string shows both which callbacks ran and in what order. The governor
 * tests run the list and the rate step frame by frame and record what each frame did. The two
 * parts meet in the pause flag: a paused frame leaves out flagged callbacks, and that is how a
 * skipped draw is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/match.h"
#include "platform/win32/present.h"
#include "runtime/drawlist.h"
#include "support/reset.h"

namespace {

std::string gRun;

void fnA() { gRun += 'A'; }
void fnB() { gRun += 'B'; }
void fnC() { gRun += 'C'; }
void fnD() { gRun += 'D'; }

// An empty list: the boot table's callbacks are left out so only ours are seen.
void emptyList() {
    sysDrawListInit();
    // Removal takes one entry per call, so going through the whole table also clears a function
    // that is listed more than once.
    for (int i = 0; i < EngineCallbackCount; i++) sysDrawListRemove(EngineCallbackTable[i].fn);
    ASSERT_EQ(sysDrawListCount(), 0);
    gRun.clear();
    // A pause left set would make the next run skip entries added with sysDrawListAdd.
    sysPresentState.drawPaused = 0;
}

}  // namespace

TEST(DrawList, PriorityOrderThenFirstInFirstOut) {
    c9Reset();
    emptyList();
    sysDrawListAdd(fnA, 10);
    sysDrawListAdd(fnB, 5);
    sysDrawListAdd(fnC, 10);
    sysDrawListRun();
    EXPECT_EQ(gRun, "BAC");
}

TEST(DrawList, PrioritiesClampToTheirRange) {
    c9Reset();
    emptyList();
    // 0 is stored as 3 and 200 as 44: they sort among entries at 3 and 44.
    sysDrawListAdd(fnA, 3);
    sysDrawListAdd(fnB, 0);
    sysDrawListAdd(fnC, 44);
    sysDrawListAdd(fnD, 200);
    sysDrawListRun();
    EXPECT_EQ(gRun, "ABCD");
    sysDrawListRemove(fnA);
    // Entry A now sits between B, stored as 3, and C at 44. D must still come after it.
    sysDrawListAdd(fnA, 43);
    gRun.clear();
    sysDrawListRun();
    EXPECT_EQ(gRun, "BACD") << "200 was stored as 44, after 43";
}

TEST(DrawList, RemoveTakesTheFirstMatchOnly) {
    c9Reset();
    emptyList();
    sysDrawListAdd(fnA, 4);
    sysDrawListAdd(fnB, 6);
    sysDrawListAdd(fnA, 8);
    sysDrawListRemove(fnA);
    sysDrawListRemove(fnC);      // absent: nothing
    sysDrawListRemove(nullptr);  // nothing
    sysDrawListAdd(nullptr, 5);  // adds nothing
    sysDrawListRun();
    EXPECT_EQ(gRun, "BA");
    EXPECT_EQ(sysDrawListCount(), 2);
}

TEST(DrawList, FullPoolRefusesTheAdd) {
    c9Reset();
    emptyList();
    for (int i = 0; i < DRAWLIST_POOL; i++) sysDrawListAdd(fnA, 10);
    // Priority 3 would put B at the front if it were accepted, so a string of only A shows that
    // the add was refused and no entry was pushed out.
    sysDrawListAdd(fnB, 3);
    sysDrawListRun();
    EXPECT_EQ(gRun, std::string(DRAWLIST_POOL, 'A'));
}

namespace {
// Removes the entry due to run next, so the walk must not go on to a successor it picked before
// the call.
void removesNext() {
    gRun += 'R';
    sysDrawListRemove(fnB);
}
void removesItself() {
    gRun += 'S';
    sysDrawListRemove(removesItself);
}
// Priority 40 lies ahead of the current position, so the new entry still runs in the same walk.
// Removing itself keeps a later run from adding a second D.
void addsLater() {
    gRun += 'L';
    sysDrawListAdd(fnD, 40);
    sysDrawListRemove(addsLater);
}
}  // namespace

TEST(DrawList, CallbacksMayChangeTheListWhileItIsWalked) {
    c9Reset();
    emptyList();
    sysDrawListAdd(removesNext, 5);
    sysDrawListAdd(fnB, 6);
    sysDrawListAdd(removesItself, 7);
    sysDrawListAdd(fnC, 8);
    sysDrawListAdd(addsLater, 9);
    sysDrawListRun();
    EXPECT_EQ(gRun, "RSCLD") << "the removed entry is skipped, the rest still run";
    gRun.clear();
    sysDrawListRun();
    // S and L removed themselves and B is gone, so R, C and the single D remain.
    EXPECT_EQ(gRun, "RCD");
}

TEST(DrawList, PausedFrameRunsOnlyUnflaggedEntriesOnce) {
    c9Reset();
    sysDrawListInit();
    // Mark each boot entry's run by its priority through a wrapper table.
    gRun.clear();
    // Flags of 0 let an entry run in a paused frame, while sysDrawListAdd makes one that is
    // skipped.
    sysDrawListAddEx(fnA, 30, 0);  // a runtime entry that draws while paused
    sysDrawListAdd(fnB, 30);
    sysDrawListPause();
    sysDrawListRun();
    EXPECT_EQ(gRun, "A");
    gRun.clear();
    sysDrawListRun();
    EXPECT_EQ(gRun, "AB") << "the pause lasts one frame";

    std::vector<int> paused;
    // Bit 0 of the flags marks an entry to skip while paused. Only the boot entries at 7, 8 and 9
    // lack it.
    for (int i = 0; i < EngineCallbackCount; i++)
        if (!(EngineCallbackTable[i].flags & 1)) paused.push_back(EngineCallbackTable[i].priority);
    EXPECT_EQ(paused, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(EngineCallbackCount, 25);
    for (int i = 1; i < EngineCallbackCount; i++)
        EXPECT_LT(EngineCallbackTable[i - 1].priority, EngineCallbackTable[i].priority);
}

namespace {
bool gFullDraw;
void markFull() { gFullDraw = true; }

struct Frame {
    bool fullDraw;
    uint32_t logicStep;  // the frame step the frame's logic ran with
    bool presented;
};

// One frame as the frame driver runs it, with `late` frame periods sampled.
Frame governedFrame(uint32_t late) {
    Frame f{};
    // Read before the rate step, which may already set the step for the following frame.
    f.logicStep = pcGetFrameStep();
    gFullDraw = false;
    sysDrawListRun();
    f.fullDraw = gFullDraw;
    sysPresentRateStep(late);
    // An odd countdown after the rate step means this frame is not shown.
    f.presented = (sysPresentState.countdown & 1) == 0;
    return f;
}
}  // namespace

TEST(Present, GovernorCatchesUpInPairsAfterALateFrame) {
    c9Reset();
    emptyList();
    sysPresentReset();
    sysDrawListAdd(markFull, 30);
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    mtDoubleStepByte = 0;
    mtPauseByte = 0;
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    sysSetPresentFunction(1);
    std::vector<Frame> frames;
    // Only the first frame is late, by two periods. It sets off four pairs: the first frame of a
    // pair draws fully but is not shown, the second skips the draw, runs logic with step 2 and is
    // shown. Over these eight frames the steps add up to 4 * (1 + 2) = 12 instead of 8.
    for (int f = 0; f < 10; f++) frames.push_back(governedFrame(f == 0 ? 2 : 0));
    for (int f = 0; f < 8; f++) {
        EXPECT_EQ(frames[f].fullDraw, f % 2 == 0) << "frame N+" << f;
        EXPECT_EQ(frames[f].presented, f % 2 == 1) << "frame N+" << f;
        EXPECT_EQ(frames[f].logicStep, f % 2 == 1 ? 2u : 1u) << "frame N+" << f;
    }
    for (int f = 8; f < 10; f++) {
        EXPECT_TRUE(frames[f].fullDraw && frames[f].presented) << "frame N+" << f << " is normal again";
        EXPECT_EQ(frames[f].logicStep, 1u);
    }
    EXPECT_EQ(sysPresentState.function, 1);
}

TEST(Present, FurtherLateFrameAddsOnePair) {
    c9Reset();
    emptyList();
    sysPresentReset();
    sysModeSet(0, SYS_MODE_12_DEMO);
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    sysSetPresentFunction(1);
    int unpresented = 0;
    for (int f = 0; f < 14; f++) unpresented += governedFrame(f == 0 || f == 2 ? 3 : 0).presented ? 0 : 1;
    // The first late frame costs four unshown frames, one per pair. The one at frame 2 falls
    // inside that catch-up and adds a single pair, not four more, so 4 + 1 = 5.
    EXPECT_EQ(unpresented, 5);
}

TEST(Present, GovernorFallsBackOutsideCatchUpModes) {
    c9Reset();
    emptyList();
    sysPresentReset();
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    pcSetFrameStep(1);
    sysSetPresentFunction(1);
    sysFramePresent();
    // In a mode without catch-up, presenting switches the governor off by itself and leaves no
    // countdown behind.
    EXPECT_EQ(sysPresentState.function, 0);
    EXPECT_EQ(sysPresentState.countdown, 0);
}

TEST(Present, FixedFunctionAppliesTheMatchFrameStepRequest) {
    c9Reset();
    sysPresentReset();
    pcSetFrameStep(1);
    mtRequestDisplaySetting();
    sysFramePresent();
    EXPECT_EQ(pcGetFrameStep(), 2u);
    // The request is cleared once applied, so it changes the step a single time.
    EXPECT_EQ(sysFrameStepRequest, 0);
}
