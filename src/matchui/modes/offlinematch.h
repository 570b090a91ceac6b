// Top-level mode 8, the offline match: load, entry set-up, the match loop,
// tear-down, the automatic save and the way out; and the per-match resets it
// shares with the other ways into a match.
#pragma once
#include <cstdint>

constexpr uint32_t OFFLINE_MATCH_STATES = 15;  // 0..14; a value above 14 counts as 0
extern uint32_t OfflineMatchState;
extern uint8_t MatchExitFlag;          // set by whatever ends the match
extern uint8_t QuitToMainMenuFlag;     // the in-match menu's quit
extern uint8_t EmbeddedMatchDoneFlag;  // a driving handler's match (variant 4) has ended
extern uint8_t PresentationFlag;       // the presentation sequence comes before the match
extern uint8_t MatchFrameRate;         // 60, or 50 at the 50 Hz video setting
extern uint8_t OverlayToggleCopy;      // bit 1 of the game options' flag word during the match
extern uint8_t BreakSetupStep;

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
