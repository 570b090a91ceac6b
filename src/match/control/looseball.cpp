// The loose-ball step with no chase point chosen: no meeting point to run
// to, so the person runs on straight at the ball at the speed he has.
#include "match/control/looseball.h"

#include "match/control/motion/runfront.h"
#include "match/core/person.h"

void plLooseBallStep(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    plRunMotionStep(person, p->angleToBall, p->angleToBall, p->runSpeed, int32_t(p->ballDist));
}
