// Least bodies until the team AI's keeper readings are built: a keeper in his
// ready or come-out state may act on an opponent, and he reaches pct per cent
// of his distance to him.
#include "match/teamai/keeperready.h"

#include <cmath>

#include "match/core/person.h"

int plKeeperReady(int keeper, int threat) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const PersonRecord* t = mtPerson(uint32_t(threat));
    return (k->actionState == 130 || k->actionState == 157) && t->index != 0 && (t->side & 1) != (k->side & 1);
}

int32_t plReachEstimate(int keeper, int threat, int pct) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const uint32_t d2 = k->distTo[mtPerson(uint32_t(threat))->index % MT_PERSONS];
    return int32_t(int64_t(std::sqrt(double(d2))) * pct / 100);
}
