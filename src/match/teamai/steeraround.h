// The run direction bent around the ball's approach.
#pragma once
#include <cstdint>

uint32_t taiSteerAroundBall(int person, uint32_t dir);
