/*
 * Plays the keeper's dive at an attacker's feet one frame at a time. The handler runs a step
 * machine that starts the motion, lets him catch or parry from frame 16, and picks what follows
 * when the motion ends. If no other action took over and he is still in this state, a tail keeps
 * him in his area, lets the ball come off his body, judges the foul and resolves body contacts.
 * Both halves share gkBallTouched: once either sets it, the catch-or-parry test stays closed.
 */
#include "match/actions/keeper/feetdive.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/keeper/dive.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/actions/keeper/gkcalls.h"
#include "match/teamai/personstate.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/takestarts.h"
#include "match/core/modefiverules.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_SLIDE = 439, MOTION_SLIDE_ON = 440;  // the slide and its follow-on
constexpr uint32_t MOTION_DIVE = 635, MOTION_DIVE_ON = 636;
constexpr uint32_t MOTION_LOW_DIVE = 637;
constexpr uint32_t MOTION_SPRAWL = 633;  // the long sprawl, played out in step 5
constexpr uint32_t MOTION_MISSED = 436;  // down without the ball
constexpr int32_t kNearReach = 56, kFullReach = 64;  // hands to ball, before and from frame 18
constexpr int32_t kSlowBall = 4097;  // a ball slower than this is left to his hands early on

int frame(const PersonRecord* k) { return int(frameOf(k)); }
// The cut compounds when it is applied frame after frame: at 85 percent a speed of 1000 becomes
// 850, then about 722.
void slow(PersonRecord* k, int pct) { k->runSpeed = k->runSpeed * pct / 100; }

void startMotion(PersonRecord* k, uint32_t m, float from, int blendFrames) {
    start(k, m, from);
    blend(k, blendFrames);
}

// 1 when a trap or a second effort took over.
int step(PersonRecord* k) {
    const int n = k->index;
    BallRecord& b = *mtBall;
    // Read once, before the switch: a motion started further down does not change m until the next
    // frame, so step 4 first sees the follow-on one frame after step 3 started it.
    const uint32_t m = mtMotionIdOf(k);
    switch (k->actionStep) {
    case 0:
        b.keeperSaveFlag = 1;
        startMotion(k, k->gkSaveMotion, float(k->gkQuickStart), 8);
        k->actionStep = 1;
        break;
    case 1:
        b.keeperSaveFlag = 1;
        actTurnFacing4096(n);
        gkMakeWayForKeeper(n, gkkit::firstActive(k->side), 1);
        k->pos[1] += k->velY;
        // The sprawl bypasses the catching steps 2 to 4 and plays out in step 5.
        if (frame(k) >= 9) k->actionStep = m == MOTION_SPRAWL ? 5 : 2;
        break;
    case 2:
        b.keeperSaveFlag = 1;
        actTurnFacing4096(n);
        k->pos[1] += k->velY;
        if (frame(k) >= 13) {
            k->actionStep = 3;
            k->touchMode = 0;
        }
        break;
    case 3: {
        b.keeperSaveFlag = 1;
        k->pos[1] += k->velY;
        const int f = frame(k);
        if (f <= 18 || BallOwner == n) slow(k, k->contactFlag ? 92 : 85);
        if (f >= 16 && !k->gkBallTouched && actKeeperBallInReach(n, uint32_t(f >= 18 ? kFullReach : kNearReach))) {
            // When he was himself the last to touch the ball, it is caught even if the parry test
            // asks for a parry.
            if (actKeeperMustParry(n) && mtLastToucher() != n) {
                // Too hard to hold: pushed a quarter of a right angle off his line, to the dive side.
                actDeflectBall(n, uint16_t(k->wantDir - mirrorSign(k) * 4096), kpParryLift(), k->runSpeed, 18);
                kpParryBall(n);
                k->gkBallTouched = 1;
            } else {
                kpCatchBall(n);
            }
        }
        if (f >= 19) {
            if (BallOwner != n) {
                const uint32_t on = m == MOTION_SLIDE ? MOTION_SLIDE_ON : m == MOTION_DIVE ? MOTION_DIVE_ON : MOTION_MISSED;
                start(k, on, 0.0f);
                // The new motion restarts at frame 0, which would bring back the tail's
                // early-frame exemption for slow balls; with this set, the ball can still come off
                // him.
                k->gkBallTouched = 1;
            }
            actSetLandingVelY(n);
            k->actionStep = 4;
        }
        break;
    }
    case 4: {
        if (frame(k) <= eventFrame(m) + 18 && (gkTryFootTrapOutsideArea(n) || gkTryTrapUnderPressure(n))) return 1;
        // Steps 1 to 3 added velY to his height. Step 4 subtracts it up to the section's end
        // frame, then pins the height to 0 so that no remainder leaves him off the ground.
        const bool early = frame(k) < falls::sectionEndFrame(m);
        if (early) k->pos[1] -= k->velY;
        else k->pos[1] = 0.0f;
        if (m == MOTION_SLIDE && early) slow(k, 92);
        else actApplyMotionMovement(n);
        if (m == MOTION_SLIDE_ON || m == MOTION_DIVE_ON) {
            if (taiTryReceiveBallLate(n)) return 1;
            // The second effort reaches along the line to his hands.
            mtMotionContactPoint(k, int(m), int(frameOf(k)), k->facing, k->motion ? k->motion->mirror : 0);
            if (gkTrySecondEffort(n, dirTo(k, BodyPoint[0], BodyPoint[2]), 28, 4)) return 1;
        }
        if (!mtMotionEnded(k)) break;
        // The motion that ended tells how the dive went. Slide, dive and low dive last until here
        // when he owned the ball at frame 19; otherwise step 3 had already swapped them for a
        // follow-on or the miss.
        if (m == MOTION_MISSED) {
            actKeeperLoseBall(n);
        } else if (m == MOTION_SLIDE || m == MOTION_DIVE || m == MOTION_LOW_DIVE) {
            if (k->motion) sysMotionChainNextBlend(k->motion);
            setState(k, GK_129_HOLD_BALL, 0);
        } else if (m == MOTION_SLIDE_ON || m == MOTION_DIVE_ON) {
            gkReturnToReady(n);
        } else if (m == MOTION_SPRAWL) {
            startMotion(k, MOTION_MISSED, 0.0f, 4);
            k->gkBallTouched = 1;
        } else {
            startMotion(k, MOTION_GK_UP_WITH_BALL, 8.0f, 4);
            setState(k, GK_133_RISE_WITH_BALL, 0);
        }
        break;
    }
    case 5:
        slow(k, 95);
        if (frame(k) >= 74 && taiTryReceiveBall(n)) return 1;
        if (gkTrySecondEffort(n, k->facing, 66, 4)) return 1;
        if (mtMotionEnded(k)) gkReturnToReady(n);
        break;
    default: break;
    }
    return 0;
}

void ballTail(PersonRecord* k) {
    const int n = k->index;
    const BallRecord& b = *mtBall;
    const int f = frame(k);
    actKeeperKeepInArea(n);
    // Between the ball's line and his own, with some spread.
    const uint32_t back = uint32_t(b.dir) + 32768u;
    const uint32_t bisect = mtAngleApproach(k->wantDir, b.dir, mtAngleDiff(k->wantDir, back & 0xFFFFu));
    const uint32_t dir = (bisect + uint32_t(mtRandomSpread(6144))) & 0xFFFFu;
    int32_t reach;
    if (f < 21 && BallTouchTimer > float(F(24)) && !BallHolder) reach = 22;
    else reach = mtAngleDiffAbs(k->wantDir, b.dir) <= 64 ? 22 : 24;
    if (!BallHolder && BallTouchTimer <= float(F(16))) reach = 24;
    int32_t lift = kpParryLift();
    if (mtAngleDiffAbs(k->wantDir, b.dir) >= 80) {
        // A frame rate factor of 0 is replaced by 1, because the speed is divided by it.
        const float g = mtFrameRateFactor != 0.0f ? mtFrameRateFactor : 1.0f;
        lift += mtRandom(int32_t(std::trunc(float(k->runSpeed) / g)));
    }
    // Before frame 18 a slow, untouched ball passes through this test, which leaves it for step 3
    // to catch. A contact here sets gkBallTouched, so step 3 will not take the ball afterwards.
    if (!(k->gkBallTouched == 0 && f < 18 && b.speed < kSlowBall) &&
        actBallToContactPoint(n, reach, dir, k->runSpeed * 12 / 10, lift, 0, 0))
        k->gkBallTouched = 1;
    // The foul is judged from frame 12 to 19 while he does not own the ball; in mode 5 the mode's
    // own rule must also allow it.
    if (BallOwner != n && f >= 12 && f <= 19 && !(mtGameModeWord == 5 && !mtMode5FoulAllowed())) gkJudgeDiveFoul(n);
    // Body contacts are resolved twice a frame, once after placing bone 16 and once after finding
    // the motion's contact point, so each call has to follow its own point.
    actBoneWorldPos(n, 16);
    taiResolveBodyContacts(n);
    if (k->motion) mtMotionContactPoint(k, int(mtMotionIdOf(k)), int(std::lround(frameOf(k))), k->facing, k->motion->mirror);
    taiResolveBodyContacts(n);
}

}  // namespace

void gkState145FeetDive(int n) {
    PersonRecord* k = mtPersonAt(n);
    plAddFatigue(n, 1000);
    mtPersonSetAttention(n, 1);
    if (step(k)) return;
    // A step that handed him on leaves the new state its own frame.
    if (k->actionState != GK_145_FEET_DIVE) return;
    ballTail(k);
}
