// The runners of the side with the ball: who may start an attacking run
// (behaviours 21, 22, 23, 28) and the pickers that choose one of them.
#pragma once
#include <cstdint>

extern uint8_t ForwardRunCooldown;  // raised by each forward-run pick, lowered by the timers

// b is 21, 22, 23 or 28; any other run is refused.
bool aiRunnerEligible(int person, int behaviour);
