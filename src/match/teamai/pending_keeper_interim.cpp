// Least bodies of the keeper choice's neighbouring services: the distance
// to the predicted ball, the get-up window and a keeper who stays on his line.
#include "match/teamai/pending_keeper.h"

#include "match/actions/keeper/family_kit.h"
#include "runtime/motion.h"

uint32_t plDistSqToPredBall(int person, int frame) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int i = gkkit::pathIndex(frame);
    const int64_t d = gkkit::dist2(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
    return d > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(d);
}

int gkIsRecovering(int keeper) {
    const PersonRecord* p = mtPerson(uint32_t(keeper));
    if (!p->motion) return 0;
    const int m = int(p->motion->motionId);
    const float f = p->motion->frame;
    return (m == 645 && f < 34.0f) || (m == 678 && f < 16.0f) ? 1 : 0;
}

int gkMayLeaveLine(int) { return 0; }
