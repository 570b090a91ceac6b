// The run-direction limit the dribbling plan asks, until the control queries build it.
#pragma once
#include <cstdint>

// The run direction with a sharp turn limited to a quarter turn off the facing.
uint16_t plLimitTurnDir(int person, uint16_t dir);
