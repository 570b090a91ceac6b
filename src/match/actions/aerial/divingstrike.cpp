/*
 * Starts and runs a dive at a ball in the air. The start takes the ball's predicted point about 10
 * frames ahead, solves the forward and vertical speed that bring the body's contact point there,
 * and commits the person only after the last test has passed. The per-frame part then goes by
 * jumpPhase: 0 rises and strikes, 1 comes down, 2 plays out the motion on the ground. BodyPoint is
 * shared by all of it, so each contact point has to be computed just before it is used.
 */
#include "match/actions/aerial/divingstrike.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/actions.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::rate;
using aerialkit::hDist;

constexpr uint32_t kDive = 905;
constexpr uint32_t kHighDive = 458;  // a ball far above the body, the keeper close in line
constexpr uint32_t kDown = 923;      // the dive ends on the ground

// An opponent within 1024 of the ball's point 16 frames ahead.
bool opponentNearBallAhead(const PersonRecord* p) {
    const int i = pathIndex(falls::T(16));
    const int other = (p->side ^ 1) & 1;
    // The sort has to run before the read below, which takes the nearest entry of the other side;
    // 255 there means nobody was found.
    spSortSideByDistTo(other, mtBall->predX[i], mtBall->predZ[i], 0);
    const uint8_t n = SideNearestPair[other][0];
    if (n == 255) return false;
    const PersonRecord* o = mtPerson(n);
    return falls::distSq(o, mtBall->predX[i], mtBall->predZ[i]) <= 1048576;
}

// Plays the ball from BodyPoint, which the caller must have set to the contact point of the
// current frame.
void strike(PersonRecord* p, uint32_t m) {
    BallRecord& b = *mtBall;
    b.pos[0] = BodyPoint[0];
    b.pos[2] = BodyPoint[2];
    if (b.pos[1] > -56.0f) b.pos[1] = -40.0f;  // a low ball is lifted to the foot
    const uint32_t dir = mtAngleApproachCoarse(actShotDirError(p->index, p->kickDir, 1), p->facing, 0x2C) & 0xFFFFu;
    const int32_t turn = int32_t(mtAngleDiffAbs(dir, p->facing));
    // The more the shot turns away from the facing, the slower it is: before the random part, turn
    // 0 gives 20480 and turn 32 gives 19968.
    int32_t speed = mtRandom(1024) + (1280 - turn) * 16;
    const bool along = mtAngleDiffAbs(dir, p->moveDir) <= 32;
    if (along) speed += p->runSpeed / 32;
    int32_t lift;
    const int32_t vs = b.predVertSpeed[0];
    if (m == kHighDive) {
        lift = mtRandom(16) + 64;
    } else if (vs <= -3008) {
        // The lift grows with the size of a negative vertical speed: at vs -3008 and a random 0 it
        // is 4 + 15 * 3008 / 1880 = 28.
        lift = 4 - (mtRandom(3) + 15) * vs / 1880;
    } else if (mtChance(int16_t(shot::rescaled(p, 6, 0, 40) - 40))) {
        lift = mtRandom(12) + 8;
    } else {
        lift = mtRandom((111 - shot::rescaled(p, 4, 0, 30)) * 2) + 4 + actStrikeLiftBias(p->index) / 8;
    }
    lift = mtMinInt(lift, 80);
    // Height is paid for in pace, so the cap comes first: the full lift of 80 costs 7520.
    speed -= lift * 94;
    if (m == kDive && along) speed += p->runSpeed * 15 / 10;
    const uint16_t spinWord = uint16_t(mtMaxInt(128 - turn / 4 - mtRandom(32), 0));
    const int32_t vertical = -512 - mtRandom(512);
    actStrikeLaunchBall(p->index, dir, speed, lift, actStrikeCurveSide(dir, p->facing), spinWord, vertical);
    actStrikeShotFollowUp(p->index, 11, 2);
}

}  // namespace

int st41TryStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const int f = taiFramesToSteps(10);
    const int i = pathIndex(f);
    const BallRecord& b = *mtBall;
    const float bx = b.predX[i], by = b.predY[i], bz = b.predZ[i];
    if (mtAngleDiffAbs(p->facing, p->moveDir) > 47 || b.predY[pathIndex(falls::T(10))] >= -96.0f) return 0;
    // These are squared distances: the goal or keeper within 2048, or an opponent within 512. A
    // ball at 0x2000 or faster is reason enough by itself.
    const bool closeIn = plMinOppGoalOrKeeperDist2(person) <= 4194304u || b.speed >= 0x2000 ||
                         plDistToOppActive(person) < 0x40000u;
    const bool nearGoal = p->oppGoalDist2 <= 16777216u || plDistToOppKeeper(person) <= 4194304u;
    if (!closeIn || !nearGoal || taiCheckBallContested(person, 10, 0x10000) != 0) return 0;

    const uint16_t target = uint16_t(actGoalAim(person, f + 1, 1));
    const uint16_t d = uint16_t(mtAngleToPoint(p, bx, bz));
    const int32_t limit = falls::top(p);
    if (mtAngleDiffAbs(p->facing, d) > 47 || mtAngleDiffAbs(p->facing, target) > 47) return 0;
    if (p->runSpeed > limit && mtAngleDiffAbs(p->facing, d) > 15) return 0;
    // A ball faster than the limit that runs away along the line to it is refused, unless an
    // opponent is near its path. A slower ball, or one crossing that line by more than 40/256 of a
    // turn, passes.
    if (!(b.speed <= limit || mtAngleDiffAbs(d, b.dir) > 40 || opponentNearBallAhead(p))) return 0;

    uint32_t m = kDive;
    mtMotionStepSpeed(p, int(kDive), 0);
    const bool barred = p->actionState == ACT_4_SHOT && p->kickStateFlag;
    // More than 128 above the body point calls for the high dive, which needs the keeper within
    // 384 and within 32/256 of a turn of the ball's line. A barred person keeps the ordinary dive
    // and must still pass the height test below.
    if (by < BodyPoint[1] - 128.0f && !barred) {
        m = kHighDive;
        const PersonRecord* k = mtPerson(uint32_t(shot::oppKeeper(p)));
        if (mtAngleDiffAbs(falls::dirToPerson(p, k), d) > 32 || p->distTo[k->index % MT_PERSONS] > 0x24000u) return 0;
    }
    const uint8_t foot = uint8_t(shot::preferredFoot(p));
    mtMotionContactPoint(p, int(m), 0, d, foot);
    const uint16_t d2 = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz));
    if (mtAngleDiffAbs(p->moveDir, target) > 47 || mtAngleDiffAbs(p->moveDir, d2) > 47) return 0;

    const int32_t toEvent = actFramesToMotionEvent(person, int(m), 0.0f, 10, sysMotionBaseStep());
    if (toEvent <= 0) return 0;  // a motion without an event never gets there
    int32_t v = int32_t(double(hDist(BodyPoint[0], BodyPoint[2], bx, bz)) * rate() * 256.0 / toEvent);
    // The speed may change by at most 2048 from the present run, but the turn limit is applied
    // after this floor and can take it lower.
    v = mtMaxInt(v, p->runSpeed - 2048);
    v = mtMinInt(v, plTurnSpeedLimit(person, d2, p->moveDir,
                                 p->topSpeed - 1024 + shot::rescaled(p, 5, 14, 50) * 10, 64));
    v = mtMinInt(v, p->runSpeed + 2048);
    // The reach is worked out again from the clamped speed, so a ball the dive cannot climb to is
    // refused. With f 10, body point -100 and ball -300, the wanted -18 becomes -4, the reach is
    // -144, and that is not above -252.
    const int32_t vy = plClampInt(int32_t((by - BodyPoint[1]) / float(f + 1)), 16, -4);
    const float reachY = BodyPoint[1] + float((f + 1) * vy);
    if (!(by - 160.0f < reachY && reachY < by + 48.0f)) return 0;
    // BodyPoint is moved on to where the contact will be after f + 1 steps, before the meeting
    // test that follows.
    BodyPoint[0] += float(f + 1) * float(mtCosMul(d2, v)) / rate();
    BodyPoint[1] = reachY;
    BodyPoint[2] += float(f + 1) * float(mtNegSinMul(d2, v)) / rate();
    if (actMeetBallAtCall(person, uint8_t(f), 0, b.speed > 0x13FF ? 1 : 0, b.speed <= 0x3000 ? 0x9000 : 0x14400) != 1)
        return 0;

    sysMotionStart(c, int(m), 0);
    sysMotionBlendFromPose(c, 6);
    p->wantDir = d;
    actTurnFacing4096(person);
    p->moveDir = p->runSpeed > falls::fast(p) ? uint16_t(mtAngleApproach(d2, p->moveDir, 0x2000)) : d2;
    p->velY = float(vy);
    // The ground is 0, so this already is the first step of the rise.
    p->pos[1] = float(vy);
    p->runSpeed = p->motionSpeed = v;
    p->touchMode = 0;
    c->foot = foot;
    c->mirror = foot;
    p->strikeFrame = uint8_t(falls::T(4));
    p->kickDir = target;
    p->jumpPhase = 0;
    // A person in the kick state stays in it and only changes step, which also keeps his
    // kickPower.
    if (p->actionState == ACT_4_SHOT) {
        p->actionStep = ACT_DIVE_KICK_STEP;
    } else {
        mtSetActionState(p, uint8_t(ACT_41_DIVING_STRIKE), 0);
        p->kickPower = 0;
    }
    return 1;
}

void st41DivingStrike(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    mtPersonSetAttention(person, 1);
    actTurnFacing4096(person);
    const uint32_t m = c->motionId;
    switch (p->jumpPhase) {
    case 0:
        p->pos[1] += p->velY;
        if (p->actionState == ACT_41_DIVING_STRIKE && sysMotionIsAtFrame(c, 10.0f)) {
            mtMotionContactPoint(p, int(m), 10, p->facing, c->mirror);
            // The same window as at the start: the ball may be up to 160 below the contact point
            // or 48 above it.
            const float gap = BodyPoint[1] - mtBall->pos[1];
            if (actStrikeContactTest(person, 0, 0) && gap > -160.0f && gap < 48.0f) strike(p, m);
        }
        actApplyMotionMovement(person);
        if (sysMotionAtEventFrame(c)) {
            // The landing speed replaces the rising one here, because phase 1 subtracts velY to
            // bring him down.
            actSetLandingVelY(person);
            p->jumpPhase = 1;
        }
        actFinishMotionToState(person);
        break;
    case 1: {
        p->touchMode = 3;
        actApplyMotionMovement(person);
        p->pos[1] -= p->velY;
        // Without a section end, the end of the whole motion closes the descent instead.
        const int end = falls::sectionEndFrame(m);
        if ((end > 0 && c->frame > float(end)) || sysMotionEnded(c)) {
            // The steps down need not add up to the height gained, so the height is set to the
            // ground exactly.
            p->pos[1] = 0.0f;
            p->jumpPhase = 2;
        }
        break;
    }
    case 2:
        actApplyMotionMovement(person);
        // At frame 22 the ordinary dive goes over to the lying motion three times in four;
        // otherwise the motion runs out.
        if (m == kDive && sysMotionIsAtFrame(c, 22.0f) && mtRandom(4) != 0) {
            sysMotionStartAtFrame(c, int(kDown), 8.0f);
            c->changed = 255;
            sysMotionBlendFromPose(c, 4);
            mtSetActionState(p, ACT_16_KNOCKED_DOWN, 16);  // on the ground
        } else {
            actFinishMotionToState(person);
        }
        break;
    default:
        p->jumpPhase = 2;
        actApplyMotionMovement(person);
        actFinishMotionToState(person);
        break;
    }
    actShoulderKnockCheck(person, -20);
    plBallMeetPointEnsure(person);
    actNotifyKickRequest(person, p->kickPower);
    plGoalFrameBounds(person);
}
