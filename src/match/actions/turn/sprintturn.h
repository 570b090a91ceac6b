// The two smaller turns of a person running with the ball: the cut to a new
// pad direction at top speed, and the steering touch (or the turn-back on
// command bit 0x200). Both hand large turns to actTryBallTurn.
#pragma once

int actTrySprintTurn(int person);   // 1 when a cut (or a turn) started
int actBallSteerTouch(int person);  // 1 when a touch, a turn-back (or a turn) started
