// The set-piece helpers the player AI's pace rules use, until they land.
#pragma once
#include <cstdint>

#include "match/setpiece/behavioursetters.h"  // mtStepToward

// Per team: the defending tactic value 0..99 of the team set-up and its mode
// (0 raises it by 50, 2 lowers it by 50, 1 keeps it).
extern uint8_t TeamDefendTactic[2], TeamDefendTacticMode[2];

// In play situation 2, 1 when the person stands in the free kick's wall.
int spIsWallMember(int person);
