/*
 * Plans and plays a strike in which a running player sinks to a ball ahead of him and hits it at
 * the goal. st66TryStart checks angles, range and contest, lets tryPlan predict the meeting, and
 * writes the person's fields once a plan has passed. st66StoopStrike then advances the state a
 * frame per call: step 0 lowers the body and tests the contact, step 1 brings it back to ground
 * level, step 2 plays the motion out. BodyPoint is shared scratch that tryPlan shifts to the
 * planned meeting and strike reads, so the contact point must be computed afresh just before
 * strike. Heights are negative upward.
 */
#include "match/actions/aerial/stoop.h"
#include "match/core/reads.h"

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/actions.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallhelpers.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::rate;
using aerialkit::hDist;

constexpr uint32_t kStoop = 644;
constexpr float kFirstStrike = 10.0f, kLastStrike = 13.0f;  // the frames the foot can meet the ball

struct Plan {
    uint8_t start;
    uint16_t target, dir;
    int32_t v, vy, gap;
};

bool tryPlan(PersonRecord* p, int n, uint8_t start, Plan* out) {
    const int f = taiFramesToSteps(n);
    const int i = pathIndex(f);
    const BallRecord& b = *mtBall;
    const float bx = b.predX[i], by = b.predY[i], bz = b.predZ[i];
    if (by > -float(shot::heightFor(p, 96))) return false;  // not yet up to the reach height
    const uint16_t target = uint16_t(actGoalAim(p->index, f + 1, 1));
    const uint16_t d = uint16_t(mtAngleToPoint(p, bx, bz));
    if (mtAngleDiffAbs(d, b.dir) <= 32 && b.predSpeed[pathIndex(f + falls::T(16))] < 0x2200) return false;
    if (mtAngleDiffAbs(p->facing, d) > 31 || mtAngleDiffAbs(p->angleToBall, d) > 63) return false;
    const uint8_t foot = uint8_t(shot::preferredFoot(p));
    mtMotionContactPoint(p, int(kStoop), 0, d, foot);
    const uint16_t d2 = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz));
    if (mtAngleDiffAbs(d2, target) > 71) return false;
    // The speed that closes the flat distance in f + 1 steps. A value below the tired speed means
    // the ball is too near for a running strike, so the plan fails.
    int32_t v = int32_t(hDist(BodyPoint[0], BodyPoint[2], bx, bz) * rate() / float(f + 1));
    if (v < mtTiredSpeed(p, 4864)) return false;
    const int32_t reach = shot::rescaled(p, 5, 14, 50);
    const int32_t limit = mtMinInt(plTurnSpeedLimit(p->index, d, p->moveDir, p->topSpeed + reach * 10, 64), p->runSpeed + 1024);
    // A running player may plan to lose at most 1536 of his speed, unless the limit below is lower
    // still: at runSpeed 5000 the floor is 3464 and the limit at most 6024.
    if (p->runSpeed > 2048) v = mtMaxInt(v, p->runSpeed - 1536);
    v = mtMinInt(v, mtMaxInt(limit, 3072));
    // Both bounds are positive and y grows downward, so the body sinks in every plan. A reach term
    // of 14 gives a least sink speed of 954, a term of 50 gives 774.
    const int32_t vy = plClampInt(int32_t((by - BodyPoint[1]) / float(f + 1)), 3072, 1024 - 5 * reach);
    BodyPoint[0] += float(f + 1) * float(mtCosMul(d, v)) / rate();
    BodyPoint[1] += float(f + 1) * float(vy) / rate();
    BodyPoint[2] += float(f + 1) * float(mtNegSinMul(d, v)) / rate();
    if (actMeetBallAtCall(p->index, uint8_t(f), 1, 1, b.speed < 0x6000 ? 0x19000 : 0x31000) != 1) return false;
    // Measured after the move above, so it is the flat miss that the clamped speed leaves.
    const int32_t gap = int32_t(hDist(BodyPoint[0], BodyPoint[2], bx, bz));
    *out = Plan{start, target, d, v, vy, gap};
    return true;
}

void strike(PersonRecord* p) {
    // The ball leaves within 0x3200 of the facing, however far off the aim lies; 0x3200 is about
    // 70 degrees of the 16-bit circle.
    const uint32_t dir = mtAngleApproach(actShotDirError(p->index, p->kickDir, 1), p->facing, 0x3200) & 0xFFFFu;
    const int32_t turn = int32_t(mtAngleDiffAbs(p->facing, dir));
    // Each unit of turn costs 8 of speed: the fixed part is 21504 straight ahead and 21248 at a
    // turn of 32.
    int32_t speed = mtRandom(1024) + (2688 - turn) * 8;
    if (mtAngleDiffAbs(dir, mtBall->dir) <= 32) {
        speed = speed * 7 / 10;  // back along the ball's path
    } else if (turn < 24 && p->runSpeed > 2048) {
        speed += 1024 + (p->runSpeed - 2048) / 2;
    }
    int32_t lift;
    // The narrow band of 8 to 15 needs a nonzero first draw and a zero second one. The second
    // draw's range shrinks from 11 to 7 as the ability term goes from 0 to 40, so an able player
    // gets that band more often.
    if (mtRandom(2) == 0 || mtRandom((99 - shot::rescaled(p, 6, 0, 40)) / 10 + 2) != 0)
        lift = mtRandom((111 - shot::rescaled(p, 4, 0, 30)) * 2) + 2 + actStrikeLiftBias(p->index) / 8;
    else
        lift = mtRandom(8) + 8;
    // A ball 20 above the contact point adds 5 to the lift; one 20 below it replaces the lift with
    // -5, so a low contact never sends the ball up.
    const int32_t q = int32_t(BodyPoint[1] - mtBall->pos[1]) / 4;  // > 0: the ball above the contact point
    if (mtBall->pos[1] <= BodyPoint[1])
        lift += q;
    else if (lift >= q)
        lift = q;
    lift = mtMinInt(lift, 28);
    // Floored at 0 before the cast, since a negative value would wrap to a huge 16-bit spin word.
    const uint16_t spinWord = uint16_t(mtMaxInt(144 - turn / 4 - mtRandom(32), 0));
    const int32_t vertical = -512 - mtRandom(512);
    actStrikeLaunchBall(p->index, dir, speed, lift, actStrikeCurveSide(dir, p->facing), spinWord, vertical);
    actStrikeShotFollowUp(p->index, 10, 2);
}

}  // namespace

int st66TryStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    if (mtAngleDiffAbs(p->facing, mtBall->dir) > 95 || mtAngleDiffAbs(p->facing, p->moveDir) > 31) return 0;
    // 16777216 is 4096 squared, the same distance within which actStrikeLiftBias answers 0.
    if (p->oppGoalDist2 > 16777216u || taiCheckBallContested(person, 10, 0x19000) != 0) return 0;
    Plan plan{};
    // Both plans meet the ball at motion frame 10, the first strike frame: 10 frames from frame 0,
    // or 8 frames from frame 2 for a ball that arrives sooner.
    if (!tryPlan(p, 10, 0, &plan) && !tryPlan(p, 8, 2, &plan)) return 0;

    p->wantDir = plan.dir;
    sysMotionStart(c, int(kStoop), plan.start);
    sysMotionBlendFromPose(c, 5);
    actTurnFacing4096(person);
    p->runSpeed = plan.v;
    p->moveDir = plan.dir;
    p->touchMode = 0;
    // This is the first step of the sink; actStrikeRiseStep adds the others, one a frame, toward
    // the f + 1 steps the plan counted.
    p->pos[1] = float(plan.vy) / rate();
    p->velY = float(plan.vy);
    c->foot = uint8_t(shot::preferredFoot(p));
    c->mirror = c->foot;
    p->kickDir = plan.target;
    p->strikeFrame = uint8_t(falls::T(4));
    p->contactDist = plan.gap;
    mtSetActionState(p, uint8_t(ACT_66_STOOP), 0);
    return 1;
}

void st66StoopStrike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const float frame = c->frame;
    switch (p->actionStep) {
    case 0:
        actTurnFacing4096(person);
        actStrikeRiseStep(person);
        // The test is repeated through the whole window with a contact point taken at the nearest
        // whole motion frame, so a ball slightly early or late can still be met.
        if (sysMotionIsAtFrame(c, kFirstStrike) || (frame >= kFirstStrike && frame <= kLastStrike)) {
            mtMotionContactPoint(p, int(c->motionId), int(frame + 0.5f), p->facing, c->mirror);
            // a ball this person has just struck (touch kind 4) is not met again
            const bool struck = mtBall->touchKind == 4 && mtLastToucher() == p->index;
            if (!struck && actStrikeContactTest(person, 1, 1)) strike(p);
        }
        if (sysMotionAtEventFrame(c)) {
            actSetLandingVelY(person);
            p->actionStep = 1;
        }
        break;
    case 1: {
        mtPersonSetAttention(person, 1);
        // Here velY is the landing speed per frame and is not divided by the rate, so
        // actSetLandingVelY must have replaced the sink speed first.
        p->pos[1] -= p->velY;
        p->runSpeed = p->runSpeed * 98 / 100;
        const int end = falls::sectionEndFrame(c->motionId);
        // A motion without a section end (0) leaves this step when the motion itself ends.
        if ((end > 0 && frame > float(end)) || sysMotionEnded(c)) {
            p->pos[1] = 0.0f;
            p->actionStep = 2;
        }
        break;
    }
    case 2:
        mtPersonSetAttention(person, 1);
        if (frame >= 54.0f) p->facing = uint16_t(mtAngleApproach(p->angleToBall, p->facing, 0x200));
        actApplyMotionMovement(person);
        actFinishMotionToState(person);
        break;
    default: break;
    }
    // Set from the first strike frame on whether or not the ball was hit.
    if (frame >= kFirstStrike) p->touchMode = 3;
    plBallMeetPointEnsure(person);
    plGoalFrameBounds(person);
}
