// The match bytes the conceding side's reactions read: clear at the start.
#include "match/scenes/programs/concede.h"

uint8_t MatchLateGoalFlag;
uint8_t MatchLeavePitchFlag;
