// Least body until the aerial landing reactions land: nobody loses balance.
#include "match/actions/aerial/pending_tackle.h"

int actTryLoseBalance(int) { return 0; }
