// The kick of a penalty taker.
#pragma once
#include <cstdint>

// The base speed every penalty is struck from; the taker's finishing varies
// it at the strike.
constexpr uint16_t SP_PENALTY_BASE_SPEED = 20000;

// Gives a penalty taker the base speed of his strike; the taker of any other
// restart is left as he is.
void spPreparePenaltyKick(int taker);
