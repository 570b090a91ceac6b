// Least body until the ball-control routines are built: the turn rate that
// reaches a direction by the end of the playing motion.
#include "match/actions/shared.h"
#include "match/actions/stopping.h"
#include "match/control/motion/support.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"

void actSetTurnRate(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    const float left = float(sysMotionLength(p->motion->motionId)) - p->motion->frame;
    const int steps = motFramesAtSpeed(left, p->motion->speed);
    p->turnRate = uint16_t(plDivByCount(int32_t(mtAngleDiff(p->facing, dir)), steps, 0));
}

