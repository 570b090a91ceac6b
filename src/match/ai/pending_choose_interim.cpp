// Least body until the zonal line lands: no zonal line is held, so the
// choosers fall through to their other rules.
#include "match/ai/pending_choose.h"

int aiZonalLineTest(int) { return 0; }
