// Small per-person operations the action states share: the cost of an effort.
#pragma once
#include <cstdint>

// Adds an effort (negative) or a recovery to the player's stamina pool and
// running total; only in open play and while the person moves. Heat and
// humidity make efforts dearer, by up to a tenth.
void plAddFatigue(int person, int32_t amount);

// num / count toward zero for counts taken from motion data or the frame
// rate; a count of zero or less answers none (the caller's "no turn").
int32_t plDivByCount(int32_t num, int32_t count, int32_t none);

// Per-frame turn that spreads the given degrees over the playing motion.
int32_t plTurnPerFrameForMotion(int person, int32_t degrees);

// The turn per frame that brings the facing to dir by the end of the playing motion.
int32_t plTurnRateToDir(int person, uint32_t dir);
