// The set-piece helpers the player AI's pace rules use, until they land.
#pragma once
#include <cstdint>

#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode

// In play situation 2, 1 when the person stands in the free kick's wall.
int spIsWallMember(int person);
