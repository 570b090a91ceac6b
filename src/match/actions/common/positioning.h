// Action state 253: a person walks, jogs or runs to his spot at a stoppage,
// stops, turns to watch the play and stands in his idle loop.
#pragma once

constexpr int ACT_POSITION_STATE = 253;

void st253Position(int person);
