// Least body until the landing recovery is built: never starts.
#include "match/actions/aerial/pending_recvstate.h"

int actStartLandingRecovery(int) { return 0; }
