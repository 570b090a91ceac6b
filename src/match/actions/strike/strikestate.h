// The strike states 13, 55 and 68: a player meets an arriving ball with one
// of the strike motions and plays it at once.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"


// The per-frame handler of the three states.
void actMeetBallStrike(int person);
// Mode 0: the ball's point 10 frames ahead becomes its meet point, mode 1 the
// point half-way along the path; then the reach record is saved and the side
// reassigns who goes for the ball.
void actStrikePublishMeetPoint(int person, int mode);
// The late turn after a strike toward a ball that has passed; 1 when started.
int actStrikeTurnAfter(int person);
// The work fields every strike start sets (aim open, contact armed, the wait,
// the holder at the start and the opponent's facing gap).
void actStrikeArm(int person);
