// The record keeper's lane and closing-down answers the kicking states ask.
#pragma once
#include <cstdint>

// A direction near angle with a free lane for the ball.
uint32_t recLaneAngle(int person, uint32_t angle);
// 1 when the opposing active person stands close on the line between the
// person's look at the ball and the restart direction.
int recCanCloseDown(int person);
