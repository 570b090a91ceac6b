// The keep-away test of the restart walk, until the restart run lands.
#pragma once

// True while the person stands within the keep-away distance of the restart spot.
bool taiTooCloseToRestart(int person);

#include <cstdint>
// Per team: the four active strategy codes (0 at match start).
#include "match/teamai/pending_behav1.h"
#include "match/setpiece/strategybits.h"  // ActiveStrategyCodes
