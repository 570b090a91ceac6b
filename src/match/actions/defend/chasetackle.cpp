#include "match/actions/defend/chasetackle.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/actions/defend/challengestart.h"
#include "match/actions/keeper/shottests.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/switchvalues.h"
#include "runtime/motion.h"

ActChaseCalls actChaseCalls = {gkCanKeeperReachShot, actStartChallenge};
void actChaseCallsReset() { actChaseCalls = ActChaseCalls{gkCanKeeperReachShot, actStartChallenge}; }

namespace {

constexpr int TACKLE_FROM_BEHIND = 3;  // the tackle starter's chase kind

// A header of kind 3 or 4 past its contact: the opponent is in the air.
bool headerUnderway(const PersonRecord* o) {
    const MotionCtrl* c = o->motion;
    if (!c) return false;
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    if (!h) return false;
    const int kind = h->kindByte >> 1;
    return (kind == 3 || kind == 4) && c->frame >= float(h->eventFrame * 2 + 4);
}

// The dribble motions he can be caught in: 237 always, the others only while
// the keeper could still meet his shot.
constexpr uint16_t kKeeperDribbles[] = {202, 238, 240, 241, 244, 246, 248, 251, 254, 258};

bool caughtDribbling(int opp, const PersonRecord* o) {
    if (!o->motion) return false;
    const uint16_t m = o->motion->motionId;
    if (m == 237) return true;
    for (uint16_t d : kKeeperDribbles)
        if (m == d) return actChaseCalls.keeperReach(opp, 1) != 0;
    return false;
}

}  // namespace

int actTryChaseTackle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t sign = (p->side & 1) ? -1 : 1;
    if (p->pos[0] * float(sign) < -4096.0f || SideOutOfPossession[p->team & 1] != 1) return 0;
    spPickNearestPairForSide(p->side, 1);
    const uint8_t n = SideNearestPair[(p->side ^ 1) & 1][0];
    if (n > 23) return 0;
    const int opp = n % 23;
    const PersonRecord* o = mtPerson(uint32_t(opp));
    if (mtAngleDiffAbs(p->angleTo[opp], p->refDir) >= 32) return 0;
    // He must be nearer a goal line than the person by more than 128.
    if (std::abs(int32_t(p->pos[0])) + 128 >= std::abs(int32_t(o->pos[0]))) return 0;
    if (mtAngleDiffAbs(p->facing, o->facing) < 41) return 0;
    if (p->distTo[opp] >= 2048u * 2048u) return 0;
    if (o->actionState == ACT_5_KICK || o->actionState == ACT_6_KICK_OTHER_KIND) return 0;
    if (headerUnderway(o)) return 0;
    if (!caughtDribbling(opp, o)) return 0;
    return actChaseCalls.startTackle(person, TACKLE_FROM_BEHIND);
}
