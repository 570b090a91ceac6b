// Meeting the ball with a motion.
#include "match/actions/common/ballmeet.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/shared.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// Steers a person so a motion's contact point reaches the ball's predicted path, and shifts the
// body's height toward it. The steering rewrites runSpeed and moveDir, while the height functions
// write velY and sometimes pos[1]. They work from the running motion's frame and header and from
// the predicted path in mtBall, whose indices are clamped before each read. The frame queries read
// the meet results kept in mtBall, and the run direction is picked by a chain of tests where the
// first match wins.
float bankStep() {
    const float b = sysMotionBaseStep();
    return b > 0.0f ? b : 1.0f;
}

// Every index into the predicted path stays on it.
int onPath(int k) {
    // With 60 path points, index 75 becomes 59. A path of one point or none yields 0, as does a
    // negative index.
    const int last = ballPathLength() - 1;
    if (last <= 0 || k < 0) return 0;
    return k > last ? last : k;
}

uint32_t dirToPred(const PersonRecord* p, int k) {
    const int i = onPath(k);
    return mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
}

// Doubled to the scale of c->frame. Without a header the event counts as frame 0, so callers treat
// it as passed once the motion has advanced.
int eventFrame2(const MotionCtrl* c) {
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    return h ? 2 * int(h->eventFrame) : 0;
}

}  // namespace

void actSteerToBallMeet(int person, int frame) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    // Shortly after someone else's touch the ball is still the toucher's.
    if (LastToucherHistory[0] != person && !(float(FrameStepTable[16]) < BallTouchTimer)) return;
    const int m = c->motionId;
    mtMotionContactPoint(p, m, frame, p->wantDir, c->mirror);
    plContactOffset(person, m, p->wantDir, c->mirror);
    const int t = actStepsToFrame(person, float(frame));
    // Kept before plTouchRelease, since the limits and the turn below are measured from the speed
    // and direction held on entry.
    const int32_t oldSpeed = p->runSpeed;
    const uint32_t oldDir = p->moveDir;

    if (taiIsMotionInGroupA(m)) {
        plContactForMotion(person, m, p->wantDir, c->mirror, c->frame, t, c->speed);
        if (mtAngleDiffAbs(ContactDir, p->moveDir) >= 16) return;
        if (ContactSpeed > p->motionSpeed) ContactSpeed = p->motionSpeed;
        plTouchRelease(person);
        // A result above topSpeed is dropped for the old speed. Otherwise the change is bounded:
        // from 3000 it stays within 1976 to 3512.
        if (p->runSpeed > p->topSpeed) {
            p->runSpeed = oldSpeed;
        } else {
            if (p->runSpeed > oldSpeed + 512) p->runSpeed = oldSpeed + 512;
            if (oldSpeed > 1024 && p->runSpeed < oldSpeed - 1024) p->runSpeed = oldSpeed - 1024;
        }
        p->moveDir = uint16_t(mtAngleApproachScaled(p->moveDir, oldDir, 256));
        return;
    }

    const int k = onPath(t);
    const float px = mtBall->predX[k], pz = mtBall->predZ[k];
    const uint32_t d = mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz);
    if (mtAngleDiffAbs(d, p->moveDir) >= 16) return;
    const double dx = double(px) - double(BodyPoint[0]), dz = double(pz) - double(BodyPoint[2]);
    // The divisor t + 1 keeps a contact due at step 0 from dividing by zero.
    const double dist = std::trunc(std::sqrt(dx * dx + dz * dz));
    // Distance x rate factor passes 32 bits on a far point.
    int64_t s = int64_t(dist * double(plSpeedScale())) / (t + 1);
    // This path only holds or lowers the speed.
    if (s > oldSpeed) s = oldSpeed;
    // From 3000, a wanted 1500 becomes 1976. At 1024 or below there is no lower bound.
    if (oldSpeed > 1024 && s < oldSpeed - 1024) s = oldSpeed - 1024;
    p->runSpeed = int32_t(s);
    p->moveDir = uint16_t(mtAngleApproachScaled(d, p->moveDir, 256));
}

void actSteerBeforeEvent(int person) {
    const MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return;
    const int e = eventFrame2(c);
    if (float(e) > c->frame) actSteerToBallMeet(person, e);
}

int32_t actBallMeetFrames(int person) {
    if (person <= 0 || person >= MT_PERSONS) return 2147483647;
    const int otherFirst = person <= 11 ? 12 : 1;
    // Either call leaves its answer in the shared mtBall->meetFrames, so a query for another
    // person can replace it; copy the value before comparing two persons.
    if (!taiRestoreReachPrediction(person, otherFirst)) plBallMeetPointCached(person);
    return mtBall->meetFrames;
}

int32_t actBallPredFramesCapped() {
    const int32_t last = taiFramesToSteps(224) - 1;
    return mtBall->meetSteps < last ? mtBall->meetSteps : last;
}

uint32_t actChooseRunDir(int person, uint32_t dir, int count) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    const int m = c ? c->motionId : -1;
    const uint32_t facing = p->facing, ballAngle = p->angleToBall, ballDir = mtBall->dir;
    if (m == 46) return facing;
    if (mtAngleDiffAbs(facing, p->moveDir) <= 32 && p->runSpeed > mtTiredSpeed(p, 3584)) {
        if (mtAngleDiffAbs(ballAngle, facing) <= 48) return p->moveDir;
        if (mtAngleDiffAbs(ballDir, facing) <= 32 && mtAngleDiffAbs(dirToPred(p, FrameStepTable[16]), facing) <= 32) return p->moveDir;
    }
    if ((m == 374 || m == 375 || m == 463 || m == 464) && c->frame >= 6.0f) {
        // Halfway from the ball to where it will be, the shorter way round.
        const int32_t half = int32_t(int16_t(uint16_t(dirToPred(p, count) - ballAngle))) / 2;
        // With ballAngle 65280 and a predicted direction of 256, the signed difference is 512,
        // half is 256, and the mask wraps 65536 to 0.
        return (ballAngle + uint32_t(half)) & 0xFFFFu;
    }
    if (mtAngleDiffAbs(ballAngle, ballDir) >= 120 && mtAngleDiffAbs(ballAngle, facing) <= 16) return ballAngle;
    const int n = onPath(count);
    uint32_t d = dirToPred(p, n);
    // The earliest path point close to both dir and facing wins; if none fits, the direction to
    // point n stands.
    for (int i = 0; i <= n; i++) {
        const uint32_t di = dirToPred(p, i);
        if (mtAngleDiffAbs(di, dir) <= 32 && mtAngleDiffAbs(di, facing) <= 40) {
            d = di;
            break;
        }
    }
    const uint32_t a = mtAngleDiffAbs(facing, d), b = mtAngleDiffAbs(facing, ballAngle);
    // With b 10 and a 25, a runSpeed of 3500 gives ballAngle, while 2000 normally falls through to
    // d because 25 is below 40.
    if (b <= 32 && ((p->runSpeed > 3072 && a >= 20) || (a >= 32 && a <= 64 && mtAngleDiffAbs(ballAngle, ballDir) >= 96)))
        return ballAngle;
    return a < 40 ? d : facing;
}

void actSetLandingVelY(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    const float s1 = h ? 2.0f * float(h->sectionEnd) : 0.0f;
    // The first case also keeps the divisor above zero. With section end 40, frame 30 and height
    // -60, velY is -6.
    p->velY = s1 <= c->frame ? p->pos[1] * 0.5f : p->pos[1] / (s1 - c->frame);
}

void actJumpToBallHeight(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const int f = int(c->frame);
    const int e = eventFrame2(c);
    if (f > e) {
        p->velY = 0.0f;
        float& y = p->pos[1];
        // Moves 2 units per call and snaps to 0 inside that distance, so it cannot overshoot: -5,
        // -3, -1, 0.
        y = y >= 2.0f ? y - 2.0f : y <= -2.0f ? y + 2.0f : 0.0f;
        return;
    }
    const int t = e - f;
    // An ability of 80 gives -228 * 96 / 183, truncated to -119. A ball at -100 then returns early
    // with velY untouched.
    const int32_t limit = (-148 - mtBodySizeAbility(mtPersonSquad(p))) * 96 / 183;
    // A ball lower than the reach limit (heights grow downward) needs no jump.
    if (mtBall->predY[onPath(t)] > float(limit)) return;
    mtMotionStepSpeed(p, c->motionId, 0);
    const float most = 2.0f * bankStep();
    // A gap of -30 with t at 9 gives -3, which a base step of 1 limits to -2.
    float v = (mtBall->predY[onPath(t + 1)] - BodyPoint[1]) / float(t + 1);
    if (v > most) v = most;
    if (v < -most) v = -most;
    p->velY = v;
    p->pos[1] += v;
}
