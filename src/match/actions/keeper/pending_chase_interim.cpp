// Least body until the keeper's shot tests land: a fixed answer, 0 (no shot
// the keeper can still meet) unless a test sets it.
#include "match/actions/keeper/pending_chase.h"

uint8_t gkInterimReachAnswer = 0;

uint8_t gkCanKeeperReachShot(int, int) { return gkInterimReachAnswer; }
