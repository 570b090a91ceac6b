// Until the match core owns it, the clock only holds what the takers write.
#include "match/core/pending_chase2.h"

float BallTakeClock = 0.0f;

uint8_t SideDefenceFlag[2] = {0, 0};
uint8_t SideDefenceCount[2] = {0, 0};
// Until the tactics feed it: the middle setting, and no side holds.
int mtTeamAttackSetting(int) { return 0; }
int mtSideShouldHold(int) { return 0; }
int mtTeamTacticValue(int) { return 0; }
