// Least body until the team AI's ball decisions are built: speeds go uncapped.
#include "match/teamai/runcalls.h"

#include "match/actions/shared.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

int32_t taiCapSpeedNearBallDir(int, int32_t speed) { return speed; }
