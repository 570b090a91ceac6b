// Per-side rule settings for the coming match (7 bytes each): rule mode and
// match-wide value, three levels, players to hold out, the slot to hold out
// first and the slot that must start.
#pragma once
#include <cstdint>

extern uint8_t SideRuleSettings[2][7];
void recResetRuleSettings();  // mode 3, levels 1, nobody held out or named
int recRuleUsesLevels(int side);
int recRuleLevelA(int side);
int recRuleLevelB(int side);
int recRuleHoldOutCount(int side);
int recRuleHoldOutFirst(int side);
int recRuleMustStart(int side);
