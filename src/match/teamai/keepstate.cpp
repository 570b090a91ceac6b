// The goalkeeper's save state 135 and its two tests: whether a ball is
// parried rather than held, and whether an active person is near him.
#include "match/teamai/keepstate.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/actions/actions.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/casenotes.h"
#include "match/core/lookpass.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/personstate.h"
#include "match/teamai/strikeanswers.h"

using namespace keepsave;

namespace {

// Plays out a save in three phases counted by actionStep: start the motion and jump, meet the ball
// at the motion's event frame, then land and pass the keeper on to another state. gkSaveState
// picks the phase each frame. At the contact the motion number chooses between punch, secure,
// spill, and parry or catch, and the outcome goes into the shared ball record, BallOwner,
// BallHolder and BallTouchTimer, which the landing phase reads back. The receive calls can move
// the keeper to another state midway, so actionState is checked again after them.
constexpr int32_t kEarlyRelease2 = 65536;  // an opponent within 1 m makes him let a secured ball go at once

bool inRange(int m, int lo, int hi) { return m >= lo && m <= hi; }
bool isPunch(int m) { return inRange(m, 614, 616); }
bool isSecure(int m) { return inRange(m, 944, 947); }
// BallOwner 0 means nobody owns the ball, so the first test keeps a person with index 0 from
// matching it.
bool carries(const PersonRecord* p) { return BallOwner != 0 && BallOwner == p->index; }
// Twice the header's section end, so 15 gives 30. Without a motion bank or header it is 0, and
// landingStep's frame test then passes from the first frame.
int sectionEnd2(int m) {
    const MotionHeader* h = sysMotionBankPtr ? sysMotionGetHeader(m & 0xFFFF) : nullptr;
    return h ? 2 * int(h->sectionEnd) : 0;
}
// The contact point of the running motion now.
void contactNow(const PersonRecord* p) {
    // The point is left in the shared BodyPoint, which secure, spill and parryOrCatch read, so
    // this has to run before them.
    mtMotionContactPointAt(p, motionOf(p), frameOf(p), p->facing, mirrorOf(p));
}
void startMotion(PersonRecord* p, int m, int frame, int blend) {
    if (!p->motion) return;
    sysMotionStart(p->motion, m, uint8_t(frame));
    sysMotionBlendFromPose(p->motion, blend);
}
// The keeper turns relative to his side's leader (never to himself).
void faceLeader(int k, const PersonRecord* p) {
    const int lead = ownLeader(p);
    if (lead != k) gkMakeWayForKeeper(k, lead, 1);
}
// Owner and holder are both cleared before the receive call. Unless that call gives him the ball
// again, carries() is now false and the later release checks of the frame do nothing.
void releaseCarried(PersonRecord* p) {
    BallOwner = 0;
    BallHolder = 0;
    taiTryReceiveBall(p->index);
}

// The jump of a save motion that meets the ball off the ground: the height
// to the ball at the look-ahead frame spread over it.
float jumpSpeed(const PersonRecord* p, int m) {
    // Heights grow more negative upwards. With 12 steps, a contact height of -200 and a ball at
    // -212, the result is -1 per step, a rise. A ball up to 32 units below the contact height
    // gives 0, and one 44 below gives (44 - 32) / 12 = 1. Motions outside the list stay on the
    // ground.
    static constexpr int kJumping[] = {346, 347, 349, 350, 614, 615, 616, 944, 946, 947, 955, 958, 962};
    if (std::find(std::begin(kJumping), std::end(kJumping), m) == std::end(kJumping)) return 0.0f;
    const int n = F(12);
    if (n <= 0) return 0.0f;  // no steps: no jump
    const float yc = contactHeight(p, m, 12), yb = py(n);
    float v = 0.0f;
    if (yb <= yc)
        v = (yb - yc) / float(n);
    else if (yb > yc + 32.0f)
        v = (yb - 32.0f - yc) / float(n);
    const float hi = (m == 350 || m == 615 || m == 616) ? 2.0f : 1.0f;
    return std::clamp(v, -2.0f, hi);
}

void punch(int k, PersonRecord* p, int m) {
    BallRecord& b = *mtBall;
    // A ball arriving at 16000 leaves at 2000 + 12288 = 14288, or at 11216 with motion 616.
    const int32_t speed = b.speed / 8 + (m == 616 ? 9216 : 12288);
    const int32_t side = mirrorOf(p) ? 5120 : -5120;
    // Directions are 16-bit with 65536 to the full turn, so the side offset of 5120 is about 28
    // degrees, and the mask wraps sums that run past either end.
    const uint32_t dir = uint32_t(int32_t(p->facing) + side + mtRandomSpread(2048)) & 0xFFFFu;
    const int32_t lift = mtRandom(8) + 48;
    ballKickWithCurve(uint32_t(k), dir, speed, lift);
    plRefCaseNoteKeeper(k, 2, b.speed);
    kpParryBall(k);
    BallTouchTimer = float(F(0));
    SideOutOfPossession[p->team & 1] = 0;
    b.spin = 256 - mtRandom(1024);
    ballNoteToucher(0);
}

void secure(int k, PersonRecord* p, int m) {
    BallRecord& b = *mtBall;
    b.pos[1] = BodyPoint[1];
    const bool reaching = m == 946 || m == 947;
    const bool nearLine = std::fabs(b.pos[0]) > 12953.0f;
    uint32_t dir = p->facing;
    if (reaching) dir = uint32_t(int32_t(p->facing) + (mirrorOf(p) ? 8192 : -8192)) & 0xFFFFu;
    // Close to the end of the pitch the direction is drawn toward refDir. This is repeated after
    // the random spread below, which would otherwise move it again.
    if (reaching && nearLine) dir = mtAngleApproach(dir, p->refDir, 14336);
    const int32_t speed = reaching ? std::min<int32_t>(4096, 3072 + mtRandom(b.speed / 8)) : 3072 + mtRandom(512);
    dir = uint32_t(int32_t(dir) + mtRandomSpread(2048)) & 0xFFFFu;
    if (reaching && nearLine) dir = mtAngleApproach(dir, p->refDir, 14336);
    const int32_t lift = mtRandom(6) - 26;
    ballKickWithCurve(uint32_t(k), dir, speed, lift);
    plRefCaseNoteKeeper(k, 1, b.speed);
    ballSetSpinFromKickMotion(uint32_t(k));
    kpParryBall(k);
    // All three coordinates now come from the current entry of the predicted path, which also
    // replaces the contact height given to the ball before the kick.
    const int now = idx(F(0));
    b.pos[0] = b.predX[now];
    b.pos[1] = b.predY[now];
    b.pos[2] = b.predZ[now];
    p->runSpeed = p->runSpeed * 8 / 10;
    BallTouchTimer = float(F(16));
    // The keeper becomes owner as well as holder, which is what makes carries() true and lets
    // landingStep release the ball later.
    BallHolder = BallOwner = p->index;
    SideOutOfPossession[p->team & 1] = 0;
    b.spin = -4096 - mtRandom(2048);
    ballNoteToucher(0);
}

// The smother 952 may spill a hard low ball that his handling does not hold.
bool spill(int k, PersonRecord* p) {
    BallRecord& b = *mtBall;
    const int s = mtGetSeqState(SEQ_1_SITUATION);
    if (!(s == 1 || s == 7) || b.speed <= 15360 || BallTouchTimer > float(F(88))) return false;
    // The height is set before the rolls, so it stays changed even when the function returns false
    // and parryOrCatch takes over.
    b.pos[1] = BodyPoint[1];
    // A successful ability roll holds the ball. After a failed one, only one draw in three spills
    // it, and only within 80 units of the ground.
    if (mtChance(int16_t(gkkit::ability(p, ABIL_PLACEMENT, 20)))) return false;
    if (mtRandom(3) != 0 || !(b.pos[1] > -80.0f)) return false;
    plRefCaseNoteKeeper(k, 2, b.speed);
    ballKickWithCurve(uint32_t(k), p->facing, 3072 + mtRandom(768), 2);
    kpParryBall(k);
    // BallOwner is not set here, so this alone does not make carries() true, and landingStep goes
    // on trying to receive the ball.
    BallHolder = p->index;
    b.reachCountdown = uint8_t(F(16));
    SideOutOfPossession[p->team & 1] = 0;
    ballNoteToucher(0);
    return true;
}

void parryOrCatch(int k, PersonRecord* p) {
    BallRecord& b = *mtBall;
    if (gkShouldParry(k)) {
        const uint32_t dir = uint32_t(int32_t(p->facing) + mtRandomSpread(8192)) & 0xFFFFu;
        const int32_t speed = 2048 + mtRandom(2048);
        const int32_t lift = mtRandom(24) - 16;
        plRefCaseNoteKeeper(k, 3, b.speed);
        ballKickWithCurve(uint32_t(k), dir, speed, lift);
        kpParryBall(k);
        return;
    }
    // A ball this fast that was not parried is not caught either: it keeps its path and the keeper
    // only loses a tenth of his speed.
    const bool tooHard = b.speed > 24576 && SideOutOfPossession[p->team & 1] == 1 && noHolder() &&
                         BallTouchTimer <= float(F(16));
    if (!tooHard) {
        // The contact point is copied first, so the placement below does not depend on what the
        // catch call does to the shared BodyPoint. The height is halfway between hand and path:
        // -100 and -140 give -120.
        const float cx = BodyPoint[0], cy = BodyPoint[1], cz = BodyPoint[2];
        kpCatchBall(k);
        b.pos[0] = cx;
        b.pos[1] = (cy + py(F(0))) / 2.0f;
        b.pos[2] = cz;
        b.reachCountdown = uint8_t(F(7));
    }
    p->runSpeed = p->runSpeed * 9 / 10;
}

void contactStep(int k, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    const int m = motionOf(p);
    actTurnFacingToward(k, p->turnRate);
    p->pos[1] += p->velY;
    if (noHolder() && BallTouchTimer <= float(F(4)) && !isPunch(m)) {
        taiTryReceiveBall(k);
        // The receive call may have started another state, and the rest of this step would then
        // overwrite that state's speed and step.
        if (p->actionState != GK_135_CATCH_OR_PARRY) return;
    }
    if (!p->motion || !sysMotionAtEventFrame(p->motion)) return;
    if (actKeeperBallInReach(k, m == 614 ? 96 : 160)) {
        contactNow(p);
        if (isPunch(m))
            punch(k, p, m);
        else if (isSecure(m))
            secure(k, p, m);
        else if (!(m == 952 && spill(k, p)))
            parryOrCatch(k, p);
    }
    if (carries(p) && m == 948 && p->runSpeed > 2048 && diff(p->facing, p->moveDir) >= 96) startMotion(p, 602, 20, 4);
    if (!holds(p)) p->touchMode = 3;
    p->motionSpeed = p->runSpeed;
    actSetLandingVelY(k);
    p->velY = std::clamp(p->velY, -3.0f, 3.0f);
    // The step advances at the event frame even when the ball was out of reach, so a missed save
    // lands the same way.
    p->actionStep = 2;
    (void)b;
}

void landingStep(int k, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    const int m = motionOf(p);
    const float f = frameOf(p);
    p->pos[1] -= p->velY;
    // Height and velocity have opposite signs once the fall has passed the ground: a jump at -1
    // that comes down to +0.5 gives -0.5, and he is put back on 0.
    if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
    if (m == 944 || m == 947) {
        if (f > 26.0f && carries(p)) releaseCarried(p);
    } else if (m == 946) {
        if (f >= 16.0f && carries(p)) {
            const int other = (p->side & 1) ^ 1;
            spPickNearestPairToPerson(other, k, 0);
            const uint8_t o = SideNearestPair[other][0];
            // Motion 946 may release from frame 16 if the nearest opponent is within 256 units,
            // otherwise after frame 26 like 944 and 947. An index of 255 means no opponent was
            // found.
            if (o != 255 && mtDistSqWhole(p->pos[0], p->pos[2], mtPersonAt(o)->pos[0], mtPersonAt(o)->pos[2]) <= kEarlyRelease2)
                releaseCarried(p);
        }
        if (f > 26.0f && carries(p)) releaseCarried(p);
    } else if (!isPunch(m) && m != 945) {
        if (!carries(p)) taiTryReceiveBall(k);
    }
    if (p->actionState != GK_135_CATCH_OR_PARRY) return;
    if (!p->motion) return;
    if (!sysMotionEnded(p->motion)) {
        if (m == 944 || m == 945) {
            actApplyMotionMovement(k);
            // Past the section end he may start a new save while still getting up. On success,
            // return at once, because the state has been set up afresh.
            if (f >= float(sectionEnd2(m)) && gkTrySave(k)) return;
        } else if (m == 946 || m == 947) {
            if (f > 20.0f) p->facing = uint16_t(mtAngleApproachScaled(p->angleToBall, p->facing, 1024));
            actApplyMotionMovement(k);
            if (m == 946) taiTryReceiveBallLate(k);
        } else if (m == 950) {
            if (f < 26.0f) {
                // The countdown is renewed on each step before frame 26, while his speed shrinks
                // to 92 percent a step, about 43 percent after ten.
                mtBall->reachCountdown = uint8_t(F(4));
                p->runSpeed = p->runSpeed * 92 / 100;
            } else {
                plDecelerate(k, 512);
            }
        } else {
            actApplyMotionMovement(k);
        }
        return;
    }
    if (isSecure(m)) {
        // Motion 945 has no timed release above, so a ball still carried is let go here, before
        // the come-out state begins.
        if (carries(p)) BallOwner = 0;
        startMotion(p, 915, 8, 6);
        p->turnGoal = uint16_t(p->gkGuardDir);
        p->moveDir = p->facing;
        enter(p, GK_157_COME_OUT, 0);
    } else if (carries(p)) {
        sysMotionChainNext(p->motion);
        if (motionOf(p) == 629)
            enter(p, GK_149_CARRY_BALL, 17);
        else
            enter(p, GK_129_HOLD_BALL, 0);
    } else {
        gkReturnToReady(k);
    }
    (void)b;
}

}  // namespace

// Touch mode is settled before the phase runs, from the step and holder left by the previous
// frame. In open play a higher class shortens the window in which mode 3 is forced: class 2 gives
// F(18).
void gkSaveState(int k) {
    PersonRecord* p = mtPersonAt(k);
    const int c = cls(k);
    const bool open = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    if (open && BallTouchTimer <= float(F(20 - c)))
        p->touchMode = 3;
    else
        p->touchMode = (p->actionStep < 2 || holds(p)) ? 0 : 3;
    plAddFatigue(k, -600);
    // Taken before the phase runs, so the body contacts at the end follow the motion that was
    // playing when the frame began, even if the phase starts another.
    const int m0 = motionOf(p);
    switch (p->actionStep) {
    case 0: {
        mtPersonSetAttention(k, 1);
        p->facing = p->wantDir;
        faceLeader(k, p);
        const int m = saveMotion(p);
        if (p->motion) {
            const uint8_t mirror = p->motion->mirror;  // set by the approach
            sysMotionStart(p->motion, m, p->gkQuickStart);
            p->motion->mirror = mirror;
            sysMotionBlendFromPose(p->motion, 8);
        }
        // The jump starts from the ground. contactStep adds velY to this height on each step until
        // the event frame, so both must be set before step 1.
        p->pos[1] = 0.0f;
        p->velY = jumpSpeed(p, m);
        p->actionStep = 1;
        break;
    }
    case 1:
        mtPersonSetAttention(k, 1);
        faceLeader(k, p);
        contactStep(k, p);
        break;
    case 2:
        landingStep(k, p);
        break;
    default:
        break;
    }
    if (isPunch(m0)) {
        actBoneWorldPos(k, 18);
        taiResolveBodyContacts(k);
    }
    actKeeperKeepInArea(k);
}

// The chance worked out here is that of holding the ball, so a successful roll returns 0. With
// nobody active near, an ability of 50 and a ball at mid height it is 80. An active person nearby
// takes a random part of up to 20 off. A keeper without a squad record counts as ability 0.
int gkShouldParry(int k) {
    const PersonRecord* p = mtPersonAt(k);
    const BallRecord& b = *mtBall;
    const SquadParamRecord* r = mtPersonSquad(p);
    const int32_t a = r ? int32_t(mtAbilityBits(r->ability, ABIL_G21)) : 0;
    if (p->runSpeed + b.speed < 12288 || p->runSpeed < 1024) return 0;
    const bool touchedLast = mtLastToucher() == p->index;
    const float y = b.pos[1];
    const bool mid = y >= float(actScaleByAbility36(k, -384)) && y <= float(actScaleByAbility36(k, -128)) &&
                     p->runSpeed < lim(p, 4864);
    int32_t chance;
    if (!gkActiveNear(k)) {
        if (a > 64 || b.speed < 12288 || (touchedLast && b.speed < 16384)) return 0;
        const bool trained = r && (mtAbilityBits(r->ability, ABIL_A12_W4)) != 0;
        chance = mid ? a + 30 : trained ? a : a + 10;
    } else {
        if (touchedLast && mtChance(int16_t(a + 10))) return 0;
        chance = a - mtRandom(20) + (mid ? 30 : 10);
    }
    return mtChance(int16_t(chance)) ? 0 : 1;
}

int gkActiveNear(int n) {
    const PersonRecord* p = mtPersonAt(n);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 2; ++i) {
            const uint8_t id = taiSideActivePair[side][i];
            // Slot value 255 is read as person 1, and other values are reduced to 0 to 22, so 30
            // becomes 7.
            const int q = id == 255 ? 1 : id % 23;
            if (q == n) continue;
            const PersonRecord* o = mtPersonAt(q);
            // Near means within 256 units, as 256 squared is 65536. Someone standing still on the
            // ground does not count, however close, while a team-mate on the move does.
            if (mtDistSqWhole(p->pos[0], p->pos[2], o->pos[0], o->pos[2]) <= 65536 &&
                (o->runSpeed > 1024 || o->pos[1] != 0.0f))
                return 1;
        }
    return 0;
}
