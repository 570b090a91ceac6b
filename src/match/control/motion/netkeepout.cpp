/*
 * Keeps a person from running through the side or back of a goal net. Each call lets the post
 * collision act first, then projects the person ahead by the length of stop motion 362 and tests
 * which panel that path would cross. If the person's state allows the stop, the motion is started
 * with a speed that brings its contact point to the panel; if not, a person already close to the
 * net loses the run and the last move. An answer of 1 means a collision or stop has taken over.
 */
#include "match/control/motion/netkeepout.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/specialfalls.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/refcalls.h"

using namespace falls;

namespace {

constexpr float kGoalLine = 13465.0f, kNetBack = 13935.0f;
constexpr float kSideNet = 939.0f, kSideNetInside = 931.0f, kMouth = 951.0f;

// The mirror that turns the stop toward the reference point.
uint8_t mirrorToward(const PersonRecord* p, float x, float z) {
    // The mask wraps the difference to 16 bits, so the half-circle test holds across zero.
    return ((uint32_t(p->facing) - mtAngleToPoint(p, x, z)) & 0xFFFFu) < 32769u ? 1 : 0;
}

}  // namespace

int plNetStopAllowed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed == 0) return 0;
    // Someone without the ball who runs the way he faces may stop, unless locked in a state other
    // than ACT_24_MOVING. Everyone else must pass the state rules below.
    if (p->index != BallHolder && mtAngleDiffAbs(p->facing, p->moveDir) <= 47 &&
        !(taiIsPersonLocked(p->index) && p->actionState != ACT_24_MOVING))
        return 1;
    const uint32_t m = mtMotionIdOf(p);
    const float end = float(getUpFrame(m));  // header byte 3: the end frame
    switch (p->actionState) {
    case ACT_251_FORCED_SHOT: return mtMotionFrameOf(p) > end ? 1 : 0;
    case ACT_16_KNOCKED_DOWN: return end != 0.0f && mtMotionFrameOf(p) >= end ? 1 : 0;
    case ACT_51_CELEBRATION:
        if (mtMotionIn(p->actionStep, {116, 118, 119, 121, 122, 123, 124, 125, 171, 172, 173, 174})) return 0;
        return p->runSpeed >= 1025 ? 1 : 0;
    default: return 0;
    }
}

int32_t plGoalFrameBounds(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (actPostCollision(p->index)) return 1;
    const float x = p->pos[0], z = p->pos[2];
    const int32_t ax = std::abs(int32_t(x));
    // The band runs from 128 before the goal line (13465 - 128) to 128 behind the net's back
    // (13935 + 128).
    if (ax < 13337 || ax > 14063) return 0;
    // Multiplying by these signs folds both goals and both sides into one set of comparisons.
    const float sx = x >= 0.0f ? 1.0f : -1.0f, sz = z >= 0.0f ? 1.0f : -1.0f;
    const int n = 2 * (header(362) ? int(header(362)->eventFrame) : 0) - 2;
    const float px = x + float(n) * p->vel[0] + float(mtCosMul(p->moveDir, 128));
    const float pz = z + float(n) * p->vel[1] + float(mtNegSinMul(p->moveDir, 128));
    if (std::fabs(px) <= kGoalLine) return 0;
    if (mtAngleDiffAbs(p->moveDir, mtAngleToPoint(p, sx * kGoalLine, sz * kSideNet)) <= 12) return 0;  // the post check's case
    int kase = 0;
    if (std::fabs(z) >= kMouth) {
        // From outside, the limit is 939 + 32 = 971: a path from z 1000 to 960 crosses it. From
        // inside it is 931, and the side is tested before the back.
        if (sz * (pz - sz * (32.0f + kSideNet)) < 0.0f) kase = 1;
    } else if (z != 0.0f && sz * (pz - sz * kSideNetInside) > 0.0f) {
        kase = 1;
    } else if (sx * (px - sx * kNetBack) > 0.0f) {
        kase = 2;
    }
    if (!kase) return 0;
    if (plNetStopAllowed(p->index) && p->motion) {
        uint8_t mirror = p->motion->mirror;
        float tx, tz;
        if (kase == 1) {
            tx = px;
            tz = pz >= 0.0f ? kMouth : -kMouth;
            // Near the back corner the stop turns toward midfield, away from the second panel;
            // otherwise the current mirror stays.
            if (std::fabs(px) >= 13775.0f) mirror = mirrorToward(p, 0.0f, z);
        } else {
            tx = px >= 0.0f ? kNetBack : -kNetBack;
            tz = pz;
            if (std::fabs(pz) >= 791.0f) mirror = mirrorToward(p, x, 0.0f);
        }
        start(p, 362, 2);
        p->motion->mirror = mirror;
        blend(p, n - 2);
        // Fills BodyPoint, read just below, and needs the mirror chosen above to place the contact
        // on the proper side.
        mtMotionContactPoint(p, 362, n, p->facing, mirror);
        const int32_t e = actFramesToMotionEvent(p->index, 362, 2.0f, n, sysMotionBaseStep());
        const float dx = BodyPoint[0] - tx, dz = BodyPoint[2] - tz;
        const double d = std::sqrt(double(dx) * dx + double(dz) * dz);
        // No frames to the event: the stop moves nowhere.
        p->motionSpeed = e > 0 ? int32_t(d * double(mtFrameRateFactor) * 256.0 / double(e)) : 0;
        p->lastTargetX = int32_t(tx);
        p->lastTargetZ = int32_t(tz);
        mtSetActionState(p, ACT_24_MOVING, 20);
        return 1;
    }
    const float az = std::fabs(z);
    if ((az < kMouth && az >= 911.0f) || (az >= kMouth && az <= 991.0f) || ax >= 13895) {
        p->runSpeed = 0;
        // Taking the velocity off again undoes one step: z 940 with a z velocity of 15 returns to
        // 925.
        p->pos[0] -= p->vel[0];
        p->pos[2] -= p->vel[1];
    }
    return 0;
}
