// The idle variants persons play while a goal kick is prepared.
#pragma once

#include "match/setpiece/restart.h"  // taiIsGoalKickBankLoaded
void taiStartRestartIdleMotion(int person, int blend);  // built with the restart chain
