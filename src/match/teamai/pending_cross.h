// The team AI's standing-strike test, which the cross motion pick calls.
#pragma once

#include "match/teamai/predicates.h"  // taiCanTurnWithBall
