// Least body until the receive mode choice lands: the plain motion run.
#include "match/actions/runon/pending_passrun.h"

int actPickReceiveMode(int, int32_t, int32_t, uint32_t, uint32_t, int32_t, int) { return 2; }
