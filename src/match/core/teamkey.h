// Per team the squad slot of the designated player whose ability chances get
// +10; 255 none.
#pragma once
#include <cstdint>

extern uint8_t TeamKeySlot[2];
