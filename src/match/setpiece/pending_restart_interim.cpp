// Least body until the records keep it: the period's end tick is not kept.
#include "match/setpiece/pending_restart.h"

int taiPeriodHasEndTick() { return 0; }
