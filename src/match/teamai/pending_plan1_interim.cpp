// Least bodies: nothing takes over and no run is risky (the risk and the
// back-pass tests answer what a test sets); the turn-back test
// has its whole rule.
#include "match/teamai/pending_plan1.h"

#include "match/ai/attackcode.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/person.h"

int aiBallRelativeDirSign(int) { return 0; }
int aiTryForcedMove(int) { return 0; }
int taiHoldBallCheck(int) { return 0; }
int aiDribbleSteer(int) { return 0; }
int aiCheckCross(int, int) { return 0; }

int aiTurnBackCheck(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return plFocusOwnBeyond3008(person) && !aiTurnedFlag[p->side & 1] && mtAngleDiff(angle, p->refDir) > 18432 ? 1 : 0;
}

int taiInterimRiskyAnswer, taiInterimBackPassAnswer;
int taiRunIsRisky(int, uint32_t) { return taiInterimRiskyAnswer; }
int aiBackPassToKeeperCheck(int) { return taiInterimBackPassAnswer; }
