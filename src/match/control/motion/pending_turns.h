// A support service the turns with the ball call before its own module
// lands: the 8-frame kick timer.
#pragma once
#include "match/control/motion/touch.h"
#include <cstdint>

// A kick timer of FrameStepTable[8] steps for the person.
void plMarkKickMoment8(int person);
