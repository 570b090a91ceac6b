// Standing on the ball before a held motion: stop first, then turn to the
// angle, and only then play the motion.
#include "match/actions/defend/ballcontrolmotion.h"

#include "match/control/motion/stop.h"
#include "match/core/person.h"
#include "match/teamai/runlook.h"
#include "runtime/motion.h"

int actBallControlToMotion(int person, uint32_t angle, int motion) {
    if (!plStopStep(person, 0)) return 0;                 // still slowing onto the ball
    if (taiTurnTowards(person, angle, 0)) return 0;       // a standing turn runs first
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion && p->motion->motionId != motion) sysMotionBlendToPose(p->motion, motion, 0.0f, 6);
    return 1;
}
