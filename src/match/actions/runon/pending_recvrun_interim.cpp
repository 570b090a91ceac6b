#include "match/actions/runon/pending_recvrun.h"

// No opponent-avoiding run until the pass receiver's routines land.
int32_t actMeetRunAvoidOpp(int, uint32_t) { return 0; }
