// The run to the ball meet point left in the ball record by the search.
#pragma once
#include <cstdint>

// One frame of the run toward the meet point at speed; the low byte of
// packed allows a sprint; kind 0, 3 or 4 (others run as 0).
void plRunToBallMeet(int person, int32_t speed, uint32_t packed, int kind);
// The sprint on a curve toward runTo (turn t in 256ths): 1 when it took the
// frame, 0 when it only changed the sprint motion.
int plSprintCurveStep(int person, uint32_t runTo, uint32_t t, int32_t dist);
