// What a computer person receiving the ball (action states 11 and 27) does
// before the ball holder's plan runs.
#pragma once
#include <cstdint>

// Awkward reception frames per side, up to steps(8); the plans and the team step read it.
extern uint8_t receiveCount[2];

// 0 go on to the plan, 1 done for this frame, 2 a plan was just set: run it now.
int aiReceivePlanGate(int person);
