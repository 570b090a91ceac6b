// Least body: the rule as the pick needs it.
#include "match/teamai/pending_cross.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int taiCanTurnWithBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int m = p->motion ? int(p->motion->motionId) : 0;
    if (m == 46 || m == 193) return 1;
    const uint32_t t = mtAngleDiffAbs(p->facing, p->moveDir);
    return t >= 32 && t <= 96 ? 1 : 0;
}
