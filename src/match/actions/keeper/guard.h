// Where a goalkeeper stands: on a ray from just in front of the middle of his
// goal line toward the danger, at a radius that shrinks as the danger comes.
#pragma once
#include <cstdint>

// Writes the guard point into the ball's meet point (meetX, meetZ); with
// fixed set it is the ready state's stored reference point.
void gkGuardPoint(int keeper, int32_t radius, int fixed);
// The radius (and pace) of the guard point, 1024..4608.
int32_t gkMeetRunSpeed(int keeper);
// The opponent to guard against, starting from the first of the opposing
// nearest pair: the one who reaches the ball first.
int gkPickThreatOpponent(int opponent, int keeper);
