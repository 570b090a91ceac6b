// Team AI services the ball holder's plans 8 to 18 call: the holder tests,
// the clearance and the kick aim.
#pragma once
#include <cstdint>

#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/pending_lanes.h"  // aiSetKickToward
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
