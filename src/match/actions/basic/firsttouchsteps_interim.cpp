// Least bodies of the first-touch steps until their own touches land: each
// turns and moves the person by the touch motion, plays the ball on to the
// direction the entry chose at the run speed on the contact step, offers the
// command and the buffered kick, a second reception to a person who missed,
// and hands over by actFinishFirstTouch once the motion is over.
#include "match/actions/basic/firsttouchsteps.h"

#include "match/actions/ballcontrol.h"
#include "match/actions/bufferedkick.h"
#include "match/actions/actions.h"
#include "match/actions/interpreter.h"
#include "match/actions/knockdown.h"
#include "match/actions/shared.h"
#include "match/control/motion/support.h"
#include "match/core/ballowner.h"
#include "match/teamai/kickcalls.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"

namespace {

constexpr int kOnContactStep = -1;
constexpr int kOnEventFrame = -2;

// The touches not played on the contact step: the frame (or the motion's
// event) that plays them.
struct TouchAt {
    uint8_t step;
    int frame;
};
constexpr TouchAt kTouchAt[] = {{36, 13}, {37, 12}, {160, 16}, {176, 9}, {212, kOnEventFrame}, {241, 30}};

int touchFrameOf(uint32_t step) {
    for (const TouchAt& t : kTouchAt)
        if (t.step == step) return t.frame;
    return kOnContactStep;
}

bool leastTouch(FtStep& s, int kind) {
    PersonRecord* p = s.p;
    MotionCtrl* c = s.c;
    actTurnFacingToward(s.person, p->turnRate);
    const int32_t played = int32_t(c->playCount);
    const int32_t contact = int32_t(ftContactDist(p));
    if (played > contact || taiIsMotionInGroupA(int(c->motionId))) actApplyMotionMovement(s.person);
    const int at = touchFrameOf(p->actionStep);
    bool now = false;
    if (at == kOnContactStep) now = played == contact;
    else if (at == kOnEventFrame) now = sysMotionAtEventFrame(c) != 0;
    else now = sysMotionIsAtFrame(c, float(at)) != 0;
    if (now && taiTryBallContact(s.person, kind)) {
        FtTouch t;
        t.speed = p->runSpeed;
        t.lift = plTouchLift(s.person);
        t.dir = p->wantDir;
        t.curve = ftCurveA(p);
        ftTouchBall(s, t);
        actSetTurnRate(s.person, p->wantDir);
        p->poseClass = 0;
        return false;
    }
    if (played <= contact) return false;
    if (BallHolder != p->index) {
        p->poseClass = 3;
        if (actNearOppContact(s.person)) return false;
    }
    if (actDispatchCommand(s.person, 3)) return false;
    if (actPrepareBufferedKick(s.person) == 1) return false;
    if (BallHolder != p->index && taiTryReceiveBall(s.person)) return false;
    if (sysMotionEnded(c)) {
        p->moveDir = p->facing;
        actFinishFirstTouch(s.person);
    }
    return false;
}

}  // namespace

bool ftStepsTrap(FtStep& s) { return leastTouch(s, 2); }
bool ftStepsCushion(FtStep& s) { return leastTouch(s, s.p->actionStep == 37 || s.p->actionStep == 49 ? 2 : 1); }
bool ftStepsHigh(FtStep& s) { return leastTouch(s, 1); }
bool ftStepsRedirect(FtStep& s) { return leastTouch(s, 1); }
