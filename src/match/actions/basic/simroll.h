// Where the ball passes nearest a point: its meet point and steps to it.
#pragma once
#include <cstdint>

void actSimulateRoll(uint32_t dir, uint32_t dir2, int32_t speed, int32_t x, int32_t z, int32_t vy, int person,
                         int mode);
