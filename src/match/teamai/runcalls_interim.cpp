// Least bodies until the team AI's ball decisions are built: speeds go
// uncapped, and the carrier neither wants a turn nor sees the ball run ahead
// or an opponent in his way.
#include "match/teamai/runcalls.h"

#include "match/actions/shared.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

int32_t taiCapSpeedNearBallDir(int, int32_t speed) { return speed; }
int plCarrierWantsTurn(int) { return 0; }
int plCarrierBallAhead(int) { return 0; }
int taiOpponentAhead(int) { return 0; }
