// The team AI's answers to the receive state: when the quick receive is
// over, and the run-on speed.
#pragma once
#include <cstdint>

int taiQuickReceiveDone(int person);    // the quick receive of step 144 is over
int32_t actRunOnSpeed(int person, int32_t speed);  // the run-on speed target after a touch
