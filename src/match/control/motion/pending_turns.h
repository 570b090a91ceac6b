// Ball-touch and support services the turns with the ball call before their
// own modules land: the touch's contact results and the 8-frame kick timer.
#pragma once
#include <cstdint>

// Left by a touch that starts a motion with contact data: the direction and
// the run speed that bring the motion's contact point to the ball.
extern uint16_t ContactDir;
extern int32_t ContactSpeed;

// A kick timer of FrameStepTable[8] steps for the person.
void plMarkKickMoment8(int person);
