// Turns and curves the run motion step asks of the action states and the
// team AI: sharp turns, curved runs and spin turns, and when to curve.
#pragma once
#include <cstdint>

#include "match/actions/common/runcycle.h"  // actStartRunTurn, actStartTurnOrCycle, actSteerRunCycle

int taiUseCurvedTurn(int person, uint32_t turn, uint32_t runTo);
int taiStartSpinTurn(int person, uint32_t faceTo, uint32_t runTo);
