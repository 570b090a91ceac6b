// Receive step 8 (the touch that pushes the ball into the run) and step 192
// (the first-time flick the team AI starts).
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/aerial/landing.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/fall/knockdown.h"
#include <cstdint>
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivekit.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/teamai/balldecide.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/kickhelpers.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"

namespace {

// Keeps wantDir and turnRate in step, as the later frames turn the person by turnRate.
void setWant(PersonRecord* p, int person, uint32_t dir) {
    p->wantDir = uint16_t(dir);
    actSetTurnRate(person, dir);
}

// The touch of step 8 at the event frame.
void runTouch(RcvStep& x) {
    // The motion picks a base direction and speed, ability errors and lift are added on top, and a
    // single kick at the end plays the result. Several cases also set wantDir, which steers the
    // person and not the ball.
    PersonRecord* p = x.p;
    const int person = x.person;
    // F is the stick's 8-way direction, or the facing's octant with no
    // stick held: the touches that always lean on it (793, 857, 861, 862)
    // take that octant too; the others lean on it only while a direction is
    // held.
    const uint32_t f = p->facing, F = plGetDir8(person);
    const bool forced = ForcedDirCode != 0;
    const int32_t s = x.s;
    // With a direction held, d leans toward it by at most step (4096 is 22.5 degrees); otherwise d
    // passes unchanged.
    auto withF = [&](uint32_t d, uint32_t step) { return forced ? mtAngleStepToward(F, d, step) : d; };
    uint32_t dir = f;
    // Motions without a case keep the facing and this speed, and a case that sets only the speed
    // keeps the facing.
    int32_t speed = p->runSpeed + 512;
    switch (x.motion) {
    case 793:
        // The turn off the run adds its half-turn fraction (0..128), not its
        // raw angle: a pressed direction behind him would else knock the ball
        // away at the cap, back past him while he runs on.
        dir = mtAngleStepToward(f, F, 2048);
        // At run speed 6000 and a difference of 64 this is 5400 + 32 + 1024 = 6456, before the
        // floor on the next line.
        speed = p->runSpeed * 9 / 10 + int32_t(mtAngleDiffAbs(f, dir)) / 2 + 1024;
        if (speed < mtTiredSpeed(p, 7936)) speed = mtTiredSpeed(p, 7936);
        break;
    case 794: speed = p->runSpeed * 9 / 10; break;
    case 796:
        speed = p->runSpeed * 9 / 10;
        if (speed < mtTiredSpeed(p, 4096)) speed = mtTiredSpeed(p, 4096);
        break;
    case 846: speed = mtTiredSpeed(p, 4352); break;
    case 847:
        // Subtracting s times the angle flips the side with the mirror: 4096 is 22.5 degrees one
        // way as authored and the other way mirrored.
        dir = withF(mtAngleWrap(f - s * 4096), 4096);
        setWant(p, person, mtAngleStepToward(dir, f, 1024));
        speed = mtTiredSpeed(p, 4352);
        break;
    case 851: dir = mtAngleWrap(f - s * 4608); speed = 2048; break;
    case 852:
        dir = withF(mtAngleWrap(f - s * 8192), 4096);
        setWant(p, person, dir);
        speed = mtTiredSpeed(p, 4864);
        break;
    case 853:
        dir = mtAngleWrap(f - s * 4096);
        setWant(p, person, dir);
        speed = mtTiredSpeed(p, 3840);
        break;
    case 854: case 856:
        dir = withF(mtAngleWrap(f - s * 8192), 4096);
        // The lean away from opponents follows the lean to the held direction, so it acts on the
        // direction already chosen.
        dir = mtAngleStepToward(plAvoidOppActiveDir(person, dir, 1048576), dir, 8192);
        // The person aims 11.25 degrees off the ball's line, on the side given by the mirror.
        setWant(p, person, mtAngleWrap(dir + s * 2048));
        speed = x.motion == 854 ? mtTiredSpeed(p, 4352) : mtTiredSpeed(p, 3328);
        break;
    case 855: dir = mtAngleWrap(f - s * 4608); speed = mtTiredSpeed(p, 3840); break;
    case 857: case 862:
        dir = mtAngleStepToward(F, mtAngleWrap(f + s * 6144), 3072);
        setWant(p, person, dir);
        speed = mtTiredSpeed(p, 5376);
        break;
    case 861:
        dir = mtAngleStepToward(F, mtAngleWrap(f - s * 2048), 2048);
        setWant(p, person, mtAngleWrap(dir + s * 3072));
        speed = mtTiredSpeed(p, 4864);
        break;
    default: break;
    }
    const float v = rcv::absVY();
    int32_t lift;
    if (x.motion == 876) {
        // Compares his facing with the way the ball comes from: 0 for a ball straight at him, 64
        // for one square across. At run speed 4000 the square ball gives 128 + 2000 = 2128.
        const int32_t w0 = int32_t(mtAngleDiffAbs(mtBall->dir + 32768u, f));
        speed = 2 * w0 + p->runSpeed / 2;
        if (speed > mtTiredSpeed(p, 6912)) speed = mtTiredSpeed(p, 6912);
        // Added after the cap, so the final speed may pass it.
        speed += taiFirstTouchDelay(person, dir) / 2;
        lift = mtRandom(x.ctl * 8 / 10 / 8) - int32_t(rcv::vY() / 188.0f) + int32_t(mtAngleDiffAbs(dir, mtBall->dir)) / 8 + 24;
        if (mtBall->speed > speed) lift += plKickAngleError(person, (mtBall->speed - speed) / 188, 2);
        // The random error comes last, so the delay and the lift above use the intended direction.
        // Its width shrinks to 0 at control 99.
        dir = mtAngleWrap(dir + uint32_t(mtRandomSpread((99 - x.ctl) * 56)));
    } else {
        // The factor is 32 / 188: a vertical speed of 1880 asks for a jitter of about 320.
        speed += taiFirstTouchDelay(person, dir) + plAbilityJitter(person, int32_t(v * 0.17021276f));
        if (speed > 10496) speed = 10496;
        lift = rcv::verticalLift(x);
        if (x.motion == 793 || x.motion == 796) {
            // 3008 is 16 units of 188. A ball falling at 3760 adds 940 to the speed and takes 8
            // off the lift.
            if (v > 3008.0f) {
                speed += int32_t(v) / 4;
                lift -= int32_t(rcv::vY() / 470.0f);
            }
            lift += int32_t(mtAngleDiffAbs(dir, mtBall->dir)) / 16;
        } else if (x.motion == 794) {
            lift += int32_t(mtAngleDiffAbs(dir, mtBall->dir)) / 16;
            if (speed < mtTiredSpeed(p, 4352)) speed = mtTiredSpeed(p, 4352);
        } else if (x.motion == 861) {
            // Replaces the common lift with seven tenths of the vertical speed, reversed: 2000
            // downward gives -7.
            lift = int32_t(rcv::vY() * -0.0037234044f);
        }
        const int32_t excess = mtBall->speed - speed - 188 * lift;
        // The error factor is 8 when the ball is played on along its way and falls to 4 when it is
        // sent straight back.
        if (excess > 0) lift += plKickAngleError(person, excess / 188, 8 - int32_t(mtAngleDiffAbs(dir, mtBall->dir)) / 32);
    }
    // Lift ends within -24 to 24 and the cut part becomes speed: a lift of 30 becomes 24 with 384
    // more speed. This follows the 10496 limit, so the kick can be faster than that.
    rcv::capLift(lift, speed, 24);
    rcv::floorLift(lift, speed, -24);
    actFirstTouchKick(person, dir, speed, lift, 32);
    p->timerB = uint8_t(rcv::frames(8));  // the touch wait
}

}  // namespace

// Moves the person first, then plays the touch at the event frame, then looks for ways out of the
// state. The early returns of true make st14Update skip its epilogue, so their order is also the
// priority of the follow-up actions.
bool rcvStepRunTouch(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    const uint32_t m = x.motion;
    if (x.frame <= x.event) {
        actTurnFacingToward(person, p->turnRate);
        if (taiIsMotionInGroupA(m)) actApplyMotionMovement(person);
    } else {
        // After the event frame anyone but the holder gets touch mode 3, the same value the
        // epilogue of st14Update sets.
        p->touchMode = person == BallHolder ? 0 : 3;
        if (mtMotionIn(m, {793, 794, 796, 846, 851, 855, 876})) {
            actApplyMotionMovement(person);
        } else if (m == 852) {
            // This motion turns by turnRate toward its mirror side without looking at wantDir.
            p->facing = uint16_t(mtAngleWrap(p->facing - x.s * int32_t(p->turnRate)));
            actApplyMotionMovement(person);
        } else if (mtMotionIn(m, {847, 853, 854, 856, 857, 861, 862})) {
            if (m == 862 && x.frame >= 30.0f)
                p->wantDir = uint16_t(mtAngleApproachScaled(p->angleToBall, p->facing, 1024));
            actTurnFacingToward(person, p->turnRate);
            actApplyMotionMovement(person);
        } else if (x.frame >= 20.0f) {
            // Motions not named above are steered by hand from frame 20. The facing follows the
            // ball first, because moveDir then follows the new facing.
            p->facing = uint16_t(mtAngleApproachScaled(p->angleToBall, p->facing, 4096));
            p->moveDir = uint16_t(mtAngleApproachScaled(p->facing, p->moveDir, 8192));
            plApproachRunSpeed(person, actRunOnSpeed(person, mtTiredSpeed(p, 4352)), int32_t(p->tiredness) + 32);
        }
    }
    if (rcv::contactAtEvent(x)) runTouch(x);
    // True from the event frame on even if the contact failed, so a missed touch can still lead to
    // taking the ball below.
    const bool touched = x.frame > x.event || rcv::atEvent(x);
    // Motion 847 may take the ball from frame 16, the others from frame 20.
    if (touched && person != BallHolder && x.frame >= (m == 847 ? 16.0f : 20.0f) && taiTryReceiveBall(person))
        return true;
    // The ball still at the foot after the touch is played on with the run.
    if (mtBall->state != BALL_HELD && x.frame > x.event &&
        actBallToContactPoint(person, 20, p->facing, 0, 0, 254, 0)) {
        // The ball leaves at 105 percent of his run, 6300 for 6000, which keeps it just ahead of
        // him.
        ballKickWithCurve(uint32_t(person), p->facing, p->runSpeed * 105 / 100, int32_t(-rcv::vY() / 188.0f));
        BallHolder = uint8_t(person);
        plRefCaseNoteTouch(person, 1);
        mtNoteBallPlayed();
        mtBall->spin = -3072 - mtRandom(1024);
        // Comes after the kick and the spin, so the predicted path belongs to the ball's new
        // movement.
        ballPredictPath(rcv::frames(24));
        mtBall->reachCountdown = uint8_t(rcv::frames(8));
    }
    plPickTeammateState69(person, 0);
    if (actDispatchCommand(person, 10)) return true;
    // A fresh receive may replace this one only up to frame 8, with no resume state and no
    // direction held.
    if (p->resumeState == MT_RESUME_NONE && !ForcedDirCode && x.frame <= 8.0f && actStartBallReceive(person, p->angleToBall))
        return true;
    if (mtMotionIn(m, {793, 794, 796}) && mtBall->touchKind != 12 && BallTouchTimer <= float(rcv::frames(16)) &&
        x.frame <= 8.0f && (ForcedDirCode || (p->heldWord & 0x200u)) && actTryOneTouchPlay(person))
        return true;
    if (actPrepareBufferedKick(person)) return true;
    return actFinishMotionToState(person) != 0;
}

// Applies the motion's facing, plays the flick at the event frame, then offers the exits: opponent
// contact, a block, or running on. It leaves through the motion's end if none is taken.
bool rcvStepFlick(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    if (rcv::atEvent(x)) {
        // Set before the contact is tried, so it holds even when the flick misses the ball.
        p->touchMode = 3;
        if (taiTryBallContact(person, 1)) {
            const uint32_t dir = mtAngleWrap(p->facing + mtRandomSpread(4096));
            int32_t speed, lift;
            // With a slow ball and a slow person the speed centres on a fixed 4608, as the run
            // would give the flick too little; otherwise it centres on the run speed.
            if (mtBall->speed <= 3072 && p->runSpeed < 4096) {
                speed = 4608 + mtRandomSpread(2048);
                lift = mtRandom(4) + 16;
            } else {
                speed = p->runSpeed + mtRandomSpread(2048);
                lift = mtRandom(16) + 16;
            }
            actFirstTouchKick(person, dir, speed, lift, 32);
            BallHolder = 0;  // nobody holds a flicked ball
        }
    }
    // A follow-through contact skips all the exits in this block for the step.
    if (!actKickFollowThroughContact(person)) {
        const MotionHeader* h = x.c ? x.c->header : nullptr;
        // A sectionEnd of 20 opens these two exits after frame 40; without a header they stay
        // closed.
        if (h && x.frame > 2.0f * float(h->sectionEnd)) {
            if (actNearOppContact(person)) return true;
            if (actTryBlockKick(person, p->angleToBall)) return true;
        }
        // Apart from 774, the run may resume in the last 12 frames: from frame 38 of a motion 50
        // long.
        const float runFrom = x.motion == 774 ? 60.0f : float(sysMotionLength(int(x.motion)) - 12);
        if (taiSideActivePair[p->side & 1][0] == p->index && x.frame >= runFrom) {
            actContinueRun(person, 0);
            // Set after the run has been started, so he runs on along his facing.
            p->moveDir = p->facing;
            return true;
        }
        taiTryShoulderContact(person);
    }
    return actFinishMotionToState(person) != 0;
}
