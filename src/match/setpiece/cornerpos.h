// The set-ups and per-person places of the corner, the throw-in and the
// penalty kick. The set-ups run once per restart; the placements give one
// person's target (into MarkPointX/MarkPointZ, the penalty's straight to the
// person) and run every frame from the players' restart behaviours.
#pragma once
#include <cstdint>

extern uint8_t CornerPostDefenders[2];  // the edge-of-area and the near-post defender, 0 none

void spSetupThrowIn();
void spSetupCorner();
void spSetupPenalty();
void spPlaceForCorner(int person);
void spPlaceForThrowIn(int person);
void spPlaceForPenalty(int person);
void spPickCornerPartner();
void spPostCornerDefenders();
void spPickThrowInTaker();
// Its game-mode-five step: a taker when none is set, an unfit one replaced.
void spPickThrowInTakerModeFive();
bool spKickerUnfit(int person);
// Its step for a thrower from the forward line (slot 29 on): the side's
// second active person takes over; answers the thrower kept or taking over.
int spThrowInForwardGivesWay(int kicker);
void spCornerPosReset();  // the set-up globals (and the nearest to the ball) to a fresh match
