// The height-matched strike (action state 30, motions 902, 903, 904, 906, 907
// and 262) and the jumping side volley (action state 31, motions 271 to 273):
// both strike at motion frame 16 with the motion whose contact point best
// matches the height of the arriving ball.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


// The candidate whose contact point at frame 0 lies nearest the wanted
// height (y, negative up); the first one on ties.
uint16_t actPickAerialByHeight(int person, float height);
uint16_t actPickVolleyByHeight(int person, float height);

void st30Strike(int person);
void st31Volley(int person);
