/*
 * Tells when a strike is lost and runs the chase that replaces it. The chase settles a meet point
 * in the ball record, turns it into a distance, an angle and a needed speed, and hands these to
 * one of several run routines. The chosen run mode stays in the person's receiveMode until
 * modeTimer is back at 0, so it does not flip from call to call. The reach record carries the meet
 * point between calls. Height y grows downward, so a high ball has a large negative y.
 */
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/aerial/onetouchkit.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/padcontrol.h"
#include "match/control/looseball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/runveto.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/receivelines.h"
#include <cstdint>
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

using namespace onetouch;

namespace {

constexpr float BOX_X = 9241.0f, BOX_Z = 5160.0f;
constexpr float GOAL_X = 13465.0f, TOUCH_Z = 8729.0f;
constexpr float BORDER_X = 13497.0f, BORDER_Z = 8761.0f;  // the field with the lines

bool inActivePair(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] == p->index || pair[1] == p->index;
}

// The run mode of the chase; d the distance to the meet point, r the turn
// from the facing, m the turn from the ball line, v the speed needed.
uint16_t chooseRunMode(int person, uint32_t a, int32_t d, int32_t r, int32_t m, int32_t v, int frames) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const uint16_t was = p->receiveMode;
    // The speed he can hold without sprinting falls with tiredness: 5376 at 0, 4176 at 100.
    const int32_t jog = (448 - int32_t(p->tiredness)) * 12;
    uint16_t mode;
    if (taiRunVeto(person)) {
        // Mode 1 has no case of its own in the chase's switch and takes the default,
        // plRunStepSelect.
        mode = 1;
    } else if (d >= 256) {
        // Counts as slow when either of the opposing active pair runs below jog, but only with the
        // first of them within 256 units and the meet point nearer than 512.
        bool slowOpp = false;
        const int o = oppActive(p);
        if (o) {
            const int partner = taiSideActivePair[(p->side ^ 1) & 1][1];
            const PersonRecord* q = mtPersonAt(o);
            const bool slow = q->runSpeed < jog ||
                              (partner != 0 && partner != 255 && mtPersonAt(partner)->runSpeed < jog);
            slowOpp = slow && oppWithin(p, 65536) && d < 512;
        }
        if (slowOpp) {
            mode = 4;
        } else if (v > jog && d >= 385) {
            // The turn is weighed as distance: an r of 100 lets this branch take a d of up to 456.
            // Since d is at least 385 here, a turn below 65 never gets in.
            if (d <= 2 * r + 256 && m > 48) {
                mode = (v > mtTiredSpeed(p, 4864) || d >= 2 * r + 512) ? 3 : 4;
            } else if (mtAngleDiffAbs(a, p->angleToBall) > 96 &&
                       ((d < 640 && mtAngleDiffAbs(b->dir, p->refDir) < 97) ||
                        (was == 3 && d < 768 && v < mtTiredSpeed(p, 7424)))) {
                mode = 3;
            } else if (v > mtTiredSpeed(p, 6656) && (was == 0 || v > mtTiredSpeed(p, 7424) || frames > int(mtSteps(16)))) {
                // Mode 0 is easier to keep than to enter: once in it, a needed speed above the
                // 6656 mark is enough, while entering takes the 7424 mark or a meet point more
                // than 16 steps off.
                mode = 0;
            } else {
                mode = 2;
            }
        } else {
            mode = (v <= mtTiredSpeed(p, 4864) && d < 2 * r + 512) ? 4 : 3;
        }
    } else {
        mode = 4;
    }
    // Asked last, so it overrides every choice above, the veto's included.
    if (actTryCutInside(person, a, p->angleToBall, d)) mode = 5;
    return mode;
}

}  // namespace

bool actStrikeChanceGone(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    // His own hold does not end the chance; with anyone else, a guard, an owner or a holder does.
    if (BallHolder != p->index && (ReceptionGuard || BallOwner != 0 || BallHolder != 0)) return true;
    const bool outOfBox = std::fabs(b->pos[0]) < BOX_X || std::fabs(b->pos[2]) > BOX_Z;
    if (outOfBox && p->formationPos != 0 && !inActivePair(p)) return true;
    // The squared distance stands for 2048 units. Both directions nearly agree when the ball moves
    // straight away from him.
    if (mtAngleDiffAbs(p->angleToBall, b->dir) < 33 && b->predY[at(10)] > float(actScaleByAbility36(person, -419)) &&
        p->distSqToBall > 4194304u)
        return true;  // running away from him, low and far
    // Reached in the box or with formationPos 0: outside the active pair, only a person with a
    // controller goes on.
    if (!inActivePair(p) && !taiHasController(person)) return true;
    return std::fabs(b->pos[0]) >= GOAL_X || std::fabs(b->pos[2]) >= TOUCH_Z;
}

void actChaseAfterStrike(int person, int32_t dx, int32_t dz, int kind) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord* b = mtBall;
    plAddFatigue(person, -300);
    // With no chase point the loose-ball step takes over and the meet point is left as it was.
    if (!taiChooseChasePoint(person)) {
        plLooseBallStep(person);
        return;
    }
    if ((p->commandWord & 0x800u) && (p->commandWord & 0x200u)) {
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        return;
    }
    int k = kind;
    if (SideOutOfPossession[p->team & 1] == 1 && !(b->vertSpeed >= 0.0f && BodyPoint[1] >= -512.0f)) {
        // True while both the ball 20 steps on and the person are upfield of his own area's depth.
        // If either is behind it and he stands within the area's width, k replaces the caller's
        // kind.
        const bool deep = mtSideBitSign(p) * b->predX[at(mtSteps(20))] >= -BOX_X && adv(p) >= -BOX_X;
        if (!deep && std::fabs(p->pos[2]) < BOX_Z) k = mtAngleDiffAbs(p->angleToBall, b->dir) > 8 ? 7 : 0;
    }
    if (!taiRestoreReachPrediction(person, 0)) {
        // Read before the search, which overwrites the meet point in the ball record.
        const float oldX = b->meetX, oldZ = b->meetZ;
        plFindBallMeetPoint(person, person, p->speedCap, k, 256, int32_t(BodyPoint[1]));
        // Only for a ball coming toward him. A shift of 100 by 70 keeps the old point, 100 by 80
        // reaches 128 units and takes the new one; meetFrames is not put back.
        if (mtAngleDiffAbs(p->angleToBall, b->dir) >= 96) {
            const int64_t mx = int32_t(b->meetX - oldX), mz = int32_t(b->meetZ - oldZ);
            if (mx * mx + mz * mz < 16384) {
                b->meetX = oldX;  // a small shift is not worth the turn
                b->meetZ = oldZ;
            }
        }
        taiSaveReachRecord(person);
        taiSetReachRecordOther(person, b->meetX, b->meetY, b->meetZ, b->meetFrames);
    }
    // Added after the record is saved, so the record keeps the unshifted point. A dx of 0 means no
    // shift.
    if (dx != 0) {
        b->meetX += float(dx);
        b->meetZ += float(dz);
    }
    b->meetX = b->meetX < -GOAL_X ? -GOAL_X : b->meetX > GOAL_X ? GOAL_X : b->meetX;
    const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], b->meetX, b->meetZ) & 0xFFFFu;
    int32_t d = int32_t(std::sqrt(double(distSq(p, b->meetX, b->meetZ))));
    const int32_t r = int32_t(mtAngleDiffAbs(a, p->facing)), m = int32_t(mtAngleDiffAbs(p->angleToBall, a));
    const ReachRecord* rr = taiReachRecordOf(person);
    if (rr && rr->ownTime == 255 && d < 768) d = 0;  // no reach computed: treat as at the ball
    const int frames = b->meetFrames;
    if (taiIsBallInReach(person, d, 0)) {
        if (p->motion) p->motion->playCount = 0;
        // Pressed within 256 units he guards the ball; otherwise he stops first and turns to it
        // only once plStopStep reports true.
        if (oppWithin(p, 65536))
            plGuardStep(person, a, p->angleToBall, 256 * d, d);
        else if (plStopStep(person, 0))
            taiTurnTowards(person, p->angleToBall, 1);
    } else {
        // Distance per frame, scaled to a speed: 600 units in 20 frames is 30 times
        // mtFrameRateFactor. Fewer than two frames divide by 1, which also keeps out zero.
        int32_t v = int32_t(float(d) * mtFrameRateFactor) / (frames < 2 ? 1 : frames);
        if (mtAngleDiffAbs(p->angleToBall, b->dir) < 33 &&
            b->predY[at(mtSteps(8))] < float(-((148 + shot::bodySize(p)) * 432 / 183)) && p->distSqToBall <= 65536u)
            v = mtMinInt(v, b->speed);  // a high ball running away is met at its speed
        v = mtMaxInt(v, 2560);
        // The speed v only feeds this choice; while the timer runs, the old mode stays whatever v
        // says.
        if (p->modeTimer == 0) {
            p->modeTimer = mtSteps(8);
            p->receiveMode = chooseRunMode(person, a, d, r, m, v, frames);
        }
        // The numerator of v without the division by frames: the run routines get the whole
        // remaining distance.
        const int32_t w = int32_t(float(d) * mtFrameRateFactor);
        const uint16_t mode = p->receiveMode;
        // Mode 5 skips the reaction to a near opponent; in the other modes a reaction replaces the
        // run for this call.
        if (mode == 5 || !plNearOppReaction(person, a, w)) {
            switch (mode) {
            case 0:
                if (p->controlByte != 1 || gRunLeadCount >= 2)
                    plRunToBallMeet(person, w, 1, 0);
                else
                    plRunMotionStep(person, a, p->angleToBall, w, d);
                break;
            case 2: plRunMotionStep(person, a, p->angleToBall, w, d); break;
            case 3: plRunDirSelect(person, a, p->angleToBall, w, d); break;
            case 4: plRunStepGuarded(person, a, p->angleToBall, w, d); break;
            case 5: plGuardStep(person, a, p->angleToBall, w, d); break;
            default: plRunStepSelect(person, a, p->angleToBall, w, d); break;
            }
        }
    }
    // Checked after the run routines, since the ball may have become his during this call.
    if (BallHolder == p->index) {
        const uint32_t mo = p->motion ? uint32_t(p->motion->motionId) : 0;
        if (mo == 799 || mo == 877 || mo == 880) {
            p->actionState = ACT_14_RECEIVE;
            p->actionStep = mo == 799 ? 16 : 0;
            p->poseClass = 0;
        } else {
            p->actionState = ACT_27_RECEIVE_RUN;
            p->actionStep = 1;
            p->resumeState = MT_RESUME_NONE;  // the buffered kick goes
        }
    }
    if (taiSideActivePair[p->side & 1][0] == p->index) plPickTeammateState69(person, 0);
    // The assigned action stands only while the ball is no more than 32 units past GOAL_X or
    // TOUCH_Z; otherwise he goes to ACT_24_MOVING.
    if (taiAssignBallAction(person) && std::fabs(b->pos[0]) <= BORDER_X && std::fabs(b->pos[2]) <= BORDER_Z) return;
    p->actionState = ACT_24_MOVING;
    p->actionStep = 0;
}
