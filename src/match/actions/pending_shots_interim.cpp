// Least bodies until the turns and the pass state land: the turn rates by
// their formulas, the first of two motions, and no turn or pass started.
#include "match/actions/pending_shots.h"

#include "match/actions/shared.h"
#include "match/control/motion/support.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

int32_t motTurnRateForDegrees(int motion, int n, int32_t degrees) {
    return plDivByCount(degrees * n * 182, sysMotionLength(motion), 0);
}

int32_t motTurnRateToEvent(int motion, int32_t degrees) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    const int32_t event = h ? int32_t(h->eventFrame) : 0;
    return plDivByCount(event * degrees * 364, sysMotionLength(motion), 0);
}

int32_t motTurnRateForFrames(int frames, int n, int32_t degrees) { return plDivByCount(degrees * n * 182, frames, 0); }

int motPickOfTwoByHeight(int, float, int motionA, int) { return motionA; }

int actSlowOrStopped(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed < 1536 || !p->motion || p->motion->motionId == 0) return 1;
    const int id = p->motion->motionId;
    if (id == 200 && p->motion->frame >= 18.0f) return 1;
    return (id == 191 || id == 303) && mtAngleDiffAbs(p->facing, p->moveDir) >= 32;
}

int actTryBallTurn(int) { return 0; }
int actChoosePassMotion(int) { return 0; }
int actTryStrikeNearOwnGoal(int) { return 0; }
