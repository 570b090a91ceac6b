// Least bodies: no injury marks are kept or drawn yet.
#include "match/camera/pending_victim.h"

#include "match/camera/camera.h"

void recStampInjuryMark(int, int) {}
void recApplyInjuryMarks(int, uint32_t) {}
uint32_t recGetPeriodEndTick(int period, uint32_t clockStartFrame) { return clockStartFrame + recGetPeriodTicks(period); }
