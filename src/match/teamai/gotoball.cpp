// Going to a ball that comes near a computer player: a keeper is put back in
// his ready state on the way to his point, a field player step-turns, stops
// or runs onto the meet point.
#include "match/teamai/gotoball.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/keeper/guard.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runfront.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/personstate.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

int taiReceiveDecisionCalls;

namespace {
constexpr int kOpenPlay = 1;
constexpr uint32_t kComeRequest = 0x10000;  // the keeper's command bit: he already goes for the ball
constexpr int kFiveDegrees = 910;           // 910.2222 units truncated
constexpr uint32_t kStepTurnReach2 = 123904;  // 352 squared: the holder close enough to turn on
constexpr int kStepTurnStart = 12;

int steps(int n) { return n <= 32 ? int(FrameStepTable[n < 0 ? 0 : n]) : taiFramesToSteps(n); }
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 || last < 0 ? 0 : k > last ? last : k;
}
int32_t runCap(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
uint32_t coarse(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a, b); }
// Truncated distance from the person to a point.
int32_t distTo(const PersonRecord* p, float x, float z) {
    const double dx = double(x) - p->pos[0], dz = double(z) - p->pos[2];
    return int32_t(std::sqrt(dx * dx + dz * dz));
}
uint32_t angleTo(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); }

int keeperGoes(PersonRecord* p) {
    if (p->chaseHold) return 0;
    uint32_t dir;
    int32_t dist;
    const int32_t cap = runCap(p);
    if (mtMotionIdOrNone(p) == 678) {
        dir = p->moveDir;
        dist = 1024;
    } else {
        if (!(p->heldWord & kComeRequest)) gkGuardPoint(p->index, gkMeetRunSpeed(p->index), 0);
        dir = angleTo(p, mtBall->meetX, mtBall->meetZ);
        dist = distTo(p, mtBall->meetX, mtBall->meetZ);
    }
    if (mtMotionIdOrNone(p) != 678 && dist >= 4096) {
        p->gkMoveKind = 2;
        p->savedFacing = uint16_t(dir);
        plRunMotionStep(p->index, dir, p->angleToBall, cap, 4096);
    } else {
        p->gkMoveKind = 4;
        plRunStepGuarded(p->index, dir, p->angleToBall, cap, dist);
    }
    if (p->motion) sysMotionBlendFromPose(p->motion, 10);
    p->stateWordA = int32_t(p->pos[0]);  // the ready state's reference point
    p->stateWordB = int32_t(p->pos[2]);
    p->gkReadyMode = 0;
    p->actionState = GK_130_READY;
    p->actionStep = 0;
    return 1;
}

// The step-turn on the ball towards a close holder's line; 1 when it started.
int stepTurn(PersonRecord* p) {
    const uint8_t h = BallHolder;
    if (h == 0) return 0;
    const uint16_t side = uint16_t(mtBall->dir - p->facing);
    const int mirror = side <= 32768 ? 1 : 0;
    const uint16_t t = uint16_t(int32_t(mtBall->dir) + (mirror ? -kFiveDegrees : kFiveDegrees));
    const uint32_t off = coarse(p->facing, t);
    if (p->distTo[h % MT_PERSONS] >= kStepTurnReach2 || off < 33 || off > 80) return 0;
    p->kickDir = t;
    p->turnGoal = t;
    sysMotionStart(p->motion, 763, kStepTurnStart);
    const int32_t frames = sysMotionBankPtr ? sysMotionBankPtr->frameCount[763] - 2 : 0;
    const int32_t turn = int16_t(uint16_t(t - p->facing));
    const int32_t rate = frames > 0 ? turn / frames : 0;  // a motion too short turns nothing
    p->turnRate = uint16_t(rate);
    p->motion->mirror = uint8_t(mirror);
    p->facing = uint16_t(int32_t(p->facing) + (mirror ? 12 : -12) * rate);
    p->faceGoal = h;
    sysMotionBlendFromPose(p->motion, 8);
    p->actionState = ACT_12_TACKLE;
    p->actionStep = 201;
    return 1;
}
}  // namespace

int taiTryReceiveBall(int person) {
    ++taiReceiveDecisionCalls;
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay || !p->motion || mtMotionIdOrNone(p) == 774) return 0;
    if (p->actionState >= GK_128_FAMILY_BASE || p->formationPos == 0) return keeperGoes(p);

    const int k8 = pathIndex(steps(8));
    const uint32_t a = angleTo(p, mtBall->predX[k8], mtBall->predZ[k8]);
    const int32_t cap = runCap(p);
    const bool touchedLast = p->index == LastToucherHistory[0] || p->index == LastToucherHistory[1];
    if (p->runSpeed > 1024 && mtBall->touchKind != 0 && touchedLast) {
        if (BallTouchTimer <= float(steps(16))) return 0;
        if (p->runSpeed >= 5888 - 12 * int32_t(p->tiredness) && coarse(p->facing, p->angleToBall) > 40) return 0;
    }
    const uint8_t before = p->actionState;
    switch (mtMotionIdOrNone(p)) {
        case 750:
        case 765:
            if (stepTurn(p)) return 1;
            [[fallthrough]];
        default:
            // The meet point becomes his target point: the receive run
            // takes it as its meet when his chase point stands, and the AI
            // reads the same point as his destination.
            plBallMeetPointCached(person);
            p->targetX = mtBall->meetX;
            p->targetZ = mtBall->meetZ;
            plRunMotionStep(person, angleTo(p, mtBall->meetX, mtBall->meetZ), p->angleToBall, cap,
                            distTo(p, mtBall->meetX, mtBall->meetZ));
            break;
        case 368:
            p->actionState = ACT_1_RUN;
            p->actionStep = 0;
            return 1;
        case 734:
        case 924:
            plRunStepGuarded(person, a, p->angleToBall, cap, distTo(p, mtBall->meetX, mtBall->meetZ));
            break;
    }
    sysMotionBlendFromPose(p->motion, 8);
    if (BallHolder != 0 && taiTeamLacksBall(person) == 1) {
        p->actionState = ACT_15_CHASE_BALL;
        p->actionStep = 0;
    } else {
        p->actionState = ACT_27_RECEIVE_RUN;
        p->actionStep = 0;
        p->receiveStep = before == ACT_12_TACKLE ? 98 : 255;  // 98: chase the loose ball the tackle left
    }
    return 1;
}

int taiTryReceiveBallLate(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay || !p->motion) return 0;
    const MotionHeader* h = sysMotionGetHeader(int(p->motion->motionId));
    const int end = h ? 2 * int(h->spare3) : 0;
    if (end == 0 || p->motion->frame <= float(end)) return 0;
    return taiTryReceiveBall(person);
}
