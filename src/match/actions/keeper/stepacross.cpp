/*
 * Drives state 147, which holds two separate actions told apart by actionStep, and the second
 * effort that other saves can also call. Steps 0 and 1 play a dive at a set kick. Steps 128 to 130
 * carry the keeper across toward his target, with 144 as a gate that leads to 128 or back to
 * ready. The second effort moves him to state 131 when a loose ball can be gathered. A return of 1
 * from the inner functions means another state owns the keeper, and the rest of the frame must be
 * skipped.
 */
#include "match/actions/keeper/stepacross.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/dive.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/family_saves.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/common/shared.h"
#include "match/actions/common/routines.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int kSidestep = 431, kTurnStep = 432, kJumpStep = 433, kSetDive = 628, kDiveRecover = 669;
constexpr int kGatherStep = 630, kGatherTurn = 631, kGatherHalfTurn = 632;
constexpr int kTurnKind = 58, kSlideKind = 59, kSpringKind = 60;  // extra motion kinds of the set dive
constexpr uint8_t kPenaltyLeft = 96, kPenaltyRight = 192;       // guesses that start the spring dive

int sideSign(const PersonRecord* p) { return p->gkDiveSide ? -1 : 1; }
void setMirror(PersonRecord* p, bool m) {
    if (p->motion) p->motion->mirror = m ? 1 : 0;
}
void startAt(PersonRecord* p, int m, int frame, int blend) {
    if (!p->motion) return;
    // The mirror is saved and put back, so callers can choose the side before starting the motion.
    const uint8_t mirror = p->motion->mirror;
    sysMotionStartAtFrame(p->motion, m, float(frame));
    p->motion->mirror = mirror;
    sysMotionBlendFromPose(p->motion, blend);
}
int32_t abilityA(const PersonRecord* p) { return gkkit::ability(p, ABIL_PLACEMENT, 20); }
int32_t abilityB(const PersonRecord* p) { return gkkit::ability(p, ABIL_F14, 50); }
// Negative ids and MOTION_NONE are screened out first, because the cast to 16 bits would turn them
// into ordinary numbers.
bool isKind(int m, int kind) { return m >= 0 && m != MOTION_NONE && motKindOfExtraMotion(uint16_t(m)) == kind; }
// facing turned by step toward or off (sign) its aim.
void turnBy(PersonRecord* p, int32_t step) { p->facing = uint16_t(p->facing + step); }

// ---- step 0: the set dive of a penalty or a set kick ----
void setDive(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    setMirror(p, p->gkDiveSide);
    const int s = sideSign(p);
    const bool kick9 = b.touchKind == 9;
    int m = kSetDive;
    // Only these two guesses change the motion. Any other guess at a kick of touch kind 9 keeps
    // the plain set dive and just adds speed.
    if (kick9 && (PenaltyKeeperGuess == kPenaltyLeft || PenaltyKeeperGuess == kPenaltyRight)) {
        const int32_t reflex = gkkit::ability(p, ABIL_C0, 50);
        const bool spring =
            (mtRandom(3) == 0 && mtChance(int16_t((abilityA(p) + reflex) / 2))) || mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
        if (spring) {
            m = motExtraMotionForKind(kSpringKind);
            p->runSpeed += 512;
        } else {
            m = motExtraMotionForKind(kSlideKind);
            p->turnRate = 910;
        }
    } else if (kick9) {
        p->runSpeed += 512;
    }
    if (p->motion) {
        sysMotionStart(p->motion, m, 0);
        // sysMotionStart is called directly here, without startAt's saving of the mirror, so the
        // side is set again.
        p->motion->mirror = p->gkDiveSide;
        sysMotionBlendFromPose(p->motion, 6);
    }
    // Taken after the branches above so that it includes the extra 512.
    p->motionSpeed = p->runSpeed;
    p->touchMode = 0;
    if (m == kSetDive || isKind(m, kSpringKind)) {
        // His aim is off his movement to the dive side by 12288, or 67.5 degrees, for touch kind 9
        // and by 8192, or 45 degrees, otherwise.
        p->wantDir = uint16_t(p->moveDir + s * (kick9 ? 12288 : 8192));
        p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, 8192));
    }
    p->pos[1] = 0.0f;
    p->actionStep = 1;
}

void setDivePlay(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p);
    if (m == kSetDive || isKind(m, kSpringKind)) {
        actTurnFacingToward(n, 4096);
        actApplyMotionMovement(n);
        if (mtMotionOver(p)) {
            if (p->motion) sysMotionChainNextBlend(p->motion);
            gkReturnToReady(n);
        }
    } else if (isKind(m, kSlideKind)) {
        actApplyMotionMovement(n);
        if (mtMotionOver(p)) {
            if (p->motion) sysMotionChainNextBlend(p->motion);
            // The slide leaves him on the ground, so it goes into recovery at step 32 and not
            // straight to ready as the other two dives do.
            p->actionState = GK_158_RECOVER;
            p->actionStep = 32;
        }
    } else {
        // Loses 4 percent a frame, in integers: 1000 becomes 960, then 921.
        p->runSpeed = p->runSpeed * 96 / 100;
        if (mtMotionOver(p)) {
            startAt(p, kDiveRecover, 0, 4);
            p->actionState = GK_132_DIVE_RECOVER;
            p->actionStep = 4;
        }
    }
}

// ---- step 128: the step across ----
void stepAcrossStart(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    // A ball touched too recently cancels the step while stateTimer runs; a higher ability class
    // shortens that wait.
    if (BallTouchTimer < float(F(28 - actAbilityClass24(n))) && p->stateTimer) {
        gkFinishMotionAsReady(n);
        return;
    }
    const float G = mtFrameRateFactor;
    const int32_t cls = 12 * int32_t(p->tiredness);
    const uint32_t a = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
    setMirror(p, p->gkDiveSide);
    const int s = sideSign(p);
    const float dx = float(p->gkTargetX) - p->pos[0], dz = float(p->gkTargetZ) - p->pos[2];
    const int64_t u = int64_t(std::trunc(std::sqrt(dx * dx + dz * dz) * G));
    const int32_t v = u > 32768 ? int32_t(std::min<int64_t>((u - 32768) / 20, 5 * (abilityB(p) + 1664) - cls)) : 3072;
    // A keeper already fast enough and heading the right way keeps his run, capped by tiredness:
    // at 50 the cap is 7168 - 600 = 6568. Otherwise gkSaveRunSpeed works out the new speed.
    if (p->runSpeed >= v && mtAngleDiffAbs(p->moveDir, a) <= 15)
        p->runSpeed = std::min(v, 7168 - cls);
    else
        p->runSpeed = gkSaveRunSpeed(n, p->gkSaveMotion, v, p->runSpeed, a, 1024);
    int m = p->gkSaveMotion;
    uint32_t aim = a;
    if (m == kSidestep) {
        if (BallHolder == 0 && p->gkQuickStart == 0) {
            const int i = mtPredictStep(F(18));
            // With the ball free he goes for its place F(18) ahead. The turn is limited: up to
            // 20480 from his facing when slow, but only 8192 from his movement when running fast.
            aim = mtAngleToPoint(p, b.predX[i], b.predZ[i]);
            aim = p->runSpeed < mtTiredSpeed(p, 4864) ? mtAngleApproach(aim, p->facing, 20480)
                                                      : mtAngleApproach(aim, p->moveDir, 8192);
        } else {
            const float ahead = float(F(10));
            const float ax = p->pos[0] + ahead * p->vel[0], az = p->pos[2] + ahead * p->vel[1];
            if (p->ballDist < 1024) {
                // Close to the ball he aims 384 beyond it along its path, seen from where his own
                // run will take him in F(10) frames. Farther off he uses the stored target.
                const float bx = b.pos[0] + float(mtCosMul(b.dir, 384)), bz = b.pos[2] + float(mtNegSinMul(b.dir, 384));
                aim = mtAngleTo(ax, az, bx, bz);
            } else {
                aim = mtAngleTo(ax, az, float(p->gkTargetX), float(p->gkTargetZ));
            }
        }
        aim &= 0xFFFFu;
        if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, aim) > 32) p->runSpeed = p->runSpeed * 95 / 100;
        // A slow keeper can change direction at once; a faster one keeps his old movement and has
        // just lost 5 percent if the turn was sharp.
        if (BallHolder == 0 && p->runSpeed < 2048 && p->gkQuickStart == 0) p->moveDir = uint16_t(aim);
        // He moves along the aim with his body a quarter turn off it, on the dive side.
        p->facing = uint16_t(aim + s * 16384);
        const int i20 = mtPredictStep(F(20));
        // A ball predicted above his reach turns the side step into a jump. The limit grows with
        // height: a stature of 180 gives 256.
        if (p->gkQuickStart == 0 && b.predY[i20] < -float(mtStature(p) * 256 / 180)) m = kJumpStep;
    }
    if (m == kSidestep) {
        // the side step aims itself at frame 11
    } else if (m == kTurnStep || isKind(m, kTurnKind)) {
        p->wantDir = uint16_t(p->facing + 32768);
        const int frames = int(sysMotionLength(m));
        // Half a turn is spread over the whole motion: 64 frames give 512 a frame. The first part
        // is applied right here, and the play step adds the rest.
        p->turnRate = frames > 0 ? uint16_t(32768 / frames) : 0;
        turnBy(p, -s * p->turnRate);
    } else if (m == kJumpStep) {
        uint16_t d;
        // Already running fast the way he faces, he jumps off his own movement at 45 degrees.
        // Otherwise he turns from the aim, and his facing moves at most 6144 at once.
        if (mtAngleDiffAbs(p->facing, p->moveDir) <= 16 && p->runSpeed > mtTiredSpeed(p, 4352)) {
            d = uint16_t(p->moveDir + s * 8192);
        } else {
            d = uint16_t(aim + s * 16384);
            p->facing = uint16_t(mtAngleApproach(d, p->facing, 6144));
        }
        p->wantDir = d;
        p->turnRate = uint16_t(mtAngleDiff(p->facing, d) / 12);
    } else {
        p->moveDir = uint16_t(aim);
        p->wantDir = uint16_t(aim + s * 16384);
        // Twice an eighteenth of the turn per frame, rounded down before doubling: 9000 gives 500,
        // so 1000.
        p->turnRate = uint16_t(2 * (mtAngleDiff(p->facing, p->wantDir) / 18));
        if (!plTurnFacingForTurnMotion(n, p->wantDir)) actTurnFacingToward(n, p->turnRate);
    }
    // Stored again because the jump may have replaced the motion chosen earlier.
    p->gkSaveMotion = uint16_t(m);
    startAt(p, m, 0, 8);
    p->pos[1] = 0.0f;
    p->actionStep = 129;
}

// 1 when another state took over.
int stepAcrossPlay(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int m = mtMotionIdOrNone(p), f = mtMotionFrameInt(p), s = sideSign(p);
    // The closing phase only brakes him; when the motion ends he loses the ball.
    if (p->actionStep == 130) {
        gkJudgeDiveFoul(n);
        p->runSpeed = p->runSpeed * 97 / 100;
        if (mtMotionOver(p)) actKeeperLoseBall(n);
        return p->actionState != GK_147_STEP_ACROSS;
    }
    gkJudgeDiveFoul(n);
    if (m == kSidestep) {
        if (f >= 18) actTurnFacingToward(n, p->turnRate);
        if (f <= 10) {
            p->pos[0] += float(mtCosMul(p->moveDir, 12));  // the side step's own push
            p->pos[2] += float(mtNegSinMul(p->moveDir, 12));
        }
        // The side step chooses its course here, from the ball's place F(6) ahead, and turns only
        // from frame 18.
        if (f == 11) {
            const int i = mtPredictStep(F(6));
            uint32_t w = mtAngleToPoint(p, b.predX[i], b.predZ[i]);
            // The 80 and the 20480 are the same 112.5 degrees on two scales, so a sharper change
            // is cut to exactly that limit.
            if (mtAngleDiffAbs(w, p->moveDir) > 80) w = mtAngleApproach(w, p->moveDir, 20480);
            p->wantDir = uint16_t(w);
            // Spread over the 99 frames left up to 110: a turn of 9900 gives 100 a frame.
            p->turnRate = uint16_t(mtAngleDiff(p->facing, p->wantDir) / uint32_t(110 - f));
            // A floor, never a cut: ability 70 guarantees at least 3422.
            p->runSpeed = std::max(p->runSpeed, 5 * abilityA(p) + 3072);
        }
        // The order sets the priority: gathering the ball, then returning early, then receiving.
        // Each ends the frame if it succeeds.
        if (gkTrySecondEffort(n, p->facing, 82, 8)) return 1;
        if (kpTryEarlyReturn(n, 72, 100)) return 1;
        if (f > 100 && taiTryReceiveBall(n)) return 1;
        if (f > 10) actApplyMotionMovement(n);
        if (mtMotionOver(p)) gkReturnToReady(n);
    } else if (m == kTurnStep || isKind(m, kTurnKind)) {
        turnBy(p, -s * p->turnRate);
        actApplyMotionMovement(n);
        if (mtMotionOver(p)) gkReturnToReady(n);
    } else if (m == kJumpStep) {
        turnBy(p, -s * p->turnRate);
        if (gkTrySecondEffort(n, p->facing, 74, 8)) return 1;
        if (kpTryEarlyReturn(n, 40, 60)) return 1;
        if (f > 64 && taiTryReceiveBall(n)) return 1;
        actApplyMotionMovement(n);
        if (mtMotionOver(p)) gkReturnToReady(n);
    } else {
        actTurnFacingToward(n, p->turnRate);
        if (f >= 21) {
            p->runSpeed = p->runSpeed * 9 / 10;
            // Ordinary saves stop turning at frame 21 and pass to the braking phase.
            p->actionStep = 130;
        }
    }
    // Also catches a change of state made inside a helper that reports nothing, such as the return
    // to ready.
    return p->actionState != GK_147_STEP_ACROSS;
}

}  // namespace

void gkState147(int n) {
    PersonRecord* p = mtPersonAt(n);
    switch (p->actionStep) {
    case 0: setDive(n); break;
    case 1: setDivePlay(n); break;
    case 128: stepAcrossStart(n); break;
    case 129:
    case 130:
        if (stepAcrossPlay(n)) return;
        break;
    case 144:
        // The step across itself starts on the next call, since the switch has already been
        // entered for this one.
        if (p->stateTimer == 0) p->actionStep = 128;
        else gkFinishMotionAsReady(n);
        break;
    default: break;
    }
    // Steps outside the play phase can change state too, and the ball contact below belongs only
    // to this one.
    if (p->actionState != GK_147_STEP_ACROSS) return;
    actKeeperKeepInArea(n);
    actBallToContactPoint(n, 24, uint16_t(mtBall->dir + sideSign(p) * 24576), 0, kpParryLift(), 0, 0);
}

int gkTrySecondEffort(int n, uint32_t direction, int f0, int startFrame) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int f = mtMotionFrameInt(p);
    // The window is eleven frames, both ends included: f0 = 82 allows 82 to 92.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || f < f0 || f > f0 + 10 || !gkMayGoForBall(n)) return 0;
    const uint32_t a = mtAngleToPoint(p, b.meetX, b.meetZ);
    const PersonRecord* opp = mtPersonAt(gkkit::firstActive((p->side & 1) ^ 1));
    // Leaves the ball when the meeting point lies well away from the ball's present direction and
    // up the pitch, with an opponent within 640 of the ball.
    if (mtAngleDiffAbs(a, p->angleToBall) > 95 && mtAngleDiffAbs(a, plGetOppGoalDir(n)) <= 32 &&
        mtDistSqWhole(opp->pos[0], opp->pos[2], b.pos[0], b.pos[2]) < 640 * 640)
        return 0;
    if (std::fabs(b.meetX) >= 13465.0f && std::fabs(b.meetZ) < 951.0f && std::fabs(b.meetZ) >= 183.0f) {
        // Inside the goal near a post: never across the post's line.
        const float px = b.meetX < 0.0f ? -13465.0f : 13465.0f, pz = b.meetZ < 0.0f ? -951.0f : 951.0f;
        const uint32_t post = mtAngleToPoint(p, px, pz);
        // Refused when the post lies between his reference direction and the way to the ball, or
        // when that way passes too close to the post.
        if (mtAngleAhead(p->refDir, post) != mtAngleAhead(a, post) || mtAngleDiffAbs(a, post) <= 13) return 0;
    }
    const int m = mtMotionIdOrNone(p);
    static constexpr int kHandAimed[] = {431, 323, 328, 363, 599, 660, 661, 663};
    for (int h : kHandAimed)
        if (m == h) {
            // For these motions the way the body points comes from bone 16, replacing the caller's
            // direction; the result arrives through BodyPoint.
            actBoneWorldPos(n, 16);
            direction = mtAngleToPoint(p, BodyPoint[0], BodyPoint[2]);
            break;
        }
    direction &= 0xFFFFu;
    const int64_t d2 = mtDistSqWhole(p->pos[0], p->pos[2], b.meetX, b.meetZ);
    const int i8 = mtPredictStep(F(8));
    // The ball must be out of immediate reach: over 511 away, or over 351 if it will be low at
    // F(8). It must also be met roughly where it is now, or at least 384 away.
    if (!(p->ballDist > 351 && (p->ballDist > 511 || b.predY[i8] > -128.0f) &&
          (mtAngleDiffAbs(a, p->angleToBall) <= 32 || d2 >= 147456)))
        return 0;
    const uint32_t e = mtAngleDiffAbs(direction, a);
    if (e < 33) {
        startAt(p, kGatherStep, startFrame, 10);
        // Facing moves at most 6144 toward the ball, while gkSecondDir keeps the full direction
        // for state 131.
        p->facing = uint16_t(mtAngleApproach(a, direction, 6144));
        p->gkSecondDir = uint16_t(a);
        p->actionStep = 64;
    } else if (d2 > 262144) {
        p->facing = uint16_t(direction);
        p->wantDir = uint16_t(mtAngleApproach(a, direction, 26624));
        setMirror(p, mtAngleAhead(a, p->facing));
        // The turn skips ahead by whatever startFrame exceeds 20: 8 and 20 both give 0, and 30
        // gives 10.
        const int from = std::max(startFrame, 20) - 20;
        const int m2 = e < 73 ? kGatherHalfTurn : kGatherTurn;
        startAt(p, m2, from, 10);
        // The turn must fit in the frames really left, so the skipped ones are taken off and the
        // result is held at zero or more.
        const int left = std::max(0, int(sysMotionLength(m2)) - from);
        int32_t t = actTurnPerStep(n, p->wantDir, F(left));
        if (m2 == kGatherTurn) t = t * 12 / 10;
        p->turnRate = uint16_t(t);
        p->actionStep = 80;
    } else {
        // Too sharp a turn for a ball this near. Facing, mirror and motion are still as the caller
        // left them, so his save simply goes on.
        return 0;
    }
    p->actionState = GK_131_GATHER_BALL;
    return 1;
}
