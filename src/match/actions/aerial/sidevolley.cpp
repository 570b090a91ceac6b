/*
 * Plays out two airborne strikes, states 30 and 31, and picks strike motions by contact height.
 * Each state turns the person until the strike frame, takes the contact point into the shared
 * BodyPoint, tests for contact and hands over to its strike routine, which turns the height
 * difference into the ball's speed and lift. actionStep carries the progress between calls, so the
 * strike happens at one frame and the follow-through or landing runs afterwards. Heights grow
 * downward: a larger y is lower.
 */
#include "match/actions/aerial/sidevolley.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/pass/passkick.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"  // actTryLooseBallAction
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

namespace {

constexpr float kStrikeFrame = 16.0f;
constexpr uint32_t kBackTurn = 262;  // the strike that turns with its own motion
constexpr uint32_t kWideVolley = 271;


// n must be at least 1, since ids[0] is the starting answer. On equal gaps the earlier id stays.
// BodyPoint is overwritten per candidate and ends up holding the last one's point, not the
// winner's.
uint16_t pickNearest(int person, float height, const uint16_t* ids, int n) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    uint16_t best = ids[0];
    float gap = 0.0f;
    for (int k = 0; k < n; ++k) {
        mtMotionStepSpeed(p, ids[k], 0);
        const float g = std::fabs(BodyPoint[1] - height);
        if (k == 0 || g < gap) {
            best = ids[k];
            gap = g;
        }
    }
    return best;
}

// Toward the foot side: the side the strike plays the ball to.
void turnTowardFoot(PersonRecord* p, int32_t degrees) {
    const int32_t t = plTurnPerFrameForMotion(p->index, degrees);
    const bool foot = p->motion && p->motion->foot;
    p->facing = uint16_t(foot ? p->facing - t : p->facing + t);
}

uint32_t footReference(const PersonRecord* p, uint32_t offset) {
    const bool foot = p->motion && p->motion->foot;
    return (foot ? p->facing - offset : p->facing + offset) & 0xFFFFu;
}

// Needs BodyPoint to hold the strike frame's contact point, which st30Strike sets just before. The
// lift starts from skill and distance, is bent by how far the ball lies above or below that point,
// and then goes with direction and spin into one launch.
void strike30(PersonRecord* p) {
    // Clamped so that a large unsigned distance does not turn negative as int32_t.
    const int32_t g = int32_t(p->oppGoalDist2 > 0x7FFFFFFFu ? 0x7FFFFFFF : p->oppGoalDist2);
    const float below = mtBall->pos[1] - BodyPoint[1];  // > 0: the ball under the contact point
    const int32_t finish = shot::rescaled(p, 4, 0, 30);
    const int32_t accuracy = shot::rescaled(p, 4, 14, 30);
    const int32_t power = int32_t(p->strikePowerRange) * 264 / 256;
    int32_t speed, lift;
    const bool low = below > 20.0f ||
                     (mtRandom(2) == 0 && g < 12845056 &&
                      mtRandom((99 - shot::rescaled(p, 6, 0, 40)) / 10 + 1) == 0 && below > 4.0f);
    if (low) {
        speed = mtRandom(1024) + power + 1024;
        // Gives -30 to -23; beyond 4096 from the goal a quarter of that, -7 to -5.
        lift = mtRandom(8) - 30;
        if (g > 16777216) lift /= 4;
    } else {
        speed = mtRandom(1024) + power;
        lift = mtRandom((99 - finish) / 10) + 2;
        // The root undoes the square: at 8192 from the goal this adds 16.
        if (g > 16777216) lift += int32_t(std::sqrt(double(g))) / 512;
        if ((shot::param(p, 7) >> 23) & 1u) {
            speed = speed * 108 / 100;
            lift -= 2;
        }
        // Half the height difference goes into the lift: a ball 16 below the contact point takes
        // off 8, one 16 above adds 8. The caps that follow hold a ball below the point to -4 or
        // less past 8, and to -2 or less otherwise.
        lift = int32_t(-below) / 2 + lift;
        if (below > 8.0f)
            lift = mtMinInt(lift, -4);
        else if (below > 0.0f)
            lift = mtMinInt(lift, -2);
        if (below < 0.0f) {
            const bool keep = p->contactFlag == 0 && mtChance(int16_t(finish));
            if (!keep) lift += mtRandom(28);
        }
    }
    if (actStrikeWeakerFoot(p->index)) {
        speed -= actAttr3Bonus(p->index, 2048);
        lift += actAttr3Bonus(p->index, 8);
    }
    const uint32_t dir = mtAngleApproach(actShotDirError(p->index, p->kickDir, 1), footReference(p, 0x3000), 0x2800) &
                         0xFFFFu;
    if (mtAngleDiffAbs(dir, mtBall->dir) <= 32) speed -= 1058 + 5 * accuracy;

    const float h = float(shot::heightFor(p, 64));
    const bool high = mtBall->pos[1] < -h;
    if (high && below > 8.0f) {
        // Replaces the lift and moves the speed by the difference. With the ball 28 below the
        // contact point and a random factor of 40, q is 40 * -20 * 0.005 + 4 = 0; an old lift of
        // -14 then costs speed.
        const int32_t q = int32_t(float(mtRandom(28) + 30) * (BodyPoint[1] + 8.0f - mtBall->pos[1]) * 0.005f + 4.0f);
        speed += (mtRandom(30) + 30) * (lift - q) * 188 / 100;
        lift = q;
    } else if (high && below < -8.0f) {
        // Only the part beyond 8 counts: a ball 48 above gives e 40, so at least 10 more lift and
        // 1880 less speed. e is halved when the contact point is itself higher than h.
        int32_t e = int32_t(-below) - 8;
        if (BodyPoint[1] < -h) e /= 2;
        lift += mtRandom(99 - finish) * e / 400 + e / 4;
        speed -= 188 * (e / 4);
    }
    int32_t vertical = -2048 - mtRandom(1024);
    const float vs = mtBall->vertSpeed;
    if (lift > 32 && mtChance(int16_t(accuracy - 30)) && (vs > 1880.0f || (vs < -4512.0f && below < -24.0f))) {
        vertical = mtRandom(1024) + 2048;
        lift = lift * (mtRandom((99 - finish) / 10) + 125) / 100;
    }
    const int32_t aimTurn = int32_t(mtAngleDiffAbs(dir, p->kickDir));
    actSetKickCurve(p->index, dir, aimTurn);
    const uint16_t spinWord = uint16_t(int32_t(mtBall->curveCounter) * (100 - mtRandom(50)) / 100);
    actStrikeLaunchBall(p->index, dir, speed, lift, actStrikeCurveSide(dir, p->kickDir), spinWord, vertical);
    mtBall->contactCountdown = uint8_t(falls::T(4));
    actStrikeShotFollowUp(p->index, 2, 2);
}

void strike31(PersonRecord* p) {
    const uint32_t dir = mtAngleApproach(actShotDirError(p->index, p->kickDir, 1), footReference(p, 0x4000), 0x2400) &
                         0xFFFFu;
    const float below = mtBall->pos[1] - BodyPoint[1];
    const int32_t power = int32_t(p->strikePowerRange) * 80 / 100;
    int32_t speed, lift;
    const bool low = below > 32.0f ||
                     (below > 8.0f && mtRandom(4) == 0 && mtRandom((99 - shot::rescaled(p, 6, 0, 40)) / 10 + 3) == 0);
    if (low) {
        speed = mtRandom(512) + power + 512;
        lift = mtRandom(4) - 15;
    } else {
        speed = mtRandom(1024) + power;
        if (std::fabs(below) <= 8.0f) speed = speed * (mtRandom(10) + 100) / 100;
        // How far the ball is above the contact point. Past 4 it counts twice: 20 gives 5 here and
        // another 10 + 12 below. The cap of 40 comes before the doubling at the launch, so at most
        // 80 is passed on.
        const int32_t d = int32_t(-below);
        lift = d / 4 + mtRandom((99 - shot::rescaled(p, 5, 7, 50)) / 3 + 16) + actStrikeLiftBias(p->index) / 8 - 6;
        if (d > 4) lift = d / 2 + lift + 12;
        lift = mtMinInt(lift, 40);
    }
    speed = actStrikeFootSpeed(p->index, speed, 0);
    const uint8_t curve = uint8_t(mtRandom(2));
    const uint16_t spinWord = uint16_t(128 - mtRandom(48));
    const int32_t vertical =
        (below <= 0.0f || mtBall->vertSpeed <= 3008.0f) ? -4096 - mtRandom(2048) : mtRandom(2048) + 3072;
    actStrikeLaunchBall(p->index, dir, speed, 2 * lift, curve, spinWord, vertical);
    actStrikeShotFollowUp(p->index, 11, 2);
}

}  // namespace

uint16_t actPickAerialByHeight(int person, float height) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t last = p->oppGoalDist2 > 16777216u ? 262 : 904;
    const uint16_t ids[] = {902, 906, 907, 903, last};
    return pickNearest(person, height, ids, 5);
}

uint16_t actPickVolleyByHeight(int person, float height) {
    static constexpr uint16_t kIds[] = {272, 273, 271};
    return pickNearest(person, height, kIds, 3);
}

void st30Strike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    switch (p->actionStep) {
    case 0:
        actTurnFacingToward(person, p->turnRate);
        if (sysMotionIsAtFrame(c, kStrikeFrame)) {
            // The step moves on whether or not contact is made, so a miss gets no second strike.
            p->actionStep = 1;
            p->stateTimer = uint8_t(falls::T(8));
            p->touchMode = 3;
            // Must come before strike30, which reads the contact height from BodyPoint.
            mtMotionContactPoint(p, int(c->motionId), int(kStrikeFrame), p->facing, c->mirror);
            if (actStrikeContactTest(person, 1, 1))
                strike30(p);
            else if (BallHolder == p->index)
                BallHolder = 0;
        }
        break;
    case 1:
        if (p->stateTimer == 0) mtPersonSetAttention(person, 1);
        // Motion 262 brings its own turn; for the others the turn toward the foot side is added
        // here, before the movement is applied.
        if (c->motionId == kBackTurn) {
            actApplyMotionFacing(person);
        } else {
            turnTowardFoot(p, 145);
            actApplyMotionMovement(person);
        }
        if (!actNearOppContact(person)) actFinishMotionToState(person);
        break;
    default: break;
    }
    actKickFollowThroughContact(person);
    plBallMeetPointEnsure(person);
    actNotifyKickRequest(person, p->kickPower);
}

void st31Volley(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    switch (p->actionStep) {
    case 0:
        actTurnFacing4096(person);
        p->actionStep = 1;
        break;
    case 1:
        actTurnFacing4096(person);
        actStrikeRiseStep(person);
        // Taken per call at the rounded current frame, so BodyPoint is up to date for the reach
        // test and strike31.
        mtMotionContactPoint(p, int(c->motionId), int(c->frame + 0.5f), p->facing, c->mirror);
        if (sysMotionIsAtFrame(c, kStrikeFrame)) {
            const bool reach = BodyPoint[1] - mtBall->pos[1] <= 48.0f;  // not more than 48 above the foot
            if (actStrikeContactTest(person, 1, 1) && reach) strike31(p);
            actSetLandingVelY(person);
            p->actionStep = 2;
        }
        break;
    case 2: {
        turnTowardFoot(p, c->motionId == kWideVolley ? 225 : 180);
        p->pos[1] -= p->velY;
        // A sign opposite to velY means the ground was crossed: from 5 with velY 8 the step gives
        // -3, which becomes 0.
        if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
        const int end = falls::sectionEndFrame(c->motionId);
        // Up to the section's end frame he keeps 98 percent of his run speed per call. After it,
        // or when the end frame is not above zero, he is put on the ground and the motion moves
        // him.
        if (end > 0 && c->frame <= float(end)) {
            p->runSpeed = p->runSpeed * 98 / 100;
        } else {
            p->velY = 0.0f;
            p->pos[1] = 0.0f;
            actApplyMotionMovement(person);
        }
        if (sysMotionEnded(c)) {
            const bool standing = actLandingIsStanding(person) == 1;
            sysMotionStart(c, standing ? 678 : 681, 0);
            mtSetActionState(p, ACT_17_DOWN_GET_UP, standing ? 64 : 65);
            if (mtLastToucher() != p->index) taiAssignBallAction(person);
        }
        break;
    }
    default: break;
    }
    actNotifyKickRequest(person, p->kickPower);
    plBallMeetPointEnsure(person);
    // touchMode is set back to 3 on each call unless the last touch was his own and of kind 4.
    if (!(mtBall->touchKind == 4 && mtLastToucher() == p->index)) p->touchMode = 3;
    plGoalFrameBounds(person);
}
