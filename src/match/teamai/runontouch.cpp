// The run-on touch: the person plays the arriving ball on in his stride when
// nothing of his run, the ball or the nearest opponent speaks against it.
#include "match/teamai/runontouch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/common/routines.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t kTurnBack = 0x200, kDash = 0x800;  // both held: the pad asks for a turn, not a touch
constexpr uint16_t kRunOnStep = 112;

// The table covers 0 to 32. Negative counts use entry 0 and longer ones are computed.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n < 0 ? 0 : n]) : taiFramesToSteps(n); }
// Clamps to the last predicted point, so a contact later than the path reads its end; an empty
// path gives 0.
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 || last < 0 ? 0 : k > last ? last : k;
}
int strongFoot(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int(mtAbilityBits(sq->ability, ABIL_A0_FLAG)) : 0;
}
// The reach height of the person's body: negative upwards, scaled by stature.
int32_t reachHeight(const PersonRecord* p, int32_t n) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    // A body size of 35 gives exactly -n; bigger values reach higher, which is further below zero.
    return (-148 - a) * n / 183;
}

struct RunOn {
    PersonRecord* p;
    int motion;
    int k;       // the prediction entry of the contact
    float step;  // the run's frame step
    uint32_t contactDir = 0;
    int32_t need = 0;
};

// The speed that brings the motion's contact point onto the ball at entry k
// by its event; -1 when the motion has no frames to the event.
int32_t needSpeed(RunOn& r, uint32_t dir, int mirror) {
    // Fills the shared BodyPoint, which is read here and again by the caller's opponent test, so
    // no other contact point may be computed in between.
    mtMotionContactPoint(r.p, r.motion, 0, uint16_t(dir), uint8_t(mirror));
    const float bx = mtBall->predX[r.k], bz = mtBall->predZ[r.k];
    r.contactDir = mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz);
    const int32_t d = int32_t(std::sqrt(mtDistSqExact(BodyPoint[0], BodyPoint[2], bx, bz)));
    const int32_t frames = actFramesToMotionEvent(r.p->index, r.motion, 0.0f, r.k, r.step);
    if (frames <= 0) return -1;
    r.need = int32_t(float(d) * mtFrameRateFactor * 256.0f / float(frames));
    return r.need;
}
}  // namespace

// The function changes the person only after every test has passed; each return of 0 comes before
// its first write to him.
int taiTryRunOntoBall(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if ((p->heldWord & kTurnBack) && (p->heldWord & kDash)) return 0;
    if (!p->motion) return 0;
    const int cur = int(p->motion->motionId);
    const int32_t t12 = 12 * int32_t(p->tiredness);
    // Tiredness lowers the speed at which the longer stride 48 is chosen: 4352 when fresh, 3152 at
    // a tiredness of 100.
    RunOn r{p, cur == 46 ? 372 : p->runSpeed > 4352 - t12 ? 48 : 47, 0, actRunFrameStep(person)};
    r.k = pathIndex(actFramesToEvent(r.motion, r.step));
    const int own = p->side & 1;
    const bool lacks = taiTeamLacksBall(person) == 1;
    const bool first = taiSideActivePair[own][0] == p->index;
    const uint32_t face = mtAngleDiffAbs(p->facing, dir);
    // Every clause must hold. The ball must be loose or his own, and the direction close to his
    // facing, closer still at high speed. When his side lacks the ball, he must also be its first
    // active player.
    const bool ok =
        (cur != 24 || plOppNearestDistSqTo(person, mtBall->predX[r.k], mtBall->predZ[r.k]) > 0xffffu) &&
        mtBall->touchKind != 12 && (!lacks || first) && (BallHolder == p->index || BallHolder == 0) &&
        (p->controlByte == 0 || p->actionState != ACT_27_RECEIVE_RUN) &&
        (!lacks || mtBall->speed < 0x6000 || mtAngleDiffAbs(dir, mtBall->dir) <= 31) &&
        (cur == 802 || BallTouchTimer > float(steps(16))) && face <= 47 &&
        (p->runSpeed < 6400 - t12 || face <= 15) &&
        (BallHolder != 0 || BallTouchTimer > float(steps(28)) || (!lacks && mtBall->touchKind == 1));
    if (!ok) return 0;

    const uint8_t o = taiSideActivePair[own ^ 1][0];
    // The other side's slot may hold no valid person, so op is used only behind this flag.
    const bool oValid = o >= 1 && o <= 22;
    const PersonRecord* op = mtPerson(o);
    if (oValid && op->distSqToBall < p->distSqToBall) return 0;
    // Heights are negative upwards, so at contact the ball may be no higher than his scaled reach
    // of 48.
    if (!(mtBall->predY[r.k] >= float(reachHeight(p, 48)) && mtBall->predVertSpeed[r.k] < 1505)) return 0;

    int mirror;
    if (r.motion == 372)
        mirror = p->motion->mirror & 1;
    else if (BallHolder == p->index || mtAngleDiffAbs(p->angleToBall, dir) <= 32)
        mirror = strongFoot(p);
    else
        mirror = uint16_t(p->angleToBall - dir) <= 32768 ? 1 : 0;

    if (needSpeed(r, dir, mirror) < 0) return 0;
    // For a loose ball, an opponent within 512 units of the contact point stops the touch unless
    // he faces much the same way as the touch. A pass receiver skips this test.
    if (BallHolder == 0 && p->actionState != ACT_11_PASS_RECEIVER && oValid &&
        !(mtDistSqExact(op->pos[0], op->pos[2], BodyPoint[0], BodyPoint[2]) >= double(0x40000) ||
          mtAngleDiffAbs(op->facing, dir) <= 47))
        return 0;
    if (r.motion == 47 && r.need > p->runSpeed + 1024) {
        r.motion = 48;  // the longer stride for a ball further on
        // The longer stride has its own contact point and event time, so the needed speed is
        // worked out again; the prediction entry stays the same.
        if (needSpeed(r, dir, mirror) < 0) return 0;
    }
    const int32_t limit = plTurnSpeedLimit(person, r.contactDir, p->moveDir, std::max(p->runSpeed + 2048, int32_t(3072)), 64);
    // The needed speed must suit his present one: when fresh and running at 6000 it must be above
    // 1904 and at most 6400. The turn limit and his top speed can lower that ceiling.
    if (!(r.need <= 6400 - t12 && r.need <= limit && r.need <= p->runSpeed + 1024 && p->runSpeed < r.need + 4096 &&
          actMotionMeetsBall(person, r.motion, dir, p->runSpeed * 9 / 10, mirror, 0, r.k, 10, r.step, 0) != 0 &&
          r.need <= p->topSpeed))
        return 0;

    sysMotionStart(p->motion, r.motion, 0);
    p->kickAlter = 0;
    p->motion->speed = actFramesToEventPer(person, r.k);
    sysMotionBlendFromPose(p->motion, 6);
    p->motion->mirror = uint8_t(mirror);
    plBallTouch(person, dir, 0, r.k, 0);
    p->kickDir = uint16_t(dir);
    p->turnRate = uint16_t(actTurnPerStep(person, dir, r.k));
    // Called before the state and step are overwritten, while the person still carries the ones he
    // came from.
    plSaveResumeState(person);
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = kRunOnStep;
    return 1;
}
