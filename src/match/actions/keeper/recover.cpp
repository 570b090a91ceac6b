/*
 * Plays the keeper's frames once a save motion is over, with actionStep picking the get-up. Steps
 * 0, 4 and 8 normally end with him lying down, 64 to 133 end in the hold state, and the later ones
 * bring him back to ready. In steps 136 to 139 a reaction may take over; step then returns 1 and
 * the tail, which handles ball contact and his area, is skipped for that frame. One call is one
 * frame, so speed cuts and turns add up over the motion.
 */
#include "match/actions/keeper/recover.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/gkcalls.h"
#include "match/teamai/personstate.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/takestarts.h"

using namespace gk;

namespace {

constexpr int32_t SLOW_OWN_BALL = 769;     // a ball he touched last slower than this stays off him

void holdPose(PersonRecord* k) {
    // Opens the hold motion two frames short of its length, so a length of 30 starts at frame 28;
    // a motion of two frames or fewer starts at 0.
    const int32_t n = length(MOTION_GK_HOLD) - 2;
    start(k, MOTION_GK_HOLD, float(n > 0 ? n : 0));
}
void toHold(PersonRecord* k) {
    holdPose(k);
    setState(k, GK_129_HOLD_BALL, 0);
}
// The cut compounds from frame to frame: at 94 percent a speed of 1000 becomes 940, then about
// 883.
void slow(PersonRecord* k, int pct) { k->runSpeed = k->runSpeed * pct / 100; }
// A turn against the dive side: minus for an unmirrored motion.
void turnBack(PersonRecord* k, int32_t by) { k->facing = uint16_t(k->facing - mirrorSign(k) * by); }
int frame(const PersonRecord* k) { return int(frameOf(k)); }

void lieDown(PersonRecord* k, int blendFrames) {
    // 16384 is a quarter of the 65536 circle. The sign comes from the current motion's mirror, so
    // the turn is made before the new motion starts.
    turnBack(k, 16384);
    start(k, MOTION_GK_LIE);
    blend(k, blendFrames);
    actEnterDown(k->index);
}

void toReady(PersonRecord* k) {
    k->runSpeed = 0;
    gkReturnToReady(k->index);
}

// Steps 136 and 137: up without the ball, the ball near (136) or off his facing.
// 1 when a reaction took over.
int upFacingBall(PersonRecord* k, bool near) {
    const int n = k->index;
    mtPersonSetAttention(n, 1);
    actApplyMotionMovement(n);
    // Read before toReady, so that the near branch below judges the motion he was getting up with.
    const bool finished = taiIsMotionFinished(n) != 0;
    if (finished || mtMotionEnded(k)) toReady(k);
    if (kpTryEarlyReturn(n, 20, 40)) return 1;
    if (near) {
        if (!(finished && taiTryReceiveBall(n))) gkTrySecondEffort(n, k->facing, 18, 4);
    } else {
        gkTrySecondEffort(n, k->facing, 26, 4);
    }
    return 0;
}

// Steps 138 and 139: up from the other saves. 1 when a reaction took over.
int upAfterSave(PersonRecord* k, bool near) {
    const int n = k->index;
    mtPersonSetAttention(n, 1);
    actApplyMotionMovement(n);
    if (mtMotionEnded(k)) {
        toReady(k);
        // The near get-up stops here once its motion has ended, while the other one still tries
        // its reactions in the same frame.
        if (near) return 0;
    }
    if (!near) gkCheckOppContact(n);
    // Trapping opens at frame 5 for the near step and at frame 11 for the other. A trap returns 0,
    // so the tail still runs.
    if (frame(k) > (near ? 4 : 10) && gkTryTrapBall(n)) return 0;
    if (!gkMayGoForBall(n)) return 0;
    if (kpTryEarlyReturn(n, 20, 40)) return 1;
    if (near) {
        if (!gkTrySecondEffort(n, taiGetBodyAngle(n), 18, 24)) taiTryReceiveBallLate(n);
    } else if (!gkTrySecondEffort(n, k->facing, 10, 4) && taiIsMotionFinished(n)) {
        taiTryReceiveBall(n);
    }
    return 0;
}

// 1 when the frame ends without the tail.
int step(PersonRecord* k) {
    const int n = k->index;
    const int s = mirrorSign(k);
    switch (k->actionStep) {
    case 0:
        mtPersonSetAttention(n, 1);
        if (mtMotionIdOf(k) == 667) {
            actApplyMotionFacing(n);
            actFinishMotionToState(n);
            break;
        }
        slow(k, 94);
        if (mtMotionEnded(k)) lieDown(k, 8);
        break;
    case 4: {
        mtPersonSetAttention(n, 1);
        k->turnRate = uint16_t(plTurnPerFrameForMotion(n, 45));
        turnBack(k, k->turnRate);
        actApplyMotionMovement(n);
        if (!mtMotionEnded(k)) break;
        // Both exits make the same quarter turn, this one directly and the other inside lieDown.
        if (mtMotionIdOf(k) == 669) {
            turnBack(k, 16384);
            start(k, MOTION_GK_SIT_UP);
            blend(k, 2);
            setState(k, GK_158_RECOVER, 0);
        } else {
            lieDown(k, 4);
        }
        break;
    }
    case 8:
        mtPersonSetAttention(n, 1);
        turnBack(k, k->turnRate);
        slow(k, 95);
        // Holds a minimum slide speed through frame 21: 1050 is cut to 997 and raised to 1024.
        // From frame 22 the speed decays freely.
        if (frame(k) < 22 && k->runSpeed < 1024) k->runSpeed = 1024;
        if (mtMotionEnded(k)) lieDown(k, 2);
        break;
    case 64:
        kpCatchBall(n);
        slow(k, 90);
        if (mtMotionEnded(k)) toHold(k);
        break;
    case 128:
        kpCatchBall(n);
        // Turning stops after frame 16 and braking after frame 68; from then until the motion ends
        // the speed is set outright.
        if (frame(k) <= 16) k->facing = uint16_t(k->facing - s * k->turnRate);
        if (mtMotionEnded(k)) {
            toHold(k);
        } else if (frame(k) <= 68) {
            slow(k, 90);
        } else {
            k->moveDir = k->facing;  // he walks out with the ball
            k->runSpeed = 768;
        }
        break;
    case 132:
    case 133:
        kpCatchBall(n);
        actApplyMotionMovement(n);
        if (mtMotionEnded(k)) {
            k->runSpeed = 0;
            toHold(k);
        }
        break;
    case 136: return upFacingBall(k, true);
    case 137: return upFacingBall(k, false);
    case 138: return upAfterSave(k, false);
    case 139: return upAfterSave(k, true);
    case 160:
    case 176:
        actApplyMotionMovement(n);
        if (mtMotionEnded(k)) gkReturnToReady(n);
        break;
    case 192:
        actApplyMotionMovement(n);
        if (frame(k) >= 59) mtPersonSetAttention(n, 1);
        if (mtMotionEnded(k)) gkReturnToReady(n);
        break;
    default: break;
    }
    return 0;
}

}  // namespace

void gkGetUpBallTail(int n) {
    // Drawn every frame, before the test, whether or not the ball is played.
    const uint32_t d = ballCalcReboundDir(n);
    // His own last touch shields the ball up to speed 768. At 769, or after someone else's touch,
    // the contact test is made.
    if (!(mtLastToucher() == n && mtBall->speed < SLOW_OWN_BALL) && actBallToContactPoint(n, 24, d, 0, 0, 0, 0))
        gkContactNearestOpponent(n);
    actKeeperKeepInArea(n);
}

void gkState132DiveRecover(int n) {
    PersonRecord* k = mtPersonAt(n);
    // Charged on each frame in this state, even when a reaction then skips the tail.
    plAddFatigue(n, 600);
    if (step(k)) return;
    gkGetUpBallTail(n);
}
