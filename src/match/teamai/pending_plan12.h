// Team AI services the ball holder's plans 8 to 18 call before the team AI
// builds them: the holder tests (the clearance and the kick aim are built).
#pragma once
#include <cstdint>

#include "match/teamai/pending_lanes.h"  // aiSetKickToward
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim

// The holder tests of the pass plan: the receiver should be waited for, the
// ball is too high to pass, how closely the holder is marked (0..2), and the
// holder is near enough the goal for a turn move.
int taiPassWaitTest(int holder, int receiver);
int taiHighBallTest(int person);
int taiMarkingTest(int person);
int taiNearGoalTest(int person);
// The side's two back-line persons (255 none) the pass plan's hold-up rule reads.
extern uint8_t taiBackLinePair[2][2];

// The least bodies' answers, for tests.
extern int taiInterimWaitAnswer, taiInterimHighAnswer, taiInterimMarkAnswer, taiInterimNearGoalAnswer;
void taiPlan12InterimReset();
