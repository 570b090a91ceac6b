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
