// Least bodies until the receive state's starters are built: none starts.
#include "match/actions/receive/pending_meets.h"

uint32_t actChooseBallReceive(int, uint32_t, int) { return 0; }
uint32_t actTryRunningReceive(int, int) { return 0; }
uint32_t st14TryQuickReceive(int) { return 0; }
uint32_t actTryReceiveTurnToDribble(int, uint32_t, uint32_t) { return 0; }
