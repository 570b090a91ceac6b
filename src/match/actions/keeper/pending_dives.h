// Keeper routines of the ball-taking, watching and contact code that the
// dives call, until their own files land.
#pragma once
#include <cstdint>

// The save motion plays out and the keeper goes on as from the ready state.
void gkFinishMotionAsReady(int keeper);
// 1 when the keeper smothered or trapped the ball in his hands.
int gkTryTrapBall(int keeper);
// 1 when the keeper trapped the ball with his feet outside his area.
int gkTryFootTrapOutsideArea(int keeper);
// The opponent the keeper's body meets (0 none).
uint8_t gkContactNearestOpponent(int keeper);
// Opponents near a diving keeper step out of his way.
void gkOpponentAvoidKeeper(int keeper);
