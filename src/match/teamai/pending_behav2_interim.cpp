// Least restart move: the open-play move step; no strategy codes active.
#include "match/teamai/pending_behav2.h"

#include "match/teamai/movetargets.h"

uint8_t teamStrategySlots[2][4];

void aiRunToTarget(int person, float x, float z) { aiMoveToPoint(person, x, z); }
