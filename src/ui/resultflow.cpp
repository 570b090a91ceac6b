/*
 * Steps the game through the screens after a match, and also runs a waiting dialog and the
 * switches of the in-match display. mnResultTaskMain advances mnResult.state by one or more cases
 * a call; in state 6 it hands over to mnResultSubStep, which calls the function in mnResult.sub
 * and lets the returned code pick the next function or end the flow. Ending only sets a mark: the
 * task then waits for files, fade and sound before mnResultExitStep releases the resources. The
 * dialog is separate and lives in two blocks, mnWaitWork and mnWaitStatus, which mnWaitOpen
 * allocates and repeated mnWaitClose calls free.
 */
#include "ui/resultflow.h"

#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/scoreboard.h"
#include "match/core/entrybytes.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/menupages.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/resslot.h"
#include "sound/sound.h"
#include "ui/btnguide.h"
#include "ui/cursor.h"
#include "ui/layout.h"

// Static storage starts it zeroed, which is already state 0. After a run the state stays at 9
// until the record is cleared.
MnResultFlow mnResult;
// mnWaitWork can stand without mnWaitStatus, since the second allocation may fail, so the
// functions below test the pointer they use.
WaitDialogWork* mnWaitWork;
WaitStatus* mnWaitStatus;
int32_t mnOptionIndex[2];

namespace {

constexpr int kPauseSlot = 5;         ///< the resource slot the pause released for the result screens
constexpr int kResultHeap = 11;
constexpr int kResultChannel = 3, kMusicChannel = 1;
constexpr uint32_t SND_RESULT_STOP = 0x96008d33, SND_MUSIC_STOP = 0x96008531;
constexpr int32_t kStopQuick = 10, kStopSlow = 60;
constexpr uint8_t kCoverLevel = 128;  ///< the result screens' cover: half dark
constexpr uint8_t kFadeOutSpeed = 8;  ///< about 32 frames from clear to black
constexpr int kGameModeCompetition = 2;
constexpr int kOnlineKindChat = 6;
constexpr int kLimitKindA = 4, kLimitKindB = 3;
constexpr uint32_t kStatusLeftA = 1u << 25, kStatusLeftB = 1u << 26;
constexpr int kChatModeOpen = 7, kChatModeDone = 8;
constexpr float kChatDepth = 750;
constexpr int kGuideEntryA = 11, kGuideEntryB = 10;
constexpr int kTagStyle = 3, kTagPresetResult = 1, kTagPresetWait = 2;
constexpr float kTagOffset = -190;
constexpr int kOptionEntries = 16;

bool online() { return netIsActive() != 0; }

void setSub(MnSubScreen s) {
    mnResult.sub = s;
    mnResult.subSteps = 0;
}

void endFlow(int32_t code) {
    // A stop command: sent as a request it would start a stream of its own.
    sndCommandIfArmed(SND_RESULT_STOP, kStopSlow);
    // Zero keeps the code already stored, so an ending without a result of its own does not erase
    // one.
    if (code) mnResult.code = code;
    mnResult.ended = 1;
}

// Input goes off first and comes back last, so none is taken while the chat is closed and its mode
// changes.
void reopenChat(int mode, bool depth) {
    onlChatSetInput(0);
    onlChatClose();
    onlChatSetVisible(0);
    onlChatSetMode(mode);
    if (depth) onlChatSetDepth(kChatDepth);
    onlChatSetVisible(1);
    onlChatOpen();
    onlChatSetInput(1);
}

void tagsHide() {
    onlTimerShow(0);
    onlNameTag1Blink(0);
    onlNameTag2Blink(0);
    onlNameTag1Show(0);
    onlNameTag2Show(0);
}

}  // namespace

// Returns 0 while the flow runs and mnResult.code once it is over. A case that falls through goes
// on within the same call; one that returns 0 is entered again, or followed by the next, on the
// next call.
int32_t mnResultTaskMain() {
    MnResultFlow& r = mnResult;
    switch (r.state) {
    case MN_RESULT_0_PREPARE:
        // This state repeats until the heap is open, so its first steps are guarded to do nothing
        // the second time.
        if (resIsLoaded(kPauseSlot)) resRelease(kPauseSlot);
        // Reopened only when nothing lives in it. heapOpened records that this flow did it; a heap
        // found open with live blocks is used as it is and left open on exit.
        if (!r.heapOpened && !memGetHeapLiveCount(kResultHeap)) {
            memReopenHeap(kResultHeap);
            r.heapOpened = 1;
        }
        if (!memIsHeapOpen(kResultHeap)) return 0;
        hudResultLoadResources();
        if (sndChannelBusy(kResultChannel)) sndCommandIfArmed(SND_RESULT_STOP, kStopQuick);
        if (sndChannelBusy(kMusicChannel)) sndCommandIfArmed(SND_MUSIC_STOP, kStopQuick);
        r.state = MN_RESULT_1_SOUND_WAIT;
        return 0;
    case MN_RESULT_1_SOUND_WAIT:
        // Both channels must have fallen silent, since the stop commands above only start that.
        if (sndChannelBusy(kResultChannel) || sndChannelBusy(kMusicChannel)) return 0;
        mmSetResultScreenFlag(1);
        r.state = MN_RESULT_2_FILES;
        [[fallthrough]];
    case MN_RESULT_2_FILES:
        if (!fileQueuesIdle()) return 0;
        hudResultReleaseSlots();
        mnResultSetup();
        hudResultViewShow(0);
        mnBtnGuideBarOff();
        // The cover is drawn at once: the whistle's scene may have left the
        // screen black.
        if (!mpResultRoutineDFlag) sysFadeCover(kCoverLevel);
        // Set before the test: with a team change offered the call ends after mpDisplayEnd and the
        // hand-over runs on the next call, otherwise it follows at once.
        r.state = MN_RESULT_3_HAND_OVER;
        if (hudTeamChangeOffered()) {
            mpDisplayEnd();
            return 0;
        }
        [[fallthrough]];
    case MN_RESULT_3_HAND_OVER:
        if (hudTeamChangeOffered()) mpHandOverStep();
        r.state = MN_RESULT_4_PAGE;
        [[fallthrough]];
    case MN_RESULT_4_PAGE:
        mpResultCommonStep();
        hudResultViewShow(1);
        mnBtnGuideBarOn();
        hudResultMenuEnterReset();
        r.state = MN_RESULT_5_PAGE_OPEN;
        return 0;
    case MN_RESULT_5_PAGE_OPEN:
        if (!mpResultPageRoutine()) return 0;
        r.state = MN_RESULT_6_SUB_SCREENS;
        r.subSteps = 0;
        return 0;
    case MN_RESULT_6_SUB_SCREENS:
        if (mpResultHookWanted()) mpResultHook();
        mnResultSubStep();
        // Tested after the sub-screen ran, so the exit wait starts on the call after the one that
        // ended the flow.
        if (r.ended) {
            r.state = MN_RESULT_7_EXIT_WAIT;
            r.subSteps = 0;
        }
        return 0;
    case MN_RESULT_7_EXIT_WAIT:
        // mnResultExitStep must stay last in this chain: it frees the screens' resources, and the
        // short circuit keeps it from running while files, fade or sound are busy. Its 1 moves the
        // state on, so it does not free twice.
        if (!fileQueuesIdle() || !sysFadeIsIdle() || sndChannelBusy(kResultChannel) || !mnResultExitStep()) return 0;
        r.state = MN_RESULT_8_END;
        [[fallthrough]];
    default:
        // The closing work is done once; in state 9 later calls skip it and just return the code
        // again.
        if (r.state == MN_RESULT_8_END) {
            r.state = MN_RESULT_9_DONE;
            if (online()) resOnlineEnd();
            mmSetResultScreenFlag(0);
        }
        return r.code;
    }
}

void mnResultSetup() {
    MnResultFlow& r = mnResult;
    hudResultSetup();
    for (int s = 0; s < 2; s++) {
        // A competition's own name comes first, then the database name for the team id, then an
        // empty string. The copy is cut to 48 bytes plus the terminator.
        const char* name = mtGameModeWord == kGameModeCompetition ? cmpGetTeamName(s) : nullptr;
        if (!name) name = dbGetTeamName(mtMatchSetup.teamId[s], 0, 0);
        std::snprintf(r.names[s], MN_RESULT_NAME, "%s", name ? name : "");
    }
    mpResultSecondaryTest();
    r.absenceDone = 0;
    setSub(mpResultRoutineDFlag ? hudTeamSelectStep : hudPostMatchMenuStep);
    if (!online()) return;
    onlTimerSetLayout(kTagPresetResult);
    // Chosen by the same test as in mnResultOnlineStep, so the first count shown agrees with the
    // ones computed later.
    onlTimerSetCount(onlTimeLimit(hudIsFinalResult() ? kLimitKindA : kLimitKindB));
    onlTimerShow(1);
    r.startTime = uint32_t(hostTicksNs() / 1000000u);
    onlNameTag1SetText(onlGetHostPlayerName());
    onlNameTag2SetText(onlGetGuestPlayerName());
    onlNameTag1SetStyle(kTagStyle);
    onlNameTag2SetStyle(kTagStyle);
    onlNameTag1SetLayout(kTagPresetResult);
    onlNameTag2SetLayout(kTagPresetResult);
    onlNameTag1Blink(0);
    onlNameTag2Blink(0);
    onlNameTag1Show(1);
    onlNameTag2Show(1);
    mpResultPanelsSet(3);
}

// One frame of state 6. The shared, overlay and online steps run before the sub-screen, also
// during the absence report.
void mnResultSubStep() {
    MnResultFlow& r = mnResult;
    mpResultCommonStep();
    mpResultOverlayStep();
    mnResultOnlineStep();
    if (!r.sub) {
        endFlow(0);
        return;
    }
    // The players hear who is out before anything else; without absences
    // the first sub-screen still runs this frame.
    if (!r.absenceDone) {
        if (!hudAbsenceReportStep()) return;
        r.absenceDone = 1;
    }
    const int32_t code = r.sub();
    // Raised after the call, so a sub-screen finds 0 on its first call; setSub zeroes it again for
    // the next one.
    r.subSteps++;
    switch (code) {
    case MN_SUB_STAY:
        break;
    case MN_SUB_A:
        setSub(hudPostMatchMenuStep);
        break;
    case MN_SUB_CHAT:
        // Online the players talk; offline they change their teams.
        setSub(online() ? mnResultChatStep : mnResultTeamSetupStep);
        break;
    case MN_SUB_B:
        setSub(hudStatPagesStep);
        break;
    case MN_SUB_C:
        setSub(hudRatingsStep);
        break;
    case MN_SUB_D:
        setSub(hudTeamSelectStep);
        break;
    // Both codes open the same pages as MN_SUB_B; storedCode keeps which of the two asked for
    // them.
    case 6:
    case 7:
        r.storedCode = code;
        setSub(hudStatPagesStep);
        break;
    case MN_SUB_LEAVE:
        // The fade is only started here. State 7 waits for it to finish, so the flow does not
        // return its code before that.
        if (!mpResultNoWaitFlag) sysFade(1, kFadeOutSpeed);
        endFlow(1);
        break;
    case MN_SUB_QUIT:
        endFlow(2);
        break;
    // A code not listed above ends the flow and leaves the stored result as it was.
    default:
        endFlow(0);
        break;
    }
}

void mnResultOnlineStep() {
    MnResultFlow& r = mnResult;
    if (!online()) return;
    if (!r.onlineDone && !mpResultNoWaitFlag && !onlInputBlocked()) {
        const int limit = onlTimeLimit(hudIsFinalResult() ? kLimitKindA : kLimitKindB);
        // Worked out from the start time instead of counted down, so after blocked frames the
        // count jumps to the true value. With a limit of 60 and 12500 ms gone it shows 60 - 12 =
        // 48. The unsigned difference stays right when the 32-bit milliseconds wrap: from
        // 0xFFFFFF00 to 0x100 is 512 ms.
        onlTimerSetCount(limit - int((uint32_t(hostTicksNs() / 1000000u) - r.startTime) / 1000));
    }
    // Holds on each call while the chat is open, so input turned on again after the time ran out
    // is taken away once more.
    if (mpResultChatOpen() && (onlTimerGetCount() == 0 || r.onlineDone)) {
        mnBtnGuideRemove(kGuideEntryA);
        mnBtnGuideRemove(kGuideEntryB);
        onlChatSetInput(0);
    }
    // sentChat limits the hand-over to one per flow.
    if (mmGetOnlineMatchKind() == kOnlineKindChat && !r.sentChat && onlChatInputActive() && onlChatHandOverDone()) {
        onlChatSetInput(0);
        onlChatHandOver();
        r.sentChat = 1;
    }
    // A latch: once set, the step by kind is not called again and the timer count above stops
    // changing.
    if (!r.onlineDone && onlResultStepByKind()) r.onlineDone = 1;
}

// Returns 0 to be called again next frame, or 1 after the release. No release starts before the
// wait for the peers is over.
int mnResultExitStep() {
    if (online() && !mpResultNoWaitFlag && !onlInputBlocked()) {
        const uint32_t a = onlPeerStatusWord(1), b = onlPeerStatusWord(2);
        // Both status words must share a bit: bit 25 in one and bits 25 and 26 in the other pass,
        // bit 25 against only bit 26 does not.
        const bool together = (a & b & (kStatusLeftA | kStatusLeftB)) != 0;
        // A negative leave byte ends the wait even when the peers share no bit.
        if (!together && onlSessionLeaveByte() >= 0) return 0;
    }
    if (online()) {
        if (hudIsFinalResult()) mpResultCleanup();
        tagsHide();
    }
    mpResultFree();
    mpResultRelease();
    hudResultUnloadResources();
    mpResultDataFree();
    // Closed after the release calls above, and only if this flow opened it.
    if (mnResult.heapOpened) memCloseHeap(kResultHeap);
    mnResult.heapOpened = 0;
    return 1;
}

// Returns 0, which is MN_SUB_STAY, while the chat is up and then 1, which is MN_SUB_A, so the flow
// goes back to the post-match menu. chatStep returns to 0 at the end so that a second visit starts
// over.
int32_t mnResultChatStep() {
    MnResultFlow& r = mnResult;
    switch (r.chatStep) {
    case 0:
        sndStopResultMusic();
        r.chatDone = 0;
        mpChatScreenStart(0);
        if (online()) reopenChat(kChatModeOpen, false);
        r.chatStep = 1;
        return 0;
    case 1:
        if (!mpChatScreenIdle()) {
            if (online()) {
                int a = 0, b = 0;
                mpResultChatStepA(mmGetOnlineMatchKind());
                mpResultChatStepB(&a, &b);
                mpResultChatStepC(a, b);
            }
            return 0;
        }
        r.chatStep = 2;
        [[fallthrough]];
    default:
        if (online()) reopenChat(kChatModeDone, true);
        r.chatDone = 1;
        r.chatStep = 0;
        return 1;
    }
}

int32_t mnResultTeamSetupStep() {
    // Without a hook there is nothing to show, and the 1 leads straight back to the menu.
    if (!BreakHook) return 1;
    // Only the first call hides the view; the hook then runs once a frame until it reports that it
    // is done.
    if (mnResult.subSteps == 0) hudResultViewShow(0);
    if (!BreakHook()) return 0;
    // The hook brings the overlay back for play; the result screen is still up.
    mtHudRequest00Set(0);
    return 1;
}

void mnResultShow(int flag) {
    hudResultViewShow(flag);
    if (flag) mpResultGuideSet();
    else mnBtnGuideClose();
}

void mnNameTagBlink(int side, uint8_t on) {
    if (side == 0) onlNameTag1Blink(on);
    else onlNameTag2Blink(on);
}

// Clears the record and frees nothing. A heap this flow opened would lose its mark and not be
// closed, so the exit step has to come first.
void mnResultReset() { mnResult = MnResultFlow{}; }

// --- the waiting dialog ---

const MatchMenuCmd mnWaitTable[MN_WAIT_TABLE_ENTRIES] = {
    {8, MN_PAGE_LAYOUT, 0},  {9, MN_PAGE_LAYOUT, 0},  {10, MN_PAGE_LAYOUT, 0}, {11, MN_PAGE_LAYOUT, 0},
    {12, MN_PAGE_LAYOUT, 0}, {9, MN_PAGE_TEXT, 0},    {9, MN_PAGE_TEXT, 1},    {9, MN_PAGE_TEXT, 2},
    {9, MN_PAGE_TEXT, 3},    {9, MN_PAGE_TEXT, 4},    {9, MN_PAGE_TEXT, 5},    {9, MN_PAGE_TEXT, 6},
    {9, MN_PAGE_CURSOR, MN_PART_DEPTH_3000},
};

namespace {
constexpr int kWaitLayoutSelection = 3, kWaitLayoutList = 4, kWaitPanelLayout = 2;
constexpr int kWaitAreaStep = 12;
using WaitStart = void (*)();
// Indexed by mode - 1, hence the range check in mnWaitSetMode.
constexpr WaitStart kWaitStarts[4] = {mpWaitModeStart1, mpWaitModeStart2, mpWaitModeStart3, mpWaitModeStart4};

int ownSideBit() { return onlSessionSideByte() & 1; }
}  // namespace

// Returns 1 even when an allocation fails. The pause menu is acquired by then, so mnWaitClose is
// still needed to release it.
int mnWaitOpen() {
    pauseMenuAcquire();
    mnWaitWork = static_cast<WaitDialogWork*>(memCalloc(1, sizeof(WaitDialogWork)));
    if (!mnWaitWork) return 1;
    WaitDialogWork* w = mnWaitWork;
    w->descriptor = mnWaitTable;
    mnPageBuild(&w->page, w->items, nullptr, pauseLayoutDef(), mnWaitTable, MN_WAIT_TABLE_ENTRIES);
    Layout2D* sel = mnPageLayout(&w->page, kWaitLayoutSelection);
    Layout2D* list = mnPageLayout(&w->page, kWaitLayoutList);
    mnPageSetStep(sel, kWaitAreaStep);
    mnPageSetStep(list, kWaitAreaStep);
    sprLayoutGetPartRect(sel, 0, w->selection);
    sprLayoutGetPartRect(list, 0, w->list);
    // Extra objects follow the regular ones in the array, so index objectCount is the first extra,
    // here the cursor.
    w->cursor = w->page.extraCount ? static_cast<MnCursor*>(w->page.objects[w->page.objectCount]) : nullptr;
    mnCmncsrShow(w->cursor, 0);
    mnWaitStatus = static_cast<WaitStatus*>(memCalloc(1, sizeof(WaitStatus)));
    if (mnWaitStatus) {
        // The dialog starts hidden and closed; mnWaitSetMode opens it.
        mnWaitStatus->closed = 1;
        // With the ends swapped, side bit 0 and a guest this gives 1 ^ 0 ^ 1 = 0.
        mnWaitStatus->ownTag = (mtEndSwap ^ ownSideBit()) ^ (netIsHost() ? 0 : 1);
    }
    onlTimerSetStyle(kTagStyle);
    if (mpOnlineSpectator) {
        onlNameTag1Show(0);
        onlNameTag2Show(0);
    } else {
        const char* a = onlGetHostPlayerName();
        const char* b = onlGetGuestPlayerName();
        // The names change places with the ends, so tag 1 carries the guest's name after a swap.
        onlNameTag1SetText(mtEndSwap ? b : a);
        onlNameTag2SetText(mtEndSwap ? a : b);
        onlNameTag1Blink(0);
        onlNameTag2Blink(0);
        onlNameTag1SetLayout(kTagPresetWait);
        onlNameTag2SetLayout(kTagPresetWait);
        onlNameTag1SetStyle(kTagStyle);
        onlNameTag2SetStyle(kTagStyle);
        onlNameTag1SetOffset(kTagOffset);
        onlNameTag2SetOffset(kTagOffset);
        onlNameTag1Show(1);
        onlNameTag2Show(1);
    }
    mpWaitSideIndicators();
    if (mpOnlineSpectator) mpOverlayElementSuppress();
    else mpOverlayElementHide();
    mnPageShow(&w->page, 0);
    return 1;
}

int mnWaitSetMode(int flag, const int32_t* mode) {
    WaitStatus* s = mnWaitStatus;
    if (!s) return 3;
    // A nonzero flag or a null pointer starts the stored mode again. That mode is 0 in a new
    // dialog, which the next check turns away.
    if (flag == 0 && mode) s->mode = *mode;
    if (s->mode < 1 || s->mode > 4) return 3;
    // Mode 3 runs without the page and counts as closed from the start.
    const bool hide = s->mode == 3;
    if (mnWaitWork) mnPageShow(&mnWaitWork->page, hide ? 0 : 1);
    s->closed = hide ? 1 : 0;
    kWaitStarts[s->mode - 1]();
    // Side bit 0 without a swap blinks tag 1; a swap moves it to tag 2.
    if (s->mode == 2) mnNameTagBlink(ownSideBit() != mtEndSwap ? 1 : 0, 1);
    onlTimerShow(1);
    return 3;
}

// Returns 3 when the poll of mode 1 or 3 reports the end, otherwise 0; modes 2 and 4 do not end
// here. A negative leave byte overrides a finished poll.
int mnWaitFrame(int event, const uint8_t* flag) {
    WaitStatus* s = mnWaitStatus;
    if (!s) return 0;
    int done = 0;
    if (s->mode == 1) done = mpWaitPollMode1();
    if (s->mode == 3) done = mpWaitPollMode3();
    if (online() && onlSessionLeaveByte() < 0) {
        tagsHide();
        return 0;
    }
    if (event == 2 && !s->blinkDone && flag && *flag == 0) {
        // The reverse of the choice in mnWaitSetMode: side bit 0 without a swap blinks tag 2.
        // blinkDone allows it once per dialog.
        mnNameTagBlink(ownSideBit() == mtEndSwap ? 1 : 0, 1);
        s->blinkDone = 1;
    }
    return done ? 3 : 0;
}

int mnWaitRequestClose() {
    WaitStatus* s = mnWaitStatus;
    // Mode 3 is marked closed while it runs, so it does not take this short way out.
    if (s && s->closed && s->mode != 3) {
        onlTimerShow(0);
        return 3;
    }
    if (mnWaitWork) mnPageShow(&mnWaitWork->page, 0);
    if (s) s->closed = 1;
    onlTimerShow(0);
    return 3;
}

// Call it until it returns 1. An open dialog is closed on the first call and freed on the second;
// later calls release the pause menu once its heap is no longer busy.
int mnWaitClose() {
    tagsHide();
    if (!mnWaitWork && !mnWaitStatus) {
        if (pauseMenuHeapBusy()) return 0;
        pauseMenuRelease();
        return 1;
    }
    if (mnWaitStatus && !mnWaitStatus->closed) {
        mnWaitRequestClose();
        return 0;
    }
    mpOverlayElementShow();
    // The page lies inside the work block, so it is destroyed before the block is freed.
    if (mnWaitWork) mnPageDestroy(&mnWaitWork->page);
    memFree(mnWaitWork);
    memFree(mnWaitStatus);
    mnWaitWork = nullptr;
    mnWaitStatus = nullptr;
    return 0;
}

void mnWaitSetCursorRow(int row) {
    if (!mnWaitWork) return;
    // Only y depends on the row, with list[3] as the pitch: a list at y 100 with pitch 24 puts row
    // 2 at 148. The row is not range checked.
    const SprRect r{mnWaitWork->selection[0], mnWaitWork->list[1] + float(row) * mnWaitWork->list[3],
                    mnWaitWork->selection[2], mnWaitWork->selection[3]};
    mnCmncsrSetRect(mnWaitWork->cursor, &r);
}

void mnWaitShowCursor(uint8_t visible) {
    if (!mnWaitWork) return;
    // Showing puts the cursor back on the selection area, so a row has to be set after this call.
    if (visible) {
        const SprRect r{mnWaitWork->selection[0], mnWaitWork->selection[1], mnWaitWork->selection[2],
                        mnWaitWork->selection[3]};
        mnCmncsrSetRect(mnWaitWork->cursor, &r);
    }
    mnCmncsrShow(mnWaitWork->cursor, visible);
}

void mnWaitSetPanelStep(int step) {
    if (mnWaitWork && (step == 0 || step == 1)) mnPageSetStep(mnPageLayout(&mnWaitWork->page, kWaitPanelLayout), step);
}

// --- the display switches ---

void mnHudShowElement(int element, int flag) {
    // Element 1 is refused because its bit holds the memory of elements 6 and 7 set below.
    if (element < 0 || element > 9 || element == 1) return;
    const uint16_t bit = uint16_t(1u << element);
    mnHudSwitches = uint16_t(flag ? mnHudSwitches | bit : mnHudSwitches & ~bit);
    if (element == 6 || element == 7) {
        // Bit 1 remembers which of the two was set last.
        mnHudSwitches = uint16_t(element == 7 ? mnHudSwitches | 2u : mnHudSwitches & ~2u);
    }
    // The bits are stored even without a display task; only applying them is skipped.
    if (!hudTask()) return;
    switch (element) {
    case 0:
        hudRadarShow(1);
        break;
    case 6:
    case 7:
        hudRadarSetPlacement(element - 6, flag);
        break;
    case 2:
        mmHudSetDisplayA(uint8_t(flag));
        break;
    case 8:
        mmHudSetDisplayB(uint8_t(flag));
        break;
    case 9:
        mmHudSetPadIndicators(flag);
        break;
    case 3:
        // Game mode 5 keeps the clock hidden, although its bit still records the wish.
        hudScoreboardSetClockShown(mtGameModeWord == 5 ? 0 : flag);
        break;
    case 4:
        hudScoreboardSetScoreShown(mtGameModeWord == 5 ? 0 : flag);
        break;
    case 5:
        hudSideIconsShow(flag);
        break;
    default:
        break;
    }
}

void mnOptionSelect(int selector, int index) {
    if (selector < 0 || selector > 1 || index < 0 || index >= kOptionEntries) return;
    mnOptionIndex[selector] = index;
}
