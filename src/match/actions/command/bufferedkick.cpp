// Starting a buffered kick. Every starter may leave its work fields touched
// when it refuses, so the group they share is saved first and put back.
#include "match/actions/command/bufferedkick.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/kickprep.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/pass/pass.h"
#include "match/actions/shot/shot.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/command/statecalls.h"
#include "match/camera/aireads/kickaim.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

using namespace shot;

namespace {

constexpr uint32_t kShotButton = 0x8000, kMoveButton = 0x4000, kLobButton = 0x2000, kHoldButton = 0x1000;
constexpr uint8_t kFullGauge = 64;     // the gauge a held shot charges to before it goes
constexpr uint16_t kLongPass = 128;    // passTarget when the pass found no receiver
constexpr float kTouchLineZ = 8729.0f;

// The fields a starter may touch before it refuses. The pass target's words
// are the work words in which the receive run and the chases keep their
// stored points, so a refused kick tried on the run puts them back as well.
struct SavedGroup {
    int32_t wantSpeed, strikeDir, strikeSpeed, stateWordA, stateWordB, kickRunSpeed;
    uint32_t flickPower;
    uint16_t wantDir, auxDir, lookDir;
    uint16_t waitCount;
    uint8_t stateAux, moveDelay;
    uint16_t kickBallDist, kickAux;
    int32_t passTargetX, passTargetZ, passLead;
    uint8_t passFlags;
};

SavedGroup save(const PersonRecord* p) {
    return {p->wantSpeed, p->strikeDir,   p->strikeSpeed, p->stateWordA, p->stateWordB,
            p->kickRunSpeed, p->flickPower, p->wantDir,    p->auxDir,     p->lookDir,
            p->waitCount,  p->stateAux,   p->moveDelay,   p->kickBallDist, p->kickAux,
            p->passTargetX, p->passTargetZ, p->passLead,  p->passFlags};
}

void restore(PersonRecord* p, const SavedGroup& g) {
    p->wantSpeed = g.wantSpeed;
    p->strikeDir = g.strikeDir;
    p->strikeSpeed = g.strikeSpeed;
    p->stateWordA = g.stateWordA;
    p->stateWordB = g.stateWordB;
    p->kickRunSpeed = g.kickRunSpeed;
    p->flickPower = g.flickPower;
    p->wantDir = g.wantDir;
    p->auxDir = g.auxDir;
    p->lookDir = g.lookDir;
    p->waitCount = g.waitCount;
    p->stateAux = g.stateAux;
    p->moveDelay = g.moveDelay;
    p->kickBallDist = g.kickBallDist;
    p->kickAux = g.kickAux;
    p->passTargetX = g.passTargetX;
    p->passTargetZ = g.passTargetZ;
    p->passLead = g.passLead;
    p->passFlags = g.passFlags;
}

int32_t slower(const PersonRecord* p) { return p->runSpeed < p->topSpeed ? p->runSpeed : p->topSpeed; }

int eventOf(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? int(h->eventFrame) : 0;
}
int endOf(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? int(h->spare3) : 0;  // the end frame the motion file keeps after the header's section words
}

// The playing motion still owns the body: a kick would cut into its key frames.
bool motionBlocksKick(const PersonRecord* p) {
    if (!p->motion) return false;
    const int id = p->motion->motionId;
    const float frame = p->motion->frame;
    const int whole = int(frame);
    switch (id) {
    case 58: return frame < 35.0f;
    case 84: case 494: case 497: return whole >= 2 && whole <= 2 * eventOf(id);
    case 867: return whole >= 4 && whole <= 2 * eventOf(id);
    case 455: case 456: return whole >= 4 && whole <= 2 * endOf(id);
    default: return false;
    }
}

// Kind 4: the shot.
int startShot(int person, PersonRecord* p) {
    // A first-time ball action entered its own state (10 only asks for the shot).
    const int8_t special = actInterpreterCalls.chooseFirstTimeAction(person, 0);
    if (special != -1 && special != 10) return 1;
    p->kickRunSpeed = slower(p);
    p->kickBallDist = uint16_t(p->ballDist);
    actChipCancelled(person);
    p->waitCount = 0;
    if (p->heldWord & kMoveButton) p->kickAlter = 3;
    actReqChip(person, 0);
    actReqPlacedShot(person, 0);
    actReqCutWindUp(person, 0);
    // The holder still charging the gauge keeps the shot buffered.
    if (BallHolder == p->index && (p->heldWord & kShotButton) && p->kickPower < kFullGauge) return 0;
    return actChooseShotMotion(person);
}

// Kinds 5, 6, 36 and 38: the low strike or the header.
int startStrike(int person, PersonRecord* p) {
    const int32_t h = (-148 - bodySize(p)) * 384 / 183;
    if (!(float(actScaleByAbility36(person, h)) <= mtBall->predY[step(FrameStepTable[10])])) return actTryHeader(person);
    p->waitCount = mtLastToucher() == p->index ? 0 : 1;
    p->moveDelay = 0;
    p->auxDir = uint16_t(slower(p));
    if (p->kickMode != 8) p->kickDir = p->facing;
    else if (p->controlByte == 0 && actUserCmdGate320(person, 1) && actChargeKickSpeed(person)) return 0;
    if (p->heldWord & (kHoldButton | kMoveButton)) {
        p->kickBytes[0]++;
        const int n6 = step(FrameStepTable[6]);
        const bool looseAndOff = BallHolder != p->index && mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 16;
        if (p->controlByte == 0 && p->kickBytes[0] <= mtRateByte / 4 && !looseAndOff &&
            plOppNearestDistSqTo(person, mtBall->predX[n6], mtBall->predZ[n6]) >= 65536u)
            return 0;
    }
    actPlanKick(person);
    if (p->actionState == ACT_5_KICK) return 1;
    if (p->motion) {
        const int id = p->motion->motionId;
        if ((id == 835 || id == 838 || id == 844) && p->motion->frame < float(2 * eventOf(id))) {
            p->actionState = ACT_5_KICK;
            p->actionStep = 91;
            return 1;
        }
    }
    return actTryHeader(person);
}

// Kind 8: the pass. Answers 2 for a start that keeps the buffer.
int startPass(int person, PersonRecord* p) {
    if (p->controlByte == 0 && ForcedDirCode) p->aimDir = plGetDir8(person);
    if (actTryStrikeNearOwnGoal(person)) return 1;
    if (p->kickMode != 4)
        // The primary stick aims while it is pushed; else the pad's eight-way direction.
        p->kickDir = uint16_t(mtAngleApproach(p->stickStrength ? p->stickAngle : plGetDir8(person), p->facing, 20480));
    const uint32_t e = mtAngleDiffAbs(p->facing, p->refDir);
    const float z = mtBall->predZ[step(FrameStepTable[32])];
    if (std::fabs(z) > kTouchLineZ && e >= 32 && e <= 96 && p->pos[0] * float(sign(p)) < 4096.0f) {
        p->resumeState = ACT_9_CROSS;  // the ball will cross a touch line: kick it long instead
        return 0;
    }
    if (actChargePassPower(person)) return 0;
    actChoosePassMotion(person);
    if (p->targetPerson == kLongPass) {
        p->resumeState = ACT_9_CROSS;
        return 0;
    }
    if (p->actionState == ACT_42_AERIAL_PASS) return 2;
    return p->actionState == ACT_8_PASS ? 1 : 0;
}

// Kind 9: the long kick.
int startLongKick(int person, PersonRecord* p) {
    p->waitCount = 0;
    p->kickRunSpeed = slower(p);
    p->flickPower = p->facing;
    p->kickBytes[0]++;
    if (p->controlByte == 0) {
        if (p->kickBytes[0] >= FrameStepTable[2] && (p->commandWord & kLobButton)) p->kickBytes[KICK_FLAGS]++;
        p->kickMode = p->kickBytes[KICK_FLAGS];
    }
    const float x = mtBall->predX[step(FrameStepTable[6])];
    if (p->kickBytes[0] < FrameStepTable[8] && std::fabs(x) <= 13433.0f && BallHolder &&
        mtAngleDiffAbs(p->facing, mtBall->dir) <= 32)
        return 0;
    actStartCross(person);
    return p->actionState == ACT_9_CROSS;
}

// Kinds 10, 37, 40 and 65: the clearance.
int startClearance(int person, PersonRecord* p) {
    p->kickMode = 0;
    p->waitCount = 0;
    p->strikeSpeed = slower(p);
    p->stateWordB = 256;
    p->stateWordA = 0;
    return actChooseClearMotion(person);
}

}  // namespace

int actPrepareBufferedKick(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtBall->touchKind == 12) return 0;
    bool dirOk = true;
    if (BallHolder == p->index && p->actionState == ACT_14_RECEIVE) dirOk = mtAngleDiffAbs(plGetDir8(person), p->wantDir) > 32;
    if (p->resumeState != MT_RESUME_NONE) {
        if (motionBlocksKick(p) || actInReactionTime(person)) return 0;
        const SavedGroup saved = save(p);
        int started = 0;
        switch (p->resumeState) {
        case ACT_4_SHOT: started = startShot(person, p); break;
        case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_36_AERIAL_RECEIVE: case ACT_38_FIRST_TIME_PASS: started = startStrike(person, p); break;
        case ACT_8_PASS: started = startPass(person, p); break;
        case ACT_9_CROSS: started = startLongKick(person, p); break;
        case ACT_10_CLEAR: case ACT_37_QUICK_RECEIVE: case ACT_40_FIRST_TIME_PRESSED: case ACT_65_CLEAR_OTHER_KIND: started = startClearance(person, p); break;
        default: break;
        }
        if (started == 2) return 1;  // handed on with the buffer kept
        if (started) {
            p->resumeState = MT_RESUME_NONE;
            return 1;
        }
        restore(p, saved);
        return 0;
    }
    if (!ForcedDirCode || !dirOk) return 0;
    const int32_t control = bits(p, 2, 7, 7);
    if (BallTouchTimer < float(taiFramesToSteps(17 - control / 10))) return 0;
    if (BallHolder != p->index || p->actionState == ACT_2_FIRST_TOUCH) return 0;
    if (!p->motion) return 0;
    const int end = endOf(p->motion->motionId);
    if (end <= 0 || p->motion->frame <= float(2 * end)) return 0;
    return actTryBallTurn(person);
}
