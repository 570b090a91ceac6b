// Player motion step of a side's active person, not on main yet.
#pragma once

// The movement step of a side's active person (mode 0).
void plActivePersonStep(int person, int mode);

#include <cstdint>

// The person's duty 0..5 inside its role.
int plGetDutyCode(int person);
extern uint8_t plInterimDutyCodes[23];  // what the least body answers, per person (tests)
