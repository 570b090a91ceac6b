// Kick routines of the kick states the pass planning needs before they land.
#pragma once
#include <cstdint>

// The kick direction turned away from opponents in the lane of that length.
uint32_t actKickSteerPastOpponents(int person, uint32_t dir, int32_t distance, int fixed);
