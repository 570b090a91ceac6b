// Services the restart chain calls whose owners have not built them yet.
#pragma once
#include <cstdint>

struct SquadParamRecord;

// Steps the player has been down injured (nothing counts them: 0).
int taiInjuryCounter(int person);
