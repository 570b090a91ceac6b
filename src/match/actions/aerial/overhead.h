// The overhead kick (action state 32): a player with his back to the target
// jumps and strikes the ball backwards over his head with motion 689, or 690
// for a ball that comes in low.
#pragma once
#include "match/core/actionstates.h"


// 1 when the jump started (state 32 step 0); else 0, the person unchanged
// but for the random draws of the plans tried.
int st32TryStart(int person);
void st32OverheadKick(int person);
