// Team AI tests and moves the dribbling plan asks, until the team AI builds them.
#pragma once
#include <cstdint>

#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/holdersit.h"  // aiCanOutrunPressure
#include "match/teamai/setters.h"  // aiTurnBackCheck
// 1 when the holder should give the ball up rather than run toward angle
// (0xFFFF: no run, any near opponent): deep in his own third with an
// opponent close ahead.
int taiRunIsRisky(int person, uint32_t angle);
// 1 when a back pass to the own keeper is on: the holder faces back in his
// own half and the line to a keeper rated a good receiver is free.
int aiBackPassToKeeperCheck(int person);
