/*
 * Runs a match as a state machine that is stepped by repeated calls. mmOfflineMatchMode does the
 * work of the state in OfflineMatchState and returns early while a load, fade, save or tear-down
 * still has to finish. The path leads from the per-match resets through the full or the short load
 * and the entry set-up into the match loop, and MatchExitFlag ends that loop. After it come the
 * tear-down, an automatic save if one is due, the release of what the match held, and a mode
 * change or, for the embedded variant, a done flag. The entry set-up also installs
 * mmBreakTeamSetupHook, a smaller machine of the same kind with its own step byte.
 */
#include "matchui/modes/offlinematch.h"
#include "matchui/menus/kits.h"

#include "commentary/speechbank.h"
#include "database/database.h"
#include "match/camera/director.h"
#include "match/camera/recordwords.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/tactics/substitutions.h"
#include "match/core/entrybytes.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/core/hud.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/scenes/framework/layerbyte.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/framework/resources.h"
#include "match/setpiece/restart.h"
#include "matchui/matchflow.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/pauseflags.h"
#include "match/core/situation.h"
#include "matchui/modes/squadprep.h"
#include "matchui/officials.h"
#include "matchui/result/kickorder.h"
#include "matchui/result/resultshots.h"
#include "modes/teamsetup/screen.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "platform/win32/present.h"
#include "render/scenefx.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/objmodel.h"
#include "runtime/trail.h"
#include "runtime/view.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/nowloading.h"
#include "ui/takermenu.h"
#include "ui/ui.h"

uint32_t OfflineMatchState;
uint8_t& MatchExitFlag = mtMatchOver;
uint8_t QuitToMainMenuFlag;
uint8_t EmbeddedMatchDoneFlag;
uint8_t PresentationFlag;
uint8_t MatchFrameRate = 60;
uint8_t OverlayToggleCopy;
uint8_t BreakSetupStep;

namespace {

constexpr uint8_t kFrameRates[2] = {60, 50};  // by the video-rate mode
constexpr uint32_t kOverlayToggleBit = 1u << 1;
constexpr int kOptionsFlagWord = 12;
constexpr FileId kSceneSlot4File = 0x10021;
constexpr int kSceneSlot = 4;
constexpr uint32_t kCameraRecordWord = 0x10206;
constexpr uint8_t kSceneLayerByte = 104;
constexpr uint8_t kNoSetPieceBank = 160;
constexpr int kPauseGroup = 18;
constexpr int kTeamSetupGroup = 5;

// Game modes this mode reacts to (what they are is the pre-match flow's).
constexpr uint32_t kGameMode7FullLoad = 7;       // always the full load
constexpr uint32_t kGameMode10SeasonStream = 10;  // full load, a blank screen until the fade, the season stream
constexpr int kNowloadingNone = 1;               // mnNowloadingGetState: no loading screen shown

// Game modes that come back to the menu mode; the rest to the main menu.
bool backToMenuMode(uint32_t mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 13 || mode == 14; }

// Puts bytes 12 to 15 of the options together with the lowest byte first, so the bytes 02 01 00 00
// read as 0x102 whatever the alignment of the record. Without an options record the word reads as
// 0 and the overlay toggle counts as off.
uint32_t optionsFlagWord() {
    const uint8_t* o = dbGetGameOptions();
    if (!o) return 0;
    return uint32_t(o[kOptionsFlagWord]) | uint32_t(o[kOptionsFlagWord + 1]) << 8 | uint32_t(o[kOptionsFlagWord + 2]) << 16 |
           uint32_t(o[kOptionsFlagWord + 3]) << 24;
}
// The inverse of optionsFlagWord, with the same byte order. Without an options record the write is
// dropped.
void setOptionsFlagWord(uint32_t w) {
    uint8_t* o = dbGetGameOptions();
    if (!o) return;
    for (int i = 0; i < 4; i++) o[kOptionsFlagWord + i] = uint8_t(w >> (8 * i));
}

// A state change made through here also sets the situation sequence word to 0. The places that
// assign OfflineMatchState directly leave that word as it stands.
void go(uint32_t state) {
    OfflineMatchState = state;
    mtSetSeqState(SEQ_1_SITUATION, 0);
}

uint8_t gPauseHeld;  // the pause holds the logic step

// State 6, every frame while the match runs.
void matchLoop() {
    // The match permits a pause in open play, while a set piece waits for
    // its taker, where the pause menu offers the taker menu, and once the
    // kick-off is set and waits for its kick (until the match code keeps the
    // flag at its restarts and scenes); a pause holds the logic step.
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    const bool takerWaits = mnTakerCanOpen(0) || mnTakerCanOpen(1);
    const bool kickOffWaits = situation == SIT_0_KICKOFF && mtGetSeqState(SEQ_2_STEP) == KO_16_PLAY;
    PauseFlags.allowed = mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
                                 (situation == SIT_1_OPEN_PLAY || takerWaits || kickOffWaits)
                             ? 1
                             : 0;
    // The result screens hold the pause flags over the highlight show, which
    // is match logic too: only live play stands still behind them. The show
    // waits, though, until the stadium's shots behind the board have played.
    const bool stadiumShots = hudResultShotsHold();
    const bool showBehindResult = PauseFlags.resultActive != 0 && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
                                  situation == SIT_14_HIGHLIGHTS;
    if ((PauseFlags.state != 0 && !showBehindResult) || stadiumShots) {
        mtPauseByte = 1;
        gPauseHeld = 1;
    } else if (gPauseHeld) {
        // Lifts the pause only after a hold made above. Without the gPauseHeld test this would
        // clear the byte on every unpaused frame, even when other code had set it.
        mtPauseByte = 0;
        gPauseHeld = 0;
    }
    // Called on held frames too. The pause byte is tested after the call, so a pause raised during
    // the frame already stops the camera steps below.
    mtFrameOffline();
    if (!mtPauseByte) {
        camSceneModeStep();
        // The camera takes as many steps as the logic did.
        if (mtDoubleStepByte == 1) camSceneModeStep();
    }
    // These three follow every frame, held or not; only the camera steps depend on the pause byte.
    kickOrderFrame();
    mpBallDrawKeep();
    resReplaySaveStep();
}

}  // namespace

// State 0 clears the match sequence state before the resets. A match that ends normally leaves the
// machine at state 1 instead, which passes over that clearing.
void mmOfflineMatchRestart() { OfflineMatchState = OMS_0_CLEAR; }

// Gives 0 without an active network, otherwise the connection kind, so an active network of kind 0
// does not count as a network match either.
uint32_t mmIsNetworkMatch() { return netIsActive() ? onlGetConnectionKind() : 0; }
// A network match takes the full load even when PresentationFlag is set.
uint32_t mmUseShortMatchLoad() { return PresentationFlag && !mmIsNetworkMatch() ? 1 : 0; }

// Finishes within one call and returns 1 in every case. It runs before the load is chosen, so
// nothing in it may rely on what the load brings in.
uint32_t mmMatchStartReset() {
    MatchFrameRate = kFrameRates[sysGetVideoRate() == 1 ? 1 : 0];
    mtReplayRecordByte = 0;
    QuitToMainMenuFlag = 0;
    mtSyncRandomSeed();
    scrSlotLoad(kSceneSlot4File, kSceneSlot);
    mtAbsenceWordA = 0;
    mtAbsenceWordB = 1;
    // The four ids must be in mtSetupOfficials by now; mmMatchPairingPrepare is one place that
    // chooses them.
    mtOfficialsApply(mtSetupOfficials[0], mtSetupOfficials[1], mtSetupOfficials[2], mtSetupOfficials[3], officialsKit);
    mtRefereeBias = refComputeBias(0);
    mtRestartByteA = 0;
    mtRestartByteB = 1;
    return 1;
}

// Runs once per match, after the load has reported its end and before the first frame of the match
// loop. It also returns 1 in every case.
uint32_t mmMatchEntrySetup() {
    mtFrameStepCopy = uint8_t(pcGetFrameStep());
    mtFrameStepCopyValid = 1;
    mmStoreSideRatings();
    mtResetCameraView();
    // A match's replays start afresh: nothing of the last match's replays carries over.
    rpDirectorReset();
    // The trail lives in the match heap: freed before the heap is emptied, made again after.
    fxTrailStop();
    mmResetMatchHeap();
    camSetRecordWords(kCameraRecordWord);
    subBoardClear();
    fxTrailStart(1);
    scrRegisterScenes();
    scnSetLayerByte(kSceneLayerByte);
    scrSetPacingHook(SCR_PACING_PRESENT_MODE, 0, 1);
    mtPersonFxEnable(1);
    recMatchStart();
    mtGoalInit();
    // Left set, the flag would make the match loop's state leave before its first frame.
    MatchExitFlag = 0;
    SetPieceBankByte = kNoSetPieceBank;
    mtSetSeqState(SEQ_0_STAGE, 0);
    BreakHookArgs[0] = BreakHookArgs[1] = BreakHookArgs[2] = 0;
    BreakHook = mmBreakTeamSetupHook;
    // Kept as 0 or 1 and not as the bit's own value 2; state 7 shifts it back into place.
    OverlayToggleCopy = (optionsFlagWord() & kOverlayToggleBit) ? 1 : 0;
    return 1;
}

// To be called again until it returns 1. A return of 0 means that files are still loading or the
// screen is still open. The scene, the effects and the overlay go off in the first step and come
// back only in the last, so a caller that stops early leaves them off.
uint32_t mmBreakTeamSetupHook() {
    switch (BreakSetupStep) {
    case BREAK_0_SCENE_OFF:
        objSetSceneActive(0);
        fxSetEnabled(0);
        mtHudRequest00Set(0);
        sysGroupActivate(kTeamSetupGroup);
        tsLoadScreenResources(nullptr, 1);
        BreakSetupStep = BREAK_1_WAIT_FILES;
        [[fallthrough]];
    case BREAK_1_WAIT_FILES:
        // Reached in the same call as the requests above, so the screen starts at once if the
        // queues are already idle.
        if (!fileQueuesIdle()) return 0;
        tsScreenStart(0, -1);
        BreakSetupStep = BREAK_2_SCREEN;
        // The screen gets its first step on the next call.
        return 0;
    case BREAK_2_SCREEN:
        if (!tsScreenStep()) return 0;
        tsCommitScreen();
        sysGroupSlotDeactivate(int(sysGroupGetSlot(kTeamSetupGroup)));
        objSetSceneActive(1);
        fxSetEnabled(1);
        mtHudRequest00Set(1);
        // Back to the first step, so that the hook can serve the next break.
        BreakSetupStep = BREAK_0_SCENE_OFF;
        return 1;
    default:
        // An unknown step value starts over on the next call.
        BreakSetupStep = BREAK_0_SCENE_OFF;
        return 0;
    }
}

void mmOfflineMatchMode() {
    // Read before the switch, so the choice made after the tear-down uses the variant from before
    // mpMatchTearDown ran.
    const uint32_t variant = mtGetMatchVariant();
    if (OfflineMatchState >= OFFLINE_MATCH_STATES) OfflineMatchState = OMS_0_CLEAR;
    switch (OfflineMatchState) {
    case OMS_0_CLEAR:
        mtClearSeqState();
        OfflineMatchState = OMS_1_START_RESET;
        [[fallthrough]];
    case OMS_1_START_RESET:
        mmMatchStartReset();
        mtSetSeqState(SEQ_1_SITUATION, 0);
        // These two game modes overrule PresentationFlag. With the flag set and no network match,
        // game mode 7 still goes to state 2, while game mode 1 goes to state 3.
        if (mtGameModeWord == kGameMode7FullLoad || mtGameModeWord == kGameMode10SeasonStream)
            OfflineMatchState = OMS_2_FULL_LOAD;
        else
            OfflineMatchState = mmUseShortMatchLoad() ? OMS_3_SHORT_LOAD : OMS_2_FULL_LOAD;
        return;
    case OMS_2_FULL_LOAD:
        if (mpMatchSetup()) go(OMS_4_ENTRY_SETUP);
        return;
    case OMS_3_SHORT_LOAD:
        if (mpOverlaySetup()) go(OMS_4_ENTRY_SETUP);
        return;
    case OMS_4_ENTRY_SETUP:
        if (mtGameModeWord == kGameMode10SeasonStream) {
            // Repeated on each call until the loading screen has closed. The stream start and the
            // entry set-up stand behind the early return, so they run once.
            mnScreenBlackout(1);
            if (!mnNowloadingClose(0)) return;
            SD_call(MM_SEASON_STREAM);
        }
        mmMatchEntrySetup();
        // Outside game mode 10 this falls through to the match loop, so the first match frame runs
        // in the same call as the entry set-up.
        go(OMS_5_FADE_IN);
        [[fallthrough]];
    case OMS_5_FADE_IN:
        if (mtGameModeWord == kGameMode10SeasonStream) {
            if (!sysFade(1, 255)) return;
            mnScreenBlackout(0);
        }
        OfflineMatchState = OMS_6_MATCH_LOOP;
        [[fallthrough]];
    case OMS_6_MATCH_LOOP:
        // Tested before the frame, so a match that ends inside matchLoop leaves this state on the
        // next call.
        if (!MatchExitFlag) {
            matchLoop();
            return;
        }
        go(OMS_7_KEEP_OVERLAY_TOGGLE);
        return;
    case OMS_7_KEEP_OVERLAY_TOGGLE:
        // Replaces bit 1 alone and keeps the other bits as they are now. With the copy at 1, 0x0D
        // becomes 0x0F; with the copy at 0, 0x0F becomes 0x0D.
        setOptionsFlagWord((optionsFlagWord() & ~kOverlayToggleBit) | (OverlayToggleCopy & 1u) << 1);
        go(OMS_8_TEAR_DOWN);
        [[fallthrough]];
    case OMS_8_TEAR_DOWN:
        if (!mpMatchTearDown()) return;
        // An embedded match passes over the automatic save.
        go(variant == MM_VARIANT_EMBEDDED ? OMS_12_RELEASE : OMS_9_AUTO_SAVE_CHECK);
        return;
    case OMS_9_AUTO_SAVE_CHECK:
        if (svNeedAutoSave() != 1)
            go(OMS_12_RELEASE);
        else if (mnNowloadingGetState() == kNowloadingNone)
            go(OMS_11_AUTO_SAVE);
        else
            go(OMS_10_CLOSE_LOADING);
        return;
    case OMS_10_CLOSE_LOADING:
        if (!mnNowloadingClose(0)) return;
        go(OMS_11_AUTO_SAVE);
        [[fallthrough]];
    case OMS_11_AUTO_SAVE:
        if (!mpAutoSaveStep()) return;
        go(OMS_12_RELEASE);
        [[fallthrough]];
    case OMS_12_RELEASE:
        // The counterpart of the start in state 4, chosen by the same test, so mtGameModeWord has
        // to keep its value for the whole match.
        if (mtGameModeWord == kGameMode10SeasonStream) SD_stop(MM_SEASON_STREAM);
        mtSetSeqState(SEQ_0_STAGE, 0);
        sysGroupSlotDeactivate(int(sysGroupGetSlot(kPauseGroup)));
        cmtReleaseLangData();
        go(mnNowloadingGetState() == kNowloadingNone ? OMS_13_REOPEN_LOADING : OMS_14_LEAVE);
        return;
    case OMS_13_REOPEN_LOADING:
        // The embedded variant passes through without opening the loading screen.
        if (variant != MM_VARIANT_EMBEDDED && !mnNowloadingOpen(0)) return;
        go(OMS_14_LEAVE);
        [[fallthrough]];
    case OMS_14_LEAVE:
        OfflineMatchState = OMS_1_START_RESET;
        if (variant == MM_VARIANT_EMBEDDED) {
            // No mode is set here; the handler that drives the match sees the flag and goes on in
            // its own mode.
            EmbeddedMatchDoneFlag = 1;
        } else if (QuitToMainMenuFlag) {
            // A quit from the in-match menu goes to the main menu even in game modes that would
            // return to the menu mode.
            sysModeSet(0, SYS_MODE_4_MAIN_MENU);
            QuitToMainMenuFlag = 0;
        } else {
            sysModeSet(0, backToMenuMode(mtGameModeWord) ? SYS_MODE_7_MENU : SYS_MODE_4_MAIN_MENU);
        }
        return;
    default:
        return;
    }
}

void mmOfflineMatchReset() {
    OfflineMatchState = 0;
    // MatchExitFlag is a reference, so this clears the match core's match-over byte as well.
    MatchExitFlag = QuitToMainMenuFlag = EmbeddedMatchDoneFlag = PresentationFlag = 0;
    MatchFrameRate = 60;
    OverlayToggleCopy = BreakSetupStep = 0;
    gPauseHeld = 0;
}
