// Stand-ins for the set pieces' restart placements until those land: each
// leaves its target point in MarkPointX/MarkPointZ, the marking point.
#pragma once
#include <cstdint>

#include "match/ai/markpos.h"

void spPlaceForCorner(int person);
void spPlaceForFreeKick(int person, int kickerSide);  // the kicker's side byte
void spPlaceForThrowIn(int person);   // the placement of situation 3
void spPlaceForRestart(int person);   // the placement of situation 9 (the goal kick)
void spPlaceForPenalty(int person);   // the waiting places of situations 8 and 24
extern uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
extern uint8_t ShootoutPlaceStep;
// Test answer: the placements leave the person's position instead of his target.
extern bool spInterimPlaceHere;  // the penalty shoot-out's placement sub-step
