// The screens of the pre-match flow. Each step answers 0 while the screen is
// open, then its result once (1 back, 2 confirm), and opens anew on the next
// call.
#pragma once
#include <cstdint>

uint32_t mmSideSelectScreen();
uint32_t mmSideSelectInput();
void mmSideMoveLeft(int pad);
void mmSideMoveRight(int pad);
int mmSideHasLeader(int side);
void mmSideStoreConfigNumbers();

uint32_t mmTeamSelectScreen();
void mmTeamSelectOpen(int screen);
void mmTeamSelectRandomPick(int side);
// The save operation that reads the edit team (234 on a side) before the match; 0 none.
uint32_t mmTeamSelectEditOp(uint16_t team0, uint16_t team1);
struct TeamSelectWork;
TeamSelectWork* mmTeamSelectGrid(int side);  // the side's grid while the screen is built
extern uint16_t mmTeamSelectMode;  // 0 side 0 picks, 1 side 1 picks, 2 both at once
extern uint32_t mmTeamSelectState;

uint32_t mmKitSelectScreen(int screen);
uint32_t mmMatchSettingsScreen();
void mmMatchSettingsLoad();
void mmMatchSettingsStore();

void mmScreensReset();  // tests
void mmSideSelectReset();
