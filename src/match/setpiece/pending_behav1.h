// Stand-in for the free kick's placement until it lands: it leaves its
// target point in MarkPointX/MarkPointZ, the marking point.
#pragma once
#include <cstdint>

#include "match/ai/markpos.h"

#include "match/setpiece/cornerpos.h"   // spPlaceForCorner, spPlaceForThrowIn, spPlaceForPenalty
#include "match/setpiece/placement.h"   // spPlaceForRestart

void spPlaceForFreeKick(int person, int kickerSide);  // the kicker's side byte
extern uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
extern uint8_t ShootoutPlaceStep;
// Test answer: the free-kick placement leaves the person's position instead of his target.
extern bool spInterimPlaceHere;  // the penalty shoot-out's placement sub-step
