// Least bodies: no cross is sent and no run is risky (the risk and the
// back-pass tests answer what a test sets).
#include "match/teamai/pending_plan1.h"


int aiCheckCross(int, int) { return 0; }

int taiInterimRiskyAnswer, taiInterimBackPassAnswer;
int taiRunIsRisky(int, uint32_t) { return taiInterimRiskyAnswer; }
int aiBackPassToKeeperCheck(int) { return taiInterimBackPassAnswer; }
