#include "match/actions/aerial/header.h"

#include "match/actions/aerial/landing.h"
#include "match/actions/common/motionface.h"
#include "match/actions/fallhelpers.h"
#include "match/actions/interpreter.h"
#include "match/actions/shared.h"
#include "match/control/motion/meet.h"
#include "match/core/lookpass.h"

using namespace falls;

namespace {

// After a jump in the dribble: the holder runs on toward the ball once the
// recovery motion allows; anyone else goes back to what he was doing.
void recoveryStep(PersonRecord* p) {
    mtPersonSetAttention(p->index, 1);
    actApplyMotionFacing(p->index);
    actChargeKickPower(p->index);
    if (BallHolder == p->index && frameOf(p) >= 16.0f) {
        if (motionOf(p) == 127) p->motion->mirror ^= 1;
        p->facing = uint16_t(mtAngleApproachScaled(p->angleToBall, p->facing, 4096));
        if (coarse(p->facing, p->angleToBall) < 23) {
            start(p, 106, 3);
        } else {
            p->motion->mirror = positiveSide(p->facing, p->angleToBall) ? 1 : 0;
            start(p, 109, 3);
        }
        p->turnGoal = p->angleToBall;
        p->moveDir = p->facing;
        if (p->resumeState == 255)
            setState(p, 1, 0);
        else
            actRestoreSavedState(p->index);
        return;
    }
    if (sysMotionEnded(p->motion)) {
        start(p, 0, 0);
        if (p->resumeState == 255)
            setState(p, 0, 0);
        else
            actRestoreSavedState(p->index);
    }
    actDispatchCommand(p->index, 22);
}

}  // namespace

void st34Header(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    plBallMeetPointWith(p->index, -640);
    switch (p->actionStep) {
    case ACT_LANDING_RECOVERY_STEP: recoveryStep(p); break;
    default: break;
    }
    actNotifyKickRequest(p->index, p->kickPower);
}
