// The two-taker free-kick mode. No match option sets it, so a free kick has
// one taker.
#include "match/core/takermode.h"

uint8_t mtTwoTakerFreeKick;
