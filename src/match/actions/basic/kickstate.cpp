#include "match/actions/basic/kickstate.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/basic/kicklaunch.h"
#include "match/actions/basic/kicksetup.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/kickprep.h"
#include <cstdint>
#include "match/actions/basic/shotcalls.h"  // actKickFollowThroughContact
#include "match/actions/common/reactions.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/assign.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr int kOpenPlay = 1;
constexpr uint32_t kSprintShoot = 0x5000;  // sprint or shoot held while waiting
constexpr uint32_t kLeaveBits = 0xa00;     // both held in open play: run with it instead
uint8_t rate() { return mtRateByte ? mtRateByte : 60; }
uint8_t clampTimer(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

const MotionHeader* header(const PersonRecord* p) { return sysMotionGetHeader(mtMotionIdOrZero(p)); }
int eventFrames(const PersonRecord* p) { const MotionHeader* h = header(p); return h ? 2 * h->eventFrame : 0; }
int byte3Frames(const PersonRecord* p) { const MotionHeader* h = header(p); return h ? 2 * h->spare3 : 0; }
bool atFrame(const PersonRecord* p, int f) { return p->motion && sysMotionIsAtFrame(p->motion, float(f)); }

// How a kick step plays: the run-up, where the contact and hand-over fall
// (a frame, or 0 for the motion's event frame) and the run-on with kickMode 2.
struct KickStep {
    uint16_t step;
    bool runUp, modeUpdate;
    uint8_t contact;    // 0: the event frame
    uint8_t handFrame;  // the hand-over falls one step after this frame; 0: twice the event word
    uint8_t runOnFrame; // 0: no run-on
    uint16_t runOnMotion;
    uint8_t blend;
    uint8_t tail;       // 0 common tail, 1 finish only, 2 receive check only, 3 none,
                        // 4 receive check and finish before the run-on, receive check after it,
                        // 5 past twice the event word the ball assignment again, then the receive check
};
constexpr uint8_t kByte3 = 255;  // the run-on starts at twice the header's byte 3
constexpr KickStep kSteps[] = {
    {16, false, true, 0, 10, 24, 0, 10, 0},   {32, false, true, 0, 10, 24, 0, 10, 0},
    {17, true, true, 10, 10, 25, 692, 10, 0}, {19, true, true, 10, 10, 25, 692, 10, 0},
    {33, true, true, 10, 10, 25, 692, 10, 0}, {48, false, true, 0, 16, kByte3, 0, 0, 0},
    {49, true, true, 16, 16, 28, 692, 10, 0}, {56, true, true, 16, 16, 0, 0, 0, 0},
    {65, true, true, 16, 16, 0, 0, 0, 0},     {64, true, true, 0, 16, 0, 0, 0, 3},
    {66, false, true, 10, 10, 0, 0, 8, 2},    {80, true, true, 0, 0, 34, 692, 8, 4},
    {82, false, true, 0, 10, 0, 0, 0, 0},     {88, true, true, 0, 16, 0, 0, 0, 0},
    {89, false, false, 0, 10, 24, 0, 10, 1},  {90, false, false, 0, 0, 0, 0, 0, 5},
    {91, false, false, 0, 10, 24, 0, 10, 1},
};

const KickStep* findStep(uint16_t step) {
    for (const KickStep& k : kSteps)
        if (k.step == step) return &k;
    return nullptr;
}

void receiveCheck(int person) {
    if (actKickCanRecover(person)) taiTryReceiveBall(person);
}

void kickStep(int person, PersonRecord* p, const KickStep& k) {
    actApplyMotionFacing(person);
    if (k.modeUpdate) actKickModeUpdate(person);
    if (k.runUp) actSteerBeforeEvent(person);
    const bool contact = k.contact ? atFrame(p, k.contact) : mtMotionAtEvent(p);
    if (contact) {
        if (taiTryBallContact(person, 1)) {
            actKickLaunch(person);
            if (k.step == 48 || k.step == 80) p->wantDir = mtBall->dir;
        }
        p->poseClass = 3;  // the pose after the contact, also when it missed
    }
    // The hand-over falls one step after the listed frame of the motion
    // (twice the event word where the row names none): in most rows the
    // step after the contact, while the kick-delay clock is still fresh.
    const int hand = (k.handFrame ? k.handFrame : eventFrames(p)) + 1;
    if (atFrame(p, hand)) actKickHandOver(person);
    if (k.tail == 4) {
        // A turn kick that missed the ball ends with its motion.
        receiveCheck(person);
        if (actFinishMotionToState(person)) return;
    }
    const int runOn = k.runOnFrame == kByte3 ? byte3Frames(p) : k.runOnFrame;
    if (p->kickMode == 2 && runOn && atFrame(p, runOn) && p->motion) {
        sysMotionStart(p->motion, k.runOnMotion, 0);
        p->actionStep = 128;
        return;
    }
    switch (k.tail) {
        case 0:
            if (actFinishMotionToState(person)) return;
            receiveCheck(person);
            break;
        case 1: actFinishMotionToState(person); break;
        case 2:
        case 4: receiveCheck(person); break;
        case 5:
            // Once the kick is past its event word the ball may be anyone's
            // again: who goes for it is decided afresh every frame.
            if (p->motion && p->motion->frame > float(eventFrames(p))) taiMaybeAssignBallAction(person);
            receiveCheck(person);
            break;
        default: break;
    }
}

void waitStep(int person, PersonRecord* p) {
    p->poseClass = 4;
    if (mtAngleDiffAbs(p->facing, mtBall->dir) > 95 && mtBall->speed > 8192) p->stateTimer = clampTimer(3 * rate());
    // A ball rolling on along his line from close by renews the wait; one lying
    // still keeps only the direction it last rolled in, and renewing the wait
    // for it kept its holder standing beside it for good.
    if (mtBall->speed != 0 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 16 && p->distSqToBall < 147456u)
        p->stateTimer = rate();
    if (BallHolder != 0 && BallHolder != p->index) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    if (taiMayLeavePlay(person)) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    if (p->stateTimer == 0 && float(shot::heightFor(p, 64)) > -mtBall->predY[shot::step(0)]) {
        if (BallHolder == p->index) {
            mtSetActionState(p, ACT_1_RUN, 0);
        } else {
            mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
            p->receiveStep = 255;
        }
        return;
    }
    if (plApproachBallStep(person, 1)) return;
    if (BallOwner == p->index) taiCarryBall(person);
    if (mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay && (p->heldWord & kLeaveBits) == kLeaveBits) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    bool decide;
    if (p->kickMode == 8) {
        decide = !(actUserCmdGate320(person, 1) && actChargeKickSpeed(person));
    } else {
        decide = !(p->heldWord & kSprintShoot);
        if (!decide) {
            ++p->kickBytes[0];
            const int n6 = shot::step(FrameStepTable[6]);
            decide = p->controlByte != 0 ||
                     (BallHolder != p->index && mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 16) ||
                     plOppNearestDistSqTo(person, mtBall->predX[n6], mtBall->predZ[n6]) < 65536u ||
                     p->kickBytes[0] > rate() / 4;
        }
    }
    if (!decide) {
        // Holding the kick off: a ball up off the ground may be played with a trick.
        if (p->kickMode != 8 && -mtBall->predY[shot::step(0)] > float(shot::heightFor(p, 96)))
            actReactionCalls.dribbleTrick(person, p->angleToBall, 1);
        return;
    }
    if (!taiCanReachBallWithin(person, 16)) {
        // Only the side's first chaser hands the chase on: asked for the
        // second, the assignment sends a mate after the ball he waits for.
        if (BallHolder == 0 && taiSideActivePair[p->side & 1][0] == p->index && mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 64)
            taiAssignBallAction(person);
    } else {
        actPlanKick(person);
    }
    plPickTeammateState69(person, 0);
    actTryBlockKick(person, p->angleToBall);
}

void runOnStart(PersonRecord* p) {
    if (p->motion && p->motion->motionId != 692) sysMotionStart(p->motion, 692, 2);
    const int32_t c = int32_t(plRescalePercent(uint32_t(shot::bits(p, 2, 0, 7)), 50));
    p->stateTimer = clampTimer(taiFramesToSteps(32 + mtRandom(c / 3)));
    if (p->moveDelay == 1) {
        p->wantDir = p->ownGoalDir;
    } else if (float(shot::sign(p)) * p->pos[0] > 10649.0f) {
        p->wantDir = p->oppGoalDir;
    } else {
        const int32_t g = int32_t(plRescalePercent(uint32_t(shot::bits(p, 6, 7, 7)), 40));
        p->wantDir = (mtChance(int16_t(g / 2)) || mtAngleDiffAbs(p->angleToBall, p->refDir) <= 16) ? p->oppGoalDir : p->refDir;
    }
    p->actionStep = 129;
}

void runOnTarget(int person, PersonRecord* p, int32_t speed, uint32_t packed) {
    const float tx = p->pos[0] + float(mtCosMul(p->wantDir, 2048)), tz = p->pos[2] + float(mtNegSinMul(p->wantDir, 2048));
    mtBall->meetX = tx;
    mtBall->meetZ = tz;
    plRunToBallMeet(person, speed, packed, 1);
    plSetTargetClamped(person, tx, tz);
}

// A run on toward the attacked goal ends short of the goal line, and short
// of the goal's mouth nearer in: run on past them, he would leave the pitch.
constexpr float kRunOnLastX = 13337.0f;   // side-signed x a run on toward goal ends past
constexpr float kRunOnMouthX = 12057.0f;  // ... and before the goal's mouth
constexpr float kMouthHalfZ = 2344.0f;

bool runOnStaysInPlay(const PersonRecord* p) {
    if (p->moveDelay == 1) return true;  // the run back toward his own goal
    const float x = float(shot::sign(p)) * p->pos[0];
    return x <= kRunOnLastX && (std::fabs(p->pos[2]) >= kMouthHalfZ || x <= kRunOnMouthX);
}

bool lastThreeToucher(const PersonRecord* p) {
    for (int i = 0; i < 3; ++i)
        if (LastToucherHistory[i] == p->index) return true;
    return false;
}

}  // namespace

void actKickState(int person) {
    PersonRecord* p = mtPersonAt(person);
    p->attentionTarget = 1;
    plAddFatigue(person, -400);
    switch (p->actionStep) {
        case 0:
            p->kickPower = 0;
            p->kickBytes[0] = 0;
            p->actionStep = 2;
            [[fallthrough]];
        case 2:
            actKickSetup(person);
            [[fallthrough]];
        case 3:
            p->stateTimer = clampTimer((BallHolder == p->index || p->controlByte != 0) ? 2 * rate() : rate());
            p->waitCount = LastToucherHistory[0] != p->index ? 1 : 0;
            p->moveDelay = 0;
            taiClearReachRecord(person);
            p->kickRunSpeed = p->runSpeed < p->speedCap ? p->runSpeed : p->speedCap;
            plClearApproachTimers(person);
            // The holder is about to play his ball: left waiting for it (the
            // close-down's mark), the reception touched it on every few frames
            // and each touch began the strike test's reaction time again.
            if (BallHolder == p->index) p->touchMode = 0;
            p->actionStep = 1;
            [[fallthrough]];
        case 1: waitStep(person, p); break;
        case 128: runOnStart(p); [[fallthrough]];
        case 129:
            runOnTarget(person, p, (512 - int32_t(p->tiredness)) * 12, 0);
            if (p->stateTimer == 0) {
                p->stateTimer = clampTimer(4 * rate());
                p->actionStep = 130;
            }
            break;
        case 130:
            runOnTarget(person, p, p->speedCap, 1);
            if (mtAngleDiffAbs(p->facing, p->wantDir) > 16) break;  // still turning into the run
            if (!lastThreeToucher(p) || p->stateTimer == 0 || mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay ||
                SideOutOfPossession[p->team & 1] != 0 || !runOnStaysInPlay(p))
                mtSetActionState(p, ACT_24_MOVING, 0);
            break;
        case 144: {
            mtBall->meetX = float(PassTarget[0]);
            mtBall->meetZ = float(PassTarget[1]);
            plRunToBallMeet(person, p->speedCap, 0, 1);
            plSetTargetClamped(person, float(PassTarget[0]), float(PassTarget[1]));
            const double dx = double(p->pos[0]) - PassTarget[0], dz = double(p->pos[2]) - PassTarget[1];
            const PersonRecord* t = mtPerson(p->targetPerson);
            if ((BallHolder == 0 && mtBall->touchKind != 1 && p->stateTimer <= FrameStepTable[32] * 2) ||
                dx * dx + dz * dz < 16384.0 || t->targetPerson != p->index ||
                (mtAngleDiffAbs(p->facing, p->wantDir) <= 16 &&
                 (float(shot::sign(p)) * p->pos[0] > kRunOnLastX || SideOutOfPossession[p->team & 1] == 0 ||
                  p->stateTimer == 0 || mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay)))
                mtSetActionState(p, ACT_24_MOVING, 0);
            break;
        }
        default:
            if (const KickStep* k = findStep(p->actionStep)) kickStep(person, p, *k);
            break;
    }
    plBallMeetPointEnsure(person);
    plGoalFrameBounds(person);
    if (SideOutOfPossession[p->team & 1] != 0 && p->formationPos != 0) {
        const int v = int(mtBall->possessionCountdown) + FrameStepTable[16];
        p->timerB = clampTimer(v);
    }
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if ((p->kickMode == 8 && p->controlByte == 0 && p->controllerSlot < 8) ||
        (p->kickMode != 8 && (sit == SIT_2_FREE_KICK || sit == SIT_4_CORNER)))
        actNotifyKickRequest(person, p->kickPower);
}
