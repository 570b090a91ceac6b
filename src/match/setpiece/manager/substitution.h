// Team management calls the referee makes: a card that leaves a side short
// forces a substitution; a side that cannot go on ends the match.
#pragma once
#include <cstdint>

#include "match/setpiece/manager/subquery.h"  // tmSubstitutionNeedBoth
#include "match/setpiece/restart.h"   // taiAbandonMatch: forced result and situation 10
