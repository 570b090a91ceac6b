// The run state: its entry, the running step of the pad-steered person and
// the computer runner, the recovery after a lost carry, the run to a point,
// the off-ball run under a controller and the stop on the ball. The carry
// steps live in carry.cpp.
#include "match/actions/basic/run.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/basic/carry.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/common/reactions.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/actions.h"
#include "match/actions/common/motionmove.h"
#include "match/core/actionstates.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/shared.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/control.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

using namespace runkit;

namespace {

constexpr float kTouchLineZ = 8841.0f;   // a runner this far out is turned along the line
constexpr float kGoalLineX = 13577.0f;
constexpr int32_t kJog = 1024;
constexpr int32_t kStopSpeed = 3072;     // a computer runner below this stands after a lost carry
constexpr uint32_t kPadDirBit = 0x200;   // a pad direction held
constexpr uint32_t kSprintBit = 0x800;
constexpr int kOpenPlay = SIT_1_OPEN_PLAY;
constexpr int kSituationSevenState = ACT_51_CELEBRATION;  // the scripted stoppage's state for a runner

// The pad's direction kept off the lines, or the fallback without one.
uint32_t padAngleOr(int person, uint32_t fallback) {
    // The fallback is returned as it is; only a direction that comes from the pad is held off the
    // lines.
    if (!ForcedDirCode) return fallback;
    const uint16_t a = taiPadDirToAngle(ForcedDirCode);
    return a == PAD_NO_ANGLE ? fallback : actClampRunDirAtLines(person, a);
}

// Step 0: a fresh run.
void runEntry(int person, PersonRecord* p) {
    p->pos[1] = 0.0f;
    if (motionId(p) == 106) heldDir(p) = p->facing;
    // A person who comes in slowly starts both counters at 0. One already at a jog or faster is
    // treated as having run straight for a while, and his start timer delays sharp turns in
    // runStep.
    if (p->runSpeed < kJog) {
        startTimer(p) = 0;
        straightFrames(p) = 0;
    } else {
        startTimer(p) = frames(16);
        straightFrames(p) = frames(32);
    }
    if (BallHolder == person) actClearMoveRequest(person);
    // Without this, runStep could restore a meet point worked out before this run began.
    taiClearReachRecord(person);
    p->wantDir = p->moveDir;
    p->resumeState = MT_RESUME_NONE;
    p->kickPower = 0;
    kickFlags(p) = 0;
    kickByteB(p) = 0;
    p->kickWord = 0;
    kicked(p) = 0;
    steerTimer(p) = 0;
    // Leaves the entry step behind, so this setup is done once; actRunState calls runStep straight
    // after it on the same frame.
    p->actionStep = RUN_STEP_RUN;
}

// Item 13: the run routine for a computer runner toward d.
void computerRunRoutine(int person, PersonRecord* p, uint32_t d, int32_t e) {
    const int32_t sprint = mtTiredSpeed(p, 6400);
    const uint32_t ballAngle = p->angleToBall;
    int32_t& straight = straightFrames(p);
    uint16_t& mode = runMode(p);
    if (plTouchModeForPad(person) == 255) {
        // A turn of more than 71/256, about 100 degrees, after a long enough straight run asks for
        // the guarded step, and so does a held pad direction.
        if ((straight >= frames(16) && mtAngleDiffAbs(d, p->lastMoveDir) > 71) || (p->heldWord & kPadDirBit))
            mode = 4;
        straight = 0;
        const int32_t v = taiCapSpeedNearBallDir(person, sprint);
        // The guarded step is taken when the ball allows only a low speed, or when mode 4 is
        // already set, so a guarding person goes on guarding here.
        if (v < mtTiredSpeed(p, 4352) || (mode == 4 && (straight <= frames(16) || v < mtTiredSpeed(p, 4864)))) {
            plGuardStep(person, d, ballAngle, sprint, e);
            mode = 4;
        } else {
            if (!plNearOppReaction(person, d, v)) plRunMotionStep(person, d, ballAngle, v, e);
            mode = 2;
        }
        return;
    }
    straight = (p->heldWord & kPadDirBit) ? 0 : frames(16);
    // Small when the ball lies on the side of his own goal. Below 80, about 112 degrees, he runs
    // flat out in all cases; from 80 up to 95 this angle does so only when the ball is at least
    // 1024 away.
    const uint32_t u = mtAngleDiffAbs(p->angleToBall, p->ownGoalDir);
    if (mtAngleDiffAbs(d, p->angleToBall) <= 32) {
        // The squared distance is unsigned and is capped before the conversion, which would
        // otherwise turn a very large value negative.
        e = int32_t(std::min<uint32_t>(p->distSqToBall, INT32_MAX));
        straight = 40;
    } else {
        e = 4096;
    }
    const BallRecord& b = *mtBall;
    // True when the ball will be more than 512 units from him in a few frames; 262144 is 512
    // squared.
    const bool far4 = mtDistSqInt(p->pos[0], p->pos[2], b.predX[frames(4)], b.predZ[frames(4)]) > 262144;
    const bool straightRun = (b.touchKind == 1 && p->distSqToBall >= 409600) || p->runSpeed >= sprint ||
                             (u < 96 && p->distSqToBall >= 1048576) || u < 80 || straight > frames(16) ||
                             (straight > frames(8) && (mtAngleDiffAbs(d, p->angleToBall) <= 48 || far4));
    if (straightRun) {
        // The run motion is skipped on a frame the reaction to a near opponent has taken.
        if (!plNearOppReaction(person, d, baseSpeed(p))) plRunMotionStep(person, d, ballAngle, sprint, e);
        straight = 48;
        mode = 2;
    } else {
        plGuardStep(person, d, ballAngle, sprint, e);
        mode = 4;
    }
}

// Step 1: the running step.
void runStep(int person, PersonRecord* p) {
    mtPersonSetAttention(person, 1);
    // Comes on top of the -100 that actRunState has already passed for this frame.
    plAddFatigue(person, -200);
    if (startTimer(p)) startTimer(p)--;
    p->poseClass = (BallHolder && SideOutOfPossession[p->team & 1] == 1 && BallTouchTimer <= float(frames(3))) ? 3 : 1;
    if (taiGetControlState(person) == 0) {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        return;
    }
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    // A person steered by the pad who is not on the ball leaves for the off-ball step while play
    // is stopped or the reception guard is up.
    if (p->controlByte == 0 && BallOwner != person && (situation != kOpenPlay || ReceptionGuard) &&
        taiHasActiveController(person)) {
        p->actionStep = RUN_STEP_OFF_BALL;
        return;
    }
    const int32_t sprint = mtTiredSpeed(p, 6400);
    if (taiHasActiveController(person)) {
        // Pad steering: the pad's direction (kept off the lines), else the last wish.
        const uint32_t dir = padAngleOr(person, p->wantDir);
        p->wantDir = uint16_t(dir);
        if (!plNearOppReaction(person, dir, sprint)) plRunMotionStep(person, dir, p->angleToBall, sprint, 2048);
        actDispatchCommand(person, 1);
        return;
    }
    // The computer runner toward the ball's meet point.
    const BallRecord& b = *mtBall;
    const int32_t heightLimit = reachHeight(person, 384);
    const uint32_t t = mtAngleDiffAbs(p->moveDir, b.dir);
    const int32_t r = plReachByAngle(person, t);
    // The meet point is searched for only when no saved prediction can be restored, and the result
    // is saved at once for later frames.
    if (!taiRestoreReachPrediction(person, person)) {
        int32_t s = baseSpeed(p) * 95 / 100, reach = r;
        // With the ball loose, and him running along its path or already near full speed, the
        // search assumes 95 percent of his base speed and his full reach by angle. Otherwise it
        // assumes 90 percent and a reach of 64.
        if (!(BallHolder == 0 && (t <= 16 || p->runSpeed > baseSpeed(p) * 90 / 100))) {
            s = baseSpeed(p) * 90 / 100;
            reach = 64;
        }
        // A slower runner is credited with half the gap: at base 5000 the assumed speed is 4500,
        // and from a run of 2500 it becomes 3500.
        if (p->runSpeed < s) s = (p->runSpeed + s) / 2;
        plFindBallMeetPoint(person, person, s, 0, reach, heightLimit);
        taiSaveReachRecord(person);
    }
    // Held at 1 or more and written back after the take-over test, so that what follows sees the
    // count belonging to this person's meet point.
    const uint8_t meetFrames = mtBall->meetFrames ? mtBall->meetFrames : 1;
    uint32_t d = mtAngleTo(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ);
    // The plain distance: the reach test and the run routines take it in units.
    int32_t e = int32_t(std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], mtBall->meetX, mtBall->meetZ))));
    if (taiTryTakeOverChase(person)) {
        actReactionCalls.evade(person);
        return;
    }
    mtBall->meetFrames = meetFrames;
    // When the ball is not his to chase he follows the pad or his last wish. A turn of more than
    // 79/256, about 111 degrees, waits for the start timer, and until then he keeps heading for
    // the meet point.
    if (!taiShouldChaseBall(person, d) || (BallHolder == 0 && !taiChooseChasePoint(person))) {
        const uint32_t dir = padAngleOr(person, p->wantDir);
        if (!(startTimer(p) && mtAngleDiffAbs(dir, p->lastMoveDir) > 79)) d = dir;
        e = 2048;
    }
    if (straightFrames(p) < 33) straightFrames(p)++;
    p->wantDir = uint16_t(d);
    p->aimDir = uint16_t(d);
    if (actDispatchCommand(person, BallHolder == person ? 16 : 1)) return;
    if (actReactionCalls.evade(person)) return;
    // The holder with the ball within about 22 degrees of his facing just runs on with it; no meet
    // point is needed.
    if (BallHolder == person && mtAngleDiffAbs(p->facing, p->angleToBall) <= 16) {
        plStartRunMotion(person, 1);
        plApproachRunSpeedSoft(person, topSpeed(p), int32_t(p->tiredness) - abilityC(p) / 10 + 28);
        plSetTargetAhead(person);
        plShoulderContact(person);
        return;
    }
    if (BallHolder != person) {
        const bool high = b.predY[0] < -384.0f;
        // The ball moves nearly opposite to the line from him to it, so it is coming at him fast.
        const bool fast = b.speed > 8192 && mtAngleDiffAbs(b.dir, p->angleToBall) > 95;
        // He waits for a high or fast ball he can already reach instead of running under or past
        // it, braking first and then turning to it.
        if ((high || fast) && taiIsBallInReach(person, e, 80)) {
            if (plStopStepDone(person, 0)) taiTurnTowards(person, p->angleToBall, 1);
            return;
        }
    }
    computerRunRoutine(person, p, d, e);
}

// Step 24: recovering after a lost carry; a computer runner who has slowed
// enough stands.
void lostCarryStep(int person, PersonRecord* p) {
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -200);
    if (plStopStepDone(person, 0)) {
        taiTurnTowards(person, p->facing, 1);
        if (p->runSpeed < kStopSpeed) {
            mtSetActionState(p, ACT_0_STAND, 0);
            return;
        }
    }
    // A holder whose speed would have to drop below the tired 4352 for the turn loses the pad
    // direction before the commands are read.
    if (BallHolder == person && plCarrierWantsTurn(person) &&
        std::min(plSpeedUnderHighBall(person), topSpeed(p)) < mtTiredSpeed(p, 4352))
        ForcedDirCode = 0;
    if (actDispatchCommand(person, 8)) return;
    if (BallHolder == 0) {
        plBallMeetPointCached(person);
        if (!taiTryTakeOverChase(person)) taiAssignBallAction(person);
    }
}

// Steps 32 and 33: a computer run to a point ahead of the person.
void toPointStep(int person, PersonRecord* p) {
    // Sets the point once, where his present velocity would carry him, and moves to the next step
    // number so that later frames keep it.
    if (p->actionStep == RUN_STEP_TO_POINT) {
        const int n = frames(16);
        p->targetX = float(int32_t(p->pos[0] + p->vel[0] * float(n)));
        p->targetZ = float(int32_t(p->pos[2] + p->vel[1] * float(n)));
        kickByteB(p) = 0;
        steerTimer(p) = 0;
        startTimer(p) = 0;
        p->wantDir = p->moveDir;
        p->actionStep = RUN_STEP_TO_POINT + 1;
    }
    plAddFatigue(person, -200);
    p->poseClass = 1;
    mtPersonSetAttention(person, 1);
    const bool steered = taiHasActiveController(person);
    if (steered) {
        p->wantDir = uint16_t(padAngleOr(person, p->wantDir));
        steerTimer(p) = frames(6);
    }
    if (!taiRestoreReachPrediction(person, person)) {
        plFindBallMeetPoint(person, person, baseSpeed(p), 0, 256, -384);
        taiSaveReachRecord(person);
    }
    plPickTeammateState69(person, 0);
    const BallRecord& b = *mtBall;
    const uint32_t bDir = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ), a = p->angleToBall;
    const int32_t sprint = mtTiredSpeed(p, 6400);
    // One place for the three ways of running, chosen by the stored mode: 3 selects a direction, 4
    // guards, and other values run normally. A reaction to a near opponent comes before all of
    // them.
    auto runOn = [&](uint32_t dir) {
        if (plNearOppReaction(person, dir, sprint)) return;
        if (runMode(p) == 3) plRunDirSelect(person, dir, a, sprint, 2048);
        else if (runMode(p) == 4) plRunStepGuarded(person, dir, a, sprint, 2048);
        else plRunMotionStep(person, dir, a, sprint, 2048);
    };
    const int64_t toTarget = mtDistSqInt(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    if (!steered) {
        // Within 80 units he turns to the ball instead of running, which keeps him from
        // overshooting the point and coming back.
        if (toTarget <= 80 * 80) taiTurnTowards(person, a, 1);
        else runOn(p->wantDir);
    } else {
        const int64_t u = mtDistSqInt(p->pos[0], p->pos[2], b.meetX, b.meetZ);
        uint32_t dir = p->wantDir;
        // Height is negative upward, so this asks for a ball no higher than 384 soon and a meet
        // point within 256 units. Then the ball overrules the pad. The index is cut to the last
        // predicted step.
        if (b.predY[std::min(frames(12), uint8_t(BALL_PREDICT_STEPS - 1))] >= -384.0f && u <= 65536) dir = bDir;
        if (steerTimer(p) == 0) {
            steerTimer(p) = frames(8);
            if (p->distSqToBall < 1048576) runMode(p) = 3;
            else if ((mtAngleDiffAbs(dir, a) < 40 || u > 65536) && mtAngleDiffAbs(b.dir, a) <= 120) runMode(p) = 2;
            else runMode(p) = 4;
        }
        if (toTarget <= 128 * 128 && dir == bDir) taiTurnTowards(person, a, 1);
        else runOn(dir);
        // The point moves along with a steered person, so when the pad is let go he is measured
        // from where he last stood, not from the point set on entry.
        p->targetX = p->pos[0];
        p->targetZ = p->pos[2];
    }
    const bool low = ballOnGround();
    // Back to the ordinary run once the ball is playable: on the ground, after touch kinds 11 or
    // 13, or low and moving away ahead of him while he faces both it and the meet point.
    if (b.touchKind == 11 || b.touchKind == 13 || low ||
        (mtAngleDiffAbs(b.dir, bDir) <= 48 && b.predY[0] > -256.0f && mtAngleDiffAbs(p->facing, bDir) <= 32 && mtAngleDiffAbs(p->facing, a) <= 32)) {
        p->actionStep = RUN_STEP_RUN;
        return;
    }
    if (actReactionCalls.evade(person)) return;
    if (!taiHasController(person) || (steerTimer(p) == 0 && BallHolder)) {
        // A human's person only stands or starts a fresh run. The computer's looks for a command,
        // then for a ball action, and moves to his position when neither is found.
        if (taiIsHumanControlled(person)) {
            if (p->runSpeed == 0) mtSetActionState(p, ACT_0_STAND, 0);
            else mtSetActionState(p, ACT_1_RUN, 0);
        } else if (!actDispatchCommand(person, 15) && !taiAssignBallAction(person)) {
            mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
        }
    }
}

// Step 48: an off-ball run of a controlled person toward the AI's point.
void offBallStep(int person, PersonRecord* p) {
    p->poseClass = 0;
    if (taiHasActiveController(person)) taiApplyPadCommand(person);
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == SIT_7_SCRIPTED_STOPPAGE) {
        mtSetActionState(p, kSituationSevenState, 0);
        return;
    }
    if (!taiHasController(person)) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    const int32_t d = int32_t(std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], p->targetX, p->targetZ))));
    if (taiIsBallInReach(person, d, 64)) {
        runMode(p) = 4;
        if (plStopStepDone(person, 0)) taiTurnTowards(person, p->angleToBall, 1);
        return;
    }
    const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    // A frame rate of 0 is read as 60, which also keeps the division valid.
    const int32_t rate = mtRateByte ? mtRateByte : 60;
    // The speed falls with the distance left: 600 units at 60 frames a second gives 2560, and far
    // away the tired sprint is the ceiling.
    const int32_t speed = std::min<int32_t>(d * 256 / rate, mtTiredSpeed(p, 6400));
    const bool sprintHeld = (p->heldWord & kSprintBit) != 0;
    switch (situation) {
    case SIT_2_FREE_KICK:
    case SIT_4_CORNER:
    case SIT_9_GOAL_KICK:
    case SIT_28_PLACED_RESTART:
        // At these restarts he walks up guarded unless sprint is held, which adds 768 to the speed
        // and picks the freer run.
        if (sprintHeld) plRunDirSelect(person, dir, p->angleToBall, speed + 768, d);
        else plRunStepGuarded(person, dir, p->angleToBall, speed, d);
        break;
    default:
        if (d > 256) plRunMotionStep(person, dir, p->angleToBall, speed, d);
        else plRunStepGuarded(person, dir, p->angleToBall, speed, d);
        break;
    }
    // The run ends by itself when open play has begun and the ball's state is no longer 0.
    if (situation == kOpenPlay && mtBall->state) mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
}

// Steps 55 and 56: stopping on the ball.
void stopOnBallStep(int person, PersonRecord* p) {
    // Done once on entry. Clearing resumeState here matters because a value found in it later is
    // taken as a kick buffered during the stop.
    if (p->actionStep == RUN_STEP_STOP_ON_BALL) {
        p->resumeState = MT_RESUME_NONE;
        actClearMoveRequest(person);
        kickByteB(p) = 0;
        p->actionStep = RUN_STEP_STOP_ON_BALL + 1;
    }
    plAddFatigue(person, -200);
    p->poseClass = 0;
    const BallRecord& b = *mtBall;
    uint32_t aim = p->facing;
    // He turns to the ball only when it is loose or his own; with another holder he keeps his
    // facing.
    if (BallHolder == 0 || BallHolder == person) {
        plBallMeetPointCached(person);
        aim = mtAngleTo(p->pos[0], p->pos[2], b.predX[frames(4)], b.predZ[frames(4)]);
    }
    heldDir(p) = uint16_t(aim);
    // The body turns by at most 2048 a frame, about 11 degrees, while moveDir below takes the new
    // direction at once.
    p->facing = uint16_t(mtAngleApproach(aim, p->facing, 2048));
    p->moveDir = uint16_t(aim);
    if (p->motion && p->motion->frame < 8.0f && BallOwner == person) mtBall->state = 0;
    const int32_t A = abilityA(p), B = abilityB(p);
    // The ball is touched when he owns it, is within 48 units of it, or has it at the contact
    // point.
    if (BallOwner == person || p->distSqToBall < 2304 || actBallToContactPoint(person, 24, p->facing, 0, 0, 255, 0)) {
        // The lower of two limits. With run speed 4000, top 6000, A 1000 and B 50 the first is
        // 6512 and the second 5000 + 660, so the ball leaves at 5660.
        const int32_t speed = std::min(p->runSpeed * 15 / 10 + 512, (topSpeed(p) + p->runSpeed) / 2 + ((1280 - A) + B) * 2);
        ballKickWithCurve(uint32_t(person), p->facing, speed, int32_t(b.predY[0]) / 32);
        BallHolder = uint8_t(person);
        plRefCaseNoteDribble(person);
        // Upward is negative, so this means a ball below the reach height. Low touches add to the
        // streak; a higher one restarts it and the touch timer.
        if (int32_t(b.pos[1]) >= reachHeight(person, 48)) ToucherStreak++;
        else {
            ToucherStreak = 0;
            BallTouchTimer = 0.0f;
        }
        mtBall->spin = -7 * A - 1536;
        // The path is predicted again after the speed and spin have changed, as the old prediction
        // belongs to the ball before the touch.
        ballPredictPath(frames(24));
        mtBall->reachCountdown = frames(2);
    }
    if (actDispatchCommand(person, 3)) return;
    const int32_t top = topSpeed(p);
    if (p->resumeState == MT_RESUME_NONE) {
        if (actTryBallTurn(person)) return;
        // A turn wanted, or a ball up at the chest: carry it on if already moving.
        if (plCarrierWantsTurn(person) || int32_t(b.pos[1]) < reachHeight(person, 192)) {
            const int32_t s = std::min(plSpeedUnderHighBall(person), top);
            // He must be moving well and the ball must hold him under 70 percent of his top speed:
            // with a top of 6000, under 4200.
            if (p->runSpeed > mtTiredSpeed(p, 4352) && s < top * 7 / 10 && p->runSpeed <= top) {
                startMotion(p, 50, 0.0f, 4);
                p->actionStep = RUN_STEP_CARRY_ENTRY;
                return;
            }
        }
        // Without a pad the owner just taps the ball on at 512 and goes to the recovery step, so
        // he does not stay in the stop.
        if (!taiHasActiveController(person) && BallOwner == person) {
            ballKickWithCurve(uint32_t(person), p->facing, 512, 0);
            BallHolder = uint8_t(person);
            plRefCaseNoteTouch(person, 6);
            startMotion(p, 706, 5.0f, 4);
            plDecelerate(person, 1024);
            p->poseClass = 0;
            steerTimer(p) = frames(4);
            p->actionStep = RUN_STEP_LOST;
            return;
        }
        if (b.speed < 1025 && !taiHasActiveController(person) && !ForcedDirCode) {
            p->actionStep = RUN_STEP_LOST;
            return;
        }
    }
    actApplyMotionMovement(person);
    if (p->runSpeed > top) p->runSpeed = top;
    // A kick buffered while stopping on the ball is taken next: the stop
    // itself is skipped, the buffered state becomes the action state.
    if (p->resumeState != MT_RESUME_NONE) {
        // The buffered kick needs the ball. If he no longer holds it, he drops into the moving
        // state instead.
        if (BallHolder != person) mtSetActionState(p, ACT_24_MOVING, 0);
        else mtSetActionState(p, p->resumeState, 0);
        return;
    }
    if (BallHolder != person) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    // Once the stop is played out the holder runs on with the ball.
    const float runOffFrame = 2.0f * float(p->motion && p->motion->header ? p->motion->header->sectionStart : 0);
    if (!p->motion || p->motion->frame <= runOffFrame) return;
    const bool low = std::fabs(b.vertSpeed) <= 3008.0f && int32_t(b.predY[frames(6)]) >= reachHeight(person, 96);
    // A low, calm ball leads straight into the run and the trick is not even asked for; otherwise
    // he runs on only if no trick starts.
    if (low || !actReactionCalls.dribbleTrick(person, p->facing, 1)) plStartRunMotion(person, 1);
}

// Steps 64 and 72: a first touch that leads into a run.
void touchRunStep(int person, PersonRecord* p) {
    plAddFatigue(person, -200);
    p->poseClass = 0;
    const BallRecord& b = *mtBall;
    plBallMeetPointCached(person);
    const uint32_t aim = mtAngleTo(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    heldDir(p) = uint16_t(aim);
    // Motion 104 turns him by up to 4096 a frame, about 22 degrees, twice the usual rate.
    p->facing = uint16_t(mtAngleApproach(aim, p->facing, motionId(p) == 104 ? 4096 : 2048));
    p->moveDir = uint16_t(aim);
    if (p->motion && p->motion->frame < 8.0f && BallOwner == person) mtBall->state = 0;
    const int32_t A = abilityA(p), B = abilityB(p), top = topSpeed(p);
    if (BallOwner == person || p->distSqToBall < 48 * 48 || actBallToContactPoint(person, 24, p->facing, 0, 0, 255, 0)) {
        const int32_t speed = std::min(p->runSpeed * 15 / 10 + 512, (top + p->runSpeed) / 2 + ((1280 - A) + B) * 2);
        ballKickWithCurve(uint32_t(person), p->facing, speed, int32_t(b.predY[0]) / 32);
        BallHolder = uint8_t(person);
        plRefCaseNoteDribble(person);
        // Counts at any height, unlike the stop on the ball, which restarts the streak for a high
        // touch.
        ToucherStreak++;
        mtBall->spin = -3072 - mtRandom(1024);
        ballPredictPath(frames(24));
        mtBall->reachCountdown = frames(2);
    }
    if (actDispatchCommand(person, 3)) return;
    if (!taiHasActiveController(person) && BallOwner == person) {
        ballKickWithCurve(uint32_t(person), p->facing, 512, 0);
        BallHolder = uint8_t(person);
        plRefCaseNoteTouch(person, 6);
        startMotion(p, 706, 5.0f, 4);
        plDecelerate(person, 1024);
        steerTimer(p) = frames(4);
        p->actionStep = RUN_STEP_LOST;
        return;
    }
    const int m = motionId(p);
    const float runOffFrame = 2.0f * float(p->motion && p->motion->header ? p->motion->header->sectionStart : 0);
    if (int32_t(b.predY[0]) >= reachHeight(person, 384)) {
        // Until motion 554 reaches its run-off frame the motion itself moves him; outside that
        // stretch his speed is steered here.
        if (!(m == 554 && p->motion && p->motion->frame < runOffFrame)) {
            // Within 320 units of the ball, a wish to turn hands him to the carry, at no more than
            // the speed the ball's height allows.
            if (p->distSqToBall < 102400 && plCarrierWantsTurn(person)) {
                plApproachRunSpeedSoft(person, std::min(plSpeedUnderHighBall(person), top), int32_t(p->tiredness) + 16);
                p->actionStep = RUN_STEP_CARRY_ENTRY;
            } else {
                plApproachRunSpeedSoft(person, top, int32_t(p->tiredness) + 16);
            }
            if (p->motion && p->motion->frame >= 2.0f && p->motion->frame < 6.0f) p->runSpeed += 128;
        } else {
            actApplyMotionMovement(person);
        }
        // A buffered state comes first, ahead of chaining motion 106 into 554 or starting the run.
        if (p->resumeState != MT_RESUME_NONE) {
            mtSetActionState(p, p->resumeState, 0);
        } else if (m == 106 && mtMotionEnded(p)) {
            startMotion(p, 554, 0.0f, 8);
            plStartRunMotion(person, 1);
        } else if (BallHolder == person && ((m != 554 && p->runSpeed >= mtTiredSpeed(p, 4352)) ||
                                            (m == 554 && p->motion && p->motion->frame > runOffFrame))) {
            plStartRunMotion(person, 1);
        }
        return;
    }
    plApproachRunSpeed(person, b.speed, int32_t(p->tiredness) + 16);
    if (p->resumeState == MT_RESUME_NONE) {
        // Only his own hold is cleared, so another person who has the ball by now keeps it.
        if (BallHolder == person) BallHolder = 0;
        plSetTargetClamped(person, b.pos[0], b.pos[2]);
        mtSetActionState(p, ACT_27_RECEIVE_RUN, 0);
    } else {
        mtSetActionState(p, p->resumeState, 0);
    }
}

}  // namespace

// Leaves dir alone inside the lines. Beyond one, a direction pointing outward is bent along it: at
// z 9000 inward is 16384, so 57344 lies 24576 off and becomes 0, the nearer way along the line.
// Straight out, 49152, turns to 16384.
uint32_t actClampRunDirAtLines(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    dir &= 0xFFFFu;
    // Across the pitch: inward from a touchline is toward z = 0.
    auto clampAt = [&](float coord, float limit, uint32_t inward) {
        if (std::fabs(coord) < limit) return;
        const uint32_t diff = mtAngleDiff(dir, inward);
        if (diff == 32768) {
            dir = inward;  // straight out: straight back in, and the pad's push is spent
            ForcedDirCode = 0;
        } else if (diff > 16384) {
            // Along the line, on the side dir leans to.
            const uint32_t left = (inward + 16384) & 0xFFFFu, right = (inward + 49152) & 0xFFFFu;
            dir = mtAngleDiff(dir, left) <= mtAngleDiff(dir, right) ? left : right;
        }
    };
    clampAt(p->pos[2], kTouchLineZ, p->pos[2] > 0 ? 16384u : 49152u);
    // Works on the direction the touchline has already changed. In a corner, a direction bent to 0
    // along the touchline is straight out over the goal line at +x, and so becomes 32768.
    clampAt(p->pos[0], kGoalLineX, p->pos[0] > 0 ? 32768u : 0u);
    return dir;
}

// Runs one frame of the step the person is in. A step number without a case, such as 0, counts as
// a new run: entry and first running step happen on the same frame.
void actRunState(int person) {
    // The index is checked before it is used, and a bad one does nothing.
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord* p = &mtPersons[person];
    plAddFatigue(person, -100);
    switch (p->actionStep) {
    case RUN_STEP_RUN: runStep(person, p); break;
    case RUN_STEP_CARRY: case RUN_STEP_CARRY_ENTRY: case RUN_STEP_CARRY_KEEP: actCarryStep(person); break;
    case RUN_STEP_PUSH: actPushAheadStep(person); break;
    case RUN_STEP_LOST: lostCarryStep(person, p); break;
    case RUN_STEP_TO_POINT: case RUN_STEP_TO_POINT + 1: toPointStep(person, p); break;
    case RUN_STEP_OFF_BALL: offBallStep(person, p); break;
    case RUN_STEP_STOP_ON_BALL: case RUN_STEP_STOP_ON_BALL + 1: stopOnBallStep(person, p); break;
    case RUN_STEP_TOUCH_RUN: case RUN_STEP_TOUCH_RUN + 8:
        touchRunStep(person, p);
        break;
    default:
        runEntry(person, p);
        runStep(person, p);
        break;
    }
    // Reached after every step, also when the step has just changed the person's state, so the
    // position is kept in bounds on that frame too.
    plReturnToPitch(person);
    plGoalFrameBounds(person);
}
