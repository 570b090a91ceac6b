// The ball holder's forced moves: short committed moves (turn away, side-step,
// drag-back, circle, shield, burst) that override his plan for a few frames
// while the side's move countdown (aiMoveCountdown) runs; aiMoveCode holds
// the kind.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "match/teamai/holdersit.h"   // AbilityField
#include "match/teamai/plansetters.h"  // aiForcedMove

// The move's own mark of the kick-preparation states, in which the style
// fields are left alone.

// Player parameters the moves read: the kicking foot (set: the left) and the
// percentage chance of the side-step's random way.
extern const AbilityField HolderFootFlag;
extern const AbilityField HolderTrickChance;

// The way the quarter turn with the ball (move 5) steers the holder: a
// quarter turn of his facing, on a wing the way off the near touch line;
// 65535 when he is too slow for it or dashing.
uint32_t aiQuarterTurnDir(int person);
// 1 when it started a forced move for the ball holder (aiForcedMove).
int aiTryForcedMove(int person);
