// The player AI's ball plan the close-down state asks (not on main yet).
#pragma once

// 2 when the plan is to play the arriving ball at once, 1 while somebody
// holds the ball or between planning frames, 0 otherwise.
int aiOneTouchPlan(int person);
// Nonzero when the computer wants to shoot the ball met at (x, z).
int aiShotChanceNearGoal(int person, float x, float z);
// A team-mate for a quick pass along the facing, 0 none.
int aiFindReceiverAhead(int person);
