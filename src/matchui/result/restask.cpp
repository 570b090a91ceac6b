/*
 * Steps the match from a period end through its result screen and out again, one call of
 * resTaskMain at a time. Each call first advances a running quit in quitStep, then acts on
 * ResultState.step: wait, load, show, then wait again or leave for the next match.
 * PauseFlags.resultActive is the signal that opens a sequence, and resMatchEnds is the shared test
 * for whether play goes on. resPeerReceive keeps a separate exchange of words with the online peer
 * in the same state record.
 */
#include "matchui/result/restask.h"
#include "matchui/result/rematch.h"
#include "matchui/result/resultview.h"

#include "commentary/lifecycle.h"
#include "match/camera/highlights/hlshow.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/menupages.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "sound/streams.h"
#include "ui/recovery.h"
#include "ui/resultflow.h"
#include "ui/ui.h"

ResultStateRecord ResultState;
uint8_t resResendWanted;

namespace {

constexpr int kResultGroup = 11;           // the result screens' data group
constexpr uint32_t kSpeechFlush = 13;      // speech command: drop what is queued
constexpr uint8_t kQuitFadeSpeed = 32;
constexpr uint32_t kGameModeSeason = 7;    // leaves to top-level mode 10, the rest to 5
constexpr uint32_t kPeerReset = 0x0F000000;  // top byte 15: reset, low byte the counter
constexpr int kRepeatsKept = 3;
enum : uint8_t { QUIT_2_HANDED_OVER = 2, QUIT_3_FADE = 3, QUIT_4_WAIT_ALLOWED = 4, QUIT_5_WAIT_HELD = 5 };
constexpr uint8_t kPauseHeldForResult = 3;

bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }

int32_t defaultScreenFrame() { return mnResultTaskMain(); }
void defaultScreenStart() { mnResultReset(); }

void clearResultGroup() { sysGroupSlotDeactivate(int(sysGroupGetSlot(kResultGroup))); }

int32_t taskExit(void*) {
    ResultState.task = nullptr;
    return 1;
}

// A quit runs 5, 4, 3, 2 and then rests at 2, so resMatchEnds keeps answering yes after the fade.
// Leaving state 4 raises resultActive; because this runs before the switch in resTaskMain, a
// waiting task opens its result sequence in the same call unless MatchExitFlag is set.
void quitStep() {
    ResultStateRecord& r = ResultState;
    switch (r.quitState) {
    case QUIT_5_WAIT_HELD:
        if (PauseFlags.state == kPauseHeldForResult) r.quitState = QUIT_4_WAIT_ALLOWED;
        return;
    case QUIT_4_WAIT_ALLOWED:
        if (!PauseFlags.allowed) return;
        PauseFlags.state = 1;
        PauseFlags.resultActive = 1;
        r.quitState = QUIT_3_FADE;
        return;
    case QUIT_3_FADE:
        if (!sysFade(1, kQuitFadeSpeed) || !fileQueuesIdle()) return;
        sndSpeechCommand(0, int(kSpeechFlush));
        cmtRestart();
        r.quitState = QUIT_2_HANDED_OVER;
        return;
    default: return;
    }
}

}  // namespace

ResScreenFrame resScreenFrame = defaultScreenFrame;
ResScreenStart resScreenStart = defaultScreenStart;

// Needs step 0 and an existing task list. If the task cannot be created the step stays 0, so a
// later call may try again.
void resStart() {
    ResultStateRecord& r = ResultState;
    if (r.step != RES_0_NO_TASK || !mnTaskListA()) return;
    r.task = taskCreate(nullptr, resTaskMain, taskExit, 0, 0, "Resultsetup");
    if (!r.task) return;
    taskListAdd(mnTaskListA(), r.task);
    resPeerReset();
    r.step = RES_1_WAIT_PERIOD_END;
    r.quitState = 0;
    PauseFlags.resultActive = 0;
}

void resStop() {
    if (ResultState.task) taskDiscard(ResultState.task);
    ResultState.task = nullptr;
    ResultState.step = RES_0_NO_TASK;
}

int resIsRunning() { return ResultState.task ? 1 : 0; }

void resPeerReset() { ResultState.ownWord = ResultState.peerWord = kPeerReset; }

void resClearFlowFlags() { ResultState.flowFlagA = ResultState.flowFlagB = 0; }

// A quit in any state, or tmSubstitutionNeedBoth() at 1, overrides the scene's outcome. Otherwise
// only 4, 5 and 6 go on; 0 to 3 end the match, and so does 255, an outcome never computed.
int resMatchEnds() {
    if (ResultState.quitState) return 1;
    if (tmSubstitutionNeedBoth() == 1) return 1;
    const uint8_t o = PeriodEndOutcome;
    return o == RES_OUTCOME_SHOOTOUT || o == RES_OUTCOME_NEXT_PERIOD || o == RES_OUTCOME_EXTRA_TIME ? 0 : 1;
}

// The result screens ask the same question.
int hudIsFinalResult() { return resMatchEnds(); }

void resApplyOutcome() {
    if (resMatchEnds()) {
        scrPeriodEndSceneReset();
        MatchExitFlag = 1;
        return;
    }
    switch (PeriodEndOutcome) {
    case RES_OUTCOME_SHOOTOUT:
        mtSetPeriod(4);
        mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
        return;
    // Only outcomes 5 and 6 arrive here, as resMatchEnds has already taken the deciding ones:
    // period 0 becomes 1, period 2 becomes 3.
    default:
        // The kick-off side follows the period's parity.
        mtSetPeriod(uint8_t(mtPeriod + 1));
        mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);
        return;
    }
}

int resExitJob() {
    ResultState.exitJobRan = 1;
    onlChatSetInput(0);
    return ResultState.step == RES_1_WAIT_PERIOD_END || ResultState.step == RES_0_NO_TASK ? 1 : 0;
}

int32_t resTaskMain(void*) {
    ResultStateRecord& r = ResultState;
    quitStep();
    switch (r.step) {
    case RES_1_WAIT_PERIOD_END:
        if (!PauseFlags.resultActive || MatchExitFlag) return 0;
        // Kept from the start of the sequence, so a connection that drops while the screen is open
        // still ends through resOnlineEnd.
        r.online = online() ? 1 : 0;
        r.exitJobRan = r.peerLeft = 0;
        r.exitJob = netAddExitJob(resExitJob);
        PauseFlags.state = 1;
        sysGroupActivate(kResultGroup);
        r.step = RES_2_LOADING;
        return 0;
    case RES_2_LOADING:
        if (!fileQueuesIdle()) return 0;
        if (!resMatchEnds()) mtIntervalRecovery();
        resScreenStart();
        r.step = RES_3_SCREEN;
        return 0;
    case RES_3_SCREEN: {
        const int32_t answer = resScreenFrame();
        if (answer == 1) {
            netCancelExitJob(r.exitJob);
            r.exitJob = 0;
            PauseFlags.resultActive = 0;
            PauseFlags.state = 0;
            clearResultGroup();
            // Decided before resApplyOutcome resets the scene or moves the period on, so the
            // branch below rests on the state the screen was answered in.
            const bool goesOn = !resMatchEnds();
            hlShowStop();  // the show behind the page gives the period back first
            resApplyOutcome();
            if (goesOn) fxSetEnabled(1);
            else if (r.online) resOnlineEnd();
            // Back to waiting even when the match ended: MatchExitFlag, set by resApplyOutcome,
            // then keeps the wait step from opening a second sequence.
            r.step = RES_1_WAIT_PERIOD_END;
        } else if (answer == 2) {
            // The show behind the page ends before the match world it plays
            // in is torn down, its period given back first.
            hlShowStop();
            hudRematchReset();
            r.step = RES_4_LEAVING;
        }
        return 0;
    }
    case RES_4_LEAVING:
        if (!hudRematchStep()) return 0;
        clearResultGroup();
        mmOfflineMatchRestart();
        if (r.nextMatch == HUD_NEXT_MATCH_CHOOSE_TEAMS) {
            mmTeamSelectOnEntry = 1;
            sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        } else {
            sysModeSet(0, mtGameModeWord == kGameModeSeason ? SYS_MODE_10_MATCH : SYS_MODE_5_MATCH_SHELL);
        }
        r.nextMatch = HUD_NEXT_MATCH_NONE;
        pauseStop();
        r.task = nullptr;
        r.step = RES_0_NO_TASK;
        netCancelExitJob(r.exitJob);
        r.exitJob = 0;
        PauseFlags.resultActive = 0;
        return 1;
    default: return 0;
    }
}

uint32_t resPeerGetOwn() { return ResultState.ownWord; }

// Until the peer's top byte is 0 or 1, a freshly reset own word only records what arrives. After
// that each word received rebuilds the own word: peer kind 4 gives top byte 0x20, kind 6 gives
// 0x10, others 0, and the low byte counts up, wrapping at 256. From reset, 0x01000000 makes the
// own word 0x00000001; 0x04000000 then makes it 0x20000002 and sets resResendWanted. Three more of
// the same kind only raise repeatCount; the fourth clears the flag.
void resPeerReceive(uint32_t word) {
    ResultStateRecord& r = ResultState;
    const uint8_t peerTop = uint8_t(word >> 24), kind = peerTop & 0x0F;
    if (((r.ownWord >> 24) & 0x0F) == 0x0F && peerTop < 0x10 && (kind == 0 || kind == 1)) r.ownWord = 0;
    if ((r.ownWord >> 24) & 0x0F) {
        r.peerWord = word;
        r.peerStamp = 0;
        return;
    }
    const uint32_t before = (r.ownWord >> 28) & 0x0F;
    const uint32_t top = kind == 4 ? 0x20 : kind == 6 ? 0x10 : 0;
    r.ownWord = (top << 24) | (r.ownWord & 0x00FFFF00u) | ((r.ownWord + 1) & 0xFF);
    const uint32_t after = top >> 4;
    if (after == before && r.repeatCount < uint32_t(kRepeatsKept)) {
        r.repeatCount++;
    } else {
        resResendWanted = after != before ? 1 : 0;
        r.repeatCount = 0;
    }
    r.peerWord = word;
}

void resTaskReset() {
    ResultState = ResultStateRecord{};
    resScreenFrame = defaultScreenFrame;
    resScreenStart = defaultScreenStart;
    resResendWanted = 0;
}

// The result screens' questions to the online layer.
int hudResultInputBlocked() {
    if (!online()) return 0;
    return onlChatIsInputActive() || onlInputBlocked() ? 1 : 0;
}
int hudResultChatOwnsGuide() { return online() && onlChatOwnsGuide() ? 1 : 0; }
int hudResultChatInputActive() { return online() && onlChatIsInputActive() ? 1 : 0; }
