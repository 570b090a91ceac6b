// Least body: a receiver never clears on his own.
#include "match/teamai/pending_hplan.h"

int aiCheckClearance(int, int) { return 0; }
