// The match core's delay count: the kick-off camera's pause before it zooms
// out, in frames (it also indexes the ball's predictions).
#pragma once
#include <cstdint>

extern uint8_t MatchDelayFrames;
