// The run direction of the computer's ball holder for this frame and the
// dash test it shares with the dribbling plan.
#pragma once
#include <cstdint>

// 0 with the direction in the side's aiRunOctantDir (and the dash flag set
// or clear); 65535 when no direction was found (aiRunOctantDir unchanged).
uint16_t aiChooseDribbleDir(int person);
// Dash along dir: the ball is held, the holder is not deep in a third, plays
// a formation place, and dir is free and close to his facing.
bool aiDashCheck(int person, uint32_t dir);
