// The touch command of the ball's carrier: the ball pushed on from his foot
// along his facing, then back into the run or the interrupted state.
#pragma once
#include <cstdint>

// Touches in a row by the carrier; the touch sets it, the run's end clears it.
extern uint8_t CarryTouchCount;

// The command interpreter treats the command as handled whatever this does.
int actCarrierTouch(int person);
