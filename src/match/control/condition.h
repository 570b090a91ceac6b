// The condition level a squad record keeps, which the reaction delay reads.
#pragma once
#include <cstdint>

// The condition level 0..4 of the squad record team x 32 + slot (0 very
// good, 2 neutral, 4 very bad); 2 for a record outside the squads.
uint8_t plSquadConditionByte(int team, int slot);
