// The running stoop strike (action state 66): a player running onto a ball
// between his reach height and the foot of motion 644 lowers his body to it
// on the run and strikes it toward the goal.
#pragma once
#include "match/core/actionstates.h"


// 1 when the strike started (state 66 step 0).
int st66TryStart(int person);
void st66StoopStrike(int person);
