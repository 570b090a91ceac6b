// Services of the player motion and action-state subsystems the keeper's
// save choice calls, until their owners land them.
#pragma once
#include <cstdint>

// Squared distance from the person to the ball's predicted point at the frame.
uint32_t plDistSqToPredBall(int person, int frame);
// 1 while the keeper gets up: motion 645 before frame 34 or 678 before frame 16.
int gkIsRecovering(int keeper);
// 1 when the keeper may leave his line for a ball going wide (state 65).
int gkMayLeaveLine(int keeper);
