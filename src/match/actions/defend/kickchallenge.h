// The challenge on the line of a kick or of a loose ball: a running challenge
// when the person arrives at pace, a standing one otherwise (action state 12).
#pragma once
#include <cstdint>

// ref: the kicker, or the team-mate whose challenge the person takes over;
// bA the person's ball angle at the caller; d the kick's direction; gK the
// caller's gap |d - angle to the kicker|; aim the angle to the aim point the
// caller left in the ball's meetX/meetZ; loose 1 for a loose ball.
void actStartKickChallenge(int person, int ref, uint32_t bA, uint32_t d, uint32_t gK, uint32_t aim, int loose);
