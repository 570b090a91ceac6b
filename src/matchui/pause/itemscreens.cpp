/*
 * Opens and runs the screens behind the pause menu's team set-up, controller and settings items.
 * An item suspends the pad events, puts a zeroed work into PauseSetup.itemWork and starts a step
 * and an end routine; the step advances a small state number and returns 1 when finished, and the
 * end resumes the events and frees the work. Other functions here hide the match and the menu
 * layer behind such a screen and bring them back. In the mode five kinds the controller and
 * settings items push a mode five screen and wait for its group to return instead of stepping the
 * screen themselves.
 */
#include "matchui/pause/itemscreens.h"

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/teamai/controllers.h"
#include "matchui/menus/padsides.h"
#include "matchui/result/restask.h"
#include "matchui/menupages.h"
#include "matchui/menus/pausescreens.h"
#include "matchui/overlay/gauges.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/plates.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "modes/modefive/modefive.h"
#include "modes/modefive/screens.h"
#include "modes/teamsetup/screen.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "render/scenefx.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/resqueue.h"
#include "ui/resultflow.h"

namespace {

constexpr uint8_t kFadeKind = 1, kFadeSpeed = 64;
constexpr int kMotionSlotTeamSetup = 1, kMotionSlotShootout = 3;
constexpr int kTeamSetupGroup = 5, kMode5Group = 4, kMode5GroupSlot = 4;
constexpr int kOnlineMenuGroup = 1, kOnlineMenuGroupSlot = 3;
constexpr uint32_t kMode5Step = 4;
constexpr uint32_t kM5ScreenTeamSetup = 3, kM5ScreenController = 4, kM5ScreenSettingsA = 5, kM5ScreenSettingsB = 6;
constexpr uint32_t kTeamSetupMode5Flags = 3, kTeamSetupOnlineBit = 64;
constexpr int32_t kBothSides = -1;
// Bit 9 of DisplayOptionsWord belongs to overlay element 9; pauseHideMatch saves the bit and hands
// it back by element number.
constexpr uint16_t kSideIndicatorBit = 1u << 9;
constexpr int kSideIndicatorElement = 9;
constexpr uint32_t kControllerDelay = 2, kMayProceedStartUp = 2;
constexpr uint8_t kCameraNoPad = 8, kCameraKind12 = 12, kCameraKind2 = 2;
constexpr int kNameTagPresetHidden = 1, kNameTagPresetShown = 2;

bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
bool resultSeq() { return PauseFlags.resultActive != 0; }
bool mode5Kind(uint8_t kind) { return kind >= 5 && kind <= 10; }
bool mode5TeamSetupKind(uint8_t kind) { return kind == 5 || kind == 8; }
// Online, the time of the pause has run out or the link is busy.
bool onlineRefuses() { return online() && (onlTimerRemaining() == 0 || onlInputBlocked()); }

uint8_t gOnlineOverlayFlag;
// Points to the same block as PauseSetup.itemWork, but only for the team set-up, which lets
// pauseTeamSetupIdle tell this screen from the others that use the shared pointer.
PauseTeamSetupWork* gTeamSetup;  // the team set-up's work while it exists
uint32_t gMayProceedFrames;

void decideSound() {
    if (!sndResultSeqActive()) SD_call(PAUSE_DECIDE_SOUND);
}

void pushMode5Screen(uint32_t screen) {
    M5StepRecord* r = m5StepRecord();
    r->step = kMode5Step;
    m5PushScreen(r, screen);
}

// The shared pointer changes only on success. The block comes zeroed, which is what starts every
// screen at step 0 with no delay.
void* allocWork(size_t size) {
    void* w = memCalloc(1, size);
    if (w) PauseSetup.itemWork = w;
    return w;
}
// Clearing the pointer matters as much as freeing: the step routines treat null as finished.
void freeWork() {
    memFree(PauseSetup.itemWork);
    PauseSetup.itemWork = nullptr;
}

// The pad the pause is carried on when the pausing one lost its side.
int padOfSideOrFirst() {
    int pad = pauseFindPadOfSide(0);
    if (pad < 0) pad = pauseFindPadOfSide(1);
    return pad < 0 ? 0 : pad;
}

void onlineTagsOnPreset(int preset) {
    onlNameTag1SetLayout(preset);
    onlNameTag2SetLayout(preset);
}

// The settings and controller items share their opening.
template <typename Work>
Work* openScreen(int pad, PauseEvRoutine step, PauseEvRoutine end, uint32_t screen) {
    mnPadEvSuspendAll();
    Work* w = static_cast<Work*>(allocWork(sizeof(Work)));
    if (!w) {
        mnPadEvResumeAll();
        return nullptr;
    }
    decideSound();
    (void)pad;
    if (mode5Kind(PauseSetup.kind)) {
        w->useMode5Group = 1;
        pushMode5Screen(screen);
    }
    w->task = pauseEvSetStart(step, end, 0);
    return w;
}

}  // namespace

// Hides or restores the match behind a screen. During the result sequence the result display is
// switched instead of the match overlay. save may be null, in which case the distance display and
// the side indicator are neither recorded nor put back.
void pauseHideMatch(int hide, MatchHideSave* save) {
    const uint8_t kind = PauseSetup.kind;
    const bool extraKind = (kind == 6 || kind == 9) && m5GetSubMode() == 1;
    if (hide) {
        objSetSceneActive(0);
        objSetSceneUpdate(0);
        fxSetEnabled(0);
        if (!resultSeq()) {
            if (save) {
                save->distanceShown = uint8_t(hudDistanceWanted());
                save->distanceValue = hudDistanceValue();
                save->sideIndicator = (DisplayOptionsWord & kSideIndicatorBit) ? 1 : 0;
            }
            if (kind == 7) m5HideElementA();
            if (extraKind) m5HideElementB();
            mtHudRequest00Set(0);
        } else {
            mnResultShow(0);
        }
        if (online() && !resultSeq()) {
            // Seen from the menu the two players stand the other way round.
            onlNameTag1SetText(onlGetGuestPlayerName());
            onlNameTag2SetText(onlGetHostPlayerName());
            onlineTagsOnPreset(kNameTagPresetHidden);
            gOnlineOverlayFlag = 1;
        }
        return;
    }
    if (online()) gOnlineOverlayFlag = 0;
    if (resultSeq()) {
        mnResultShow(1);
        if (ResultState.online) {
            onlineTagsOnPreset(kNameTagPresetHidden);
            fxSetEnabled(1);
        }
        return;
    }
    // With the menu lock set, the scene and the overlay stay hidden and only the effects are
    // enabled again.
    if (!PauseSetup.menuLock) {
        objSetSceneActive(1);
        // The scene is active again, but its updating stays off.
        objSetSceneUpdate(0);
        mtHudRequest00Set(1);
        if (kind == 7) m5ShowElementA();
        if (extraKind) m5ShowElementB();
        // Restored only if the distance was showing with a positive value when the match was
        // hidden.
        if (save && save->distanceShown && save->distanceValue > 0) hudDistanceSetValue(save->distanceValue);
        if (save) mnHudShowElement(kSideIndicatorElement, save->sideIndicator);
        if (online()) onlineTagsOnPreset(kNameTagPresetShown);
    }
    fxSetEnabled(1);
}

namespace {
// The pause menu's layouts that were up when a settings screen hid the layer;
// only those come back, so layouts the menu keeps hidden stay hidden.
uint64_t gLayerShownMask;
uint8_t gLayerHidden;  // a second hide keeps the first one's mask
// One bit of the 64-bit mask stands for one page object, so a larger page would shift past its
// end.
static_assert(MN_PAGE_OBJECTS_MOST <= 64);

// Hiding records the visible layouts and switches them off: with only layouts 0 and 2 up the mask
// becomes 5, and showing brings back those two. Showing without an earlier hide finds an empty
// mask and changes no layout.
void pauseLayerShow(uint8_t show) {
    PauseMenuWork* w = mnPauseWork;
    if (!w || (!show && gLayerHidden)) return;
    MatchMenuPage& page = w->page;
    for (int i = 0; i < page.objectCount && i < MN_PAGE_OBJECTS_MOST; i++) {
        Layout2D* layout = mnPageLayout(&page, i);
        if (!layout) continue;
        const uint64_t bit = uint64_t(1) << i;
        if (!show) {
            gLayerShownMask = sprLayoutIsVisible(layout) ? gLayerShownMask | bit : gLayerShownMask & ~bit;
            sprLayoutSetVisible(layout, 0);
        } else if (gLayerShownMask & bit) {
            sprLayoutSetVisible(layout, 1);
        }
    }
    gLayerHidden = show ? 0 : 1;
    if (show) gLayerShownMask = 0;
}
}  // namespace

// Forgets the state without freeing anything. A hidden flag left set would make the next hide
// return at once, and an old team set-up pointer would keep pauseTeamSetupIdle at 0.
void pauseItemScreensReset() {
    gOnlineOverlayFlag = 0;
    gLayerShownMask = 0;
    gLayerHidden = 0;
    gTeamSetup = nullptr;
    gMayProceedFrames = 0;
}

// The whole pause menu layer goes with the list: its frame and rows would
// otherwise stand over the settings screen.
void pauseSettingsShow(int show) {
    pauseLayerShow(uint8_t(show ? 1 : 0));
    mnPauseShow(uint8_t(show ? 1 : 0));
    // No save is passed, so the distance value and the side indicator are left as they are on the
    // way back.
    pauseHideMatch(!show, nullptr);
}

void pauseControllerShow(int show) {
    auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
    mnPauseShow(uint8_t(show ? 1 : 0));
    pauseHideMatch(!show, w ? &w->save : nullptr);
    // With exactly one active pad the camera needs no correction. With none, the no-pad value 8 is
    // stored and the saved camera set again; with several, camera kind 12 is replaced by 2.
    if (!show || pauseCountActivePads() == 1) return;
    if (pauseCountActivePads() == 0) {
        PauseSetup.savedCamera[1] = kCameraNoPad;
        hudOptSetCamera(PauseSetup.savedCamera[0]);
    } else if (PauseSetup.savedCamera[0] == kCameraKind12) {
        PauseSetup.savedCamera[0] = kCameraKind2;
        hudOptSetCamera(PauseSetup.savedCamera[0]);
    }
    // Lets the scene update for a moment so the camera change can take effect. pauseControllerStep
    // counts the delay down, switches the update off on its second call and polls the screen from
    // the third.
    if (w) w->delay = kControllerDelay;
    PauseSetup.sceneUpdateFlag = 1;
    hudOptSetSceneUpdate(1);
}

// Only kinds 3 and 4 have to wait. Their first two calls return 0 whatever the load state, and
// from the third on the answer is whether the motion slot is loaded. pauseItemController restarts
// the count.
int pauseControllerMayProceed() {
    const uint8_t kind = PauseSetup.kind;
    if (kind != 3 && kind != 4) return 1;
    if (gMayProceedFrames < kMayProceedStartUp) {
        gMayProceedFrames++;
        return 0;
    }
    return resIsLoaded(kMotionSlotShootout) ? 1 : 0;
}

int pauseOnlineMenuDone() {
    if (sysGroupSlotGetGroup(kOnlineMenuGroupSlot) != kOnlineMenuGroup) return 0;
    return PauseSetup.onlineMenuFlag ? 1 : 0;
}

// --- team set-up ---

int32_t pauseItemTeamSetup(int, int, int, int32_t) {
    if (onlineRefuses()) return PADEV_CONSUMED;
    mnPadEvSuspendAll();
    auto* w = static_cast<PauseTeamSetupWork*>(allocWork(sizeof(PauseTeamSetupWork)));
    if (!w) {
        mnPadEvResumeAll();
        return PADEV_CONSUMED;
    }
    gTeamSetup = w;
    decideSound();
    w->task = pauseEvSetStart(pauseTeamSetupStep, pauseTeamSetupEnd, 0);
    return PADEV_CONSUMED;
}

int pauseTeamSetupIdle() { return gTeamSetup ? 0 : 1; }

// Runs the team set-up as a chain: fade out and hide, load once the file queues are idle, start,
// step until done, restore. Each wait returns 0 and leaves the step number unchanged, so the next
// call resumes at the same place.
int32_t pauseTeamSetupStep(uint32_t) {
    auto* w = static_cast<PauseTeamSetupWork*>(PauseSetup.itemWork);
    if (!w) return 1;
    const uint8_t kind = PauseSetup.kind;
    switch (w->step) {
    case 0:
        w->step = 1;
        [[fallthrough]];
    case 1:
        if (!sprScreenFade(kFadeKind, kFadeSpeed)) return 0;  // until the screen is black
        resCancel(kMotionSlotTeamSetup);
        if (!resultSeq()) mnPauseShow(0);
        // Comes after the fade has finished, so the match does not vanish in view. The same save
        // goes back in at step 5.
        pauseHideMatch(1, &w->save);
        w->step = 2;
        return 0;
    case 2:
        if (!fileQueuesIdle()) return 0;
        if (mode5TeamSetupKind(kind)) pushMode5Screen(kM5ScreenTeamSetup);
        sysGroupActivate(kTeamSetupGroup);
        tsLoadScreenResources(nullptr, 1);
        w->step = 3;
        return 0;
    case 3: {
        if (!fileQueuesIdle()) return 0;
        uint32_t flags = kTeamSetupMode5Flags;
        // Outside the mode five kinds bit 0 marks the result sequence and bit 6 an online match,
        // so both together give 65.
        if (!mode5TeamSetupKind(kind)) flags = (resultSeq() ? 1u : 0u) | (online() ? kTeamSetupOnlineBit : 0u);
        tsScreenStart(flags, kBothSides);
        w->step = 4;
        return 0;
    }
    case 4:
        // Online, the screen is asked to close when the flow must go on without it. The request
        // does not end it here: tsScreenStep still has to report the end, so the commit and the
        // group's release take place as usual.
        if (online() && (ResultState.flowFlagA || ResultState.flowFlagB ||
                         (PauseFlags.state == 1 && (PauseSetup.onlineForcedMenu || onlTimerRemaining() == 0 ||
                                                    onlInputBlocked()))))
            tsRequestClose();
        if (!tsScreenStep()) return 0;
        tsCommitScreen();
        sysGroupSlotDeactivate(int(sysGroupGetSlot(kTeamSetupGroup)));
        w->step = 5;
        [[fallthrough]];
    case 5:
        pauseHideMatch(0, &w->save);
        if (!resultSeq()) mnPauseShow(1);
        PauseSetup.fadeInDelay = PAUSE_FADE_IN_AFTER_TEAM_SETUP;
        // No case has this number, so a further call would fall to the default and return 1
        // without restoring twice.
        w->step = 8;
        return 1;
    default: return 1;
    }
}

int32_t pauseTeamSetupEnd(uint32_t) {
    mnPadEvResumeAll();
    freeWork();
    // Cleared together with the work; otherwise pauseTeamSetupIdle would go on reporting the
    // screen as open through a dangling pointer.
    gTeamSetup = nullptr;
    return 1;
}

// --- the controller screen ---

int32_t pauseItemController(int pad, int, int, int32_t) {
    if (PauseSetup.onlineForcedMenu) return PADEV_CONSUMED;
    auto* w = openScreen<PauseControllerWork>(pad, pauseControllerStep, pauseControllerEnd, kM5ScreenController);
    if (!w) return PADEV_CONSUMED;
    const int slot = pausePadSlot(pad);
    // A pad without a slot gives a negative index, which must not reach the records; side 0 stands
    // in.
    w->side = slot >= 0 ? PadControlRecords[slot].team : 0;
    taiBackupPadRecords();  // the controller assignment, to see what the screen changed
    hudPadNamesTake();
    gMayProceedFrames = 0;
    return PADEV_CONSUMED;
}

int32_t pauseControllerStep(uint32_t) {
    auto* w = static_cast<PauseControllerWork*>(PauseSetup.itemWork);
    if (!w) return 1;
    const uint8_t kind = PauseSetup.kind;
    switch (w->step) {
    case 0:
        // Lets through kinds 6, 7, 9 and 10 and anything above 10; the last group gets the side
        // lock but not the level floor.
        if (kind > 5 && kind != 8) {
            mmSideLockSet(1);
            if (kind == 6 || kind == 7 || kind == 9 || kind == 10) mmSideLevelFloorSet(1);
        }
        w->step = 1;
        return 0;
    case 1: {
        if (w->delay > 0) {
            if (--w->delay == 0) {
                PauseSetup.sceneUpdateFlag = 0;
                hudOptSetSceneUpdate(0);
            }
            return 0;
        }
        int done;
        // The forced online menu is tested first and on every call, so it takes over the end
        // condition even if it appears while the screen is already open.
        if (PauseSetup.onlineForcedMenu) done = pauseOnlineMenuDone();
        else if (w->useMode5Group)
            done = sysGroupSlotGetGroup(kMode5GroupSlot) == kMode5Group && sysGroupSlotActive(kMode5GroupSlot);
        else done = mmControllerScreenStep();
        if (!done) return 0;
        int pad = PauseFlags.pad;
        // The screen may have taken the pausing pad off its side. The menu then passes to another
        // pad, and PauseFlags.pad must name it before the keys are set anew.
        if (pausePadSlot(pad) < 0) {
            pad = padOfSideOrFirst();
            PauseFlags.pad = uint8_t(pad);
        }
        mnPadEvResumeAll();
        mnPauseRekey(pad);
        // Suspends again after the re-keying, so the resume in pauseControllerEnd still has its
        // counterpart.
        mnPadEvSuspendAll();
        hudPadNamesApply();
        w->step = 2;
        return 1;
    }
    default: return 1;
    }
}

int32_t pauseControllerEnd(uint32_t) {
    mnPadEvResumeAll();
    freeWork();
    mnPauseRefresh();
    PauseSetup.portScan = padScanPorts();
    return 1;
}

// --- the settings screens ---

namespace {
int32_t openSettings(int pad, int screenB) {
    if (PauseSetup.onlineForcedMenu) return PADEV_CONSUMED;
    auto* w = openScreen<PauseSettingsWork>(pad, pauseSettingsStep, pauseSettingsEnd,
                                            screenB ? kM5ScreenSettingsB : kM5ScreenSettingsA);
    // Written after the task has been started, which works because step 0 does not read it; only
    // step 1 chooses the screen by it.
    if (w) w->settingsB = uint8_t(screenB);
    return PADEV_CONSUMED;
}
}  // namespace

int32_t pauseItemSettingsA(int pad, int, int, int32_t) { return openSettings(pad, 0); }
int32_t pauseItemSettingsB(int pad, int, int, int32_t) { return openSettings(pad, 1); }

// Waits for idle file queues, then polls until the forced menu, the mode five group or the
// screen's own step function reports the end. Which of the two settings screens is stepped depends
// on settingsB.
int32_t pauseSettingsStep(uint32_t) {
    auto* w = static_cast<PauseSettingsWork*>(PauseSetup.itemWork);
    if (!w) return 1;
    switch (w->step) {
    case 0:
        if (!fileQueuesIdle()) return 0;
        w->step = 1;
        return 0;
    case 1: {
        int done;
        if (PauseSetup.onlineForcedMenu) done = pauseOnlineMenuDone();
        else if (w->useMode5Group)
            done = sysGroupSlotGetGroup(kMode5GroupSlot) == kMode5Group && sysGroupSlotActive(kMode5GroupSlot);
        else done = w->settingsB ? mmSettingsScreenBStep() : mmSettingsScreenAStep();
        if (!done) return 0;
        w->step = 2;
        return 1;
    }
    default: return 1;
    }
}

int32_t pauseSettingsEnd(uint32_t) {
    mnPadEvResumeAll();
    freeWork();
    return 1;
}
