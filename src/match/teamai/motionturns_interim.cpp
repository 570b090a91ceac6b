// Least bodies until the team AI's motion helpers are built.
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

int taiStartSideCut(int person, uint32_t, uint32_t runDir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->runSpeed <= 4352 - 12 * int32_t(p->tiredness)) return 0;
    if (mtAngleDiffAbs(p->facing, runDir & 0xFFFFu) < 30) return 0;
    sysMotionStart(p->motion, 193, 0);
    sysMotionBlendFromPose(p->motion, 4);
    return 1;
}

// No turn out of a dribble until the standing turns it hands over to are built.
int taiStartDribbleTurn(int, uint32_t, uint32_t, int32_t) { return 0; }
