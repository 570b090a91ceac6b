// The diving strike (action state 41): a running player throws himself at a
// ball above 96 units and strikes it in flight, then lands and usually goes
// to ground. The kick state runs the same flight at its step 39 without the
// strike.
#pragma once
#include "match/core/actionstates.h"

constexpr unsigned ACT_DIVE_KICK_STEP = 39;  // the kick state's step that runs the dive

// 1 when the dive started (state 41 step 0, or step 39 of the kick state).
int st41TryStart(int person);
void st41DivingStrike(int person);
