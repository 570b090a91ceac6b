// Team AI names the formation places and the move to a point use whose own
// code lands with the restart work.
#pragma once
#include <cstdint>

#include "match/teamai/kickoffsit.h"  // taiKickOffPlaceAll
#include "match/teamai/referee.h"     // restartFocus

#include "match/teamai/restartzone.h"  // taiKeepOutOfRestartZone
