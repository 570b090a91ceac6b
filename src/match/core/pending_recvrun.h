// Match values the receive run reads that the match core does not keep yet.
#pragma once
#include <cstdint>

#include "match/core/match.h"  // ReactWaitFrames
// Per team: set while the team may run on with its touch; cleared when the
// ball is touched and by the receive run deep in the attacking half.
extern uint8_t TeamTouchFlag[2];
