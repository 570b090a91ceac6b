// The team AI's strike out of a turn from 11264 (or a small turn with the
// side chosen).
#pragma once
#include <cstdint>

// A shot: the one-touch strike of the arriving ball toward dir, on the chosen side
// unless the contact points clearly favour the other; nonzero when it
// started one (a failing slow runner counts as no strike).
int taiTryHalfTurnKick(int person, int side, uint32_t runDir, uint32_t dir, int32_t carry);
