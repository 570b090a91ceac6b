// Records-step values the ball holder's plans read, until the records
// subsystem builds them: the open-play hold counter and the check of action
// state 64 of the plan dispatcher.
#pragma once
#include <cstdint>

#include "match/camera/teamlines.h"  // the team lines, aiOpenSpace, aiCaseCountdown

extern uint8_t aiHoldTime;       // steps of open play in the current possession, up to 255

// The plan dispatcher's check of action state 64; nonzero stops it.
int plDodgeChance(int person);
