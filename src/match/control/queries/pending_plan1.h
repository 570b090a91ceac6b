// The run-direction limit the dribbling plan asks, until the control queries build it.
#pragma once
#include <cstdint>

// A sharp turn of the run direction limited; the least body keeps the direction.
uint16_t plLimitTurnDir(int person, uint16_t dir);
