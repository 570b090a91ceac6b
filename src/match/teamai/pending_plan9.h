// The team's strategy byte the switch plan reads.
#pragma once
#include <cstdint>

extern uint8_t taiTeamStrategy[2];  // per team, 0..3 (stays 0)
