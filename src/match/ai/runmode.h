// How a person moving to a position runs: straight at pace, turned to watch
// the ball, or shuffling, by his positioning class and the distances.
#pragma once
#include <cstdint>

// Run mode 0..4 for the move-to-position state; mode 1 from its shuffle
// step, 3 from its main steps.
uint8_t aiRunModeChoice(int person, uint32_t dir, uint32_t lookDiff, uint32_t faceDiff, uint32_t destDist2,
                        uint32_t ballDist2, uint8_t mode);
// True while the person keeps watching the ball (d a squared ball distance).
int aiRunModeTest0(int person, uint32_t d, uint8_t mode);
