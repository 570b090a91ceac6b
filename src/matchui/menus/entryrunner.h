// The competition entry screen's runner and the league, cup and career-league
// flows of the pre-match menus that lead to it.
#pragma once
#include <cstdint>

extern uint32_t mmCompSetupRunnerState;  // 0 wait for the data .. 4 report
// Each frame: 0 while open, then the result once (1 back, 2 confirm).
uint32_t mmCompSetupRunner();
// The layout the board of the cup's team count waits for; 0 none.
uint32_t mmCompSetupGateLayout();

// The flows: 0 while running, 1 back to the title menu, 2 on to the menu mode.
enum : uint32_t { CF_RUNNING = 0, CF_TO_TITLE = 1, CF_TO_MENU_MODE = 2 };
uint32_t mmCupFlowStep();
uint32_t mmLeagueFlowStep();
uint32_t mmCareerFlowStep();
// The flow of a title menu kind (1 career league, 2 league, 3 cup), 0 none.
using CompFlowStep = uint32_t (*)();
CompFlowStep mmCompFlowOfKind(uint32_t kind);
void mmCompFlowsReset();  // tests
