// Least body: the two shot motions whose scene end frames are known.
#include "match/scenes/motioncue.h"

#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "runtime/motion.h"

int scrMotionCuePassed(int person) {
    const int situation = mtGetSeqState(1);
    if (situation != 7 && situation != 8) return 0;
    const MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return 0;
    if (c->motionId == 216) return c->frame >= 36.0f;
    if (c->motionId == 217) return c->frame >= 28.0f;
    return 0;
}
