// Least body until the match sequence is built: no match is running.
#include "match/core/seqstate.h"

uint8_t mtGetSeqState(int) { return 0; }
