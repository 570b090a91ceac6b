// Goals per period: 0 first half, 1 second half, 2 and 3 the halves of extra time.
#pragma once
#include <cstdint>

int32_t recGetPeriodScore(int team, int period);
// Read by the stand-in until the score records keep periods (tests set it).
extern uint8_t recInterimPeriodScore[2][4];
