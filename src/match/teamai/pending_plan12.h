// Team AI services the ball holder's plans 8 to 18 call before the team AI
// builds them: the holder tests (the clearance and the kick aim are built).
#pragma once
#include <cstdint>

#include "match/teamai/pending_lanes.h"  // aiSetKickToward
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim

// The holder tests of the pass plan: how closely the holder is marked
// (0..2), and the holder is near enough the goal for a turn move.
int taiMarkingTest(int person);
int taiNearGoalTest(int person);

// The least bodies' answers, for tests.
extern int taiInterimMarkAnswer, taiInterimNearGoalAnswer;
void taiPlan12InterimReset();
