#include <gtest/gtest.h>

#include "matchui/presentation/demo.h"

#include <string>
#include <utility>
#include <vector>

#include "matchui/matchui.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "platform/win32/datafolder.h"
#include "runtime/file.h"
#include "support/archive.h"
#include "support/reset.h"

TEST(ModeStack, SetClearsDeeperLevelsAndOwnCounter) {
    c9Reset();
    sysModeSet(0, SYS_MODES);  // no handler: only the counters move
    sysModeSet(1, 4);
    sysModeSet(2, 9);
    for (int i = 0; i < 5; i++) sysModeDispatch();
    sysModeSet(2, 5);
    EXPECT_EQ(sysModeGet(2), 5u);
    EXPECT_EQ(sysModeGetCounter(2), 0u);
    EXPECT_EQ(sysModeGetCounter(1), 5u) << "a deeper set leaves shallower levels alone";

    sysModeStack.level[0].counter = 7;
    EXPECT_EQ(sysModeSet(0, SYS_MODE_7_MENU), 7u);
    for (int l = 1; l < 3; l++) {
        EXPECT_EQ(sysModeGet(l), 0u) << "level " << l;
        EXPECT_EQ(sysModeGetCounter(l), 0u) << "level " << l;
    }
    EXPECT_EQ(sysModeGetCounter(0), 0u);

    sysModeSet(1, 2);
    sysModeNext(1);
    EXPECT_EQ(sysModeGet(1), 3u);
    EXPECT_EQ(sysModeSet(3, 1), 0u) << "level 3 does not exist";
}

TEST(ModeStack, DispatchAdvancesCountersEvenWithoutHandler) {
    c9Reset();
    sysModeSet(0, SYS_MODES);  // no handler
    sysModeStack.level[1] = {2, 10};
    sysModeStack.level[2] = {1, 20};
    sysModeDispatch();
    EXPECT_EQ(sysModeGet(0), SYS_MODES);
    EXPECT_EQ(sysModeGet(1), 2u);
    EXPECT_EQ(sysModeGetCounter(0), 1u);
    EXPECT_EQ(sysModeGetCounter(1), 11u);
    EXPECT_EQ(sysModeGetCounter(2), 21u);
    EXPECT_EQ(sysModeHandler(100), nullptr);
    EXPECT_EQ(sysModeHandler(16), nullptr);
    for (uint32_t m = 0; m < 16; m++) EXPECT_NE(sysModeHandler(m), nullptr) << "mode " << m;
}

namespace {
// One whole frame as the idle step runs it: the file queue advances in the present step.
void runFrame() {
    sysFrameUpdate();
    sysModeDispatch();
    pcRenderFrame();
}

// The boot mounts the language archives and stops on the fatal path without
// them: every slot's pair, one small file each, in a private data folder.
void resetWithArchives() {
    c9Reset();
    for (int slot = 0; slot < 7; slot++)
        for (int kind = 0; kind < 2; kind++)
            if (const char* name = fileLangArchiveName(slot, kind)) c9WriteData(name, packAfs({c9Pattern(10, 0)}));
    pcSetDataFolder(c9DataDir().c_str());
}
struct DataFolderBack {
    ~DataFolderBack() { pcSetDataFolder("dat/"); }
};

std::vector<std::pair<std::string, int>> gSteps;
void recordStep(const char* name) {
    std::string n = name;
    if (n.rfind("heap ", 0) != 0) gSteps.emplace_back(n, memGetCurrentHeap());
}
}  // namespace

TEST(Boot, StepsRunInOrderUnderTheirHeaps) {
    resetWithArchives();
    DataFolderBack back;
    gSteps.clear();
    sysBootObserver = recordStep;
    sysBoot(0, nullptr);
    // Each step with the heap current when it starts (the heap a step's own allocations go to).
    const std::vector<std::pair<std::string, int>> expected = {
        {"frame timer", 1}, {"frame info", 1}, {"present state", 1}, {"memory", 1},
        {"graphics defaults", 1}, {"frame count", 1}, {"mode stack", 1}, {"pads and memory card", 1},
        {"draw list", 1}, {"sound output", 2}, {"file system", 1}, {"sound requests", 2},
        {"data groups", 2}, {"view", 2}, {"camera, kits and scene effects", 2}, {"person objects", 1},
        {"match display", 2}, {"menu core", 2}, {"button guide", 1}, {"emblems, clear colour and fade", 2},
        {"2D bounds", 2}, {"network", 1},
    };
    EXPECT_EQ(gSteps, expected);
    EXPECT_EQ(memGetCurrentHeap(), 1);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_0_BOOT);
    EXPECT_EQ(sysFrameInfo.frames, 1u);
    EXPECT_EQ(sysFrameInfo.screenWidth, 512);
    EXPECT_EQ(sysFrameInfo.screenHeight, 448);
    EXPECT_EQ(memHeapCount(), 24);
}

TEST(Boot, ModesZeroToThreeReachTheAttractLoopOnce) {
    resetWithArchives();
    DataFolderBack back;
    sysBoot(0, nullptr);
    std::vector<uint32_t> modes;
    // The three logos take about 700 frames of mode 2.
    for (int f = 0; f < 1500 && !(sysModeGet(0) == SYS_MODE_3_ATTRACT && sysModeGet(1) >= 2); f++) {
        runFrame();
        if (modes.empty() || modes.back() != sysModeGet(0)) modes.push_back(sysModeGet(0));
    }
    EXPECT_EQ(modes, (std::vector<uint32_t>{0, 1, 2, 3}));
    // Data group 2 went into slot 3 and the title's group 9 is resident in slot 5.
    EXPECT_EQ(sysGroupSlotGetGroup(3), 2);
    EXPECT_EQ(sysGroupSlotGetGroup(5), 9);
    EXPECT_EQ(sysGroupSlotGetGroup(6), 21);
}

TEST(Boot, BootSequenceStopsAtItsLastStep) {
    resetWithArchives();
    DataFolderBack back;
    sysBoot(0, nullptr);
    EXPECT_EQ(sysBootSequence(), 0);  // step 0 only moves on
    // Steps 1 to 7 fall through; step 8 waits for the eleven resident files,
    // which are missing here and skipped one per two steps of the preloader.
    // Step 5 waits for the menu texture pack's request, which the file queue
    // ends (the file is missing here).
    int calls = 1;
    while (sysBootSequence() == 0 && calls < 100) {
        sndKitServer();
        fileQueueStep();
        calls++;
    }
    EXPECT_GE(calls, 11);
    EXPECT_LT(calls, 100);
    EXPECT_EQ(sysModeGet(1), 9u);
    EXPECT_EQ(sysPreloadStep(), 0);
    EXPECT_EQ(sysBootSequence(), 1);
    sysModeSet(1, 10);
    EXPECT_EQ(sysBootSequence(), 0);
}

namespace {
enum Pass { Movie, Title, Demo };

// Runs the attract loop until it has made `count` passes and names each.
std::vector<Pass> attractPasses(int count) {
    std::vector<Pass> passes;
    uint32_t lastCounter = sysAttractCounter;
    for (int frame = 0; frame < 100000 && static_cast<int>(passes.size()) < count; frame++) {
        uint32_t mode = sysModeGet(0), step = sysModeGet(1);
        runFrame();
        if (mode == 3 && step == 0 && sysAttractCounter != lastCounter) {
            lastCounter = sysAttractCounter;
            if (sysModeGet(0) == SYS_MODE_12_DEMO) passes.push_back(Demo);
        }
        if (mode == 3 && step == 2) passes.push_back(sysModeGet(1) == 0 ? Movie : Title);
        if (mode == 3 && step == 1 && sysModeGet(1) == 3) passes.push_back(Title);
        if (mode == 3 && step == 1 && sysModeGet(1) == 0) passes.push_back(Movie);
    }
    return passes;
}
}  // namespace

TEST(Attract, TwelvePassRotation) {
    resetWithArchives();
    DataFolderBack back;
    sysBoot(0, nullptr);
    for (int f = 0; f < 1000 && sysModeGet(0) != SYS_MODE_3_ATTRACT; f++) runFrame();
    ASSERT_EQ(sysModeGet(0), SYS_MODE_3_ATTRACT);
    mmDemoPlayed = 1;
    // The rotation, not the programs: each demonstration plays a frame.
    int (*const programs[3])() = {mmDemoPrograms[0], mmDemoPrograms[1], mmDemoPrograms[2]};
    for (auto& p : mmDemoPrograms) p = [] { return 1; };
    std::vector<Pass> passes = attractPasses(24);
    for (int i = 0; i < 3; i++) mmDemoPrograms[i] = programs[i];
    const std::vector<Pass> cycle = {Movie, Title, Demo, Title, Demo, Title,
                                     Movie, Title, Demo, Title, Demo, Title};
    std::vector<Pass> expected = cycle;
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(passes, expected);
    EXPECT_EQ(sysAttractCounter, 24u);
}
