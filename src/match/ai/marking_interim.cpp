// Least bodies of the team steps not built yet: no picks, no restart
// marking, no partnership and every mark kept.
#include "match/ai/teamtasks.h"

void aiPickRunnerFor15() {}
void aiPickKeyAttackers() {}
void aiPickRunnerFor30() {}
void aiPickRunnerFor13() {}
void aiRestartMarking(int) {}
uint8_t aiPartnership(int, int) { return 0; }
bool aiMarkKeepTest(int) { return true; }
