// Person and team values the holder's clearance check reads before anything
// keeps them.
#pragma once
#include <cstdint>

#include "match/core/person.h"

// The delay a non-holder in his own box waits before he may let a fast ball
// run (below 40 he clears it).
extern float aiResumeDelay[MT_PERSONS];
