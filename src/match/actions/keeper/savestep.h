// The keeper's save: the frame the ball passes him and the parry beside the
// post. The save state's handler is declared with the family's states.
#pragma once
#include <cstdint>

// The first step (from steps(2) to steps(16)) at which the ball is past the
// goal line or passes the keeper's advanced position.
int32_t gkBallPassFrame(int person);
