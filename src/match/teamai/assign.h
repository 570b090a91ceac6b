// Who goes for the ball in open play: the ball action assignment keeps or
// hands over the lead of a side's chase by the reach times of the person,
// its best-placed team-mate and the opposing leader, and its two wrappers.
#pragma once
#include <cstdint>

#include "match/teamai/personstate.h"  // taiAssignBallAction
#include "match/teamai/runcalls.h"     // taiShouldChaseBall

// For a holder's team-mates (and anyone in play kinds 11 and 15): the
// assignment run from the person's own reach record.
void taiMaybeAssignBallAction(int person);
