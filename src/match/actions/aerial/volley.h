// The volley (action state 33): a ball arriving above the knee met first time
// with one of motions 112 to 117, a shot in the attacking half, a long ball
// forward in the own half.
#pragma once
#include "match/core/actionstates.h"


// 1 when the volley started (state 33 step 0); else 0, the person unchanged
// but for the random draws of the search.
int st33TryStart(int person);
void st33Volley(int person);
