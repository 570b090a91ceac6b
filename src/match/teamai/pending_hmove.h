// Team AI names the formation places and the move to a point use whose own
// code lands with the restart work.
#pragma once
#include <cstdint>

#include "match/teamai/referee.h"  // restartFocus

// The kick-off placement: both teams' kick-off places, the keepers in their
// goals, the kicker and his partner at the centre spot.
void taiKickOffPlaceAll();
// Moves the person's target point out of the zone kept clear at a restart.
int taiKeepOutOfRestartZone(int person);  // 1 when it moved the target
