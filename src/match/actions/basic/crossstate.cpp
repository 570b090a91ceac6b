/*
 * Runs the cross state frame by frame as a machine over actionStep. Steps 1 and 2 wait for the
 * ball until actStartCross moves the step on; the later steps play a kick motion in motionStep,
 * which launches the cross through contact at a set frame. A handler may hand the person to
 * another state, so the code tests actionState again before it goes on. kickMode stays in the
 * person's record and can still rise while he waits or swings.
 */
#include "match/actions/basic/crossstate.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/basic/crossapproach.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/shotcalls.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/shot/shotseams.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include <cstdint>
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr uint32_t kRaiseBit = 0x2000;   // kickRequest: the cross is to go one mode higher
constexpr uint32_t kFlickBit = 0x4000;   // the dribble-move button: a flick instead
constexpr uint32_t kCancelBits = 0xa00;  // both held: run on with the ball
constexpr float kByLineX = 13433.0f;     // a ball this deep is crossed at once
// The kick motion's event frame in half frames.
int eventFrame(const PersonRecord* p) {
    // A header value of 12 gives 24. Without a header the event falls at 0, so no frame counts as
    // before it.
    const MotionHeader* h = sysMotionGetHeader(mtMotionIdOrZero(p));
    return h ? 2 * int(h->eventFrame) : 0;
}
bool atFrame(const PersonRecord* p, int f) { return p->motion && sysMotionIsAtFrame(p->motion, float(f)); }
bool stillCrossing(const PersonRecord* p) { return p->actionState == ACT_9_CROSS; }

// A pad player's request raises the cross: aimed to driven to automatic.
bool raiseMode(PersonRecord* p, uint8_t top = 255) {
    // One call adds one mode at most. Step 9 passes top 1, so there the mode can go from 0 to 1
    // and no higher.
    if (p->controlByte != 0 || !(p->kickRequest & kRaiseBit) || p->kickMode >= top) return false;
    ++p->kickMode;
    return true;
}

// The cross is launched only if the contact test succeeds; on a miss the motion plays on.
void contact(int person) {
    if (taiTryBallContact(person, 1)) actCrossLaunch(person);
}

// Steps 1 and 2: wait for the ball; 1 when the frame's work is done.
bool waitCommon(int person, PersonRecord* p) {
    p->poseClass = 4;
    raiseMode(p);
    // True means that the frame is used up or the state has changed, so the callers return at once
    // and leave waitCount and actionStep alone.
    if (taiMayLeavePlay(person)) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return true;
    }
    if (BallOwner == p->index) taiCarryBall(person);
    if (plApproachBallStep(person, 1)) return true;
    // Both bits must be down: 0x800 or 0x200 alone leaves the cross running.
    if ((p->heldWord & kCancelBits) == kCancelBits) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return true;
    }
    return false;
}

void firstWait(int person, PersonRecord* p) {
    if (waitCommon(person, p)) return;
    ++p->waitCount;
    if (taiCanReachBallWithin(person, 16) || std::fabs(mtBall->predX[0]) > kByLineX) {
        // Step 2 is stored before actStartCross, so that a step chosen by that call is not
        // overwritten. While somebody holds the ball the start is left to secondWait.
        p->actionStep = 2;
        if (BallHolder == 0) actStartCross(person);
    }
}

void secondWait(int person, PersonRecord* p) {
    if (waitCommon(person, p)) return;
    if (p->heldWord & kFlickBit) {
        p->kickMode = 1;
        p->moveDelay = 0;
        const uint16_t dir8 = plGetDir8(person);
        // Within 14 of the facing the direction gives no clear side, so the preferred foot
        // decides. Otherwise the 16-bit difference does: facing 1000 and direction 64536 give 2000
        // after the wrap, hence 1.
        if (mtAngleDiffAbs(p->facing, dir8) < 14)
            p->stateAux = uint8_t(shot::preferredFoot(p));
        else
            p->stateAux = uint16_t(p->facing - dir8) <= 32768 ? 1 : 0;  // the 8-way direction clockwise of the facing
        mtSetActionState(p, ACT_64_DRIBBLE_MOVE, 0);
        return;
    }
    ++p->waitCount;
    // He waits on only while all four tests hold. waitCount carries over from step 1, so a long
    // first wait shortens this one.
    if (p->waitCount < FrameStepTable[8] && std::fabs(mtBall->predX[0]) <= kByLineX && BallOwner != p->index &&
        mtAngleDiffAbs(p->facing, mtBall->dir) < 16)
        return;
    actStartCross(person);
    // No approach fits and the ball has run out of his reach: he gives the
    // cross up as when it is abandoned, or he waited in this step for good
    // while the ball lay still out of his reach.
    if (p->actionState == ACT_9_CROSS && p->actionStep == 2 && !taiCanReachBallWithin(person, 16)) mtSetActionState(p, ACT_24_MOVING, 0);
}

void stumble(PersonRecord* p, int motion) {
    if (!p->motion) return;
    sysMotionStart(p->motion, motion, 0);
    sysMotionBlendFromPose(p->motion, 8);
    // Step 10 only plays the stumble out, with no further contact or mode raise.
    p->actionStep = 10;
}

// Steps 3, 4, 5 and 9 end the same way.
void recoverOrFinish(int person) {
    // Receiving can change the state, so the record is tested again; otherwise the finish would
    // act on the new state.
    if (actKickCanRecover(person)) taiTryReceiveBall(person);
    if (stillCrossing(mtPersonAt(person))) actFinishMotionToState(person);
}

void motionStep(int person, PersonRecord* p) {
    // The step is read once, so the switch below runs the branch of the step this frame began
    // with.
    const uint16_t step = p->actionStep;
    const int e = eventFrame(p);
    const bool beforeEvent = mtMotionFrameOf(p) < float(e);
    actApplyMotionFacing(person);
    bool raised = false;
    // Steps 3 and 4 accept a raise only before the event frame, steps 5 and 12 at any time.
    if ((step == 3 || step == 4) && beforeEvent) raised = raiseMode(p);
    if (step == 5 || step == 12) raised = raiseMode(p);
    if (step == 9) raised = raiseMode(p, 1);
    if ((step == 4 || step == 9) && beforeEvent) actSteerToBallMeet(person, e);
    // Step 5 steers only in the frame in which the mode was raised.
    if (step == 5 && raised && beforeEvent) actSteerToBallMeet(person, e);
    switch (step) {
        case 3:
            if (mtMotionAtEvent(p)) contact(person);
            // With a header value of 12, e is 24 and the mishap is tested at 25, one past the
            // event. A runSpeed of 4060 then gives a motionSpeed of 5120.
            if (atFrame(p, e + 1) && taiDribbleMishap(person)) {
                p->motionSpeed = p->runSpeed * 256 / 203;
                stumble(p, 9);
                return;
            }
            recoverOrFinish(person);
            break;
        case 5:
            if (mtMotionAtEvent(p)) contact(person);
            if (mtMotionIdOrZero(p) != 232 && atFrame(p, 20) && taiDribbleMishap(person)) {
                stumble(p, 205);
                return;
            }
            recoverOrFinish(person);
            break;
        case 4:
        case 9:
            if (mtMotionAtEvent(p)) contact(person);
            recoverOrFinish(person);
            break;
        case 8:
            if (mtMotionAtEvent(p)) contact(person);
            actFinishMotionToState(person);
            break;
        case 11:
            // Halving e gives back the header's own number: a value of 12 means contact at frame
            // 12 here, not 24.
            if (atFrame(p, e / 2)) contact(person);
            if (mtMotionIdOrZero(p) == 773 && atFrame(p, e + FrameStepTable[2] + 1)) actLateChallengeCheck(person, 0);
            actFinishMotionToState(person);
            break;
        case 12:
            // A raise from 0 to 1 lets this motion run on; one from 1 to 2 drops it and returns to
            // step 2, where secondWait can start the cross anew in the higher mode.
            if (raised && p->kickMode >= 2) {
                if (p->motion) sysMotionBlendFromPose(p->motion, 4);
                p->actionStep = 2;
                return;
            }
            if (atFrame(p, 16)) contact(person);
            actFinishMotionToState(person);
            break;
        case 13:
            if (atFrame(p, 10)) contact(person);
            if (atFrame(p, 15)) actLateChallengeCheck(person, 0);
            actFinishMotionToState(person);
            break;
        default: break;
    }
}

}  // namespace

void actCrossState(int person) {
    PersonRecord* p = mtPersonAt(person);
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -400);
    switch (p->actionStep) {
        case 0:
            // A pad player starts from mode 0 and raises it by request; for the others the mode
            // already in the record stands.
            if (p->controlByte == 0) p->kickMode = 0;
            p->kickPower = 0;
            p->waitCount = 0;
            p->poseClass = 4;
            p->kickRunSpeed = p->runSpeed < p->speedCap ? p->runSpeed : p->speedCap;
            p->contactDist = p->facing;  // the facing the cross started with
            taiClearReachRecord(person);
            plClearApproachTimers(person);
            p->actionStep = 1;
            [[fallthrough]];
        case 1: firstWait(person, p); break;
        case 2: secondWait(person, p); break;
        case 6:
        case 7: break;
        case 10:
            actApplyMotionFacing(person);
            actFinishMotionToState(person);
            break;
        default: motionStep(person, p); break;
    }
    // A handler may have left the state, and then no kick request is announced for this cross.
    if (!stillCrossing(p)) return;
    actNotifyKickRequest(person, p->kickPower);
    plBallMeetPointEnsure(person);
    plGoalFrameBounds(person);
}
