// Least body until the match clock gives the period's end tick.
#include "match/camera/pending_victim.h"

#include "match/camera/camera.h"

uint32_t recGetPeriodEndTick(int period, uint32_t clockStartFrame) { return clockStartFrame + recGetPeriodTicks(period); }
