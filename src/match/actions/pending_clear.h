// Kick-family and loose-ball routines the clearance calls before their own
// chapters are built.
#pragma once
#include <cstdint>

// After the kick: the kicking leg's joints against the nearest opponent; 1
// when a contact was applied.
int actKickFollowThroughContact(int person);
// The loose-ball action of the clearance wait; non-zero when it acted.
int actTryLooseBallAction(int person);

// Tests: calls of the two least bodies above.
extern uint32_t actInterimFollowThroughCalls, actInterimLooseBallCalls;
