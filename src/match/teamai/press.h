// The press: who joins it, how long a presser keeps at it, the press slots
// of each team and the team words the chase, close-down and cover read.
#pragma once
#include <cstdint>

extern uint8_t TeamAiMatchFlag, TeamAiMatchFlagB;  // match flags the team AI sets
extern uint8_t TeamAiSideFlag[2];                  // per side
extern uint8_t PressSlotTable[22];                 // per team x 11 places: press flags
extern uint8_t PressPartnerTable[22];              // the partner of each press slot, 255 none
// Writes the person's press slot and its partner (mode 2: 2 and no partner).
void taiMarkPressSlot(int person, int mode);
extern uint16_t SidePressureCount[2];  // per side: the team AI's pressure counter
extern uint8_t TeamPressSetting[2];    // per team: 0, 1 or 2 from the team set-up
