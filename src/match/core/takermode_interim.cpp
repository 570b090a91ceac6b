// Least body until the match options carry the two-taker free-kick mode:
// one taker.
#include "match/core/takermode.h"

uint8_t mtTwoTakerFreeKick;
