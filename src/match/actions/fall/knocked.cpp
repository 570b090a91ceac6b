/*
 * Runs the falls and staggers frame by frame, with actionStep choosing how the current one moves,
 * turns and ends. actDownState and actStaggerState are the entries: each advances the motion,
 * keeps the person within the goal frame bounds and takes the ball off him. A fall can end early
 * through actRecoverForBall or a command, or at the end of its motion, mostly through
 * actFallGetUp; a stagger mostly ends in actStaggerEnd. Since a step may hand the person to
 * another state, helpers that return true have already changed him and the step must stop there.
 */
#include "match/actions/fall/knocked.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/ballcontact.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/playcase.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

using namespace falls;

// Two seconds counted in frames, 120 at 60 a second; a byte holds this for rates up to 127.
uint8_t ContactLossTimer;
// Written together with the timer, and names the staggering person who lost or deflected the ball.
uint8_t ContactLossPerson;

namespace {

// Keeps a step count inside the ball prediction table: negative counts read the first entry,
// counts past the end the last.
int predIndex(int steps) { return steps < 0 ? 0 : steps >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : steps; }
uint32_t dirToPrediction(const PersonRecord* p, int steps) {
    const int i = predIndex(steps);
    return mtAngleToPoint(p, mtBall->predX[i], mtBall->predZ[i]);
}

// Without a goal: down is - turnRate while the mirror is clear, up the reverse.
void turnDown(PersonRecord* p, uint32_t s) { p->facing = uint16_t(mirrorOf(p) ? p->facing + s : p->facing - s); }
// The 16-bit cast wraps a full turn, so no range test is needed: 65000 + 1000 becomes 464.
void turnUp(PersonRecord* p, uint32_t s) { p->facing = uint16_t(mirrorOf(p) ? p->facing - s : p->facing + s); }

void movement(PersonRecord* p) { actApplyMotionMovement(p->index); }
void applyFacing(PersonRecord* p) { actApplyMotionFacing(p->index); }

// The early get-up test; true when it changed the state.
bool earlyGetUp(PersonRecord* p) { return actRecoverForBall(p->index, uint32_t(getUpFrame(mtMotionIdOf(p)))) != 0; }

// The interpreter or the buffered kick took the frame.
bool commandTook(PersonRecord* p) { return actDispatchCommand(p->index, 22) || actPrepareBufferedKick(p->index); }

// Falls back to 60 when the frame rate is still zero, so the timer never starts at 0 for that
// reason.
void contactLoss(const PersonRecord* p) {
    ContactLossTimer = uint8_t(2 * (mtFramesPerSecond ? mtFramesPerSecond : 60));
    ContactLossPerson = p->index;
}

// Step 16, the fall 923, at its end: a keeper in open play takes his ready
// stance, anyone else rises into the chase after a pause by agility.
void endFall923(PersonRecord* p) {
    p->runSpeed = 0;
    if (p->formationPos == 0 && mtInOpenPlay()) {
        start(p, 302, 0);
        mtSetActionState(p, GK_130_READY, 0);
    } else {
        start(p, 0, 0);
        // The pause shrinks with ability. Ability 80 draws from mtRandom(8), and a draw of 5 gives
        // (12 - 5) * 2 = 14 frames, then turned into steps.
        p->stateTimer = uint8_t(taiFramesToSteps((12 - mtRandom(p->moveAbilityA / 10)) * 2));
        mtSetActionState(p, ACT_24_MOVING, 2);
    }
    p->moveDir = p->facing;
}

// Step 48: down after a slide.
void slideDown(PersonRecord* p) {
    mtPersonSetAttention(p->index, 1);
    movement(p);
    // A command goes first, even in the frame in which the slide ends.
    if (commandTook(p)) return;
    const bool last = p->index == mtLastToucher();
    if (mtMotionOver(p)) {
        if (p->motion) sysMotionChainNextBlend(p->motion);
        if (!last) {
            // With the ball roughly in front he runs at once after a short pause; otherwise he
            // goes through the moving state.
            if (mtAngleDiffAbs(p->facing, dirToPrediction(p, 0)) <= 65) {
                p->stateTimer = T(3);
                p->actionState = ACT_1_RUN;
            } else {
                p->actionState = ACT_24_MOVING;
            }
        } else {
            // The last toucher goes after the ball himself, aiming at its predicted place T(8)
            // steps ahead. The target is set before turnGoal, which is worked out from the clamped
            // target and not from the raw prediction.
            p->timerB = 8;
            p->receiveStep = 255;
            const int i = predIndex(T(8));
            plSetTargetClamped(p->index, mtBall->predX[i], mtBall->predZ[i]);
            p->turnGoal = uint16_t(mtAngleToPoint(p, p->targetX, p->targetZ));
            p->actionState = ACT_27_RECEIVE_RUN;
        }
        // The states above are written directly, so the step has to be cleared by hand or the new
        // state would start in step 48.
        p->actionStep = 0;
        return;
    }
    if (mtMotionFrameOf(p) >= float(getUpFrame(mtMotionIdOf(p))) && actTryBlockKick(p->index, p->angleToBall)) return;
    if (earlyGetUp(p)) return;
    // Early in the slide the last toucher still turns towards a ball within 1024 units, with a
    // limit of 512 per step, provided its last touch is at least T(24) old.
    if (last && mtMotionFrameOf(p) < 25.0f && p->distSqToBall < 1048576u && mtBall->touchKind != 4 &&
        BallTouchTimer >= float(T(24)))
        p->facing = uint16_t(mtAngleApproach(p->angleToBall, p->facing, 512));
}

// Falls differ in whether they turn, whether the early get-up or a command may cut them short, and
// which of the two is asked first. That order decides who wins when both are possible in one
// frame, so it should be kept per step.
void downStep(PersonRecord* p) {
    const uint32_t m = mtMotionIdOf(p);
    switch (p->actionStep) {
    case 16:
        movement(p);
        // A ball held by his own side is left to that team-mate; one held by
        // the other side, or loose, he may still go for.
        if (mtMotionFrameOf(p) > float(getUpFrame(m)) && (BallHolder == 0 || mtPerson(BallHolder)->side != p->side)) {
            // Human control alone is not enough: one of the command bits in 0xF0 must be set,
            // unless the ball has touch kind 11 or lies within 2048 units.
            const bool wants = (taiIsHumanControlled(p->index) && (p->commandWord & 0xF0u)) || mtBall->touchKind == 11 ||
                               p->distSqToBall < 2048u * 2048u;
            if (wants && taiTryReceiveBall(p->index)) return;
        }
        // Reached only if he did not take the ball, so the ending cannot overwrite a reception.
        if (mtMotionOver(p)) endFall923(p);
        return;
    case 17:
        turnDown(p, p->turnRate);
        movement(p);
        if (earlyGetUp(p)) return;
        actFinishMotionToState(p->index);
        return;
    case 18:
        p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 180));
        turnUp(p, p->turnRate);
        movement(p);
        if (earlyGetUp(p)) return;
        actFinishMotionToState(p->index);
        return;
    case 19:
    case 20:
        applyFacing(p);
        if (earlyGetUp(p)) return;
        actFinishMotionToState(p->index);
        return;
    case 21:
        applyFacing(p);
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 32: case 34: case 35: case 36: case 37: case 38: case 39:
        applyFacing(p);
        if (earlyGetUp(p) || commandTook(p)) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    // No early get-up and no command here: he stays down until the motion is over.
    case 33:
        movement(p);
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 48: slideDown(p); return;
    case 49:
        movement(p);
        if (earlyGetUp(p)) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 50:
        mtPersonSetAttention(p->index, 1);
        applyFacing(p);
        if (earlyGetUp(p)) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 51: {
        mtPersonSetAttention(p->index, 1);
        applyFacing(p);
        // Facing away from the ball he needs ten frames more to get up.
        const int from = getUpFrame(m) + (mtAngleDiffAbs(p->facing, p->angleToBall) >= 49 ? 10 : 0);
        // A motion with get-up frame 40 lets him rise from frame 40 when he faces the ball, and
        // from 50 when he faces away.
        if (actRecoverForBall(p->index, uint32_t(from))) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    }
    case 64:
        // Up to the event frame the turn rate set earlier stays in force; after it the rate is
        // worked out anew each step.
        if (mtMotionFrameOf(p) > float(eventFrame(m))) p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 180));
        turnUp(p, p->turnRate);
        movement(p);
        if (!mtMotionOver(p)) return;
        if (std::fabs(p->pos[0]) >= 13465.0f) {  // beyond a goal line: the stoppage stand
            if (p->motion) sysMotionChainNext(p->motion);
            blend(p, 4);
            p->runSpeed = 0;
            mtSetActionState(p, ACT_253_STOPPAGE_STAND, 30);
        } else {
            actFallGetUp(p->index);
        }
        return;
    case 65: case 66: case 67: case 68:
        applyFacing(p);
        if (commandTook(p) || earlyGetUp(p)) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 80:
        applyFacing(p);
        if (earlyGetUp(p)) return;
        if (mtMotionOver(p)) actFallGetUp(p->index);
        return;
    case 96:
        turnDown(p, 256);
        // Until the section ends velY changes his height and he loses 2 percent of speed a step,
        // 5000 becoming 4900. After it he is put on the ground at height 0 and loses 10 percent a
        // step, 5000 becoming 4500.
        if (mtMotionFrameOf(p) < float(sectionEndFrame(m))) {
            p->pos[1] -= p->velY;
            p->runSpeed = p->runSpeed * 98 / 100;
        } else {
            p->runSpeed = p->runSpeed * 9 / 10;
            p->pos[1] = p->velY = 0.0f;
        }
        if (mtMotionOver(p)) {
            // The second half of this fall is a motion of its own, entered at frame 14; only the
            // step changes, so he remains in the same state.
            start(p, 924, 14);
            p->actionStep = 97;
        }
        return;
    case 97:
        // The playback speed is drawn again each step, so the motion runs unevenly around its
        // normal rate.
        if (p->motion) sysMotionSetSpeedPct(p->motion, 100 + mtRandomSpread(40));
        movement(p);
        if (earlyGetUp(p)) return;
        actFinishMotionToState(p->index);
        return;
    case 98:
        movement(p);
        if (earlyGetUp(p)) return;
        // Before the get-up frame the motion can only run on; from that frame a command may take
        // over.
        if (mtMotionFrameOf(p) < float(getUpFrame(m))) {
            actFinishMotionToState(p->index);
            return;
        }
        if (commandTook(p)) return;
        actFinishMotionToState(p->index);
        return;
    case 99:
        movement(p);
        actFinishMotionToState(p->index);
        return;
    case 112:
    case 113:
        applyFacing(p);
        if (mtMotionOver(p)) {
            start(p, 0, 0);
            blend(p, 6);
            mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        }
        return;
    // A step without a case of its own has the fall chosen afresh.
    default: actStartFall(p->index); return;
    }
}

// A fallen person loses the ball he has.
void loseBallInFall(PersonRecord* p) {
    // The owner plays the ball away, while a mere holder just lets go of it. The timers differ
    // too: 0 after the owner's loss keeps actRecoverForBall shut until more than T(10) has passed,
    // whereas T(12) for the holder is already past that limit.
    if (p->index == BallOwner) {
        // A running person pushes the ball on with his own speed. At 4000 with ability 80 the draw
        // is from mtRandom(1024), and a draw of 500 gives 4000 - 500 + 2048 = 5548.
        const int32_t speed = p->runSpeed > 2048 ? p->runSpeed - mtRandom(p->moveAbilityA / 10 * 128) + 2048
                                                 : mtRandom(2048) + 3072;
        const int32_t lift = mtRandom(16);
        // The ball leaves around his facing with a spread of 8192, an eighth of the 65536 in a
        // full turn.
        const uint32_t dir = (p->facing + uint32_t(mtRandomSpread(8192))) & 0xFFFFu;
        ballKickWithCurve(p->index, dir, speed, lift);
        plCaseSet6();
        BallTouchTimer = 0.0f;
    } else if (p->index == BallHolder) {
        BallHolder = 0;
        BallFreeTime = 60.0f;
        BallTouchTimer = float(T(12));
    }
}

void staggerStep(PersonRecord* p) {
    const uint32_t m = mtMotionIdOf(p);
    switch (p->actionStep) {
    case 0: {
        // The angle between facing and course picks the stagger: 112 and up gives 595, 48 to 80
        // gives 596, and the rest, 100 for example, gives 386.
        const uint32_t c = mtAngleDiffAbs(p->facing, p->moveDir);
        if (c >= 112) {
            actStagger595(p->index);
        } else if (c >= 48 && c <= 80) {
            // actStagger596 takes no mirror argument, so the flag is set on the motion before the
            // call.
            if (p->motion) p->motion->mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
            actStagger596(p->index);
        } else {
            actStagger386(p->index);
        }
        return;
    }
    case 1:
        if (!mtMotionOver(p)) {
            movement(p);
            return;
        }
        actStaggerEnd(p->index);
        return;
    case 16:
        // The starter runs once and the first turning step follows in the same frame.
        actStagger682(p->index, mirrorOf(p));
        [[fallthrough]];
    case 17:
        p->turnRate = uint16_t(plTurnPerFrameForMotion(p->index, 90));
        turnUp(p, p->turnRate);
        movement(p);
        if (mtMotionOver(p)) {
            actStaggerEnd(p->index);
            return;
        }
        if (taiIsBlockedAhead(p->index, 256)) {
            // Something ahead within 256 takes a sixteenth of his speed each step, 4096 becoming
            // 3840 and then 3600; within 48 he stops dead.
            p->runSpeed = p->runSpeed * 240 / 256;
            if (taiIsBlockedAhead(p->index, 48)) p->runSpeed = 0;
        }
        return;
    case 32:
        movement(p);
        if (!mtMotionOver(p)) return;
        p->runSpeed = 0;
        start(p, 0, 0);
        blend(p, 4);
        p->stateTimer = uint8_t(taiFramesToSteps((12 - mtRandom(p->moveAbilityA / 10)) * 2));
        mtSetActionState(p, ACT_24_MOVING, 18);
        return;
    case 33:
        turnDown(p, uint32_t(plTurnPerFrameForMotion(p->index, 36)));
        movement(p);
        if (!mtMotionOver(p)) return;
        if (actBallOverGoalLine(p->index)) {
            // m was read at the start of the step, so this is the header of the motion that has
            // just ended; its follow-up motion and position continue from there. Without a header
            // the follow-up is motion 0.
            const MotionHeader* h = header(m);
            const int next = h ? h->followId : 0;
            if (p->motion) sysMotionBlendTo(p->motion, next, float(sysMotionPosToFrame(next, h ? h->followPos : 0, 0)), 10);
            p->actionStep = 35;
        } else {
            if (p->motion) sysMotionBlendTo(p->motion, 646, 44.0f, 10);
            p->actionStep = 36;
        }
        // Written directly, so that the step 35 or 36 chosen above carries over into the new
        // state.
        p->actionState = ACT_17_DOWN_GET_UP;
        // 40 degrees, truncated
        p->facing = uint16_t(int32_t(p->facing) + (mirrorOf(p) ? -7281 : 7281));
        return;
    case 48: case 49: case 50: case 51: case 53: case 54: case 55: case 64:
        // actStaggerStep has already set touchMode to 3 in this frame, so this value replaces it
        // and lasts until the next one.
        if (p->actionStep == 49) p->touchMode = 255;
        applyFacing(p);
        if (mtMotionOver(p)) actStaggerEnd(p->index);
        return;
    case 52:
        applyFacing(p);
        if (mtMotionOver(p)) actStaggerEnd(p->index);
        return;
    // This stagger leaves straight into the run and does not pass through actStaggerEnd.
    case 56:
        applyFacing(p);
        if (mtMotionOver(p)) {
            if (p->motion) sysMotionChainNext(p->motion);
            mtSetActionState(p, ACT_1_RUN, 0);
        }
        return;
    default: actStagger386(p->index); return;
    }
}

// The staggering person loses the ball, or it may rebound off his body.
void staggerBall(PersonRecord* p) {
    BallRecord& ball = *mtBall;
    // The owner's ball is knocked away at a fixed speed, a holder only loses his hold, and anyone
    // else may have the ball come back off him. Each loss or rebound notes him as toucher with
    // kind 14 and starts the contact-loss timer.
    if (p->index == BallOwner) {
        ballKickWithCurve(p->index, (p->facing + uint32_t(mtRandomSpread(8192))) & 0xFFFFu, 9216, 4);
        plCaseSet6();
        SideOutOfPossession[p->team & 1] = 1;
        ballNoteToucher(14);
        contactLoss(p);
        return;
    }
    if (p->index == BallHolder) {
        ballNoteToucher(14);
        BallHolder = 0;
        contactLoss(p);
        return;
    }
    if (p->index == mtLastToucher() && ball.speed <= 0 && ball.vertSpeed <= 188.0f) return;  // lying still by him
    const uint32_t dir = ballCalcReboundDir(p->index);
    // The rebound counts only if the ball really meets his body; a miss leaves the toucher and the
    // timer alone.
    if (actBallToContactPoint(p->index, 24, dir, 0, ballCalcLiftError(p->index, dir), 0, 0)) {
        ball.reachCountdown = 0;
        ballNoteToucher(14);
        contactLoss(p);
    }
}

}  // namespace

// Lets a fallen or staggering person break off his motion for the ball; returns 1 only after the
// state has been changed. The motion must have reached the given frame without being over, and a
// frame of 0, as for a motion without a header, rules it out.
uint32_t actRecoverForBall(int person, uint32_t frame) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!mtInOpenPlay() || ReceptionGuard) return 0;
    if (mtMotionOver(p) || frame == 0 || mtMotionFrameOf(p) < float(frame)) return 0;
    if (BallTouchTimer <= float(T(10))) return 0;
    // This draw and the balance draw below must both miss. The steps ask again each frame while
    // the window is open, so even a small chance adds up over several frames.
    if (mtChance(int16_t(99 - int32_t(plRescalePercent(abilityField(p, 2, 0), 50))))) return 0;
    if (mtChance(int16_t(99 - balance(p)))) return 0;
    if (BallHolder != 0 && BallHolder != p->index) return 0;
    const uint32_t dir = dirToPrediction(p, T(10));
    if (headerKindByte(mtMotionIdOf(p)) == 34) {  // a stagger
        // A staggering person goes directly for a ball less than 40 off his facing, turns first
        // from 40 to 71, and gives up from 72. At 50 he therefore enters the moving state without
        // trying to receive.
        const uint32_t c = mtAngleDiffAbs(p->facing, dir);
        if (c >= 72) return 0;
        if (c >= 40) {
            mtSetActionState(p, ACT_24_MOVING, 16);
            return 1;
        }
    }
    if (taiTryReceiveBallLate(p->index)) {
        blend(p, 6);
        mtSetActionState(p, ACT_1_RUN, 0);
        return 1;
    }
    return 0;
}

// Blends into the follow-up motion and chooses the next state. A saved state takes precedence over
// the ball; without one, a ball more than 40 off his facing sends him to the moving state,
// otherwise he runs.
void actFallGetUp(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion) sysMotionChainNext(p->motion);
    blend(p, 4);
    p->stateTimer = T(3);
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(p->index);
        return;
    }
    if (mtAngleDiffAbs(p->facing, dirToPrediction(p, T(10))) > 40)
        mtSetActionState(p, ACT_24_MOVING, 16);
    else
        mtSetActionState(p, ACT_1_RUN, 0);
}

void actStaggerEnd(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    // Going down past the goal line is confined to situations 1 and 7, and needs a result of
    // exactly 1.
    if ((s == 1 || s == 7) && actBallOverGoalLine(p->index) == 1) {
        actEnterDown(p->index);
        return;
    }
    start(p, 901, 0);
    blend(p, 6);
    p->runSpeed = 0;
}

// Returns the ball action of a human-controlled person, and 0 for others.
uint32_t actDownState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    plAddFatigue(p->index, -400);
    downStep(p);
    // The target ahead is the fallen person's; one the step handed on to
    // another state keeps the target that state was given.
    if (p->actionState == ACT_16_KNOCKED_DOWN) plSetTargetAhead(p->index);
    plGoalFrameBounds(p->index);
    loseBallInFall(p);
    // Set after the step, so it overrides whatever touch mode the step or a new state has left.
    p->touchMode = 3;
    plBallMeetPointCached(p->index);
    // The power is charged before the kick request is passed on, so the request carries this
    // frame's value.
    actChargeKickPower(p->index);
    actNotifyKickRequest(p->index, p->kickPower);
    return taiIsHumanControlled(p->index) ? uint32_t(taiAssignBallAction(p->index)) : 0;
}

void actStaggerStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->touchMode = 3;
    plAddFatigue(p->index, -400);
    staggerStep(p);
    plGoalFrameBounds(p->index);
    if (taiIsHumanControlled(p->index)) {
        taiSaveReachRecord(p->index);
        taiAssignBallAction(p->index);
    }
    // The ball comes last, so the contact is tested where this frame's movement and the goal frame
    // bounds have left him.
    staggerBall(p);
}

// The stagger is advanced first, so the lie-down check sees the state this frame has produced.
uint32_t actStaggerState(int person) {
    actStaggerStep(person);
    return taiLieDownCheck(person) ? 1 : 0;
}
