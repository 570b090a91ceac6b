// Team AI values the situation queries and escape directions ask, until the
// team AI builds them.
#pragma once
#include <cstdint>

#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage

extern uint8_t TeamAttackWeights[2][3];  // per team: weights of the attack sides
