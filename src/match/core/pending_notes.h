// Match-core values the situation queries ask, until the match core keeps
// them.
#pragma once
#include <cstdint>

extern uint8_t LastTouchSide;  // 1 or 12: the first person of the side that touched the ball last
extern uint8_t PeriodEndFlag;  // set by the period-end sequence and by scenes
