// The player AI's ball plan the close-down state asks (not on main yet).
#pragma once

// 2 when the plan is to play the arriving ball at once, 1 while somebody
// holds the ball or between planning frames, 0 otherwise.
int aiOneTouchPlan(int person);
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/chasectl.h"    // aiShotChanceNearGoal
#include "match/ai/passsearch.h"  // aiFindReceiverAhead
