// Action states 16 (knocked down) and 20 (stagger): the fall or stagger plays,
// the person may get up early to play the ball, loses a ball at his feet,
// and is handed back to play.
#pragma once
#include <cstdint>

extern uint8_t ContactLossTimer;   // two seconds after a staggering person lost or deflected the ball
extern uint8_t ContactLossPerson;

// State 16; the ball assignment's answer for a user-controlled person, else 0.
uint32_t actDownState(int person);
// State 20; 1 when the fall's impact sent the person to the injury state.
uint32_t actStaggerState(int person);
void actStaggerStep(int person);
// Early get-up to play the ball from the given frame on; 1 when it changed the state.
uint32_t actRecoverForBall(int person, uint32_t frame);
void actFallGetUp(int person);
void actStaggerEnd(int person);
