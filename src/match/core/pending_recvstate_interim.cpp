// Least body until the ball-played bookkeeping is built.
#include "match/core/pending_recvstate.h"

void mtNoteBallPlayed() {}
