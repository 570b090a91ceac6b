// Action state 12: the frame every step shares, the challenge steps and
// their hand-overs to the chase, the hold-off, the press, the run and the
// recovery.
#include <algorithm>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/common/motionface.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/tackle_kit.h"
#include "match/actions/defend/tacklesteps.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/common/shared.h"
#include "match/actions/fall/specialfalls.h"
#include "match/actions/turn/stopping.h"
#include "match/actions/strike/strikestart.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/lookpass.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"

using namespace tackle;

namespace {
void chain(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}
void chainBlend(PersonRecord* p) {
    if (p->motion) sysMotionChainNextBlend(p->motion);
}
// The frame count is converted to steps and then to an index into the predicted path, so 0 asks
// for the path's first point.
uint32_t predAngle(const PersonRecord* p, int frames) {
    const int k = pathIndex(T(frames));
    return mtAngleToPoint(p, mtBall->predX[k], mtBall->predZ[k]);
}
bool awaits(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] != 0; }

// Contact, then 1 when it put the challenger down (the frame ends at once).
bool contactDowned(PersonRecord* p, int kind) {
    actTackleContact(p->index, kind);
    return actIsDownOrStaggering(p->index) != 0;
}

// The ending after steps 0 and 206. With no holder he moves on where he faces, to chase when he is
// his side's first active person and back to his position otherwise.
void endingA(PersonRecord* p) {
    if (!BallHolder) {
        p->moveDir = p->facing;
        if (isFirstActive(p))
            actStartChaseAfterTackle(p->index);
        else
            mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
    } else {
        mtSetActionState(p, ACT_1_RUN, 0);
    }
    actApplyMotionFacing(p->index);
}

// Unlike endingA, his own last touch counts as a free ball even if somebody holds it. He runs on
// for a while instead of starting the chase.
void endingB(PersonRecord* p) {
    if (p->index == mtLastToucher() || !BallHolder) {
        p->moveDir = p->facing;
        p->actionStep = 0;
        // State and step are written directly here, not through mtSetActionState, so actionStep
        // has to be cleared by hand above.
        if (isFirstActive(p)) {
            p->actionState = ACT_1_RUN;
            p->timerB = uint8_t(T(8));
        } else {
            p->actionState = ACT_7_MOVE_TO_POSITION;
        }
    } else {
        mtSetActionState(p, ACT_1_RUN, 0);
    }
}

// The wait before the next try, in steps, and the hold-off step 48.
void holdOff(PersonRecord* p, int base, int div, int r) {
    p->touchMode = 3;
    // Better skill shortens the wait: base 16, skill 60, div 10 and r 8 give 10 to 17 frames. He
    // stays in the tackle state, where step 48 runs through st12Tackle's default branch.
    p->stateTimer = uint8_t(taiFramesToSteps(base - tackleSkill(p) / div + mtRandom(r)));
    p->actionStep = 48;
}

// ---- challenge steps ----

void step0(PersonRecord* p) {
    p->touchMode = 0;
    // Contact is tested before the motion's end, so that the ending cannot overwrite the state of
    // a person just put down.
    if (contactDowned(p, 0)) return;
    if (mtMotionEnded(p)) {
        chainBlend(p);
        endingA(p);
    } else {
        actApplyMotionFacing(p->index);
    }
}

void step1(PersonRecord* p, int f) {
    plAddFatigue(p->index, -300);
    // Until markFrame he turns at the rate the starter chose. After it the rate is 24576, or 135
    // degrees, spread over the motion's length less 2 frames: 50 frames give 512.
    if (f >= p->markFrame) {
        const int32_t n = sysMotionLength(int(mtMotionIdOf(p))) - 2;
        p->turnRate = uint16_t(n > 0 ? 24576 / n : 0);
    }
    // The sign follows the mirror, so one motion serves lunges to both sides.
    p->facing = uint16_t(add(p->facing, -mirrorSign(p) * int32_t(p->turnRate)));
    actApplyMotionMovement(p->index);
    if (contactDowned(p, 3)) return;
    if (mtMotionEnded(p)) {
        chain(p);
        mtSetActionState(p, ACT_1_RUN, 0);
    }
}

void step18(PersonRecord* p) {
    actApplyMotionFacing(p->index);
    if (contactDowned(p, 2)) return;
    // Going for the ball is tried before the ending, and a success leaves the new action untouched
    // by endingB.
    if (taiIsMotionFinished(p->index) && taiTryReceiveBall(p->index)) return;
    if (mtMotionEnded(p)) {
        chainBlend(p);
        endingB(p);
    }
}

// Returns true when the step left early (the frame's closing work is skipped).
bool step32(PersonRecord* p, PersonRecord* t, uint32_t b) {
    const uint32_t m = mtMotionIdOf(p);
    actTurnFacingToward(p->index, p->turnRate);
    actApplyMotionFacing(p->index);
    // These two make no contact in this step; the others test for it while the motion plays.
    if (m == 359 || m == 368) {
        p->touchMode = 3;
    } else {
        p->touchMode = 0;
        if (contactDowned(p, 2)) return true;
    }
    if (actTryCommandState13(p->index)) return false;
    const uint32_t tm = mtMotionIdOf(t);
    const bool busy = tm != 0 && tm != 111 && tm != 819;
    // Four frames past the event, 359 and 368 turn back to the holder and may break off to receive
    // the ball.
    const int ev2 = eventFrame(m) + 4;
    if (m == 359 && mtMotionFrameOf(p) >= float(ev2) && mtAngleDiffAbs(p->angleTo[t->index], b) >= 48 && taiTryReceiveBall(p->index))
        return true;
    if (m == 359 || m == 368) {
        if (mtMotionFrameOf(p) > float(ev2)) {
            p->wantDir = p->angleTo[t->index];
            p->turnRate = 512;
            // The holder has got 288 units or more from the point the challenge was aimed at, so
            // the tackler may go for the ball instead.
            if (distSq(t, p->targetX, p->targetZ) >= 82944 && taiTryReceiveBall(p->index)) return true;
            if (t->runSpeed > 2048 && mtAngleDiffAbs(p->facing, p->wantDir) >= 10 && mtAngleDiffAbs(p->facing, t->moveDir) >= 32 &&
                taiTryReceiveBall(p->index))
                return true;
        }
    } else if (busy && actChallengeCanGoOn(p->index, t->index) && taiTryReceiveBallLate(p->index)) {
        return false;
    }
    if (!mtMotionEnded(p)) return false;
    if (m == 359) {
        // After the side challenge a holder still within 256 units is followed straight away.
        // Returning true keeps the closing work from assigning another ball action over the chase.
        const bool near = p->distTo[t->index] <= 65536 || mtMotionIdOf(t) == 379;
        if (t->index == BallHolder && near) {
            chain(p);
            blend(p, 4);
            p->subStep = 0;
            p->modeTimer = uint8_t(T(8));
            mtSetActionState(p, ACT_15_CHASE_BALL, 0);
            return true;
        }
        if (p->motion) sysMotionStartAtPos(p->motion, 692, 0);
        blend(p, 4);
    } else {
        chain(p);
        blend(p, 4);
    }
    // An opponent or teammate has the ball, so he stands, or waits first when he faces more than
    // 32 away from it.
    if (p->index != mtLastToucher() && BallHolder) {
        p->touchMode = 3;
        // The challenge's own motion, not the one it chained into.
        if (m != 765 && mtAngleDiffAbs(p->facing, predAngle(p, 0)) > 32)
            holdOff(p, 16, 10, 8);
        else
            mtSetActionState(p, ACT_0_STAND, 0);
    } else if (!awaits(p) && isFirstActive(p)) {
        actStartChaseAfterTackle(p->index);
    } else {
        mtSetActionState(p, ACT_1_RUN, 0);
    }
    return false;
}

bool step36(PersonRecord* p, int f) {
    const uint32_t m = mtMotionIdOf(p);
    actApplyMotionFacing(p->index);
    // Contact counts within 4 frames of the motion's event frame on either side; the rest of the
    // motion touches nobody.
    if (std::abs(f - eventFrame(m)) <= 4 && contactDowned(p, 0)) return true;
    if (m == 556 || m == 752 || m == 794) {
        taiTryReceiveBallLate(p->index);
    } else if (m == 750 && p->motion && sysMotionIsAtFrame(p->motion, 14.0f)) {
        // At frame 14 motion 750 can pass into another challenge. Either success ends the step at
        // once, so the ending below does not run on the new motion.
        if (actTryFallChallenge358(p->index)) return true;
        if (actTryTurnChallenge751(p->index)) return true;
    }
    if (f > 10) p->touchMode = 3;
    if (mtMotionEnded(p)) {
        chain(p);
        const uint16_t tk = mtBall->touchKind;
        // With touch kind 11 a keeper has the ball, and kind 15 counts when he touched it last
        // himself. In both cases there is no one left to challenge.
        if (tk == 11 || (tk == 15 && p->index == mtLastToucher())) {
            if (isFirstActive(p))
                actStartChaseAfterTackle(p->index);
            else
                mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        } else {
            p->touchMode = 3;
            mtSetActionState(p, ACT_1_RUN, 0);
        }
    }
    return false;
}

bool step40(PersonRecord* p, PersonRecord* t, int f) {
    // The first ten frames use the rate the starter set to reach its direction; the rest swing
    // through the 90 degrees asked of the motion.
    if (f <= 10) {
        actTurnFacingToward(p->index, p->turnRate);
    } else {
        p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 90));
        p->facing = uint16_t(add(p->facing, -mirrorSign(p) * int32_t(p->turnRate)));
        if (f > 18 && p->index != mtLastToucher()) taiTryReceiveBall(p->index);  // asked; its answer is not used
    }
    if (contactDowned(p, 6)) return true;
    actApplyMotionMovement(p->index);
    actDispatchCommand(p->index, 3);
    // Motion 788 trips a target within 288 units. The busy test keeps a person already taken up
    // with something else out of it.
    if (mtMotionIdOf(p) == 788 && p->distTo[t->index] < 82944 && !taiIsPersonBusy(t->index)) {
        actTackleTrip(p->index, t->index);
        // The fall is mirrored against the tackler's own motion.
        if (t->motion) t->motion->mirror = mirrorOf(p) ^ 1u;
    }
    if (mtMotionEnded(p)) {
        chain(p);
        p->turnGoal = p->moveDir;
        // A sweep begun by hookChallenge has cleared the saved state and so comes to endingB.
        if (p->resumeState != MT_RESUME_NONE)
            actRestoreSavedState(p->index);
        else
            endingB(p);
    }
    return false;
}

bool step64(PersonRecord* p, PersonRecord* t, uint32_t b) {
    p->touchMode = 0;
    const uint32_t m = mtMotionIdOf(p);
    if (m == 768 || m == 769) {
        // While the ball lies 32 or more away from the line to the target he may receive it. False
        // is returned so that the closing work still runs.
        if (taiIsMotionFinished(p->index) && mtAngleDiffAbs(b, p->angleTo[t->index]) >= 32 && taiTryReceiveBall(p->index))
            return false;
        actApplyMotionMovement(p->index);
    }
    if (contactDowned(p, 3)) return true;
    if (mtMotionEnded(p)) {
        start(p, 0, 0.0f);
        blend(p, 4);
        // He goes after the ball when he touched it last or his side is not the one without it;
        // otherwise he runs on or, turned away from it, waits.
        if (p->index == mtLastToucher() || !awaits(p)) {
            if (isFirstActive(p))
                actStartChaseAfterTackle(p->index);
            else
                mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        } else {
            p->touchMode = 3;
            if (mtAngleDiffAbs(p->facing, b) <= 32)
                mtSetActionState(p, ACT_1_RUN, 0);
            else
                holdOff(p, 16, 10, 8);
        }
    }
    return false;
}

bool step96(PersonRecord* p) {
    p->touchMode = 0;
    if (contactDowned(p, 4)) return true;
    actApplyMotionFacing(p->index);
    if (mtMotionEnded(p)) {
        chain(p);
        if (p->index == mtLastToucher()) {
            p->moveDir = p->facing;
            actStartChaseAfterTackle(p->index);
        } else {
            // A missed reach costs a longer wait than the other steps: at skill 60 it is 36 to 47
            // frames.
            holdOff(p, 48, 5, 12);
        }
    }
    return false;
}

void step198(PersonRecord* p) {
    actTurnFacingToward(p->index, p->turnRate);
    actApplyMotionMovement(p->index);
    // The stored reach prediction is put back before the ball action is assigned, the same order
    // as in closing.
    taiRestoreReachPrediction(p->index, p->index);
    taiAssignBallAction(p->index);
    if (mtMotionEnded(p)) {
        chain(p);
        mtSetActionState(p, ACT_1_RUN, 0);
    }
}

bool step206(PersonRecord* p) {
    p->touchMode = 0;
    // Motion 928 uses another contact kind than 927, although both run in this step.
    if (contactDowned(p, mtMotionIdOf(p) == 928 ? 3 : 0)) return true;
    if (taiTryReceiveBallLate(p->index)) return true;
    if (mtMotionEnded(p)) {
        chainBlend(p);
        endingA(p);
    } else {
        actApplyMotionFacing(p->index);
    }
    return false;
}

// The work shared by the steps that did not leave early. It may assign a new ball action, so it
// must not run after a step has handed the person over or he has been put down.
void closing(PersonRecord* p) {
    p->runDir = p->moveDir;
    const uint16_t tk = mtBall->touchKind;
    if (isFirstActive(p) && (tk == 3 || tk == 4 || tk == 11 || (tk == 15 && p->index == mtLastToucher()))) {
        taiRestoreReachPrediction(p->index, p->index);
        taiAssignBallAction(p->index);
    }
}

}  // namespace

int actIsDownOrStaggering(int person) {
    const uint8_t s = mtPerson(uint32_t(person))->actionState;
    return (s == ACT_16_KNOCKED_DOWN || s == ACT_20_STAGGER) ? 1 : 0;
}

// Used by step32 before a late try at the ball. An old touch or a ball ahead of him is enough;
// failing both, contact rules it out and the target has to be over 320 units away.
int actChallengeCanGoOn(int person, int target) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* t = mtPerson(uint32_t(target));
    // The touch has to be older the lower the skill: 20 frames at 50, 16 at 90.
    if (BallTouchTimer >= float(taiFramesToSteps(25 - tackleSkill(p) / 10))) return 1;
    if (mtAngleDiffAbs(p->facing, p->angleToBall) <= 56) return 1;
    if (p->contactFlag) return 0;
    return p->distTo[t->index] > 102400 ? 1 : 0;
}

void actStartChaseAfterTackle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->timerB = uint8_t(T(8));
    p->entryStep = 255;
    const int k = pathIndex(T(8));
    // Sets targetX and targetZ, which the turn goal below reads, so the two cannot change places.
    plSetTargetClamped(p->index, mtBall->predX[k], mtBall->predZ[k]);
    p->turnGoal = uint16_t(mtAngleToPoint(p, p->targetX, p->targetZ));
    mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
}

// One frame of the tackle state: the shared work, the step named by actionStep, then closing
// unless the step left early. A new step needs a case here and, if a motion starts in it, an entry
// in kChallengeSteps.
void st12Tackle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    person = p->index;
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -400);
    PersonRecord* t = target(p);
    const int f = int(mtMotionFrameOf(p));
    const uint32_t b = p->angleToBall;
    plBallMeetPointCached(person);
    bool early = false;
    switch (p->actionStep) {
        // Steps 0, 1 and 18 return nothing, so whether they ended with the person down is read
        // from his state afterwards.
        case 0: step0(p); early = actIsDownOrStaggering(person) != 0; break;
        case 1: step1(p, f); early = actIsDownOrStaggering(person) != 0; break;
        case 8: early = actTackleStep8(p->index, b); break;
        case 17: actTackleStep17(p->index); break;
        case 18: step18(p); early = actIsDownOrStaggering(person) != 0; break;
        case 32: early = step32(p, t, b); break;
        case 36: early = step36(p, f); break;
        case 40: early = step40(p, t, f); break;
        case 64: early = step64(p, t, b); break;
        case 96: early = step96(p); break;
        case 198: step198(p); break;
        case 206: early = step206(p); break;
        // Takes the steps without a case, such as the hold-off 48 and the 202 of motion 40.
        default: early = actTackleReactionStep(p->index); break;
    }
    if (!early) closing(p);
}
