// The late challenge after a strike: the kick states ask it each step once
// the ball has left the foot. A defender who was closing the kicker down and
// cannot pull up in time runs into him.
#include <cstdint>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/shot/shotseams.h"
#include "match/control/motion/opponents.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"

using namespace falls;

namespace {

constexpr int64_t kReach2 = 192 * 192;  // body contact, as the near-opponent contact test
constexpr uint32_t kAtHim = 24;         // his run within this of the line to the kicker (1/256 turns)
constexpr int32_t kEvenContest = 50;    // the kicker's chance to stand it against an equal balance


// Down, falling, staggering or lying: no challenge from him, none on him.
bool isDown(const PersonRecord* p) {
    return p->actionState == ACT_16_KNOCKED_DOWN || p->actionState == ACT_17_DOWN_GET_UP || p->actionState == ACT_18_RUNNING_TOUCH || p->actionState == ACT_20_STAGGER;
}

int64_t gap2(float ax, float az, float bx, float bz) {
    const int64_t dx = int64_t(ax) - int64_t(bx), dz = int64_t(az) - int64_t(bz);
    return dx * dx + dz * dz;
}

}  // namespace

int actLateChallengeCheck(int person, int flag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->specialMove || taiIsPersonBusy(p->index) || isDown(p)) return 0;
    if (plNearestOppDist(p->index) >= uint32_t(kReach2)) return 0;
    const uint8_t oi = SideNearestPair[(p->side ^ 1) & 1][0];
    // The keeper's contacts belong to his own saves; a tackler's to his tackle.
    if (oi == 255 || mtIsKeeperIndex(oi)) return 0;
    const PersonRecord* o = mtPerson(oi);
    if (taiIsPersonBusy(o->index) || isDown(o) || o->actionState == ACT_12_TACKLE) return 0;
    // Committed: at pace, straight at the kicker.
    if (o->runSpeed < cruise(o) || mtAngleDiffAbs(o->moveDir, o->angleTo[p->index]) > kAtHim) return 0;
    // Late: a step ago he was still out of reach. A man already at the kicker
    // when the ball went was there to block it, not late, and each arrival
    // is judged once.
    if (gap2(o->pos[0] - o->vel[0], o->pos[2] - o->vel[1], p->pos[0] - p->vel[0], p->pos[2] - p->vel[1]) < kReach2)
        return 0;
    if (!flag && mtChance(int16_t(kEvenContest + balance(p) - balance(o)))) return 0;
    actKnockDown(o->index, p->index, 0);
    return p->actionState == ACT_16_KNOCKED_DOWN ? 1 : 0;
}
