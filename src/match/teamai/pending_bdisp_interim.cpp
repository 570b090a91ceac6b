// Least bodies: no support run and no second-man press start, so the second
// active person keeps its behaviour.
#include "match/teamai/pending_bdisp.h"

int taiTrySupportRun(int) { return 0; }
int taiTrySecondManPress(int) { return 0; }

// No attack move and no support lock until the plans keep them.
uint8_t SideSupportLock[2];
