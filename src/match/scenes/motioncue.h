// Scene cues read by the action states.
#pragma once

// In play situations 7 and 8: 1 when the person's shot motion has reached
// the frame at which its scene takes over (216 at 36, 217 at 28).
int scrMotionCuePassed(int person);
