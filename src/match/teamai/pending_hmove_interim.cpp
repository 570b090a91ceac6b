// Least body until the restart keep-clear lands: the restart zone moves no target.
#include "match/teamai/pending_hmove.h"

int taiKeepOutOfRestartZone(int) { return 0; }
