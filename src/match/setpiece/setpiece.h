// Set pieces and team management: the calls the match core makes.
#pragma once
#include "match/setpiece/restart.h"

void spFreeKickSituation();

#include "match/setpiece/behavioursetters.h"

#include <cstdint>
void spSetupRestartTaker();
// The set-piece taker's wait rule: 1 while a computer taker holds at the
// ball because the scoreboard's sequence runs (his wait does not count).
int spRestartWaitCheck(int person);
