// Least body until the spin turn is built: it never starts. The
// curved-turn test is whole.
#include "match/control/motion/runturns.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int taiStartSpinTurn(int, uint32_t, uint32_t) { return 0; }

int taiUseCurvedTurn(int person, uint32_t turn, uint32_t runTo) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtAngleDiff(p->moveDir, runTo) <= 5120) return 0;
    const uint32_t m = p->motion ? p->motion->motionId : 0;
    if (m == 51 || m == 52 || m == 198 || m == 199) return turn > 5120;
    if (m == 103 || m == 104 || m == 109 || m == 110)
        return p->runSpeed >= 4352 - 12 * int32_t(p->tiredness) && mtAngleDiff(p->moveDir, runTo) >= 16384;
    return (p->runSpeed >= 1024 || turn > 5120) && turn >= 2049;
}
