// Least bodies: the holder tests answer no.
#include "match/teamai/pending_plan12.h"

int taiInterimMarkAnswer, taiInterimNearGoalAnswer;

void taiPlan12InterimReset() { taiInterimMarkAnswer = taiInterimNearGoalAnswer = 0; }

int taiMarkingTest(int) { return taiInterimMarkAnswer; }
int taiNearGoalTest(int) { return taiInterimNearGoalAnswer; }
