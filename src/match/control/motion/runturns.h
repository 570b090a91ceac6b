// Turns and curves the run motion step asks of the action states and the
// team AI: sharp turns and curved runs. The curve test is the
// team AI's taiIsSharpTurn (runcalls.h).
#pragma once
#include <cstdint>

#include "match/actions/common/runcycle.h"  // actStartRunTurn, actStartTurnOrCycle, actSteerRunCycle
