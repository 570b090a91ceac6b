// Open play and the restart situations.
#pragma once

void mtOpenPlayStep();
void mtCornerKickStep();
void mtGoalKickStep();
void mtFoulStoppageStep();
void mtPenaltyKickStep();
void mtPlacedRestartStep();

#include <cstdint>

extern uint8_t mtDefendingByte[2];  // per team: 1 while it defends
extern uint8_t mtPlayHoldByte;
