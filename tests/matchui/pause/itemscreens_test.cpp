// The pause menu's whole-screen items: team set-up fades out, hides the
// match, runs its screen and fades back in five frames after it ends; the
// controller and settings screens run theirs, mode five's kinds push its
// screens, and the controller screen carries the pause to another pad when
// the pausing one lost its side.
#include <gtest/gtest.h>

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/gauges.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/itemscreens.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "modes/modefive/screens.h"
#include "modes/teamsetup/screen.h"
#include "net/online/online.h"
#include "platform/win32/pad.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/resqueue.h"
#include "ui/ui.h"

namespace {

int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

int32_t countPress(int, int, int, int32_t) { return PADEV_CONSUMED; }
constexpr int kPauseItemsLayout = 5;  // the pause page's item rows
constexpr int kPauseFrameLayout = 1, kPauseRowsLayout = 2;  // the window's frame and its row panel
constexpr int kPauseOnlineLayout = 7;  // shown only in an online pause

// Pad control record n on a side (pad 255 leaves it free).
void onSide(int n, uint8_t pad, uint8_t side) {
    if (pad == 255) return;
    PadControlRecords[n].padSlot = pad;
    PadControlRecords[n].team = side;
}

struct ItemScreens : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        for (PadPortRecord& p : padPorts) p.state = 6;
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        pauseLoadResources();
        c9RunQueue();
        pauseSetupStart();
        PauseFlags.allowed = 1;
        frame();
        // Paused by pad 0, the pause menu up.
        PauseFlags.state = 1;
        PauseFlags.pad = 0;
        for (int i = 0; i < 200 && PauseSetup.seqStep != 2; i++) frame();
        ASSERT_EQ(PauseSetup.seqStep, 2);
        ASSERT_NE(mnPauseWork, nullptr);
        PauseSetup.kind = 0;
        m5ScreensInterimReset();
        tsScreenInterimReset();
        mmSideLockSet(0);
        mmSideLevelFloorSet(0);
        probe = mnPadEvSet(0, 0, PADEV_PRESS, countPress);
        sndInterimReset();
    }
    void TearDown() override {
        mnPauseClose(-1);
        pauseStop();
        sprLayoutReset();
    }
    static void frame() { taskListRun(mnTaskListA()); }
    // Frames until no item work is left; -1 when it stays. The screens the
    // items open are left with back on every pad, their files read through
    // the menu's queue.
    static int runToEnd(int most = 600) {
        for (int i = 1; i <= most; i++) {
            for (uint32_t& b : mdslButton) b = MDSL_BACK;
            frame();
            for (uint32_t& b : mdslButton) b = 0;
            sysFadeStep();
            mnResQueueStep();
            sndKitServer();
            fileQueueStep();
            if (!PauseSetup.itemWork) return i;
        }
        return -1;
    }
    bool probeSuspended() const { return mnPadEvHandler(probe)->suspendCount > 0; }
    int32_t probe = -1;
};

TEST_F(ItemScreens, TeamSetupFadesOutRunsTheScreenAndFadesInFiveFramesAfter) {
    EXPECT_EQ(pauseTeamSetupIdle(), 1);
    EXPECT_EQ(pauseItemTeamSetup(0, 0, 0, -1), PADEV_CONSUMED);
    EXPECT_EQ(callsOf(PAUSE_DECIDE_SOUND), 1);
    EXPECT_EQ(pauseTeamSetupIdle(), 0);
    EXPECT_TRUE(probeSuspended()) << "every other pad handler waits";
    // The fade out comes first: the screen starts only once it is black.
    int fading = 0;
    while (fading < 600 && !(sysFadeState.mode == 1 && sysFadeState.state == 1)) {
        frame();
        fading++;
    }
    ASSERT_LT(fading, 600) << "the screen fades out";
    EXPECT_EQ(sysFadeState.speed, 64);
    EXPECT_EQ(tsScreenInterimRuns(), 0);
    frame();
    EXPECT_EQ(tsScreenInterimRuns(), 0) << "not before the screen is black";
    ASSERT_GT(runToEnd(), 0);
    EXPECT_EQ(tsScreenInterimRuns(), 1);
    EXPECT_EQ(pauseTeamSetupIdle(), 1);
    // Five frames of the pause task after the step ended, the screen fades back in.
    int frames = 0;
    while (sysFadeState.mode != 0 && frames < 20) {
        frame();
        frames++;
    }
    EXPECT_FALSE(probeSuspended()) << "the pad handlers answer again";
    EXPECT_EQ(frames, int(PAUSE_FADE_IN_AFTER_TEAM_SETUP)) << "counted from the frame the item ended";
}

// Only an online match asks the screen to close when the result task's end
// flags are up: offline the screen takes its own steps.
TEST_F(ItemScreens, OfflineTheResultsEndFlagsLeaveTheScreenItsSteps) {
    // Frames the team set-up's screen stands (its step 4).
    auto screenFrames = [] {
        pauseItemTeamSetup(0, 0, 0, -1);
        auto* w = static_cast<PauseTeamSetupWork*>(PauseSetup.itemWork);
        for (int i = 0; i < 600 && w->step != 4; i++) {
            frame();
            sysFadeStep();
        }
        return runToEnd();
    };
    const int plain = screenFrames();
    ResultState.flowFlagA = ResultState.flowFlagB = 1;
    const int flagged = screenFrames();
    ResultState.flowFlagA = ResultState.flowFlagB = 0;
    EXPECT_EQ(plain, 2) << "the screen's own two steps";
    EXPECT_EQ(flagged, plain);
}

TEST_F(ItemScreens, OnlineTheTeamSetupIsRefusedOnceThePauseTimeRanOut) {
    onlInterimSetOnlineMode(1);  // the online overlay's countdown shows 0
    EXPECT_EQ(pauseItemTeamSetup(0, 0, 0, -1), PADEV_CONSUMED) << "the press is still taken";
    EXPECT_EQ(PauseSetup.itemWork, nullptr);
    EXPECT_EQ(callsOf(PAUSE_DECIDE_SOUND), 0);
    EXPECT_FALSE(probeSuspended());
    onlInterimSetOnlineMode(0);
}

TEST_F(ItemScreens, ModeFiveKindsPushTheirScreens) {
    struct Case {
        uint8_t kind;
        int32_t (*item)(int, int, int, int32_t);
        uint32_t screen;  // 0: nothing pushed
    };
    const Case cases[] = {
        {5, pauseItemTeamSetup, 3},  {8, pauseItemTeamSetup, 3},  {6, pauseItemTeamSetup, 0},
        {0, pauseItemController, 0}, {5, pauseItemController, 4}, {10, pauseItemController, 4},
        {2, pauseItemController, 0}, {4, pauseItemController, 0},  // a competition's match: the side selection's loader
        {4, pauseItemSettingsA, 0},  {6, pauseItemSettingsA, 5},  {9, pauseItemSettingsB, 6},
        {11, pauseItemSettingsB, 0},
    };
    for (const Case& c : cases) {
        m5ScreensInterimReset();
        PauseSetup.kind = c.kind;
        c.item(0, 0, 0, -1);
        ASSERT_NE(PauseSetup.itemWork, nullptr) << int(c.kind);
        // Only the team set-up pushes its screen later, on its second step.
        if (c.item == pauseItemTeamSetup) runToEnd();
        EXPECT_EQ(m5StepRecord()->pushedScreen, c.screen) << "kind " << int(c.kind);
        EXPECT_EQ(m5StepRecord()->step, c.screen ? 4u : 0u) << "kind " << int(c.kind);
        if (c.item != pauseItemTeamSetup) {
            // A mode-five screen is done once group 4 is active in slot 4; the
            // others run the in-match screen until it is left.
            if (c.screen) {
                EXPECT_EQ(runToEnd(30), -1) << "waits on mode five's group, kind " << int(c.kind);
                pauseEvSetCancel(c.item == pauseItemController
                                     ? static_cast<PauseControllerWork*>(PauseSetup.itemWork)->task
                                     : static_cast<PauseSettingsWork*>(PauseSetup.itemWork)->task);
                memFree(PauseSetup.itemWork);
                PauseSetup.itemWork = nullptr;
                mnPadEvResumeAll();
            } else {
                EXPECT_GT(runToEnd(), 0) << "kind " << int(c.kind);
            }
        }
    }
}

TEST_F(ItemScreens, ControllerRestrictionFlagsByKind) {
    for (uint8_t kind = 0; kind < 12; kind++) {
        mmSideLockSet(0);
        mmSideLevelFloorSet(0);
        PauseSetup.kind = kind;
        pauseItemController(0, 0, 0, -1);
        auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
        for (int i = 0; i < 5 && w->step == 0; i++) frame();
        ASSERT_EQ(w->step, 1u);
        const bool a = kind > 5 && kind != 8, b = kind == 6 || kind == 7 || kind == 9 || kind == 10;
        EXPECT_EQ(mmSideLock, a ? 1u : 0u) << "kind " << int(kind);
        EXPECT_EQ(mmSideLevelFloor, b ? 1u : 0u) << "kind " << int(kind);
        pauseEvSetCancel(w->task);
        pauseControllerEnd(0);
    }
}

// The pausing pad lost its side while the screen stood: the pause goes on
// with side 0's pad, else side 1's, else pad 0.
TEST_F(ItemScreens, ControllerScreenHandsThePauseToAPadThatKeptASide) {
    struct Case {
        uint8_t side0Pad, side1Pad;  // 255: no pad on that side
        uint8_t pausing;
        uint8_t expected;
    };
    const Case cases[] = {{2, 5, 3, 2}, {255, 5, 3, 5}, {255, 255, 3, 0}, {2, 5, 5, 5}, {2, 5, 2, 2}};
    for (const Case& c : cases) {
        plPadControlReset();
        // Side 1's pad on record 0, side 0's on record 1.
        onSide(1, c.side0Pad, 0);
        onSide(0, c.side1Pad, 1);
        PauseFlags.pad = c.pausing;
        pauseItemController(c.pausing, 0, 0, -1);
        auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->side, c.pausing == c.side1Pad ? 1u : 0u);
        EXPECT_GT(runToEnd(), 0);
        EXPECT_EQ(PauseFlags.pad, c.expected) << "pausing pad " << int(c.pausing);
        EXPECT_EQ(mnPauseWork->pad, c.expected) << "the menu's keys follow the pad";
    }
}

TEST_F(ItemScreens, ControllerShowResetsTheCameraWithoutOnePad) {
    struct Case {
        int pads;
        uint8_t camera;
        uint8_t kindAfter, valueAfter;
        bool changed;
    };
    const Case cases[] = {{0, 5, 5, 8, true}, {2, 12, 2, 3, true}, {2, 5, 5, 3, false}, {1, 12, 12, 3, false}};
    uint8_t block0[2048] = {};
    dbBlocks.block[0] = block0;  // the game options the camera bytes go to
    ASSERT_NE(dbGetGameOptions(), nullptr);
    for (const Case& c : cases) {
        plPadControlReset();
        for (int i = 0; i < c.pads; i++) onSide(i, uint8_t(i), uint8_t(i & 1));
        PauseSetup.cameraChanged = 0;
        PauseSetup.savedCamera[0] = c.camera;
        PauseSetup.savedCamera[1] = 3;
        PauseSetup.savedCamera[2] = 1;
        PauseSetup.sceneUpdateFlag = 0;
        pauseItemController(0, 0, 0, -1);
        auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
        pauseControllerShow(1);
        EXPECT_EQ(PauseSetup.savedCamera[0], c.kindAfter) << c.pads << " pads, camera " << int(c.camera);
        EXPECT_EQ(PauseSetup.savedCamera[1], c.valueAfter);
        EXPECT_EQ(PauseSetup.cameraChanged, c.changed ? 1 : 0);
        if (c.changed) {
            // The game options keep the changed camera: kind, zoom, value.
            EXPECT_EQ(dbGetGameOptions()[5], c.kindAfter);
            EXPECT_EQ(dbGetGameOptions()[6], 1);
            EXPECT_EQ(dbGetGameOptions()[7], c.valueAfter);
        }
        const bool moved = c.pads != 1;
        EXPECT_EQ(PauseSetup.sceneUpdateFlag, moved ? 1 : 0);
        EXPECT_EQ(w->delay, moved ? 2u : 0u);
        if (moved) {
            // The scene moves for two frames, then stands again.
            pauseControllerStep(0);  // step 0
            pauseControllerStep(0);
            EXPECT_EQ(PauseSetup.sceneUpdateFlag, 1);
            pauseControllerStep(0);
            EXPECT_EQ(PauseSetup.sceneUpdateFlag, 0);
        }
        pauseEvSetCancel(w->task);
        pauseControllerEnd(0);
    }
    dbBlocks.block[0] = nullptr;
}

TEST_F(ItemScreens, HidingTheMatchKeepsTheReadoutAndTheIndicatorForTheReturn) {
    hudDistance.flags = 1;
    hudDistance.shownValue = 23;
    DisplayOptionsWord = uint16_t(1u << 9);
    MatchHideSave save{};
    pauseHideMatch(1, &save);
    EXPECT_EQ(save.distanceShown, 1);
    EXPECT_EQ(save.distanceValue, 23);
    EXPECT_EQ(save.sideIndicator, 1);
    EXPECT_EQ(fxIsEnabled(), 0);
    EXPECT_EQ(objGetSceneActive(), 0) << "the scene is neither drawn";
    EXPECT_EQ(objGetSceneUpdate(), 0) << "nor moved";
    objSetSceneUpdate(1);
    // The screen changes what it shows; the return puts it back.
    DisplayOptionsWord = 0;
    hudDistance.wantedValue = -1;
    save.distanceValue = 23;
    pauseHideMatch(0, &save);
    EXPECT_EQ(objGetSceneActive(), 1);
    EXPECT_EQ(objGetSceneUpdate(), 0) << "drawn again, standing still behind the menu";
    EXPECT_EQ(hudDistance.wantedValue, 23);
    EXPECT_EQ(DisplayOptionsWord & (1u << 9), 1u << 9);
    EXPECT_EQ(fxIsEnabled(), 1);

    // A read-out of 0 is not shown again; the menu lock keeps the match hidden
    // but the effects come back.
    hudDistance.wantedValue = -1;
    save.distanceValue = 0;
    pauseHideMatch(0, &save);
    EXPECT_EQ(hudDistance.wantedValue, -1);
    DisplayOptionsWord = 0;
    save.distanceValue = 40;
    PauseSetup.menuLock = 1;
    pauseHideMatch(1, nullptr);
    pauseHideMatch(0, &save);
    EXPECT_EQ(hudDistance.wantedValue, -1);
    EXPECT_EQ(DisplayOptionsWord, 0);
    EXPECT_EQ(fxIsEnabled(), 1);
    PauseSetup.menuLock = 0;
}

// The in-match screens hide the pause list and the match while they stand
// and bring both back as they close.
TEST_F(ItemScreens, TheScreensCallBacksHideAndShowTheListAndTheMatch) {
    Layout2D* items = mnPageLayout(&mnPauseWork->page, kPauseItemsLayout);
    ASSERT_NE(items, nullptr);
    for (void (*show)(int) : {pauseSettingsShow, pauseControllerShow}) {
        show(0);
        EXPECT_EQ(sprLayoutIsVisible(items), 0);
        EXPECT_EQ(objGetSceneActive(), 0);
        show(1);
        EXPECT_NE(sprLayoutIsVisible(items), 0);
        EXPECT_EQ(objGetSceneActive(), 1);
    }
}

// The settings screens take the whole pause menu layer away, the window's
// frame and row panel with the list, and give back only what was shown: a
// layout the menu keeps hidden stays hidden, and a second hide keeps what
// the first one saw.
TEST_F(ItemScreens, TheSettingsScreensHideThePauseWindowWholeAndBringBackWhatWasShown) {
    Layout2D* frame = mnPageLayout(&mnPauseWork->page, kPauseFrameLayout);
    Layout2D* rows = mnPageLayout(&mnPauseWork->page, kPauseRowsLayout);
    Layout2D* online = mnPageLayout(&mnPauseWork->page, kPauseOnlineLayout);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(online, nullptr);
    ASSERT_NE(sprLayoutIsVisible(frame), 0);
    sprLayoutSetVisible(rows, 0);  // one the menu has hidden itself
    pauseSettingsShow(0);
    EXPECT_EQ(sprLayoutIsVisible(frame), 0) << "the frame would stand over the screen";
    for (int i = 0; i < mnPauseWork->page.objectCount; i++) {
        const Layout2D* layout = mnPageLayout(&mnPauseWork->page, i);
        EXPECT_TRUE(!layout || !sprLayoutIsVisible(layout)) << "layout " << i;
    }
    pauseSettingsShow(0);
    pauseSettingsShow(1);
    EXPECT_NE(sprLayoutIsVisible(frame), 0) << "back with the menu";
    EXPECT_EQ(sprLayoutIsVisible(rows), 0) << "hidden before, hidden after";
    EXPECT_EQ(sprLayoutIsVisible(online), 0) << "offline the online layouts stay down";
    sprLayoutSetVisible(rows, 1);
    pauseSettingsShow(0);
    EXPECT_EQ(sprLayoutIsVisible(rows), 0);
    pauseSettingsShow(1);
    EXPECT_NE(sprLayoutIsVisible(rows), 0);
}

TEST_F(ItemScreens, ShootoutHoldsTheControllerScreenUntilItsMotionsAreLoaded) {
    PauseSetup.kind = 0;
    EXPECT_EQ(pauseControllerMayProceed(), 1);
    for (uint8_t kind : {3, 4}) {
        PauseSetup.kind = kind;
        pauseItemController(0, 0, 0, -1);  // the two-frame start-up begins
        EXPECT_EQ(pauseControllerMayProceed(), 0);
        EXPECT_EQ(pauseControllerMayProceed(), 0);
        EXPECT_EQ(pauseControllerMayProceed(), 0) << "slot 3 not loaded";
        auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
        pauseEvSetCancel(w->task);
        pauseControllerEnd(0);
    }
}

}  // namespace
