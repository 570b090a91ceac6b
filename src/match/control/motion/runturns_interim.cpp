// Least bodies until the sharp, curved and spin turns are built: no sharp
// turn or spin ever starts, a curve ends at once, and the curved run is the
// plain curve 43 toward the run direction. The curved-turn test is whole.
#include "match/control/motion/runturns.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "runtime/motion.h"

int actStartSharpTurn(int, uint32_t, uint32_t, int32_t, int32_t) { return 0; }
int actCurveRunStep(int, uint32_t, int32_t) { return 1; }
int actStartCurvedRun(int person, uint32_t runTo, uint32_t, int32_t, int32_t) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 1;
    sysMotionStart(p->motion, 43, 0);
    sysMotionBlendFromPose(p->motion, 6);
    p->facing = p->moveDir;
    p->turnGoal = uint16_t(runTo);
    return 1;
}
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
