// The replay recorder's own helpers: the ball orientation's coding and the
// range a position difference must fit to be stored as one.
#pragma once
#include <cstdint>

// One quaternion component x 32768, truncated to 16 bits (1.0 wraps to -32768).
int16_t rpCodeQuatPart(float q);
// A difference in sixteenths of a unit that 16 bits hold; beyond it the
// frame is kept absolute as a cut.
bool rpFitsDifference(int32_t d);
