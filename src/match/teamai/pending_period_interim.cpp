// Least body: the answer tests set (mode five never ends a period by itself).
#include "match/teamai/pending_period.h"

int taiInterimMode5PeriodOver;
int taiMode5PeriodOver() { return taiInterimMode5PeriodOver; }
