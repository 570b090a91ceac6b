// The camera-shot player's answers to the scene programs: whether it takes
// a new shot, the shot request, and the persons its current shot films.
#pragma once
#include <cstdint>

// Sets the director's defaults for a single cut and answers its cut test.
int ovlShotAllowed();
void ovlShotRequest(int first, int second, int shot);
// Bit n: person n is featured in the director's shot.
uint32_t ovlShotPersonMask();
