// Least bodies until the match state keeps these bytes: the situation
// before a goal is taken as open play and no crowd stages displays.
#include "match/core/scenebytes.h"

#include "match/core/situation.h"

uint8_t GoalPriorSituation = SIT_OPEN_PLAY;
uint8_t MatchCrowdMode[2];
