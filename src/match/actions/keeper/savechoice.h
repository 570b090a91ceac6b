// The keeper's choices for a ball coming at his goal: the retreat for a ball
// that drops over him into the goal.
#pragma once
#include <cstdint>

// 1 when the keeper started a retreat (watch state, step 192) for a ball
// that will pass over him and drop in behind the line; angle is the angle
// to the ball's point.
int gkTryRetreatLob(int person, uint32_t angle);
// 1 when the keeper started a run back toward his goal (watch state, step 192).
int gkTryRetreatRun(int person);
// The keeper's save choice for a ball coming at his goal: nothing yet, a
// retreat, a step across, standing set, a block or a dive. 1 when a state was set.
int gkChooseSave(int person);
