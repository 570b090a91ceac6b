// Least body until the set pieces are built: the free kick is taken at once.
#include "match/setpiece/setpiece.h"

#include "match/core/seqstate.h"

void spFreeKickSituation() { mtSetSeqState(1, 1); }
