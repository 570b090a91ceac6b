// The close-down state's ball-control start, used by the keeper coming out.
#pragma once
#include <cstdint>

// 1 when the person controls the ball into the motion.
int actBallControlToMotion(int person, uint32_t angle, uint32_t motion);
