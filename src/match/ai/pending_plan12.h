// Player AI routine the pass plan calls before its owner lands: the pass
// path test toward a team-mate.
#pragma once
#include <cstdint>

// The pass path test toward a team-mate, 0..2 (2 the higher kick mode).
int aiPassLaneState(int person, int mate);

// The least body's answer, for tests.
extern int aiInterimLaneAnswer;
void aiPlan12InterimReset();
