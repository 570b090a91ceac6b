// The pass receiver's follow speed, called by the turning receives.
#pragma once
#include <cstdint>

int32_t actBallFollowSpeed(int person);  // a run speed that keeps up with the ball
