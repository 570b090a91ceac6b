// Action-state routines of the other state chapters that the fall, stagger
// and goal-frame code hands persons on to: the state after an ended motion,
// the time to a motion's event, the first-time strike, lying down, and the
// test of a ball gone over a goal line.
#pragma once
#include <cstdint>

#include "match/actions/actions.h"    // actFramesToMotionEvent
#include "match/actions/common/kickcalls.h"  // actFinishMotionToState
#include "match/actions/common/meetaim.h"    // actBallOverGoalLine

// When the motion has ended: the next state by the motion; 0 while it runs.
// Time in 1/256 frames from the start frame to the motion's event frame at the pace.
// The first-time strike of a running person; 1 when it took over.
// The defender's block of a kick, a goal-line clearance or a slide; 1 when an
// action started. angle: the direction the caller plays toward.
int actTryBlockKick(int person, uint32_t angle);
// Motion 901, no speed, a lying time, state 17 step 10.
void actEnterDown(int person);
// 1 when a lying person's get-up started at once (state 17).
int actDownGetUpCheck(int person);
// The get-up from lying in state 17 (the follow-on of a fall or a dive).
void actDownWaitEnd(int person);
