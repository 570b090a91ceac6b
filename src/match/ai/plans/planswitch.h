// Plan 9 of the computer's ball holder: switch play across the pitch. The
// holder picks the lane on the left or the right of his heading (or plays
// back), looks for a team-mate there and passes, carrying the ball along free
// octants meanwhile.
#pragma once
#include <cstdint>

// Per side: 0 no lane, 1 and 2 the two lanes, 3 and 4 finished.
extern uint8_t aiWingLane[2];

void aiPlan9(int person);
// Chooses the lane step (1 neutral, 2 left, 3 right) from the lane memory,
// the side-signed z and the ball's travel direction.
void aiPickWingLane(int person);
