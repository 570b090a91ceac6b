// Kick-family and loose-ball routines the clearance calls before their own
// chapters are built.
#pragma once
#include <cstdint>

#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact

// The loose-ball action of the clearance wait; non-zero when it acted.
int actTryLooseBallAction(int person);

// Tests: calls of the least body above.
extern uint32_t actInterimLooseBallCalls;
