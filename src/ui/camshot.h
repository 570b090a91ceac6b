// The camera-shot player's answers to the scene programs: whether it takes
// a new shot, the shot request, and the persons its current shot films.
#pragma once
#include <cstdint>

int ovlShotAllowed();
void ovlShotRequest(int first, int second, int shot);
extern uint32_t ovlShotPersonMask;  // bit n: person n is filmed
