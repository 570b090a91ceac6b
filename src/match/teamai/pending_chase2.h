// The team AI words and tests the chase, close-down and cover states read
// (the team AI's own routines are not on main yet).
#pragma once
#include <cstdint>

#include "match/teamai/refcalls.h"  // DirectionLine: each side's line

extern uint8_t TeamAiMatchFlag, TeamAiMatchFlagB;  // match flags the team AI sets
extern uint8_t TeamAiSideFlag[2];                  // per side
extern uint8_t PressSlotTable[22];                 // per team x 11 places: press flags
extern uint8_t PressPartnerTable[22];              // the partner of each press slot, 255 none

// The computer's command choice for the person, 0 none.
int taiPickCpuCommand(int person);
// Writes the person's press slot and its partner (mode 2: 2 and no partner).
void taiMarkPressSlot(int person, int mode);

extern uint16_t SidePressureCount[2];  // per side: the team AI's pressure counter
extern uint8_t TeamPressSetting[2];    // per team: 0, 1 or 2 from the team set-up
