// The keeper's dive and block states: the dive waits for his reaction, aims
// at its target, may switch to a late reach, launches (or is put off), meets
// the ball at motion frame 12 and lands; the block meets the ball at the
// motion's event frame and holds, parries or smothers it.
#include "match/teamai/keepdive.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/dive.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/core/lookpass.h"
#include "match/core/proximity.h"
#include "match/core/reception.h"
#include "match/teamai/keeperchecks.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/keeperline.h"
#include <cstdint>

using namespace keepsave;

namespace {

// BallOwner 0 stands for no owner, so a person with index 0 is never reported as the carrier.
bool carries(const PersonRecord* p) { return BallOwner != 0 && BallOwner == p->index; }
// A person without a motion counts as finished, so a step that waits for the end moves on instead
// of waiting for ever.
bool ended(const PersonRecord* p) { return !p->motion || sysMotionEnded(p->motion); }
// Doubled to the scale that frameOf is compared on. With no motion bank or header it gives 0,
// which lets the caller's frame test pass at once.
int sectionEnd2(int m) {
    const MotionHeader* h = sysMotionBankPtr ? sysMotionGetHeader(m & 0xFFFF) : nullptr;
    return h ? 2 * int(h->sectionEnd) : 0;
}
// The product is taken in 64 bits because a speed above 46340 would overflow when squared. 4352
// maps to itself, and 8704 gives 17408.
int32_t sq2(int32_t v) { return int32_t((int64_t(v) * v) / 4352); }  // speed squared, past 32 bits

// The dive's aim: the motion's contact point along the launch direction and
// what it needs to reach the target.
struct Aim {
    uint16_t dir;   // D'
    int32_t need;   // dn
    uint32_t toward;  // aC
    float cy;       // the contact height
};
// Shifts D back by twelve turn steps, the sign following the dive side: with turnRate 100 and side
// 0 the direction is D - 1200. The contact point comes back in the shared BodyPoint, so its values
// are copied out before another call can fill it again. The need is the distance left, covered in
// n + 1 steps.
Aim aimAt(PersonRecord* p, int m, uint16_t D, int n) {
    const int s = p->gkDiveSide ? -1 : 1;
    Aim a;
    a.dir = uint16_t(int32_t(D) - 12 * s * int32_t(p->turnRate));
    mtMotionContactPoint(p, m, 12, a.dir, p->gkDiveSide);
    const float tx = float(p->gkTargetX), tz = float(p->gkTargetZ);
    const float d = std::trunc(std::sqrt(float(d2(BodyPoint[0], BodyPoint[2], tx, tz))));
    a.need = n + 1 > 0 ? int32_t(d * mtFrameRateFactor / float(n + 1)) : 0;
    a.toward = mtAngleTo(BodyPoint[0], BodyPoint[2], tx, tz);
    a.cy = BodyPoint[1];
    return a;
}
// The launch speed for a dive, the keeper's run left as it was.
int32_t launchSpeed(int k, int m, const Aim& a) {
    PersonRecord* p = mtPersonAt(k);
    // Both speeds are written back after the call, because launch may still decide to wait and
    // then the keeper must run on unchanged. launch also tests runSpeed after asking.
    const int32_t keep = p->runSpeed, keepPrev = p->motionSpeed;
    const int32_t v = gkSaveRunSpeed(k, m, a.need, p->runSpeed, a.toward, 1024);
    p->runSpeed = keep;
    p->motionSpeed = keepPrev;
    return v;
}

// Pairs a dive with the motion it lands in, so 966 goes on as 604. Dives without a pair, such as
// the late reaches 620 to 627, give -1 and simply play on.
int landingOf(int m) {
    static constexpr int16_t kLand[][2] = {{964, 985}, {966, 604}, {967, 987}, {968, 988}, {970, 990},
                                           {972, 992}, {973, 993}, {974, 994}, {976, 996}, {977, 997}};
    for (const auto& r : kLand)
        if (r[0] == m) return r[1];
    return -1;
}

// Step 0: wait for the reaction, aim, maybe switch to the late reach, launch.
// false when the frame ends here.
bool launch(int k, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    const int c = cls(k), n = F(12);
    const int32_t j = jump(p);
    int32_t wait = F(15 - c);
    // Heights grow more negative upward, so the first case is a high ball and the second one near
    // the ground. Both raise the wait for a keeper whose ability is below 95, which makes the test
    // below more likely to stop him.
    if (gkkit::ability(p, ABIL_G21, 20) < 95 && b.speed > 10240) {
        if (py(n) < float(actScaleByAbility36(k, -432)))
            wait += F(2);
        else if (py(n) > float(actScaleByAbility36(k, -128)))
            wait += 1;
    }
    // The ball arrives sooner than he can react, so he drops back to ready for this frame. When
    // stateTimer is 0 the test is skipped and the dive goes ahead however close the ball is.
    if (BallTouchTimer < float(wait) && p->stateTimer != 0) {
        gkFinishMotionAsReady(k);
        if (b.speed > 12288) p->gkBallTouched = 1;
        if (BallTouchTimer == float(F(1))) gkReturnToReady(k);
        return false;
    }
    // The stored target no longer matches the path, so the ball has changed course since he aimed.
    // In this function gkBallTouched serves as the request for a late reach; carryBall later reads
    // it as a wider contact range.
    if (p->gkTargetX != int32_t(px(F(12))) && b.speed > lim(p, 5888)) p->gkBallTouched = 1;
    const float tx = float(p->gkTargetX), tz = float(p->gkTargetZ);
    const int32_t ty = p->gkTargetHeight;
    const int64_t dT = d2(p->pos[0], p->pos[2], tx, tz);
    const uint32_t a = mtAngleToPoint(p, tx, tz);
    // A full turn is 65536, so his body is set a quarter turn off the line to the target and he
    // leaves sideways. The diff results use 256 for a full turn, which makes 32 an eighth.
    const uint16_t D = uint16_t(p->gkDiveSide ? a - 16384 : a + 16384);
    const uint32_t e = diff(p->facing, D);
    // The distance is squared: 102400 is 320 units. Nearer targets take their dive from picker A,
    // farther ones from picker B.
    int m = dT <= 102400 ? gkPickDiveMotionA(k, ty) : gkPickDiveMotionB(k, ty);
    setSaveMotion(p, m);
    Aim aim = aimAt(p, m, D, n);
    int32_t v = launchSpeed(k, m, aim);
    // The limit rises with his jump. With j at 0 it is -465, with j at 20 it is -528, and a target
    // above it asks for the late reach.
    if (ty < ((-148 - j) * 576) / 183) p->gkBallTouched = 1;
    // Within 560 units, and with the dive not facing the goal side, the first choice may be
    // replaced by a late reach.
    if (dT < 313600 && !gkFacesSide(k, aim.dir, p->gkDiveSide)) {
        const int32_t pp = gkkit::ability(p, ABIL_PLACEMENT, 20);
        // Without the flag, a chase needs a ball of at least 12288 and one sign of urgency: a
        // launch speed short of the need, a very fast ball, or little time. With placement 50 very
        // fast means above 26576.
        const bool chase = b.touchKind != 9 && v > 2048 && (aim.need < v || b.speed > 6144) &&
                           (b.touchKind != 13 || p->gkShotOnTarget == 0) &&
                           (p->gkShotOnTarget != 0 || BallTouchTimer >= float(F(40))) &&
                           (noHolder() || SideOutOfPossession[p->team & 1] == 1) && b.speed >= 12288 &&
                           (v < aim.need || b.speed > 40 * pp + 24576 || BallTouchTimer < float(F(20)));
        if (p->gkBallTouched || chase) {
            // The ground the ball covers in F(18) steps is the length of the cone searched for
            // players. Its square is capped because the search takes 32 bits.
            const int32_t r = mtFrameRateFactor > 0.0f ? int32_t(float(F(18)) * float(b.speed) / mtFrameRateFactor) : 0;
            const uint32_t r2 = uint32_t(std::min<int64_t>(int64_t(r) * r, UINT32_MAX));
            const int blocked = mtCountPlayersInConeAhead(k, p->angleToBall, 32, r2, 2, 0) +
                                mtCountPlayersInConeAhead(k, p->angleToBall, 32, r2, 1, 0);
            if (p->gkBallTouched || blocked || b.speed > 20480 || BallTouchTimer <= float(F(40))) {
                p->gkBallTouched = 1;
                // The picker sets turnRate and aimAt reads it, so the motion must be chosen before
                // the aim is taken again.
                m = gkPickDiveMotionC(k, ty);
                setSaveMotion(p, m);
                aim = aimAt(p, m, D, n);
            }
        }
    }
    // Asked again because the motion and the aim may both have been replaced since the first call.
    v = launchSpeed(k, m, aim);
    const float step = sysMotionBaseStep() > 0.0f ? sysMotionBaseStep() : 1.0f;
    // Waiting only helps while his run does not take him away from the target
    // (at most a quarter turn off it): running away he would wait for ever,
    // nothing here slows him, so then he dives.
    const bool closing = diff(p->moveDir, a) <= 64;
    // The shortfall that counts depends on the motion step: 256 at step 1, 512 at step 0.5. A
    // smaller one is accepted and he launches.
    if (std::fabs(px(n)) < 13209.0f && b.touchKind != 4 && p->runSpeed > lim(p, 6400) &&
        ((b.speed < lim(p, 5888) && plDistToOppActive(k) > 1048576) || plDistSqToPredBall(k, n) > 262144) &&
        float(v) < float(aim.need) - 256.0f / step && closing) {
        // Too slow to reach it yet: aim one step further along and wait.
        p->gkTargetX = int16_t(int32_t(px(n + 1)));
        // The action step stays 0, so the launch is tried afresh next frame. By then this point
        // should be the one at F(12), and the test for a changed path stays quiet if the ball
        // holds its course.
        p->gkTargetHeight = int16_t(int32_t(py(n + 1)));
        p->gkTargetZ = int32_t(pz(n + 1));
        return false;
    }
    if (p->motion) {
        sysMotionStart(p->motion, m, 0);
        p->motion->mirror = p->gkDiveSide;
        sysMotionBlendFromPose(p->motion, 4);
    }
    p->wantDir = aim.dir;
    p->touchMode = 0;
    kpDiveAim(k, p->gkDiveSide, n);
    // Within an eighth of a turn the rest is spread over the n steps up to contact, so a
    // difference of 6000 over 12 steps turns 500 a step. Beyond that he is turned at once and a
    // longer blend covers the jump.
    if (e <= 32) {
        p->turnRate = n > 0 ? uint16_t(mtAngleDiff(p->facing, aim.dir) / uint32_t(n)) : 0;
    } else {
        p->facing = aim.dir;
        p->turnRate = 0;
        if (p->motion) sysMotionBlendFromPose(p->motion, 8);
    }
    p->runSpeed = v;
    p->moveDir = uint16_t(aim.toward);
    p->pos[1] = 0.0f;
    // He rises from frame 5 to frame 12 of the motion, as diveSteps plays it, so the height has to
    // be made up in F(7) steps.
    const int m7 = F(7);
    const int32_t q = gkkit::ability(p, ABIL_F14, 50);
    // These two dives stay on the ground. The same branch keeps the division below away from zero.
    if (m == 970 || m == 974 || m7 <= 0) {
        p->velY = 0.0f;
    } else {
        float cy = aim.cy;
        const bool straight = m == 964 || m == 968 || m == 972 || m == 973 || m == 976 || m == 977;
        // Such a motion forgives 16 units of height. For a target at -300 and a contact at -200
        // the contact counts as -216, leaving 84 to rise instead of 100.
        if (!straight && std::fabs(float(ty) - cy) >= 16.0f) cy += float(ty) > cy ? 16.0f : -16.0f;
        const int32_t vy = int32_t((float(ty) - cy) * mtFrameRateFactor / float(m7));
        // The upper bound comes first in this call. Upward is negative, so with q at 50 he rises
        // at no more than 762.
        p->velY = float(plClampInt(vy, 3072, -512 - 5 * q));
    }
    p->actionStep = 1;
    return true;
}

void deflect(int k, PersonRecord* p, int m) {
    BallRecord& b = *mtBall;
    const int32_t before = b.speed;
    // The rebound starts from his own speed squared and scaled down, so a faster dive pushes the
    // ball away much harder.
    const int32_t sp = sq2(p->runSpeed);
    if (m == 620 || m == 621 || m == 624 || m == 625 || m == 627) {
        const int32_t turn = 16384 + mtRandom(2048);
        actKeeperParryBall(k, uint16_t(turn), sp + mtRandom(2048), 4);
    } else if (m == 968) {
        const int32_t turn = 15872 + mtRandom(4096);
        const int32_t speed = sp + mtRandom(2048) - 2048;
        actKeeperParryBall(k, uint16_t(turn), speed, 4 + mtRandom(3));
    } else {
        // The delay is added before BallTouchTimer is tested below, so it counts towards the F(48)
        // limit. With placement 80 the random part is drawn from 8, with 20 from 2.
        BallTouchTimer += float(F(8 + mtRandom(gkkit::ability(p, ABIL_PLACEMENT, 20) / 10)));
        const int32_t turn = 16384 + mtRandom(2048);
        int32_t speed;
        // A failed skill draw with little time left gives the strong rebound. Otherwise the speed
        // passed on is zero or slightly negative, which takes the pace off the ball.
        if (!mtChance(int16_t(p->keeperSkill)) && BallTouchTimer < float(F(48)))
            speed = sp + mtRandom(2048);
        else
            speed = -mtRandom(512);
        actKeeperParryBall(k, uint16_t(turn), speed, 4 + mtRandom(3));
    }
    (void)before;
    actNoteKeeperSave(k);
}

// Runs one step per frame: turn until frame 5, rise until frame 12, fall through the landing
// section, then slide out. The motion is read on entry, so after the switch at contact the next
// frame already measures the landing motion.
void diveSteps(int k, PersonRecord* p) {
    const int m = motionOf(p);
    const int s = mirrorOf(p) ? 1 : -1;
    switch (p->actionStep) {
    case 1:
        actTurnFacingToward(k, p->turnRate);
        if (frameOf(p) >= 5.0f) p->actionStep = 2;
        break;
    case 2:
        actTurnFacingToward(k, p->turnRate);
        if (mtFrameRateFactor > 0.0f) p->pos[1] += p->velY / mtFrameRateFactor;
        if (p->motion && sysMotionIsAtFrame(p->motion, 12.0f)) {
            if (actKeeperBallInReach(k, 64)) deflect(k, p, m);
            const int land = landingOf(m);
            // A keeper who holds the ball stays in the dive motion. Without it he changes to the
            // landing, if there is one.
            if (!carries(p) && land >= 0 && p->motion) sysMotionStart(p->motion, land, 0);
            if (p->motion) sysMotionBlendFromPose(p->motion, 2);
            // From here velY has another meaning: step 3 subtracts it whole each frame, whereas
            // the rise added it divided by the frame rate. It must therefore be replaced before
            // step 3 starts.
            actSetLandingVelY(k);
            p->actionStep = 3;
        }
        break;
    case 3: {
        int32_t t = plTurnPerFrameForMotion(k, 45);
        if (!carries(p)) t /= 2;
        p->turnRate = uint16_t(t);
        p->pos[1] -= p->velY;
        p->facing = uint16_t(int32_t(p->facing) + s * t);
        p->runSpeed = p->runSpeed * 99 / 100;
        if (ended(p)) {
            // The end of the motion is tested before the section end, so a motion cut short still
            // leaves the dive.
            actKeeperLoseBall(k);
        } else if (frameOf(p) >= float(sectionEnd2(m))) {
            // The last subtraction can carry him past the ground, so the height is put back to 0.
            p->pos[1] = 0.0f;
            p->actionStep = 4;
        }
        break;
    }
    case 4:
        p->runSpeed = p->runSpeed * 92 / 100;
        if (ended(p)) actKeeperLoseBall(k);
        break;
    default:
        break;
    }
}

// The ball on the diving body: pushed off it, or carried while held.
void carryBall(int k, PersonRecord* p, int step) {
    // The step passed in is the one from before diveSteps ran. On the contact frame it is
    // therefore still 2, and the rebound and foul rules for landing begin a frame later.
    const BallRecord& b = *mtBall;
    const int32_t range = p->gkBallTouched ? 24 : 22;
    uint32_t dir;
    if (step >= 3 && b.speed > 14335)
        dir = ballCalcReboundDir(k);
    else
        dir = actKeeperParryDir(k, uint16_t(16384 + mtRandom(2048)), 0);
    // The two draws put the speed between about half his run less 512 and his full run. A run of
    // 4000 gives roughly 1490 to 4000.
    int32_t speed = p->runSpeed / 2 - mtRandom(512);
    speed += mtRandom(p->runSpeed / 2);
    const int32_t r = frameOf(p) < 13.0f ? mtRandom(8) : kpParryLift();
    if (actBallToContactPoint(k, range, dir, speed, r, 0, 0)) actNoteKeeperSave(k);
    if (step >= 3 && !carries(p)) gkJudgeDiveFoul(k);
}

// Serves steps 254 and 255. Each frame turns him 455, about 2.5 degrees. Step 255 slows by 7%
// without a floor, while 254 slows by 5% but keeps at least 1024 until the motion ends and the
// speed is cleared.
void slide(int k, PersonRecord* p) {
    const int s = mirrorOf(p) ? 1 : -1;
    p->facing = uint16_t(int32_t(p->facing) + s * 455);
    p->pos[1] = 0.0f;
    if (p->actionStep == 255)
        p->runSpeed = p->runSpeed * 93 / 100;
    else
        p->runSpeed = taiMax(p->runSpeed * 95 / 100, 1024);
    if (!ended(p)) return;
    // gkIsRecovering knows motion 678 and reports him as getting up until its frame 16.
    if (p->motion) sysMotionStart(p->motion, 678, 0);
    if (p->actionStep == 254) p->runSpeed = 0;
    enter(p, GK_158_RECOVER, 0);
    (void)k;
}

// The needed speed, direction and height change from the block motion's contact point to the ball.
struct Meet {
    uint32_t toward;
    int32_t need;
    float vy;
};
Meet meetFrom(PersonRecord* p, int m, uint8_t mir, int n) {
    mtMotionContactPoint(p, m, 12, p->wantDir, mir);
    Meet r;
    r.toward = mtAngleTo(BodyPoint[0], BodyPoint[2], px(n), pz(n));
    r.need = needSpeed(BodyPoint[0], BodyPoint[2], n, n + 1);
    const int m7 = F(7);
    // A ball above the contact point gives a negative value, which lifts him. The height is shared
    // over the same F(7) steps as in the dive.
    r.vy = m7 > 0 ? (py(n) - BodyPoint[1]) * mtFrameRateFactor / float(m7) : 0.0f;
    return r;
}
void startAt(PersonRecord* p, int m, int n) {
    if (!p->motion) return;
    // Starts late enough for frame 12 to fall on the meeting step: 8 steps at base step 1 begin at
    // frame 4. When more time is left than the motion needs, it begins at 0.
    sysMotionStartAtFrame(p->motion, m, std::max(0.0f, 12.0f - float(n) * sysMotionBaseStep()));
    sysMotionBlendFromPose(p->motion, 4);
}

// Step 0 of the block; false when it handed the keeper on.
bool blockStart(int k, PersonRecord* p) {
    const BallRecord& b = *mtBall;
    const int n = F(12);
    mtPersonSetAttention(k, 1);
    kpFaceBallDir(k, n);
    int m = saveMotion(p);
    uint8_t mir;
    if (m == 979 || m == 980) {
        if (diff(b.dir, mtAngleToPoint(p, px(n), pz(n))) >= 64) {
            gkFinishMotionAsReady(k);
            return false;
        }
        mir = uint8_t(actContactSideNearer(k, m, 12, p->wantDir, n) & 1);
    } else {
        // The mask keeps the difference right across the wrap. wantDir 1000 against a guard of
        // 65000 gives 1536, within half a turn, so the motion is mirrored.
        mir = ((p->wantDir - p->gkGuardDir) & 0xFFFFu) <= 32768u ? 1 : 0;
    }
    Meet meet = meetFrom(p, m, mir, n);
    // Motion 941 cannot be used for a ball that lies well behind him and needs a fast move, so he
    // goes back to ready.
    if (m == 941 && diff(p->wantDir, meet.toward) >= 96 && meet.need > 4096) {
        enter(p, GK_130_READY, 0);
        return false;
    }
    if (p->motion) p->motion->mirror = mir;
    startAt(p, m, n);
    p->velY = meet.vy;
    p->runSpeed = meet.need;
    // A quick move nearly straight ahead takes 346 instead. Its contact point differs, so speed
    // and lift are worked out again after the restart.
    if (m == 941 && p->runSpeed > lim(p, 4352) && diff(p->facing, meet.toward) <= 32) {
        m = 346;
        setSaveMotion(p, m);
        startAt(p, m, n);
        meet = meetFrom(p, m, mir, n);
        p->runSpeed = meet.need;
        p->velY = meet.vy;
    }
    p->moveDir = uint16_t(meet.toward);
    if (m == 353 && diff(p->wantDir, meet.toward) >= 96 && p->runSpeed > 1152) {
        // Motion 602 takes over at the current frame, so the timing towards contact is kept. Lift
        // is measured anew, while speed and direction stay those found for 353.
        if (p->motion) sysMotionStartAtFrame(p->motion, 602, p->motion->frame);
        plBallTouch(k, p->wantDir, 0, n, 0);
        p->velY = meetFrom(p, 602, mir, n).vy;
    }
    // A block may lift him by up to 1088 but does not push him down; a ball below the contact
    // point leaves the lift at 0.
    p->velY = float(plClampInt(int32_t(p->velY), 0, -1088));
    p->pos[1] = 0.0f;
    p->motionSpeed = p->runSpeed;
    p->touchMode = 0;
    p->turnRate = uint16_t(actTurnPerStep(k, p->wantDir, n));
    p->actionStep = 1;
    return true;
}

void blockContact(int k, PersonRecord* p, int m) {
    const BallRecord& b = *mtBall;
    if (m != 979 && m != 980) {
        if (!gkShouldParry(k)) {
            // b is the live ball, so its speed is noted before the catch here, or the kick below,
            // can change it.
            plRefCaseNoteKeeper(k, 1, b.speed);
            kpCatchBall(k);
        } else {
            plRefCaseNoteKeeper(k, 3, b.speed);
            const uint32_t dir = uint32_t(int32_t(p->facing) + mtRandomSpread(8192)) & 0xFFFFu;
            const int32_t speed = 2048 + mtRandom(2048);
            ballKickWithCurve(uint32_t(k), dir, speed, 16 + mtRandom(32));
            kpParryBall(k);
        }
        return;
    }
    uint32_t dir;
    int32_t speed;
    // A high ball, or one still short of the line, is helped on along its own path. Otherwise it
    // is turned back by half a turn with little speed.
    if (py(F(0)) <= -624.0f || std::fabs(px(F(0))) < 13177.0f) {
        dir = uint32_t(int32_t(b.dir) + mtRandomSpread(10240));
        speed = 768 + mtRandom(4096);
        // Fast balls keep part of their pace: 24000 adds 981.
        if (b.speed > 22528) speed += (2 * b.speed - 45056) / 3;
    } else {
        dir = uint32_t(int32_t(b.dir) + mtRandomSpread(13312) - 32768);
        speed = mtRandom(2048) - 512;
    }
    // Motion 980 replaces the direction found above with one to his side, but the speed chosen
    // there still holds.
    if (m == 980) dir = uint32_t(int32_t(p->facing) + mtRandomSpread(6144) + (mirrorOf(p) ? 16384 : -16384));
    actDeflectBall(k, dir & 0xFFFFu, 44 + mtRandom(16), speed, 18);
    kpParryBall(k);
}

}  // namespace

int gkFacesSide(int person, uint32_t direction, int side) {
    const uint16_t own = plGetOwnGoalDir(person);
    // Turns the direction an eighth to one side and wraps it to 16 bits: 4096 with side 0 becomes
    // 61440. With the tolerance of 32 the test covers a quarter turn.
    const uint32_t want = (direction + (side ? 8192u : uint32_t(-8192))) & 0xFFFFu;
    return diff(own, want) <= 32 ? 1 : 0;
}

int gkPickDiveMotionC(int keeper, int32_t height) {
    static constexpr int kLate[5] = {621, 620, 627, 624, 625};
    PersonRecord* p = mtPersonAt(keeper);
    int best = kLate[0];
    float gap = -1.0f;
    for (int m : kLate) {
        float d = contactHeight(p, m, 0) - float(height);
        if (d < 0.0f) d = -d * 7.0f / 10.0f;  // a reach above the target counts less
        // A negative gap marks the first pass. A contact 100 above the target counts 70 and so
        // beats one 80 below. On a tie the earlier entry in the table stays.
        if (gap < 0.0f || d < gap) gap = d, best = m;
    }
    const int steps = F(int(sysMotionBankPtr ? sysMotionLength(best) : 0));
    // Spreads a quarter turn, or an eighth for 625, over the whole motion. At 32 steps that is 512
    // or 256 a step; without a motion bank it is 0.
    p->turnRate = steps > 0 ? uint16_t((best == 625 ? 8192 : 16384) / steps) : 0;
    return best;
}

void gkDiveState(int k) {
    PersonRecord* p = mtPersonAt(k);
    plAddFatigue(k, -600);
    // Copied before diveSteps can advance it, since carryBall needs the step this frame began
    // with.
    const uint16_t step = p->actionStep;
    if (step == 254 || step == 255) {
        slide(k, p);
        actKeeperKeepInArea(k);
        return;
    }
    if (step == 0) {
        launch(k, p);
        return;
    }
    diveSteps(k, p);
    actKeeperKeepInArea(k);
    // diveSteps may have ended the dive, so the ball is carried on only if the state still stands.
    if (p->actionState == GK_138_DIVE_SAVE) carryBall(k, p, step);
}

void gkBlockState(int k) {
    PersonRecord* p = mtPersonAt(k);
    const BallRecord& b = *mtBall;
    plAddFatigue(k, -600);
    const int m = motionOf(p);
    switch (p->actionStep) {
    case 0:
        blockStart(k, p);
        break;
    case 1:
        mtPersonSetAttention(k, 1);
        actTurnFacingToward(k, p->turnRate);
        if (frameOf(p) >= 5.0f) p->actionStep = 2;
        break;
    case 2:
        mtPersonSetAttention(k, 1);
        actTurnFacingToward(k, p->turnRate);
        if (mtFrameRateFactor > 0.0f) p->pos[1] += p->velY / mtFrameRateFactor;
        if (p->motion && sysMotionAtEventFrame(p->motion)) {
            // The block reaches for the ball with 96, wider than the 64 of the dive.
            if (actKeeperBallInReach(k, 96)) blockContact(k, p, m);
            p->touchMode = 3;
            actSetLandingVelY(k);
            p->actionStep = 3;
            p->motionSpeed = p->runSpeed;
        }
        break;
    case 3: {
        const int s = mirrorOf(p) ? 1 : -1;
        if (m == 354) {
            const MotionHeader* h = sysMotionBankPtr ? sysMotionGetHeader(354) : nullptr;
            const int div = h ? 2 * int(h->sectionEnd) : 0;
            // Turns him a quarter over the section: a section end of 16 gives 512 a frame.
            p->turnRate = div > 0 ? uint16_t(16384 / div) : 0;
            p->facing = uint16_t(int32_t(p->facing) + s * int32_t(p->turnRate));
        }
        if (m == 353 || m == 354 || m == 941 || m == 980)
            actApplyMotionMovement(k);
        else
            p->runSpeed = p->runSpeed * 98 / 100;
        p->pos[1] -= p->velY;
        // A sign change means he has passed the ground. At height -30 with velY -20 he stands at
        // -10 next, then at 10, and is set to 0.
        if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
        if (m == 353) {
            const float recovery = 2.0f * float(sysMotionBankPtr && sysMotionGetHeader(353)
                                                    ? sysMotionGetHeader(353)->eventFrame
                                                    : 0);
            if (frameOf(p) >= recovery) {
                if (gkActiveNear(k)) {
                    if (p->motion) {
                        sysMotionStart(p->motion, 940, 0);
                        sysMotionBlendFromPose(p->motion, 6);
                        // The replacement motion starts from its beginning, so the frame is set
                        // afterwards to carry on at the same point.
                        p->motion->frame = recovery;
                    }
                    enter(p, GK_140_BLOCK, 4);
                } else {
                    p->actionStep = 4;
                }
            }
        } else if (frameOf(p) >= float(sectionEnd2(m))) {
            p->actionStep = 4;
        }
        break;
    }
    case 4:
        p->pos[1] = 0.0f;
        actApplyMotionMovement(k);
        if (ended(p)) {
            if (!carries(p)) {
                gkReturnToReady(k);
            } else {
                if (p->motion) sysMotionChainNext(p->motion);
                enter(p, GK_129_HOLD_BALL, 0);
            }
        }
        break;
    case 5:
        actApplyMotionMovement(k);
        if (ended(p)) {
            if (p->motion) sysMotionStart(p->motion, 956, 0);
            enter(p, GK_129_HOLD_BALL, 0);
        }
        break;
    default:
        break;
    }
    // This part runs after each step, even when blockStart has just handed him on, so contact is
    // still tested in that frame.
    if (carries(p)) kpCatchBall(k);
    const uint32_t dir = uint32_t(int32_t(b.dir) + mtRandomSpread(4096) + 32768) & 0xFFFFu;
    const int32_t e = int32_t(diff(dir, p->moveDir));
    const int32_t lift = int32_t(b.vertSpeed / -188.0f) - mtRandom(8);
    // He gives two thirds of his run to a ball sent the way he moves, falling to half when it goes
    // the opposite way.
    actBallToContactPoint(k, 22, dir, ((128 - e / 4) * p->runSpeed) / 192, lift, 0, 0);
    actKeeperKeepInArea(k);
}
