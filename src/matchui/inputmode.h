// Input mode byte of the match screens: the match-mode, pause and result code
// set it to 1 or 2 while they take the pads and clear it to 0.
#pragma once
#include <cstdint>

extern uint8_t matchInputMode;
