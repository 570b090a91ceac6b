// The ways into the offline match: mode 5 (team set-up on screen while the
// match loads behind it), modes 10 and 11 (the short shells), and the
// background loader the other screens step too.
#pragma once
#include <cstdint>

extern uint32_t PreMatchSetupState;  // 0..6
extern uint32_t MatchLoadStep;       // 0..8 and beyond
extern uint32_t MatchLoadDelay;      // frames to wait before the next stepwise step
extern uint32_t OverlayLoadStep;     // 0..5
extern uint32_t StadiumLoadStep;     // 0..5
extern uint8_t StadiumLoadedFlag;    // the stadium is loaded and installed
extern uint16_t RebindPerson;        // 1..22 (255 reads as 1)
extern uint16_t RebindPass;          // 0..3
extern uint32_t PreMatchFlowWord;    // the pre-match flow's word; 1 changes two steps
extern uint32_t Mode10State, Mode11State;
extern uint8_t mmTeamSetupArg;       // the pre-match team set-up step's argument byte

// Mode 5's level-1 states.
enum : uint32_t {
    M5S_0_MENU_GROUP = 0,   ///< data group 3 asked for
    M5S_1_WAIT_FILES = 1,   ///< the set-up step reset when the files are in
    M5S_2_SETUP = 2,        ///< the set-up step until it hands over
};
// PreMatchSetupState.
enum : uint32_t {
    PMS_0_SETUP = 0,            ///< options, commentary, heaps, fonts and groups, one frame
    PMS_1_WAIT_STREAM = 1,      ///< files in and the opening stream idle
    PMS_2_MENU_RES = 2,         ///< the menu resources in; the loaders reset
    PMS_3_BEGINNER_SETUP = 3,   ///< the pre-match team set-up step of a beginner's side
    PMS_4_TEAM_SETUP = 4,       ///< the team set-up screen with the loader behind it
    PMS_5_LOAD_REST = 5,        ///< the rest of the load under the loading screen
    PMS_6_HAND_OVER = 6,        ///< the match or the presentation
};
// MatchLoadStep; 8 and beyond rebind the players' assets.
enum : uint32_t {
    MLS_0_OVERLAY = 0,
    MLS_1_LANG_DATA = 1,
    MLS_2_STADIUM = 2,
    MLS_3_PAUSE_RES = 3,
    MLS_4_PAUSE_GROUP = 4,
    MLS_5_RES_2 = 5,
    MLS_6_RES_3 = 6,
    MLS_7_DRESS = 7,
    MLS_8_REBIND = 8,
};
// OverlayLoadStep.
enum : uint32_t {
    OLS_0_RESET = 0,
    OLS_1_WAIT_FONT_SLOTS = 1,
    OLS_2_FONTS = 2,
    OLS_3_WAIT_FONTS = 3,
    OLS_4_EMBLEMS = 4,
    OLS_5_DONE = 5,
};
// StadiumLoadStep; above 4 the stadium is in.
enum : uint32_t {
    SLS_0_HEAP = 0,
    SLS_1_LOAD = 1,
    SLS_2_WAIT_FILES = 2,
    SLS_3_INSTALL = 3,
    SLS_4_MARK = 4,
    SLS_5_DONE = 5,
};
// Mode10State: 0..5; Mode11State: 0..3.
enum : uint32_t {
    M10_0_PAUSE_GROUP = 0,
    M10_1_LANG_DATA = 1,
    M10_2_OVERLAY = 2,
    M10_3_WAIT_FILES = 3,
    M10_4_SETTLE = 4,
    M10_5_START = 5,
};
enum : uint32_t {
    M11_0_GROUP_AND_LANG = 0,
    M11_1_WAIT_FILES = 1,
    M11_2_SETTLE = 2,
    M11_3_START = 3,
};

constexpr uint32_t MM_LOAD_DELAY_FRAMES = 3;
constexpr uint32_t MM_REBINDS = 88;  // four passes over the 22 players

void mmMode5Handler();
// Results of mmPreMatchSetupStep.
enum : uint32_t { MM_SETUP_WORKING = 0, MM_SETUP_START_MATCH = 1, MM_SETUP_START_PRESENTATION = 2 };
// RebindPass: what of each player is bound again.
enum : uint16_t { REBIND_0_TEX_B = 0, REBIND_1_TEX_A = 1, REBIND_2_APPEARANCE = 2, REBIND_3_MODEL_FILE = 3 };
uint32_t mmPreMatchSetupStep();
void mmPreMatchSetupReset();
bool mmMatchLoadStep(int stepwise);
int32_t mmStadiumLoadStep(int stepwise);
void mmStadiumLoadReset();
// Empties the stadium heap for a new stadium: what the scene and its effects
// bound there is forgotten, and the scene's loads go into it from now on.
void mmStadiumHeapReset();
uint32_t mmOverlayLoadStep();
void mmDressPersons();
uint32_t mmRebindPersonAssets();
void mmMode10Entry();
void mmMode11Entry();

void mmMatchEntryReset();  // tests
