// The ball dragged along with a foot.
#pragma once
#include <cstdint>

#include "match/core/ball.h"

// Moves the ball distance256 / 256 units along dir (mode 0: on the ground).
void ballMoveWithFoot(BallRecord* ball, int mode, uint32_t dir, int32_t distance256);
