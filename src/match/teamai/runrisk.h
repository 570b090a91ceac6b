// The release test of the computer's ball holder: whether the run he is about
// to make is one to give the ball up on instead (his plans then escape).
#pragma once
#include <cstdint>

int taiRunIsRisky(int person, uint32_t angle);
