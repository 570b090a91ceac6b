// Match-state bytes the scene programs read or raise.
#pragma once
#include <cstdint>

#include "match/core/sharedwords.h"

// The play situation the ball was in when the goal was scored.
extern uint8_t GoalPriorSituation;
// Each team's crowd mode (3: the supporters stage displays).
extern uint8_t MatchCrowdMode[2];
