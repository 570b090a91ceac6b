// The main menu (top-level mode 4) and the pre-match flow it runs: the title
// menu first, then one flow of screens per match kind, ending by telling the
// main menu where to go.
#pragma once
#include <cstdint>

// Sub-states of the main menu.
enum : uint16_t {
    MM_MAIN_0_ENTRY = 0,
    MM_MAIN_1_SETUP = 1,
    MM_MAIN_2_RUN = 2,
    MM_MAIN_3_TO_MENU_MODE = 3,
    MM_MAIN_4_TO_EDIT = 4,
    MM_MAIN_5_TO_TITLE = 5,
    MM_MAIN_6_TO_ONLINE = 6,
    MM_MAIN_7_TO_MATCH = 7,
};
// States of the pre-match flow.
enum : uint32_t {
    PMS_0_TITLE_MENU = 0,
    PMS_1_SELECT_FLOW = 1,
    PMS_3_MATCH = 3,
    PMS_4_PENDING_SAVE = 4,
    PMS_5_SINGLE_MATCH = 5,
    PMS_7_TWO_PADS = 7,
    PMS_9_CUP = 9,
    PMS_10_LEAGUE = 10,
    PMS_11_CAREER = 11,
    PMS_12_MODE_FIVE = 12,
    PMS_13_OPTIONS = 13,
};
constexpr uint32_t MM_MENU_MUSIC = 0x9a080400, MM_EXTRAS_MUSIC = 0x9a088407, MM_TRACK_300 = 0x9a08852c;
constexpr uint32_t MM_DRIVER_ENTRY = 0x82000014;
constexpr uint16_t MM_TEAM_NO_TACTICS_A = 219, MM_TEAM_NO_TACTICS_B = 220;

extern uint8_t mmMainMenuState;
extern uint16_t mmMainMenuSubState;
extern uint32_t matchKind;
extern int32_t matchSubKind;
extern uint32_t matchSubItem;
extern uint32_t mmSingleMatchSub, mmTwoPadSub;
extern uint32_t pendingSaveAtEntry;
extern uint8_t teamSetupRunning;
extern uint8_t mmEditTeamMarker;
extern uint8_t mmEditEntryByte;  // the match set-up's edit-entry byte: 1 when edit mode is entered from the menu  // the match set-up's edit-team marker byte
extern uint32_t mmPrepareNewTeamsCalls;
extern uint8_t mmTeamSelectOnEntry;  // the next entry opens the single match's team selection

uint16_t mmMainMenuSetState(uint16_t state);
void mmMainMenuRestart();
int mmMainMenuRun();

int mmPreMatchStep();
void mmPreMatchSelectFlow();
int mmPrepareNewTeams();
int mmPrepareSameTeams();
void mmApplySidesTactics();  // each team's own tactics on its side (two teams have none)  // a rematch of the teams just played
int mmRunPendingSave();

void mmMainMenuReset();  // tests
