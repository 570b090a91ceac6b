// Player AI figures kept by the threat rating and the plan choice, until
// they land.
#pragma once
#include <cstdint>

extern uint8_t AiWarmupCount;    // AI steps since the play situation began
extern uint8_t aiTurnedFlag[2];  // per group: the side has turned its attack back
extern uint8_t aiOpenSpace;      // the side with the ball has open space ahead
