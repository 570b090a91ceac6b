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
extern uint32_t mmKitSelectState;  // 0 load, 1 open, 2 uncover, 3 input, 4 close
// One pad: side 0's value is the combination 0..3 (0 both first kits, 1 side 1
// second, 2 side 0 second, 3 both second); two pads: each side 0 first, 1 second.
extern int8_t mmKitCombination[2];
extern uint32_t mmKitPartEdit[2];  // 1 while the side edits its kit's parts
extern uint32_t mmKitPartRow[2];   // 0 shirt, 1 shorts, 2 socks
extern uint32_t mmKitEditedSide;   // one pad: the side whose parts are edited
void mmKitSelectReset();
uint32_t mmMatchSettingsScreen();
void mmMatchSettingsLoad();
void mmMatchSettingsStore();

void mmScreensReset();  // tests
void mmSideSelectReset();
