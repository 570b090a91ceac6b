// Least body until the close-down state's decisions are built: no turn is
// asked for; the motion blends in unless it already plays.
#include "match/actions/defend/ballcontrolmotion.h"

#include "match/core/person.h"
#include "runtime/motion.h"

int actBallControlToMotion(int person, uint32_t, int motion) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion && p->motion->motionId != motion) sysMotionBlendToPose(p->motion, motion, 0.0f, 6);
    return 1;
}
