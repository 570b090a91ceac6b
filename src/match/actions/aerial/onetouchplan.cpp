/*
 * Tries to start a headed strike with the contact 4, 6, 8 or 10 motion frames ahead and takes the
 * first try that passes. A try picks a motion, places its contact point in BodyPoint, gets a run
 * and a rise through StrikePlan, moves BodyPoint along that run and asks actCanMeetBallAt for the
 * verdict. The person's motion and state fields are written only after a try has passed, while
 * StrikeMeetFrame, BodyPoint and StrikePlan keep what the last try left in them.
 */
#include "match/actions/aerial/onetouchplan.h"

#include <cmath>

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/headerstart.h"
#include "match/actions/aerial/onetouchkit.h"
#include "match/actions/pending_aerial.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/meet.h"
#include "match/actions/shared.h"
#include "match/control/motion/support.h"
#include "match/control/queries/areas.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "runtime/motion.h"

using namespace onetouch;

namespace {

constexpr uint8_t ST_PASS = 38, ST_SHOT = 39;
constexpr int EVENT_FRAME = 10;  // the headed pass meets the ball at motion frame 10
constexpr int32_t MEET_RANGE = 36864;

}  // namespace

int actPlanStrikeFallback(int person, uint16_t aim, int shot) {
    PersonRecord* p = who(person);
    const BallRecord* b = mtBall;
    if (!p->motion) return 0;
    const float step = aerialkit::baseStep();
    for (int e = 4; e <= 10; e += 2) {
        const int n = motFramesAtSpeed(float(e), step);
        if (n <= 0) continue;  // a motion step that never reaches the event frame
        const int i = at(n);
        // A ball moving away along his line of sight is faced directly; for other balls he faces
        // against the flight. Angles have 65536 to the turn and d256 compares them in 256ths of a
        // turn, so 33 is about 46 degrees.
        uint16_t base = d256(p->angleToBall, b->dir) >= 33 ? rev(b->dir) : p->angleToBall;
        if (d256(base, p->facing) < 96)
            base = uint16_t(mtAngleApproach(p->facing, base, p->runSpeed > tired(p, 4352) ? 8192 : 12288));
        const uint32_t d = d256(base, aim);
        if (d > 104 && !plPosInPenaltyArea(person, uint8_t(p->side & 1))) continue;
        StrikeMeetFrame = EVENT_FRAME;
        uint8_t foot = uint16_t(aim - base) < 32769u ? 1 : 0;
        uint16_t dir = base;
        int motion;
        if (d < 24) {
            motion = 133;
            dir = aim;
            foot = uint16_t(p->angleToBall - aim) < 32769u ? 1 : 0;  // the foot on the ball's side
        } else if (d < 48) {
            motion = 134;
        } else {
            motion = 135;
            dir = uint16_t(mtAngleApproach(aim, base, 3640));
        }
        mtMotionContactPoint(p, motion, EVENT_FRAME, dir, foot);
        const float by = b->predY[i];
        // Up is negative y, so the ball may be 80 units above the contact point but no more than
        // 48 below it.
        if (by < BodyPoint[1] - 80.0f || by > BodyPoint[1] + 48.0f) continue;
        const double gx = double(b->predX[i]) - BodyPoint[0], gz = double(b->predZ[i]) - BodyPoint[2];
        // The speed spreads the gap over n + 1 frames: 90 units with n = 8 give 10 units a frame,
        // so the eight frames moved below cover 80 and leave 10 for the meeting test.
        const int32_t v = int32_t(std::sqrt(gx * gx + gz * gz) * double(mtFrameRateFactor)) / (n + 1);
        if (actMotionMeetsBall(person, motion, dir, v, foot, EVENT_FRAME - e, i, EVENT_FRAME, step, 2) != 1) continue;
        const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], b->predX[i], b->predZ[i]) & 0xFFFFu;
        int32_t w = imin(imin(v, 9 * p->runSpeed / 10), 4352);
        w = plTurnSpeedLimit(person, toBall, p->moveDir, w, 64);
        const int32_t u = imin(v, imax(imin(w, p->runSpeed + 1024), 3584));
        const int32_t jump = skill(p, 5, 14, 50);
        const int32_t h = clampi(int32_t(float(by - BodyPoint[1]) * mtFrameRateFactor) / (n + 1), -512 - 5 * jump, 512);
        actLimitStrikeRunSpeed(person, toBall, u, h);
        // The results of actLimitStrikeRunSpeed come back through the shared StrikePlan, so they
        // are copied before further calls.
        const int32_t runSpeed = StrikePlan.planRunSpeed, rise = StrikePlan.planRise;
        if (mtFrameRateFactor > 0.0f) {
            BodyPoint[0] += float(n) * float(mtCosMul(toBall, runSpeed)) / mtFrameRateFactor;
            BodyPoint[1] += float(n) * float(rise) / mtFrameRateFactor;
            BodyPoint[2] += float(n) * float(mtNegSinMul(toBall, runSpeed)) / mtFrameRateFactor;
        }
        // With no opponent within 256 units the flag is 0 and the ball must lie within 40 units of
        // the moved contact point. With one near, up to 192 units can pass.
        if (actCanMeetBallAt(person, uint8_t(i), 1, oppWithin(p, 65536) ? 1 : 0, MEET_RANGE) == 0) continue;
        sysMotionStartAtFrame(p->motion, motion, float(EVENT_FRAME - e));
        sysMotionBlendFromPose(p->motion, 6);
        p->motion->mirror = foot;
        p->facing = base;
        p->turnRate = uint16_t(actTurnPerStep(person, dir, n));
        p->wantDir = dir;
        p->moveDir = uint16_t(toBall);
        const float vy = mtFrameRateFactor > 0.0f ? float(imin(0, rise)) / mtFrameRateFactor : 0.0f;
        // Replaces any velY the meeting test has set; the rise is at most 5 units a frame and a
        // downward plan becomes 0.
        p->velY = vy < -5.0f ? -5.0f : vy;
        p->auxDir = EVENT_FRAME;           // the motion frame of the contact
        p->stateWordC = uint32_t(n);       // the frames to the contact
        p->runSpeed = runSpeed;
        p->stateWordB = aim;               // the strike's aim
        p->contactDist = 4096;
        p->actionStep = 3;
        p->actionState = shot ? ST_SHOT : ST_PASS;
        if (shot) {
            p->kickDir = aim;
            p->kickBytes[0] = 0;  // not kicked yet
        }
        p->poseClass = 3;
        return 1;
    }
    return 0;
}
