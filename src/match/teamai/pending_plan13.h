// Team AI services the shooting, long-ball and wing plans call, until the team
// AI builds them: the shot and kick commands, the on-ball move under pressure
// and the holder tests the plans ask.
#pragma once
#include <cstdint>

#include "match/teamai/clearcheck.h"     // aiCheckCross
#include "match/teamai/holdersit.h"      // aiBallUnderThreat
#include "match/teamai/pending_lanes.h"   // aiSetKickToward
#include "match/teamai/pending_plan1.h"   // aiTryForcedMove
#include "match/teamai/pending_plan12.h"  // taiNearGoalTest, taiMarkingTest
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease

int taiLobChance(int person);      // 1 when a lob over the keeper fits
int taiTurnStep(int person);       // the turn step with the ball; 1 when it acted
int taiAttackThirdPass(int person);  // the pass attempt in the attacked third; 1 when it acted
