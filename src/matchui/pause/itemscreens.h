// The pause menu's item screens that leave the menu for a whole screen:
// team set-up, the controller screen and the two settings screens, and the
// hiding of the match behind them.
#pragma once
#include <cstdint>

#include "runtime/task.h"

// What hiding the match put away, to show again.
struct MatchHideSave {
    uint8_t distanceShown;
    int32_t distanceValue;
    uint8_t sideIndicator;  // bit 9 of the display options
};
static_assert(sizeof(MatchHideSave) == 12);

// One item screen's work at a time, in the pause's item work.
struct PauseSettingsWork {
    uint32_t step;
    uint32_t useMode5Group;
    TaskRecord* task;
    uint8_t settingsB;  // 1 screen B, 0 screen A
};
struct PauseControllerWork {
    uint32_t step;
    uint32_t delay;
    uint32_t useMode5Group;
    TaskRecord* task;
    uint32_t side;  // the side of the pausing pad's controller slot
    MatchHideSave save;
};
struct PauseTeamSetupWork {
    uint32_t step;
    uint32_t words[3];
    TaskRecord* task;
    MatchHideSave save;
};

constexpr uint32_t PAUSE_DECIDE_SOUND = 0x84008400;
constexpr uint8_t PAUSE_FADE_IN_AFTER_TEAM_SETUP = 5;

int32_t pauseItemTeamSetup(int pad, int button, int kind, int32_t handle);
int32_t pauseItemController(int pad, int button, int kind, int32_t handle);
int32_t pauseItemSettingsA(int pad, int button, int kind, int32_t handle);
int32_t pauseItemSettingsB(int pad, int button, int kind, int32_t handle);
int pauseTeamSetupIdle();  // 1 while no team set-up work exists

int32_t pauseTeamSetupStep(uint32_t);
int32_t pauseTeamSetupEnd(uint32_t);
int32_t pauseControllerStep(uint32_t);
int32_t pauseControllerEnd(uint32_t);
int32_t pauseSettingsStep(uint32_t);
int32_t pauseSettingsEnd(uint32_t);

void pauseHideMatch(int hide, MatchHideSave* save);
void pauseSettingsShow(int show);    // the settings screens' call-back
void pauseControllerShow(int show);  // the controller screen's call-back
int pauseControllerMayProceed();
int pauseOnlineMenuDone();
void pauseItemScreensReset();  // tests: no item work, no start-up count
