// The pass receiver's shared run routine, not on main yet.
#pragma once
#include <cstdint>

// Starts the run to the ball's meet point when an opponent is close; 1 when it did.
int32_t actMeetRunAvoidOpp(int person, uint32_t dir);
