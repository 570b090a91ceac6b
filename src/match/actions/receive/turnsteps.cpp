// Receive steps 128 and 129 (the receives that turn the person with the
// ball), 130 and 131 (the dummy that lets the ball run through to a
// team-mate) and 132 (the turn away after the receive).
#include <cmath>

#include "match/actions/actions.h"
#include "match/core/reads.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/runon/receiverun.h"
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivekit.h"
#include "match/actions/receive/receivestate.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/personstate.h"

namespace {

// The turning touch of step 128 at the event frame.
void turnTouch(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    const uint32_t F = plGetDir8(person), f = p->facing;
    const uint32_t m = x.motion;
    int32_t follow = actBallFollowSpeed(person);
    int32_t hold = -3072 - mtRandom(1024);
    uint32_t dir;
    int32_t ownLift = 0;
    bool hasOwnLift = false;
    // The motion number picks direction, follow speed and held value; a few motions also bring
    // their own lift. Sideways terms are multiplied by x.s, the side of the turn, so one set of
    // numbers serves both sides.
    if (mtMotionIn(m, {812, 813, 814})) {
        dir = f;
        // With the ball further than 8697 from z 0 the wanted direction is left out and the touch
        // starts from the facing, so a wish to go outward cannot steer it over the touchline.
        if (std::fabs(std::trunc(mtBall->pos[2])) <= 8697.0f) dir = mtAngleStepToward(F, dir, 1024);
        // A failed draw on control less 20 swings the touch off by a random angle, to the side
        // opposite x.s. A control of 60 draws on 40.
        if (!mtChance(int16_t(x.ctl - 20))) dir = mtAngleWrap(dir - x.s * mtRandom(2048));
    } else if (m == 815) {
        dir = mtAngleStepToward(mtAngleWrap(f + x.s * 3584), F, 2048);
        follow = follow * 7 / 10;
        hold = -2560 - mtRandom(1024);
        ownLift = -2;
        hasOwnLift = true;
    } else if (m == 502) {
        dir = mtAngleWrap(f + x.s * 8192);
        follow = follow * 7 / 10;
        hold = -2560 - mtRandom(1024);
        ownLift = -4;
        hasOwnLift = true;
    } else if (mtMotionIn(m, {452, 453, 511})) {
        dir = mtAngleWrap(f + x.s * 1024);
        hold = -3584 - mtRandom(1024);
        follow = 3840;
    } else {
        if (m == 791 || m == 792) {
            hold = -128 - mtRandom(256);
            ownLift = 2;
            hasOwnLift = true;
        }
        dir = mtAngleStepToward(f, F, 2048);
        follow += 1024;
    }
    int32_t speed = plKickStrengthVary(person, dir, follow);
    speed += plDashBoost(person);
    // These floors keep the ball from being left behind the runner. At runSpeed 5000 the listed
    // motions give it at least 4744, 809 at least 6280 and 814 at least 6536.
    if (mtMotionIn(m, {803, 804, 807, 808, 810, 812, 813})) speed = mtMaxInt(speed, p->runSpeed - 256);
    if (m == 809) speed = mtMaxInt(speed, p->runSpeed + 1280);
    if (m == 814) speed = mtMaxInt(speed, p->runSpeed + 1536);
    int32_t lift;
    const float v = rcv::vY(), h = mtBall->predY[0];
    // A motion's own lift comes before any reading of the ball. Up is negative: with h = -320 and
    // a draw of 0 the height branch gives -320 / 32 - 2 = -12. At a control of 99 the draw is over
    // 16, so the divisor stays well above 0.
    if (hasOwnLift) {
        lift = ownLift;
    } else if (v >= -1504.0f && (person == LastToucherHistory[0] || mtBall->speed < 4096)) {
        if (bt::higher(p, 0, 64))
            lift = plKickAngleErrorSmall(person, (99 - x.ctl) / 10) + 2;
        else
            lift = int32_t(h / float(32 - mtRandom(x.ctl / 6)) - 2.0f);
    } else if (v < -3008.0f) {
        // A ball rising fast is pressed down, since the factor flips the sign: v = -4000 gives 14.
        lift = int32_t(v * -0.0037234044f);
    } else {
        // Here the sign is kept and the speed damped: v = -2000 gives -2, v = 6000 gives 7.
        lift = int32_t(v * 0.0013297872f);
    }
    actFirstTouchKick(person, dir, speed, lift, 48);
    mtBall->spin = hold;  // the hold word of a ball kept at the foot
    p->wantDir = uint16_t(dir);
    actSetTurnRate(person, dir);
}

// The pad's control goes to the team-mate nearest where the ball runs.
void handOverControl(RcvStep& x) {
    PersonRecord* p = x.p;
    // The ball's place 20 frames on, pushed another 1536 along its direction, is the point to
    // which team-mates are sorted.
    const int i = bt::pk(rcv::frames(20));
    const float px = mtBall->predX[i] + float(mtCosMul(mtBall->dir, 1536));
    const float pz = mtBall->predZ[i] + float(mtNegSinMul(mtBall->dir, 1536));
    spSortSideByDistTo(p->side & 1, px, pz, 0);
    const uint8_t mate = SideNearestPair[p->side & 1][0];
    // Slot 0 may hold 255 for nobody, or the person who plays the dummy; in both cases control
    // stays where it is.
    if (mate != 255 && mate != p->index && mate >= 1 && mate <= 22) taiSwitchControlledPlayer(mate, 1);
}

}  // namespace

bool rcvStepTurn(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    plAddFatigue(person, -200);
    actApplyMotionFacing(person);
    // A ball he already holds gets no turning touch, as the kick would knock it loose.
    const bool carriedByMe = person == LastToucherHistory[0] && mtBall->state == BALL_HELD;
    if (!carriedByMe && rcv::contactAtEvent(x)) turnTouch(x);
    // A ball left at the foot is played on with the run.
    if (x.frame > x.event && actBallToContactPoint(person, 24, p->facing, 0, 0, 254, 0))
        actFirstTouchKick(person, p->facing, actBallFollowSpeed(person), int32_t(mtBall->predY[0] / 24.0f), 48);
    if (actDispatchCommand(person, 10)) return true;
    if (actTryReceive802(person)) return true;
    // Commands and the 802 receive are tried first, so the pad can break off the turn before its
    // motion ends.
    if (x.c && sysMotionEnded(x.c)) {
        // The turn runs on with 471; a 471 that ends leaves the state.
        if (x.motion == 471) return actFinishMotionToState(person) != 0;
        // 65536 is 256 squared: the third argument is 10 with the ball within 256 of him, else 0.
        sysMotionStart(x.c, 471, p->distSqToBall <= 65536u ? 10 : 0);
        return true;
    }
    if (actNearOppContact(person)) return true;
    if (plNearOppReaction(person, p->facing, p->runSpeed)) return true;
    return actPrepareBufferedKick(person) != 0;
}

bool rcvStepTurnOnRun(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    plAddFatigue(person, -200);
    actTurnFacingToward(person, p->turnRate);
    if (rcv::contactAt(x, 6.0f)) {
        // The step toward the wanted direction comes first and the touchline correction last, so
        // the correction has the final say on the direction.
        const uint32_t dir = actSteerOffTouchLine(mtAngleStepToward(p->facing, plGetDir8(person), 2048), 8192);
        int32_t speed = plKickStrengthVary(person, dir, actBallFollowSpeed(person));
        speed += plDashBoost(person);
        // Poorer control lifts the ball more: 60 draws over 4 and adds 4. The + 1 keeps the draw's
        // range at 1 or more when control is 99.
        actFirstTouchKick(person, dir, speed, mtRandom((99 - x.ctl) / 10 + 1) + 4, 48);
        p->wantDir = uint16_t(dir);
        // The turn is spread over the frames left in the motion; the facing step at the top of
        // this function uses the rate from the next frame on.
        p->turnRate = uint16_t(actTurnPerStep(person, dir, actFramesToMotionEnd(person, 0)));
    }
    plApproachRunSpeed(person, mtTiredSpeed(p, 4352), int32_t(p->tiredness) + 32);
    if (actDispatchCommand(person, 10)) return true;
    if (plNearOppReaction(person, p->facing, p->runSpeed)) return true;
    // Motion 471 is started before the step changes, because the turn step takes the end of a 471
    // as its sign to leave the state.
    if (x.c && sysMotionEnded(x.c)) {
        sysMotionStart(x.c, 471, 0);
        mtSetActionState(p, ACT_14_RECEIVE, RCV_STEP_TURN);
    }
    return false;
}

bool rcvStepDummy(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    plAddFatigue(person, -200);
    const bool at10 = rcv::atFrame(x, 10.0f);
    if (at10 && mtBall->touchKind == 1) BallTouchTimer = -float(rcv::frames(8));
    // Up to frame 10 he turns to face the incoming ball; after that he rolls off to side x.s by
    // 640 a frame while it passes.
    if (x.frame > 10.0f)
        p->facing = uint16_t(mtAngleWrap(p->facing + x.s * 640));
    else
        p->facing = uint16_t(mtAngleApproachScaled(mtAngleWrap(mtBall->dir + 32768u), p->facing, 4096));
    // Control changes hands once, on the same frame as the touch timer, when the ball is let
    // through.
    if (at10) handOverControl(x);
    actApplyMotionMovement(person);
    if (x.c && sysMotionEnded(x.c)) {
        sysMotionStart(x.c, 0, 0);
        mtSetActionState(p, ACT_0_STAND, 0);
        return true;
    }
    return false;
}

bool rcvStepDummyRun(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    plAddFatigue(person, -200);
    actTurnFacingToward(person, p->turnRate);
    // This only lifts a slow runner to the floor speed; one who is already faster is not braked.
    if (p->runSpeed < mtTiredSpeed(p, 4352)) plApproachRunSpeed(person, mtTiredSpeed(p, 4352), int32_t(p->tiredness) + 32);
    if (rcv::atFrame(x, 6.0f) && BallTouchTimer <= float(rcv::frames(16))) BallTouchTimer = -float(rcv::frames(12));
    if (rcv::atFrame(x, 8.0f)) handOverControl(x);
    // The dummy may end early, but not before three frames past the event.
    if (x.frame >= x.event + 3.0f && actDummyEnd(person)) return true;
    actApplyMotionMovement(person);
    if (x.c && sysMotionEnded(x.c)) {
        sysMotionChainNextBlend(x.c);
        mtSetActionState(p, ACT_1_RUN, 0);
        return true;
    }
    return false;
}

bool rcvStepTurnAway(RcvStep& x) {
    PersonRecord* p = x.p;
    const int person = x.person;
    if (rcv::atEvent(x)) {
        // From the event the motion plays at the base rate. motionSpeed is worked out again after
        // that change, so it follows the header's speedWord rather than the earlier playing rate.
        x.c->speed = sysMotionBaseStep();
        const MotionHeader* h = x.c->header;
        if (h) p->motionSpeed = int32_t(float(h->speedWord) * x.c->speed / sysMotionBaseStep());
    }
    if (x.frame > x.event) mtPersonSetAttention(person, 0);
    // The rate is always read from motion 45, whichever motion is playing, and the turn goes to
    // the side opposite x.s.
    p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 45));
    p->facing = uint16_t(mtAngleWrap(p->facing - x.s * int32_t(p->turnRate)));
    actApplyMotionMovement(person);
    if (ForcedDirCode && taiTryReceiveBallLate(person)) return true;
    if (x.c && sysMotionEnded(x.c)) {
        sysMotionChainNext(x.c);
        sysMotionBlendFromPose(x.c, 4);
        mtSetActionState(p, ACT_0_STAND, 0);
        return true;
    }
    return false;
}
