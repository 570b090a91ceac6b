// Least bodies until the opponent contests and the support operations land:
// no reaction to opponents; the reach radius by angle.
#include "match/control/motion/pending_meet.h"

#include <cstdlib>

#include "match/core/ballowner.h"
#include "match/core/person.h"

int plNearOppReaction(int, uint32_t, int32_t) { return 0; }

int32_t plReachByAngle(int person, uint32_t t) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (LastToucherHistory[0] == p->index && p->actionState == 157 && t < 33) return 256;
    if (t >= 96) return 64;
    return (96 - std::abs(int32_t(t) - 64)) * 2;
}
