// The team AI's readings of the keeper against a threat that his positioning asks.
#pragma once
#include <cstdint>

// 1 when the keeper may act on the threat.
int plKeeperReady(int keeper, int threat);
// How far the keeper reaches toward the threat, in pitch units, at pct per cent.
int32_t plReachEstimate(int keeper, int threat, int pct);
