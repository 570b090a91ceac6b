// The record keeper's closing-down answer the kicking states ask (the lane
// search beside the other person tests).
#pragma once
#include <cstdint>

#include "match/camera/aireads/aipredicates.h"  // recLaneAngle

// 1 when the opposing active person stands close on the line between the
// person's look at the ball and the restart direction.
int recCanCloseDown(int person);
