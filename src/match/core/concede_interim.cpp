// Least bodies of the match bytes and the side-mask test the conceding
// side's reactions read.
#include "match/core/person.h"
#include "match/scenes/programs/concede.h"

uint8_t MatchLateGoalFlag;
uint8_t MatchLeavePitchFlag;
// No person is in a side mask.
int mtSideMaskTest(const PersonRecord*, int, int) { return 0; }
