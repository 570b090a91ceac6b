// Preparing the kick of a person about to play the ball: receiver, target,
// direction and distance, a give-and-go, then the first-time kick plan.
#pragma once
#include <cstdint>

void actPlanKick(int person);
