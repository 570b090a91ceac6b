/*
 * Decides how a person without the ball meets one that comes to him. actReactToArrivingBall works
 * down a fixed ladder of tests, and the first that answers ends it: rivals are weighed first, then
 * the receives are tried. It falls back on st14TrySideTouch when an ordinary receive is not
 * allowed, and asks st14TryRunningReceives when he is on the move. Directions are 16-bit angles,
 * 65536 to the turn, while the limits set against mtAngleDiffAbs are on a much coarser scale.
 * Heights grow negative upward.
 */
#include "match/actions/receive/arrive.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/receive/chooser.h"
#include "match/actions/receive/meet.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/turndribble.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/teamai.h"

using namespace rcv;

int actReactToArrivingBall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (person == BallOwner || actBallHighOrFar(person)) return 0;
    const int other = (p->side ^ 1) & 1;
    // Must run before SideNearestPair is read: it asks for the other side's pair nearest to this
    // person.
    spPickNearestPairToPerson(other, person, 1);
    // 255 (none) reads as person 1.
    const uint8_t oppIndex = SideNearestPair[other][0];
    const int oppNo = oppIndex == 255 ? 1 : oppIndex % MT_PERSONS;
    const PersonRecord* opp = mtPerson(uint32_t(oppNo));
    uint32_t r = p->distSqToBall;
    // Comes before the tests on the opponent, so a stealing touch can start even where those would
    // shut the receive out.
    if (taiChooseStealTouch(person, int(param(p, ABIL_A0_FLAG)), p->facing, 0)) return 1;
    if (BallHolder && r > opp->distSqToBall) return 0;
    if (BallHolder == oppNo) {
        // Adds 256 units squared to his own distance when the opponent holds the ball. The first
        // distance test is already past, so this weighs only in the shut-out test below.
        r += 65536;
        if (mtAngleDiffAbs(p->facing, opp->facing) >= 96 && p->ballDist <= 384) return 0;
    }
    // An opponent nearer the ball who faces this person shuts the receive out.
    if (SideOutOfPossession[p->team & 1] == 1 && r > opp->distSqToBall &&
        mtAngleDiffAbs(opp->facing, opp->angleTo[person % MT_PERSONS]) <= 64 && mtAngleDiffAbs(p->facing, opp->facing) <= 48)
        return 0;
    if (!taiMayReceiveNow(person)) return st14TrySideTouch(person, p->facing, p->facing);
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    // Set-piece situations and touch kind 12 skip the free choice of receive but can still reach
    // the plain receive at the end.
    if (!(situation == SIT_2_FREE_KICK || situation == SIT_4_CORNER || situation == SIT_9_GOAL_KICK || mtBall->touchKind == 12) &&
        actChooseBallReceive(person, p->angleToBall, 0))
        return 1;
    if (BallHolder && BallHolder != person && mtPerson(BallHolder)->ballDist < 576) return 0;
    // With a pad direction close to his run the late receive 936 is allowed too; the speed-based
    // try further down leaves it out.
    if (ForcedDirCode && mtAngleDiffAbs(p->moveDir, plGetDir8(person)) <= 64) {
        if (st14TryRunningReceives(person, 1)) return 1;
        return actStartBallReceive(person, p->angleToBall);
    }
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, p->moveDir) <= 32 && st14TryRunningReceives(person, 0)) return 1;
    return actStartBallReceive(person, p->angleToBall);
}

int st14TryRunningReceives(int person, int allowLate) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // A touch that is still fresh counts only for the person who made it.
    if (BallTouchTimer < float(st(20)) && person != mtLastToucher()) return 0;
    if (BallHolder && BallHolder != person) return 0;
    const uint32_t a = dirToPred(p, st(6));
    if (!(ForcedDirCode || BallAimPoint[0] == BALL_POINT_NONE) && p->runSpeed <= mtTiredSpeed(p, 4352)) return 0;
    if (mtAngleDiffAbs(a, mtBall->dir) >= 112) return 0;
    const float ax = p->pos[0] + float(mtCosMul(a, 576)), az = p->pos[2] + float(mtNegSinMul(a, 576));
    // 102400 is 320 squared: no opponent may be within 320 units of the point 576 units along the
    // line to the ball.
    if (plOppNearestDistSqTo(person, ax, az) <= 102400u) return 0;
    // A low ball near the own goal is played only away from it.
    if (mtBall->predVertSpeed[pk(st(8))] < 3008) {
        if (mtAngleDiffAbs(a, p->refDir) >= 80) return 0;
        // The goal line lies at 13465, so -9241 is 4224 units short of his own, 16.5 m at 256
        // units to the metre.
        if (mtSideSign(p) * p->pos[0] < -9241.0f) return 0;
    }
    if (actTryRunningReceive(person, 871) || actTryRunningReceive(person, 933)) return 1;
    return allowLate ? int(actTryRunningReceive(person, 936)) : 0;
}

// Plays the ball to the side away from where it arrives. Both direction arguments are ignored.
// Apart from the flag, the person is not written here until every test has passed, so a refusal
// leaves his state as it was.
int st14TrySideTouch(int person, uint32_t, uint32_t) {
    if (PersonStepFlags & kSideTouchTried) return 0;
    // Set before the tests, so a refused attempt uses up the try as well.
    PersonStepFlags |= kSideTouchTried;
    PersonRecord* p = mtPerson(uint32_t(person));
    // The wrapped difference is at most half a turn when the ball lies on the increasing-angle
    // side; the touch then goes a quarter turn the other way.
    const int mirror = ((dirToPred(p, st(10)) - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
    const uint32_t side = (mirror ? p->facing - 16384u : p->facing + 16384u) & 0xFFFFu;
    const uint32_t s = mtAngleDiffAbs(side, mtBall->dir + 32768u);
    if (p->runSpeed > mtTiredSpeed(p, 4352) && !taiMayTouchOnRun(person)) return 0;
    if (BallTouchTimer <= float(st(4))) return 0;
    if (mtAngleDiffAbs(p->facing, mtBall->dir + 32768u) >= 80) return 0;
    if (mtBall->speed < 5120) return 0;
    if (in(p->actionState, {ACT_8_PASS, ACT_9_CROSS, ACT_10_CLEAR, ACT_65_CLEAR_OTHER_KIND})) return 0;

    // One attempt, six frames ahead.
    const float fs = actRunFrameStep(person);
    int f = motFramesAtSpeed(6.0f, fs);
    int start = 4;
    if (predY(f) < float(reach(p, 144))) return 0;
    const uint32_t a = dirToPred(p, f);
    if (mtBall->speed < 8192 && mtAngleDiffAbs(a, p->moveDir) < 49) return 0;
    if (mtAngleDiffAbs(mtBall->dir, a) >= 66 || s >= 100) return 0;
    const double d2 = dist2ToPred(p, f);
    // 43264 is 208 squared and 73984 is 272 squared: up to 208 units is too near, up to 272 takes
    // 798, beyond that 797.
    if (d2 < 43265.0) return 0;
    int motion = d2 < 73985.0 ? 798 : 797;
    if (motion == 797 && BallTouchTimer >= float(st(32)) && mtBall->speed < 10240) return 0;
    const uint32_t dir = BallTouchTimer > float(st(20)) ? towardSide(a, mirror, 12288) : p->facing;
    if (motion == 798 && BallTouchTimer >= float(st(32))) {
        mtMotionContactPoint(p, 798, 0, uint16_t(dir), uint8_t(mirror));
        const float dist = std::hypot(predX(f) - BodyPoint[0], predZ(f) - BodyPoint[2]);
        // The speed needed to close the gap left by 798. If it beats both the tired limit and his
        // present speed plus 1024, the touch becomes 797.
        const double v = double(dist) * double(plSpeedScale()) / double(f + 1);
        if (v > double(mtTiredSpeed(p, 4352)) && v > double(p->runSpeed + 1024)) motion = 797;
    }
    if (mtAngleDiffAbs(p->facing, dir) >= 48) return 0;
    // ContactDir and ContactSpeed are read only after this call has succeeded.
    if (!actMotionMeetsBall(person, motion, dir, p->runSpeed * 9 / 10, mirror, 4, f, 10, fs, 1)) return 0;
    const uint32_t quarterBack = towardSide(dir, mirror ? 0 : 1, 16384);
    int32_t cap = std::min(p->runSpeed + 1024, p->topSpeed * 95 / 100);
    if (mtAngleDiffAbs(ContactDir, quarterBack) < 17) cap = std::max(cap, mtTiredSpeed(p, 4352));
    const int32_t lim = plTurnSpeedLimit(person, quarterBack, ContactDir, cap, 64);
    const int32_t need = ContactSpeed;
    if (need > lim + 2560) return 0;
    // With a limit of 5000, a need up to 6536 passes at once. From 6537 to 7560 it passes only
    // while the touch is fresh, which for a ball speed of 10240 means under 42 frames turned into
    // steps.
    if (!(BallTouchTimer < float(taiFramesToSteps(mtBall->speed / 1024 + 32)) || need <= lim + 1536)) return 0;

    p->runSpeed = std::min(need, lim);
    p->facing = uint16_t(dir);
    // A slow reaction to a fresh touch meets the ball later, from the first frame.
    if (BallTouchTimer <= float(st(16)) && !mtChance(int16_t(int32_t(param(p, ABIL_C7)) - 40))) {
        f = motFramesAtSpeed(10.0f, fs);
        start = 0;
    }
    sysMotionStart(p->motion, motion, uint8_t(start));
    p->motion->speed = actFramesToEventPer(person, f);
    p->motion->mirror = uint8_t(mirror);
    // Called while the old action state still stands; the lines below overwrite it.
    plSaveResumeState(person);
    p->sideDir = uint16_t(side);
    p->motionSpeed = p->runSpeed;
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = 16;
    // Mode 0 means he reaches the needed speed, 3 that the limit cut it. runSpeed must already
    // hold the smaller of the two.
    p->touchMode = need == p->runSpeed ? 0 : 3;
    p->moveDir = ContactDir;
    p->wantDir = uint16_t(dir);
    p->contactFrames = f;
    // Holds four times the angle s here, not a direction.
    p->kickDir = uint16_t(s * 4);
    sysMotionBlendFromPose(p->motion, 3);
    return 1;
}
