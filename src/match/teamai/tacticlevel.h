// The team's attacking level per team, read by the player AI, the shape
// roles, the restart placements and the team lines alike.
#pragma once
#include <cstdint>

// Every team style byte of a default style is this level.
constexpr uint8_t kDefaultTacticLevel = 2;

// Per team 0 (all back) .. 4 (all forward): 0 keeps the runs and the press
// off, 4 or more turns several support roles off.
extern uint8_t SideTacticLevel[2];
void taiTacticLevelReset();  // both back to the match start's level
