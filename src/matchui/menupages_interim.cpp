// Least bodies of the match presentation's pause control, item tests and
// result page until they are built: the Start button of a pad that drives a
// side pauses the match (the logic stops) and the pause sequence plays the
// jingle, opens the pause menu and resumes once the menu has closed; the
// pause kind is 0 (offline) or 11 (online); the item tests allow what an
// offline match allows; the result page has nothing to show, and its first
// routine leaves at once (code 8); the match counts as finished while the
// result task runs, and quitting a competition match carries no warning.
#include "matchui/menupages.h"

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "matchui/pauseflags.h"
#include "net/transport/transport.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/pausemenu.h"
#include "ui/ui.h"

uint8_t mpResultRoutineDFlag;
uint8_t mpResultNoWaitFlag;
uint8_t mpOnlineSpectator;

namespace {

struct PauseEvSetWork {
    uint32_t cancelled;
    PauseEvRoutine step;
    PauseEvRoutine end;
    uint32_t argument;
};

// The fixed menu-key table: button and event kind of each slot.
constexpr int kKeys[MP_MENU_KEYS][2] = {{5, 0}, {6, 0}, {0, 1}, {1, 1}, {3, 1}, {2, 1}, {7, 1}, {8, 1}, {11, 0}};
constexpr int kPads = 8;
constexpr int kPauseHeap = 11;  ///< the heap the pause menus allocate from
constexpr uint32_t SND_JINGLE = 0x8c008004;
constexpr int kOnlineKind = 11;
constexpr int32_t kOnlineCountDown = 300;  ///< five seconds at 60 Hz

uint8_t gMenuRefs;
int32_t gPadHandlers[kPads] = {-1, -1, -1, -1, -1, -1, -1, -1};
TaskRecord* gSetupTask;
uint8_t gSeqStep;
uint16_t gPadMask;

int32_t evSetMain(void* work) {
    auto* w = static_cast<PauseEvSetWork*>(work);
    if (w->cancelled) return 1;
    if (!w->step || !w->step(w->argument)) return 0;
    if (w->end) w->end(w->argument);
    return 1;
}
int32_t evSetExit(void*) { return 1; }

bool padInUse(int pad) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot == pad) return true;
    return false;
}

// The pause sequence: the jingle, the menu, and the resume once it has closed.
int32_t setupMain(void*) {
    if (PauseFlags.state == 0 || PauseFlags.resultActive) return 0;
    switch (gSeqStep) {
    case 0:
        SD_call(SND_JINGLE);
        mtPauseByte = 1;
        gSeqStep = 1;
        break;
    case 1:
        if (mnPauseOpen()) gSeqStep = 2;
        break;
    default:
        if (PauseFlags.state == 2 && fileQueuesIdle()) {
            mtPauseByte = 0;
            PauseFlags.state = 0;
            gSeqStep = 0;
        }
        break;
    }
    return 0;
}

}  // namespace

void pauseMenuAcquire() { gMenuRefs++; }
void pauseMenuRelease() {
    if (gMenuRefs) gMenuRefs--;
}
int pauseMenuHeapBusy() { return gMenuRefs > 1 ? 0 : int(memGetHeapLiveCount(kPauseHeap)); }
int pauseGetKind() { return netIsActive() ? kOnlineKind : 0; }
LayoutDef* pauseLayoutDef() { return sprLayoutDefFind(MP_PAUSE_LAYOUT); }
int pausePadLossPending() { return 0; }
void pausePadLossClear() {}

TaskRecord* pauseEvSetStart(PauseEvRoutine step, PauseEvRoutine end, uint32_t argument) {
    TaskRecord* t = taskCreate(nullptr, evSetMain, evSetExit, sizeof(PauseEvSetWork), 0, "PauseEvSet");
    if (!t) return nullptr;
    auto* w = static_cast<PauseEvSetWork*>(taskGetWork(t));
    w->step = step;
    w->end = end;
    w->argument = argument;
    taskAddUpdate(t);
    return t;
}
void pauseEvSetCancel(TaskRecord* task) {
    if (task) static_cast<PauseEvSetWork*>(taskGetWork(task))->cancelled = 1;
}

void pauseMenuKeysSet(int pad, int32_t* handles, const PadEvCallback* routines, int count) {
    if (!handles || !routines) return;
    for (int i = 0; i < count && i < MP_MENU_KEYS; i++)
        handles[i] = pad >= 0 && pad < kPads && routines[i] ? mnPadEvSet(pad, kKeys[i][0], kKeys[i][1], routines[i])
                                                            : -1;
}
void pauseMenuKeysRemove(int32_t* handles, int count, int32_t keep) {
    if (!handles) return;
    for (int i = 0; i < count; i++) {
        if (handles[i] == keep || handles[i] < 0) continue;
        mnPadEvRemove(handles[i]);
        handles[i] = -1;
    }
}

uint16_t pauseBuildPadMask() {
    gPadMask = 0;
    for (int p = 0; p < kPads; p++)
        if (padInUse(p)) gPadMask = uint16_t(gPadMask | 1u << p);
    return gPadMask;
}

int pauseRegisterPadHandlers() {
    pauseBuildPadMask();
    int n = 0;
    for (int p = 0; p < kPads; p++) {
        if (gPadHandlers[p] >= 0) mnPadEvRemove(gPadHandlers[p]);
        gPadHandlers[p] = -1;
        if (!(gPadMask & 1u << p) || (netIsActive() && p != 0)) continue;
        gPadHandlers[p] = mnPadEvSet(p, PAD_BUTTON_START, PADEV_PRESS, pauseRequest);
        n++;
    }
    if (!n) {
        gPadHandlers[0] = mnPadEvSet(0, PAD_BUTTON_START, PADEV_PRESS, pauseRequest);
        n = 1;
    }
    return n;
}

void pauseItemController(int) {}

int32_t pauseRequest(int pad, int, int, int32_t) {
    if (PauseFlags.allowed != 1 || PauseFlags.state != 0 || PauseFlags.resultActive) return PADEV_PASS;
    mnPadEvSuspendAll();
    PauseFlags.pad = uint8_t(pad);
    gSeqStep = 0;
    PauseFlags.state = 1;
    return PADEV_PASS;
}

void pauseSetupStart() {
    PauseFlags.state = 0;
    PauseFlags.resultActive = 0;
    if (gSetupTask) return;
    for (int32_t& h : gPadHandlers) h = -1;
    pauseRegisterPadHandlers();
    gSetupTask = taskCreate(nullptr, setupMain, nullptr, 0, 0, "Pausesetup");
    if (gSetupTask) taskAddUpdate(gSetupTask);
}

void pauseStop() {
    if (gSetupTask) taskKill(gSetupTask);
    gSetupTask = nullptr;
    for (int32_t& h : gPadHandlers) {
        if (h >= 0) mnPadEvRemove(h);
        h = -1;
    }
    PauseFlags.state = 0;
}

int hudPadSide(int pad) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot == pad && r.team < 2) return r.team;
    return -1;
}
int hudPauseCanManageTeam() {
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) return 1;
    return netIsActive() ? 1 : 0;
}
int hudPauseCanRecord() { return 1; }
int hudPauseCanPlayback() { return 1; }
int hudPauseCanPracticeOptions() { return 1; }
int hudPauseCanRetrySub1() { return 0; }
int mpTextTexLookup(int, int, void**, const float**, uint16_t*, uint16_t*) { return 0; }
float mpPlayerNameSprite(int, int, Sprite2D*) { return 0; }
int mpPlayerCondition(int, int) { return 0; }
int lineupSendToPeer(int) { return 1; }
int mpPauseCountDown() { return kOnlineCountDown; }

int hudIsFinalResult() { return 1; }
int hudMatchFinished() { return PauseFlags.resultActive ? 1 : 0; }
int hudCupQuitWarns() { return 0; }
void hudResultLoadResources() {}
int mpReleaseMatchSlots() { return 0; }
int hudTeamChangeOffered() { return 0; }
void hudResultViewShow(int) {}
int32_t hudPostMatchMenuStep() { return 8; }
int32_t hudStatPagesStep() { return 8; }
int32_t hudRatingsStep() { return 8; }
int32_t hudTeamSelectStep() { return 8; }
void resOnlineEnd() {}
void hudRadarShow(int) {}
void hudRadarSetPlacement(int, int) {}
void hudSideIconsShow(int) {}

uint8_t mpResultStepCounter;
void hudResultMenuEnterReset() { mpResultStepCounter = mpResultRoutineDFlag ? 5 : 0; }

void mpMenuPagesReset() {
    gMenuRefs = 0;
    for (int32_t& h : gPadHandlers) h = -1;
    gSetupTask = nullptr;
    gSeqStep = 0;
    gPadMask = 0;
    mpResultRoutineDFlag = mpResultNoWaitFlag = mpOnlineSpectator = 0;
}
