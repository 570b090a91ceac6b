// Team AI names the formation places and the move to a point use whose own
// code lands with the restart work.
#pragma once
#include <cstdint>

#include "match/teamai/kickoffsit.h"  // taiKickOffPlaceAll
#include "match/teamai/referee.h"     // restartFocus

// Moves the person's target point out of the zone kept clear at a restart.
int taiKeepOutOfRestartZone(int person);  // 1 when it moved the target
