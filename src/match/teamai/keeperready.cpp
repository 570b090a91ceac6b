// What the keeper's positioning asks of the team AI about a threat: whether
// he may act on it, and how much of the ground to it he can make up.
#include "match/teamai/keeperready.h"

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {

// The states his control decision re-aims him from.
constexpr uint8_t kPositioningStates[] = {GK_130_READY, GK_131_GATHER_BALL, GK_132_DIVE_RECOVER, GK_157_COME_OUT};

bool positioning(uint8_t state) {
    for (uint8_t s : kPositioningStates)
        if (s == state) return true;
    return false;
}

// 255 means person 1; any other index wraps to the 23 persons.
uint32_t personOf(int n) { return n == 255 ? 1u : uint32_t(n) % MT_PERSONS; }

}  // namespace

int plKeeperReady(int keeper, int threat) {
    const PersonRecord* k = mtPerson(personOf(keeper));
    const PersonRecord* t = mtPerson(personOf(threat));
    // Named as his own threat (his side has the ball and he places himself
    // on it) only his own state decides; a team-mate or the referee is none.
    if (t->index != k->index) {
        if (t->index == 0 || (t->side & 1) == (k->side & 1)) return 0;
        if (!mtPersonIsActive(t)) return 0;
    }
    return positioning(k->actionState) && plFreeToAct(k->index) ? 1 : 0;
}

int32_t plReachEstimate(int keeper, int threat, int pct) {
    const PersonRecord* k = mtPerson(personOf(keeper));
    const uint32_t d2 = k->distTo[personOf(threat)];
    if (pct <= 0) return 0;
    return int32_t(int64_t(std::sqrt(double(d2))) * pct / 100);  // a far threat times pct passes 32 bits
}
