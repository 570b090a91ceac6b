// Speed and facing operations.
#include "match/control/motion/speed.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"

#include <initializer_list>

#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/keeperrelease.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// Largest speed change per call in plApproachRunSpeedSoft: an untired person with a count of 10
// frames would change by 640 and gets 512.
constexpr int32_t kSoftStepCap = 512;
constexpr uint32_t kTurnSwing = 7168;       // a turning motion's body swing
constexpr uint32_t kMotionBrakeStop = 276;  // brakes harder
constexpr uint32_t kDribbleTouch = 5;       // ball flight kind of a dribble touch
constexpr int kLostBallFrames = 24;         // slow start of the side that lost the ball

// Frames from standstill to the top speed at the match's rate. A rate byte of
// 0 leaves the count unscaled; a count below 1 means no change at all.
int32_t framesAtRate(int32_t rate) {
    const int32_t fps = mtRateByte ? mtRateByte : 60;
    // Whole-number division: at 50 frames per second a rate of 30 gives 25 frames, while a rate of
    // 1 gives 0, which callers take as no change and which guards their divisions.
    return fps * rate / 60;
}

uint16_t motionOf(const PersonRecord* p) { return p->motion ? p->motion->motionId : uint16_t(MOTION_NONE); }

bool swingMotion(uint32_t m) { return mtMotionIn(m, {182, 190}) || (m >= 194 && m <= 199); }

// The facing turned by a turning motion's swing, against its mirror.
uint16_t swung(const PersonRecord* p) {
    // 7168 is about 39 degrees. The cast wraps below zero: a mirrored facing of 1000 becomes
    // 59368.
    return uint16_t(mtMotionMirrored(p) ? p->facing - kTurnSwing : p->facing + kTurnSwing);
}

}  // namespace

int32_t plTopSpeed(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }

int32_t plDecelerate(int person, int32_t amount) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The result is the remaining speed, except when the brake uses it all up; then it is the
    // speed before the call. With 700 and an amount of 1024 it answers 700 while runSpeed is 0, so
    // test the field to see whether the person stands.
    if (p->runSpeed > amount) {
        p->runSpeed -= amount;
        return p->runSpeed;
    }
    const int32_t was = p->runSpeed;
    p->runSpeed = 0;
    return was;
}

void plApproachRunSpeed(int person, int32_t target, int32_t rate) {
    PersonRecord* p = mtPerson(uint32_t(person));
    int32_t d = framesAtRate(rate);
    if (d <= 0) return;
    const int32_t top = plTopSpeed(p);
    if (p->runSpeed <= target) {
        // The side that did not play the ball last starts at half rate just after the play.
        if (SideOutOfPossession[p->team & 1] == 1 && (KeeperReleaseKind <= 1 || mtBall->touchKind == kDribbleTouch) &&
            BallTouchTimer <= float(mtSteps(kLostBallFrames)))
            d *= 2;
        p->runSpeed += top / d;
        if (p->runSpeed > target) p->runSpeed = target;
        return;
    }
    if (recIsWeatherPitch()) d = d * 11 / 10;
    // Fewer frames mean a larger step. In weather 40 frames become 44, then 26 for motion 276, so
    // the step grows from 145 to 246. A count of 1 would become 0 here, hence the second test
    // before dividing.
    if (motionOf(p) == kMotionBrakeStop) d = d * 6 / 10;
    if (d <= 0) return;
    const int32_t step = top / d;
    if (p->runSpeed <= step) {
        p->runSpeed = 0;
        return;
    }
    p->runSpeed -= step;
    if (p->runSpeed < target) p->runSpeed = target;
}

void plApproachRunSpeedSoft(int person, int32_t target, int32_t rate) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t d = framesAtRate(rate);
    if (d <= 0) return;
    const int32_t top = plTopSpeed(p);
    if (p->runSpeed <= target) {
        const int32_t step = top / d;
        p->runSpeed += step < kSoftStepCap ? step : kSoftStepCap;
        if (p->runSpeed > target) p->runSpeed = target;
        return;
    }
    // Slowing down takes half as long again as speeding up: 40 frames become 60, an untired step
    // of 106 instead of 160. The possession delay and the harder brake of motion 276 do not apply
    // here.
    int32_t d2 = 3 * d / 2;
    if (recIsWeatherPitch()) d2 = d2 * 11 / 10;
    if (d2 <= 0) return;
    int32_t step = top / d2;
    if (step > kSoftStepCap) step = kSoftStepCap;
    if (p->runSpeed <= step) {
        p->runSpeed = 0;
        return;
    }
    p->runSpeed -= step;
    if (p->runSpeed < target) p->runSpeed = target;
}

int32_t plSetSpeedBCapped(int person, int32_t value, int32_t cap) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Only the upper end is limited. A negative value passes through, and plApproachMotionSpeed
    // takes it as unset.
    p->motionSpeed = value < cap ? value : cap;
    return p->motionSpeed;
}

void plApproachMotionSpeed(int person, int32_t target, int32_t rate) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A negative speed has no starting point to ramp from, so the target is taken over at once.
    if (p->motionSpeed < 0) {
        p->motionSpeed = target;
        return;
    }
    const int32_t d = framesAtRate(rate);
    if (d <= 0) return;
    if (p->motionSpeed <= target) {
        p->motionSpeed += target / d;  // a share of the target, not of the top speed
        if (p->motionSpeed > target) p->motionSpeed = target;
        return;
    }
    int32_t d2 = 3 * d / 2;
    if (recIsWeatherPitch()) d2 = d2 * 11 / 10;
    if (d2 <= 0) return;
    const int32_t step = plTopSpeed(p) / d2;
    if (p->motionSpeed <= step) {
        p->motionSpeed = 0;
        return;
    }
    p->motionSpeed -= step;
    if (p->motionSpeed < target) p->motionSpeed = target;
}

int plTurnFacingForMotion(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = motionOf(p);
    // Either the swing is added for these motions, or taiApplyTurnJump gets its chance, never
    // both. The result tells which: 1 for the swing.
    if (mtMotionIn(m, {3, 21, 22, 23, 182, 183, 190}) || (m >= 194 && m <= 199)) {
        p->facing = swung(p);
        return 1;
    }
    taiApplyTurnJump(person);
    return 0;
}

int plTurnFacingForTurnMotion(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = motionOf(p);
    const uint16_t g = swung(p);
    if (mtMotionIn(m, {183, 187, 188, 189})) {
        p->facing = g;
        return 1;
    }
    // Other motions change the facing only if it is more than 112 of 128 units off dir, or if the
    // swung facing would come within a quarter turn of it.
    if (!(mtAngleDiffAbs(dir, p->facing) > 112 || mtAngleDiffAbs(dir, g) < 64)) return 0;
    if (swingMotion(m)) {
        p->facing = g;
        return 1;
    }
    if (mtMotionIn(m, {19, 21, 22, 23, 200, 275})) {
        p->facing = uint16_t(mtAngleApproach(dir, p->facing, kTurnSwing));
        return 1;
    }
    return 0;
}

int plPreTurnForMotion(int person, uint32_t next, uint32_t faceTo) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = motionOf(p);
    if (mtMotionIn(next, {21, 22, 23, 182, 190, 198})) {
        if (m == 1) {
            p->facing = uint16_t(mtAngleApproach(faceTo, p->facing, 16384));
            return 1;
        }
        // The facing may move by up to 8192 here although the answer is 0, so 0 does not mean that
        // it stayed the same.
        if (mtMotionIn(m, MOTIONS_SLOW_FACING)) p->facing = uint16_t(mtAngleApproach(faceTo, p->facing, 8192));
        return 0;
    }
    if (mtMotionIn(next, MOTIONS_SLOW_FACING)) {
        const bool turning = mtMotionIn(m, {21, 22, 23, 182, 190, 196, 197, 198, 199, 275});
        // Coming out of a turning motion the body may catch up by about 34 degrees, otherwise by
        // about 11.
        p->facing = uint16_t(mtAngleApproach(faceTo, p->facing, turning ? 6144 : 2048));
        return 1;
    }
    return 0;
}
