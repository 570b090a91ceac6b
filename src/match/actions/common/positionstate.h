// Action state 253: a person walks, jogs or runs to his spot at a stoppage,
// stops, turns to watch the play and stands in his idle loop.
#pragma once
#include "match/core/actionstates.h"


void st253Position(int person);
