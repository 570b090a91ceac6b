// Least bodies of the team steps not built yet: no picks, no restart
// marking, no partnership and every mark kept.
#include "match/ai/teamtasks.h"

void aiPickDefenderFor48() {}
void aiPickGoalCover() {}
void aiPickRunnerFor28() {}
void aiPickRunnerFor15() {}
void aiPickKeyAttackers() {}
void aiPickRunnerFor23() {}
void aiPickRunnersFor21And22() {}
void aiPickDefenderFor51() {}
void aiPickRunnerFor30() {}
void aiPickRunnerFor13() {}
void aiMarkBallSideCone() {}
void aiPickForwardRunner() {}
void aiPickLooseBallCover() {}
void aiRestartMarking(int) {}
uint8_t aiPartnership(int, int) { return 0; }
bool aiMarkKeepTest(int) { return true; }
