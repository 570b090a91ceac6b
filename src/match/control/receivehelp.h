// Two player-control helpers of the receive state: the head kept on a
// direction while the ball is followed, and the extra push of the touches
// taken into the run.
#pragma once
#include <cstdint>

void plFollowDirection(int person, uint32_t dir);  // head and attention kept on a direction
int32_t plRunOnBonus(int person);                  // extra touch speed of the run-on receives 933-937
