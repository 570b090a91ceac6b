// The shot state: the strike at the contact frame and the launch of the ball.
#pragma once
#include <cstdint>

void actShotState(int person);  // action states 4 and 251
void actShotLaunch(int person, int32_t power, uint32_t dir, int32_t lift);
