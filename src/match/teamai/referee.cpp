/*
 * Places the referee and moves him about the pitch. taiRefereeSetup readies him for a situation,
 * and taiState224 then runs one action step per call, chiefly going round between following,
 * stopping and standing. Both get his spot from taiRefereeChooseSpot, which writes targetX and
 * targetZ: a place tied to the restart, or in open play a point near a diagonal of the pitch.
 * Target, step and timers live in his person record and so carry over between calls. In the drop
 * step he also releases the ball and sets resumeDelay and resumeFlag.
 */
#include "match/teamai/referee.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/turn/stopping.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/walk.h"
#include "match/control/control.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/teamai/goalline.h"  // plGoalCreditTest
#include "match/teamai/goalframe.h"  // mtPostRestartKind, mtPostedRestartKind
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/turns.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/object.h"

uint8_t refereePresent = 1;
// Read while he is held: 9 keeps him in place, another nonzero value waits for open play, and 0
// lets an active kick mode decide.
uint8_t restartInProgress;
float restartFocus[2];
uint8_t smoothRunBlock;
float refereeHandPoint[3];
float resumeDelay;
uint8_t resumeFlag;

namespace {

constexpr int kStand = MOTION_STAND;
// Headings are 65536 to a turn, with 0 along positive x and 49152 along positive z.
constexpr uint16_t kFaceTouchLine = 49152;
constexpr float kGoalLineX = 13465.0f;
// The open-play diagonal runs from (-9241, 5160) to (9241, -5160).
constexpr float kDiagonalX = 9241.0f, kDiagonalZ = 5160.0f, kDiagonalSlope = -0.55838114f;

// The usual round is wait, follow, stopping, standing, then follow again once his spot has moved
// far enough. taiRefereeSetup enters kHeld.
enum : uint16_t { kWait = 0, kFollow = 16, kStopping = 48, kStanding = 49, kHeld = 50, kDropWindUp = 51, kTurn = 52,
                  kDrop = 53 };

// At least 1, because openPlaySpot takes a remainder by the result and a zero there would divide
// by zero.
int frames(int n) {
    const int s = n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n);
    return s > 0 ? s : 1;
}

void setTarget(PersonRecord* r, float x, float z) {
    r->targetX = x;
    r->targetZ = z;
}
// Looks from the target, not from his present place, so setTarget must come first.
void faceFromTarget(PersonRecord* r, float x, float z) {
    r->wantDir = uint16_t(mtAngleTo(r->targetX, r->targetZ, x, z));
}
void along(float& x, float& z, uint32_t a, int32_t d) {
    x += float(mtCosMul(a, d));
    z += float(mtNegSinMul(a, d));
}

// Where the ball will be a little ahead, or where it is.
void predictedBall(int ahead, float& x, float& z) {
    const BallRecord& b = *mtBall;
    const int i = std::clamp(ahead, 0, std::min(ballPathLength(), BALL_PREDICT_STEPS) - 1);
    if (i < 0) {
        x = b.pos[0];
        z = b.pos[2];
        return;
    }
    x = b.predX[i];
    z = b.predZ[i];
}

void openPlaySpot(PersonRecord* r, int force) {
    // Unforced, the target changes only when the frame counter matches his index modulo this
    // interval. With an interval of 11, index 0 acts at counter 0, 11 and 22; in between the old
    // target stands.
    const int every = frames(22);
    if (!force && int(r->index) % every != int(mtFrameCounter % uint32_t(every))) return;
    const BallRecord& b = *mtBall;
    float fx = b.pos[0], fz = b.pos[2];
    if (smoothRunBlock) {
        fx = -768.0f * mtSignOf(b.pos[0]);
        fz = 768.0f * mtSignOf(b.pos[2]);
    } else if (b.touchKind == 1 && b.possessionCountdown > 1) {
        predictedBall(frames(10), fx, fz);
    } else if (BallAimPoint[0] != BALL_POINT_NONE) {
        fx = float(BallAimPoint[0]);
        fz = float(BallAimPoint[1]);
    } else if (b.speed > 0 && mtAngleDiffAbs(b.dir, r->angleToBall) >= 68) {
        // Only a ball moving more than about a quarter turn off his line of sight, so coming back
        // toward him, is looked up ahead; one rolling away is taken where it is.
        predictedBall(frames(10), fx, fz);
    }
    // From the focus back toward the referee along x; across when he runs the other way.
    uint32_t a = (fx >= r->pos[0] ? 0u : 32768u) + 32768u;
    if (mtAngleDiffAbs(a & 0xffffu, r->moveDir) >= 96 && std::fabs(r->pos[2] - fz) >= 512.0f) a += 32768u;
    a &= 0xffffu;
    const float tx = fx + float(mtCosMul(a, 2048));
    // z of the diagonal at tx: tx 0 gives -5160 + 5160 = 0, and tx 9241 gives -5160.
    const float zl = (tx + kDiagonalX) * kDiagonalSlope + kDiagonalZ;
    float tz = zl;
    // When the focus lies between him and the diagonal, the target stays 1280 short of the focus
    // on his own side, so he does not cross the play. From z -2000, with the focus at 0 and the
    // diagonal at 1500, tz becomes -1280.
    if (r->pos[2] < fz && fz < zl) tz = fz - 1280.0f;
    else if (r->pos[2] > fz && fz > zl) tz = fz + 1280.0f;
    setTarget(r, std::clamp(tx, -REF_MAX_X, REF_MAX_X), std::clamp(tz, -REF_MAX_Z, REF_MAX_Z));
}

void freeKickSpot(PersonRecord* r, const PersonRecord* k, float sxp, float szp, float sk) {
    const uint32_t a = mtAngleTo(sxp, szp, kGoalLineX * sk, 0.0f);
    const bool leftOfKick = uint16_t(a - k->refDir) > 32768;
    float tx = sxp, tz = szp;
    // For a kick from the taker's own half he goes 6400 ahead, turned 1024 (about 6 degrees) off
    // the goal direction, away from refDir. Farther up he goes 1792 toward the goal and then
    // sideways, by 2048 instead of 1536 once the kick is within 5760 of the goal line.
    if (sk * sxp <= 0.0f) {
        along(tx, tz, (leftOfKick ? a - 1024u : a + 1024u) & 0xffffu, 6400);
    } else {
        along(tx, tz, a, 1792);
        const uint32_t p = (leftOfKick ? a + 49152u : a + 16384u) & 0xffffu;
        along(tx, tz, p, sk * sxp >= 7705.0f ? 2048 : 1536);
    }
    setTarget(r, tx, tz);
    const uint32_t toSpot = mtAngleTo(tx, tz, sxp, szp);
    r->wantDir = uint16_t(toSpot + (uint16_t(k->refDir - toSpot) <= 32768 ? 2560u : 0u));
}

void startStand(PersonRecord* r) {
    if (r->motion) sysMotionStart(r->motion, kStand, 0);
}

void enter(PersonRecord* r, uint16_t s) {
    r->actionState = ACT_224_REFEREE;
    r->actionStep = s;
}

void follow(PersonRecord* r) {
    r->stateTimer = 0;
    r->actionStep = kFollow;
}

void followStep(PersonRecord* r) {
    const int n = r->index;
    // The old target is kept because the next call may overwrite it, and the swing between the two
    // directions helps decide whether he stops.
    const float t0x = r->targetX, t0z = r->targetZ;
    taiRefereeChooseSpot(n, 0);
    const uint32_t a1 = mtAngleTo(r->pos[0], r->pos[2], r->targetX, r->targetZ);
    const uint32_t a0 = mtAngleTo(r->pos[0], r->pos[2], t0x, t0z);
    float bx, bz;
    predictedBall(0, bx, bz);
    const uint32_t ab = mtAngleTo(r->pos[0], r->pos[2], bx, bz);
    const double dx = r->targetX - r->pos[0], dz = r->targetZ - r->pos[2];
    const int32_t d = int32_t(std::sqrt(std::trunc(dx) * std::trunc(dx) + std::trunc(dz) * std::trunc(dz)));
    // Stops within 256 of the spot, or when at speed the spot has swung 104/256 of a turn or more,
    // about 146 degrees: he brakes before turning back.
    if (d < 256 || (r->runSpeed >= 4096 && mtAngleDiffAbs(a1, a0) >= 104)) {
        r->walkMode = 0;
        r->stateTimer = 0;
        r->wantDir = mtInOpenPlay() ? r->angleToBall : r->facing;
        actStopAndTurn(n, r->wantDir);
        r->actionStep = kStopping;
        return;
    }
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit == SIT_3_THROW_IN || sit == SIT_6_FOUL_WHISTLE) {
        if (d <= 768) plStepMotion908Dir(n, a1);
        else plStepMotion908Anim(n, a1, d <= 1280 ? 705 : 692);
        return;
    }
    if (sit == SIT_10_SCRIPTED_RESTART) {
        plStepMotion908Dir(n, a1);
        return;
    }
    uint8_t& mode = r->walkMode;  // the referee's movement mode 0..10
    // The movement mode is chosen again only when timerA is 0, which keeps it from changing on
    // every step.
    if (r->timerA == 0) {
        r->timerA = uint8_t(2 * frames(8));
        const uint32_t dm = mtAngleDiff(r->facing, r->moveDir);
        // The slow modes need the spot within 1024 and the ball at least 1536 away; once in mode 6
        // the ball distance no longer matters.
        if (d < 1024 && (mode == 6 || r->distSqToBall >= 2359296u)) {
            r->timerA = uint8_t(4 * frames(8));
            mode = mtAngleDiffAbs(r->facing, a1) > 24 ? 10 : 6;
        } else if (dm >= 24576) {
            // Mode 4 has slack: with facing and movement 26000 apart it stays, while another mode
            // goes to 3.
            if (!(mode == 4 && dm < 28672)) mode = 3;
        } else if (d < 2048 && (mode != 0 || d <= 1024)) {
            // A ball behind his route gives mode 3, a ball ahead while he faces the spot gives 8,
            // and the rest 4. Mode 0 gets here only from 1024 inward, so a run is not broken off
            // at 2048.
            if (mtAngleDiffAbs(a1, ab) >= 96) mode = 3;
            else if (mtAngleDiffAbs(a1, ab) <= 48 && mtAngleDiffAbs(r->facing, a1) <= 32) mode = 8;
            else mode = 4;
        } else {
            mode = 0;
        }
    }
    switch (mode) {
    case 0:
    case 3: plRunDirSelect(n, a1, ab, 6400 - 12 * r->tiredness, d); break;
    case 4: plRunStepGuarded(n, a1, ab, (448 - r->tiredness) * 12, d); break;
    case 6: plStepMotion908Dir2(n, a1, ab); break;
    // Facing away from his spot, he side-steps to it while he keeps the ball in view.
    case 10: plWalkFacingStep(n, a1, ab); break;
    default: plStepMotion908Anim(n, a1, 701); break;
    }
}

}  // namespace

// force matters only in open play, where it skips the interval test; the other situations set the
// target on every call. Open play and situation 10 leave wantDir as it was.
void taiRefereeChooseSpot(int referee, int force) {
    PersonRecord* r = mtPerson(uint32_t(referee));
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const int kicker = SetPieceKicker;
    const PersonRecord* k = mtPerson(uint32_t(kicker));
    float sxp = 0.0f, szp = 0.0f;
    taiGetRestartSpot(&sxp, &szp, kicker);
    const float sk = (k->side & 1) ? -1.0f : 1.0f;
    const float sx = mtSignOf(sxp), sz = mtSignOf(szp);
    switch (sit) {
    case SIT_0_KICKOFF:
    case SIT_7_SCRIPTED_STOPPAGE:
    case SIT_15_INJURED_LEAVES_SCENE:
        setTarget(r, 0.0f, -2560.0f);
        r->wantDir = kFaceTouchLine;
        return;
    case SIT_2_FREE_KICK: freeKickSpot(r, k, sxp, szp, sk); return;
    case SIT_3_THROW_IN: {
        // Up to 768 into the attacked half he goes ahead of the throw: for sk 1, x -1000 gives
        // -1000 + 100 + 2048 = 1148. Farther up he stays 1280 behind it: 5000 gives 3720.
        float x = sk * sxp <= 768.0f ? sxp + sk * (std::fabs(sxp) / 10.0f + 2048.0f) : sxp - 1280.0f * sk;
        float z = 4520.0f * sz;
        if (sk * x >= 8217.0f) {
            x = 8217.0f * sk;
            z = 2344.0f * sz;
        }
        setTarget(r, x, z);
        faceFromTarget(r, sxp, szp);
        return;
    }
    case SIT_4_CORNER:
    case SIT_26_CORNER_SCENE:
        setTarget(r, 6681.0f * sx, -2600.0f * sz);
        faceFromTarget(r, sxp, szp);
        return;
    case SIT_6_FOUL_WHISTLE: {
        // The angle runs from the focus to him, so he stops 768 from it on the side he comes from.
        const uint32_t a = mtAngleTo(restartFocus[0], restartFocus[1], r->pos[0], r->pos[2]);
        float x = restartFocus[0], z = restartFocus[1];
        along(x, z, a, 768);
        setTarget(r, x, z);
        faceFromTarget(r, restartFocus[0], restartFocus[1]);
        return;
    }
    case SIT_8_SHOOTOUT:
    case SIT_24_PENALTY:
        setTarget(r, 10777.0f * sx, -2216.0f * sz);
        faceFromTarget(r, sxp, szp);
        return;
    case SIT_9_GOAL_KICK:
    case SIT_12_FOUL_STOPPAGE:
    case SIT_23_POST_STOPPAGE_SCENE:
    case SIT_27_RANDOM_POST_STOPPAGE:
        setTarget(r, -2816.0f * sx, 1704.0f * sz);
        faceFromTarget(r, sxp, szp);
        return;
    // 10265 is beyond the touch line at 8729, so this target lies off the pitch.
    case SIT_10_SCRIPTED_RESTART: setTarget(r, 0.0f, 10265.0f); return;
    case SIT_28_PLACED_RESTART:
        setTarget(r, sxp, szp - 384.0f);
        r->wantDir = kFaceTouchLine;
        return;
    default: openPlaySpot(r, force); return;
    }
}

// With flag set, a present referee is put on his spot at once and held there; without it only the
// target is chosen, and his place and action step stay.
void taiRefereeSetup(int flag) {
    PersonRecord* r = mtPerson(0);
    r->gkHoldOff = 0;   // the wind-up's loop count
    r->stateTimer = 0;  // the hold countdown
    aiSetBehaviour(0, BEH_55_SCENE_HELD);
    if (!refereePresent) {
        if (r->motion) r->motion->active = 0;
        startStand(r);
    } else {
        if (r->motion) r->motion->active = 1;
        // Forced, because the interval test could otherwise leave an old target in place, and the
        // placing below copies it.
        taiRefereeChooseSpot(0, 1);
        if (flag) {
            r->pos[0] = r->targetX;
            r->pos[2] = r->targetZ;
            // Whole-number copy of his place, which the held step writes back on each call.
            r->stateWordA = int32_t(r->targetX);
            r->stateWordB = int32_t(r->targetZ);
            r->facing = r->wantDir;
            r->runSpeed = 0;
            if (mtGetSeqState(SEQ_1_SITUATION) == SIT_28_PLACED_RESTART && r->motion) {
                sysMotionStart(r->motion, motExtraMotionForKind(5), 0);
                r->motion->mirror = 0;
                r->stateTimer = uint8_t(std::min(255, 2 * frames(56)));
                r->facing = kFaceTouchLine;
                BallRecord& b = *mtBall;
                // The ball starts at refereeHandPoint, which must be filled before this call, and
                // it is stopped and left without a holder.
                for (int c = 0; c < 3; c++) b.pos[c] = refereeHandPoint[c];
                b.speed = 0;
                ballSetHolder(0);
                BallHolder = 0;
            } else {
                startStand(r);
            }
            enter(r, kHeld);
        }
    }
    if (r->motion && r->motion->object) objSetVisible(r->motion->object, refereePresent ? 1 : 0);
}

void taiState224(int n) {
    PersonRecord* r = mtPerson(uint32_t(n));
    plRefreshPersonGeometry(n, 0);
    // Compared at the end: whichever step changed the motion, the new one is blended in from the
    // current pose.
    const MotionId before = r->motion ? r->motion->motionId : MotionId(0);
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_6_FOUL_WHISTLE:
        mtPersonSetAttention(n, 2);
        mtPersonAttendTo(n, SetPieceKicker);
        break;
    case SIT_8_SHOOTOUT:
    case SIT_12_FOUL_STOPPAGE: break;
    case SIT_10_SCRIPTED_RESTART:
    case 22:
    case SIT_23_POST_STOPPAGE_SCENE:
    case SIT_28_PLACED_RESTART: mtPersonSetAttention(n, 0); break;
    default: mtPersonSetAttention(n, 1); break;
    }
    MotionCtrl* m = r->motion;
    switch (r->actionStep) {
    case kWait:
        if (m) sysMotionKeepInLoop(m);
        r->topSpeed = 7342 - 16 * r->tiredness;
        r->runSpeed = 0;
        if (mtBall->state == BALL_FLIGHT || mtBall->state == BALL_ROLLING) follow(r);
        break;
    case kFollow: followStep(r); break;
    case kStopping:
        if (actStopToIdle(n, 0)) {
            r->stateTimer = uint8_t(2 * frames(8));
            r->actionStep = kStanding;
        }
        break;
    case kStanding: {
        if (m) sysMotionKeepInLoop(m);
        taiRefereeChooseSpot(n, 0);
        float bx = r->targetX, bz = r->targetZ;
        if (mtInOpenPlay()) predictedBall(0, bx, bz);
        r->wantDir = uint16_t(mtAngleTo(r->pos[0], r->pos[2], bx, bz));
        taiTurnOnSpot(n, r->wantDir, 1024);
        // He tolerates a spot 256 to 768 away. A ball moving straight away from him gives 32768 /
        // 64 + 256 = 768, one coming straight at him 256, so he sets off sooner when it comes his
        // way.
        const int64_t tol = (32768 - int64_t(mtAngleDiff(r->angleToBall, mtBall->dir))) / 64 + 256;
        const int64_t dx = int64_t(r->targetX - r->pos[0]), dz = int64_t(r->targetZ - r->pos[2]);
        if (dx * dx + dz * dz > tol * tol) follow(r);
        break;
    }
    case kHeld: {
        if (m) sysMotionKeepInLoop(m);
        r->pos[0] = float(r->stateWordA);
        r->pos[2] = float(r->stateWordB);
        if (restartInProgress == 9) break;
        if (restartInProgress != 0 || !spKickModeActive()) {
            if (mtInOpenPlay()) follow(r);
        } else if (spSetPieceOver()) {
            follow(r);
        }
        break;
    }
    case kDropWindUp:
        actApplyMotionMovement(n);
        if (mtInOpenPlay()) r->actionStep = kFollow;
        break;
    case kTurn: {
        const int32_t t = plTurnPerFrameForMotion(n, 90);
        r->turnRate = uint16_t(t);
        r->facing = uint16_t(r->facing + ((m && m->mirror) ? t : -t));
        actApplyMotionMovement(n);
        if (m && sysMotionEnded(m)) {
            sysMotionChainNext(m);
            r->stateTimer = uint8_t(std::min(255, 3 * frames(56)));
            taiRefereeChooseSpot(n, 1);
            r->actionStep = kFollow;
        }
        break;
    }
    case kDrop:
        actApplyMotionMovement(n);
        if (m && sysMotionAtEventFrame(m)) {
            BallRecord& b = *mtBall;
            // Leftover spin and curve are cleared before the kick, and the spin from the kick
            // motion is set after it. The set-piece taker becomes the holder last.
            b.spin = 0;
            b.curveCounter = 0;
            const PersonRecord* k = mtPerson(SetPieceKicker);
            ballKick(uint32_t(n), k->refDir, 0, -8, 0);
            ballSetSpinFromKickMotion(uint32_t(n));
            b.contactCountdown = uint8_t(frames(8));
            ballNoteToucher(16);
            mtMarkKickMoment();
            BallHolder = SetPieceKicker;
        }
        // Stands outside the event-frame test, so it runs on every drop step with a negative
        // vertSpeed and sets resumeDelay back to its full length each time.
        if (mtBall->vertSpeed < 0.0f) {
            taiResetAllPersons();
            resumeDelay = float(taiFramesToSteps(20));
            resumeFlag = 1;
        }
        if (m && sysMotionEnded(m)) {
            sysMotionChainNext(m);
            r->actionStep = kFollow;
        }
        break;
    default: break;
    }
    if (m && m->motionId != before) sysMotionBlendFromPose(m, 8);
}
