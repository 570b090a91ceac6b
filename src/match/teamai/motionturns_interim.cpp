// Least bodies until the team AI's motion helpers are built.
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

int taiIsRunFamilyMotion(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t m = p->motion->motionId;
    static const uint16_t kFamily[] = {3,   17,  18,  20,  21,  22,  23,  34,  35,  49,  104, 106, 107, 109,
                                       110, 182, 183, 187, 190, 191, 194, 195, 196, 197, 198, 199, 200, 554,
                                       692, 693, 694, 695, 698, 704};
    for (uint16_t id : kFamily)
        if (m == id) return 1;
    const MotionHeader* h = sysMotionGetHeader(int(m));
    if (h && (h->kindByte & 254) == 2) return 0;
    return mtAngleDiffAbs(p->facing, p->moveDir) <= 32 ? 1 : 0;
}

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

int taiIsMotionFinished(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(1) != 1) return 0;
    if (!p->motion || p->motion->motionId == 0) return 1;
    return sysMotionEnded(p->motion);
}
