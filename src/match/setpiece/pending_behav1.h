// The set pieces' placement routines and role bytes that the restart
// behaviours read, until the set-piece code lands.
#pragma once
#include <cstdint>

extern float PlaceOut[2];  // x, z of the latest placement
void spPlaceForCorner(int person);
void spPlaceForFreeKick(int person, int kickerSide);
void spPlaceForThrowIn(int person);   // the placement of situation 3
void spPlaceForRestart(int person);   // the placement of situation 9
void spPlaceForPenalty(int person);   // the waiting places of situations 8 and 24
// Corner roles: the special person of the corner, the taker's assistant and
// the near-post player (0 none).
extern uint8_t CornerSpecialPerson, CornerAssistant, CornerNearPost;
