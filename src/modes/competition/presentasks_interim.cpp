// Least bodies until the competition's round tests and its clip player are
// built: no round is first, last, final or a replay, every stage is a league
// stage at its first matchday, and a clip reel ends as soon as it starts.
#include "matchui/presentation/compcalls.h"

int cmpIsFirstRound() { return 0; }
int cmpIsLastRound() { return 0; }
int cmpIsFinalMatch() { return 0; }
int cmpIsReplayRound() { return 0; }
int cmpKnockoutNamesRounds() { return 0; }
int cmpGetStageKind() { return 0; }
int cmpGetCareerStageKind() { return 0; }
int cmpGetKnockoutRound() { return 0; }
int cmpGetCurrentRoundMatchday() { return 0; }
void cmpClearRuleBit10() {}

void rcpOpen(int, int, RcpFrameCallback) {}
int rcpStep() { return 1; }
void rcpRequestStop() {}
