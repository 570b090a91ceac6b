// The aerial pass (action state 42): a player waits under a high ball to play
// it on first time; step 2 plays the lofted pass forward with a receiver at
// its landing point.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


// 1 when the pass motion started (state 42 step 2).
int st42TryStart(int person);
// Steps 0 to 8; callers enter at step 0, or 8 to keep the aerial flag.
void st42AerialPass(int person);
