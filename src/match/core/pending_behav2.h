// Match-core services of the behaviour handlers, until the match core
// builds them.
#pragma once
#include <cstdint>

// Keeps aiPointZ at least distance from the z of a nearby person (the one
// in *ref while still suitable, else a new one written back); clears the
// person's jitter; the chosen person, 0 none.
int mtKeepApartZ(int person, int32_t distance, uint32_t* ref);
// True when the lane ahead of the person along the direction is open.
bool mtForwardLaneFree(int person, uint32_t direction);
