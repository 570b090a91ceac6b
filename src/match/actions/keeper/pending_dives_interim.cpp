// Least bodies until the ball-taking, watching and contact code lands: the
// save ends in ready, nothing is trapped and no opponent is met.
#include "match/actions/keeper/pending_dives.h"

#include "match/actions/keeper/family.h"

void gkFinishMotionAsReady(int keeper) { gkReturnToReady(keeper); }
int gkTryTrapBall(int) { return 0; }
int gkTryFootTrapOutsideArea(int) { return 0; }
uint8_t gkContactNearestOpponent(int) { return 0; }
void gkOpponentAvoidKeeper(int) {}
