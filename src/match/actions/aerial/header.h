// The header (action state 34): the rise, the strike with the head and the
// landing; step 128 is the recovery run after a jump in the dribble.
#pragma once
#include <cstdint>

void st34Header(int person);
// The header's lift toward the aim (at most 48; negative drives the ball down).
int32_t actHeaderLift(int person, uint32_t dir);
void actClampVelY512(int person);     // velY within -512..512
void actClampVelYToStep(int person);  // velY within -5..2 base frame steps
// 0 for a ball just struck or played as a long ball, else the late receive's answer.
int actTryLateReceive(int person);
