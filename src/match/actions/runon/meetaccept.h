// Whether a runner's freshly searched meet point replaces the one he runs to,
// so that small or unhelpful changes of the prediction do not make him swerve.
#pragma once
#include <cstdint>

// A the ball angle the caller uses, q the squared distance between the old
// and the new point; an old x of 32767 means there is none. 1 takes the new
// point; on 0 the caller puts the old one (and its frame count) back.
int actAcceptNewMeet(int person, uint32_t A, uint32_t q, float oldX, float oldZ, float newX, float newZ);
