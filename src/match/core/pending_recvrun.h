// Match values the receive run reads that the match core does not keep yet.
#pragma once
#include <cstdint>

// Waiting time of the aerial pass (60 after some restarts); the receive run
// doubles it as a team-mate's follow-up wait.
extern uint8_t ReactWaitFrames;
// Per team: set while the team may run on with its touch; cleared when the
// ball is touched and by the receive run deep in the attacking half.
extern uint8_t TeamTouchFlag[2];
