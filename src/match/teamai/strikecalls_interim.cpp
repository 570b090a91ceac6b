// Least bodies of the team AI's lane answers until those are built.
#include "match/teamai/strikecalls.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"

int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t halfAngle, uint32_t range2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = 1 - (p->side & 1);
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i)
        if (p->distTo[i] < range2 && mtAngleDiffAbs(p->angleTo[i], dir) <= halfAngle) return 1;
    return 0;
}

int taiOppBlocksFromBall(int person, uint32_t dir, uint32_t halfAngle, uint32_t range2, int t) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int last = ballPathLength() - 1;
    const int k = t < 0 || last < 0 ? 0 : t > last ? last : t;
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const int g = 1 - (p->side & 1);
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        const int64_t dx = int32_t(q->pos[0] - bx), dz = int32_t(q->pos[2] - bz);
        if (dx * dx + dz * dz < int64_t(range2) &&  // far points pass 32 bits
            mtAngleDiffAbs(mtAngleTo(bx, bz, q->pos[0], q->pos[2]), dir) <= halfAngle)
            return 1;
    }
    return 0;
}
