// Team AI: the ball-play tests the kick and touch code asks of it.
#pragma once
#include <cstdint>

// The extra strength a first touch of the arriving ball needs, from the
// ball's speed and climb and the person's control.
int32_t taiFirstTouchDelay(int person, uint32_t dir);
