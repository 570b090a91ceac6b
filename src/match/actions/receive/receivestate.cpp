/*
 * Runs one logic step of the receive state. It builds a fresh RcvStep from the person's running
 * motion, finds the handler for actionStep in a constant table and lets it play the step. A
 * handler that answers true ends the update there; otherwise, or when no handler matches, the
 * shared epilogue sets the touch mode and passes on the kick power.
 */
#include "match/actions/receive/receivestate.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/receive/receivekit.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/control/padcommand.h"
#include "match/teamai/teamai.h"

namespace {

using StepFn = bool (*)(RcvStep&);

struct StepEntry {
    uint16_t step;
    StepFn fn;
};
// A step value missing from this table runs the epilogue alone, so a new step needs an entry here.
constexpr StepEntry kSteps[] = {
    {RCV_STEP_RUN_TOUCH, rcvStepRunTouch},  {16, rcvStepControl16},
    {17, rcvStepControl17},                 {18, rcvStepControl18},
    {19, rcvStepControl19},                 {20, rcvStepControl20},
    {21, rcvStepControl21},                 {RCV_STEP_FOLLOW, rcvStepFollow},
    {33, rcvStepFollow},                    {RCV_STEP_RUN_FLICK, rcvStepRunFlick},
    {RCV_STEP_SETTLE, rcvStepSettle},       {RCV_STEP_STRUCK, rcvStepStruck},
    {RCV_STEP_TURN, rcvStepTurn},           {RCV_STEP_TURN_ON_RUN, rcvStepTurnOnRun},
    {RCV_STEP_DUMMY, rcvStepDummy},         {RCV_STEP_DUMMY_RUN, rcvStepDummyRun},
    {RCV_STEP_TURN_AWAY, rcvStepTurnAway},  {RCV_STEP_QUICK, rcvStepQuick},
    {RCV_STEP_ON_RUN, rcvStepOnRun},        {RCV_STEP_RUN_ON, rcvStepRunOn},
    {RCV_STEP_FLICK, rcvStepFlick},
};

StepFn stepOf(uint16_t step) {
    for (const StepEntry& e : kSteps)
        if (e.step == step) return e.fn;
    return nullptr;
}

}  // namespace

void st14Update(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    RcvStep x;
    x.person = person;
    x.p = p;
    x.c = p->motion;
    mtPersonSetAttention(person, 1);  // also the controller's attention byte
    plAddFatigue(person, -300);
    plBallMeetPointEnsure(person);
    // Without a motion the defaults stay (motion 0, frame 0, not mirrored), and the kit's frame
    // tests answer false on the null control.
    if (x.c) {
        x.motion = x.c->motionId;
        x.frame = std::trunc(x.c->frame);
        const MotionHeader* h = x.c->header ? x.c->header : sysMotionGetHeader(int(x.motion));
        // The header's word counts double frames: an eventFrame of 12 means frame 24.
        x.event = h ? 2.0f * float(h->eventFrame) : 0.0f;
        x.s = x.c->mirror ? -1 : 1;
    }
    x.ctl = bt::resc(p, 6, 0, 6, 40);
    // The computer's second man of the active pair never keeps a forced direction.
    if (p->controlByte != 0 && taiSideActivePair[p->side & 1][1] == p->index) {
        // Done before the handler is called, because the handlers read both the forced direction
        // and the held bit.
        ForcedDirCode = 0;
        p->heldWord |= 0x200u;
    }
    if (const StepFn fn = stepOf(p->actionStep))
        if (fn(x)) return;
    // Persons near a fresh touch stay out of the ball contests; the dummies
    // let the ball run through and are never marked.
    if (x.motion != 894 && x.motion != 895 && person != BallHolder && BallTouchTimer <= float(rcv::frames(16)))
        p->touchMode = 3;
    // The charge comes first, since kickPower is read afterwards for the request.
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
}
