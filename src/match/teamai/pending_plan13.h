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
#include "match/teamai/holdertries.h"     // taiLobChance, taiTurnStep, taiAttackThirdPass
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease
