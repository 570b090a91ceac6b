// Tests the ball holder's pass and run choices ask: the lane of the side's
// run, whether plan 1 is busy working the ball, whether a give-and-go with a
// team-mate is on, and whether an arriving ball can be struck first time.
#pragma once

// The side's run test: the lane along the run is free.
int aiRunLaneFree(int person);
// 1 while the plan-1 support routine is busy with the holder.
int aiPlan1Busy(int person);
// 1 when a give-and-go from the holder to that team-mate is good.
int aiOneTwoTest(int holder, int mate);
