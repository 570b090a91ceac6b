// Plan 14 of the ball holder: the forward ball to a team-mate ahead.
#pragma once
#include <cstdint>

extern uint8_t aiPassChain;  // passes played in a row by the long-ball and build-up plans

// The dispatcher's handler while the plan word is 14 (steps 0, 2-5, 16, 17).
void aiPlan14(int person);
