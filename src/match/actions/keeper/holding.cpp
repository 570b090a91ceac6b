/*
 * Runs the holding state one step a frame by actionStep: the keeper takes hold (0), slows and
 * faces out (1), then stands ready until he is moved on or releases the ball (2). A turn with the
 * ball (16, 17) leads into the carrying state, and a stoppage leads off to a put-down (144) or a
 * kick (145). stateWordE counts the frames of holding and limits how long he may keep the ball.
 * Throws go through tryThrow, which changes state only when a receiver is found, so its callers
 * can go on to something else.
 */
#include "match/actions/keeper/holding.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cstdlib>

#include "match/actions/common/routines.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/gkcalls.h"
#include "match/actions/keeper/handrelease.h"
#include "match/actions/keeper/takestarts.h"
#include "match/camera/records/records.h"
#include "match/core/actionstates.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage

using namespace gk;

namespace {

constexpr uint32_t MOTION_DROP = MOTION_STAND;  // standing after the ball is dropped
constexpr uint32_t MOTION_RESTART_KICK = 640;
constexpr uint32_t MOTION_DEEP_TURN = 981, MOTION_TURN = 307;  // turns with the ball
constexpr uint8_t SEQ_PAUSED = 3, SEQ_DROP = 6, SEQ_RESTART_KICK = 12;  // play situations
constexpr uint32_t NO_RELEASE_CMD = 0x100, PUT_DOWN_CMD = 0x800, THROW_CMD = 0x4000;
constexpr uint32_t KICK_CMDS = 0x2000 | 0x8000;

int fps() { return int(mtFramesPerSecond); }
bool byPad(const PersonRecord* k) { return k->controlByte == 0; }
int32_t absX(const PersonRecord* k) { return std::abs(int32_t(k->pos[0])); }
int32_t absZ(const PersonRecord* k) { return std::abs(int32_t(k->pos[2])); }
bool noneInState70() { return taiMaskPlayersInState70() == 0; }
int throwChance(const PersonRecord* k) { return int(TeamThrowChance[k->team & 1]); }

void holdPose(PersonRecord* k) {
    const int32_t n = length(MOTION_GK_HOLD) - 2;
    start(k, MOTION_GK_HOLD, float(n > 0 ? n : 0));
}

// 1 when a team-mate to throw to was found and the throw started.
int tryThrow(PersonRecord* k) {
    // Written even when the search fails, so an earlier receiver does not linger; the throwing
    // state needs a nonzero target.
    k->targetPerson = gkPickThrowTarget(k->index);
    if (!k->targetPerson) return 0;
    setState(k, GK_146_THROW, 0);
    return 1;
}

void takeHold(PersonRecord* k) {
    const int n = k->index;
    k->pos[1] = 0.0f;
    const uint8_t seq = mtGetSeqState(SEQ_1_SITUATION);
    // Leaves actionStep at 0, so the whole of taking hold, ownership test included, is tried again
    // each frame until the pause is over.
    if (seq == SEQ_PAUSED) return;
    if (BallOwner != n) {
        setState(k, GK_130_READY, 0);
        return;
    }
    if (seq == SEQ_DROP) {
        k->touchMode = 0;
        ballKickWithCurve(uint32_t(n), k->facing, 1024, 0);
        plCaseSet16();
        start(k, MOTION_DROP);
        setState(k, ACT_24_MOVING, 0);
        return;
    }
    // A computer keeper may throw at once, on the first frame of holding only.
    if (!byPad(k) && k->stateWordE == 0) {
        const bool wants = mtRandom(100) < throwChance(k);
        if (wants && absX(k) > 10265 && absX(k) < 13337 && noneInState70() && tryThrow(k)) return;
    }
    if (mtMotionIdOf(k) != MOTION_GK_HOLD) {
        holdPose(k);
        blend(k, 4);
    }
    if (k->motion) k->motion->speed = 0.0f;  // the pose holds
    plDecelerate(n, 1024);
    k->touchMode = 0;
    k->gkFrameCount = 0;
    // Even when he nearly faces out already he waits a little, because in open play faceOut does
    // no more than slow him while this timer runs.
    if (mtAngleDiffAbs(k->facing, k->refDir) <= 24) k->stateTimer = uint8_t(F(4));
    k->wantDir = k->refDir;
    if (absZ(k) > 4392 && absX(k) > 10009) {
        // Wide and deep: an eighth of a turn toward the side of his own goal.
        const bool right = ((plGetOwnGoalDir(n) - k->refDir) & 0xFFFFu) > 32768u;
        k->wantDir = uint16_t(right ? k->refDir - 8192u : k->refDir + 8192u);
    }
    k->actionStep = 1;
}

void faceOut(PersonRecord* k) {
    const int n = k->index;
    const uint8_t seq = mtGetSeqState(SEQ_1_SITUATION);
    if (seq == SEQ_RESTART_KICK) {
        start(k, MOTION_RESTART_KICK);
        blend(k, 8);
        k->holdTimer = uint8_t(F(16));
        setMirror(k, plParam8Bit17(n));
        k->wantDir = k->moveDir = k->facing;
        k->turnRate = 0;
        k->actionStep = 145;
        return;
    }
    // A running timer in open play only delays him. A situation other than open play sends him to
    // step 144, which puts the ball down once he has stopped.
    if (seq != SIT_1_OPEN_PLAY || k->stateTimer) {
        plDecelerate(n, 1024);
        if (seq != SIT_1_OPEN_PLAY) k->actionStep = 144;
        return;
    }
    // Stopped and facing out: ready to let the ball go (he slows down after the test).
    const bool ready = k->runSpeed == 0 && mtAngleDiffAbs(k->facing, k->wantDir) <= 24;
    plDecelerate(n, 1024);
    if (ready) {
        k->actionStep = 2;
        return;
    }
    // He turns with the ball first.
    setMirror(k, ((k->facing - k->wantDir) & 0xFFFFu) > 32768u);
    // The turn covers at most 24576, three eighths of a full turn. From facing 0 with wantDir
    // 32768 it aims at 24576, and the carrying state has to do the rest.
    k->kickDir = uint16_t(mtAngleApproach(k->wantDir, k->facing, 24576));
    // Multiplying by dirOf makes depth negative toward his own goal for either team. At depth
    // -11000 he makes the deep turn, unless the pad points well away from refDir, which gives the
    // ordinary turn; beyond -12185 the pad no longer changes this.
    const int32_t depth = dirOf(k) * int32_t(k->pos[0]);
    const bool padAway = ForcedDirCode && mtAngleDiffAbs(plGetDir8(n), k->refDir) >= 65 && depth >= -12185;
    const bool deep = depth < -10009 && !padAway;
    const uint32_t m = deep ? MOTION_DEEP_TURN : MOTION_TURN;
    start(k, m);
    blend(k, 6);
    k->turnRate = uint16_t(actTurnPerStep(n, k->kickDir, length(m) - 2));
    k->actionStep = deep ? 16 : 17;
}

// Where the keeper goes from facing out, before the release rule.
void whereNext(PersonRecord* k) {
    const int32_t x = absX(k);
    // gkFrameCount is set to 0 on taking hold and grows only in step 2, so he must have stood
    // ready for over three quarters of a second, 46 frames at 60 a second, before he goes to the
    // wait. Going off to carry the ball needs no such delay.
    const bool patient = k->gkFrameCount > fps() * 3 / 4;
    if (!byPad(k)) {
        if (k->stateWordE >= fps() || (x >= 10201 && x <= 10521)) {
            if (patient) setState(k, GK_151_AWAIT_RELEASE, 0);
        } else {
            setState(k, GK_149_CARRY_BALL, 0);
        }
        return;
    }
    if (!ForcedDirCode && x >= 10201) {
        if (patient) setState(k, GK_151_AWAIT_RELEASE, 0);
        return;
    }
    const uint32_t pad = mtAngleDiffAbs(plGetDir8(k->index), k->refDir);
    if ((x < 10265 && pad <= 32) || (x > 12569 && pad >= 96)) return;
    setState(k, GK_149_CARRY_BALL, 0);
}

// The holding limit of a computer keeper, in frames.
int32_t holdLimit(const PersonRecord* k) {
    const int team = k->team & 1;
    // Level or behind in a period other than 0, he hurries: 30 frames at 60 a second, against 240
    // or, with handling under 70, 360.
    if (mtPeriod != 0 && recGetTeamScore(team, 0) <= recGetTeamScore(team ^ 1, 0)) return fps() / 2;
    const int32_t a = gkkit::handling(k);
    return a < 70 ? 6 * fps() : 4 * fps();
}

void releaseRule(PersonRecord* k) {
    const int n = k->index;
    // Counted before the facing test, so frames in which he is still turning toward refDir use up
    // his time too.
    k->stateWordE += 1;
    if (mtAngleDiffAbs(k->facing, k->refDir) > 31) return;
    if (!byPad(k)) {
        if (k->stateWordE <= holdLimit(k)) return;
        const bool wants = mtRandom(100) < throwChance(k);
        if (wants && noneInState70() && tryThrow(k)) return;
        setState(k, GK_148_KICK_FROM_HANDS, 0);
        return;
    }
    if (!(k->commandWord & NO_RELEASE_CMD) && (k->commandWord & PUT_DOWN_CMD)) {
        gkPlaceBallDown(n);
        return;
    }
    // Placed before the NO_RELEASE_CMD test below, so holding that command delays his release but
    // cannot stretch the hold past four seconds.
    if (k->stateWordE > 4 * fps()) {
        setState(k, GK_148_KICK_FROM_HANDS, 0);  // held too long: out it goes
        return;
    }
    if (k->commandWord & NO_RELEASE_CMD) return;
    if (k->heldWord & KICK_CMDS)
        setState(k, GK_148_KICK_FROM_HANDS, 0);
    else if (k->heldWord & THROW_CMD)
        tryThrow(k);
}

// releaseRule must come after whereNext: both may set a state in the same frame, and a release
// that is due then replaces the move to waiting or carrying.
void readyToRelease(PersonRecord* k) {
    k->facing = uint16_t(mtAngleApproach(k->refDir, k->facing, 1024));
    k->gkFrameCount++;
    plDecelerate(k->index, 1024);
    whereNext(k);
    releaseRule(k);
}

void turnWithBall(PersonRecord* k) {
    k->facing = uint16_t(mtAngleApproach(k->kickDir, k->facing, k->turnRate));
    actApplyMotionMovement(k->index);
    if (!mtMotionEnded(k)) return;
    const bool deep = k->actionStep == 16;
    if (k->motion) sysMotionChainNextBlend(k->motion);
    k->resumeState = MT_RESUME_NONE;
    // The carrying state is entered at step 16 or 32, past its step 0 and its standing step, so
    // the resume state and the timer that those would set are prepared here.
    k->stateTimer = uint8_t(F(8));
    if (!deep) k->wantDir = k->facing;
    setState(k, GK_149_CARRY_BALL, deep ? 16 : 32);
}

void restartKick(PersonRecord* k) {
    const int n = k->index;
    mtPersonSetAttention(n, 0);
    actApplyMotionMovement(n);
    if (k->motion && sysMotionAtEventFrame(k->motion) && mtGetSeqState(SEQ_1_SITUATION) != SEQ_RESTART_KICK) {
        // The stoppage ended before his foot met the ball: the free kick that
        // followed has put it on its spot, and a kick now would send it off
        // the spot with nobody to take the free kick. He lets it go.
        if (BallOwner == n) BallOwner = BallHolder = 0;
    } else if (k->motion && sysMotionAtEventFrame(k->motion)) {
        mtBall->spin = -512 - mtRandom(512);
        const int32_t lift = actKickLift(n, 2048, 192);
        const uint32_t safe = actKickSteerPastOpponents(n, k->wantDir, 2176, 0);
        // Steering round opponents may bend the kick by no more than 3584 from wantDir, however
        // far off the steered direction lies.
        const uint32_t dir = mtAngleApproach(safe, k->wantDir, 3584);
        ballKick(uint32_t(n), dir, 8192, lift, 0);
        ballSetSpinFromKickMotion(uint32_t(n));
        mtBall->curveCounter = uint16_t(128 - mtRandom(16));
        mtBall->contactCountdown = uint8_t(F(32));
        ballNoteToucher(1);
        BallHighFlag = 0;
    } else if (mtMotionEnded(k)) {
        gkReturnToReady(n);
    }
    // faceOut set turnRate to 0 and wantDir to his facing for this kick, so he holds his direction
    // throughout the motion.
    k->facing = uint16_t(mtAngleApproach(k->wantDir, k->facing, k->turnRate));
}

}  // namespace

void gkState129HoldBall(int n) {
    PersonRecord* k = mtPersonAt(n);
    switch (k->actionStep) {
    case 0: takeHold(k); break;
    case 1: faceOut(k); break;
    case 2: readyToRelease(k); break;
    case 16:
    case 17: turnWithBall(k); break;
    case 128:
        mtPersonSetAttention(n, 1);
        plDecelerate(n, 512);
        if (k->stateTimer == 0) setState(k, ACT_0_STAND, 0);  // a field player again
        break;
    case 144:
        plDecelerate(n, 1024);
        if (k->runSpeed == 0) gkPlaceBallDown(n);
        break;
    case 145: restartKick(k); break;
    default: break;
    }
}
