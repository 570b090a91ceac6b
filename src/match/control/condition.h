// Squad accessors of the ability modifiers the reaction delay reads.
#pragma once
#include <cstdint>

// The condition level 0..4 of the squad record (2 neutral).
uint8_t plSquadConditionByte(int team, int slot);
extern uint8_t plInterimCondition[64];  // tests: the level by team x 32 + slot
