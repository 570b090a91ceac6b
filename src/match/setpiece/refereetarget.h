// The referee's target point and the blend on a 0..10 scale the set-piece
// code shares.
#pragma once
#include <cstdint>

// The referee's target point, |x| at most 14489 and |z| at most 9753.
void spSetTarget(int person, int32_t x, int32_t z);
#include "match/setpiece/behavioursetters.h"  // mtLerp10
