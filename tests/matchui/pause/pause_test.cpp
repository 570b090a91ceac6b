// The pause control: the pause button stops the match only when the match
// permits it, the sequence plays its jingle and stands the menu, a pulled
// pad pauses a frame later, and a resume with a quit pending holds the match.
#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/teamblock.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/pause.h"
#include "platform/win32/pad.h"
#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/menuarchive.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/ui.h"

namespace {

int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

struct Pause : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();  // the task lists and the pad events
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;  // the keyboard's pad drives side A
        PadControlRecords[0].team = 0;
        for (PadPortRecord& p : padPorts) p.state = 6;  // every pad answers
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));  // as the pause's load leaves it
        pauseLoadResources();
        c9RunQueue();  // its other requests end: there is no data folder
        pauseSetupStart();
        PauseFlags.allowed = 1;
        grFadeSetLevel(128.0f);  // the match's picture fully shown
        frame();  // the tasks' first frame: their set-up
        sndInterimReset();
    }
    void TearDown() override {
        mnPauseClose(-1);  // a menu a case left open goes with its heap
        pauseStop();
        sprLayoutReset();
    }
    static void frame() { taskListRun(mnTaskListA()); }
};

TEST_F(Pause, SetUpStartsTheTaskAndTheButtonsOfThePadsInUse) {
    EXPECT_EQ(PauseSetup.started, 1);
    EXPECT_NE(PauseSetup.setupTask, nullptr);
    EXPECT_GT(PauseSetup.padHandlers[0], 0) << "pad 0 is in use";
    EXPECT_EQ(PauseSetup.padHandlers[1], -1) << "pad 1 drives nothing";
    EXPECT_EQ(PauseSetup.padMask, 1u << PausePadBit[0]);
    EXPECT_EQ(pauseGetKind(), 0) << "a friendly: the plain pause menu";
}

TEST_F(Pause, PauseButtonPausesThenTheSequencePlaysJingleAndHoldsTheSound) {
    pauseRequest(0, 14, 0, PauseSetup.padHandlers[0]);
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(PauseFlags.pad, 0);
    frame();
    EXPECT_EQ(callsOf(0x8C008004), 1) << "the pause jingle";
    EXPECT_EQ(callsOf(0x82000000), 1) << "the match's sound held";
    EXPECT_EQ(PauseSetup.seqStep, 1);
    frame();
    EXPECT_EQ(PauseSetup.seqStep, 2) << "the menu stands";
    EXPECT_EQ(callsOf(0x8C008004), 1) << "the jingle plays once";
}

TEST_F(Pause, RequestsOutsideAPermittedMomentAreIgnored) {
    struct Case {
        const char* what;
        void (*arrange)();
    };
    const Case cases[] = {
        {"not allowed", [] { PauseFlags.allowed = 0; }},
        {"during a fade", [] { sysFadeState.state = 1; }},
        // A fade-out that has finished is idle, but the screen stays black
        // (a restart's scene holds it while its motions load).
        {"on the black of a finished fade-out", [] {
             sysFadeState.mode = 1;
             sysFadeState.state = 2;
             grFadeSetLevel(0.0f);
         }},
        {"on a fade's way", [] { grFadeSetLevel(64.0f); }},
        {"during the result sequence", [] { resQuitState = 1; }},
        {"while paused already", [] { PauseFlags.state = 2; }},
        {"while a pad loss is pending", [] { PauseSetup.padLossPending = 1; }},
    };
    for (const Case& c : cases) {
        PauseFlags.allowed = 1;
        PauseFlags.state = 0;
        sysFadeState.state = 0;
        grFadeSetLevel(128.0f);
        resQuitState = 0;
        PauseSetup.padLossPending = 0;
        c.arrange();
        const uint8_t before = PauseFlags.state;
        EXPECT_EQ(pauseRequest(0, 14, 0, -1), 0) << c.what << ": the press passes on to the other handlers";
        EXPECT_EQ(PauseFlags.state, before) << c.what;
    }
}

TEST_F(Pause, ResumeRunsTheMatchAgainOrHoldsItForAPendingQuit) {
    for (uint8_t quit : {0, 1}) {
        PauseFlags.state = 0;
        resQuitState = 0;
        pauseRequest(0, 14, 0, -1);
        frame();
        frame();
        resQuitState = quit;
        PauseFlags.state = 2;  // the menu's resume
        frame();
        EXPECT_EQ(PauseFlags.state, quit ? 3 : 0) << "quit " << int(quit);
    }
}

// A substitution queued during the pause of a stopped corner is carried out
// by the corner's own step once the menu closes; a menu that asked for the
// changes to be kept out commits nothing.
TEST_F(Pause, ResumeCommitsTheLineupChangesUnlessAMenuSkipsThem) {
    for (uint8_t skip : {0, 1}) {
        PauseFlags.state = 0;
        resQuitState = 0;
        mtTeamBlockReset();
        mtRestartByte = 1;
        mtSetSeqState(SEQ_1_SITUATION, 4);
        mtSetSeqState(SEQ_2_STEP, 2);
        pauseRequest(0, 14, 0, -1);
        frame();
        frame();
        mtSubsPending[0] = 1;
        PauseSetup.skipLineupCommit = skip;
        PauseFlags.state = 2;
        frame();
        EXPECT_EQ(PauseFlags.state, 0) << "skip " << int(skip);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), skip ? 2 : 7) << "skip " << int(skip);
        EXPECT_EQ(PauseSetup.skipLineupCommit, 0);
    }
    mtRestartByte = 0;
    mtTeamBlockReset();
}

TEST_F(Pause, APulledPadPausesOneFrameLaterWithItsPad) {
    padPorts[0].state = 0;  // pad 0 pulled out
    frame();
    EXPECT_EQ(PauseFlags.state, 0) << "the loss is seen first";
    EXPECT_EQ(PauseSetup.padLossPending, 1);
    frame();
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(PauseFlags.pad, 0);
    EXPECT_EQ(PauseSetup.pausedByPadLoss, 1);
}

TEST_F(Pause, KindsByGameModeAndShootout) {
    struct Case {
        uint32_t mode;
        int kind;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, 3}, Case{1, 2}, Case{12, 0}}) {
        mtGameModeWord = c.mode;
        EXPECT_EQ(pauseGetKind(), c.kind) << "game mode " << c.mode;
    }
}

TEST_F(Pause, PauseEvSetStepsUntilDoneThenCallsItsEnd) {
    static int steps, ends;
    steps = ends = 0;
    TaskRecord* t = pauseEvSetStart([](uint32_t a) { return ++steps >= int(a) ? 1 : 0; },
                                    [](uint32_t) { return ++ends; }, 3);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 6; i++) frame();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ends, 1);
    TaskRecord* c = pauseEvSetStart([](uint32_t) { return ++steps, 0; }, nullptr, 0);
    pauseEvSetCancel(c);
    frame();
    frame();
    EXPECT_EQ(steps, 3) << "a cancelled screen does not step";
}

}  // namespace

namespace {

TEST_F(Pause, PadBitOrderAndItsInverse) {
    for (int n = 0; n < PAUSE_PADS; n++) EXPECT_EQ(PauseBitPad[PausePadBit[n]], n) << "pad " << n;
    EXPECT_EQ(PausePadBit[1], 4) << "the second pad is the first slot of the second port";
}

TEST_F(Pause, WithNoPadInUseTheFirstPadPauses) {
    pauseStop();
    plPadControlReset();
    pauseSetupStart();
    EXPECT_EQ(PauseSetup.padMask, 0u);
    EXPECT_GT(PauseSetup.padHandlers[0], 0);
    for (int p = 1; p < PAUSE_PADS; p++) EXPECT_EQ(PauseSetup.padHandlers[p], -1) << "pad " << p;
}

TEST_F(Pause, APulledPadDoesNotPauseWhenNoPauseIsAllowed) {
    PauseFlags.allowed = 0;
    padPorts[0].state = 0;
    frame();
    frame();
    EXPECT_EQ(PauseSetup.padLossPending, 0);
    EXPECT_EQ(PauseFlags.state, 0);
}

TEST_F(Pause, ASecondPortsPadPausesWithItsOwnNumber) {
    pauseStop();
    PadControlRecords[1].padSlot = 1;  // pad 1 drives side B
    PadControlRecords[1].team = 1;
    pauseSetupStart();
    PauseFlags.allowed = 1;
    frame();
    EXPECT_EQ(PauseSetup.padMask, (1u << PausePadBit[0]) | (1u << PausePadBit[1]));
    padPorts[PausePadBit[1]].state = 0;
    frame();
    frame();
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(PauseFlags.pad, 1);
}

TEST_F(Pause, MenuKeysComeFromTheFixedTableAndGoSaveTheOneKept) {
    int32_t handles[PAUSE_MENU_KEYS];
    PadEvCallback routines[PAUSE_MENU_KEYS];
    for (PadEvCallback& r : routines) r = [](int, int, int, int32_t) { return int32_t(0); };
    routines[4] = nullptr;
    pauseMenuKeysSet(2, handles, routines, PAUSE_MENU_KEYS);
    for (int i = 0; i < PAUSE_MENU_KEYS; i++) {
        if (i == 4)
            EXPECT_EQ(handles[i], -1) << "no routine, no key";
        else
            EXPECT_GT(handles[i], 0) << "key " << i;
    }
    int32_t outside[2];
    pauseMenuKeysSet(8, outside, routines, 2);
    EXPECT_EQ(outside[0], -1) << "a pad past the eight";
    const int32_t kept = handles[0];
    pauseMenuKeysRemove(handles, PAUSE_MENU_KEYS, kept);
    EXPECT_EQ(handles[0], kept);
    for (int i = 1; i < PAUSE_MENU_KEYS; i++) EXPECT_EQ(handles[i], -1) << "key " << i;
    mnPadEvRemove(kept);
}

TEST_F(Pause, CompetitionModesAndModeFiveKinds) {
    struct Case {
        uint32_t mode, subMode;
        int kind;
    };
    for (const Case c : {Case{4, 0, 2}, Case{14, 0, 2}, Case{5, 1, 6}, Case{5, 2, 6}, Case{5, 4, 7}, Case{5, 5, 9},
                         Case{5, 3, 10}, Case{5, 6, 0}}) {
        mtGameModeWord = c.mode;
        mtMode5SetSubMode(c.subMode);
        EXPECT_EQ(pauseGetKind(), c.kind) << "game mode " << c.mode << " sub-mode " << c.subMode;
    }
    mtGameModeWord = 0;
    mtMode5SetSubMode(0);
}

}  // namespace

namespace {

// The menu data's count: the first hold re-reads the kind; with more than one
// hold the heap never counts as busy, with one the resume waits until the
// menus' heap has no live block; a release never goes below none.
TEST_F(Pause, TheMenuDataCountHoldsTheResumeUntilTheMenusHeapIsEmpty) {
    pauseMenuRelease();
    EXPECT_EQ(PauseSetup.menuRefs, 0);
    PauseSetup.kind = 7;
    pauseMenuAcquire();
    EXPECT_EQ(PauseSetup.kind, 0) << "the first hold reads the kind again";
    PauseSetup.kind = 7;
    pauseMenuAcquire();
    EXPECT_EQ(PauseSetup.kind, 7) << "a second hold does not";
    EXPECT_EQ(PauseSetup.menuRefs, 2);

    if (!memIsHeapOpen(11)) memOpenHeap(11);
    void* block = memAllocInHeap(11, 64);
    ASSERT_EQ(memFindHeap(block), 11);
    EXPECT_EQ(pauseMenuHeapBusy(), 0) << "two holds";
    pauseMenuRelease();
    EXPECT_EQ(pauseMenuHeapBusy(), 1) << "one hold and a live block";

    pauseRequest(0, 14, 0, -1);
    frame();
    frame();
    mnPauseClose(-1);         // the menu's resume: its blocks go, the state is 2
    PauseSetup.menuRefs = 1;  // and its own hold with it
    ASSERT_EQ(PauseFlags.state, 2);
    frame();
    EXPECT_EQ(PauseFlags.state, 2) << "the menus' heap still holds a block";
    memFree(block);
    PauseSetup.menuRefs = 2;  // a screen of an item still holds the data: the heap is not waited on
    frame();
    EXPECT_EQ(PauseFlags.state, 0);
    EXPECT_EQ(PauseSetup.menuRefs, 1);
}

TEST_F(Pause, ThePadLossFlagIsReadAndClearedByTheMenu) {
    PauseSetup.pausedByPadLoss = 1;
    EXPECT_EQ(pausePadLossPending(), 1);
    pausePadLossClear();
    EXPECT_EQ(pausePadLossPending(), 0);
    EXPECT_EQ(PauseSetup.pausedByPadLoss, 0);
}

}  // namespace

namespace {

// The pause's data from the data folder: the pause layout, the pause texts
// and the menu pictures of menu file 101.
struct PauseData : ::testing::Test {
    void SetUp() override {
        C9Files files = c9WithMenuLayouts({});
        files[mnLangFileId(12)] = fixture::packFile({fixture::groupFile(0x64, {{0x71, 0, "paused"}})});
        files[mnMenuFileId(101)] = uiTexturePack({}, {});
        c9MountMenuFiles(files);
        mnCoreInit();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
    }
    void TearDown() override {
        pauseReleaseResources();
        sprLayoutReset();
        sprResPackReset();
    }
};

// The set-up keeps the layout only once it is in: before the load nothing
// starts. The release gives back the layout, the texts and the pictures,
// forgets the kept layout and the flow's hand-over bytes, and a second
// release does nothing.
TEST_F(PauseData, TheLoadBringsTheLayoutAndTextsTheSetUpKeepsAndTheReleaseGivesThemBack) {
    pauseSetupStart();
    EXPECT_EQ(PauseSetup.started, 0) << "the layout is not in yet";
    EXPECT_EQ(pauseLayoutDef(), nullptr);
    pauseLoadResources();
    EXPECT_EQ(PauseSetup.kind, 0);
    c9RunQueue();
    LayoutDef* layout = sprLayoutDefFind(MP_PAUSE_LAYOUT);
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(sprTextGet(0x00640071), "paused");
    EXPECT_NE(sprTexPackFind(mnMenuFileId(101)), nullptr) << "menu file 101's pictures";
    pauseSetupStart();
    EXPECT_EQ(PauseSetup.started, 1);
    EXPECT_EQ(PauseSetup.layoutDef, layout);
    EXPECT_EQ(pauseLayoutDef(), layout);
    ResultState.flowFlagA = ResultState.flowFlagB = 1;
    pauseReleaseResources();
    EXPECT_EQ(PauseSetup.started, 0);
    EXPECT_EQ(PauseSetup.kind, PAUSE_KIND_NONE);
    EXPECT_EQ(PauseSetup.layoutDef, nullptr);
    EXPECT_EQ(sprLayoutDefFind(MP_PAUSE_LAYOUT), nullptr);
    EXPECT_EQ(pauseLayoutDef(), nullptr);
    EXPECT_EQ(sprTextGet(0x00640071), nullptr);
    EXPECT_EQ(sprTexPackFind(mnMenuFileId(101)), nullptr);
    EXPECT_EQ(ResultState.flowFlagA + ResultState.flowFlagB, 0);
    ResultState.flowFlagA = 1;
    pauseReleaseResources();
    EXPECT_EQ(ResultState.flowFlagA, 1) << "released once only";
}

}  // namespace
