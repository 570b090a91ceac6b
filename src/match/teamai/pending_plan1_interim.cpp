// Least bodies: no cross is sent (the back-pass test answers what a test
// sets).
#include "match/teamai/pending_plan1.h"


int aiCheckCross(int, int) { return 0; }

int taiInterimBackPassAnswer;
int aiBackPassToKeeperCheck(int) { return taiInterimBackPassAnswer; }
