// Least body until the pass-lane test lands: the lane is always clear.
#include "match/teamai/pending_aerial.h"

int taiIsPassLaneClear(int, int, int) { return 1; }
