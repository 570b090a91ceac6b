/*
 * Chooses and starts a challenge on the ball's holder. actTryTackle gathers the angles and
 * distances of the two persons in a Look and tries the starters in a fixed order until one returns
 * nonzero. A starter makes its tests before it writes to the tackler, so after a refusal the next
 * one finds him unchanged. One that accepts starts its motion, sets speed and directions, and as a
 * rule enters the tackle state at the step from actChallengeStep, where st12Tackle carries on;
 * motion 806 goes to the receive state instead. Contact points pass through the shared BodyPoint,
 * which has to be read before the next contact computation.
 */
#include "match/actions/defend/tacklestart.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"
#include "match/actions/command/statecalls.h"
#include "match/camera/records/periodcalls.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/holdertest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

// actTryChallenge359 calls through this table, so a replaced entry stays in force until
// actTackleCallsReset puts taiHolderOnBall back.
ActTackleCalls actTackleCalls = {taiHolderOnBall};
void actTackleCallsReset() { actTackleCalls = ActTackleCalls{taiHolderOnBall}; }

using namespace bt;

// The tackle-state step each challenge motion runs in: the step plays the
// motion's own contact test and ending.
struct ChallengeStep {
    uint16_t motion, step;
};
// The step numbers have to agree with the cases of st12Tackle's switch. Step 202, for motion 40,
// has no case of its own there and runs through the default branch.
constexpr ChallengeStep kChallengeSteps[] = {
    {368, 32}, {359, 32}, {448, 32}, {765, 32}, {762, 96}, {768, 64}, {769, 64}, {788, 40},
    {927, 206}, {928, 206}, {750, 36}, {556, 36}, {794, 36}, {760, 8}, {40, 202}, {753, 1},
};

// Motion 769 gives 64. Motion 806 is not in the table and would give 0, which is why its starter
// sets state and step itself.
uint16_t actChallengeStep(uint32_t motion) {
    for (const ChallengeStep& c : kChallengeSteps)
        if (c.motion == motion) return c.step;
    return 0;  // the plain contact step
}

namespace {

constexpr uint16_t KEEPER_HOLDS = 11;  // the ball's touch kind while a keeper has it
bool in(uint32_t v, std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids)
        if (v == id) return true;
    return false;
}
int st(int n) { return int(plSteps(n)); }
int32_t skill(const PersonRecord* p) { return resc(p, 0, 23, 29, 20); }
// The header counts the event at half rate, so a value of 9 means frame 18. A motion without a
// header gives 0, and the callers then work with an event at the very start.
int evFrame(uint32_t m) {
    const MotionHeader* h = sysMotionGetHeader(int(m));
    return h ? 2 * int(h->eventFrame) : 0;
}
// Steps to a motion frame at the bank's pace.
int stepsTo(int frame) { return motFramesAtSpeed(float(frame), sysMotionBaseStep()); }
// lowEnough accepts a predicted y at or above this number, so a smaller y is a higher ball.
int32_t stature(const PersonRecord* p) { return hgt(p, 144); }
// The ball's point k steps on is no higher than the stature line.
bool lowEnough(const PersonRecord* p, int k) { return predY(k) >= float(stature(p)); }
// Distances stay squared and the gates are written to match: 82944 is 288 units, 102400 is 320 and
// 262144 is 512.
int64_t d2(float x0, float z0, float x1, float z1) { return mtDistSqInt(x0, z0, x1, z1); }
int64_t d2Pred(float x, float z, int k) { return d2(x, z, mtBall->predX[pk(k)], mtBall->predZ[pk(k)]); }
// The division rounds down: a quarter turn of 16384 over 10 steps gives 1638 a step and leaves 4
// units unturned. Zero or negative steps give 0 instead of a division by zero.
uint16_t divTurn(uint32_t turn, int steps) { return uint16_t(steps > 0 ? turn / uint32_t(steps) : 0); }

// Without a motion controller nothing starts here, yet the caller still goes on to set the
// tackler's state and step.
void startMotion(PersonRecord* p, uint32_t m, float frame, uint8_t mirror, int blendFrames) {
    if (!p->motion) return;
    sysMotionStartAtFrame(p->motion, int(m), frame);
    p->motion->mirror = mirror;
    sysMotionBlendFromPose(p->motion, blendFrames);
}
void challengeWords(PersonRecord* p, int t) {
    p->targetPerson = uint8_t(t);
    p->stateWordB = 1;
    p->stateWordD = 0;
}
void enter(PersonRecord* p, uint16_t step) {
    p->actionState = ACT_12_TACKLE;
    p->actionStep = step;
}

// What the decision reads of the two persons once.
struct Look {
    PersonRecord* p;
    // Null until actTryTackle has picked the target; the helpers read it without a test, so they
    // must run after that choice.
    PersonRecord* t;
    int ti;
    uint32_t a, b;  // angle to the target, to the ball
    uint32_t d;     // squared distance to the target
    // With holder false the ball is loose and t is merely the opponent near it. The other two are
    // set from the motion t is playing.
    bool holder, trick, shield;
};

// The block across the path of a moving ball. The tackler's body is set a quarter turn off the
// line to the ball's predicted point, and the motion reaches out from there.
bool blockChallenge(Look& L) {
    PersonRecord* p = L.p;
    const PersonRecord* t = L.t;
    // Against a trick the look-ahead is drawn anew from 4 to 10 frames, so the same position can
    // be read differently from one try to the next.
    const int k4 = L.trick ? st(mtRandom(7) + 4) : st(10);
    const uint32_t a4 = dirToPred(p, k4);
    const uint32_t u = mtAngleDiffAbs(L.b, a4);
    // The ball's bearing has to shift by 24 to 120 during the look-ahead, which means it crosses
    // in front of him. The speed limit falls with tiredness: at 0 it is 544 * 12 = 6528.
    if (u < 24 || mtAngleDiffAbs(L.b, mtBall->dir) < 64 || mtAngleDiffAbs(p->facing, t->facing) < 64 || u >= 121 || mtBall->speed <= 4096 ||
        p->runSpeed > (544 - int32_t(p->tiredness)) * 12)
        return false;
    const uint8_t side = mtAngleAhead(a4, L.b) ? 1 : 0;
    if (mtAngleDiffAbs(p->facing, dirToPred(p, 0)) >= 57) return false;
    // The mask wraps the result into one full turn: 10000 less a quarter turn is -6384, which
    // becomes 59152.
    const uint32_t dir = (side ? a4 - 16384 : a4 + 16384) & 0xFFFFu;
    const int ev = evFrame(768);
    const int k = stepsTo(ev);
    const Contact ct = contactAt(p, 768, ev, dir, side, k);
    const float cx = BodyPoint[0], cz = BodyPoint[2];
    const int32_t cd = needStep(ct.dist, k);
    const float bx = mtBall->predX[pk(k)], bz = mtBall->predZ[pk(k)];
    // Either test will do: his own position within 256 units of the ball's point, or the motion's
    // contact point within 128. Both are first carried on along his velocity.
    const bool near = d2(p->pos[0] + p->vel[0] * float(st(4)), p->pos[2] + p->vel[1] * float(st(4)), bx, bz) <= 256 * 256 ||
                      d2(cx + p->vel[0] * float(st(2)), cz + p->vel[1] * float(st(2)), bx, bz) <= 128 * 128;
    if (cd >= mtTiredSpeed(p, 6400) || p->runSpeed >= cd + 2560 || !near) return false;
    // Motion 769 serves a ball that will be within 128 units of where he stands now. The speed cd
    // was measured with 768 in both cases.
    const uint32_t m = d2Pred(p->pos[0], p->pos[2], k) < 16384 ? 769 : 768;
    startMotion(p, m, 0.0f, side, 4);
    p->touchMode = 0;
    // A failed skill draw or a ball touched within the last 12 frames slows the motion to 70
    // percent, so the contact comes later than k steps.
    const bool slow = !mtChance(int16_t(skill(p) - 20)) || BallTouchTimer <= float(st(12));
    if (slow && p->motion) p->motion->speed *= 0.7f;
    challengeWords(p, L.ti);
    p->facing = p->wantDir = uint16_t(dir);
    p->kickDir = p->moveDir = uint16_t(ct.pdir);
    p->stateWordC = uint32_t(cd);
    // Slows him toward cd by 1536 at most. With cd 4000, a speed of 6000 becomes 4464 while 5000
    // drops straight to 4000; a tackler slower than cd keeps his speed.
    p->runSpeed = p->runSpeed > cd + 1536 ? p->runSpeed - 1536 : std::min(p->runSpeed, cd);
    p->motionSpeed = cd;
    p->aerialFlag = 2;
    enter(p, actChallengeStep(m));
    return true;
}

// The sweep at a ball that comes against his run, above the stature line and well clear of the
// target. aim is the direction to start from, span the smaller facing difference in 65536ths of a
// turn.
bool hookChallenge(Look& L, uint32_t aim, uint32_t span) {
    PersonRecord* p = L.p;
    const PersonRecord* t = L.t;
    const int k10 = st(10);
    const float bx = mtBall->predX[pk(k10)], bz = mtBall->predZ[pk(k10)];
    if (p->runSpeed < mtTiredSpeed(p, 4352) || p->runSpeed >= (576 - int32_t(p->tiredness)) * 12 || mtBall->speed <= 4096) return false;
    if (d2(t->pos[0], t->pos[2], bx, bz) <= 480 * 480) return false;
    // lowEnough's test reversed: here the ball has to be higher than the stature line.
    if (!(predY(k10) < float(stature(p)))) return false;
    if (mtAngleDiffAbs(L.b, mtBall->dir) < 80 || span > 26624 || mtAngleDiffAbs(p->moveDir, mtBall->dir) < 96) return false;
    const float ahead = float(st(8));
    const uint32_t later = mtAngleTo(p->pos[0], p->pos[2], t->pos[0] + t->vel[0] * ahead, t->pos[2] + t->vel[1] * ahead);
    // The side follows the target's drift, taken from the angle to him now and the angle to where
    // his velocity puts him 8 steps on.
    const uint8_t side = mtAngleAhead(p->angleTo[L.ti], later) ? 1 : 0;
    const uint32_t turn = uint32_t(motTurnRateForDegrees(788, 10, 90));
    const uint32_t dir = (side ? aim - turn : aim + turn) & 0xFFFFu;
    // The last gate, and the costliest to pass over: the motion has to meet the ball within the
    // ten-frame window at his present speed.
    if (!actMotionMeetsBall(p->index, 788, dir, p->runSpeed, side, 0, k10, evFrame(788), sysMotionBaseStep(), 0)) return false;
    // step40 restores a saved state at the motion's end unless this is MT_RESUME_NONE. A leftover
    // value would send the tackler back to an older action.
    p->resumeState = MT_RESUME_NONE;
    p->touchMode = 0;
    challengeWords(p, L.ti);
    p->wantDir = uint16_t(dir);
    startMotion(p, 788, 0.0f, side, 4);
    plTouchRelease(p->index);
    p->aerialFlag = 0;
    // step40 applies this rate through frame 10 and then replaces it with its own, so the turn to
    // dir has to be complete within those ten frames.
    p->turnRate = divTurn(mtAngleDiff(p->facing, dir), st(10));
    enter(p, actChallengeStep(788));
    return true;
}

// The challenge at speed, with 927 when he already faces the aim and 928 when he is 16 or more off
// it. He needs either near sprinting pace or a target within 336 units, whose square is 112896.
bool turnChallenge(Look& L, uint32_t aim) {
    PersonRecord* p = L.p;
    if (p->runSpeed <= mtTiredSpeed(p, 6400)) return false;
    if (!(p->runSpeed >= (576 - int32_t(p->tiredness)) * 12 || L.d < 112897)) return false;
    const uint32_t m = mtAngleDiffAbs(p->facing, aim) < 16 ? 927 : 928;
    const int ev = evFrame(m);
    const int k = st(ev);  // two frames of the half-rate event byte
    const uint8_t side = mtAngleAhead(L.b, p->facing) ? 1 : 0;
    const Contact ct = contactAt(p, int(m), ev, p->facing, side, k);
    // The contact distance is the speed that closes it by the event.
    const int32_t cd = needStep(ct.dist, k);
    if (cd > std::min(p->runSpeed, p->topSpeed) || !lowEnough(p, k)) return false;
    // A ball touched within the last 8 frames leaves both directions as they were, so he cannot
    // adjust to a touch that fresh.
    if (BallTouchTimer >= float(st(8))) {
        p->wantDir = uint16_t(mtAngleStepToward(L.b, p->facing, 2048));
        p->moveDir = uint16_t(mtAngleStepToward(ct.pdir, p->moveDir, uint32_t((skill(p) + 512) * 5)));
    }
    startMotion(p, m, 0.0f, side, 6);
    p->touchMode = 0;
    challengeWords(p, L.ti);
    // Has to follow the adjustment of moveDir above, or the kick direction would keep the old
    // course.
    p->kickDir = p->moveDir;
    p->aerialFlag = 0;
    if (BallTouchTimer < float(st(20)) && ((prm(p, 10) >> 23) & 127u) < 90) {
        p->touchMode = 3;
        if (p->motion) p->motion->speed *= 0.8f;
        p->aerialFlag = 2;
    }
    // cd is not above runSpeed after the gate, so this can only brake, by 1024 at most: 7000 with
    // cd 5000 becomes 5976.
    p->runSpeed += std::clamp(cd - p->runSpeed, -1024, 1024);
    p->turnRate = divTurn(mtAngleDiff(p->facing, p->wantDir), k);
    enter(p, actChallengeStep(m));
    return true;
}

// The challenge at the ball's point ten frames on, run when actCanPressHolder agreed. It settles
// motion and direction first, then asks whether his speed can cover the distance.
bool slideKind(Look& L, bool far) {
    PersonRecord* p = L.p;
    const PersonRecord* t = L.t;
    const int k10 = st(10);
    uint32_t w = dirToPred(p, k10);
    const uint8_t side = mtAngleAhead(w, p->facing) ? 1 : 0;
    uint32_t m = 750;
    Contact ct = contactAt(p, int(m), evFrame(m), w, side, k10);
    // Motion 750 is measured first, and 556 takes over when its contact lies too far off for his
    // pace.
    if (ct.dist > float(p->runSpeed + 1024)) m = 556;
    if (BallTouchTimer <= float(st(10)) && mtAngleDiffAbs(w, p->facing) >= 16) w = mtAngleStepToward(w, p->facing, 4096);
    if (mtAngleDiffAbs(w, p->moveDir) >= 80) return false;
    // The holder may be farther from the ball's point than the tackler, but by no more than 409600
    // in squared distance.
    if (d2Pred(t->pos[0], t->pos[2], k10) > d2Pred(p->pos[0], p->pos[2], k10) + 409600) return false;
    if (!lowEnough(p, k10)) return false;
    // Measured again because the motion and the direction may both have changed since the first
    // call. BodyPoint from this call is what the stateWordF test below reads.
    ct = contactAt(p, int(m), evFrame(m), w, side, k10);
    const int32_t need = needStep(ct.dist, k10);
    // A fast tackler plans on 95 percent of his speed, so 6000 gives 5700; a slower one plans on
    // 512 more than he has. The skill floor comes next, and the turn and tiredness limits come
    // last so that they outrank it.
    int32_t plan = p->runSpeed > mtTiredSpeed(p, 4864) ? p->runSpeed * 95 / 100 : p->runSpeed + 512;
    plan = std::max(plan, 2 * skill(p) + 2048);
    plan = plTurnSpeedLimit(p->index, w, p->moveDir, plan, 64);
    plan = std::min(plan, mtTiredSpeed(p, 7424));
    const uint32_t turn = mtAngleDiffAbs(w, p->moveDir);
    const bool fastNeed = p->runSpeed > mtTiredSpeed(p, 4864) && need > plan * 95 / 100;
    // A sharp turn is refused outright. A moderate one, from 16 up, is refused only when a fast
    // tackler would need over 95 percent of the planned speed as well.
    if (plan < need || turn >= 64 || (turn >= 16 && fastNeed)) return false;
    if (far && mtChance(int16_t(skill(p) - 20))) m = 794;
    startMotion(p, m, 0.0f, side, 4);
    challengeWords(p, L.ti);
    p->touchMode = far ? 3 : 0;
    p->aerialFlag = far ? 2 : 0;
    p->wantDir = uint16_t(w);
    p->moveDir = uint16_t(ct.pdir);
    // need wins over the plan, since below it the contact would come short of the ball.
    p->runSpeed = std::max(need, std::min(p->runSpeed, plan));
    if (t->runSpeed < (448 - int32_t(t->tiredness)) * 12 &&
        d2(BodyPoint[0], BodyPoint[2], t->pos[0], t->pos[2]) >= 400 * 400)
        p->stateWordF = 1;
    enter(p, actChallengeStep(m));
    return true;
}

// The challenge from close by, keeping his present facing. It needs ok from actCanPressHolder and
// a tackler who is not already in a stepping motion.
bool standChallenge(Look& L, bool ok, uint32_t span) {
    PersonRecord* p = L.p;
    const PersonRecord* t = L.t;
    const bool ballSide = mtAngleAhead(L.b, p->angleTo[L.ti]) == mtAngleAhead(p->facing, p->angleTo[L.ti]);
    // Refuses in one case: a trick is on, the last touch is more than 8 frames old, the target is
    // within 320 units and nearly straight ahead, and ball and facing lie on the same side of him.
    if (!(!L.trick || BallTouchTimer <= float(st(8)) || L.d > 102400 || mtAngleDiffAbs(p->facing, p->angleTo[L.ti]) > 16 ||
          !ballSide))
        return false;
    if (mtMotionIn(mtMotionIdOf(p), MOTIONS_STEP) || !ok) return false;
    p->touchMode = 0;
    challengeWords(p, L.ti);
    p->stateWordF = 1;
    p->wantDir = p->facing;
    // Starts 1024 above the faster of the two. With target 5000 and tackler 6000 that is 7024, and
    // a close, slow target cuts it to 6536. The tiredness floor is applied last, so it overrides
    // both caps.
    int32_t c = std::max(t->runSpeed + 1024, p->runSpeed + 1024);
    if (L.d < 65536 && t->runSpeed < mtTiredSpeed(p, 6400)) c = std::min(c, t->runSpeed + 1536);
    c = std::min(c, p->topSpeed - 1300 + 8 * skill(p));
    c = std::max(c, mtTiredSpeed(p, 6400));
    p->stateWordC = uint32_t(c);
    const uint8_t side = mtAngleAhead(p->angleTo[L.ti], p->facing) ? 1 : 0;
    if (span < 96 || L.d < 73985) {
        startMotion(p, 760, 0.0f, side, 6);
        if (p->motion) p->motion->speed *= 1.3f;
        enter(p, actChallengeStep(760));
    } else {
        // Motion 40 takes the opposite mirror to 760 for the same side.
        startMotion(p, 40, 0.0f, side ^ 1u, 6);
        enter(p, actChallengeStep(40));
    }
    p->aerialFlag = 0;
    return true;
}

// The last resort, a single step toward the ball's point a10. A tackler at 2048 or slower may step
// in any direction; a faster one has to face and move that way already.
bool stepChallenge(Look& L, uint32_t a10) {
    PersonRecord* p = L.p;
    const PersonRecord* t = L.t;
    if (!(p->runSpeed <= 2048 || (mtAngleDiffAbs(p->facing, a10) < 40 && mtAngleDiffAbs(a10, p->moveDir) < 48))) return false;
    const uint8_t mirror = uint8_t(prm(p, 0) & 1u);
    const int k10 = st(10);
    const Contact ct = contactAt(p, 448, evFrame(448), a10, mirror, k10);
    // As a speed, like the speed it is set to: the one that closes it in time.
    int32_t dist = needStep(ct.dist, k10);
    // Facing the same way as the target takes 2048 off the speed needed. The result can be
    // negative, which the max with 0 below absorbs: 1500 becomes -548 and he stops.
    if (mtAngleDiffAbs(p->facing, t->facing) <= 32) dist -= 2048;
    int32_t limit = plTurnSpeedLimit(p->index, ct.pdir, p->moveDir, p->topSpeed, 64);
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= 80) limit = 512;
    if (mtMotionIdOf(t) == 111) limit = mtTiredSpeed(p, 6400);
    if (dist > limit || p->runSpeed >= limit + 1536) return false;
    if (!(p->runSpeed < 1536 || mtAngleDiffAbs(ct.pdir, p->moveDir) <= 32)) return false;
    plTurnFacingForMotion(p->index);
    // He gains at most 2048 in one start, even when the contact would need more.
    p->runSpeed = std::min(p->runSpeed + 2048, std::max(dist, 0));
    p->motionSpeed = p->runSpeed;
    // The choice matters at the end: step32 lets 765 finish in a stand, while 448 may be held off
    // first when he faces away from the ball.
    const uint32_t m = mtChance(int16_t(skill(p))) ? 765 : 448;
    startMotion(p, m, 0.0f, mirror, 4);
    challengeWords(p, L.ti);
    p->touchMode = 0;
    p->wantDir = uint16_t(a10);
    p->turnRate = divTurn(mtAngleDiff(p->facing, a10), st(10));
    p->moveDir = uint16_t(ct.pdir);
    enter(p, actChallengeStep(m));
    return true;
}

}  // namespace

// Returns 1 as soon as a challenge has started and 0 when none fits. The order is the priority:
// running challenges from afar, the block, then the press or the sweeps, and last the stand and
// the step.
int actTryTackle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtBall->touchKind == KEEPER_HOLDS || taiTeamLacksBall(p->index) == 0) return 0;
    if (in(mtMotionIdOf(p), {693, 695})) return 0;
    Look L{p, nullptr, 0, 0, 0, 0, BallHolder != 0, false, false};
    if (L.holder) {
        L.t = mtPerson(BallHolder);
    } else {
        // With a loose ball the first active person of the other side stands in as target,
        // provided the ball is close to him.
        L.t = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
        if (L.t->distSqToBall > 82944) return 0;  // 288 units
    }
    L.ti = L.t->index;
    if (taiIsPersonBusy(L.ti)) return 0;
    PersonRecord* t = L.t;
    L.a = p->angleTo[L.ti];
    L.d = p->distTo[L.ti];
    L.b = p->angleToBall;
    // Running fast and looking away from a ball touched within the last 4 frames, he has no time
    // to react.
    if (BallTouchTimer <= float(st(4)) && p->runSpeed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->facing, L.b) >= 24) return 0;
    const uint32_t tm = mtMotionIdOf(t);
    L.trick = (tm == 89 && mtAngleDiffAbs(L.b, mtBall->dir) >= 120) || (tm >= 100 && tm <= 102) || tm == 567;
    L.shield = tm == 111 || tm == 819;
    // When the target is much farther from the ball than the tackler there is nobody to challenge.
    // The same test returns below with 65536, so the distant challenges and the block get the
    // wider margin.
    if (int64_t(t->distSqToBall) > int64_t(p->distSqToBall) + 262144) return 0;

    if (L.d >= 102400) {
        if (actTryChallenge368(p->index, L.ti) || actTryChallenge359(p->index)) return 1;
        // Skill sets the pace of motion 762: at skill 50 the factor is 1000 * 0.001, the bank's
        // own pace, and at 100 it is 1.1 times that.
        const float factor = float(2 * skill(p) + 900) * sysMotionBaseStep() * 0.001f;
        if (actTryChallenge762(p->index, L.ti, factor)) return 1;
    }
    if (L.holder && blockChallenge(L)) return 1;

    // The challenges below start from his facing, so a run 48 or more off it rules them out.
    if (p->runSpeed > 2048 && mtAngleDiffAbs(p->facing, p->moveDir) >= 48) return 0;
    if (int64_t(t->distSqToBall) > int64_t(p->distSqToBall) + 65536) return 0;

    const uint32_t a10 = dirToPred(p, st(10));
    const bool far = mtAngleDiffAbs(a10, p->facing) >= 48;
    // When the ball's predicted point is too far round, he aims at the ball where it is now.
    const uint32_t aim = far ? L.b : a10;
    const uint32_t ref = mtAngleDiffAbs(t->facing, mtBall->dir) < 80 ? mtBall->dir : t->facing;
    // Both in full units: the gates below compare it with 18431 and 20479.
    const uint32_t span = std::min(mtAngleDiff(L.b, ref), mtAngleDiff(p->facing, t->facing));
    const int ok = actCanPressHolder(p->index, L.ti, aim, L.a, L.d, t->distSqToBall);

    if (!ok) {
        const uint32_t off = mtAngleDiff(p->facing, aim);
        // Skill shortens the wait after a touch: 60 asks for more than 6 frames, 90 for more than
        // 5. The angle 20479 is about 112 degrees, and 18431, about 101, is enough when the target
        // is over 336 units away.
        const bool open = !L.trick && !L.shield && BallTouchTimer > float(st(8 - skill(p) / 30)) &&
                          (mtAngleDiffAbs(p->moveDir, t->moveDir) >= 32 || mtAngleDiffAbs(aim, L.a) >= 32) && mtAngleDiffAbs(L.b, p->facing) < 65 &&
                          off < 12288 && (span > 20479 || (span > 18431 && L.d > 112896));
        if (open || off <= 12288) {
            if (hookChallenge(L, aim, span)) return 1;
            if (turnChallenge(L, aim)) return 1;
        }
    } else if (slideKind(L, far)) {
        return 1;
    }
    if (standChallenge(L, ok != 0, span)) return 1;
    if (stepChallenge(L, a10)) return 1;
    return 0;
}

int actCanPressHolder(int tackler, int holder, uint32_t dir, uint32_t holderAngle, uint32_t d, uint32_t ballDist2) {
    const PersonRecord* p = mtPerson(uint32_t(tackler));
    const PersonRecord* h = mtPerson(uint32_t(holder));
    // A slow holder must not be rushed: under 2560 the tackler may come at 4096 at most. 262144 is
    // 512 units between holder and ball.
    if (p->runSpeed < 1024 || !(h->runSpeed >= 2560 || p->runSpeed <= 4096) || ballDist2 > 262144) return 0;
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, dir) >= 40) return actTryIntercept806(tackler);
    // A faster tackler this far off his aim has already returned above, so this placing serves
    // speeds up to mtTiredSpeed(p, 4352).
    if (d <= 97344 && mtAngleDiffAbs(p->facing, h->facing) < 52 && mtAngleDiffAbs(p->facing, holderAngle) < 66 &&
        mtAngleDiffAbs(p->moveDir, dirToPred(p, st(8))) < 16 && mtAngleDiffAbs(p->facing, dir) > 40)
        return 1;
    return 0;
}

int actTryIntercept806(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!(BallTouchTimer < float(st(8))) || BallHolder == 0) return 0;
    const int ev = evFrame(806);
    const int k = stepsTo(ev);
    const uint8_t side = mtAngleAhead(p->angleToBall, p->facing) ? 1 : 0;
    const Contact ct = contactAt(p, 806, ev, p->facing, side, k);
    const int32_t need = needStep(ct.dist, k);
    // The needed speed becomes his run speed directly, without a gradual change, so top speed is
    // the one limit on it.
    if (need > p->topSpeed) return 0;
    startMotion(p, 806, 0.0f, side, 4);
    p->runSpeed = need;
    p->moveDir = uint16_t(ct.pdir);
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = 129;
    return 1;
}

int actTryChallenge368(int tackler, int holder) {
    PersonRecord* p = mtPerson(uint32_t(tackler));
    const PersonRecord* h = mtPerson(uint32_t(holder));
    if (taiIsPersonBusy(p->index)) return 0;
    if (mtAngleDiffAbs(p->angleTo[h->index], p->moveDir) >= 48 || h->runSpeed > mtTiredSpeed(p, 4352)) return 0;
    // A first rough gate, 704 units to where the holder will be 16 frames on. The exact test with
    // the contact point follows.
    const float f16 = float(st(16));
    if (d2(p->pos[0], p->pos[2], h->pos[0] + h->vel[0] * f16, h->pos[2] + h->vel[1] * f16) >= 495616) return 0;
    if (mtAngleDiffAbs(taiGetBodyAngle(p->index), taiGetBodyAngle(h->index)) >= 96) return 0;
    // Where he will be when the challenge's foot gets there: the event frame
    // (twice the header's half-frame count) of his velocity on.
    const float fe = float(evFrame(368));
    const float hx = h->pos[0] + h->vel[0] * fe, hz = h->pos[2] + h->vel[1] * fe;
    if (mtAngleDiffAbs(taiGetBodyAngle(p->index), mtAngleTo(p->pos[0], p->pos[2], hx, hz)) >= 16) return 0;
    mtMotionContactPoint(p, 368, evFrame(368), p->facing, p->motion ? p->motion->mirror : 0);
    const float dx = hx - BodyPoint[0], dz = hz - BodyPoint[2];
    const int32_t need = needStep(std::sqrt(dx * dx + dz * dz), stepsTo(evFrame(368)));
    // He may fall short by 1024 and still start; his run speed is left as it is.
    if (need > p->runSpeed + 1024) return 0;
    startMotion(p, 368, 0.0f, p->motion ? p->motion->mirror : 0, 4);
    p->targetPerson = uint8_t(h->index);
    enter(p, actChallengeStep(368));
    return 1;
}

int actTryChallenge359(int tackler) {
    PersonRecord* p = mtPerson(uint32_t(tackler));
    if (taiIsPersonBusy(p->index) || !actTackleCalls.holderOnBall(p->index) || BallHolder == 0) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    // Works on a holder at jogging pace, with the tackler at least 1025 faster so that he can draw
    // level.
    if (h->runSpeed <= 1024 || h->runSpeed >= 3840 || p->runSpeed < h->runSpeed + 1025) return 0;
    if (mtAngleDiffAbs(p->facing, p->moveDir) >= 32) return 0;
    // The point 64 units beside the holder's path, on the tackler's side.
    const uint8_t side = mtAngleAhead(h->angleTo[p->index], h->moveDir) ? 1 : 0;
    // A quarter turn from the holder's course, to the side the tackler is on.
    const uint32_t beside = (side ? h->moveDir + 16384 : h->moveDir - 16384) & 0xFFFFu;
    const float px = h->pos[0] + float(mtCosMul(beside, 64)), pz = h->pos[2] + float(mtNegSinMul(beside, 64));
    if (mtAngleDiffAbs(taiGetBodyAngle(h->index), mtAngleTo(h->pos[0], h->pos[2], px, pz)) >= 64) return 0;
    const int ev = evFrame(359);
    mtMotionContactPoint(p, 359, ev, p->facing, p->motion ? p->motion->mirror : 0);
    const uint32_t cdir = mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz);
    if (mtAngleDiffAbs(cdir, p->moveDir) >= 16) return 0;
    const float dx = px - BodyPoint[0], dz = pz - BodyPoint[2];
    const int32_t need = needEvent(p->index, std::sqrt(dx * dx + dz * dz), 359, 0, ev, sysMotionBaseStep());
    if (need > mtTiredSpeed(p, 6400)) return 0;
    startMotion(p, 359, 0.0f, p->motion ? p->motion->mirror : 0, 4);
    p->motionSpeed = need;
    p->moveDir = uint16_t(cdir);
    // step32 measures the holder against this stored point and lets the tackler go for the ball
    // once he is 288 units or more from it.
    p->targetX = px;
    p->targetZ = pz;
    p->turnRate = divTurn(mtAngleDiff(p->facing, cdir), stepsTo(ev));
    p->targetPerson = uint8_t(h->index);
    enter(p, actChallengeStep(359));
    return 1;
}

int actTryChallenge762(int tackler, int holder, float speedFactor) {
    PersonRecord* p = mtPerson(uint32_t(tackler));
    if (BallHolder == 0) return 0;
    const PersonRecord* h = mtPerson(uint32_t(holder));
    if (mtMotionIdOf(h) == 819 || mtAngleDiffAbs(p->angleToBall, p->angleTo[h->index]) < 9) return 0;
    const int ev = evFrame(762);
    // Steps are counted at the pace the motion will really run at, the one set on it below; a
    // factor of 0 or less falls back to the bank's pace for the count.
    const int k = motFramesAtSpeed(float(ev), speedFactor > 0.0f ? speedFactor : sysMotionBaseStep());
    const uint32_t toBall = dirToPred(p, k);
    const uint8_t mirror = mtAngleAhead(h->facing, p->facing) ? 0 : 1;
    const Contact ct = contactAt(p, 762, ev, toBall, mirror, k);
    const int32_t need = needStep(ct.dist, k);
    if (mtAngleDiffAbs(ct.pdir, toBall) >= 48 || need > mtTiredSpeed(p, 5888)) return 0;
    // At contact the ball has to be at least 288 units from the holder and, by the test further
    // down, at most 288 from the tackler.
    if (d2Pred(h->pos[0], h->pos[2], k) < 288 * 288) return 0;
    // The holder has to run at about the speed the tackler needs: for a need of 4000, from 1952 to
    // 5023.
    if (h->runSpeed < need - 2048 || h->runSpeed >= need + 1024) return 0;
    if (h->runSpeed >= mtTiredSpeed(p, 4864) || p->runSpeed >= mtTiredSpeed(p, 4864)) return 0;
    if (d2Pred(p->pos[0], p->pos[2], k) > 288 * 288 || predY(k) <= -4096.0f) return 0;
    if (mtAngleDiffAbs(p->facing, toBall) >= 64 || mtAngleDiffAbs(p->moveDir, ct.pdir) >= 20 || mtAngleDiffAbs(p->facing, p->moveDir) >= 16) return 0;
    plTurnFacingForMotion(p->index);
    startMotion(p, 762, 0.0f, mirror, 6);
    if (p->motion) p->motion->speed = speedFactor;
    p->touchMode = 0;
    p->targetPerson = BallHolder;
    p->runSpeed = p->motionSpeed = need;
    p->moveDir = uint16_t(ct.pdir);
    p->stateWordB = 1;
    p->stateWordD = 0;
    p->aerialFlag = 0;
    p->turnRate = divTurn(mtAngleDiff(p->facing, ct.pdir), k);
    enter(p, actChallengeStep(762));
    return 1;
}

int actTryChallenge753(int person, int flag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    // The lunge can leave motion 192 at frame 8 alone, so a caller that skips that frame misses
    // the chance.
    if (!c || c->motionId != 192 || int(c->frame) != 8 || BallHolder == 0) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    if (h->side == p->side) return 0;
    const SquadParamRecord* sq = mtPersonSquad(p);
    if ((sq && sq->unavailable) || p->formationPos >= 24) return 0;
    // A tired lunger only tries one time in ten.
    if (taiGetStaminaPercent(p->index) < 20 && mtRandom(10) != 0) return 0;
    const int kind = recPeriodKind();
    if (kind == 0 || kind == 3) return 0;
    // The signs are dropped, so the lunge is barred at both ends of the ground.
    if (std::fabs(mtBall->pos[0]) >= 8921.0f && std::fabs(mtBall->pos[2]) < 4840.0f) return 0;
    if (mtAngleDiff(mtBall->dir, p->angleToBall) > 27306) return 0;  // under 150 degrees
    constexpr int kAhead = 24;  // the ball's point 24 steps on, the lunge's own frame count
    const uint32_t a = dirToPred(p, kAhead);
    const uint8_t side = mtAngleAhead(a, p->facing) ? 1 : 0;
    const uint32_t turn = mtAngleDiff(p->facing, a);
    // The lunge also has to take the opposite mirror to the turn it comes out of.
    if (turn < 20025 || turn > 26396 || side == c->mirror) return 0;  // 110 to 145 degrees
    const Contact ct = contactAt(p, 753, kAhead, a, side, kAhead);
    const int32_t need = needStep(ct.dist, kAhead);
    const MotionHeader* hd = sysMotionGetHeader(753);
    // Without a header the limit falls to 1024.
    if (need > (hd ? int32_t(hd->speedWord) : 0) + 1024) return 0;
    startMotion(p, 753, 0.0f, side, 4);
    p->runSpeed = need;
    p->targetX = mtBall->predX[pk(kAhead)];
    p->targetZ = mtBall->predZ[pk(kAhead)];
    p->wantDir = uint16_t(a);
    p->turnRate = uint16_t(turn / kAhead);
    p->moveDir = uint16_t(ct.pdir);
    // step1 turns at the rate above until this frame and then changes to its own: a turn of 22000
    // gives 916 a frame for 24 frames.
    p->markFrame = kAhead;
    p->stateWordB = 1;
    p->targetPerson = BallHolder;
    // With flag 0 the motion and the fields are set but state and step stay as they were, for the
    // caller to choose.
    if (flag) enter(p, actChallengeStep(753));
    return 1;
}
