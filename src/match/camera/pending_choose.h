// Record tests of the match records that the behaviour choosers and the role
// pickers ask, until the records subsystem builds them.
#pragma once

#include "match/camera/runchecks.h"  // the behaviour counts and classes


// A back-line player may hold the line: focus not 3008 into the attacked half,
// team in possession, at most 2048 (2560 in behaviour 29) behind the ball,
// not a key attacker.
bool recMayHoldLine(int person);
