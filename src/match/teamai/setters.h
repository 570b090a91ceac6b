// The ball holder's plan and command setters, through which every plan and
// team AI check changes a person's plan and command words, and the small
// predicates the plans test.
#pragma once
#include <cstdint>

void aiReapplyCommand(int person);  // padCommand (heldWord) = the held command
// Re-applies an empty command word first (raising the side's changed flag); returns step.
uint32_t aiSetPlanStep(int person, uint32_t step);
void aiSetPlan(int person, uint32_t plan);
// As aiSetPlan with a first step; never touches the stick. Returns step.
uint32_t aiSetPlanWithStep(int person, uint32_t plan, uint32_t step);
// Plan 10: play the ball to target; mode is kept per side.
void aiSetPassPlan(int person, uint32_t target, uint32_t step, uint8_t flag);
// The 8-way run command toward an angle (65534/65535: none), dash bit when
// flag; returns the command word written.
uint32_t aiSetStickCommand(int person, uint32_t angle, int flag);

int aiIsDribbling(int person);             // 1 in action state 2
int aiBallHighInReach(int person);         // states 1/14 with the ball above 256
int aiNeedsRunAngleRefresh(int person);    // a dribbler off his run angle, at step 88, or the ball loose
int aiBallIsPlayableHigh();                // aiBallIsPlayable with the high ball's limits
// 1 when the focus lies 3008 deep in the own half, the holder has not turned
// and angle is more than 18432 off his heading.
int aiTurnBackCheck(int person, uint32_t angle);
