// Match-core services of the behaviour handlers, until the match core
// builds them.
#pragma once
#include <cstdint>

// True when the lane ahead of the person along the direction is open.
bool mtForwardLaneFree(int person, uint32_t direction);
