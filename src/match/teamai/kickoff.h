// The kick-off: its kicker and partner wait in action state 43 until the
// kicker plays the ball to the partner and open play starts.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

constexpr int32_t KICKOFF_SPEED = 5120;        // the touch to the partner
constexpr uint16_t KICKOFF_TURN = 14336;       // the touch goes this far round from the side's kick-off direction
constexpr uint32_t KICKOFF_HELD_BITS = 61440;  // any kick button starts it
constexpr uint32_t KICKOFF_AUTO_HELD = 16384;  // the computer kicker's button

// Action state 43: step 0 placed and waiting, 16 the kicker, 17 the kick,
// 18 the run on, 32 the partner.
void taiState43(int person);
