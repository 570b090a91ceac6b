// Team-AI tests the keeper's ball handling asks.
#pragma once

// 1 when the keeper deflects the ball rather than hold it (his catching,
// the ball's speed and height, who is near); draws by chance.
int gkShouldParry(int keeper);
#include "match/teamai/goalline.h"  // taiIsBeyondLine
// 1 when one of the four active persons of both sides, other than the person,
// is within 1 m and runs faster than 1024 or is off the ground.
int gkActiveNear(int person);
