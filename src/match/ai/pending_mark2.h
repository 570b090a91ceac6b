// The room test a forward run asks before its owner's code lands.
#pragma once

#include "match/ai/choosers.h"             // aiBehaviourShouldEnd
#include "match/camera/pending_choose.h"   // recBlocksPartner

// True when the person has the free space a forward run (behaviour 19) needs.
bool aiFreeSpaceEligible(int person);
