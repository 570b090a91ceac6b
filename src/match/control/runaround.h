// The receiver's run angle refined for what is round him: the way round the
// opposing active person when he is close.
#pragma once
#include <cstdint>

uint16_t aiRefineRunAngle(int person, uint16_t angle);
