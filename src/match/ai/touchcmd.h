// The touch command of the ball's carrier: the ball pushed on from his foot
// along his facing, then back into the run or the interrupted state.
#pragma once
#include <cstdint>

// The command interpreter treats the command as handled whatever this does.
int actCarrierTouch(int person);
