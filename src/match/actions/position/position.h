// Action state 7: a person with no action of his own runs to his target
// point watching the ball, stops there and stands turning to keep facing it.
#pragma once
#include <cstdint>

#include "match/actions/turn/stopping.h"  // actMoveWaitFrames

void actMoveToPosition(int person);  // the state's handler
uint32_t actMoveTargetDir(int person);  // the angle to (targetX, targetZ)
// The end of every frame of the state: clear of the goal frame, and handed
// to the run or another state when the person has the ball or a pad.
void actMoveEndFrame(int person);
// 1 on the frames whose counter parity is the person's own: directions are
// recomputed then and kept on the others.
int actMoveOwnParity(int person);
// The direction to the target and the look direction of this frame (force:
// always recompute the direction).
void actMoveDirections(int person, int force, uint32_t* dir, uint32_t* look);
