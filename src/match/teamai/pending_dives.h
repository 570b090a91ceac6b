// The team AI's side test of a keeper's dive, until its own file lands.
#pragma once
#include <cstdint>

// 1 when the keeper's own-goal direction lies within 32 of direction - s x 8192
// (s = +1 for side 0, -1 for side 1): the dive already faces the goal side.
int gkFacesSide(int person, uint32_t direction, int side);
