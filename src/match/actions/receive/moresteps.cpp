// Receive steps 32/33 (following the ball), 48 (the flick on the run), 64
// (settling after the ball was played elsewhere), 112 (the touch on a struck
// ball), 144 (the quick receives), 160 (receives on the run) and 176 (the
// run-on receives).
#include <cmath>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/basic/firsttouch.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include <cstdint>
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivekit.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/receivehelp.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/balldecide.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"

namespace {


// actEndControlMotion hands the person on once the motion has ended.
bool endedMotion(RcvStep& x) {
    // The state and step are compared around the call, so a true result tells the step handler to
    // stop: the person's action fields now belong to another step. A hand-over that writes the
    // same state and step again would not be noticed.
    const uint8_t st = x.p->actionState;
    const uint16_t sp = x.p->actionStep;
    actEndControlMotion(x.person);
    return x.p->actionState != st || x.p->actionStep != sp;
}

// The null test on x.c comes first, so a person without it counts as not running.
bool isRunning(const RcvStep& x) { return x.c && sysMotionIsCycle(int(x.motion)); }

// The common touch of the quick and running receives: the run or base
// speed with the ball's share, the lift by the vertical speed and the error
// of a ball faster than the touch.
void playScheme(RcvStep& x, uint32_t dir, int32_t speed, int32_t k) {
    // The order matters: the error is worked out from the speed and the lift so far, and the cap
    // comes last so that it bounds their sum. The tolerance grows with control, from 4096 at 0 to
    // 4896 at 80.
    int32_t lift = rcv::verticalLift(x);
    lift += rcv::excessError(x, speed, lift, 4096 + 10 * x.ctl, k);
    rcv::capLift(lift, speed, 24);
    actFirstTouchKick(x.person, dir, speed, lift, 48);
}

}  // namespace

// The wanted direction is set to the ball's before the movement and contest calls run. A
// dispatched command returns at once, so the motion is finished into its next state only when no
// command took over.
bool rcvStepFollow(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    p->wantDir = mtBall->dir;
    actApplyMotionMovement(person);
    plChargeContest(person);
    plPickTeammateState69(person, 0);
    plFollowDirection(person, mtBall->dir);
    if (actDispatchCommand(person, 6)) return true;
    return actFinishMotionToState(person) != 0;
}

bool rcvStepRunFlick(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    if (rcv::contactAt(x, 6.0f)) {
        // Less control widens the random share: 89 draws from 120, 49 from 600. With a run speed
        // of 4000 and a motion speed of 5000 the fixed part is 4500 + 1536 = 6036. The tired 6400
        // limit is then a floor, not a cap, so a slow runner still pushes the ball clear.
        int32_t speed = mtRandom((99 - x.ctl) * 12) + (p->runSpeed + p->motionSpeed) / 2 + 1536;
        speed += plDashBoost(person);
        speed = mtMaxInt(speed, mtTiredSpeed(p, 6400));
        // 1024 is 1/64 of a turn, so the pad can bend the flick by under six degrees from the
        // facing.
        const uint32_t dir = mtAngleStepToward(p->facing, plGetDir8(person), 1024);
        actFirstTouchKick(person, dir, speed, mtRandom(4) + 6, 48);
    }
    if (x.frame > x.event) actApplyMotionMovement(person);
    // This must come before the dispatch below, which would otherwise act on a person who has
    // already changed state.
    if (endedMotion(x)) return true;
    if (actDispatchCommand(person, 22)) return true;
    if (x.frame >= 12.0f && !ForcedDirCode && p->resumeState == MT_RESUME_NONE && taiTryRunOntoBall(person, p->facing))
        return true;
    return false;
}

// Stops the person first, then looks for a state to leave to: a run at a near, low ball, else
// whatever the chase point allows. Returns true only when such a state was set.
bool rcvStepSettle(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    p->kickPower = 0;
    p->touchMode = BallTouchTimer <= float(rcv::frames(24)) ? 2 : 3;
    actStopToIdle(person, 0);
    bool left = false;
    // Heights are negative upwards, so this accepts a ball less than 96 units up.
    if (mtBall->predY[0] > -96.0f) {
        // This early return skips the chase, the ball action assignment and the goal frame bounds
        // below.
        if (isRunning(x) && BallTouchTimer > float(rcv::frames(16))) return false;
        // The distance is squared: 25600 is 160 units.
        if (p->distSqToBall <= 25600u) {
            mtBall->reachCountdown = uint8_t(rcv::frames(8));
            mtSetActionState(p, ACT_1_RUN, 0);
            left = true;
        }
    }
    if (!left && taiChooseChasePoint(person) == 1) {
        // Waiting on the move needs a timer still running, a cycle motion and the ball within
        // 16/256 of a turn (22.5 degrees) of the facing. For example, a timer of 250 with 20 steps
        // added stops at 255, where the bare byte would wrap to 14.
        if (p->stateTimer && isRunning(x) && mtAngleDiffAbs(p->facing, p->angleToBall) <= 16 && person != LastToucherHistory[0]) {
            // A u8 countdown: a long wait stays long rather than wrapping short.
            p->stateTimer = uint8_t(mtMinInt(int32_t(p->stateTimer) + taiFramesToSteps(mtRandom(8) + 16), 255));
            mtSetActionState(p, ACT_24_MOVING, 2);
        } else if (BallHolder == 0 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            p->receiveStep = 255;
            mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
        } else {
            mtSetActionState(p, ACT_1_RUN, 0);
        }
        left = true;
    }
    // Reached whether or not a new state was set above, so the assignment may act on a person who
    // has just left this step.
    if (taiSideActivePair[p->side & 1][0] == p->index) taiAssignBallAction(person);
    plGoalFrameBounds(person);
    return left;
}

bool rcvStepStruck(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actTurnFacingToward(person, p->turnRate);
    if (rcv::atEvent(x)) {
        // Holding is settled here: contact makes the person the holder, and a miss gives up the
        // ball if he held it.
        if (taiTryBallContact(person, 1)) {
            // Motion 48 plays a harder, flatter touch.
            const bool hard = x.motion == 48;
            ballKickWithCurve(uint32_t(person), p->facing, hard ? 1408 : 1024, hard ? 2 : 1);
            BallHolder = uint8_t(person);
            // The spin lies between about -3072 and -4096, and half of that for motion 48.
            int32_t hold = -3072 - mtRandom(1024);
            if (hard) hold /= 2;
            mtBall->spin = hold;
            plRefCaseNoteTouch(person, 6);
            ballSetSpinFromKickMotion(uint32_t(person));
            mtBall->touchKind = 4;
            BallTouchTimer = float(rcv::frames(4));
            // Predicted after the kick and the spin calls, so that the entries describe the ball
            // as played.
            ballPredictPath(rcv::frames(24));
            mtNoteBallPlayed();
        } else if (BallHolder == person) {
            BallHolder = 0;
        }
    }
    actApplyMotionMovement(person);
    if (actDispatchCommand(person, 12) || actPrepareBufferedKick(person)) return true;
    return actFinishMotionToState(person) != 0;
}

bool rcvStepQuick(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    actApplyMotionFacing(person);
    plBallMeetPointCached(person);
    if (rcv::contactAtEvent(x)) {
        uint32_t dir = mtAngleStepToward(p->wantDir, plGetDir8(person), 2048);
        // The aim error grows as control falls: 79 gives a spread of 320, under two degrees.
        // actQuickTouchDir comes after it and so has the last word on the direction.
        dir = mtAngleWrap(dir + mtRandomSpread((99 - x.ctl) * 16));
        dir = actQuickTouchDir(person, dir);
        // The jitter's size follows the ball's vertical speed: 6000 gives 1021, a ball without any
        // gives 0.
        const int32_t base =
            taiFirstTouchDelay(person, dir) + plAbilityJitter(person, int32_t(rcv::absVY() * 0.17021276f));
        int32_t speed;
        // With a base of 3000 and a run speed of 4000 the stop plays 1500, a side touch 4000, a
        // forward one 6600 and the rest 5000.
        switch (x.motion) {
        case 494: speed = base / 2; break;                       // a stop
        case 492: case 493: speed = base + 1024; break;          // a side touch
        case 496: case 497: speed = base + p->runSpeed * 9 / 10; break;  // forward
        default: speed = base + p->runSpeed / 2; break;          // the stronger foot and the rest
        }
        if (speed > 10496) speed = 10496;
        playScheme(x, dir, speed, x.motion == 492 || x.motion == 495 ? 6 : 8);
    }
    // Until the receive is done the step simply goes on. Afterwards true is returned on both
    // paths, and the teammate and shoulder calls are reached only if neither a command nor a
    // buffered kick took over.
    if (taiQuickReceiveDone(person)) {
        actFinishFirstTouch(person);
        if (actDispatchCommand(person, 3) || actPrepareBufferedKick(person)) return true;
        plPickTeammateState69(person, 0);
        taiTryShoulderContact(person);
        return true;
    }
    return false;
}

bool rcvStepOnRun(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    const uint32_t m = x.motion;
    if (m == 820 || m == 821) {
        if (x.frame >= x.event + 8.0f) mtPersonSetAttention(person, 0);
        actJumpToBallHeight(person);
    }
    plBallMeetPointEnsure(person);
    if (actDispatchCommand(person, 3)) return true;
    if (x.frame < x.event) actTurnFacingToward(person, p->turnRate);
    if (rcv::contactAtEvent(x)) {
        const uint32_t fd = plGetFacingOrForcedDir(person);
        // The limits are 33.75 degrees for motions 821 and 872 and 11.25 for the others.
        uint32_t dir = mtAngleStepToward(fd, p->facing, m == 821 || m == 872 ? 6144 : 2048);
        int32_t speed = p->runSpeed + taiFirstTouchDelay(person, dir);
        if (m == 830) dir = mtAngleWrap(dir + x.s * 512);
        if (mtMotionIn(m, {832, 833, 834})) {
            dir = mtAngleWrap(dir - x.s * 3072);
            // Better control takes more pace off: 99 keeps 70 percent of the run speed, 49 keeps
            // 80, so 5000 becomes 4000. The tired 5376 limit caps it.
            speed = mtMinInt(((99 - x.ctl) / 5 + 70) * p->runSpeed / 100, mtTiredSpeed(p, 5376));
        } else if (m == 873) {
            // The aim starts 22.5 degrees off the facing and may move at most 5120 (about 28
            // degrees) towards the direction found above.
            dir = mtAngleStepToward(mtAngleWrap(p->facing + x.s * 4096), dir, 5120);
            speed = p->runSpeed * 105 / 100;
        } else if (m == 874 || m == 875 || (m >= 823 && m <= 831)) {
            // Halves the touch's share. The call is repeated because motion 830 has turned dir
            // since the first one.
            speed = p->runSpeed + taiFirstTouchDelay(person, dir) / 2;
        }
        // Steered after the motions' own turns, so none of them can undo it; the steered direction
        // is also what wantDir and the turn rate get.
        dir = actSteerOffTouchLine(dir, 6144);
        playScheme(x, dir, speed, m == 874 ? 2 : 8);
        p->wantDir = uint16_t(dir);
        actSetTurnRate(person, dir);
    }
    if (mtMotionIn(m, {871, 872, 874})) plApproachRunSpeed(person, mtTiredSpeed(p, 4352), int32_t(p->tiredness) + 32);
    // wantDir is rewritten at the contact, so the facing closes on the starter's direction before
    // it and on the played one after it.
    if ((m >= 823 && m <= 826) || (m >= 830 && m <= 834) || m == 873)
        p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, 2048));
    actApplyMotionMovement(person);
    if (m == 826 && actKickFollowThroughContact(person)) return true;
    taiResolveBodyContacts(person);
    if (endedMotion(x)) return true;
    if (actPrepareBufferedKick(person)) return true;
    if (x.frame > 20.0f) plPickTeammateState69(person, 0);
    return false;
}

bool rcvStepRunOn(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    plBallMeetPointEnsure(person);
    if (actDispatchCommand(person, 3)) return true;
    // Before frame 10, the contact frame, the person turns, and only group A motions also move
    // him; from then on the movement applies to all motions and the turning stops.
    if (x.frame < 10.0f) {
        actTurnFacingToward(person, p->turnRate);
        if (taiIsMotionInGroupA(x.motion)) actApplyMotionMovement(person);
    } else {
        actApplyMotionMovement(person);
    }
    plApproachRunSpeed(person, mtTiredSpeed(p, 4352), int32_t(p->tiredness) + 32);
    p->moveDir = uint16_t(mtAngleApproachScaled(p->facing, p->moveDir, 2048));
    if (rcv::contactAt(x, 10.0f)) {
        const uint32_t dir = mtAngleStepToward(p->facing, plGetFacingOrForcedDir(person), 2048);
        int32_t speed = p->runSpeed + taiFirstTouchDelay(person, dir);
        // Jitter is added only when the chance drawn on control fails, so good control often plays
        // the plain speed.
        if (!mtChance(int16_t(x.ctl))) speed += plAbilityJitter(person, int32_t(rcv::absVY() * 0.17021276f));
        if (x.motion >= 933 && x.motion <= 937) speed += plRunOnBonus(person);
        playScheme(x, dir, speed, 8);
    }
    if (endedMotion(x)) return true;
    plPickTeammateState69(person, 0);
    return actPrepareBufferedKick(person) != 0;
}
