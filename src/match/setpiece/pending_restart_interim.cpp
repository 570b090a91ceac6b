// Least bodies until the records and the injury code keep these: the
// period's end tick is not kept and an injured player's counter starts at 0.
#include "match/setpiece/pending_restart.h"

int taiPeriodHasEndTick() { return 0; }

int taiInjuryCounter(int) { return 0; }
