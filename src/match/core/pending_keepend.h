// The throw preference of each team's keeper, until the team's match
// parameters carry it.
#pragma once
#include <cstdint>

// Per team: the percentage chance (at least 1) that a computer keeper throws.
extern uint8_t TeamThrowChance[2];
