// The pass search's per-side attack record the relay search writes, until
// the pass search keeps it.
#pragma once
#include <cstdint>

// Per side: attacker, stage, partner.
extern uint8_t SideAttackRecord[2][3];
