/*
 * Runs the keeper's frames while a ball he has dealt with goes on, lets the motion of a save run
 * out, and walks him to a set point. The watch keeps its progress in actionStep: step 0 prepares,
 * step 1 waits and turns him when his facing strays, and the turning steps lead back to ready. The
 * shared motion finisher serves the waiting frames too and may itself change the action state, so
 * callers must look at the state again after it.
 */
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include "match/actions/keeper/gkcalls.h"
#include "match/core/situation.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_TURN_NEAR = 479;
constexpr uint32_t MOTION_TURN_FAR = 424;

void startFromPose(PersonRecord* k, uint32_t m, int frames) {
    start(k, m);
    blend(k, frames);
}

void notePosition(PersonRecord* k) {
    k->stateWordA = int32_t(k->pos[0]);
    k->stateWordB = int32_t(k->pos[2]);
}

// A touch of kind 13 cuts the turn short; otherwise it lasts as long as its motion.
bool turnOver(const PersonRecord* k) { return mtBall->touchKind == 13 || mtMotionEnded(k); }

}  // namespace

void gkState150WatchBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    plAddFatigue(k->index, -400);
    mtPersonSetAttention(k->index, 1);
    switch (k->actionStep) {
        case 0:
            notePosition(k);
            gkFinishMotionAsReady(k->index);
            // The ready logic may have moved him on; only the watch goes to step 1.
            if (k->actionState == GK_150_WATCH_BALL) k->actionStep = 1;
            break;
        case 1: {
            // A higher ability class ends the watch sooner: a class of 20 would wait F(48). A ball
            // slower than 6144 ends it at once.
            if (BallTouchTimer >= float(F(68 - actAbilityClass24(k->index))) || mtBall->speed < 6144) {
                setState(k, GK_130_READY, 0);
                break;
            }
            const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
            const uint32_t g = (sit == SIT_8_SHOOTOUT || sit == SIT_24_PENALTY) ? mtBall->dir : k->gkGuardDir;
            if (mtAngleDiffAbs(k->facing, g) >= 24) {
                // The difference wraps at 65536, so the turn goes the shorter way: from facing 0,
                // a goal of 16384 gives mirror 1 and 49152 gives mirror 0.
                setMirror(k, ((g - k->facing) & 0xFFFFu) > 32768u ? 0 : 1);
                const bool near = k->ballDist < 640;
                const uint8_t mirror = falls::mirrorOf(k);
                startFromPose(k, near ? MOTION_TURN_NEAR : MOTION_TURN_FAR, 6);
                // The side of the turn is read before the new motion starts and written back here,
                // so that it outlasts the start.
                setMirror(k, mirror);
                k->actionStep = near ? 128 : 2;
                plDecelerate(k->index, 1024);
            } else {
                notePosition(k);
                gkFinishMotionAsReady(k->index);
            }
            break;
        }
        case 2:
            if (turnOver(k)) gkReturnToReady(k->index);
            plDecelerate(k->index, 1024);
            break;
        case 128:
            actApplyMotionFacing(k->index);
            if (turnOver(k)) gkReturnToReady(k->index);
            break;
        case 192:
            actApplyMotionFacing(k->index);
            if (mtMotionIdOf(k) == 426) {
                if (mtMotionEnded(k)) {
                    if (k->motion) sysMotionChainNextBlend(k->motion);
                    setState(k, GK_158_RECOVER, 32);
                }
            } else {
                actFinishMotionToState(k->index);
            }
            break;
        default:
            break;
    }
    // This runs after every step, also in a frame that has just moved him to another state.
    actKeeperKeepInArea(k->index);
}

void gkFinishMotionAsReady(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    const uint32_t m = mtMotionIdOf(k);
    switch (m) {
        case 419:
        case 631:
        case 632:
            // These motions turn him as they play: the facing is stepped and the run direction
            // brought into line before the movement is applied, and at the end the chained motion
            // follows.
            actStepFacingByMirror(k->index, k->turnRate, 1);
            k->runDir = k->moveDir;
            actApplyMotionMovement(k->index);
            if (mtMotionEnded(k) && k->motion) sysMotionChainNextBlend(k->motion);
            return;
        case 508:
        case 630:
        case 1000:
            actApplyMotionMovement(k->index);
            if (mtMotionEnded(k)) startFromPose(k, MOTION_GK_STANCE, 4);
            return;
        case MOTION_GK_LIE:
            if (mtMotionEnded(k)) startFromPose(k, MOTION_GK_STANCE, 4);
            return;
        default:
            break;
    }
    // Extra motions of kinds 54 to 57 only slow him down. The return keeps the ready logic from
    // running over them, even after they have ended.
    if (m >= MOTION_EXTRA_FIRST && m != MOTION_NONE) {
        const int kind = motKindOfExtraMotion(uint16_t(m));
        if (kind >= 54 && kind <= 57) {
            plDecelerate(k->index, 1024);
            return;
        }
    }
    if (mtBall->touchKind == 9) {
        // A penalty: he walks back to his save point and stops there.
        const float tx = float(k->gkTargetX), tz = float(k->gkTargetZ);
        // 16384 is 128 squared: within 128 units he stands still rather than stepping to and fro
        // over the point.
        if (mtDistSqWhole(k->pos[0], k->pos[2], tx, tz) >= 16384)
            plPositionStep(k->index, dirTo(k, tx, tz), k->facing, mtTiredSpeed(k, 6400), 512);
        return;
    }
    // A body save hands its wanted direction to the guard direction before the ready logic runs.
    if (k->actionState == GK_137_BODY_SAVE) k->gkGuardDir = k->wantDir;
    gkState130Ready(k->index);
    k->touchMode = 3;
}

void gkState153MoveToSpot(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    k->touchMode = 3;
    // The direction is measured afresh in each call, so drift is corrected, while he keeps facing
    // the guard direction.
    plStepMotion908Dir2(k->index, dirTo(k, k->targetX, k->targetZ), k->gkGuardDir);
}
