// Top-level mode 8, the offline match: load, entry set-up, the match loop,
// tear-down, the automatic save and the way out; and the per-match resets it
// shares with the other ways into a match.
#pragma once
#include <cstdint>

// The states of mode 8, each named with its number.
enum : uint32_t {
    OMS_0_CLEAR = 0,               ///< the match sequence cleared
    OMS_1_START_RESET = 1,         ///< the per-match resets, then the full or short load
    OMS_2_FULL_LOAD = 2,           ///< the presentation's full load, a step a frame
    OMS_3_SHORT_LOAD = 3,          ///< the short load after the presentation sequence
    OMS_4_ENTRY_SETUP = 4,         ///< the match core prepared (game mode 10: after the loading screen closes)
    OMS_5_FADE_IN = 5,             ///< game mode 10 waits for its fade
    OMS_6_MATCH_LOOP = 6,          ///< the match runs until MatchExitFlag
    OMS_7_KEEP_OVERLAY_TOGGLE = 7, ///< the overlay toggle written back to the options
    OMS_8_TEAR_DOWN = 8,           ///< the presentation's end step
    OMS_9_AUTO_SAVE_CHECK = 9,     ///< is an automatic save due, and is the loading screen in its way
    OMS_10_CLOSE_LOADING = 10,     ///< the loading screen closes before the save
    OMS_11_AUTO_SAVE = 11,         ///< the automatic save of the system data
    OMS_12_RELEASE = 12,           ///< the stream, the pause group and the commentary's data released
    OMS_13_REOPEN_LOADING = 13,    ///< the loading screen opened again
    OMS_14_LEAVE = 14,             ///< the mode change, or the done flag of a driving handler
};
constexpr uint32_t OFFLINE_MATCH_STATES = 15;  // 0..14; a value above 14 counts as 0
extern uint32_t OfflineMatchState;
// Set by whatever ends the match: the match core's match-over byte, so that
// the layers below (the camera's refresh) read it too.
extern uint8_t& MatchExitFlag;
extern uint8_t QuitToMainMenuFlag;     // the in-match menu's quit
extern uint8_t EmbeddedMatchDoneFlag;  // a driving handler's match (variant 4) has ended
extern uint8_t PresentationFlag;       // the presentation sequence comes before the match
extern uint8_t MatchFrameRate;         // 60, or 50 at the 50 Hz video setting
extern uint8_t OverlayToggleCopy;      // bit 1 of the game options' flag word during the match
extern uint8_t BreakSetupStep;

// The steps of the break hook's team set-up screen.
enum : uint8_t {
    BREAK_0_SCENE_OFF = 0,     ///< scene, effects and overlay off, the screen's resources asked for
    BREAK_1_WAIT_FILES = 1,    ///< the screen starts when the files are in
    BREAK_2_SCREEN = 2,        ///< the screen runs until the players leave it
};

constexpr uint32_t MM_VARIANT_EMBEDDED = 4;  // run by another mode's handler
constexpr uint32_t MM_SEASON_STREAM = 0x9a08840c;

void mmOfflineMatchMode();
void mmOfflineMatchRestart();
uint32_t mmMatchStartReset();
uint32_t mmMatchEntrySetup();
uint32_t mmBreakTeamSetupHook();
uint32_t mmUseShortMatchLoad();
uint32_t mmIsNetworkMatch();

void mmOfflineMatchReset();  // tests
