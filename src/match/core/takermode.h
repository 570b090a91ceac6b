// The match's two-taker free-kick mode: 1 when a free kick is taken by a
// pair, the first touching it aside for the second.
#pragma once
#include <cstdint>

extern uint8_t mtTwoTakerFreeKick;
