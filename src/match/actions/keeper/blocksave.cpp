/*
 * Plays the keeper's chosen block frame by frame. gkState140Block serves states 140 and 154,
 * gkState144 the push save; both expect gkSaveMotion and the gkTarget fields to be set before step
 * 0. Step 0 settles the final motion, direction, speed and rise, or gives up; the later steps
 * steer to the ball, land and play the motion out. In the block save the touch falls on the
 * motion's event, while pushBall looks for it on each frame of the push save. Both handlers stop
 * once the state has changed, so the ball and area work is done only for a save still running.
 */
#include "match/actions/keeper/blocksave.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/ready.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keeperchecks.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

// Block and tip motions.
constexpr int kStandBlock = 939, kStepBlock = 940, kSideBlock = 942, kSideStep = 943, kPunchBlock = 438;
constexpr int kTipNear = 608, kTipFar = 609, kRunBlock = 603;
// Body blocks of the push save.
constexpr int kLowSide = 611, kQuickBlock = 612, kLowFront = 617, kLowReach = 376,
              kBodyBlock = 437;

constexpr int32_t kFastBall = 23552;  // a shot too hard to hold: it is tipped or punched

// Turns are multiplied by this, so one formula serves both sides. A person without a motion counts
// as unmirrored.
int sideSign(const PersonRecord* p) { return p->motion && p->motion->mirror ? -1 : 1; }
void setMirror(PersonRecord* p, bool m) {
    if (p->motion) p->motion->mirror = m ? 1 : 0;
}
int halfFrames(int m, bool end) {
    // Header counts are doubled to match the motion's frame: a sectionEnd of 30 gives 60. A
    // missing header gives 0, which ends the waiting step at once.
    const MotionHeader* h = sysMotionGetHeader(m & 0xFFFF);
    return h ? 2 * int(end ? h->sectionEnd : h->sectionStart) : 0;
}
int eventFrame(int m) {
    const MotionHeader* h = sysMotionGetHeader(m & 0xFFFF);
    return h ? 2 * int(h->eventFrame) : 0;
}

int32_t abilityB(const PersonRecord* p) { return gkkit::ability(p, ABIL_F14, 50); }
int32_t abilityC(const PersonRecord* p) { return gkkit::ability(p, ABIL_G21, 20); }
bool flagW(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r && mtAbilityBits(r->ability, ABIL_A0_FLAG);
}

// The meeting point seen from the contact point of motion m at half-frame 18.
struct Contact {
    // Distance from the contact point, not from his position, to the meeting point, in whole
    // units.
    int32_t dist;
    uint32_t angle;
    // Height of the contact point itself; riseSpeed compares it with the target height.
    float y;
};
// Uses the mirror the person has now, so the side must be set before this call. The results are
// copied out because the next contact calculation overwrites BodyPoint.
Contact contactOf(const PersonRecord* p, int m, uint16_t aim) {
    mtMotionContactPoint(p, m, 18, aim, mtMotionMirrorOf(p));
    const float dx = float(p->gkTargetX) - BodyPoint[0], dz = float(p->gkTargetZ) - BodyPoint[2];
    return {int32_t(std::sqrt(dx * dx + dz * dz)),
            mtAngleTo(BodyPoint[0], BodyPoint[2], float(p->gkTargetX), float(p->gkTargetZ)), BodyPoint[1]};
}

// velY that lifts the contact point to the meeting height over the steps.
int32_t riseSpeed(const PersonRecord* p, float contactY, int steps, int32_t top) {
    if (steps <= 0) return 0;  // no frames: no rise
    const float v = (float(p->gkTargetHeight) - contactY) * mtFrameRateFactor / float(steps);
    // Negative is upward, so this bounds the climb: an abilityB of 50 gives -862. Clamping while
    // still a float keeps the conversion to a whole number in range.
    const int32_t lo = -(7 * abilityB(p) + 512);
    const float c = std::clamp(v, float(lo), float(top));
    return plClampInt(int32_t(std::trunc(c)), top, lo);
}

// The mirror is saved and put back around the start, so the side chosen earlier survives the new
// motion.
void startSave(PersonRecord* p, int m) {
    if (!p->motion) return;
    const uint8_t mirror = p->motion->mirror;
    sysMotionStart(p->motion, m, 0);
    p->motion->mirror = mirror;
    sysMotionBlendFromPose(p->motion, 8);
}

// Here velY is subtracted, whereas the rise adds it. A step that crosses the ground is cut to 0:
// from -3 with velY -5 he would reach 2 and is set to 0.
void landHeight(PersonRecord* p) {
    const float before = p->pos[1];
    p->pos[1] -= p->velY;
    if ((before < 0.0f) != (p->pos[1] < 0.0f) && p->pos[1] != 0.0f) p->pos[1] = 0.0f;
}

// A draw counts as not leading.
bool teamLeads(const PersonRecord* p) {
    return mtGetSideGoalsForTie(p->team & 1) > mtGetSideGoalsForTie((p->team & 1) ^ 1);
}

// ---- the block save, states 140 and 154 ----

// 0 when the frame ends here (not reacted yet, or handed to ready).
int blockFirstStep(int n) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    // The same reaction limit as in gkChooseBlock, checked again because time may have passed or
    // another touch come in between.
    if (BallTouchTimer < float(F(24 - actAbilityClass24(n)))) {
        p->gkBallTouched = 1;
        gkFinishMotionAsReady(n);
        return 0;
    }
    const float d = gkkit::fdir(p);
    const int f18 = F(18), i18 = mtPredictStep(f18);
    // Facing may be changed several times before the reach test; a refusal puts this value back.
    const uint16_t entryFacing = p->facing;
    const uint32_t dOpp = plOppNearestDistSqTo(n, float(p->gkTargetX), float(p->gkTargetZ));
    const int64_t e = mtDistSqWhole(p->pos[0], p->pos[2], float(p->gkTargetX), float(p->gkTargetZ));
    const uint32_t toMeet = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
    int m = p->gkSaveMotion;
    bool tipped = false;
    // Two things make a ball too hard to hold: its speed, or a high meeting point close to the
    // goal line.
    const bool hard = b.predSpeed[i18] > kFastBall ||
                      (b.predX[i18] * d < -13337.0f && b.predY[i18] < -624.0f);
    if (hard && m != kTipNear && m != kTipFar) {
        // Within 224 units the near tip is used only close to the goal line. A hard ball that is
        // near him but farther out gets no tip and falls through to the ordinary choice.
        if (e < 50176 && b.predX[i18] * d <= -13081.0f) {
            m = kTipNear;
            p->wantDir = uint16_t(b.dir + 32768 - sideSign(p) * 13286);
            tipped = true;
        } else if (e >= 50176) {
            m = kTipFar;
            p->turnRate = f18 > 0 ? uint16_t(8192 / f18) : 0;
            setMirror(p, mtAngleAhead(toMeet, p->gkGuardDir));
            tipped = true;
        }
    }
    if (!tipped) {
        // The random draw comes first: it is made on every block.
        const bool step = mtRandom(3) == 0 || p->contactFlag || dOpp < 1048576;
        if (p->actionState == GK_140_BLOCK) {
            if (step) m = kStepBlock;
        } else if (step) {
            // Only a fast ball can be punched, and a higher abilityC makes that rarer: at 70 the
            // chance of stepping aside instead is 30.
            m = b.predSpeed[i18] > kFastBall && !mtChance(int16_t(abilityC(p) - 40)) ? kPunchBlock : kSideStep;
        } else {
            m = kSideBlock;
        }
    }
    if (m == kSideBlock || m == kSideStep) {
        const uint16_t a = uint16_t(mtAngleApproach(toMeet, uint16_t(b.dir + 32768), 24576));
        // The mirror comes first, since both lines after it read the side through sideSign. Facing
        // is then a quarter turn off the blocking direction.
        setMirror(p, mtAngleAhead(a, p->angleToBall));
        p->facing = uint16_t(a + sideSign(p) * 16384);
        p->wantDir = uint16_t(p->facing - sideSign(p) * motTurnRateForFrames(80, 18, 45));
    }
    // Over the bar: a high ball in front of the goal.
    if (b.predY[i18] < -624.0f && std::abs(p->gkTargetZ) < 939 && mtAngleDiffAbs(b.dir, p->refDir) > 95 &&
        float(p->gkTargetX) * d < -13209.0f) {
        if (e < 36864 || mtAngleDiffAbs(toMeet, p->wantDir) > 95) {
            m = kTipNear;
            setMirror(p, mtAngleAhead(toMeet, p->wantDir));
            p->wantDir = uint16_t(p->refDir - sideSign(p) * motTurnRateForFrames(44, 18, 180));
        } else {
            p->facing = p->refDir;
            m = kTipFar;
            p->wantDir = uint16_t(p->refDir - sideSign(p) * motTurnRateForFrames(52, 18, 135));
            setMirror(p, mtAngleAhead(toMeet, p->facing));
        }
    }
    const Contact c = contactOf(p, m, p->wantDir);
    if (!plTurnFacingForTurnMotion(n, p->wantDir) && (m == kStandBlock || m == kStepBlock || m == kTipFar))
        p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, 8192));
    // Distance is compared directly with speed. At a run of 6000, a distance of 5500 is too far
    // (over 5400 and over 5120), while 1000 is too near, as 1000 + 4608 is still below the run.
    if ((c.dist > p->runSpeed * 9 / 10 && c.dist > 5120) || c.dist + 4608 < p->runSpeed) {
        p->facing = entryFacing;  // out of reach: back to ready at once
        p->actionState = GK_130_READY;
        p->actionStep = 0;
        gkState130Ready(n);
        return 0;
    }
    startSave(p, m);
    // His speed becomes just what the contact needs, capped by ability: 6394 at an abilityB of 50.
    p->runSpeed = p->motionSpeed = std::min(c.dist, 5 * abilityB(p) + 6144);
    p->moveDir = uint16_t(c.angle);
    if ((m == kStandBlock || m == kStepBlock) && mtAngleDiffAbs(p->wantDir, p->moveDir) > 95 && p->runSpeed > 1152) {
        m = kRunBlock;  // a block across his run: the running block
        // Taken up at the frame the replaced motion had reached, so the change does not restart
        // the block.
        if (p->motion) sysMotionStartAtFrame(p->motion, m, p->motion->frame);
        plBallTouch(n, p->wantDir, 0, f18, 0);
    }
    // Stored after the possible switch to the running block, so the field names the motion really
    // played.
    p->gkSaveMotion = uint16_t(m);
    p->velY = float(riseSpeed(p, c.y, f18, 1536));
    p->touchMode = 0;
    p->pos[1] = 0.1f;
    p->turnRate = uint16_t(actTurnPerStep(n, p->wantDir, f18));
    p->actionStep = 1;
    return 1;
}

void blockContact(int n, int m) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    const int s = sideSign(p);
    BallTouchTimer += float(F(6));
    if (m == kPunchBlock) {
        plRefCaseNoteKeeper(n, 1, b.speed);
        const uint32_t dir = uint16_t(p->wantDir + mtRandomSpread(2048));
        // With a run of 5000 and a draw of 0 this is (6000 + 14336) x 75 / 100 = 15252.
        const int32_t speed = (p->runSpeed * 12 / 10 + mtRandom(2048) + 14336) * 75 / 100;
        const int32_t lift = (mtRandom(8) + 48) * 11 / 10;
        ballKickWithCurve(uint32_t(n), dir, speed, lift);
        kpParryBall(n);
        b.spin = -1024 - mtRandom(1024);
    } else if (m == kTipNear || m == kTipFar) {
        const bool far = m == kTipFar;
        // The tip goes out to the side and backward from his facing, 135 degrees for the far tip
        // and about 101 for the near one; the mirror picks the side.
        const uint32_t base = uint16_t(p->facing - s * (far ? 24576 : 18432));
        const uint32_t dir = uint16_t(base + mtRandomSpread(2048));
        const int32_t speedAdd = far ? 8192 + mtRandom(1024) : 1536 + mtRandom(512);
        const int32_t lift = far ? 20 + mtRandom(8) + b.speed / 3072 : 28 + mtRandom(8);
        actDeflectBall(n, dir, lift, speedAdd, 18);
        if (b.speed < 6144) {
            // A slow tip still has to clear the bar: lifted and sped up.
            b.vertSpeed = std::max(b.vertSpeed - float((6144 - b.speed) / 2), -3008.0f);
            b.speed = 6144;
        }
        kpParryBall(n);
        b.spin = -1024 - mtRandom(1024);
        if (b.pos[0] * gkkit::fdir(p) < -13409.0f) p->runSpeed /= 2;
    } else {
        // The remaining motions either hold the ball or, when gkShouldParry says so, push it loose
        // at low speed in a wide random spread.
        if (!gkShouldParry(n)) {
            kpCatchBall(n);
        } else {
            plRefCaseNoteKeeper(n, 3, b.speed);
            const uint32_t dir = uint16_t(p->facing + mtRandomSpread(8192));
            const int32_t speed = 2048 + mtRandom(2048);
            const int32_t lift = 16 + mtRandom(32);
            ballKickWithCurve(uint32_t(n), dir, speed, lift);
            kpParryBall(n);
        }
        if (m != kSideBlock) p->turnRate = 0;
    }
}

void blockSteps(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p), s = sideSign(p), f = mtMotionFrameInt(p);
    const float G = mtFrameRateFactor;
    switch (p->actionStep) {
    case 1:
        p->actionStep = 2;
        [[fallthrough]];
    case 2: {
        actTurnFacingToward(n, p->turnRate);
        const int ev = eventFrame(m);
        if (f < ev) {
            // Until the event he is steered again on each frame, so changes in the ball's path are
            // followed.
            actSteerToBallMeet(n, ev);
            if (G > 0.0f) p->pos[1] += p->velY / G;
            return;
        }
        // One chance only: if the ball is out of reach on this frame the block misses, and he goes
        // on to land either way.
        if (actKeeperBallInReach(n, 96)) blockContact(n, m);
        actSetLandingVelY(n);
        p->actionStep = 3;
        return;
    }
    case 3: {
        landHeight(p);
        int32_t t = 0;
        if (m == kTipNear) t = 744;
        else if (m == kTipFar) t = 472;
        else if (m == kSideBlock) t = 102;
        if (t) {
            p->turnRate = uint16_t(t);
            p->facing = uint16_t(p->facing + s * t);
        }
        // Whole-number slowing on each frame of the landing: 5000 becomes 4900, then 4802.
        p->runSpeed = p->runSpeed * 98 / 100;
        if (f >= halfFrames(m, true)) {
            // A frame rate of 0 is read as 60, which also keeps the random range above zero. The
            // timer is at least half a second of frames plus F(50).
            const int fps = mtFramesPerSecond ? mtFramesPerSecond : 60;
            p->actionStep = 4;
            p->pos[1] = 0.0f;
            p->stateTimer = uint8_t(mtRandom(fps / 2) + F(50) + fps / 2);
        }
        return;
    }
    default: break;
    }
    // Step 4: the motion plays out.
    const bool holds = BallOwner == n;
    if (m == kStepBlock && holds && teamLeads(p) && p->stateTimer) {
        // Leading, he stands on the ball a while before playing on.
        p->runSpeed = 0;
        if (p->motion) p->motion->speed = 0.0f;
    } else {
        // Undoes the freeze above; with speed left at 0 the motion would never be over and he
        // would stay in this state.
        if (p->motion && p->motion->speed == 0.0f) p->motion->speed = sysMotionBankPtr->baseFrameStep;
        actApplyMotionMovement(n);
    }
    if (m == kTipNear && f < 44) p->facing = uint16_t(p->facing + s * 744);
    if (m == kSideBlock && f <= halfFrames(m, false)) p->facing = uint16_t(p->facing + s * p->turnRate);
    // Without the ball these four motions are not played to their end: he is knocked down, takes
    // the ball or returns to ready on the first frame of this step.
    if (!holds && (m == kStandBlock || m == kStepBlock || m == kRunBlock || m == kSideStep)) {
        if (gkActiveNear(n)) {
            p->actionState = ACT_16_KNOCKED_DOWN;  // knocked over by the attacker running in
            p->actionStep = 0;
            if (p->motion) sysMotionBlendFromPose(p->motion, 6);
        } else if (!taiTryReceiveBall(n)) {
            gkReturnToReady(n);
        }
        return;
    }
    // The others, and a keeper who holds the ball, wait for the motion to finish.
    if (!mtMotionOver(p)) return;
    if (BallOwner == n) {
        if (p->motion) sysMotionChainNextBlend(p->motion);
        p->actionState = GK_129_HOLD_BALL;
        p->actionStep = 0;
    } else {
        gkReturnToReady(n);
    }
}

// ---- the push save, state 144 ----

int pushFirstStep(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int i18 = mtPredictStep(F(18));
    const int32_t B = abilityB(p), cls = 12 * int32_t(p->tiredness);
    const uint32_t toMeet = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
    int m = p->gkSaveMotion;
    int32_t speed;
    if (m == kQuickBlock || m == kBodyBlock) {
        setMirror(p, mtAngleAhead(toMeet, p->facing));
        const int s = sideSign(p);
        if (m == kBodyBlock)
            p->wantDir = uint16_t(p->moveDir + s * motTurnRateForFrames(46, 18, 215) + 32768);
        else
            p->wantDir = uint16_t(p->moveDir + s * motTurnRateForDegrees(kQuickBlock, 18, 180));
        const Contact c = contactOf(p, m, p->wantDir);
        // At a run of 5000, an abilityB of 50 and no tiredness, the first part gives 4500 and the
        // floor of 4608 wins, so a slow keeper can still lunge.
        const int32_t cap = std::max(std::min(p->runSpeed * 9 / 10, 5 * B - cls + 6656), 4608 - cls);
        speed = std::min(c.dist, cap);
    } else {
        // The incoming motion is replaced on every path below by one of kLowFront, kLowReach or
        // kLowSide; the chooser's number only says that a low block is wanted.
        const uint16_t reversed = uint16_t(b.dir + 32768);
        uint16_t w;
        if (mtAngleDiffAbs(p->facing, p->gkGuardDir) <= 32 && b.speed > 4096 && mtAngleDiffAbs(p->gkGuardDir, b.dir) > 111) {
            w = reversed;
            if (mtAngleDiffAbs(w, p->refDir) > 48)
                w = uint16_t(mtAngleApproach(p->refDir, p->gkGuardDir, uint32_t((44 + mtRandom(8)) * 512)));
        } else {
            w = uint16_t(toMeet);
        }
        if (p->runSpeed < mtTiredSpeed(p, 4352) && b.speed > 4096 && mtAngleDiff(p->facing, reversed) <= 12288)
            w = uint16_t(mtAngleApproach(w, p->facing, 20480));
        w = uint16_t(mtAngleApproach(w, p->refDir, 12288));
        p->wantDir = w;
        // Any one of these rules out the side block: a slow run, little time since the touch, a
        // fast ball, or running another way than he faces.
        const bool front = p->runSpeed <= 1536 || BallTouchTimer < float(F(32)) || b.predSpeed[i18] >= 20480 ||
                           mtAngleDiffAbs(p->facing, p->moveDir) > 32;
        if (front) {
            if (mtAngleDiffAbs(w, p->gkGuardDir) <= 24 || mtAngleDiffAbs(p->facing, p->gkGuardDir) > 31) {
                m = kLowFront;
                setMirror(p, mtAngleAhead(p->gkGuardDir, p->facing));
            } else {
                m = kLowReach;
                p->wantDir = uint16_t(p->facing - sideSign(p) * motTurnRateForFrames(68, 18, 45));
            }
        } else {
            m = kLowSide;
            setMirror(p, flagW(p));
        }
        Contact c = contactOf(p, m, p->wantDir);
        // A distant meeting point with time to spare goes back to the side block. The contact is
        // worked out again, because another motion has another contact point.
        if (m == kLowFront && b.predSpeed[i18] < 20480 && BallTouchTimer >= float(F(32)) && c.dist > 2048) {
            m = kLowSide;
            c = contactOf(p, m, p->wantDir);
        }
        const int32_t most = 5 * B - 3584 + p->topSpeed;
        const int32_t cap = m == kLowFront ? std::max(p->runSpeed * 9 / 10, 3584) : most;
        // Refused only when he is also running slowly. Unlike blockFirstStep this does not run the
        // ready state itself, and the caller just leaves.
        if (c.dist > cap && p->runSpeed < mtTiredSpeed(p, 6400)) {
            p->actionState = GK_130_READY;  // too far for a standing block
            p->actionStep = 0;
            return 0;
        }
        speed = std::min(c.dist, most);
    }
    const Contact c = contactOf(p, m, p->wantDir);
    p->turnRate = uint16_t(actTurnPerStep(n, p->wantDir, 18));
    p->runSpeed = p->motionSpeed = speed;
    p->moveDir = uint16_t(c.angle);
    // The rise is spread over F(9) and not F(18), because pushSteps lifts him only from frame 9
    // on, in step 2.
    p->velY = float(riseSpeed(p, c.y, F(9), 1024));
    p->gkSaveMotion = uint16_t(m);
    startSave(p, m);
    p->pos[1] = 0.1f;
    p->actionStep = 1;
    return 1;
}

// For these motions the facing is taken from the motion itself after the event; the others keep
// theirs while landing and then follow the motion's movement.
bool turnsByMotion(int m) { return m == kLowReach || m == kBodyBlock || m == kQuickBlock; }

void pushSteps(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p), f = mtMotionFrameInt(p);
    const float G = mtFrameRateFactor;
    switch (p->actionStep) {
    // Turns only. The height stays untouched until frame 9, matching the shorter rise set up in
    // the first step.
    case 1:
        actTurnFacingToward(n, p->turnRate);
        if (f >= 9) p->actionStep = 2;
        return;
    case 2: {
        actTurnFacingToward(n, p->turnRate);
        if (G > 0.0f) p->pos[1] += p->velY / G;
        const int ev = eventFrame(m);
        if (f < ev) {
            actSteerToBallMeet(n, ev);
            return;
        }
        // No contact is made here, unlike in blockSteps: pushBall runs after this routine and
        // decides on the touch by itself.
        actSetLandingVelY(n);
        p->actionStep = 3;
        return;
    }
    case 3:
        if (turnsByMotion(m)) actApplyMotionFacing(n);
        landHeight(p);
        p->runSpeed = p->runSpeed * 98 / 100;
        if (f >= halfFrames(m, true)) {
            p->actionStep = 4;
            p->pos[1] = 0.0f;
        }
        return;
    default: break;
    }
    if (turnsByMotion(m)) actApplyMotionFacing(n);
    else actApplyMotionMovement(n);
    // The body block cannot take the ball again while it plays out; in open play it ends past
    // frame 56 through actKeeperLoseBall. The other motions may receive the ball and leave early.
    if (m == kBodyBlock) {
        if (f > 56 && mtPersonAt(n)->actionState == GK_144_PUSH_SAVE && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
            actKeeperLoseBall(n);
            return;
        }
    } else if (taiTryReceiveBallLate(n)) {
        return;
    }
    if (!mtMotionOver(p)) return;
    // A body block ends on the ground, so he goes through the down state instead of straight to
    // ready.
    if (m == kBodyBlock) {
        if (p->motion) sysMotionChainNextBlend(p->motion);
        actEnterDown(n);
    } else {
        gkReturnToReady(n);
    }
}

// The push of the body block: the ball is played away off the contact point.
void pushBall(int n) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    const int m = mtMotionIdOrNone(p), f = mtMotionFrameInt(p);
    // The touch may come on any frame from 18 to 26, so a ball slightly late is still met. The
    // reach test stands last and is skipped outside that window.
    if (f < 18 || f > 26 || BallTouchTimer <= float(F(16)) || !actKeeperBallInReach(n, 80)) return;
    const int s = sideSign(p);
    const float hx = BodyPoint[0], hz = BodyPoint[2];
    uint32_t dir;
    int32_t speed, lift;
    switch (m) {
    case kLowReach:
        dir = uint16_t(p->facing - s * 6144 + mtRandomSpread(2048));
        speed = p->runSpeed * 12 / 10 + mtRandom(2048) + 14336;
        lift = 48 + mtRandom(8);
        break;
    case kBodyBlock:
    case kQuickBlock:
        dir = uint16_t(p->facing + (m == kBodyBlock ? -s * 18432 : s * 2048) + mtRandomSpread(2048));
        // A weaker push than the others, as just half the run goes into it: a run of 5000 gives
        // 11716.
        speed = p->runSpeed / 2 + 9216;
        lift = 24 + mtRandom(9);
        break;
    case kLowFront:
        dir = uint16_t(p->facing - s * 6144 + mtRandomSpread(2048));
        // Facing away from his run costs speed: a difference of 8192 takes off 1024.
        speed = p->runSpeed * 12 / 10 + mtRandom(2048) + 10784 - int32_t(mtAngleDiff(p->facing, p->moveDir) / 8);
        lift = 52 + mtRandom(8);
        break;
    default:
        dir = uint16_t(p->wantDir + mtRandomSpread(2048));
        speed = p->runSpeed * 12 / 10 + mtRandom(2048) + 14336;
        lift = 48 + mtRandom(8);
        break;
    }
    const float dx = b.pos[0] - hx, dz = b.pos[2] - hz;
    // More than 15 units from the contact point, the ball goes along the line from that point
    // through itself, and the direction chosen above is dropped.
    if (dx * dx + dz * dz > 225.0f) dir = mtAngleTo(hx, hz, b.pos[0], b.pos[2]);
    // Kept because the kick changes the ball's speed, and the note is given the speed at which it
    // arrived.
    const int32_t before = b.speed;
    ballKickWithCurve(uint32_t(n), dir, speed, lift);
    plRefCaseNoteKeeper(n, 1, before);
    kpParryBall(n);
    mtMarkKickMoment();
    // Read after the kick, so the receiver is sought where the pushed ball's path ends.
    const int end = mtPredictStep(ballPathLength() - 1);
    plAssignPassReceiver(n, 1, 1, b.predX[end], b.predZ[end]);
}

}  // namespace

void gkState140Block(int n) {
    PersonRecord* p = mtPersonAt(n);
    // Remembered because two states share this handler; a change during the step means another
    // state now rules him, and the rest is left out.
    const uint8_t state = p->actionState;
    if (p->actionStep == 0) {
        if (!blockFirstStep(n)) return;
    } else {
        blockSteps(n);
    }
    if (p->actionState != state) return;
    const BallRecord& b = *mtBall;
    const int32_t reach = BallTouchTimer > float(F(8)) || mtLastToucher() == n ? 20 : 24;
    // A small random lift, less the ball's fall.
    const int32_t lift = mtRandomSpread(4) - int32_t(b.vertSpeed * 8.0f / 10.0f / 256.0f);
    actBallToContactPoint(n, reach, uint16_t(b.dir + 32768), p->runSpeed, lift, 0, 0);
    actKeeperKeepInArea(n);
}

void gkState144(int n) {
    PersonRecord* p = mtPersonAt(n);
    if (p->actionStep == 0) {
        if (!pushFirstStep(n)) return;
    } else {
        pushSteps(n);
    }
    if (p->actionState != GK_144_PUSH_SAVE) return;
    // The push comes before the rebound call at the end, so that call already works with the ball
    // as pushed.
    pushBall(n);
    actKeeperKeepInArea(n);
    const int ev = eventFrame(mtMotionIdOrNone(p));
    const int32_t reach = mtMotionFrameInt(p) < 2 * ev + 2 && BallTouchTimer < float(F(16)) ? 22 : 24;
    actBallToContactPoint(n, reach, ballCalcReboundDir(n), p->runSpeed, kpParryLift(), 0, 0);
}
