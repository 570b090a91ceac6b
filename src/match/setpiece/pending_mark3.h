// The restart placements the stoppage walk asks, until the set pieces build
// them: each leaves the person's placement point in MarkPointX/MarkPointZ.
#pragma once
#include <cstdint>

void spPlaceForFreeKick(int person, int kickerSide);  // the kicker's side byte
void spPlaceForCorner(int person);
void spPlaceForThrowIn(int person);
void spPlaceForRestart(int person);  // the goal kick
// The shoot-out's sub-step that picks the placement for situation 15.
extern uint8_t ShootoutPlaceStep;
