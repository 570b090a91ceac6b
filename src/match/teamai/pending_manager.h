// Absence-record reads the team manager needs before their owner lands them.
#pragma once
#include <cstdint>

struct SquadParamRecord;

// 0 no absence, 1 under 21 days, 2 for 21 or more; remainingOnly counts only
// the levels not yet healed.
int taiGetInjuryClass(const SquadParamRecord* record, int remainingOnly);
extern uint8_t taiInterimInjuryClass[64];  // tests: remaining class by squad record, 0 none
