// Least body until the records keep the running period's end tick: the
// restart chain asks whether the period has one (at a kick-off a pending
// change of players waits until it has), and the match clock keeps none.
#include "match/camera/records/clock.h"

int taiPeriodHasEndTick() { return 0; }
