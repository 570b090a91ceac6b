// Which sides the players control in the running match: 0..3 (2 and 1 are
// the single sides the period-end outcome treats apart).
#pragma once
#include <cstdint>

extern uint8_t MatchControlledSides;
