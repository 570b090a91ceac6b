// Least body until the team AI's strike choosers are built: no strike unless
// a test says so.
#include "match/teamai/halfturnkick.h"

int taiHalfTurnKickAnswer;
int taiHalfTurnKickCalls;

int taiTryHalfTurnKick(int, int, uint32_t, uint32_t, int32_t) {
    ++taiHalfTurnKickCalls;
    return taiHalfTurnKickAnswer;
}
