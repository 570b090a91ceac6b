// Player-control calls of the receive state.
#pragma once
#include <cstdint>

void plFollowDirection(int person, uint32_t dir);  // head and attention kept on a direction
int32_t plRunOnBonus(int person);                  // extra touch speed of the run-on receives 933-937
