/*
 * Brings the keeper back up through four linked states: on the ground, recovering, rising with the
 * ball and rising without it. Each handler advances its own step machine and then runs closing
 * work such as keeping him in his area. Along the way the predicted ball path is consulted, and a
 * shot reaction or save can replace the state at once. A return of 1 from the helpers means
 * another state or action has used the frame, so the handler must stop there.
 */
#include "match/actions/keeper/grounded.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cstdlib>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/gkcalls.h"
#include "match/teamai/personstate.h"
#include "match/actions/keeper/savestart.h"
#include "match/actions/keeper/nearopp.h"
#include "match/actions/keeper/recover.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/camera/keeper/keeperthink.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_TURN_UP = 679;      // getting up with a turn to the ball
constexpr uint32_t MOTION_ROLL_UP = 681, MOTION_FLAT_UP = 680;
constexpr uint32_t MOTION_WAIT_DOWN = 926;    // staying down by a loose ball
constexpr uint32_t MOTION_UP = 435;
constexpr uint16_t KIND_SAVED = 4;            // the ball's kind just after a save deflected it
constexpr int kLookAheads[] = {12, 10, 8, 6, 4, 2, 0};

int fps() { return int(mtFramesPerSecond); }
int frame(const PersonRecord* k) { return int(frameOf(k)); }
bool at(const PersonRecord* k, int f) { return k->motion && sysMotionIsAtFrame(k->motion, float(f)); }
void flipMirror(PersonRecord* k) {
    if (k->motion) k->motion->mirror ^= 1u;
}

// The keeper may land on his feet: open play, within 13529 of the centre
// line, not in one of the motions 588 to 594.
bool standing(const PersonRecord* k) {
    if (!mtInOpenPlay()) return false;
    const uint32_t m = mtMotionIdOf(k);
    return std::abs(int32_t(k->pos[0])) < 13529 && !(m >= 588 && m <= 594);
}

uint32_t angleToPred(const PersonRecord* k, int frames) {
    // The look-ahead is turned into steps and held to the path: asking beyond its end gives the
    // last predicted point, and an empty path reads entry 0.
    const int i = F(frames);
    return dirTo(k, predX(i), predZ(i));
}

// 1 when the state started was run at once and the frame is over.
int runNow(int n) {
    gkDispatchState(n);
    return 1;
}

// The shot reaction with the look-ahead from 12 frames down to none; each
// try is followed by the save decision when bodySave is set.
int tryReactions(int n, bool bodySave) {
    // The longest look-ahead is tried first and the first success wins, so later entries are not
    // consulted once a reaction has started.
    for (int k : kLookAheads) {
        if (gkTryReactToShot(n, k)) return runNow(n);
        if (bodySave && gkStartSave(n)) return runNow(n);
    }
    return 0;
}

// The step picks where recovery begins: 0 makes the full choice of how to get up, while 16 simply
// plays the motion to its end and returns him to ready.
void sitUpToRecover(PersonRecord* k, uint16_t step) {
    start(k, MOTION_GK_SIT_UP);
    if (k->motion) k->motion->changed = 0;
    flipMirror(k);
    setState(k, GK_158_RECOVER, step);
}

// 1 when a new state ran and the frame is over.
int groundedStep(PersonRecord* k) {
    const int n = k->index;
    switch (k->actionStep) {
    case 0:
        if (standing(k)) {
            k->wantDir = uint16_t(angleToPred(k, 20));
            const uint32_t d = mtAngleDiff(k->gkGuardDir, k->facing);
            // Between the two fixed rates the turn is an eighth of the angle per frame: 12288
            // gives 1536 and 16384 gives 2048.
            k->turnRate = uint16_t(d >= 20480 ? 1280 : d < 10240 ? 2048 : d >> 3);
            flipMirror(k);
            plDecelerate(n, 1024);
            k->actionStep = 48;
            break;
        }
        if (mtMotionIdOf(k) == MOTION_GK_DOWN && frame(k) >= 12) {
            // Already far into the fall: the running get-up plays out and he is ready.
            sitUpToRecover(k, 16);
        } else {
            // A fall already playing is not restarted; it carries on from its current frame.
            if (mtMotionIdOf(k) != MOTION_GK_DOWN) start(k, MOTION_GK_DOWN);
            k->actionStep = 1;
        }
        plDecelerate(n, 1024);
        break;
    case 1:
        if (mtMotionIdOf(k) == MOTION_GK_DOWN && frame(k) < 17 && !standing(k)) {
            sitUpToRecover(k, 0);
            break;
        }
        // The mirrored motion uses bone 13 in place of 17, the matching one for the flipped pose.
        actBoneWorldPos(n, 17 - 4 * (k->motion ? k->motion->mirror : 0));
        if (mtMotionEnded(k)) gkReturnToReady(n);
        plDecelerate(n, 1024);
        break;
    case 48:
        // For the first 12 frames he brakes without turning; from then on he turns and picks up
        // speed along the guard direction.
        if (frame(k) >= 12) actTurnFacingToward(n, k->turnRate);
        k->moveDir = uint16_t(k->gkGuardDir);
        if (frame(k) < 12)
            plDecelerate(n, 1024);
        else
            plApproachRunSpeed(n, mtTiredSpeed(k, 4352), (int32_t(k->tiredness) + 32) * 14 / 10);
        if (frame(k) >= 14 && gkStartSave(n)) return runNow(n);
        if (mtMotionEnded(k)) {
            start(k, MOTION_GK_LIE, 22.0f);
            if (k->motion) k->motion->changed = 0;
            actEnterDown(n);
        }
        break;
    default: break;
    }
    return 0;
}

// The choice of GK_158_RECOVER's entry; waitAllowed is clear when the wait is over.
void recoverChoice(PersonRecord* k, bool waitAllowed) {
    if (!standing(k)) {
        // The roll is picked two times in three. Its step 16 passes through the standing motion
        // before ready, whereas step 32 goes to ready directly.
        const bool roll = mtRandom(3) != 0;
        start(k, roll ? MOTION_ROLL_UP : MOTION_FLAT_UP);
        k->actionStep = roll ? 16 : 32;
        return;
    }
    const uint32_t a = angleToPred(k, 38);
    const uint32_t d = mtAngleDiff(k->facing, a);
    k->wantDir = uint16_t(a);
    // The second call, made when a wait ends, clears waitAllowed; without that he could start
    // waiting again for the same ball.
    if (waitAllowed && mtBall->touchKind == KIND_SAVED) {
        start(k, MOTION_WAIT_DOWN);
        k->actionStep = 4;
        k->stateTimer = uint8_t(mtRandom(fps()) + 2 * fps());  // two to three seconds
        return;
    }
    if (d < 8192) {
        // On first entry the sit-up is normally running already. After a wait the waiting motion
        // is still on, so the sit-up has to be started here.
        if (!waitAllowed && mtMotionIdOf(k) != MOTION_GK_SIT_UP) {
            start(k, MOTION_GK_SIT_UP);
            blend(k, 4);
        }
        k->actionStep = 1;
        return;
    }
    // Mirrored when the turn to the ball is shorter the other way round: facing 60000 with the
    // ball at 10000 wraps to 15536 and is not mirrored, the reverse gives 50000 and is.
    setMirror(k, ((a - k->facing) & 0xFFFFu) >= 32769u);
    start(k, MOTION_TURN_UP);
    // The turn is spread over the motion less two frames. A length of 34 would leave 32, and a
    // turn of 16384 would then take 512 a frame.
    const int32_t frames = length(MOTION_TURN_UP) - 2;
    k->turnRate = frames > 0 ? uint16_t(d / uint32_t(frames)) : 0;  // no frames: no turn
    k->actionStep = 8;
}

// 1 when a reaction took over and the frame is over.
int recoverStep(PersonRecord* k) {
    const int n = k->index;
    switch (k->actionStep) {
    case 0: recoverChoice(k, true); break;
    case 1:
        if (mtMotionEnded(k)) gkReturnToReady(n);
        actApplyMotionMovement(n);
        if (kpTryEarlyReturn(n, 8, 20)) return 1;
        // The second effort has first claim on the ball; receiving is tried after it fails, and
        // from frame 18 of open play. Step 8 asks in the opposite order.
        if (!gkTrySecondEffort(n, k->facing, 4, 4) && mtInOpenPlay() && frame(k) >= 18) taiTryReceiveBall(n);
        break;
    case 4:
        k->runSpeed = k->runSpeed * 90 / 100;
        // The wait lasts while all three hold: open play, the ball still of the saved kind, and
        // time left. When one fails, the choice is made again on the same frame.
        if (mtInOpenPlay() && mtBall->touchKind == KIND_SAVED && k->stateTimer) break;
        recoverChoice(k, false);
        break;
    case 8:
        actTurnFacingToward(n, k->turnRate);
        actApplyMotionMovement(n);
        if (mtMotionEnded(k)) gkReturnToReady(n);
        if (kpTryEarlyReturn(n, 8, 20)) return 1;
        if (!(frame(k) >= 14 && taiTryReceiveBall(n))) gkTrySecondEffort(n, k->facing, 8, 4);
        break;
    case 16:
        actApplyMotionMovement(n);
        if (mtMotionEnded(k)) {
            start(k, MOTION_STAND);
            gkReturnToReady(n);
        }
        break;
    case 32:
        actApplyMotionMovement(n);
        if (mtMotionEnded(k)) gkReturnToReady(n);
        break;
    default: break;
    }
    return 0;
}

}  // namespace

void gkState156Grounded(int n) {
    PersonRecord* k = mtPersonAt(n);
    plAddFatigue(n, 200);
    if (groundedStep(k)) return;
    k->touchMode = 3;
    // A threatening ball gets two treatments: shot reactions from frame 34 to 37, and after that
    // the general action step.
    if (mtMotionIdOf(k) == MOTION_GK_DOWN && frame(k) >= 34 && k->gkBallThreat) {
        if (frame(k) <= 37) {
            if (tryReactions(n, false)) return;
        } else if (gkActionStep(n)) {
            runNow(n);
            return;
        }
    }
    k->stateTimer = uint8_t(F(3));
    actKeeperKeepInArea(n);
}

void gkState158Recover(int n) {
    PersonRecord* k = mtPersonAt(n);
    plAddFatigue(n, 400);
    if (recoverStep(k)) return;
    gkGetUpBallTail(n);
}

void gkState133RiseWithBall(int n) {
    PersonRecord* k = mtPersonAt(n);
    plAddFatigue(n, 400);
    if (k->actionStep == 0) {
        // Without the ball the plain rise is entered and run at once, so the change costs no
        // frame.
        if (BallOwner != n) {
            setState(k, GK_134_RISE, 0);
            gkState134Rise(n);
            return;
        }
        // The feet dive starts this motion at frame 8 before entering the state; the test keeps it
        // from jumping back to the beginning.
        if (mtMotionIdOf(k) != MOTION_GK_UP_WITH_BALL) start(k, MOTION_GK_UP_WITH_BALL);
        k->actionStep = 1;
    } else if (k->actionStep == 1) {
        if (BallOwner != n) {
            if (at(k, 12)) {
                setState(k, GK_134_RISE, 0);
                return;
            }
        } else if (mtMotionEnded(k)) {
            // The hold motion is entered two frames before its end. If its length is 2 or less, or
            // no motion bank is loaded, it starts at 0.
            const int32_t last = length(MOTION_GK_HOLD) - 2;
            start(k, MOTION_GK_HOLD, float(last > 0 ? last : 0));
            setState(k, KeeperPlayFlag ? GK_148_KICK_FROM_HANDS : GK_129_HOLD_BALL, 0);
            return;
        }
    }
    actKeeperKeepInArea(n);
}

void gkState134Rise(int n) {
    PersonRecord* k = mtPersonAt(n);
    if (k->actionStep == 0) {
        start(k, MOTION_UP);
        k->runSpeed = 0;
        k->actionStep = 1;
    } else if (k->actionStep == 1 && mtMotionEnded(k)) {
        start(k, MOTION_GK_STANCE);
        // His present position becomes the reference point that the guard code reads back when
        // asked for a fixed point.
        k->stateWordA = int32_t(k->pos[0]);
        k->stateWordB = int32_t(k->pos[2]);
        setState(k, GK_130_READY, 0);
    }
    // Reactions are also tried on the frame he gets back to ready, and one that starts skips the
    // turn and the area check below.
    if (tryReactions(n, true)) return;
    k->facing = uint16_t(mtAngleApproachScaled(uint32_t(k->gkGuardDir) & 0xFFFFu, k->facing, 1024));
    actKeeperKeepInArea(n);
}
