// Turns the team AI starts for persons running to or standing at a point:
// on the spot toward an angle, out of a run, and to look back at the ball.
#pragma once
#include <cstdint>

// 1 while a standing turn runs or starts; 0 when none is needed (the person
// slows down, and with stopFlag set goes back to idle).
int taiTurnTowards(int person, uint32_t angle, int stopFlag);
// 1 when a turn out of the run (188/189 or the side cut 193) started.
int taiStartRunTurn(int person, uint32_t dir);
// 1 when a turn to look at the angle (183 or 187) started.
int taiTryStepTurn(int person, uint32_t look, uint32_t dir);
// The facing, or for kick, header and tackle motions the motion's own body angle.
uint32_t taiGetBodyAngle(int person);
