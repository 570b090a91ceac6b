// The main menu's mode handler and the pre-match flow dispatcher. The mode
// shows nothing itself: it prepares the menus, runs the flow (whose screens
// draw and read the pads) and leaves for where a screen decided.
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/options.h"

#include "matchui/menus/onlinesides.h"

#include "database/player.h"
#include "database/team.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/sidecfg.h"
#include "matchui/menus/chrome.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/modefiveflow.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/support.h"
#include "matchui/menus/titlemenu.h"
#include "match/control/padcontrol.h"
#include "match/setpiece/manager/lineopt.h"
#include "matchui/matchflow.h"
#include "matchui/menupages.h"
#include "matchui/matchui.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/matchprep.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "modes/competition/competition.h"
#include "modes/teamsetup/screen.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/menuheaps.h"
#include "runtime/modestack.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/fontslot.h"
#include "ui/header.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/texreg.h"
#include "ui/ui.h"

// Two nested state words: mmMainMenuStep takes mmMainMenuState from 0 to 3 to load the data
// groups, and from state 3 on mmMainMenuRun picks its phase by mmMainMenuSubState.
uint8_t mmMainMenuState;
uint16_t mmMainMenuSubState;
// The choice made in the menus, as kind, sub-kind and item. mmPreMatchSelectFlow turns the first
// two into mtGameModeWord and the flow to run.
uint32_t matchKind;
int32_t matchSubKind;
uint32_t matchSubItem;
uint32_t mmSingleMatchSub, mmTwoPadSub;
// While this is 1, mmPreMatchSelectFlow goes to the pending save whatever was chosen; the save's
// end clears it.
uint32_t pendingSaveAtEntry;
// Is 1 while the single-match flow runs the team set-up, and teamSetupKind reads it to tell that
// caller from others.
uint8_t teamSetupRunning;
uint8_t mmEditTeamMarker;
uint8_t mmEditEntryByte;
uint32_t mmPrepareNewTeamsCalls;
uint8_t mmTeamSelectOnEntry;

namespace {
// Progress of the routines below that need several frames. Each routine puts its word back to 0
// when done, so that the next visit starts from the beginning.
uint32_t gEntryStep, gMatchStep;
uint8_t gTitleStep, gSaveStep;

constexpr uint32_t kHeaderTitle = 0x12c0019;
constexpr int kHeaderStyle = 6;
constexpr int kGuideSave = 26, kGuideClose = 27;
constexpr uint32_t kSaveReadEdit = 0;  // the save location of the edit team's read
// Game-mode words of the flows.
enum : uint32_t {
    GM_0_SINGLE = 0,
    GM_1_LEAGUE = 1,
    GM_2_CUP = 2,
    GM_4_CAREER = 4,
    GM_5_MODE_FIVE = 5,
    GM_6_OPTIONS = 6,
    GM_7_SINGLE_SETUP = 7,
    GM_10_EXTRAS_MATCH = 10,
    GM_12_EDIT = 12,
};

void stopMusic() { SD_stop(MM_MENU_MUSIC); }

int subStateEntry() {
    switch (gEntryStep) {
        case 0:
            mmSetPreMatchState(PMS_0_TITLE_MENU);
            gEntryStep = 1;
            return 0;
        case 1:
            // Called again each frame until the menu resources report that they are open; the
            // set-up phase is not entered before that.
            if (mmMenuResOpen() != 1) return 0;
            gEntryStep = 2;
            return 0;
        default:
            mmMainMenuSubState = MM_MAIN_1_SETUP;
            gEntryStep = 0;
            return 0;
    }
}

void subStateSetup() {
    // Nothing is touched until the stream and the file queues are idle, so the rest of this
    // function runs exactly once per visit.
    if (!sndIsStreamIdle(MM_TRACK_300) || !fileQueuesIdle()) return;
    Mdsl_PadInit();
    mmPreMatchClearSelections();
    mmEditTeamMarker = 0;
    for (PadSideRecord& r : mmPadSides) r.side = 0;
    mmPadSides[0].side = MM_SIDE_FIRST;
    // The pad sides are loaded with the game-mode word at 0, whichever flow the menu was entered
    // from. The word is put back at once because the tests below still depend on it.
    const uint32_t word = mtGameModeWord;
    mtGameModeWord = 0;
    mmPadSideLoad(mmPadSides);
    mtGameModeWord = word;
    mmPadConfigToMatch();
    PreMatchFlowWord = 0;
    mnHeaderSetBasis(0, kHeaderStyle, kHeaderTitle, 1);
    mnHeaderShow(0);
    mmKitResetSideWord(0);
    mmKitResetSideWord(1);
    // This match kind skips the title menu: the choice is filled in as if made there and the flow
    // opens in the options state.
    if (mtGameModeWord == GM_10_EXTRAS_MATCH) {
        mmSetPreMatchState(PMS_13_OPTIONS);
        matchKind = 6;
        matchSubKind = 5;
        matchSubItem = 1;
        titleReturnFlag = 1;
        mmPreMatchMenuRecords[0] = 2;
        SD_call(MM_EXTRAS_MUSIC);
    } else {
        titleReturnFlag = 0;
        SD_call(MM_MENU_MUSIC);
    }
    sysModeSet(1, 0);
    sysModeSet(2, 0);
    mmMainMenuSubState = MM_MAIN_2_RUN;
    if (mmTeamSelectOnEntry) {
        // Change teams after a single match: straight to its team selection,
        // the teams just played under the cursors, then on as the flow goes.
        mmTeamSelectOnEntry = 0;
        // Sub-kind 3 is the variant that goes through the team set-up. If the word is not
        // GM_7_SINGLE_SETUP, it becomes GM_0_SINGLE, so the rest of the flow sees a single match.
        matchKind = 0;
        matchSubKind = mtGameModeWord == GM_7_SINGLE_SETUP ? 3 : 0;
        if (mtGameModeWord != GM_7_SINGLE_SETUP) mtGameModeWord = GM_0_SINGLE;
        mmSetBackdrop(MM_BACKDROP_3_PICTURE);
        // Step 1 of singleMatchFlow is the team selection; starting there passes over the side
        // selection of step 0.
        mmSingleMatchSub = 1;
        mmSetPreMatchState(PMS_5_SINGLE_MATCH);
    }
}

int subStateToMenuMode() {
    // The close may need several frames. All that follows waits for it and then runs once, in a
    // single frame.
    if (mmMenuResClose() != 1) return 0;
    uint8_t* block = cmpGetModeBlock();
    uint8_t* main = cmpGetMainRecord();
    if (block && main) {
        uint32_t word;
        // The record is a plain byte array, so the word is copied out and back rather than read
        // through a cast pointer. Sub-kind 1 keeps the word and adds bit 0x100, making 0x22005
        // into 0x22105; any other sub-kind replaces it with 0x22005.
        __builtin_memcpy(&word, main + 32, 4);
        word = matchSubKind == 1 ? word | 0x100u : 0x22005u;
        __builtin_memcpy(main + 32, &word, 4);
        __builtin_memset(block, 0, 4);
    }
    Mdsl_PadExit();
    // The music plays on in just one case, the career with sub-kind 0.
    if (!(mtGameModeWord == GM_4_CAREER && matchSubKind == 0)) stopMusic();
    sysGroupSlotClear(6);
    sysGroupSlotClear(5);
    mmMainMenuSubState = MM_MAIN_0_ENTRY;
    sysModeSet(0, SYS_MODE_7_MENU);
    return 1;
}

int subStateLeave(uint32_t mode) {
    // Answers 0 until the resources are closed, so the caller has to stay in its sub-state and
    // call again. The mode changes only after that.
    if (mmMenuResClose() != 1) return 0;
    Mdsl_PadExit();
    mmMainMenuSubState = MM_MAIN_0_ENTRY;
    sysModeSet(0, mode);
    stopMusic();
    return 1;
}

int subStateToTitle() {
    switch (gTitleStep) {
        case 0:
            stopMusic();
            gTitleStep = 1;
            return 0;
        case 1:
            // The order of the tests matters: the resources are not asked to close before the
            // music stream and the file queues are idle.
            if (!sndIsStreamIdle(MM_MENU_MUSIC) || !fileQueuesIdle() || mmMenuResClose() != 1) return 0;
            gTitleStep = 2;
            [[fallthrough]];
        default:
            sysGroupSlotClear(4);
            sysGroupSlotClear(5);
            sysGroupSlotClear(6);
            sysModeSet(0, SYS_MODE_3_ATTRACT);
            mmMainMenuSubState = MM_MAIN_0_ENTRY;
            gTitleStep = 0;
            return 1;
    }
}

int subStateToMatch() {
    // The match is prepared once, on the first call. Later calls only wait for the menu resources
    // to close, since repeating the preparation each frame would build the teams again.
    if (gMatchStep == 0) {
        stopMusic();
        const uint32_t word = mtGameModeWord;
        if (word == GM_5_MODE_FIVE || word == GM_7_SINGLE_SETUP || word == GM_10_EXTRAS_MATCH) mnNowloadingOpen(0);
        if (uint8_t* main = cmpGetMainRecord()) main[13] |= 8;
        mtDoubleStepByte = 0;
        // The extras match goes without the options, teams and tactics set up here; the other
        // kinds get all three.
        if (word != GM_10_EXTRAS_MATCH) {
            mtApplyMatchOptionsByMode();
            mmPrepareNewTeams();
            mmApplySidesTactics();
        }
        gMatchStep = 1;
        return 0;
    }
    if (mmMenuResClose() != 1) return 0;
    gMatchStep = 0;
    mmMainMenuSubState = MM_MAIN_0_ENTRY;
    sysGroupSlotClear(6);
    // Most game modes go to the match shell. The three below start their own mode directly, and
    // only for those are slots 4 and 5 cleared as well.
    uint32_t mode = SYS_MODE_5_MATCH_SHELL;
    switch (mtGameModeWord) {
        case GM_5_MODE_FIVE: mode = SYS_MODE_14_MODE_FIVE; break;
        case GM_7_SINGLE_SETUP: mode = SYS_MODE_10_MATCH; break;
        case GM_10_EXTRAS_MATCH: mode = SYS_MODE_11_MATCH; break;
        default: break;
    }
    if (mode != SYS_MODE_5_MATCH_SHELL) {
        sysGroupSlotClear(4);
        sysGroupSlotClear(5);
    }
    sysModeSet(0, mode);
    return 1;
}
}  // namespace

uint16_t mmMainMenuSetState(uint16_t state) {
    mmMainMenuSubState = state;
    return state;
}

void mmMainMenuRestart() {
    // The mode is checked so that a call from elsewhere does not disturb the flow state.
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU) mmSetPreMatchState(PMS_0_TITLE_MENU);
}

// Answers 1 on the frame the menu is left, and mmMainMenuStep then closes the heaps. On other
// frames the resource queue is advanced once, so waiting phases make progress.
int mmMainMenuRun() {
    int left = 0;
    switch (mmMainMenuSubState) {
        case MM_MAIN_0_ENTRY: left = subStateEntry(); break;
        case MM_MAIN_1_SETUP:
            subStateSetup();
            mnResQueueStep();
            return 0;
        case MM_MAIN_2_RUN:
            // The whole-game tests' preset pairing stands in for the screens.
            if (mmPreset.enabled) {
                // Breaking out here leaves the sub-state as it is: the queue is stepped and the
                // close is tried again next frame.
                if (mmMenuResClose() != 1) break;
                Mdsl_PadExit();
                stopMusic();
                mmMainMenuSubState = MM_MAIN_0_ENTRY;
                mmPresetPairingStart();
                return 1;
            }
            // The flow answers 2 once the match is set up. The change to the match starts on the
            // next frame, not in this one.
            if (mmPreMatchStep() == 2) mmMainMenuSubState = MM_MAIN_7_TO_MATCH;
            break;
        case MM_MAIN_3_TO_MENU_MODE: left = subStateToMenuMode(); break;
        case MM_MAIN_4_TO_EDIT:
            if (mmMenuResClose() != 1) break;
            mmEditEntryByte = 1;
            left = subStateLeave(SYS_MODE_6_EDIT);
            break;
        case MM_MAIN_5_TO_TITLE: left = subStateToTitle(); break;
        case MM_MAIN_6_TO_ONLINE: left = subStateLeave(SYS_MODE_15_ONLINE); break;
        case MM_MAIN_7_TO_MATCH: left = subStateToMatch(); break;
        default: break;
    }
    if (left) return 1;
    mnResQueueStep();
    return 0;
}

void mmMainMenuStep() {
    switch (mmMainMenuState) {
        case 0:
            sysGroupSlotClear(4);
            sysGroupSlotClear(5);
            sysGroupSlotClear(6);
            sprFontUnload(1);
            sprFontUnload(2);
            // Opened once per visit and closed again below when the menu is left, so the two calls
            // must stay paired.
            sysMenuHeapsOpen();
            SD_call(MM_DRIVER_ENTRY);
            mmMainMenuState = 1;
            return;
        case 1:
            sysGroupActivate(20);
            sysGroupActivate(3);
            mmMainMenuState = 2;
            return;
        // Both groups activated in the state before must have arrived, because the menus are
        // started from the next state on.
        case 2:
            if (fileQueuesIdle()) mmMainMenuState = 3;
            return;
        default:
            // Going back to state 0 makes the next visit load groups and heaps from the start.
            if (mmMainMenuRun() == 1) {
                sysMenuHeapsClose();
                mmMainMenuState = 0;
            }
            return;
    }
}

// --- the pre-match flow ---

void mmPreMatchSelectFlow() {
    // The kind chosen in the menu decides first. Kind 0 with sub-kind 2, for instance, sets the
    // word to 0 and leads to PMS_7_TWO_PADS. Kinds and sub-kinds not listed leave the word alone
    // and are settled by it further down.
    uint32_t next = PreMatchState;
    bool byWord = false;
    switch (matchKind) {
        case 0:
            if (matchSubKind == 0) {
                mtGameModeWord = GM_0_SINGLE;
                next = PMS_5_SINGLE_MATCH;
            } else if (matchSubKind == 1 || matchSubKind == 2) {
                mtGameModeWord = GM_0_SINGLE;
                next = PMS_7_TWO_PADS;
            } else if (matchSubKind == 3) {
                mtGameModeWord = GM_7_SINGLE_SETUP;
                next = PMS_5_SINGLE_MATCH;
            } else {
                byWord = true;
            }
            break;
        case 1: mtGameModeWord = GM_4_CAREER; next = PMS_11_CAREER; break;
        case 2: mtGameModeWord = GM_1_LEAGUE; next = PMS_10_LEAGUE; break;
        case 3: mtGameModeWord = GM_2_CUP; next = PMS_9_CUP; break;
        case 4: mtGameModeWord = GM_5_MODE_FIVE; next = PMS_12_MODE_FIVE; break;
        case 6:
            mtGameModeWord = GM_6_OPTIONS;
            next = PMS_13_OPTIONS;
            break;
        default: byWord = true; break;
    }
    // Picks the flow from the game-mode word already set: kind 5 with word 2 leads to the cup. A
    // word not listed selects this same state, so the choice is looked at again next frame.
    if (byWord) {
        switch (mtGameModeWord) {
            case GM_0_SINGLE:
            case GM_7_SINGLE_SETUP: next = matchSubKind == 1 || matchSubKind == 2 ? PMS_7_TWO_PADS : PMS_5_SINGLE_MATCH; break;
            case GM_1_LEAGUE: next = PMS_10_LEAGUE; break;
            case GM_2_CUP: next = PMS_9_CUP; break;
            case GM_4_CAREER: next = PMS_11_CAREER; break;
            case GM_5_MODE_FIVE: next = PMS_12_MODE_FIVE; break;
            case GM_6_OPTIONS: next = PMS_13_OPTIONS; break;
            default: next = PMS_1_SELECT_FLOW; break;
        }
    }
    // Tested last so that it overrides any choice above. The game-mode word set there stays.
    if (pendingSaveAtEntry == 1) next = PMS_4_PENDING_SAVE;
    mmSetPreMatchState(next);
}

// Answers 0 while the save runs. The pads are given up before the request and taken back when the
// poll reports the end, with PadInit called on two frames in a row before the result is read.
int mmRunPendingSave() {
    switch (gSaveStep) {
        case 0:
            mmSetButtonGuide(kGuideSave);
            svSetKeepButtonGuide(1);
            Mdsl_PadExit();
            gSaveStep = 1;
            return 0;
        case 1:
            svRequest(mmPendingSaveOp, kSaveReadEdit);
            gSaveStep = 2;
            return 0;
        case 2:
            if (svPoll() == 1) gSaveStep = 3;
            return 0;
        case 3:
        case 4:
            Mdsl_PadInit();
            gSaveStep++;
            return 0;
        default: {
            const int32_t r = svGetResult();
            if (r != 1 && r != 5) return 0;
            mmPendingSaveOp = 0;
            gSaveStep = 0;
            mmScreenResult = 1;
            // Result 1 sends the flows back to the team selection, result 5 on to the kits.
            return r == 1 ? 1 : 2;
        }
    }
}

namespace {
void backToTitle(uint32_t* sub) {
    *sub = 0;
    // In other modes the sub-step is reset but the flow state is left as it was.
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU) mmSetPreMatchState(PMS_0_TITLE_MENU);
}

// The match is set up: the flow ends.
void flowEnds(uint32_t* sub) {
    *sub = 0;
    mmSetPreMatchState(PMS_3_MATCH);
}

// Each screen answers 0 while open, 1 for back and 2 for onward. The usual path is sides, teams,
// kits, settings, with the pending save put in after the teams if there is one. A flow that ends
// or goes back resets the sub-step to 0, so the next match starts at the side selection.
void singleMatchFlow() {
    uint32_t& sub = mmSingleMatchSub;
    switch (sub) {
        case 0: {
            const uint32_t r = mmSideSelectScreen();
            if (r == 1) backToTitle(&sub);
            if (r == 2) {
                mmSetBackdrop(MM_BACKDROP_3_PICTURE);
                sub = 1;
            }
            return;
        }
        case 1: {
            const uint32_t r = mmTeamSelectScreen();
            if (r == 1) {
                mmSetBackdrop(MM_BACKDROP_2_SEQ5);
                sub = 0;
            }
            // A waiting save operation is carried out before the kits; without one its steps are
            // passed over.
            if (r == 2) sub = mmPendingSaveOp ? 2 : 4;
            return;
        }
        case 2: {
            const int r = mmRunPendingSave();
            if (r == 1) {
                mmTeamSelectOpen(2);
                sub = 1;
            }
            if (r == 2) sub = 3;
            return;
        }
        case 3: sub = 4; return;
        case 4: {
            const uint32_t r = mmKitSelectScreen(3);
            if (r == 1) sub = 1;
            if (r == 2) sub = 5;
            return;
        }
        case 5: {
            const uint32_t r = mmMatchSettingsScreen();
            if (r == 1) sub = 4;
            if (r == 2) {
                // Only the set-up variant has more steps to come; the plain single match is
                // complete here.
                if (mtGameModeWord == GM_7_SINGLE_SETUP)
                    sub = 6;
                else
                    flowEnds(&sub);
            }
            return;
        }
        case 6:
            // Any answer other than 1 ends the flow without the team set-up.
            if (mmSideTakeKindZeroChange() != 1) {
                stopMusic();
                flowEnds(&sub);
                return;
            }
            // The set-up has its own display, so the pads, header, button guide and backdrop of
            // the menus are given up before it starts, and the players and team records it works
            // on are built.
            Mdsl_PadExit();
            mnHeaderClose();
            mmSetButtonGuide(kGuideClose);
            mmBackdropFree();
            dbPrepareMatchPlayers();
            tsBuildMatchTeamRecords();
            mnResQueueSetPause(1);
            stopMusic();
            // Must be set before the first mmTeamSetupStep, which passes it on as part of the
            // screen's kind.
            teamSetupRunning = 1;
            sub = 7;
            return;
        case 7:
            if (mmTeamSetupStep() != 1) return;
            stopMusic();
            teamSetupRunning = 0;
            flowEnds(&sub);
            mmSideCommit();
            return;
        default: return;
    }
}

// Like the single-match flow, but with no side selection: the sides follow from the sub-kind.
void twoPadFlow() {
    uint32_t& sub = mmTwoPadSub;
    switch (sub) {
        case 0:
            // Pads that are present go to the middle and absent ones stay absent. This has to run
            // first, as the lines below then place pad 0, and for sub-kind 2 also pad 1, on a
            // side. With sub-kind 1, pad 1 stays in the middle or absent.
            for (PadSideRecord& r : mmPadSides) r.side = r.side == MM_SIDE_ABSENT ? MM_SIDE_ABSENT : MM_SIDE_MIDDLE;
            mmPadSides[0].side = MM_SIDE_FIRST;
            if (matchSubKind == 2) mmPadSides[1].side = MM_SIDE_SECOND;
            mmSideCommit();
            mmScreenResult = 2;
            mmSetBackdrop(MM_BACKDROP_3_PICTURE);
            sub = 1;
            [[fallthrough]];
        case 1: {
            const uint32_t r = mmTeamSelectScreen();
            if (r == 1) {
                mmSetBackdrop(MM_BACKDROP_2_SEQ5);
                // Back from the team selection leads to the title menu here, as there is no side
                // screen before it. The sub-step returns to 0, so the sides are assigned anew next
                // time.
                backToTitle(&sub);
            }
            if (r == 2) sub = mmPendingSaveOp ? 2 : 3;
            return;
        }
        case 2: {
            const int r = mmRunPendingSave();
            if (r == 1) {
                mmTeamSelectOpen(2);
                sub = 1;
            }
            if (r == 2) sub = 3;
            return;
        }
        case 3: {
            const uint32_t r = mmKitSelectScreen(3);
            if (r == 1) sub = 1;
            if (r == 2) {
                stopMusic();
                sub = 4;
            }
            return;
        }
        default:
            // No settings screen is opened in this flow; the settings are only loaded and stored
            // before it ends.
            mmMatchSettingsLoad();
            mmMatchSettingsStore();
            PreMatchFlowWord = 1;
            flowEnds(&sub);
            return;
    }
}
}  // namespace

// Runs one frame of the current flow and answers 2 only in PMS_3_MATCH, which the flows set when
// they end; other states answer 0.
int mmPreMatchStep() {
    switch (PreMatchState) {
        case PMS_0_TITLE_MENU: mmTitleMenuStep(&PreMatchState); return 0;
        case PMS_1_SELECT_FLOW: mmPreMatchSelectFlow(); return 0;
        case PMS_3_MATCH: return 2;
        case PMS_4_PENDING_SAVE:
            if (mmPendingSaveStep(0) != 1) return 0;
            // Cleared whatever the outcome, or the next selection would lead straight back here.
            // The operation itself is dropped only on result 1.
            pendingSaveAtEntry = 0;
            if (svGetResult() == 1) {
                mmPendingSaveOp = 0;
                mmSetPreMatchState(PMS_0_TITLE_MENU);
            } else {
                mmSetPreMatchState(PMS_0_TITLE_MENU);
            }
            return 0;
        case PMS_5_SINGLE_MATCH: singleMatchFlow(); return 0;
        case PMS_7_TWO_PADS: twoPadFlow(); return 0;
        // Mode five's and the options' flows.
        case PMS_12_MODE_FIVE: mmModeFiveFlow(); return 0;
        case PMS_13_OPTIONS: mmOptionsStep(); return 0;
        case PMS_9_CUP:
        case PMS_10_LEAGUE:
        case PMS_11_CAREER:
            // The competitions have their own screens still to come: back
            // to the title menu.
            mmSetPreMatchState(PMS_0_TITLE_MENU);
            return 0;
        default: return 0;
    }
}

// Answers what mmApplyGameOptions returned. The call count goes up each time and is cleared only
// by mmMainMenuReset.
int mmPrepareNewTeams() {
    mmPrepareNewTeamsCalls++;
    mmMatchPairingPrepare();
    mmSetupMatchKits();
    const int r = mmApplyGameOptions();
    mmPadSidesToControl(mmPadSides);
    PresentationFlag = 0;
    return r;
}

void mmApplySidesTactics() {
    for (int side = 0; side < 2; side++) {
        const uint16_t team = mtMatchSetup.teamId[side];
        // These two team ids have no tactics to apply, so the side is passed over before its
        // record is fetched.
        if (team == MM_TEAM_NO_TACTICS_A || team == MM_TEAM_NO_TACTICS_B) continue;
        tsApplySideTactics(side, reinterpret_cast<const uint8_t*>(dbGetTeamRecord(team)), 2);
    }
}

// A match played again with the teams it had: the squads and the kits set up
// afresh from the kept team ids, the pads kept on the sides they played.
int mmPrepareSameTeams() {
    // Unlike mmPrepareNewTeams, this neither applies the game options nor clears PresentationFlag,
    // and it refreshes the pad configuration before the sides are handed to the controls.
    mmMatchPairingPrepare();
    mmSetupMatchKits();
    mmPadConfigToMatch();
    mmPadSidesToControl(mmPadSides);
    return 1;
}

// --- the team set-up step ---

namespace {
uint8_t gTeamSetupStep;

// The set-up screen's shared resources: the second entry while a match is
// paused in the kinds that keep the match's own heaps in use.
struct ResourceRect {
    uint8_t w, h;
};
constexpr ResourceRect kTeamSetupResources[2] = {{11, 11}, {10, 10}};
constexpr int kPauseKindSmallA = 3, kPauseKindSmallB = 4;
constexpr int kTeamSetupDataGroup = 5, kMenuDataGroup = 3, kTeamSetupGroupSlot = 4;
constexpr uint32_t kSetupKindMatch = 0, kSetupKindModeFive = 3, kSetupKindSameTeam = 4, kSetupKindMenu = 2;
constexpr uint32_t kSetupFromPreMatch = 48, kSetupFromElsewhere = 16;
constexpr uint32_t kGameWordModeFive = 5;

// Combines a kind from 0 to 4 with a flag for the caller: opened from the single-match flow in the
// main menu it gives 2 | 48 = 50, during an offline match normally 0 | 16 = 16. Call it once per
// opening, because the same-team case also reserves a line-up.
uint32_t teamSetupKind() {
    const uint32_t top = sysModeGet(0);
    uint32_t kind = kSetupKindMenu;
    if (top == SYS_MODE_8_OFFLINE_MATCH) {
        kind = kSetupKindMatch;
    } else if (top == SYS_MODE_14_MODE_FIVE) {
        kind = kSetupKindModeFive;
    } else if (mtGameModeWord == kGameWordModeFive) {
        tmLineupReserveSide();  // two sides of one team: side 1 gets the second eleven first
        kind = kSetupKindSameTeam;
    }
    return kind | (teamSetupRunning == 1 ? kSetupFromPreMatch : kSetupFromElsewhere);
}
}  // namespace

int mmTeamSetupStep() {
    // Read anew on each call. In the match shell the data groups are left alone at the end; in
    // other modes they are exchanged.
    const bool shell = sysModeGet(0) == SYS_MODE_5_MATCH_SHELL;
    switch (gTeamSetupStep) {
    case 0:
        mmUpdateAnyKindZeroOnSide();
        gTeamSetupStep = 1;
        return 0;
    case 1: {
        const int kind = pauseGetKind();
        // The smaller resource entry needs both conditions, the offline match mode and one of the
        // two pause kinds.
        const bool paused = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && (kind == kPauseKindSmallA || kind == kPauseKindSmallB);
        tsLoadScreenResources(&kTeamSetupResources[paused ? 1 : 0], 0);
        gTeamSetupStep = 2;
        return 0;
    }
    case 2:
        sysGroupActivate(kTeamSetupDataGroup);
        gTeamSetupStep = 3;
        return 0;
    case 3: {
        // The screen must not start before its data group has arrived. The file queues are the
        // only sign of that.
        if (!fileQueuesIdle()) return 0;
        const uint32_t cover = mmBackdropCoverPicture();
        // The cover picture is handed over only if its texture can be found; otherwise -1 stands
        // for none.
        tsScreenStart(teamSetupKind(), cover && sprTexFind(cover) ? int32_t(cover) : -1);
        gTeamSetupStep = 4;
        return 0;
    }
    case 4:
        if (!tsScreenStep()) return 0;
        // The commit comes after the screen has reported its end and before its data group slot is
        // cleared.
        tsCommitScreen();
        if (!shell) sysGroupSlotClear(kTeamSetupGroupSlot);
        gTeamSetupStep = 5;
        return 0;
    case 5:
        // Brings the menu's own data back a frame after the slot was cleared. The wait for the
        // file queues follows below, so the caller does not go on before the data is there.
        if (!shell) sysGroupActivate(kMenuDataGroup);
        gTeamSetupStep = 6;
        [[fallthrough]];
    default:
        if (!fileQueuesIdle()) return 0;
        mmClearAnyKindZeroOnSide();
        // The screen may have moved a pad's player to another place on his side.
        for (const PadControlRecord& c : PadControlRecords)
            if (c.padSlot < MM_PADS) mmPadSides[c.padSlot].slotOnSide = c.rosterSlot;
        // Comes after the loop so that the places just copied from the control records are part of
        // what is committed.
        mmSideCommit();
        gTeamSetupStep = 0;
        return 1;
    }
}

// Clears the state words only. No heaps, groups or resources are released, so it does not replace
// leaving the menu through mmMainMenuStep.
void mmMainMenuReset() {
    mmMainMenuState = 0;
    mmMainMenuSubState = 0;
    matchKind = 0;
    matchSubKind = 0;
    matchSubItem = 0;
    mmSingleMatchSub = mmTwoPadSub = 0;
    pendingSaveAtEntry = 0;
    teamSetupRunning = 0;
    mmEditTeamMarker = 0;
    mmPrepareNewTeamsCalls = 0;
    mmTeamSelectOnEntry = 0;
    gEntryStep = gMatchStep = 0;
    gTitleStep = gSaveStep = 0;
    gTeamSetupStep = 0;
}
