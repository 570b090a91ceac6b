// The team AI's standing-strike test, which the cross motion pick calls.
#pragma once

// 1 for the motions 46 and 193, or when the facing and the run differ by 32..96 (1/256 turns).
int taiCanTurnWithBall(int person);
