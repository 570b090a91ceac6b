// The keeper's save choice asks these of the person's motion: how far he is
// from the ball's predicted point, whether he is still getting up, and
// whether he may leave a ball that runs over his goal line wide of the goal.
#pragma once
#include <cstdint>

uint32_t plDistSqToPredBall(int person, int frame);
// 1 while the keeper gets up: motion 645 before frame 34 or 678 before frame 16.
int gkIsRecovering(int keeper);
// 1 when the keeper may leave his line for a ball going wide (state 65).
int gkMayLeaveLine(int keeper);
