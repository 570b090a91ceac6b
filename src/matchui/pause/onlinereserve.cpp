// The online pause: the watcher that starts the reservation and the pause
// at a stoppage, the reservation task with its banner, the online pause task
// (countdown, the small online pause menu, the end hand-shake) and the pause
// button of an online match.
#include "matchui/pause/onlinereserve.h"

#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiececheck.h"
#include "matchui/menupages.h"
#include "matchui/overlay/lineup.h"
#include "matchui/overlay/onlineelems.h"
#include "matchui/pause/onlinepause.h"
#include "matchui/pause/pause.h"
#include "net/online/online.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "platform/win32/pad.h"
#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/onlinepanel.h"
#include "ui/padev.h"
#include "ui/resultflow.h"
#include "ui/ui.h"

// The one record shared by the watcher, both tasks and the pad call-backs. S names all of it, R
// its reservation part and P its pause part.
OnlinePauseState OnlinePauseWork;

namespace {

constexpr const char* kTaskName = "PauseCheckReserve";
constexpr int kStageMatch = 4;          // the match stage in which play runs
constexpr int kPauseButton = 14, kPressKind = 0;
constexpr uint32_t kEventMenuWanted = 3, kEventChoiceMade = 4, kEventPauseOver = 7, kEventHideIndicator = 8;
constexpr uint32_t kForcedMenuBits = 0x06000000u;  // both peers' quit events: the full menu is forced
constexpr uint32_t kSndDecide = 0x84008400u;
constexpr uint32_t kSndHoldMatch = 0x82000000u, kSndReleaseMatch = 0x82000001u;
constexpr int kRuleNormal = 5, kRuleLimitedKickoff = 6, kRuleLimited = 7;
// Time past the last displayed second. With a 30 second countdown the display reaches 0 at 30000
// ms, and the menu closes at 30900 ms.
constexpr uint32_t kDeadlineSlackMs = 900;
constexpr uint8_t kSyncPause = 2, kSyncPauseAgain = 7;
constexpr uint8_t kReservePauseRuns = 2;
constexpr int kCountdownRestartMode = 3;
// The restart steps at which a reservation can be made: the kick-off's and
// the restarts' waiting steps, and the free kick's step 2.
constexpr uint8_t kReserveSteps[4] = {1, 8, 13, 14};
constexpr int kFreeKickReserveStep = 2;
// Request word 51: bit i an indicator's state, bit 4 + i its change, bit 8 pending.
constexpr int kWordIndicators = 51, kWordBanner = 52, kWordBannerValue = 53;
constexpr uint32_t kPending = 1u, kRefresh = 2u, kBannerShown = 4u, kBannerSide = 8u;
constexpr uint32_t kIndicatorsPending = 1u << 8;

OnlinePauseState& S = OnlinePauseWork;

bool online() { return netIsActive() != 0; }
int ownPid() { return netOwnPlayerId(); }
int ownSide() { return netOwnSide() & 1; }
int situation() { return mtGetSeqState(SEQ_1_SITUATION); }
bool inMatchPhase() { return mtGetSeqState(SEQ_0_STAGE) == kStageMatch; }
uint32_t nowMs() { return uint32_t(hostTicksNs() / 1000000u); }
bool stoppage(int sit) {
    return sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK || sit == SIT_24_PENALTY;
}
// Player ids index reserve from 1. Slot 0 belongs to no player: countdownPhase and endPhase use it
// to mark a running pause.
bool ownReservationEmpty() { return reserve[ownPid()] == 0; }
// Id 1 is bit 0 and id 2 is bit 1, so the shift needs an id of at least 1.
bool ownPauseUsed() { return (pauseUsed >> (ownPid() - 1)) & 1u; }
bool ownSideNotKickoff() { return ownSide() != (mtFirstKickOffSide() & 1); }

// The own side takes the current restart: its restart taker is one of ours.
bool ownSideTakesRestart() {
    const int sit = situation();
    if (sit != SIT_2_FREE_KICK && sit != SIT_3_THROW_IN && sit != SIT_4_CORNER && sit != SIT_24_PENALTY && sit != SIT_9_GOAL_KICK) return false;
    const uint8_t taker = SetPieceKicker;
    // The taker indexes mtPersons, so 0 or a number past the persons counts as nobody taking the
    // restart.
    if (taker < 1 || taker >= MT_PERSONS) return false;
    return (mtPersons[taker].team & 1) == ownSide();
}

void indicator(int i, int on) {
    uint32_t w = mtHud.w[kWordIndicators];
    // Only this indicator's state bit is rewritten; the other three keep theirs. Turning on
    // indicator 2 in an empty word sets bits 2, 6 and 8, giving 0x144.
    w = (w & ~(1u << i)) | (on ? 1u << i : 0u) | 1u << (4 + i) | kIndicatorsPending;
    mtHud.w[kWordIndicators] = w;
}
// Leaves 1 and 3 alone, the two that flashRefused uses.
void clearBothIndicators() {
    indicator(0, 0);
    indicator(2, 0);
}
// A refused press: the flash on the own player's side of the screen.
void flashRefused() { indicator(ownSideNotKickoff() ? 3 : 1, 1); }

// --- the reservation task ---
ReserveRecord& R = S.reserveRec;

void pushIndicator() {
    const bool visible = (R.flags & RESERVE_SHOWN) && !(R.flags & RESERVE_FINISHED) && netIndicatorOff == 0;
    // The word is rebuilt from the record, and only kRefresh is carried over, so a refresh asked
    // for by refreshIndicator is not lost when the banner is pushed after it.
    uint32_t w = mtHud.w[kWordBanner] & kRefresh;
    w |= kPending | (visible ? kBannerShown : 0u) | ((R.flags & RESERVE_OTHER_SIDE) ? kBannerSide : 0u);
    mtHud.w[kWordBanner] = w;
    mtHud.w[kWordBannerValue] = R.value;
}
void refreshIndicator() { mtHud.w[kWordBanner] |= kRefresh | kPending; }

int reserveExitJob() {
    // Only marks the record. reserveMain then ends the task, and reserveExit sees RESERVE_EXIT_RAN
    // and does not cancel a job that has already run.
    R.flags |= RESERVE_FINISHED | RESERVE_EXIT_RAN;
    return 0;
}

int32_t reserveButton(int, int, int, int32_t) {
    // Makes no reservation; it only flashes the refusal when the own player has none and the
    // network is not busy.
    if (!onlNetBusy() && ownReservationEmpty()) flashRefused();
    return 0;
}

int32_t reserveInit(void*, uint32_t, TaskRecord*) {
    // Keeps the exit job from being registered twice if the task is initialised again before
    // reserveExit has run.
    if (!S.reserveAllocated) {
        R = ReserveRecord{-1, 0, 0, 0};
        R.exitJob = netAddExitJob(reserveExitJob);
        S.reserveAllocated = 1;
    }
    const int sit = situation();
    // A plain assignment that drops the old flags, so it must come before the flags added below.
    R.flags = ownSideNotKickoff() ? RESERVE_OTHER_SIDE : 0;
    if (sit == SIT_2_FREE_KICK && tmSetPieceCheck() == 1) R.flags |= RESERVE_AT_KICKOFF;
    // A value from 0 to 3: 1 for SIT_9_GOAL_KICK plus 2 while the own reservation is empty, so
    // both together give 3.
    R.value = (sit == SIT_9_GOAL_KICK ? 1u : 0u) + (ownReservationEmpty() ? 2u : 0u);
    if (reserveFlip[ownPid()] & 1u) R.flags |= RESERVE_FLIP;
    R.padHandle = mnPadEvSet(0, kPauseButton, kPressKind, reserveButton);
    // Comes last because it pushes the banner at once from the flags and value set above.
    onlineReserveShow();
    return 1;
}

int32_t reserveMain(void*) {
    if (!stoppage(situation())) R.flags |= RESERVE_FINISHED;
    // Pushes again each frame while the banner should show and hudOnlineIndicatorState still
    // answers 0.
    if ((R.flags & RESERVE_SHOWN) && hudOnlineIndicatorState() == 0) pushIndicator();
    if (netCheckEvent(&netEvents, 0, ownPid(), kEventHideIndicator, 0)) onlineReserveHide();
    const uint8_t flip = (reserveFlip[ownPid()] & 1u) ? RESERVE_FLIP : 0;
    // Compares with the stored bit, so a refresh is asked for only on the frame the flip changes.
    if (flip != (R.flags & RESERVE_FLIP)) {
        R.flags = uint8_t((R.flags & ~RESERVE_FLIP) | flip);
        refreshIndicator();
    }
    // Catches a reservation that has become empty since the start: 0 becomes 2 and 1 becomes 3.
    // The test for less than 2 makes it happen once, and main never takes the 2 away.
    if (ownReservationEmpty() && R.value < 2) {
        R.value += 2;
        pushIndicator();
    }
    return (R.flags & RESERVE_FINISHED) ? 1 : 0;
}

int32_t reserveExit(void*) {
    // Must precede the reset of the record, from which the last banner word is built. Clearing
    // reserveTask at the end lets the watcher start a new task.
    onlineReserveHide();
    if (!(R.flags & RESERVE_EXIT_RAN)) netCancelExitJob(R.exitJob);
    if (R.padHandle > 0) mnPadEvRemove(R.padHandle);
    R = ReserveRecord{-1, 0, 0, 0};
    S.reserveAllocated = 0;
    S.reserveTask = nullptr;
    return 1;
}

// --- the online pause task ---
OnlinePauseRecord& P = S.rec;
OnlinePausePanel* gPanel;

// The list's routines: the waiting dialog opens each state's page, its frame
// step runs, and its close request ends the page. A state's step answers 3
// (done) only where the state ends by itself: the full pause menu's state
// once that menu is over.
int listOpen(int, uint8_t*) {
    // The dialog opens once and stays open from state to state; this flag later tells pauseMain
    // that there is a dialog to close.
    if (!S.listOpen) {
        mnWaitOpen();
        S.listOpen = 1;
    }
    // The limited wait shares page 2 with the plain wait; the other states use their own number as
    // page.
    const int32_t mode = P.state == OP_STATE_5_LIMITED ? 2 : int32_t(P.state);
    mnWaitSetMode(0, &mode);
    if (P.state == OP_STATE_1_ASK) hudOnlinePauseAsk(gPanel);
    else if (P.state == OP_STATE_4_INFO) hudOnlinePauseInfo(gPanel);
    else if (P.state == OP_STATE_2_WAIT || P.state == OP_STATE_5_LIMITED) hudOnlinePauseWait(gPanel);
    return 3;
}
int listStep(int argument, uint8_t* out) {
    mnWaitFrame(argument, out);
    // openFullMenu sets this flag to 1, and state 3 lasts until it is 0 again. Other states answer
    // 0 here and are ended by a key, the time limit or the peers being ready.
    if (P.state == OP_STATE_3_MENU) return PauseSetup.onlineMenuFlag ? 0 : 3;
    if (P.state == OP_STATE_1_ASK) hudOnlinePauseAskFrame(gPanel);
    return 0;
}
int listInput(int argument, uint8_t*) {
    const int command = argument;
    return hudOnlinePauseCommand(gPanel, int(P.state), command);
}
int listClose(int, uint8_t*) {
    // Ends only the current page; the dialog itself is closed in pauseMain once all phases are
    // done.
    mnWaitRequestClose();
    return 3;
}

void openFullMenu(OnlinePauseRecord* r) {
    r->wantsMenu = 1;
    netRaiseEvent(&netEvents, 0, ownPid(), kEventMenuWanted, 0, 1);
    mnPadEvSuspendAll();
    PauseSetup.seqStep = 0;
    PauseSetup.onlineMenuFlag = 1;
}
uint32_t choiceMade(OnlinePauseRecord* r, uint32_t next, bool sound) {
    if (sound) SD_call(kSndDecide);
    netRaiseEvent(&netEvents, 0, ownPid(), kEventChoiceMade, 0, 1);
    // Makes menuPhase try to send the line-up on each frame until lineupSendToPeer succeeds.
    r->sendPending = 1;
    return next;
}

int32_t pauseExitJob() {
    // Only leaves a mark: menuPhase then goes to the closing, endPhase stops waiting, and
    // pauseExit does not cancel the job.
    P.exitRequested = 1;
    return 0;
}

int pauseKeyAllowed() {
    // Keys count only while a page is stepping, so a press during its opening or closing, or after
    // the time has run out, is dropped.
    return S.recAllocated && P.subState == OP_SUB_1_STEP && !S.menuInputEnded && !onlNetBusy() &&
           S.phase == OP_PHASE_1_MENU;
}

// Decide, cancel, then up, down, right and left.
constexpr PadEvCallback kMenuKeys[OP_MENU_KEYS] = {onlinePauseKey, onlinePauseKey, onlinePauseKey,
                                                  onlinePauseKey, onlinePauseKey, onlinePauseKey};

int32_t pauseInit(void*, uint32_t, TaskRecord*) {
    P = OnlinePauseRecord{};
    P.state = OP_STATE_0_CHOOSE;
    // Starting at OP_SUB_4_NEXT makes the first menu frame choose a real state, as
    // OP_STATE_0_CHOOSE has no page of its own.
    P.subState = OP_SUB_4_NEXT;
    for (int32_t& h : P.pads) h = -1;
    S.recAllocated = 1;
    // Suspends the pad events first and registers the pause's own keys after, so that these stay
    // live.
    mnPadEvSuspendAll();
    pauseMenuKeysSet(0, P.pads, kMenuKeys, OP_MENU_KEYS);
    S.phase = OP_PHASE_0_COUNTDOWN;
    S.phaseFrame = 0;
    S.menuInputEnded = 0;
    P.exitJob = netAddExitJob(pauseExitJob);
    gPanel = mnOnlinePanelCreate();
    return 1;
}

void hidePieces() {
    onlCountdownMode(0);
    onlNameTag1Show(0);
    onlNameTag2Show(0);
}

void countdownPhase() {
    // The first frame only reads the rule's seconds and starts the clock; the pause proper begins
    // on the next frame.
    if (S.phaseFrame == 0) {
        const int rule = !S.onlineLimited ? kRuleNormal : situation() == SIT_2_FREE_KICK ? kRuleLimitedKickoff : kRuleLimited;
        S.seconds = uint32_t(onlCountdownRule(rule));
        S.startMs = nowMs();
        S.deadlineMs = S.seconds * 1000u + kDeadlineSlackMs;
        onlCountdownSet(int(S.seconds));
        onlCountdownMode(1);
        S.phaseFrame = 1;
        return;
    }
    // Alternates the mode so that each call asks for a different one than is set: 2 becomes 7,
    // anything else becomes 2.
    netSetSyncMode(netSyncModeByte == kSyncPause ? kSyncPauseAgain : kSyncPause);
    reserve[0] = kReservePauseRuns;
    OnlinePauseListEntry e = onlinePauseListEntry(P.state, OP_SUB_0_OPEN);
    if (e.routine) e.routine(e.argument, e.out);
    SD_call(kSndHoldMatch);
    S.phase = OP_PHASE_1_MENU;
}

void menuPhase() {
    if (P.exitRequested) {
        hidePieces();
        S.phase = OP_PHASE_DONE;
        return;
    }
    if (P.sendPending && lineupSendToPeer(ownSide())) P.sendPending = 0;
    // Here 0 means ready: the two peer-ready clear functions write it, and 1 is the resting value.
    // Both must be 0 and the line-up sent before a waiting state may end.
    if ((P.state == OP_STATE_2_WAIT || P.state == OP_STATE_5_LIMITED) && S.peerReady0 == 0 && S.peerReady1 == 0 &&
        lineupSentFlag() == 1) {
        S.phase = OP_PHASE_2_END;
        return;
    }
    // The unsigned difference stays right when the millisecond count wraps: from 4294967000 to 704
    // it gives 1000.
    const uint32_t elapsed = nowMs() - S.startMs;
    if (!S.menuInputEnded) {
        // With 30 seconds and 1500 ms gone this shows 29. The first test keeps the unsigned
        // subtraction from going below 0 when a late frame comes after the end.
        const uint32_t left = elapsed >= S.seconds * 1000u ? 0u : S.seconds - elapsed / 1000u;
        onlCountdownSet(int(left));
        if (elapsed >= S.deadlineMs) {
            // Time ran out: the menu closes without a choice.
            hidePieces();
            // Stops the countdown display, makes pauseKeyAllowed refuse further keys and keeps
            // this branch from running twice.
            S.menuInputEnded = 1;
            if (P.state == OP_STATE_1_ASK || P.state == OP_STATE_4_INFO) {
                // Makes running out of time count like the second answer: once the page has
                // closed, the question moves on to the wait.
                P.wantsMenu = 0;
                P.subState = OP_SUB_3_CLOSE;
            }
        }
    }
    // This frame only picks the state; its page opens on the next one.
    if (P.subState == OP_SUB_4_NEXT) {
        P.state = onlinePauseNextState(&P);
        return;
    }
    const OnlinePauseListEntry e = onlinePauseListEntry(P.state, P.subState);
    const int answer = e.routine ? e.routine(e.argument, e.out) : 0;
    // An answer of 3 means done and moves the page one stage on: open, step, close, next. The
    // input stage is missing because onlinePauseKey runs it within its own call.
    if (answer == 3) {
        if (P.subState == OP_SUB_0_OPEN) P.subState = OP_SUB_1_STEP;
        else if (P.subState == OP_SUB_1_STEP) P.subState = OP_SUB_3_CLOSE;
        else if (P.subState == OP_SUB_3_CLOSE) P.subState = OP_SUB_4_NEXT;
    } else if (P.subState == OP_SUB_5_WAIT) {
        P.subState = OP_SUB_4_NEXT;
    }
}

void endPhase() {
    // Holds everything until the resumed status is set; an exit request ends the wait early.
    if (!P.exitRequested && !(onlStatusWord & ONL_STATUS_RESUMED)) return;
    onlPauseEndA();
    onlPauseEndB();
    netResetPeerReady();
    netCheckEvent(&netEvents, 0, ownPid(), kEventPauseOver, 1);
    reserve[0] = 0;
    netSyncPending = 1;
    // Both pause bits must go, or the watcher would start another pause from them at its next
    // stoppage check.
    onlStatusWord &= ~(ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN);
    S.peerReady0 = S.peerReady1 = 1;
    PauseSetup.onlineMenuFlag = 0;
    S.onlineLimited = 0;
    pauseUsed = 0;
    SD_call(kSndReleaseMatch);
    S.phase = OP_PHASE_DONE;
}

int32_t pauseMain(void*) {
    switch (S.phase) {
    case OP_PHASE_0_COUNTDOWN: countdownPhase(); return 0;
    case OP_PHASE_1_MENU: menuPhase(); return 0;
    case OP_PHASE_2_END: endPhase(); return 0;
    default: break;
    }
    // The list closes over a few frames, and waits for the menus' heap to
    // empty: the panel goes first. The task ends once the list has closed.
    mnOnlinePanelDestroy(gPanel);
    // While mnWaitClose needs more frames the destroy call above runs again, and once more in
    // pauseExit, so it has to accept null.
    gPanel = nullptr;
    if (S.listOpen) {
        // Any answer but 1 keeps the task alive for another frame, so pauseExit cannot run over a
        // dialog that is still closing.
        if (mnWaitClose() != 1) return 0;
        S.listOpen = 0;
    }
    return 1;
}

int32_t pauseExit(void*) {
    if (!P.exitRequested) netCancelExitJob(P.exitJob);
    pauseMenuKeysRemove(P.pads, OP_MENU_KEYS, -1);
    mnPadEvResumeAll();
    mnOnlinePanelDestroy(gPanel);
    gPanel = nullptr;
    // From here pauseKeyAllowed refuses keys and onlinePauseIsExiting answers 0, whatever the
    // record still holds.
    S.recAllocated = 0;
    S.peerReady0 = S.peerReady1 = 1;
    lineupClearSent();
    // Opens the gate for the watcher and the pause button again; both turn back while this is not
    // 0.
    PauseFlags.state = 0;
    lineupCommitAfterPause();
    S.pauseTask = nullptr;
    return 1;
}

}  // namespace

OnlinePauseListEntry onlinePauseListEntry(uint32_t state, uint32_t subState) {
    // State 0 and values past either range give an empty entry, which the callers treat as an
    // answer of 0.
    if (state == OP_STATE_0_CHOOSE || state >= OP_STATES || subState >= OP_SUBS) return {nullptr, 0, nullptr};
    switch (subState) {
    case OP_SUB_0_OPEN: return {listOpen, 0, nullptr};
    case OP_SUB_1_STEP: return {listStep, 2, &S.peerReady0};
    case OP_SUB_2_INPUT:
        // Only the question and the message take decide and back. onlinePauseKey passes its own
        // command in place of the 1 stored here.
        if (state == OP_STATE_1_ASK || state == OP_STATE_4_INFO) return {listInput, 1, nullptr};
        return {nullptr, 0, nullptr};
    case OP_SUB_3_CLOSE: return {listClose, 3, nullptr};
    default: return {nullptr, 0, nullptr};
    }
}

// Runs between two pages. The sub-state goes back to open even when the state stays the same, so
// that state's page is opened again.
uint32_t onlinePauseNextState(OnlinePauseRecord* r) {
    uint32_t next = r->state;
    switch (r->state) {
    case OP_STATE_0_CHOOSE:
        // The order of tests matters. A used pause, or an own pause at a restart the own side
        // takes, goes straight to the full menu. Then comes the limited wait, then the plain wait
        // for a player without a reservation. The question is left for a player who still holds
        // one.
        if (ownPauseUsed() || ((onlStatusWord & ONL_STATUS_PAUSE_OWN) && ownSideTakesRestart())) {
            openFullMenu(r);
            next = OP_STATE_3_MENU;
        } else if (S.onlineLimited) {
            next = choiceMade(r, OP_STATE_5_LIMITED, true);
        } else if (ownReservationEmpty()) {
            next = choiceMade(r, OP_STATE_2_WAIT, true);
        } else {
            next = OP_STATE_1_ASK;
        }
        break;
    case OP_STATE_1_ASK:
        if (!r->wantsMenu) {
            // No sound, since the panel's decide or back routine has played one for a key press.
            next = choiceMade(r, OP_STATE_2_WAIT, false);
        } else {
            openFullMenu(r);
            next = OP_STATE_3_MENU;
        }
        break;
    case OP_STATE_3_MENU:
        r->sendPending = 1;
        next = OP_STATE_2_WAIT;
        break;
    case OP_STATE_4_INFO:
        if (r->wantsMenu) {
            openFullMenu(r);
            next = OP_STATE_3_MENU;
        }
        break;
    case OP_STATE_2_WAIT:
    case OP_STATE_5_LIMITED: break;
    default:
        // An unknown state returns to choosing, and at the next stage rather than open, because
        // state 0 has no page.
        r->subState = OP_SUB_4_NEXT;
        return OP_STATE_0_CHOOSE;
    }
    r->subState = OP_SUB_0_OPEN;
    return next;
}

int32_t onlinePauseKey(int pad, int button, int kind, int32_t handle) {
    (void)pad;
    (void)kind;
    if (!pauseKeyAllowed()) return 0;
    // The handle tells which key fired: slot 0 is decide, 1 cancel and the rest directions. A
    // handle not in the list is ignored.
    int slot = -1;
    for (int i = 0; i < OP_MENU_KEYS; i++)
        if (P.pads[i] == handle) slot = i;
    if (slot < 0) return 0;
    // Lasts only for this call, which ends in close or step, so menuPhase does not meet it.
    P.subState = OP_SUB_2_INPUT;
    int answer = 0;
    if (slot < 2) {
        const OnlinePauseListEntry e = onlinePauseListEntry(P.state, OP_SUB_2_INPUT);
        answer = e.routine ? e.routine(slot == 0 ? ONLINE_PAUSE_DECIDE : ONLINE_PAUSE_BACK, e.out) : 0;
    } else {
        // The list moves its cursor by direction: button + 2.
        const int direction = button + 2;
        // Button 0 gives up and 1 gives down; 2 and 3 reach the two null slots and answer 0.
        answer = hudOnlinePauseCommand(gPanel, int(P.state), direction);
    }
    if (answer >= 1 && answer <= 3) {
        P.subState = OP_SUB_3_CLOSE;
        // Only the first answer asks for the full menu; the others close the page with wantsMenu
        // as it was, 0 from pauseInit.
        if (answer == 1) P.wantsMenu = 1;
    } else {
        P.subState = OP_SUB_1_STEP;
    }
    return 0;
}

int32_t onlinePauseWatch(void*) {
    if (!online()) return 0;
    const int pid = ownPid();
    // Compared with the whole mask, as one bit alone must not force the menu. It stands before the
    // checks below, so it is noted during a pause too.
    if (netCheckEvent(&netEvents, 1, pid, kForcedMenuBits, 0) == kForcedMenuBits) PauseSetup.onlineForcedMenu = 1;
    if (!inMatchPhase() || PauseFlags.state != 0 || PauseFlags.resultActive) return 0;
    const int sit = situation();
    onlineReserveIndicators(sit);
    if (sit == SIT_0_KICKOFF) {
        clearBothIndicators();
        return 0;
    }
    if (!stoppage(sit)) return 0;
    const uint32_t status = onlStatusWord;
    if (!(status & (ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN))) {
        clearBothIndicators();
        const int step = mtGetSeqState(SEQ_2_STEP);
        bool atRestart = false;
        if (sit != SIT_9_GOAL_KICK && ownSideTakesRestart())
            for (uint8_t s : kReserveSteps) atRestart = atRestart || step == s;
        if (sit == SIT_9_GOAL_KICK && ownSideTakesRestart() && step == kFreeKickReserveStep) atRestart = true;
        // The pointer stays set until reserveExit, so the many frames spent at one restart step
        // start a single task.
        if (atRestart && !S.reserveTask) onlineReserveTaskStart();
        return 0;
    }
    // As the pause button: never over a fade, nor over the black one leaves.
    if (!(status & (ONL_STATUS_MAY_PAUSE | ONL_STATUS_PAUSE_OWN)) || !sysFadeIsIdle() || !grFadeIsClear()) return 0;
    clearBothIndicators();
    if (!S.pauseTask) onlinePauseTaskStart();
    // Keeps later frames from coming this far until pauseExit sets it back to 0.
    PauseFlags.state = 1;
    PauseSetup.onlineMenuFlag = 0;
    // Set when the own pause bit is up; it selects the countdown rule and the limited wait.
    S.onlineLimited = (status & ONL_STATUS_PAUSE_OWN) ? 1 : 0;
    PauseSetup.portScan = padScanPorts();
    PauseFlags.pad = 0;
    PauseSetup.seqStep = 0;
    lineupSaveTakers();
    return 0;
}

int32_t onlinePauseRequest(int pad, int, int, int32_t) {
    if (onlNetBusy() || PauseFlags.state != 0 || PauseFlags.resultActive) return 0;
    if (netIsHost() && pad != 0) return 0;
    if (!inMatchPhase() || situation() != SIT_1_OPEN_PLAY) return 0;
    // Refused only with neither a reservation nor a used pause; a player whose pause is used still
    // sends the request.
    if (!ownPauseUsed() && ownReservationEmpty()) flashRefused();
    else onlSendPauseRequest();
    return 0;
}

void onlineReserveShow() {
    R.flags |= RESERVE_SHOWN;
    pushIndicator();
}
void onlineReserveHide() {
    R.flags &= ~RESERVE_SHOWN;
    pushIndicator();
}
// The task ends at its next reserveMain, not within this call.
void onlineReserveFinish() { R.flags |= RESERVE_FINISHED; }
void onlinePeerReady0Clear() { S.peerReady0 = 0; }
void onlinePeerReady1Clear() { S.peerReady1 = 0; }
int onlinePauseIsExiting() { return S.recAllocated ? P.exitRequested : 0; }
int onlineNetBusy() { return onlNetBusy(); }

void onlineReserveIndicators(int sit) {
    // The fallback of 60 keeps the divisions below from dividing by 0.
    const uint32_t rate = mtFramesPerSecond ? mtFramesPerSecond : 60;
    const uint32_t t = netEventClock;
    // The shared clock's whole seconds, shown in the first half of each second.
    const bool firstHalf = t % rate < rate / 2;
    if (sit == SIT_0_KICKOFF || stoppage(sit)) {
        if (netCheckEvent(&netEvents, 0, ownPid(), kEventPauseOver, 0) && onlCountdownVisible() && firstHalf)
            onlCountdownSet(int(t / rate));
        return;
    }
    if (sit == SIT_1_OPEN_PLAY) {
        for (int pid = 1; pid <= 2; pid++) {
            const int side = pid - 1;
            // Player 1 is side 0 and player 2 side 1. The side without the first kick-off gets
            // indicator 2, the other 0. If side 1 kicked off first, player 1 has 2.
            const int i = side != (mtFirstKickOffSide() & 1) ? 2 : 0;
            indicator(i, (pauseUsed >> (pid - 1)) & 1u);
        }
        return;
    }
    if (sit == SIT_8_SHOOTOUT && onlCountdownVisible()) {
        onlCountdownMode(kCountdownRestartMode);
        if (firstHalf) onlCountdownSet(int(t / rate));
    }
}

TaskRecord* onlineReserveTaskStart() {
    // If no task could be made the pointer stays null, and the watcher tries again on a later
    // frame.
    S.reserveTask = taskCreate(reserveInit, reserveMain, reserveExit, 0, 0, kTaskName);
    if (S.reserveTask) taskAddUpdate(S.reserveTask);
    return S.reserveTask;
}

TaskRecord* onlinePauseTaskStart() {
    S.pauseTask = taskCreate(pauseInit, pauseMain, pauseExit, 0, 0, kTaskName);
    if (S.pauseTask) taskAddUpdate(S.pauseTask);
    return S.pauseTask;
}

void onlinePauseReset() {
    S = OnlinePauseState{};
    S.reserveRec = ReserveRecord{-1, 0, 0, 0};
    // Zero filling is not the resting state: 0 would read as both peers ready, so these go to 1.
    S.peerReady0 = S.peerReady1 = 1;
    gPanel = nullptr;
}
