// The short plans 8, 11, 17 and 18 (handlers declared in planhandlers.h) and the
// turn window plan 11 and the pass plan release a pass by.
#pragma once
#include <cstdint>

// The largest angle between the holder's run angle and the receiver (at
// angle, squaredDistance away) at which the pass is played.
uint16_t aiPassTurnWindow(int holder, uint16_t angle, uint32_t squaredDistance);
// The aims of the forced long kicks: diagonally forward toward the holder's
// touch line (plan 17), and beside the attacked goal (plan 18).
uint16_t aiKickOutWideAim(int person);
uint16_t aiKickOutDeepAim(int person);
