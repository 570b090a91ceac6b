// Until the match core owns it, the clock only holds what the takers write.
#include "match/core/pending_chase2.h"

float BallTakeClock = 0.0f;

// Until the tactics feed it: the middle setting, and no side holds.
int mtTeamAttackSetting(int) { return 0; }
int mtSideShouldHold(int) { return 0; }
int mtTeamTacticValue(int) { return 0; }
