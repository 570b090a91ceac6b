// The run-up to a cross: the kick motion by the turn the crosser must make,
// the start frame that meets the ball, and the entry step of the cross state.
#pragma once
#include <cstdint>

// Where the motion pickers leave their choice for the start of the motion.
extern uint8_t crossFoot;      // 1: a right-side turn, the right foot
extern uint16_t crossTurnDir;  // the direction the chosen motion turns the body to

// The kick motion for a small turn from the ball's direction b to the body's c.
int actPickCrossMotionNear(int person, uint32_t ballDir, uint32_t bodyDir, int foot);
// The kick motion for a turn of 8192 or more.
int actPickCrossMotionTurn(int person, uint32_t ballDir, uint32_t bodyDir, int foot, int32_t distSq);
// Chooses the receiver and starts the approach: the person ends in state 9
// at the step that fits, or stays as it is when no approach fits.
void actStartCross(int person);
// The pickers' choice and the speed search's lift back to a fresh start (tests).
void actCrossReset();
