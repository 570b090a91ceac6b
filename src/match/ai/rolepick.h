// The standing roles and supports of the side with the ball: the wide roles
// and the stay-up forward, the four angle supporters, the holder's support
// partner and the back-line holders, and the timer step of their countdowns.
#pragma once
#include <cstdint>

#include "match/ai/defpick.h"    // HolderPressureCount
#include "match/ai/runners.h"    // ForwardRunCooldown
#include "match/ai/teamtasks.h"  // aiPickSupportFour, aiPickBackLinePair, aiRunTimers

extern uint8_t SupportFourMarker[10];   // per supporter (index mod 10): the opponent it watches
extern uint8_t SupportPartnerPlan[2];   // per side: the holder the support partner serves
extern uint8_t PressGauge;

void aiPickSupportPartner(int holder);
void aiRolePickReset();  // the globals above back to a fresh start
