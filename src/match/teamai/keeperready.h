// The team AI's readings of the keeper against a threat that his positioning asks.
#pragma once
#include <cstdint>

// 1 when the keeper may act on the threat: the threat is an opponent in
// play, the keeper is free to act and on his feet in one of the states he
// positions himself from (ready, gathering, back up from a dive, coming out).
int plKeeperReady(int keeper, int threat);
// How far the keeper reaches toward the threat, in pitch units: pct per cent
// of the ground between them (0 for a threat he stands on or a pct below 0).
int32_t plReachEstimate(int keeper, int threat, int pct);
