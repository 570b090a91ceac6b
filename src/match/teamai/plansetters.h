// The team AI's plan and command setters the ball holder's plans write
// through, and the few team AI tests the plan dispatcher and chooser ask.
#pragma once
#include <cstdint>

void aiReapplyCommand(int person);                 // command word = the held command
uint32_t aiSetPlanStep(int person, uint32_t step);
void aiSetPlan(int person, uint32_t plan);
uint32_t aiSetPlanWithStep(int person, uint32_t plan, uint32_t step);
void aiSetPassPlan(int person, uint32_t target, uint32_t step, uint8_t flag);
// The 8-way run command toward an angle (65534/65535: none), dash bit when flag.
uint32_t aiSetStickCommand(int person, uint32_t angle, int flag);
void aiForcedMove(int person, int code);           // the on-ball move of code 1..16
// The receive check of action states 11 and 27: 1 stop, 0 or 2 go on.
int aiReceivePlanGate(int person);
int aiTurnChanceCheck(int person);                 // the holder may turn away from a marker
int32_t taiRootTime(int32_t distance, int32_t speed, int32_t deceleration);  // steps a kicked ball takes
extern uint8_t TeamStepCounter;                    // the team step's counter the last resort reads
