// Records-step values the ball holder's plans read, until the records
// subsystem builds them: the open-play hold counter and the check of action
// state 64 of the plan dispatcher.
#pragma once
#include <cstdint>

#include "match/camera/teamlines.h"  // the team lines, aiOpenSpace, aiCaseCountdown

extern uint8_t aiHoldTime;       // steps of open play in the current possession, up to 255
extern uint8_t HoldTimeTeam;     // the team whose possession aiHoldTime counts
constexpr uint8_t kHoldTimeNoTeam = 255;

// Once per open-play step: counts aiHoldTime for the team in possession,
// from 0 again when possession changes hands.
void recCountHoldTime();

// The plan dispatcher's check of action state 64; nonzero stops it.
int plDodgeChance(int person);
