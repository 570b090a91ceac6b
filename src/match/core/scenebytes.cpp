// The situation before a goal (open play at the start) and the crowd stages'
// display modes (none).
#include "match/core/scenebytes.h"

#include "match/core/situation.h"

uint8_t GoalPriorSituation = SIT_1_OPEN_PLAY;
uint8_t MatchCrowdMode[2];
