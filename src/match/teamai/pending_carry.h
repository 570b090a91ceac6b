// Services of the player motion layer the touch choosers call before their
// own bodies land.
#pragma once
#include <cstdint>

// The squared distance a shot's dribble touch is gated by (the opposing keeper's).
uint32_t plMinDist356OrOppKeeper(int person);
