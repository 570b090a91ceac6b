// Records-step values the ball holder's plans read, until the records
// subsystem builds them: the open-play hold counter and the
// checks of action states 4 and 64 of the plan dispatcher.
#pragma once
#include <cstdint>

#include "match/camera/teamlines.h"  // the team lines, aiOpenSpace, aiCaseCountdown

extern uint8_t aiHoldTime;       // steps of open play in the current possession, up to 255

// The plan dispatcher's checks of action states 4 and 64; nonzero stops it.
void aiState4PreCheck(int person);
int aiState64PreCheck(int person);
