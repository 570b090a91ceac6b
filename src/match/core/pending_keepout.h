// Match words and calls of the ball and the referee that the keeper's states
// use before their own code has them.
#pragma once
#include <cstdint>

extern uint8_t BallContactFlag;  // nonzero while the ball is in a contact event
extern uint8_t BallHighFlag;     // while set open-play handlers hand persons back to running
#include "match/core/offside.h"  // refClearPending
