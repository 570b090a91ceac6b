// Least bodies of the match bytes the conceding side's reactions read.
#include "match/scenes/programs/concede.h"

uint8_t MatchLateGoalFlag;
uint8_t MatchLeavePitchFlag;
