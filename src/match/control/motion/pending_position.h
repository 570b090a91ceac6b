// Calls the move-to-position code makes of opponent contests, support
// operations and the run-off, until their own headers land.
#pragma once
#include <cstdint>

// 1 when a shoulder contest moved the person this frame (the caller does nothing more).
int plNearOppReaction(int person, uint32_t dir, int32_t speed);
// The target point a little ahead along the person's velocity.
void plSetTargetAhead(int person);
// Cuts the speed for a turn away from the movement.
void plSlowForTurn(int person, uint32_t dir);
// Starts the run-off; setState non-zero puts the person into action state 1.
int32_t plStartRunMotion(int person, int setState);
