/*
 * Runs the keeper's gathering of a low ball, with the action step choosing the variant: entering
 * the down motion, pushing the ball on, turning with it, or catching it at the motion's event
 * frame. Helpers that return false have handed the frame to an early return, and the handler then
 * leaves without its tail. Otherwise the tail lets a loose ball rebound off him and keeps him in
 * his area. The come request bit in heldWord decides whether pushing and turning aim at the ball's
 * meeting point and lead on to coming out.
 */
#include "match/actions/keeper/gather.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/keeper/gkcalls.h"
#include "match/actions/keeper/shottests.h"

using namespace gk;

namespace {

constexpr uint32_t COME_REQUEST = 0x10000;

bool comeRequest(const PersonRecord* k) { return (k->heldWord & COME_REQUEST) != 0; }

// The end of the gathering motion: holding the ball when he owns it.
void endGather(PersonRecord* k) {
    // Nothing is decided until the motion has ended, so callers can run this on each frame.
    if (!mtMotionEnded(k)) return;
    if (BallOwner == k->index) {
        if (k->motion) sysMotionChainNextBlend(k->motion);
        setState(k, GK_129_HOLD_BALL, 0);
    } else {
        gkReturnToReady(k->index);
    }
}

// Step 64: the ball pushed on, then out again toward it.
bool pushAway(PersonRecord* k) {
    k->touchMode = 2;
    const BallRecord* b = mtBall;
    uint32_t t = k->gkSecondDir;
    if (comeRequest(k)) {
        t = dirTo(k, b->meetX, b->meetZ);
        // A meeting point more than 23 away from the guard direction is dropped in favour of the
        // guard direction itself.
        if (mtAngleDiffAbs(t, k->gkGuardDir) > 23) t = k->gkGuardDir;
    }
    k->facing = uint16_t(mtAngleApproachScaled(t, k->facing, 512));
    k->runDir = k->moveDir;
    actApplyMotionMovement(k->index);
    if (kpTryEarlyReturn(k->index, 8, 8)) return false;
    if (BallOwner == k->index) {
        // A ball already moving vertically needs less lift: a vertSpeed of 0 gives 4, 188 gives 3
        // and 376 gives 2.
        const int32_t lift = int32_t(4.0f - mtBall->vertSpeed / 188.0f);
        ballKickWithCurve(uint32_t(k->index), k->facing, k->runSpeed * 12 / 10 + 512, lift);
        refClearPending();
        mtBall->spin = -3072 - mtRandom(1024);
        ballNoteToucher(11);
        mtBall->reachCountdown = uint8_t(F(8));
    }
    // Up to frame 20, or while he faces within 40 of the target, the motion is allowed to finish
    // and he comes out. Later than that and still badly turned, he goes back to ready.
    if (frameOf(k) < 20.0f || mtAngleDiffAbs(k->facing, t) <= 40) {
        if (mtMotionEnded(k)) {
            // The return to ready comes first and the coming-out state is set last, so the latter
            // is the one that stands.
            gkReturnToReady(k->index);
            if (k->motion) sysMotionStartAtPos(k->motion, 17, 0);
            setState(k, GK_157_COME_OUT, 0);
        }
    } else {
        gkReturnToReady(k->index);
    }
    return true;
}

// Step 80: turning with the ball toward the come target or back to ready.
bool turnWithBall(PersonRecord* k) {
    const BallRecord* b = mtBall;
    const uint32_t a = dirTo(k, b->meetX, b->meetZ);
    if (comeRequest(k)) {
        k->wantDir = uint16_t(dirTo(k, float(k->gkTargetX), float(k->gkTargetZ)));
        // The meeting point is kept because ball.meetX and meetZ are shared; the distance test at
        // the end of the turn reads it back.
        k->stateWordA = int32_t(b->meetX);
        k->stateWordB = int32_t(b->meetZ);
    }
    actStepFacingByMirror(k->index, k->turnRate, 1);
    k->runDir = k->moveDir;
    actApplyMotionMovement(k->index);
    if (kpTryEarlyReturn(k->index, 40, 40)) return false;
    actBoneWorldPos(k->index, 12);
    taiResolveBodyContacts(k->index);
    // Motion 632 may be cut short from frame 25 when the ball's meeting point lies more than 31
    // off the direction he wants.
    const bool early = mtMotionIdOf(k) == 632 && frameOf(k) >= 25.0f && mtAngleDiffAbs(a, k->wantDir) > 31;
    if (!early && !mtMotionEnded(k)) return true;
    if (k->motion) sysMotionChainNextBlend(k->motion);
    k->actionStep = 0;
    if (comeRequest(k)) {
        k->actionState = GK_157_COME_OUT;
        return true;
    }
    k->gkReadyMode = 0;
    // Squared distances are compared: ready mode 3 needs him at least 512 from the stored point
    // and facing within 32 of wantDir.
    const int64_t away = mtDistSqWhole(k->pos[0], k->pos[2], float(k->stateWordA), float(k->stateWordB));
    if (mtAngleDiffAbs(k->facing, k->wantDir) <= 32 && away >= 512 * 512) k->gkReadyMode = 3;
    k->actionState = GK_130_READY;
    return true;
}

}  // namespace

void gkState131GatherBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (BallOwner != k->index) mtPersonSetAttention(k->index, 1);
    plAddFatigue(k->index, -400);
    k->runDir = k->moveDir;
    const int m = mirrorSign(k);
    switch (k->actionStep) {
        case 0:
            actEnterDown(k->index);
            break;
        case 64:
            if (!pushAway(k)) return;
            break;
        case 80:
            if (!turnWithBall(k)) return;
            break;
        case 96:
            if (k->motion && sysMotionAtEventFrame(k->motion) && actKeeperBallInReach(k->index, 128))
                kpCatchBall(k->index);
            // He stays in place up to the event frame and moves with the motion after it.
            if (frameOf(k) > float(eventFrame(mtMotionIdOf(k)))) actApplyMotionMovement(k->index);
            if (kpTryEarlyReturn(k->index, 30, 46)) return;
            endGather(k);
            break;
        case 112:
            // This step works out the turn rate afresh on each frame, while step 113 turns with
            // whatever rate is already stored.
            k->turnRate = uint16_t(plTurnPerFrameForMotion(k->index, 180));
            k->facing = uint16_t(k->facing - m * k->turnRate);
            actApplyMotionMovement(k->index);
            endGather(k);
            break;
        case 113:
            k->facing = uint16_t(k->facing - m * k->turnRate);
            actApplyMotionMovement(k->index);
            endGather(k);
            break;
        default:
            break;
    }
    const uint32_t r = ballCalcReboundDir(k->index);
    // A ball he has just let go at 768 or less does not rebound off him. The opponent contact
    // follows only when the ball really met his body.
    if (BallHolder != k->index && (mtLastToucher() != k->index || mtBall->speed > 768) &&
        actBallToContactPoint(k->index, 24, r, 0, 0, 0, 0))
        gkContactNearestOpponent(k->index);
    actKeeperKeepInArea(k->index);
}
