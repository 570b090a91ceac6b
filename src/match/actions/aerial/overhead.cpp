/*
 * Plans and plays a kick in which the man faces away from his aim and sends the ball back over his
 * head. st32TryStart checks the man and the goal, takes the first plan tryPlan keeps, and copies
 * it into the person and his motion. st32OverheadKick then steps through rise, strike, landing and
 * finish by actionStep, relying on the markFrame, turnRate and mirror stored at the start. Both
 * phases share BodyPoint, which must hold the current contact point before it is tested or strike
 * runs. Heights grow downward, so a negative vertical speed rises.
 */
#include "match/actions/aerial/overhead.h"
#include "match/core/reads.h"

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/headerstart.h"
#include "match/actions/actions.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallhelpers.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::rate;
using aerialkit::hDist;

constexpr uint32_t kJump = 689;     // the overhead kick
constexpr uint32_t kLowJump = 690;  // its form for a ball below the foot
constexpr int32_t kFastBall = 0x3000;
constexpr int32_t kRisingFast = -1504;  // a ball still climbing at the meeting

// Filled by tryPlan only when it answers 1. f is the strike frame and becomes markFrame; v and vy
// are divided by rate() to give the movement of one step.
struct Plan {
    uint32_t motion;
    uint8_t start, flag;
    uint16_t want, dir;
    int f;
    int32_t v, vy;
};

// One take-off plan: the meeting n frames ahead from start frame s. -1 gives
// up on every plan (the ball rises too fast), 0 skips this one, 1 keeps it.
int tryPlan(PersonRecord* p, uint16_t reverse, int n, uint8_t s, Plan* out) {
    const int f = motFramesAtSpeed(float(n), sysMotionBaseStep());
    const int i = pathIndex(f);
    if (mtBall->speed > kFastBall && mtBall->predVertSpeed[i] < kRisingFast) return -1;
    if (mtAngleDiffAbs(p->facing, reverse) > 65) return 0;
    // The mask keeps the side test right across the wrap: facing 0xF000 and reverse 0x1000 differ
    // by 0x2000, so flag is 1 and the turn is added.
    const uint8_t flag = ((reverse - p->facing) & 0xFFFFu) <= 0x8000u ? 1 : 0;
    const int32_t turn = motTurnRateToEvent(int(kJump), 330);
    const uint16_t want = uint16_t(flag ? p->facing + turn : p->facing - turn);
    uint32_t m = kJump;
    mtMotionContactPoint(p, int(m), s, want, flag);
    const float bx = mtBall->predX[i], by = mtBall->predY[i], bz = mtBall->predZ[i];
    // With the foot at -140 and the ball at -100 the gap is 40, so 690 is taken. The contact point
    // must then be computed again, because BodyPoint still holds that of 689.
    if (by - BodyPoint[1] > 32.0f) {  // the ball comes in below the foot of 689
        m = kLowJump;
        mtMotionContactPoint(p, int(m), s, want, flag);
    }
    float contactY = BodyPoint[1];
    // A misjudged jump: contactY is shifted down by at least 8, so the planned rise is larger than
    // the real contact point needs. Unless vy is clamped, the height projected below still equals
    // the ball's, so the meeting test does not notice the shift.
    if (mtChance(int16_t(shot::rescaled(p, 6, 0, 40) - 20))) contactY += float(mtRandom(16) + 8);

    int32_t v = int32_t(hDist(BodyPoint[0], BodyPoint[2], bx, bz) * rate() / float(f + 1));
    uint16_t dir = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz));
    // A replaced direction keeps the v worked out for the straight line; the meeting test at the
    // end decides whether the ball is still reached.
    if (!actRunTurnFits(p->index, dir)) dir = StrikePlan.planMoveDir;
    const int32_t jump = shot::rescaled(p, 5, 14, 50);
    v = mtMinInt(v, mtMinInt(plTurnSpeedLimit(p->index, dir, p->moveDir, jump * 10 + 3072, 64), p->runSpeed + 1024));
    int32_t vy = int32_t((by - contactY) * rate() / float(f + 1));
    // The rise is bounded by the jump value: 14 allows -312 and 50 allows -456. The downward bound
    // is much tighter for 690.
    vy = plClampInt(vy, m == kJump ? 1536 : 256, (-64 - jump) * 4);

    // Carries the contact point to the meeting using the limited speeds, so a plan cut too short
    // by the limits can fail the test and the next try is made.
    BodyPoint[0] += float(f + 1) * float(mtCosMul(dir, v)) / rate();
    BodyPoint[1] = contactY + float(f + 1) * float(vy) / rate();
    BodyPoint[2] += float(f + 1) * float(mtNegSinMul(dir, v)) / rate();
    if (actMeetBallAtCall(p->index, uint8_t(f), 1, 1, 0x14400) != 1) return 0;
    *out = Plan{m, s, flag, want, dir, f, v, vy};
    return 1;
}

// The strike at the planned frame: the ball goes back over the head.
void strike(PersonRecord* p) {
    const uint32_t m = mtMotionIdOf(p);
    const uint32_t back = (p->facing + 0x8000u) & 0xFFFFu;
    // wantDir points away from the aim, hence the half turn before the shot error is applied.
    const uint32_t dir = mtAngleApproach(actShotDirError(p->index, uint16_t(p->wantDir + 0x8000u), 1), back, 0x2400) &
                         0xFFFFu;
    int32_t speed, lift;
    if (mtBall->pos[1] - BodyPoint[1] <= 16.0f || m == kLowJump) {
        speed = mtRandom(1024) + 18432;
        // A higher rating narrows the spread of lift: 7 gives a random range of 92 / 3 + 18 = 48,
        // 50 gives 49 / 3 + 18 = 34.
        lift = mtRandom((99 - shot::rescaled(p, 5, 7, 50)) / 3 + 18) + actStrikeLiftBias(p->index) / 8 - 2;
        if (m == kLowJump) {
            lift = mtMaxInt(lift, 20);
            speed += mtRandom(8) * -188 - 8064;
        }
        // The higher the ball is lifted, the more pace it loses here: lift 40 with a draw of 0
        // costs 40 * 40 * 188 / 100 = 3008.
        if (mtRandom(3) == 0 && lift > 32 && mtChance(int16_t(shot::rescaled(p, 6, 0, 40) - 10)))
            speed -= (mtRandom(20) + 40) * lift * 188 / 100;
    } else {
        speed = mtRandom(1024) + 19456;
        lift = mtRandom(4) - 13;  // a ball below the foot is driven down
    }
    const uint8_t curve = ((dir - p->facing) & 0xFFFFu) <= 0x8000u ? 1 : 0;
    const uint16_t spinWord = uint16_t(128 - mtRandom(64));
    const int32_t vertical = -1024 - mtRandom(1024);
    actStrikeLaunchBall(p->index, dir, speed, 2 * lift, curve, spinWord, vertical);
    actStrikeShotFollowUp(p->index, 3, 5);
}

}  // namespace

int st32TryStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    if (shot::bits(p, 10, 16, 7) < 75) return 0;
    if (p->oppGoalDist2 > 21233664u) return 0;  // 4608 from the goal
    if (taiCheckBallContested(person, falls::T(16), 0x24000) != 0) return 0;
    if (p->runSpeed > mtTiredSpeed(p, 4352)) return 0;
    const uint32_t target = actGoalAim(person, motFramesAtSpeed(16.0f, sysMotionBaseStep()) + 1, 0);
    const uint16_t reverse = uint16_t(target + 0x8000u);
    if (mtAngleDiffAbs(p->facing, reverse) > 111) return 0;

    // n and s add up to 16 in each pair, so entering the motion later shortens the wait for the
    // ball. The order matters, as the first plan kept wins.
    static constexpr struct { int n; uint8_t s; } kTries[] = {{16, 0}, {15, 1}, {14, 2}};
    Plan plan{};
    bool found = false;
    for (const auto& t : kTries) {
        const int r = tryPlan(p, reverse, t.n, t.s, &plan);
        if (r < 0) return 0;
        if (r > 0) {
            found = true;
            break;
        }
    }
    if (!found) return 0;

    // No field of the person is written in this function before this point, so a refused start
    // leaves the current action to go on.
    MotionCtrl* c = p->motion;
    sysMotionStart(c, int(plan.motion), plan.start);
    c->speed = actFramesToEventPer(person, plan.f);
    sysMotionBlendFromPose(c, 6);
    p->touchMode = 0;
    c->foot = plan.flag;
    // Must be the side the plan was made with, since the strike computes its contact point from
    // c->mirror.
    c->mirror = plan.flag;
    p->wantDir = plan.want;
    p->turnRate = uint16_t(actTurnPerStep(person, plan.want, plan.f));
    p->velY = float(plan.vy);
    p->markFrame = uint8_t(plan.f);
    p->moveDir = plan.dir;
    p->runSpeed = p->motionSpeed = plan.v;
    actContestJump(person);
    mtSetActionState(p, uint8_t(ACT_32_OVERHEAD), 0);
    // tryPlan spreads the rise over f + 1 steps; one of them is applied here at once.
    p->pos[1] += float(plan.vy) / rate();
    return 1;
}

void st32OverheadKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    switch (p->actionStep) {
    case 0:
        p->actionStep = 1;
        [[fallthrough]];
    case 1:
        actTurnFacingToward(person, p->turnRate);
        actStrikeRiseStep(person);
        if (c->playCount >= p->markFrame) {
            // Computed afresh from the actual pose, with the frame rounded to the nearest (14.6
            // gives 15), because the contact test and strike need the real foot and not the
            // planned one. A miss skips only strike; the landing follows either way.
            mtMotionContactPoint(p, int(c->motionId), int(c->frame + 0.5f), p->facing, c->mirror);
            if (actStrikeContactTest(person, 1, 1)) strike(p);
            actStrikeMissBall(person);  // done with the ball either way
            actSetLandingVelY(person);
            p->actionStep = 2;
        }
        break;
    case 2: {
        actApplyMotionFacing(person);
        p->pos[1] -= p->velY;
        actKickFollowThroughContact(person);
        // In the air both values are negative. Once the fall carries the height past 0 the signs
        // differ, and the man is put back on the ground.
        if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
        p->runSpeed = p->runSpeed * 99 / 100;
        const int end = falls::sectionEndFrame(c->motionId);
        // A motion without a positive section end lands only when it has ended.
        if ((end > 0 && c->frame > float(end)) || sysMotionEnded(c)) {
            p->actionStep = 3;
            p->pos[1] = 0.0f;
        }
        break;
    }
    case 3:
        actApplyMotionFacing(person);
        actFinishMotionToState(person);
        break;
    default: break;
    }
    plBallMeetPointEnsure(person);
    plGoalFrameBounds(person);
}
