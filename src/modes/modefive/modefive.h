// Mode five, as the runtime calls it.
#pragma once

void m5FrameStep();  // top-level mode 14

#include <cstdint>
// Mode five's current sub-mode; 6 outside game mode 5.
uint32_t m5GetSubMode();
// The common condition of all players: 0 none, else condition + 1.
uint32_t m5GetCondition();
void m5InterimSetSubMode(uint32_t subMode, uint32_t condition);  // tests: what the two answer in game mode 5

// The current record of mode five (null outside game mode 5) and its two
// display elements the pause menus hide.
int32_t* m5GetRecord();
void m5HideElementA();
void m5ShowElementA();
void m5HideElementB();
void m5ShowElementB();

// Mode five's sub-modes 4 and 3 as the in-match menu reaches them: 1 when
// game mode 5 runs that sub-mode; the parts of their contexts the menu
// writes (the phase word of sub-mode 4, the menu code of each).
int m5IsSubMode3();
int m5IsSubMode4();
struct M5SubMode4Context {
    uint32_t phase;
    uint32_t menuCode;
};
struct M5SubMode3Context {
    uint32_t menuCode;
};
M5SubMode4Context* m5GetSubMode4Context();
M5SubMode3Context* m5GetSubMode3Context();
void m5SetSub4MenuCode(uint32_t code);
constexpr uint32_t M5_SUB4_PHASE_MENU = 3;  ///< the phase in which sub-mode 4 takes a menu code
// The in-match menu's code (1, 2 or 3) to sub-mode 4 while its phase is 3,
// and to sub-mode 3 (answering its context, null outside it).
void m5NotifySub4Menu(uint8_t code);
M5SubMode3Context* m5NotifySub3Menu(uint8_t code);

// The display record and the sub-mode 4 check the in-match display options read.
#include "matchui/pause/displaycalls.h"
void m5InterimSetSub4Check(int answer);  // tests
