// Committed moves of a run: a stop, a turn-around, a cut, a feint or a
// sharp turn that plays to its end before the run step may steer again.
#pragma once
#include <cstdint>

// Runs the frame of a move in progress (1: the move took the frame) or, when
// the run swings far enough from the last run direction, starts a new one.
int plSpecialMoveStep(int person, uint32_t runTo, int32_t dist);
// Motion 185 has ended: the chase turn goes on with 184 or 186.
void plContinueChaseTurn(int person);
// Picks and starts the move for a run request that swings by turn (0..128)
// from the last run direction; 1 when a move was started or continued.
int plStartSpecialMove(int person, uint32_t runTo, uint32_t turn, int32_t dist);
// The break out of a guarded run: 1 started, 0 go on choosing, -1 no move.
int plGuardedRunBreak(int person, uint32_t ballDir, uint32_t runTo);
// The turn after an opponent running with the ball; 1 when 185 started.
int plStartChaseTurn(int person);
