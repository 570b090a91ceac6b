// Services the restart chain calls whose owners have not built them yet.
#pragma once
#include <cstdint>

struct SquadParamRecord;

// 1 once the running period has its end tick (the kick-off has been taken).
int taiPeriodHasEndTick();
// Steps the player has been down injured (nothing counts them: 0).
int taiInjuryCounter(int person);
