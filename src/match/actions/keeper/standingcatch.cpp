/*
 * Runs the standing catch as small steps on the save motion chosen beforehand: turn to the ball,
 * move with the motion, then hold it or look for the next action. The state handler advances the
 * step first, then tries the catch, and only then the touch off the body.
 */
#include "match/actions/keeper/standingcatch.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include "match/actions/actions.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/core/lookpass.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int kFrontCatch = 352, kSideCatch = 351;


// 1 when a new state took over and the frame ends.
int step(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int mate = gkkit::firstActive(p->side);
    switch (p->actionStep) {
    case 0: {
        if (p->motion) {
            // The motion comes from gkSaveMotion, so that must be set before the state is entered
            // at step 0.
            sysMotionStart(p->motion, p->gkSaveMotion, 0);
            sysMotionBlendFromPose(p->motion, 6);
        }
        p->actionStep = 1;
        gkMakeWayForKeeper(n, mate, 0);
        const int steps = F(12);
        // The whole turn is spread over F(12) frames: 12288 over 12 gives 1024 a frame. The guard
        // avoids a division by zero.
        p->turnRate = steps > 0 ? uint16_t(mtAngleDiff(p->facing, p->wantDir) / uint32_t(steps)) : 0;
        p->gkFrameCount = uint8_t(F(0));
        return 0;
    }
    case 1:
        actTurnFacingToward(n, p->turnRate);
        gkMakeWayForKeeper(n, mate, 1);
        if (mtMotionFrameInt(p) >= 11) p->actionStep = 2;
        return 0;
    case 2:
        actApplyMotionMovement(n);
        if (mtMotionFrameInt(p) >= 21) p->actionStep = 3;
        return 0;
    default: break;
    }
    p->gkFrameCount++;
    if (BallOwner == n && p->gkFrameCount < F(16)) {
        p->runSpeed = 0;  // the ball held: he stands firm a moment
        return 0;
    }
    actApplyMotionMovement(n);
    if (p->motion && sysMotionEnded(p->motion)) {
        // Holding starts two frames before the end of its motion, so he goes straight into the
        // final pose. The function still returns 0, and the handler finishes this frame.
        sysMotionStartAtFrame(p->motion, MOTION_GK_HOLD, float(sysMotionLength(MOTION_GK_HOLD) - 2));
        p->actionState = GK_129_HOLD_BALL;
        p->actionStep = 0;
    }
    if (BallOwner == n) return 0;
    mtPersonSetAttention(n, 1);
    // Read after the possible change to the hold motion, which then matches neither catch.
    const int m = mtMotionIdOrNone(p);
    if (m == kFrontCatch) {
        if (gkTrySecondEffort(n, p->facing, 40, 20)) return 1;
        if (kpTryEarlyReturn(n, 30, 40)) return 1;
    }
    if ((m == kFrontCatch || m == kSideCatch) && mtMotionFrameInt(p) > 44) taiTryReceiveBall(n);
    return 0;
}

}  // namespace

void gkState136StandingCatch(int n) {
    PersonRecord* p = mtPersonAt(n);
    plAddFatigue(n, 800);
    // A second effort or early return has already set up another state, so nothing below may act
    // on it.
    if (step(n)) return;
    const int f = mtMotionFrameInt(p);
    // Hands can take the ball only in frames 11 to 32, within 64 of it.
    if (f > 10 && f < 33 && actKeeperBallInReach(n, 64)) kpCatchBall(n);
    gkOpponentAvoidKeeper(n);
    actKeeperKeepInArea(n);
    // Early in the motion a ball he played himself, or an old one, is not played off his body.
    if (f < F(12) && (mtLastToucher() == n || BallTouchTimer > float(F(16)))) return;
    // The touch is recorded before contact with an opponent is judged, and that contact is looked
    // at only on a frame when the ball came off him.
    if (actBallToContactPoint(n, 24, p->facing, p->runSpeed, kpParryLift(), 0, 0)) {
        p->gkBallTouched = 1;
        gkContactNearestOpponent(n);
    }
}
