// Least body: the plain cone count, the further term unused.
#include "match/core/pending_plan1.h"

#include "match/core/proximity.h"

int mtCountPlayersInCone2(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel, uint32_t) {
    return mtCountPlayersInCone(person, direction, halfAngle, maxDist2, sideSel);
}
