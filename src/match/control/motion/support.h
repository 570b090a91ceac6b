// Small per-person operations the action states share: the cost of an effort.
#pragma once
#include <cstdint>

// Adds an effort (negative) or a recovery to the player's stamina pool and
// running total; only in open play and while the person moves. Heat and
// humidity make efforts dearer, by up to a tenth.
void plAddFatigue(int person, int32_t amount);
