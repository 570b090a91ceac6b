// Names the restart behaviours read that have no home yet: the corner roles
// and the shoot-out's placement sub-step; and where the placements live.
#pragma once
#include <cstdint>

#include "match/ai/markpos.h"
#include "match/setpiece/cornerpos.h"  // spPlaceForCorner, spPlaceForThrowIn, spPlaceForPenalty
#include "match/setpiece/placement.h"  // spPlaceForRestart
#include "match/setpiece/taker.h"      // spPlaceForFreeKick

extern uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
extern uint8_t ShootoutPlaceStep;  // the penalty shoot-out's placement sub-step
