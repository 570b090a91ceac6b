// The match's frame-mode word the one-touch contact rounds its motion frame
// by, not kept by the match core yet.
#pragma once
#include <cstdint>

extern uint16_t gFrameModeWord;  // nonzero: contact frames round up from .4
