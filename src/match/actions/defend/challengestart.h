// The short challenges on the man that others hand over to.
#pragma once

// Starts the challenge of the mode (0 block a strike, 1 the first active,
// 2 and 3 the nearest opponent on the run, 4 along the strike planner's turn,
// 5 across the opponent's way to goal): action state 12 in the kind's
// recovery or run-out step; 1 when started.
int actStartChallenge(int person, int mode);
