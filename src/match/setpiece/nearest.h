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
// Of the side's persons (inactive ones and the ball holder skipped) within
// range of the point, those whose position a few steps ahead lies within the
// half angle of dir from it; the nearest two become the side's pair. Answers
// the first, 255 when none.
uint8_t spPickNearestPairInCone(int side, float x, float z, uint32_t dir, uint32_t halfAngle, uint32_t range2);
// Rebuilds the side's pair for defending a shot.
void spSortSideForDefence(int side, int a, int b);
// The sort in its marked mode (flags bit 7: only persons within reach of the ball).
void spPickNearestPairInReach(int side, float x, float z, int flags);
extern uint8_t FreeKickFlipFlag;  // 1 when the free-kick set-up flipped its value's sign
