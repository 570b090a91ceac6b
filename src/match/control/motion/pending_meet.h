// Opponent and support operations the meet point and the run to it call,
// built with the opponent contests and the player support operations.
#pragma once
#include <cstdint>

// The reaction to the nearest opponent on the way to dir at speed; non-zero
// when it took the frame.
int plNearOppReaction(int person, uint32_t dir, int32_t speed);
// The meet search's reach radius by the angle t (0..128) between movement and ball.
int32_t plReachByAngle(int person, uint32_t t);
