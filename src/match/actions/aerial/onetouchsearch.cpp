/*
 * Decides whether a person's contact point meets the ball at a path entry, and uses that answer to
 * plan a headed strike. The planner puts the contact point of a candidate motion in the shared
 * BodyPoint, moves it along the planned run and only then asks for the meeting through
 * actMeetBallAtCall. The test reads BodyPoint and the predicted ball path and may write the
 * person's velY, so the planner sets velY again after a positive answer. A refused candidate leads
 * to the next contact frame; an accepted one starts the motion and changes the state.
 */
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/headerstart.h"
#include "match/actions/aerial/onetouchkit.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/random.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"
#include "match/core/actionstates.h"

using namespace onetouch;

namespace {

constexpr int EVENT_FRAME = 10;  // the headed pass meets the ball at motion frame 10
constexpr int32_t MEET_RANGE = 36864;

// The meeting's flags and limits.
constexpr uint8_t MEET_TIGHT = 128, MEET_ANY_NEAR = 254, MEET_NO_PACE_TEST = 255;
constexpr int64_t NEAR_SQ = 1600;        // 40 units: the foot is at the ball
constexpr int64_t TIGHT_SQ = 1024;       // 32 units
constexpr int64_t OWN_KEEPER_SQ = 82944; // 288 units: the own keeper takes it
constexpr uint32_t OPP_FAR_SQ = 262144;  // 512 units
constexpr float GOAL_LINE_X = 13465.0f;
constexpr uint8_t KEEPER_GOES = 2;       // the ball's keeper byte: the own keeper goes for it

int64_t sqi(float d) {
    // The fraction is dropped before squaring, so a gap of 32.9 counts as 32 and still passes the
    // tight limit of 1024. The 64-bit product keeps large gaps from overflowing.
    const int64_t v = int64_t(int32_t(d));
    return v * v;
}
int32_t absi(float d) {
    const int32_t v = int32_t(d);
    return v < 0 ? -v : v;
}
int32_t reachOf(const PersonRecord* p) { return mtBodySizeAbility(mtPersonSquad(p)); }

}  // namespace

uint8_t actCanMeetBallAt(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const int f = at(frame), f1 = at(frame + 1);
    const float bx = float(int32_t(b->predX[f])), by = float(int32_t(b->predY[f])), bz = float(int32_t(b->predZ[f]));
    const float cx = BodyPoint[0], cy = BodyPoint[1], cz = BodyPoint[2];
    const int team = p->team & 1;

    // A holder of 0 means nobody. A ball held by another person stays out of play for him unless
    // it is 352 units up or higher.
    if (BallHolder != 0 && BallHolder != p->index && by > -352.0f) return 0;
    if (by < float(actScaleByAbility36(person, -880))) return 0;  // above his reach
    // An outfield person leaves the ball when his own keeper goes for it and stands within 288
    // units of him. A ball already beyond the own goal line is exempt.
    if (p->formationPos != 0 && b->keeperSaveFlag == KEEPER_GOES && SideOutOfPossession[team] == 1 &&
        mtSideBitSign(p) * bx >= -GOAL_LINE_X) {
        const int keeper = team ? 12 : 1;
        if (int64_t(p->distTo[keeper]) <= OWN_KEEPER_SQ) return 0;
    }
    // A ball just touched by somebody else cannot be met until the touch timer passes the table's
    // limit; his own touch, a last toucher of 255 and touch kind 11 are exempt.
    const uint8_t last = LastToucherHistory[0];
    if (last != 255 && last != p->index && b->touchKind != 11 && BallTouchTimer <= float(FrameStepTable[12]))
        return 0;

    const int64_t D = sqi(cx - bx) + sqi(cz - bz);
    if (flag == MEET_TIGHT && D > TIGHT_SQ) return 0;
    if (D < NEAR_SQ) {
        if (heightMode == 0) return 2;
        const float g = cy - by;
        if (flag == MEET_TIGHT && !(g < 56.0f)) return 0;
        // Whole units per frame are used: g = 50 at frame 8 gives 50 / 8 = 6 and a velY of -6,
        // which is upward. A gap smaller than the frame count gives no rise.
        const int32_t gi = int32_t(g);
        if (absi(g) < (heightMode == 2 ? 88 : 52)) {
            // A meet at the entry now needs no rise: no move.
            p->velY = frame > 0 ? -float(gi / int32_t(frame)) : 0.0f;
            return 1;
        }
        // Outside the height window only flags 1, 254 and 255 go on, and then just for a ball more
        // than 592 units up that lies below the contact point.
        if (flag == MEET_TIGHT || (flag != 1 && flag != MEET_ANY_NEAR && flag != MEET_NO_PACE_TEST)) return 0;
        if (by >= -592.0f || !(cy < by)) return 0;
        p->velY = 0.0f;
        return 2;
    }

    if (flag == 0) return 0;
    if (flag == MEET_ANY_NEAR && D < int64_t(rangeSq)) return 2;
    if (D > int64_t(rangeSq)) return 0;
    // The contact point carried on at his present velocity, used to tell whether his current run
    // already closes on the ball.
    const float ax = cx + float(frame) * p->vel[0], az = cz + float(frame) * p->vel[1];
    const int64_t dA = mtDistSqInt(ax, az, bx, bz);
    const float nx = b->predX[f1], ny = b->predY[f1], nz = b->predZ[f1];
    // A slower, low ball that his run is closing on is refused while the active opponent is more
    // than 512 units away.
    if (D > dA && plDistToOppActive(person) > OPP_FAR_SQ && by > float(actScaleByAbility36(person, -288)) &&
        b->speed < 14336)
        return 0;
    if (heightMode != 0 && absi(cy - by) > 120) return 0;
    if (dA >= mtDistSqInt(ax, az, nx, nz) && absi(by - cy) > absi(ny - cy)) return 0;  // the next entry passes nearer
    if (b->speed < 10240) return 0;
    // The same preference for a later entry, measured from the contact point without his own
    // movement.
    if (mtDistSqInt(cx, cz, nx, nz) < mtDistSqInt(cx, cz, bx, bz)) return 0;
    // With a body size of 35 the limit is -256 - 183 * 544 / 183 = -800.
    if (by <= float(-256 - (reachOf(p) + 148) * 544 / 183)) return 0;  // passes too high
    if (!(cy - by < 512.0f)) return 0;
    if (flag != MEET_NO_PACE_TEST && SideOutOfPossession[team] == 0 && by >= float(actScaleByAbility36(person, -288)) &&
        b->speed <= p->motionSpeed)
        return 0;
    return 2;
}

// Starts out valid, so callers need no setup. A replacement stays in force for every call through
// the pointer until the reset.
uint8_t (*actMeetBallAtCall)(int, uint8_t, uint8_t, uint8_t, int32_t) = actCanMeetBallAt;

void actMeetBallAtCallReset() { actMeetBallAtCall = actCanMeetBallAt; }

int actPlanStrikeFallback(int person, uint16_t aim, int shot) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    if (!p->motion) return 0;
    const float step = sysMotionBaseStep();
    for (int e = 4; e <= 10; e += 2) {
        const int n = motFramesAtSpeed(float(e), step);
        if (n <= 0) continue;  // a motion step that never reaches the event frame
        const int i = at(n);
        uint16_t base = mtAngleDiffAbs(p->angleToBall, b->dir) >= 33 ? rev(b->dir) : p->angleToBall;
        // Pulls the direction back toward his facing, less on a fast run: facing 0 and base 16384
        // become 8192 when fast and 4096 otherwise.
        if (mtAngleDiffAbs(base, p->facing) < 96)
            base = uint16_t(mtAngleApproach(p->facing, base, p->runSpeed > mtTiredSpeed(p, 4352) ? 8192 : 12288));
        const uint32_t d = mtAngleDiffAbs(base, aim);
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
            // Starts from base and goes 3640, about 20 degrees, toward the aim.
            dir = uint16_t(mtAngleApproach(aim, base, 3640));
        }
        mtMotionContactPoint(p, motion, EVENT_FRAME, dir, foot);
        const float by = b->predY[i];
        if (by < BodyPoint[1] - 80.0f || by > BodyPoint[1] + 48.0f) continue;
        const double gx = double(b->predX[i]) - BodyPoint[0], gz = double(b->predZ[i]) - BodyPoint[2];
        const int32_t v = int32_t(std::sqrt(gx * gx + gz * gz) * double(mtFrameRateFactor)) / (n + 1);
        if (actMotionMeetsBall(person, motion, dir, v, foot, EVENT_FRAME - e, i, EVENT_FRAME, step, 2) != 1) continue;
        const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], b->predX[i], b->predZ[i]) & 0xFFFFu;
        int32_t w = mtMinInt(mtMinInt(v, 9 * p->runSpeed / 10), 4352);
        w = plTurnSpeedLimit(person, toBall, p->moveDir, w, 64);
        // The run gets at least 3584 but never more than the gap needs. At runSpeed 3000 and v =
        // 5000, w starts as 2700; if the turn limit leaves it there, u is 3584. With v = 2000, u
        // stays 2000.
        const int32_t u = mtMinInt(v, mtMaxInt(mtMinInt(w, p->runSpeed + 1024), 3584));
        const int32_t jump = skill(p, 5, 14, 50);
        // A higher jump value allows a faster rise: at 50 the upward limit is -512 - 250 = -762,
        // while the downward limit stays 512.
        const int32_t h = mtClampInt(int32_t(float(by - BodyPoint[1]) * mtFrameRateFactor) / (n + 1), -512 - 5 * jump, 512);
        actLimitStrikeRunSpeed(person, toBall, u, h);
        const int32_t runSpeed = StrikePlan.planRunSpeed, rise = StrikePlan.planRise;
        if (mtFrameRateFactor > 0.0f) {
            BodyPoint[0] += float(n) * float(mtCosMul(toBall, runSpeed)) / mtFrameRateFactor;
            BodyPoint[1] += float(n) * float(rise) / mtFrameRateFactor;
            BodyPoint[2] += float(n) * float(mtNegSinMul(toBall, runSpeed)) / mtFrameRateFactor;
        }
        if (actMeetBallAtCall(person, uint8_t(i), 1, oppWithin(p, 65536) ? 1 : 0, MEET_RANGE) == 0) continue;
        // Skips the first part of the motion so that e frames remain to the contact: e = 6 starts
        // at frame 4.
        sysMotionStartAtFrame(p->motion, motion, float(EVENT_FRAME - e));
        sysMotionBlendFromPose(p->motion, 6);
        p->motion->mirror = foot;
        p->facing = base;
        p->turnRate = uint16_t(actTurnPerStep(person, dir, n));
        p->wantDir = dir;
        p->moveDir = uint16_t(toBall);
        const float vy = mtFrameRateFactor > 0.0f ? float(mtMinInt(0, rise)) / mtFrameRateFactor : 0.0f;
        p->velY = vy < -5.0f ? -5.0f : vy;
        p->auxDir = EVENT_FRAME;           // the motion frame of the contact
        p->stateWordC = uint32_t(n);       // the frames to the contact
        p->runSpeed = runSpeed;
        p->stateWordB = aim;               // the strike's aim
        p->contactDist = 4096;
        p->actionStep = 3;
        p->actionState = shot ? ACT_39_FIRST_TIME_SHOT : ACT_38_FIRST_TIME_PASS;
        if (shot) {
            p->kickDir = aim;
            p->kickBytes[0] = 0;  // not kicked yet
        }
        p->poseClass = 3;
        return 1;
    }
    return 0;
}
