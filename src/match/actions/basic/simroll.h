// The roll of a ball launched from where the ball is now, flown on the
// prediction scratch until it stops, comes to the point's distance, leaves
// the pitch or (with a person) comes where the person can reach it in time.
#pragma once
#include <cstdint>

// Mode 1 first flies a fast ball (above 12288) until the person sees it along
// dir; mode 2 while above 2048 until it lies along the person's heading;
// mode 3 stops where the person at its top speed meets it along dir2. The
// end point is the scratch's and the ball's meet point, the steps (from 1)
// the ball's travel count and meetSteps.
void actSimulateRoll(uint32_t dir, uint32_t dir2, int32_t speed, int32_t x, int32_t z, int32_t vy, int person,
                     int mode);
