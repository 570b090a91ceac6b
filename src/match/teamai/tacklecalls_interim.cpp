// Least bodies until the team AI's contact judgement lands: nobody is
// knocked down by a passing challenge, directions are kept as given, and the
// guarded motions hold until their last 12 frames.
#include "match/teamai/tacklecalls.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int taiMayKnockDown(int, int, int) { return 0; }


int taiIsPastMotionTail(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return 1;
    const int m = int(c->motionId);
    if (m != 54 && m != 57 && m != 88 && m != 566) return 1;
    const int frames = int(sysMotionLength(m));
    return c->frame < float(frames - 12) ? 0 : 1;
}

int taiIsSecondWithChaserDown(int) { return 0; }

int taiMayChaseMeetPoint(int) { return 0; }

void taiCheckTackleContact(int) {}
