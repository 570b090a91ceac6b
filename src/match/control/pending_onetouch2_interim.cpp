// Least body: the person runs on toward the ball at his speed.
#include "match/control/pending_onetouch2.h"

#include "match/control/motion/runfront.h"
#include "match/core/person.h"

void plLooseBallStep(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    plRunMotionStep(person, p->angleToBall, p->angleToBall, p->runSpeed, int32_t(p->ballDist));
}
