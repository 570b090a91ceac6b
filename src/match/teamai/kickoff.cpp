/*
 * Carries one person through the kick-off by his actionStep, which taiState43 reads on each call.
 * The kicker waits for a button, kicks, runs on and joins the move state; the partner loops a
 * waiting motion until BallOwner drops to 0; the others idle until open play. The placement must
 * have set actionStep, BallOwner and SetPiecePartner beforehand, and mtSituationTimer must count
 * from the start of the run, because the automatic kick depends on it.
 */
#include "match/teamai/kickoff.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/control.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/switching.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/idlevariants.h"
#include "match/setpiece/setpiece.h"
#include <cstdint>
#include "match/setpiece/laneinjury.h"
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/nearest.h"          // spPickNearestPairCore
#include "match/setpiece/taker.h"            // spAssignFreeKickRoles
#include "match/setpiece/restart.h"         // taiCheckPendingSwapNotice, taiUpdateSwapNotice
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "sound/sound.h"

namespace {

// The placement writes 0, 16 and 32 into actionStep as plain numbers, so these values must change
// together with it; 17 and 18 are set by the steps below.
enum : uint16_t { kWaiting = 0, kKicker = 16, kKick = 17, kRunOn = 18, kPartner = 32 };
constexpr int kStand = MOTION_STAND;
constexpr int kKindKick = 42, kKindRefereeTurn = 49, kKindPartnerWait = 51;
constexpr uint16_t kRefereeTurnStep = 52;
constexpr uint8_t kTakenRestart = 8;

// The table is read up to index 32 and longer spans are computed, so n must not be negative.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
// The fallback keeps the automatic kick's wait from shrinking to nothing while the rate is still
// 0.
uint32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }

// The step is cleared with the state; otherwise the next state would start from a leftover 18 or
// 32.
void toMoveState(PersonRecord* p) {
    p->actionState = ACT_7_MOVE_TO_POSITION;
    p->actionStep = 0;
}

// The referee turns to follow the kick-off, to the side the ball goes.
void refereeFollowsKick(const PersonRecord* kicker) {
    PersonRecord* r = mtPerson(0);
    if (!r->motion || !r->motion->active) return;
    const int id = motExtraMotionForKind(kKindRefereeTurn);
    sysMotionStart(r->motion, id, 0);
    // The 16-bit difference wraps, so it measures the turn one way round: refDir 2000 and facing
    // 60000 give 7536, at most half a turn, hence mirrored.
    r->motion->mirror = uint16_t(kicker->refDir - r->facing) <= 32768 ? 1 : 0;
    sysMotionBlendFromPose(r->motion, 6);
    r->turnRate = uint16_t(plTurnPerFrameForMotion(0, 90));
    r->actionStep = kRefereeTurnStep;
}

// Holds the kicker until a kick button is down, then starts clock, motion and restart kind
// together. The ball itself is not touched before kickStep reaches the motion's event frame.
void kickerStep(int n, PersonRecord* p) {
    taiApplyPadCommand(n);
    const bool padSteered = p->controlByte == 0 && taiHasActiveController(n);
    // Without a steering pad the button is pressed for him after one and a half seconds, more than
    // 90 frames at 60 per second. Its value lies within KICKOFF_HELD_BITS, so the test below lets
    // it through.
    if ((!padSteered && mtSituationTimer > fps() * 3 / 2) || (mtGameModeWord == 5 && mtMode5IsSub0()))
        p->heldWord = KICKOFF_AUTO_HELD;
    // In a network match even a held button waits until all peers are ready.
    if (netIsActive()) {
        if (!netAllPeersReady()) return;
        netAutoCommand(n);
    }
    if (!(p->heldWord & KICKOFF_HELD_BITS)) return;
    // The kick starts the match clock.
    mtClockRunning = 1;
    if (p->motion) sysMotionStart(p->motion, motExtraMotionForKind(kKindKick), 0);
    p->ballActionPending = 0;
    p->actionStep = kKick;
    mtRestartKind = kTakenRestart;
    taiUpdateSwapNotice(n);
    refereeFollowsKick(p);
}

void kickStep(int n, PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (m && sysMotionAtEventFrame(m)) {
        // A full turn is 65536, so the touch leaves 78.75 degrees round from the kicker's refDir.
        ballKickWithCurve(uint32_t(n), uint16_t(p->refDir + KICKOFF_TURN), KICKOFF_SPEED, 0);
        ballSetSpinFromKickMotion(uint32_t(n));
        ballNoteToucher(12);
        BallTouchTimer = float(steps(4));
        if (SetPiecePartner != MT_PERSON_NONE) taiSwitchControlledPlayer(SetPiecePartner, 1);
        sndPlayMatchEvent(3);
        taiResetAllPersons();
    }
    // Leaving here keeps the turn and the approach speed below from acting on the motion just
    // chained.
    if (m && sysMotionEnded(m)) {
        p->lookDir = p->moveDir;
        sysMotionChainNext(m);
        p->stateTimer = uint8_t(steps(32));
        p->actionStep = kRunOn;
        return;
    }
    // After frame 14 he turns 768, about 4 degrees, per call, to the side the mirroring asks for.
    // Tiredness slows him: at 100 the speed is 5200 instead of 6400.
    if (m && int(m->frame) > 14) {
        p->facing = uint16_t(p->facing + (m->mirror ? 768 : -768));
        plApproachRunSpeed(n, 6400 - 12 * p->tiredness, p->tiredness + 32);
    }
}

void runOnStep(int n, PersonRecord* p) {
    plRunMotionStep(n, p->moveDir, p->angleToBall, 4864 - 12 * p->tiredness, 1024);
    if (p->stateTimer) return;
    const float ahead = float(steps(32));
    // The target still holds his kick-off place, so it is moved to where his velocity takes him in
    // that span; the move state would otherwise call him back. At 20 per step over 32 steps that
    // is 640 units.
    p->targetX = p->pos[0] + ahead * p->vel[0];
    p->targetZ = p->pos[2] + ahead * p->vel[1];
    toMoveState(p);
}

void partnerStep(int n, PersonRecord* p) {
    MotionCtrl* m = p->motion;
    if (m && m->motionId == motExtraMotionForKind(kKindPartnerWait) && sysMotionEnded(m)) {
        // Three loops of the waiting motion, then it starts over.
        if (p->stateAux >= 3) {
            sysMotionStartAtFrame(m, m->motionId, 0.0f);
            p->stateAux = 0;
        } else {
            sysMotionKeepInLoop(m);
            p->stateAux++;
        }
    }
    // The placement put the kicker's index in BallOwner, so 0 means that the ball has been played.
    if (BallOwner == 0 && m) {
        // The test on the motion id starts the stand once instead of restarting it on each call.
        if (m->motionId != kStand) {
            sysMotionStart(m, kStand, 0);
            sysMotionBlendFromPose(m, 8);
        }
        ForcedDirCode = 0;
        if (actReactionCalls.evade(n)) return;
        // The ball has left the kicker: the partner is free to play, as the
        // others are once open play starts.
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) toMoveState(p);
    }
}

}  // namespace

void taiState43(int n) {
    PersonRecord* p = mtPerson(uint32_t(n));
    mtPersonSetAttention(n, 0);
    switch (p->actionStep) {
    case kWaiting:
        if (p->motion) sysMotionKeepInLoop(p->motion);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            if (p->motion) sysMotionBlendDone(p->motion);
            toMoveState(p);
            return;
        }
        if (p->stateTimer == 0) taiStartRestartIdleMotion(n, 1);
        return;
    case kKicker: kickerStep(n, p); return;
    case kKick: kickStep(n, p); return;
    case kRunOn: runOnStep(n, p); return;
    case kPartner: partnerStep(n, p); return;
    default: return;
    }
}
