// Keep the ball and play a motion: the close-down state's shared step.
#pragma once
#include <cstdint>

// 1 when the motion plays (started with a 6-frame blend unless it already
// runs); 0 while the person still stops onto the ball or turns toward the
// angle.
int actBallControlToMotion(int person, uint32_t angle, int motion);
