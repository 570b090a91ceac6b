// The keeper's starts for a ball that comes to him at ground level or into
// his body: taking it in front of him, with his feet outside his area, under
// an opponent's pressure, or a standing catch; and three small routines
// beside them.
#pragma once
#include <cstdint>

// Each answers 1 when it started the keeper's state, else changes nothing.
int gkTryTrapBall(int keeper);
int gkTryFootTrapOutsideArea(int keeper);
int gkTryTrapUnderPressure(int keeper);
int gkTryStandingCatch(int keeper);
// The first step (from frames(2) to frames(16)) at which his momentum brings
// him within 288 of the ball's path; 6 when none does.
uint32_t gkFirstReachFrame(int keeper);
// 1 when the keeper may go for the free ball.
int gkMayGoForBall(int keeper);
// The keeper puts the ball down at his feet and plays on holding it.
void gkPlaceBallDown(int keeper);
