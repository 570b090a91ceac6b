// The match's step rate, set when a match is prepared.
#pragma once
#include <cstdint>

// Kind 1: 50 steps a second, 2: 30, 3: 15, any other 60. Sets the step-rate
// byte, the motion bank's base frame step (60 / rate), the movement factor
// (rate / 60 x 256) and the ball's rate-free constants.
void scrSetMotionRate(int kind);
// Mode 1 (50 Hz video) runs the match at 50, any other mode at 60.
void scrSetVideoRate(int mode);
