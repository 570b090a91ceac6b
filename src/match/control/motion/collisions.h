// Person collisions: once per frame, after everyone has moved, overlapping
// players are pushed apart by strength and right of way, and one hit hard
// enough may lose his balance.
#pragma once
#include <cstdint>

void plResolveCollisions();
// 0, 1 (P has the right of way) or 2 (P is partly protected).
int plCollisionPriority(int p, int q);
// P has been pushed away from Q along dir at distance d.
void plCollisionReaction(int p, int q, uint32_t dir, int32_t d);
