// The run-direction limit of the dribbling plans: a carrier does not turn
// back on himself at once; the run swings at most a quarter turn off his
// facing, toward the wanted direction.
#pragma once
#include <cstdint>

uint16_t plLimitTurnDir(int person, uint16_t dir);
