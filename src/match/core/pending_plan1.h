// A cone count the attacking options ask, until the match core builds it.
#pragma once
#include <cstdint>

// Players in the cone like mtCountPlayersInCone, with a further width term.
int mtCountPlayersInCone2(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel,
                          uint32_t extra);
