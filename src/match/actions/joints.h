// Body-part tests of the kick states.
#pragma once
#include <cstdint>

// 1 when a low ball within reach may be played: within 2048 (1024 for the
// pass kinds 10, 11 and 15), not above the person's low-ball height, and not
// while the person's own team holds it.
int actLowBallReachable(int person, uint32_t distSq);
