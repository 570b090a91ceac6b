// Records-step values the ball holder's plans read, until the records
// subsystem builds them: the check of action state 64 of the plan dispatcher.
#pragma once
#include <cstdint>

#include "match/camera/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/teamlines.h"  // the team lines

// The plan dispatcher's check of action state 64; nonzero stops it.
int plDodgeChance(int person);
