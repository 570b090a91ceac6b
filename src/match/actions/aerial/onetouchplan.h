// Planning a one-touch strike of a moving ball: the search of the next
// contact frames for one a kick motion can meet, the motion start and the
// switch into the strike state.
#pragma once
#include <cstdint>

// The air strike: 1 when planned (state 38-40 set), else the fallback's answer.
int actPlanOneTouchStrike(int person, uint16_t aim, int shot);
// The headed first-time pass (motions 133-135) met after 4, 6, 8 or 10
// motion frames: 1 when started (state 38 step 3, or 39 with shot), else 0.
int actPlanStrikeFallback(int person, uint16_t aim, int shot);
