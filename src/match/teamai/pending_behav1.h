// Team AI words and the restart move step that the restart and line-run
// behaviours use, until the team AI's own land.
#pragma once
#include <cstdint>

// The move step outside open play: the target point (x, z); the sprint answer.
int aiRunToTarget(int person, float x, float z);
extern uint8_t aiBoxRunFlag;             // the box run of behaviour 32 lasts while set
extern uint8_t teamStrategySlots[2][4];  // per team the four strategy codes, 0 none
