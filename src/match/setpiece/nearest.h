// Each pitch side's two nearest persons, as the nearest-person searches
// leave them for their callers to read.
#pragma once
#include <cstdint>

extern uint8_t SideNearestPair[2][2];  // per pitch side two person indexes, 255 none

// Sorts the side's persons by distance to (x, z); the nearest two become the
// side's pair. withKeeper 0 leaves the goalkeeper out.
void spSortSideByDistTo(int side, float x, float z, int withKeeper);
// Rebuilds the side's pair for defending a shot.
void spSortSideForDefence(int side, int a, int b);
// The side's pair from the person's own sorted list of that side.
void spPickNearestPairToPerson(int side, int person, int all);
