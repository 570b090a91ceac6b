// The keeper's dive choice for a ball within his area: whether he dives,
// stands set or retreats, and which dive by the ball's height.
#pragma once
#include <cstdint>

// D1, D2: squared distances from his projected point to the ball's point at
// the meeting frame and one frame on; c: the angle to the ball's point; g:
// his guard direction. 1 when a state was set.
int gkChooseDive(int person, int64_t d1, int64_t d2, uint32_t c, uint32_t g);
