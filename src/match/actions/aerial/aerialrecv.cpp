/*
 * Takes a high ball in the air: st36AerialReceive steps from planning (0) through waiting (1) and
 * the receive motion (3) to landing (4) and running out (5). setUp works out where the ball comes
 * down to his reach and may let it go or hand over to a first-time state; waitAndTry then runs
 * until a strike, a receive, a team-mate or a lost ball ends the wait. stateWordA holds the reach
 * as a negative height from setUp on, so step 0 must come before the others. Heights are negative
 * upwards, and the large distance limits are squares.
 */
#include "match/actions/aerial/aerialrecv.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/actions.h"
#include "match/actions/aerial/landing.h"
#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/personstate.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::rate;

// Limits on the size of x and z: a ball at or past either one ends the wait.
constexpr float kGoalLine = 13465.0f, kTouchLine = 8729.0f;
constexpr int32_t kHighGoalBall = -768;  // a ball this high over the own goal is left to go
bool quickState(const PersonRecord* p) { return p->actionState == ACT_37_QUICK_RECEIVE; }
// The reach height R of the person (a height, positive up).
int32_t reachHeight(const PersonRecord* p) { return (148 + shot::bodySize(p)) * 544 / 183; }
// The first of a side's active pair. Masking the side lets callers pass side ^ 1 for the
// opponents.
const PersonRecord* pairFirst(int side) { return mtPerson(taiSideActivePair[side & 1][0]); }

struct Point {
    float x, y, z;
};
// The steps until the ball comes down to the height, and where it is then.
int meetAt(float height, Point* at) {
    // The step count is returned as found while the lookup is clamped, so a ball that comes down
    // after the prediction ends yields its last predicted point.
    const int n = ballFindFrameWhen(height, 0);
    const int i = pathIndex(n);
    *at = Point{mtBall->predX[i], mtBall->predY[i], mtBall->predZ[i]};
    return n;
}
double dist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return std::sqrt(dx * dx + dz * dz);
}
double distTo(const PersonRecord* p, const Point& m) { return dist(p->pos[0], p->pos[2], m.x, m.z); }
int64_t dist2To(const PersonRecord* p, float x, float z) { return falls::distSq(p, x, z); }
// The speed that covers the distance in n steps; 0 for no steps.
int32_t speedOver(double d, int n) { return n > 0 ? int32_t(d * rate() / n) : 0; }

// Rule A: the target of a headed pass or first-time strike.
void chooseTarget(PersonRecord* p) {
    // Under pressure for a quick touch no receiver is kept, so the strike isn't tied to an old
    // target.
    if (actNeedsQuickTouch(p->index)) {
        p->targetPerson = 0;
        return;
    }
    const uint8_t r = actPickPassReceiverInDir(p->index);
    if (r != 0 || p->controlByte == 0) p->targetPerson = r;  // the computer keeps its earlier choice
}

// He returns to state 1 before the pick, which is made for the mate who now has the ball to play,
// not for him.
void leaveTo(PersonRecord* p, const PersonRecord* mate) {
    mtSetActionState(p, ACT_1_RUN, 0);
    plPickTeammateState69(mate->index, 0);
}

// 1 when the hand-over test sends the person to the first-time strike.
bool handOver(PersonRecord* p, int n, const Point& m1, int32_t need) {
    Point m2;
    // A second, lower meeting point: if waiting for it costs less effort and no opponent gets
    // there in time, the first-time strike is preferred to the jump.
    const int n2 = meetAt(float(actScaleByAbility36(p->index, -419) - 96), &m2);
    const int other = (p->side ^ 1) & 1;
    // The sort fills SideNearestPair for this point, so it must run before the pair is read.
    spSortSideByDistTo(other, m2.x, m2.z, 0);
    const PersonRecord* o = mtPerson(SideNearestPair[other][0]);
    // Distance times rate over speed gives steps: 1000 at rate 256 and speed 8000 is 32. An
    // opponent with no top speed counts as never arriving, which also avoids dividing by zero.
    const int32_t oFrames = o->topSpeed > 0 ? int32_t(distTo(o, m2) * rate() / o->topSpeed) : 0x7FFFFFFF;
    const int32_t need2 = speedOver(distTo(p, m2), n2);
    // The order decides: stay if the lower point is no easier and still needs a fast run, hand
    // over if the high point is out of reach, stay if an opponent can be at the lower point within
    // 16 steps of n.
    if (need <= need2 && need2 >= falls::fast(p)) return false;
    if (need > p->topSpeed) return true;
    if (oFrames <= n + 16) return false;
    if (need2 >= p->topSpeed - 512 && !(distTo(p, m2) < distTo(p, m1))) return false;
    // 2359296 is 1536 squared: the opponent must be further than that from the high point, unless
    // the ball's touchKind is 11.
    return mtBall->touchKind == 11 || dist2To(o, m1.x, m1.z) > 2359296;
}

// Step 0: plan where the ball comes down and whether to take it at all.
// Returns true when the waiting step follows in the same frame.
bool setUp(PersonRecord* p) {
    const int person = p->index;
    mtPersonSetAttention(person, 1);
    p->touchMode = 1;
    p->stateTimer = 0;
    p->modeTimer = 0;
    p->contactDist = mtRandomSpread(50);
    p->receivePhase = 0;
    const int32_t r = reachHeight(p);
    const PersonRecord* first = pairFirst(p->side);
    const bool isFirst = first->index == p->index;
    Point m1;
    const int n = meetAt(float(isFirst ? -r : 48 - r), &m1);  // the first active person reaches 48 higher
    const float sf = mtSideSign(p);
    const float x1 = sf * m1.x;
    // The ball crosses the own goal line at 768 or higher while he is within 512 of the line, so
    // he leaves it and carries on moving.
    if (x1 <= -kGoalLine && m1.y <= float(kHighGoalBall) && sf * p->pos[0] < -12953.0f) {
        plContinueMotion(person);
        mtSetActionState(p, ACT_24_MOVING, 0);
        if (p->runSpeed >= mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, p->moveDir) <= 16) {
            sysMotionStart(p->motion, 36, 0);
            p->actionStep = 3;
        }
        return false;
    }
    const uint32_t opp = plDistToOppActive(person);
    // The state is written directly so that planning goes on in this call. quickState then reads
    // it to choose state 40 over 38 and the larger drop in receiveAttempt. The limits are 4096 and
    // 2048 squared.
    if (opp < 16777216u && ((x1 < -9241.0f && std::fabs(p->pos[2]) < 5160.0f) ||
                            (p->controlByte != 0 && x1 < -7705.0f && opp < 4194304u)))
        p->actionState = uint8_t(ACT_37_QUICK_RECEIVE);
    // With T(8) steps or fewer left no run is asked for, so a short count doesn't turn into a huge
    // needed speed.
    const int32_t need = n <= falls::T(8) ? 0 : speedOver(distTo(p, m1), n);
    // Notes a ball that will be within 2048 and is travelling roughly against the line from him to
    // it, which means towards him.
    const int i12 = pathIndex(falls::T(12));
    p->stateWordE = dist2To(p, mtBall->predX[i12], mtBall->predZ[i12]) < 4194304 &&
                            mtAngleDiffAbs(mtBall->dir, p->angleToBall) >= 96
                        ? 1
                        : 0;
    // No hand-over when the ball comes down more than 128 behind the own goal line, or in the own
    // box at a pace he can nearly manage: there he takes it at the first chance.
    const bool skip = x1 < -13593.0f ||
                      (x1 <= -9241.0f && std::fabs(m1.z) <= 5160.0f && need <= p->topSpeed + 1024);
    if (!skip && handOver(p, n, m1, need)) {
        mtSetActionState(p, quickState(p) ? 40 : 38, 0);
        plSetTargetAhead(person);
        plContinueMotion(person);
        return false;
    }
    // Stored negative, as a height; later steps turn it back with a minus sign.
    p->stateWordA = -r;
    taiClearReachRecord(person);
    p->actionStep = 1;
    return true;
}

// The receive attempt: a headed pass, a first-time strike or the planned
// receive; failing those the run to the ball. False when the planner
// started the receive (the frame ends without the goal-frame bounds).
bool receiveAttempt(PersonRecord* p, int j) {
    const int person = p->index;
    // The reach saved by setUp, not a speed as in state 42: the field's meaning depends on the
    // state.
    const int32_t r = -p->stateWordA;
    chooseTarget(p);
    p->stateWordB = actOwnBoxClearAim(person, actStrikeAim(person));
    const uint16_t aim = uint16_t(p->stateWordB);
    // Strikes are tried only if the ball will be no more than 96 above his reach; a higher one
    // goes straight to the planner.
    if (mtBall->predY[pathIndex(j)] > float(-r - 96)) {
        if (actPlanStrikeFallback(person, aim, 0)) return true;
        if (actPlanOneTouchStrike(person, aim, 0)) return true;
    }
    if (actPlanBallReceive(person, sysMotionBaseStep())) return false;
    BodyPoint[1] = float(-r);
    actChaseAfterStrike(person, 0, 0, 7);
    // If the ball will already have dropped below the reach by the margin, the jump is given up
    // for a first-time state. At body size 35 the reach is 544, so the limit is -416 in the quick
    // state and -496 otherwise.
    const int k = pathIndex(falls::T(17 - falls::T(4)));
    const float drop = quickState(p) ? 128.0f : 48.0f;
    if (mtBall->vertSpeed >= 0.0f && mtBall->predY[k] >= drop - float(r)) {
        if (quickState(p))
            mtSetActionState(p, ACT_40_FIRST_TIME_PRESSED, 0);
        else
            mtSetActionState(p, ACT_38_FIRST_TIME_PASS, 16);
    }
    return true;
}

// Step 1. False when the planner started the receive.
bool waitAndTry(PersonRecord* p) {
    const int person = p->index;
    const BallRecord& b = *mtBall;
    mtPersonSetAttention(person, 1);
    p->touchMode = 1;
    // The ball is held, about to be touched or out of the field, so there is nothing left to wait
    // for.
    if (BallTouchTimer == 1.0f || BallHolder != 0 || std::fabs(b.pos[0]) >= kGoalLine || std::fabs(b.pos[2]) >= kTouchLine) {
        p->timerB = uint8_t(falls::T(8));
        mtSetActionState(p, ACT_1_RUN, 0);
        return true;
    }
    if (actNeedsQuickTouch(person) && actTryBlockKick(person, p->angleToBall)) return true;
    const int i10 = pathIndex(falls::T(10));
    const float b10x = b.predX[i10], b10y = b.predY[i10], b10z = b.predZ[i10];
    const int64_t d10 = dist2To(p, b10x, b10z);
    // d10 is a squared distance: 147456 is 384 squared, and the wider limit below is 512 squared.
    if (d10 < 147456 && actReactToArrivingBall(person)) return true;
    // Close to the ball, or with it within 128 of a goal line or past it, a strike is tried at
    // once instead of waiting for the height tests further down.
    if (d10 < 262144 || std::fabs(b10x) > 13337.0f) {
        if (std::fabs(b10x) > 13337.0f) p->stateTimer = 10;
        chooseTarget(p);
        p->stateWordB = actStrikeAim(person);
        if (actPlanStrikeFallback(person, uint16_t(p->stateWordB), 0)) return true;
    }
    const int32_t r = -p->stateWordA;
    const PersonRecord* first = pairFirst(p->side);
    const PersonRecord* opp = pairFirst(p->side ^ 1);
    const uint32_t fi = first->index % MT_PERSONS, oi = opp->index % MT_PERSONS;
    // Persons 1 and 12 don't give the ball up in this test.
    const bool keeper = p->index == 1 || p->index == 12;
    if (first->index != p->index && !keeper && b.vertSpeed > 0.0f && b10y >= float(-r) && d10 >= 262144) {
        Point m;
        meetAt(float(-r), &m);
        // Giving way needs the opponent at least 320 off, and either the mate within 768 or the
        // opponent more than 576 from the meeting point. Otherwise leaving could hand over the
        // ball.
        if (p->distTo[oi] >= 102400u && (p->distTo[fi] < 589824u || dist2To(opp, m.x, m.z) > 331776)) {
            const bool close = p->distTo[fi] < 65536u;
            // The mate also gets it if he is nearer the meeting point and the opponent is closer
            // to him than this person is.
            const bool better = p->distTo[fi] < 1048576u && opp->distTo[fi] < p->distTo[fi] &&
                                dist2To(first, m.x, m.z) < dist2To(p, m.x, m.z);
            if (close || better) {
                leaveTo(p, first);
                return true;
            }
        }
    }
    const int j = motFramesAtSpeed(16.0f, sysMotionBaseStep());
    const int ij = pathIndex(j);
    const float bjy = b.predY[ij];
    const int64_t dj = dist2To(p, b.predX[ij], b.predZ[ij]);
    // Still too high: with a reach of 544 that is above 800, or above 576 when 768 or more away.
    // He keeps running under it, and the height goes into BodyPoint before the chase call that
    // follows.
    if (bjy < float(-r - 256) || (bjy < float(-r - 32) && dj >= 589824)) {
        BodyPoint[1] = float(actScaleByAbility36(person, -576));
        actChaseAfterStrike(person, 0, 0, 7);
        return true;
    }
    if (first->index != p->index && p->distTo[oi] > 262144u && dj >= 262144 && p->distTo[fi] < 102400u) {
        leaveTo(p, first);
        return true;
    }
    // j is passed on so that the attempt judges the same moment as the tests above.
    return receiveAttempt(p, j);
}

// Step 3: the receive motion meets the ball.
void receiveMotion(PersonRecord* p) {
    const int person = p->index;
    MotionCtrl* c = p->motion;
    mtPersonSetAttention(person, 0);
    plBallMeetPointWith(person, -640);
    actTurnFacingToward(person, p->turnRate);
    actStrikeRiseStep(person);
    mtMotionContactPoint(p, int(c->motionId), int(c->frame + 0.5f), p->facing, c->mirror);
    // Comparing this frame with the next finds the closest point: at 60 now and 70 next he
    // touches, at 90 and 80 he waits.
    const int32_t dNow = actStrikeContactDistNow(person), dNext = actStrikeContactDistNext(person);
    const bool meeting = int32_t(c->playCount) == int32_t(p->stateWordC);
    if (c->frame >= 12.0f) {
        // An opponent within 288 brings the touch forward: 60 now and 40 next is taken, though the
        // ball is still getting closer.
        const bool tryTouch = meeting || (dNow < 96 && dNow < dNext) ||
                              (plDistToOppActive(person) < 82944u && dNow < 64 && dNext > 24);
        // never a touch while the ball is high at a goal mouth
        if (tryTouch && taiIsBallOverGoalMouth() == 0 && actStrikeContactTest(person, 1, 1)) actStrikeLaunch(person);
    }
    // The landing starts here whether or not the ball was touched, so a missed ball can't hold him
    // in step 3.
    if (meeting || sysMotionAtEventFrame(c)) {
        actSetLandingVelY(person);
        p->actionStep = 4;
        p->stateTimer = uint8_t(falls::T(8));
    }
    if (pairFirst(p->side)->index == p->index) plPickTeammateState69(person, 0);
}

// Step 4. False when a trip took the person over.
bool landing(PersonRecord* p) {
    const int person = p->index;
    MotionCtrl* c = p->motion;
    if (p->stateTimer == 0) mtPersonSetAttention(person, 1);
    if (p->receivePhase) {
        // Cleared before the work, so the follow-up to a touch runs once.
        p->receivePhase = 0;
        // Offside comes first; chasers are assigned and players marked only if the check answers
        // 0.
        if (!taiCheckOffsideOnTouch(person)) {
            plAssignChasers(person, 1, 1);
            if (p->targetPerson == pairFirst(p->side)->index)
                taiMarkOffsidePlayersAt(person);
            else
                taiMarkOffsidePlayers(person);
        }
    }
    // Frame 17 is a last chance at the ball. The trip test on frame 18 follows only if
    // receivePhase is still 0.
    if (sysMotionIsAtFrame(c, 17.0f)) {
        mtMotionContactPoint(p, int(c->motionId), 17, p->facing, c->mirror);
        if (actStrikeContactTest(person, 1, 1)) actStrikeLaunch(person);  // a late touch
    }
    if (sysMotionIsAtFrame(c, 18.0f) && p->receivePhase == 0 && actTryTripFall(person)) return false;
    const uint32_t m = c->motionId;
    if (mtMotionIn(m, {120, 125, 133, 134, 135, 136, 138, 139})) {
        actApplyMotionFacing(person);
    } else if (m == 130) {
        // Motion 130 turns him by a fixed amount per frame, the other way when mirrored; the cast
        // wraps the angle.
        p->turnRate = 546;
        p->facing = uint16_t(c->mirror ? p->facing + 546 : p->facing - 546);
    } else if (!mtMotionIn(m, {142, 143, 571})) {
        actTurnFacingToward(person, 512);
    }
    // Up is negative, so a positive velY lifts him and a negative one brings him down.
    p->pos[1] -= p->velY;
    p->runSpeed = p->runSpeed * 99 / 100;
    const int end = falls::sectionEndFrame(m);
    // Speed drops by 5 in 100 on landing, and his height is set to exactly 0 because the steps of
    // velY needn't end there.
    if ((end > 0 && c->frame >= float(end)) || sysMotionEnded(c)) {
        p->runSpeed = p->motionSpeed = p->runSpeed * 95 / 100;
        p->pos[1] = 0.0f;
        p->actionStep = 5;
    }
    // The meeting point follows him, so taiAssignBallAction is asked after it has been moved.
    mtBall->meetX = p->pos[0];
    mtBall->meetZ = p->pos[2];
    taiAssignBallAction(person);
    return true;
}

// Step 5. False when a fall took the person over.
bool runOut(PersonRecord* p) {
    const int person = p->index;
    MotionCtrl* c = p->motion;
    mtPersonSetAttention(person, 1);
    sysMotionSetSpeedPct(c, 100 + mtRandomSpread(30));
    // The foul is tried only when he loses balance. Either call may put him in the knocked-down
    // state, and the rest must then not touch his motion.
    if (actTryLoseBalance(person)) actTryAerialFoul(person);
    if (p->actionState == ACT_16_KNOCKED_DOWN) return false;
    const uint32_t m = c->motionId;
    // The motion lists decide how he moves on and whether a late receive is tried first; one that
    // succeeds replaces the motion's own movement.
    if (mtMotionIn(m, {120, 125, 133, 134, 135, 138, 139})) {
        if (!actTryLateReceive(person)) actApplyMotionFacing(person);
    } else if (mtMotionIn(m, {143, 145, 147, 571, 613})) {
        if (!actTryLateReceive(person)) actApplyMotionMovement(person);
    } else if (mtMotionIn(m, {123, 124, 137, 140, 142, 149})) {
        actApplyMotionMovement(person);
    } else if (m == 146) {
        // Motion 146 carries him backwards. If he was still moving forwards the speed is zeroed
        // first, or the reversed direction would throw him back at his old pace.
        if (mtAngleDiffAbs(p->facing, p->moveDir) <= 64) p->runSpeed = 0;
        p->moveDir = uint16_t(p->facing + 32768u);
        plApproachRunSpeed(person, 2048, 16);
        actTryLateReceive(person);
    } else if (m == 148) {
        // Sideways by 14336 of 65536, nearly 79 degrees, on the side the mirror flag gives.
        p->moveDir = uint16_t(c->mirror ? p->facing + 14336 : p->facing - 14336);
        plApproachRunSpeed(person, 2048, 16);
        actTryLateReceive(person);
    } else {
        plDecelerate(person, 512);
    }
    actFinishMotionToState(person);
    plBallMeetPointWith(person, -640);
    taiAssignBallAction(person);
    return true;
}

}  // namespace

// The result of waitAndTry or receiveAttempt decides whether the goal-frame bounds run; the other
// steps run them regardless.
void st36AerialReceive(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    bool bounds = true;
    switch (p->actionStep) {
    case 0:
        // A finished plan goes straight into the wait, so no frame is lost between them.
        if (setUp(p)) bounds = waitAndTry(p);
        break;
    case 1: bounds = waitAndTry(p); break;
    case 2: bounds = receiveAttempt(p, motFramesAtSpeed(16.0f, sysMotionBaseStep())); break;
    case 3: receiveMotion(p); break;
    case 4: landing(p); break;
    case 5: runOut(p); break;
    default: break;
    }
    if (bounds) plGoalFrameBounds(person);
}
