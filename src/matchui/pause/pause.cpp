// The pause control: the pause flags, the pause's set-up for a match, the
// pause button of each pad in use, the automatic pause of a pulled-out pad,
// the pause sequence (jingle, menu, resume) and "PauseEvSet".
#include "matchui/pause/pause.h"

#include <cstring>
#include <initializer_list>

#include "database/database.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/onlinereserve.h"
#include "matchui/result/restask.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/objmodel.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/menuservices.h"
#include "ui/padev.h"
#include "runtime/memory.h"
#include "runtime/resslot.h"
#include "ui/pausemenu.h"
#include "ui/ui.h"

// A pause is allowed until the pause's set-up hands the flag to the match.
PauseFlagsRecord PauseFlags = {1, 0, 0, 0};
PauseSetupState PauseSetup;
uint8_t& resQuitState = ResultState.quitState;

const uint8_t PausePadBit[PAUSE_PADS] = {0, 4, 1, 2, 3, 5, 6, 7};
const uint8_t PauseBitPad[PAUSE_PADS] = {0, 2, 3, 4, 1, 5, 6, 7};

namespace {

constexpr int kPauseButton = 14, kPressKind = 0;
constexpr uint32_t kPauseJingle = 0x8C008004;
constexpr uint32_t kPauseCommand = 0x82000000;  // the driver holds the match's sound
constexpr uint32_t kOutputStereo = 0x82000003, kOutputMono = 0x82000004;
constexpr int kPauseHeap = 11;      // the heap the pause menus allocate from
constexpr int kPauseRoomSlot = 5;   // the motion-data slot the menus' data displaces
constexpr int kShootoutSlot = 6, kShootoutGroup = 18;
constexpr uint8_t kNoPad = 255, kComputerPad = 8;
constexpr uint32_t kRescanPhase = 3;  // the frame of eight on which a lost pad is looked for again

// Sound option bytes.
constexpr int kOptOutput = 0, kOptVoice = 2, kOptStreamA = 3, kOptStreamB = 4;
// Game option bytes of the camera.
constexpr int kOptCameraKind = 5, kOptCameraZoom = 6, kOptCameraValue = 7;

// The pause screens' data: the menu pictures of menu file 101, the pause
// layout and the pause texts of language pack 12, in the match's menu heap
// beside the overlay's.
constexpr int8_t kLoadArea = 2;
constexpr int kPauseResources = 3;
constexpr MnResEntry kPauseResourceList[kPauseResources] = {{MN_RES_ENTRY_TEXPACK, 101, kLoadArea},
                                                           {MN_RES_ENTRY_LAYOUT, MP_PAUSE_LAYOUT, kLoadArea},
                                                           {MN_RES_ENTRY_TEXT_PACK, 12, kLoadArea}};

// The fixed key table of the pause menus: button and event kind per slot.
struct MenuKey {
    uint8_t button, kind;
};
constexpr MenuKey kMenuKeys[PAUSE_MENU_KEYS] = {{5, 0}, {6, 0}, {0, 1}, {1, 1}, {3, 1}, {2, 1}, {7, 1}, {8, 1}, {11, 0}};

// The online match: its mode, or (while the online modes stand in) a live link, as the pause menu reads it.
bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
// The pad slots whose device answers now.
uint32_t padConnectedMask() { return padActivePorts(); }
bool quitPending() { return resQuitState != 0; }

bool inShootout() {
    return sysGroupSlotGetGroup(kShootoutSlot) == kShootoutGroup && mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT;
}

// The competition check of the pause kinds: the competitions answer no
// until they are built.
int competitionCheck() { return 0; }

bool padInUse(int pad) {
    if (online()) return pad == 0;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot == pad) return true;
    return false;
}

int32_t pauseEvMain(void* work) {
    PauseEvSetWork* w = static_cast<PauseEvSetWork*>(work);
    if (w->cancelled) return 1;
    if (!w->step || !w->step(w->argument)) return 0;
    if (w->end) w->end(w->argument);
    return 1;
}

}  // namespace

int pauseGetKind() {
    const uint32_t mode = mtGameModeWord;
    const bool shootout = inShootout();
    if (mode == 5) {
        switch (mtMode5SubMode()) {
        case 0: return mtMode5SubKind() == 1 ? 8 : 5;
        case 1:
        case 2: return 6;
        case 4: return 7;
        case 5: return 9;
        case 3: return 10;
        default: return 0;
        }
    }
    if (mode == 1 || mode == 4 || mode == 14) return shootout ? 4 : competitionCheck() == 1 ? 1 : 2;
    if (mode == 2) return shootout ? 4 : 2;
    if (mode == 7) return 3;
    if (online()) return 11;
    return shootout ? 3 : 0;
}

int pauseShootoutSeq(int level) {
    return sysGroupSlotGetGroup(kShootoutSlot) == kShootoutGroup ? mtGetSeqState(level) : -1;
}

void pauseLoadResources() {
    if (PauseSetup.kind != PAUSE_KIND_NONE) return;
    if (const uint8_t* o = dbGetSoundOptions()) {
        SD_call(o[kOptOutput] == 1 ? kOutputStereo : kOutputMono);
        sndSetVoiceVolume(o[kOptVoice]);
        sndSetStreamVolumeB(o[kOptStreamB]);
        sndSetStreamVolumeA(o[kOptStreamA]);
    }
    // The pause's camera options start from the ones the game options keep.
    if (const uint8_t* o = dbGetGameOptions()) {
        PauseSetup.savedCamera[0] = o[kOptCameraKind];
        PauseSetup.savedCamera[1] = o[kOptCameraValue];
        PauseSetup.savedCamera[2] = o[kOptCameraZoom];
    }
    mnResRequest(kPauseResourceList, kPauseResources);
    PauseSetup.kind = PauseSetup.kindCopy = uint8_t(pauseGetKind());
}

void pauseReleaseResources() {
    if (PauseSetup.kind == PAUSE_KIND_NONE) return;
    pauseStop();
    mnResRelease(kPauseResourceList, kPauseResources);
    resClearFlowFlags();
    PauseSetup.layoutDef = nullptr;
    PauseSetup.kind = PauseSetup.kindCopy = PAUSE_KIND_NONE;
}

// A page built before the pause's set-up kept the layout (a screen of its
// own, outside a match) finds it loaded.
LayoutDef* pauseLayoutDef() {
    return PauseSetup.layoutDef ? PauseSetup.layoutDef : sprLayoutDefFind(MP_PAUSE_LAYOUT);
}

uint16_t pauseBuildPadMask() {
    uint16_t mask = 0;
    for (int pad = 0; pad < PAUSE_PADS; pad++)
        if (padInUse(pad)) mask = uint16_t(mask | 1u << PausePadBit[pad]);
    PauseSetup.padMask = mask;
    return mask;
}
int pauseCountHumanPads() {
    int n = 0;
    for (int pad = 0; pad < PAUSE_PADS; pad++) n += padInUse(pad) ? 1 : 0;
    return n;
}
int pauseCountActivePads() {
    int n = 0;
    for (const PadControlRecord& r : PadControlRecords) n += r.padSlot < kComputerPad ? 1 : 0;
    return n;
}
int pausePadSlot(int pad) {
    if (online()) return pad == 0 ? 0 : -1;
    for (int i = 0; i < PAD_CONTROL_RECORDS; i++)
        if (PadControlRecords[i].padSlot == pad) return i;
    return -1;
}
int pauseFindPadOfSide(int side) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot != kNoPad && r.padSlot != kComputerPad && r.team == side) return r.padSlot;
    return -1;
}
int pausePadSide(int pad) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot == pad) return r.team & 1;
    return 0;
}

int pauseRegisterPadHandlers() {
    pauseBuildPadMask();
    int n = 0;
    for (int pad = 0; pad < PAUSE_PADS; pad++) {
        if (PauseSetup.padHandlers[pad] > 0) mnPadEvRemove(PauseSetup.padHandlers[pad]);
        PauseSetup.padHandlers[pad] = -1;
        if (!padInUse(pad)) continue;
        // Online the button only reserves a pause for the next stoppage.
        PauseSetup.padHandlers[pad] = mnPadEvSet(pad, kPauseButton, kPressKind, online() ? onlinePauseRequest : pauseRequest);
        n++;
    }
    // With no pad of the match known, the first pad pauses.
    if (n == 0) {
        PauseSetup.padHandlers[0] = mnPadEvSet(0, kPauseButton, kPressKind, pauseRequest);
        n = 1;
    }
    return n;
}

void pauseSetupStart() {
    PauseFlags.allowed = 0;
    PauseFlags.state = 0;
    PauseFlags.resultActive = 0;
    resQuitState = 0;
    PauseSetup.menuLock = 0;
    PauseSetup.onlineMenuFlag = PauseSetup.onlineForcedMenu = 0;
    OnlinePauseWork.peerReady0 = 1;
    LayoutDef* layout = sprLayoutDefFind(MP_PAUSE_LAYOUT);
    if (!layout || PauseSetup.started) return;
    for (int32_t& h : PauseSetup.padHandlers) h = -1;
    pauseRegisterPadHandlers();
    PauseSetup.layoutDef = layout;
    PauseSetup.started = 1;
    PauseSetup.seqStep = 0;
    PauseSetup.setupTask = taskCreate(nullptr, pauseSetupMain, nullptr, 0, 0, "Pausesetup");
    if (PauseSetup.setupTask) taskAddUpdate(PauseSetup.setupTask);
    // The online match watches its peer's pause requests in place of lost pads.
    if (!online()) {
        PauseSetup.padLossTask = taskCreate(nullptr, pauseWatchPadLoss, nullptr, 0, 0, "Pausesetup");
        if (PauseSetup.padLossTask) taskAddUpdate(PauseSetup.padLossTask);
    } else {
        PauseSetup.onlineWatchTask = taskCreate(nullptr, onlinePauseWatch, nullptr, 0, 0, "Pausesetup");
        if (PauseSetup.onlineWatchTask) taskAddUpdate(PauseSetup.onlineWatchTask);
    }
}

void pauseStop() {
    for (TaskRecord** t : {&PauseSetup.setupTask, &PauseSetup.padLossTask, &PauseSetup.onlineWatchTask}) {
        if (*t) taskKill(*t);
        *t = nullptr;
    }
    for (int32_t& h : PauseSetup.padHandlers) {
        if (h > 0) mnPadEvRemove(h);
        h = -1;
    }
    PauseFlags.allowed = PauseFlags.state = 0;
    PauseSetup.started = 0;
}

int32_t pauseRequest(int pad, int, int, int32_t) {
    if (PauseSetup.padLossPending) return 0;
    PauseSetup.portScan = padScanPorts();
    if (PauseFlags.allowed != 1 || PauseFlags.state != 0 || quitPending()) return 0;
    // Never in the middle of a screen fade, nor at the end of one that left the
    // screen black (a restart's scene loading its motions): the menu would
    // stand under the cover, a black picture for as long as the pause lasts.
    if (!sysFadeIsIdle() || !grFadeIsClear()) return 0;
    mnPadEvSuspendAll();
    PauseFlags.pad = uint8_t(pad);
    PauseSetup.seqStep = 0;
    PauseFlags.state = 1;
    return 0;
}

int32_t pauseSetupMain(void*) {
    if (PauseFlags.state == 0) return 0;
    if (PauseSetup.fadeInDelay && --PauseSetup.fadeInDelay == 0) sysFade(0, 64);
    if (PauseFlags.resultActive) return 0;
    if (!online()) {
        if (!PauseSetup.onlineForcedMenu || PauseSetup.onlineMenuFlag) pauseSequenceStep();
    } else if (PauseSetup.onlineMenuFlag) {
        pauseSequenceStep();
    }
    return 0;
}

void pauseSequenceStep() {
    PauseSetup.seqFrames++;
    switch (PauseSetup.seqStep) {
    case 0:
        SD_call(kPauseJingle);
        if (!online()) SD_call(kPauseCommand);
        PauseSetup.seqStep = 1;
        return;
    case 1:
        objSetSceneUpdate(PauseSetup.sceneUpdateFlag);
        if (mnPauseOpen() != 1) return;
        if (!online()) lineupSaveTakers();
        PauseSetup.seqStep = 2;
        return;
    default:
        break;
    }
    objSetSceneUpdate(PauseSetup.sceneUpdateFlag);
    if (PauseSetup.sceneUpdateFlag) {
        // A camera option changed in a menu: the paused picture films with it in this frame.
        if (PauseSetup.cameraChanged) {
            CameraTypeOption = camTypeFromOption(PauseSetup.savedCamera[0]);
            CameraLockPad = PauseSetup.savedCamera[1] < CAM_LOCK_OFF ? PauseSetup.savedCamera[1] : CAM_LOCK_OFF;
            CameraZoomOption = PauseSetup.savedCamera[2];
            PauseSetup.cameraChanged = 0;
        }
        camRefreshNow();
    }
    if (PauseFlags.state != 2) {
        if ((PauseSetup.padMask & ~padConnectedMask()) && taskFrameCountGet() % 8 == kRescanPhase)
            PauseSetup.portScan = padScanPorts();
        return;
    }
    if (!fileQueuesIdle() || pauseMenuHeapBusy()) return;
    if (!online() && !PauseSetup.skipLineupCommit) lineupCommitAfterPause();
    PauseSetup.skipLineupCommit = 0;
    objSetSceneUpdate(1);
    if (PauseSetup.menuRefs) PauseSetup.menuRefs--;
    if (PauseSetup.onlineForcedMenu) {
        PauseSetup.onlineMenuFlag = 0;
        return;
    }
    if (online()) {
        // The peer learns that this side's full pause menu is over.
        PauseSetup.onlineMenuFlag = 0;
        netRaiseEvent(&netEvents, 0, netOwnPlayerId(), 4, 0, 1);
        return;
    }
    PauseFlags.state = quitPending() ? 3 : 0;
    PauseSetup.seqStep = 0;
}

int32_t pauseWatchPadLoss(void*) {
    if (online() || PauseFlags.allowed != 1 || PauseFlags.state != 0 || quitPending()) return 0;
    uint32_t lost = PauseSetup.padMask & ~padConnectedMask() & 0xFF;
    if (!lost) {
        PauseSetup.padLossPending = 0;
        return 0;
    }
    if (!PauseSetup.padLossPending) {
        PauseSetup.portScan = padScanPorts();
        PauseSetup.padLossPending = 1;
        return 0;
    }
    PauseSetup.padLossPending = 0;
    // A multitap pulled out: every slot of its port counts as lost.
    if ((PauseSetup.padMask & 0x0E) && (PauseSetup.portScan & 0x0F) != 0x0F) lost |= PauseSetup.padMask & 0x0F;
    if ((PauseSetup.padMask & 0xE0) && (PauseSetup.portScan & 0xF0) != 0xF0) lost |= PauseSetup.padMask & 0xF0;
    int bit = 0;
    while (bit < PAUSE_PADS && !(lost & 1u << bit)) bit++;
    if (bit >= PAUSE_PADS) return 0;
    pauseRequest(PauseBitPad[bit], kPauseButton, kPressKind, -1);
    PauseSetup.pausedByPadLoss = 1;
    return 0;
}

TaskRecord* pauseEvSetStart(PauseEvRoutine step, PauseEvRoutine end, uint32_t argument) {
    TaskRecord* t = taskCreate(nullptr, pauseEvMain, nullptr, sizeof(PauseEvSetWork), 0, "PauseEvSet");
    if (!t) return nullptr;
    PauseEvSetWork* w = static_cast<PauseEvSetWork*>(taskGetWork(t));
    if (w) *w = PauseEvSetWork{0, step, end, argument};
    taskAddUpdate(t);
    return t;
}
void pauseEvSetCancel(TaskRecord* task) {
    if (PauseEvSetWork* w = static_cast<PauseEvSetWork*>(taskGetWork(task))) w->cancelled = 1;
}

void pauseMenuKeysSet(int pad, int32_t* handles, const PadEvCallback* routines, int count) {
    if (count > PAUSE_MENU_KEYS) count = PAUSE_MENU_KEYS;
    for (int i = 0; i < count; i++) {
        if (!routines[i] || pad < 0 || pad >= PAUSE_PADS) {
            handles[i] = -1;
            continue;
        }
        handles[i] = mnPadEvSet(pad, kMenuKeys[i].button, kMenuKeys[i].kind, routines[i]);
    }
}
void pauseMenuKeysRemove(int32_t* handles, int count, int32_t keep) {
    for (int i = 0; i < count; i++) {
        if (handles[i] <= 0 || handles[i] == keep) continue;
        mnPadEvRemove(handles[i]);
        handles[i] = -1;
    }
}

void pauseMenuAcquire() {
    if (PauseSetup.menuRefs++ != 0) return;
    PauseSetup.kind = uint8_t(pauseGetKind());
    // The pause menus' data needs the room of motion-data slot 5, but in a shoot-out.
    if (PauseSetup.kind != 3 && PauseSetup.kind != 4) resRelease(kPauseRoomSlot);
}
void pauseMenuRelease() {
    if (PauseSetup.menuRefs) PauseSetup.menuRefs--;
}
int pauseMenuHeapBusy() { return PauseSetup.menuRefs > 1 ? 0 : int(memGetHeapLiveCount(kPauseHeap)); }
int pausePadLossPending() { return PauseSetup.pausedByPadLoss; }
void pausePadLossClear() { PauseSetup.pausedByPadLoss = 0; }

void pauseReset() {
    PauseFlags = PauseFlagsRecord{1, 0, 0, 0};
    PauseSetup = PauseSetupState{};
    resQuitState = 0;
}
