// Least bodies until the zonal line and the cover test land: no zonal line
// is held and nobody covers, so the choosers fall through to their other rules.
#include "match/ai/pending_choose.h"

int aiZonalLineTest(int) { return 0; }
bool aiCoverTest(int) { return false; }
