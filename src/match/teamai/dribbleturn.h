// The turn out of a dribble or run: the person moving along b with the ball
// turns its body toward a.
#pragma once
#include <cstdint>

// 1 when a turning motion out of a dribble or run (19, 700, 193, 183/187),
// a committed move, a run step or a stop step was started: toward a, the
// ball played along b, d the distance to the caller's point.
int taiStartDribbleTurn(int person, uint32_t a, uint32_t b, int32_t d);
