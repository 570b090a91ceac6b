/*
 * Runs the goalkeeper's three dive states, mid, high and low, through one frame handler that
 * follows actionStep. Step 0 waits out his reaction, picks a motion and sets aim, run speed and
 * climb; steps 1 and 2 play the wind-up and flight up to the event frame; later steps carry the
 * landing. After each step handler, if the state still stands, a contact test tries to turn the
 * ball away. The helpers that measure a motion leave their result in the shared BodyPoint, so it
 * must be read before the next such call. runSpeed, velY and gkBallTouched set in step 0 steer all
 * later frames.
 */
#include "match/actions/keeper/dive.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cmath>

#include "match/actions/common/ballmeet.h"
#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/meetaim.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/personops.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/teamai/keepdive.h"
#include "runtime/motion.h"

using gkkit::F;

namespace {

constexpr int32_t kShortReach = 20, kFullReach = 24;
constexpr uint16_t kParryBase = 15872;  // the parry's base turn off the ball

const MotionHeader* header(int m) { return sysMotionGetHeader(m & 0xFFFF); }
// The stored frame is doubled to match the count of mtMotionFrameInt: 9 becomes 18. A motion
// without a header gives 0, so in a low dive the event comes on the first frame of step 2.
int eventFrame(int m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->eventFrame) : 0;
}
int sectionEndFrame(int m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->sectionEnd) : 0;
}
int sideSign(const PersonRecord* p) { return p->gkDiveSide ? -1 : 1; }

// The height comes back through BodyPoint, so no other motion query may stand between the call and
// the read.
int32_t reachOf(const PersonRecord* p, int m) {
    mtMotionStepSpeed(p, m, 0);
    return int32_t(std::trunc(BodyPoint[1]));
}
int32_t abilityA(const PersonRecord* p) { return gkkit::ability(p, ABIL_PLACEMENT, 20); }
int32_t abilityB(const PersonRecord* p) { return gkkit::ability(p, ABIL_F14, 50); }
int32_t abilityC(const PersonRecord* p) { return gkkit::ability(p, ABIL_G21, 20); }
bool flagD(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r && (mtAbilityBits(r->ability, ABIL_H29_FLAG));
}

// Takes the motion whose contact height is nearest to the wanted one; on a tie the earlier entry
// wins, because the comparison is strict. The order of the table also matters below: only a
// winning first entry can be swapped for the second. Sets turnRate as a side effect.
int pick(int n, int32_t height, const int (&cands)[5]) {
    PersonRecord* p = mtPersonAt(n);
    int best = cands[0];
    int64_t bestGap = -1;
    for (int m : cands) {
        const int64_t gap = std::llabs(int64_t(reachOf(p, m)) - height);
        if (bestGap < 0 || gap < bestGap) bestGap = gap, best = m;
    }
    if (best == cands[0]) {
        const BallRecord& b = *mtBall;
        const int i = mtPredictStep(F(18));
        // A ball lower than the scaled height (y grows downward) and far off.
        if (b.predY[i] > float(actScaleByAbility36(n, -496)) &&
            mtDistSqWhole(p->pos[0], p->pos[2], b.predX[i], b.predZ[i]) > 589824)
            best = cands[1];
    }
    // Spreads 16384, a quarter of the 16-bit circle, over the motion's length: 32 steps give 512 a
    // step.
    const int steps = F(int(sysMotionLength(best)));
    p->turnRate = steps > 0 ? uint16_t(16384 / steps) : 0;  // no frames: no turn
    return best;
}

// The meeting point seen from a motion's contact point aimed along aim.
struct Reach {
    int32_t dist;
    uint32_t angle;
    float y;
};
Reach reachFrom(const PersonRecord* p, int m, uint16_t aim, int frame) {
    mtMotionContactPoint(p, m, frame, aim, p->gkDiveSide);
    const float dx = float(p->gkTargetX) - BodyPoint[0], dz = float(p->gkTargetZ) - BodyPoint[2];
    Reach r;
    r.dist = int32_t(std::sqrt(dx * dx + dz * dz));
    r.angle = mtAngleTo(BodyPoint[0], BodyPoint[2], float(p->gkTargetX), float(p->gkTargetZ));
    r.y = BodyPoint[1];
    return r;
}

struct Kind {
    uint8_t state;
    int step1End;  // frame at which the wind-up ends
};

// The offset from wantDir at which he aims. The caller subtracts it times the side sign, so a dive
// to the other side is turned the other way.
uint16_t firstAim(const PersonRecord* p, uint8_t state, int m) {
    if (state == GK_141_DIVE_MID) return uint16_t(motTurnRateForDegrees(m, 18, 90));
    return mtAngleDiffAbs(p->facing, p->wantDir) > 32 ? 2524 : 7644;
}

// The landing undoes the flight: windUpAndEvent adds velY, this subtracts it. Once height and velY
// differ in sign he has passed the ground and is set on it: with velY -2, a height of -1 becomes
// 1, the product is -2 and the height is set to 0.
void landHeight(PersonRecord* p) {
    p->pos[1] -= p->velY;
    if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
}
void landTurn(PersonRecord* p, int32_t t) { p->facing = uint16_t(p->facing - sideSign(p) * t); }
// Whole-number percentage that rounds toward zero, so repeated calls do bring him to a stop: 50 at
// 99 per cent gives 49, and 1 gives 0.
void slow(PersonRecord* p, int pct) { p->runSpeed = p->runSpeed * pct / 100; }

// 0 when the keeper has not reacted yet: nothing else runs that frame.
int firstStep(int n, uint8_t state) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    // The wait shortens as the ability class rises, and a stateTimer of zero skips it altogether.
    if (BallTouchTimer < float(F(15 - actAbilityClass24(n))) && p->stateTimer) {
        // Not reacted yet: a ball just played across him is watched instead.
        if (BallTouchTimer == float(FrameStepTable[1]) &&
            mtAngleDiffAbs(mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ)), b.dir) >= 64 &&
            p->ballDist > 1024) {
            p->actionState = GK_150_WATCH_BALL;
            p->actionStep = 0;
        } else {
            // If this mark is still set when he does react, it alone is enough to send him into
            // the lunge branch further down.
            p->gkBallTouched = 1;
            gkFinishMotionAsReady(n);
        }
        return 0;
    }
    const int s = sideSign(p);
    // Kept because wantDir is overwritten with the aim before the test on his facing needs the old
    // value.
    const uint16_t entryDir = p->wantDir;
    const float G = mtFrameRateFactor;
    int m = gkPickDiveMotion(n, p->gkTargetHeight);
    uint16_t aim = uint16_t(p->wantDir - s * firstAim(p, state, m));
    Reach r = reachFrom(p, m, aim, 18);
    // The speed that covers the gap by the contact frame. With G at 256 and F(18) at 18, a
    // distance of 380 needs 380 * 256 / 19 = 5120.
    int32_t need = int32_t(float(r.dist) * G / float(F(18) + 1));
    // The most he can ask for. Ability 80 and tiredness 50 give 400 - 600 + 6784 = 6584.
    const int32_t cap = 5 * abilityB(p) - 12 * int32_t(p->tiredness) + 6784;
    // Saved first, since gkSaveRunSpeed overwrites runSpeed and the low dive calls commit only
    // after that.
    const int32_t speedBefore = p->runSpeed;
    // Sets gkBallTouched, and never clears it, when the target moved on by 16 frames of his own
    // velocity lies deep by his goal line, well off his refDir, and both speeds pass 2048. The low
    // dive measures the speed he was granted, the other two the speed he needs.
    auto commit = [&](int32_t measure) {
        const bool behind = (float(p->gkTargetX) + float(F(16)) * p->vel[0]) * gkkit::fdir(p) < -13465.0f;
        bool ok = !p->gkBallTouched && behind && mtAngleDiffAbs(r.angle, p->refDir) >= 72 && measure > 2048 &&
                  speedBefore > 2048;
        if (state == GK_143_DIVE_LOW) ok = ok && (b.speed > 12288 || BallTouchTimer < float(F(40)));
        if (ok) p->gkBallTouched = 1;
    };
    int32_t spd;
    if (state == GK_143_DIVE_LOW) {
        spd = gkSaveRunSpeed(n, m, std::min(need, cap), p->runSpeed, r.angle, 1024);
        // Anything but the needed speed against a slow ball played a while ago calls the low dive
        // off. The return of 1 is harmless to the new state, because dive stops once actionState
        // has changed.
        if (spd != need && b.speed <= 12287 && BallTouchTimer >= float(F(40))) {
            p->actionState = GK_130_READY;
            p->actionStep = 0;
            return 1;
        }
        commit(spd);
    } else {
        commit(need);
        spd = gkSaveRunSpeed(n, m, std::min(need, cap), p->runSpeed, r.angle, 1024);
    }
    const bool facesSide = gkFacesSide(n, aim, p->gkDiveSide) != 0;
    if (!facesSide && b.touchKind != 9 && !(b.touchKind == 13 && !p->gkShotOnTarget)) {
        // Falling short of the needed speed is what turns a dive into a lunge.
        bool lunge = spd < need;
        // The high dive stretches into the lunge for a ball above his dive's reach.
        if (state == GK_142_DIVE_HIGH)
            lunge = lunge || b.predY[mtPredictStep(F(18))] < -float(mtStature(p) * 552 / 183);
        // Replaces the test above: a low dive lunges only when his ability cap is short, not when
        // gkSaveRunSpeed held him back for his turn or his present pace.
        if (state == GK_143_DIVE_LOW) lunge = cap < need;
        if (lunge || p->gkBallTouched) {
            p->gkBallTouched = 1;
            aim = uint16_t(p->wantDir - s * (state == GK_141_DIVE_MID ? 7644 : firstAim(p, state, m)));
            m = gkPickLungeMotion(n, p->gkTargetHeight);
            // Motion and aim have both changed, so distance, angle and height must be measured
            // again before the speed is worked out.
            r = reachFrom(p, m, aim, 18);
            need = int32_t(float(r.dist) * G / 19.0f);
            spd = gkSaveRunSpeed(n, m, std::min(need, cap), p->runSpeed, r.angle, 1024);
        }
    }
    if (state != GK_143_DIVE_LOW && !p->gkShotOnTarget && p->gkBallTouched && b.speed < 12288 &&
        BallTouchTimer >= float(F(40)) && (state != GK_141_DIVE_MID || !p->gkQuickStart)) {
        p->actionState = GK_130_READY;  // a slow ball off target: not worth the dive
        p->actionStep = 0;
        return 1;
    }
    // Swings the aim by 1024 at a time, 4096 at most, until the way to the target is less than 64
    // off the ball's direction. The gap is measured at frame 6 here, and its angle and height
    // replace the earlier ones; the speed stays as it was.
    for (int i = 0; i < 4 && mtAngleDiffAbs(r.angle, b.dir) >= 64; ++i) {
        aim = uint16_t(aim + s * 1024);
        r = reachFrom(p, m, aim, 6);
    }
    p->wantDir = aim;
    if (state == GK_142_DIVE_HIGH) p->gkSaveMotion = uint16_t(m);
    int start = 0;
    if (state == GK_141_DIVE_MID && p->gkQuickStart) {
        const int i = mtPredictStep(F(18));
        const int64_t e = int64_t(std::sqrt(double(mtDistSqWhole(p->pos[0], p->pos[2], b.predX[i], b.predZ[i]))));
        // The closer the ball will be, the more opening frames are skipped: 640 away skips none,
        // 576 skips two, 512 or less skips four.
        if (e <= 640) start = int(std::min<int64_t>(4, (640 - e) / 32));
    }
    if (p->motion) {
        sysMotionStart(p->motion, m, uint8_t(start));
        p->motion->mirror = p->gkDiveSide;
        sysMotionBlendFromPose(p->motion, 6);
    }
    // Facing too far from the direction he came in with, he is set on the aim at once, with a
    // longer blend and no turning left to do. Otherwise the turn is spread over the frames up to
    // contact.
    if (mtAngleDiffAbs(p->facing, entryDir) > 32) {
        p->facing = aim;
        p->turnRate = 0;
        if (p->motion) sysMotionBlendFromPose(p->motion, 8);
    } else {
        const int steps = F(18);
        p->turnRate = steps > 0 ? uint16_t(uint16_t(aim - p->facing) / steps) : 0;
    }
    // Height still to be gained at contact, negative for upward since y grows downward. The
    // divisors 10, 11 and 13 are frame 18 less the frame where each state's wind-up ends (8, 7 and
    // 5), the stretch over which velY is added.
    const float diff = float(p->gkTargetHeight) - r.y;
    if (state == GK_141_DIVE_MID) {
        p->velY = 0.1f * diff;
    } else if (state == GK_142_DIVE_HIGH) {
        const int steps = F(11);
        // A high dive needing -33 over 11 steps asks for -3 and gets -2.
        p->velY = steps > 0 ? std::clamp(diff / float(steps), -2.0f, 2.0f) : 0.0f;
    } else {
        const int steps = F(13);
        p->velY = steps > 0 ? diff / float(steps) : 0.0f;
        if (m == 622) p->velY = 0.0f;
        if (m == 969) p->velY = std::min(p->velY, 2.0f);
    }
    p->pos[1] = 0.0f;
    p->moveDir = uint16_t(r.angle);
    p->runSpeed = p->motionSpeed = spd;
    p->touchMode = 0;
    p->actionStep = 1;
    if (state == GK_141_DIVE_MID) p->gkHoldOff = FrameStepTable[0];
    return 1;
}

// The motion that carries on after the event frame, or -1 when the current one simply plays on.
// The high dive's entry changes the motion but leaves him in step 3.
int followOn(uint8_t state, int m) {
    struct Row {
        uint8_t state;
        int16_t from, to;
    };
    static constexpr Row kRows[] = {
        {GK_141_DIVE_MID, 965, 986},  {GK_141_DIVE_MID, 969, 989},  {GK_141_DIVE_MID, 971, 991}, {GK_141_DIVE_MID, 975, 995},
        {GK_142_DIVE_HIGH, 963, 984}, {GK_143_DIVE_LOW, 969, 989}, {GK_143_DIVE_LOW, 971, 991},
    };
    for (const Row& r : kRows)
        if (r.state == state && r.from == m) return r.to;
    return -1;
}

void windUpAndEvent(int n, uint8_t state, int step1End) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    actTurnFacingToward(n, p->turnRate);
    if (p->actionStep == 1) {
        if (mtMotionFrameInt(p) <= 4 && BallTouchTimer <= float(F(4)) && b.touchKind == 11) {
            p->actionState = GK_130_READY;  // played again at once: the dive is off
            p->actionStep = 0;
        } else if (mtMotionFrameInt(p) >= step1End) {
            p->actionStep = 2;
        }
        // Flight starts on the frame after the wind-up ends, so no height is added during step 1.
        return;
    }
    p->pos[1] += p->velY;
    const int m = mtMotionIdOrNone(p);
    const int ev = state == GK_143_DIVE_LOW ? eventFrame(m) : 18;
    if (mtMotionFrameInt(p) < ev) return;
    if (actKeeperBallInReach(n, 64)) {
        const int32_t turn = kParryBase + mtRandom(4096);
        // The two random draws stand in separate statements, which fixes their order; within one
        // expression C++ would leave it open.
        int32_t speed = p->runSpeed / 2 - mtRandom(512);
        speed += mtRandom(p->runSpeed / 2);
        const int32_t lift = state == GK_141_DIVE_MID ? 4 + mtRandom(4) : state == GK_142_DIVE_HIGH ? mtRandom(6) : 2;
        actKeeperParryBall(n, uint16_t(turn), speed, lift);
        kpSteerToBallCurve(n, b.speed);
    }
    p->actionStep = 3;
    // Keepers who hold the ball stay in the dive motion. That is why the landing code still meets
    // motions listed in followOn.
    if (BallOwner != n) {
        const int to = followOn(state, m);
        if (to >= 0 && p->motion) {
            // Carried across the restart so that the follow-on motion plays to the same side.
            const uint8_t mirror = p->motion->mirror;
            sysMotionStart(p->motion, to, 0);
            p->motion->mirror = mirror;
            if (state == GK_141_DIVE_MID) p->actionStep = 128;
            if (state == GK_143_DIVE_LOW) p->actionStep = 4;
        }
    }
    actSetLandingVelY(n);
}

// Step 3 slides until the section ends and then passes to step 4 unless a roll takes over; step
// 128 is the landing in a follow-on motion and has no second part.
void landMid(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p);
    if (p->actionStep == 3) {
        landTurn(p, plTurnPerFrameForMotion(n, 45));
        landHeight(p);
        // Leaves at once, so that the section test below cannot write actionStep after the dive
        // has been ended.
        if (mtMotionOver(p)) return actKeeperLoseBall(n);
        slow(p, 99);
        if (mtMotionFrameInt(p) >= sectionEndFrame(m) && !kpRollAfterDive(n)) {
            p->pos[1] = 0.0f;
            p->actionStep = 4;
        }
    } else if (p->actionStep == 4) {
        // Motion 975 gets this far only if he held the ball at the event frame; otherwise followOn
        // has swapped it for 995 and step 128.
        if (m == 975) actApplyMotionMovement(n);
        else slow(p, 99);
        if (mtMotionOver(p)) actKeeperLoseBall(n);
    } else if (p->actionStep == 128) {
        landTurn(p, plTurnPerFrameForMotion(n, 23));
        landHeight(p);
        slow(p, 94);
        if (mtMotionOver(p)) actKeeperLoseBall(n);
    }
}

// Lunges, and motion 984 in step 4, travel by the motion's own movement and turn at a fixed rate;
// the other motions turn by turnRate and lose speed each frame.
void landHigh(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p);
    const bool lunge = m == 618 || m == 619;
    if (p->actionStep == 3) {
        if (lunge) {
            landTurn(p, 409);
            actApplyMotionMovement(n);
        } else {
            actTurnFacingToward(n, p->turnRate);
            slow(p, 99);
        }
        landHeight(p);
        if (mtMotionOver(p)) {
            slow(p, 95);
            return actKeeperLoseBall(n);
        }
        if (mtMotionFrameInt(p) >= sectionEndFrame(m)) {
            slow(p, 95);
            p->motionSpeed = p->motionSpeed * 95 / 100;
            if (!kpRollAfterDive(n)) p->actionStep = 4;
        }
    } else if (p->actionStep == 4) {
        if (gkTryTrapBall(n)) return;
        if (lunge) {
            landTurn(p, 409);
            actApplyMotionMovement(n);
        } else if (m == 984) {
            landTurn(p, 255);
            actApplyMotionMovement(n);
        } else {
            actTurnFacingToward(n, p->turnRate);
            slow(p, 90);
        }
        if (mtMotionOver(p)) actKeeperLoseBall(n);
    }
}

// 1 when the foot trap took over and nothing else may run this frame.
int landLow(int n) {
    PersonRecord* p = mtPersonAt(n);
    const int m = mtMotionIdOrNone(p);
    if (p->actionStep == 3) {
        const int ev = eventFrame(m), f = mtMotionFrameInt(p);
        // The foot trap is open only from 8 to 18 frames after the event, and a success ends the
        // frame before any turning or contact test.
        if (f >= ev + 8 && f <= ev + 18 && gkTryFootTrapOutsideArea(n)) return 1;
        int32_t t = plTurnPerFrameForMotion(n, 45);
        if (m == 622 || m == 623) {
            t = t * 92 / 100;
            actApplyMotionMovement(n);
        } else if (m == 969 && f > sectionEndFrame(m)) {
            slow(p, 92);
        } else {
            slow(p, 97);
        }
        landTurn(p, t);
        landHeight(p);
        if (mtMotionOver(p)) actKeeperLoseBall(n);
    } else if (p->actionStep == 4) {
        landHeight(p);
        slow(p, 94);
        // Equality rather than a threshold, so the roll is tried at a single frame count, ten
        // before the end.
        if (mtMotionFrameInt(p) == int(sysMotionLength(m)) - 10) kpRollAfterDive(n);
        // The state is checked again because the roll just above may have moved him to another
        // one.
        if (p->actionState == GK_143_DIVE_LOW && mtMotionOver(p)) actKeeperLoseBall(n);
    }
    return 0;
}

// Runs in every step from the start frame on. It picks the direction the ball would leave in, then
// lets actBallToContactPoint decide whether it is met at all.
void contactTest(int n, uint8_t state) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    uint32_t dir;
    if (p->actionStep >= 3 && b.touchKind == 9 && mtChance(int16_t(abilityC(p) - 40)))
        dir = actKeeperParryDir(n, uint16_t(kParryBase + mtRandom(4096)), 0);
    else if (p->actionStep >= 3 && p->motion && p->motion->blendSrcId != MOTION_NONE && b.speed >= 14336)
        dir = ballCalcReboundDir(n);
    else
        dir = actKeeperParryDir(n, uint16_t(kParryBase + mtRandom(4096)), 0);
    const int32_t lift = mtMotionFrameInt(p) <= 18 ? int32_t(p->velY / 1024.0f) : kpParryLift();
    // The shorter reach holds only in flight before gkBallTouched is set; a marked lunge, the
    // wind-up and the landing use the longer one.
    const int32_t reach = p->actionStep == 2 && !p->gkBallTouched ? kShortReach : kFullReach;
    int32_t speed = p->runSpeed / 2 - mtRandom(512);
    speed += mtRandom(p->runSpeed / 2);
    if (actBallToContactPoint(n, reach, dir, speed, lift, 0, 0)) {
        kpSteerToBallCurve(n, b.speed);
        b.reachCountdown = FrameStepTable[0];
        if (state == GK_143_DIVE_LOW) gkContactNearestOpponent(n);
    }
    if (state == GK_143_DIVE_LOW) {
        // Ownership is read after the contact above, which may have changed it. A foul is judged
        // only once the event has passed and he does not have the ball.
        if (BallOwner != n && p->actionStep > 2) gkJudgeDiveFoul(n);
        else gkOpponentAvoidKeeper(n);
    }
}

void dive(int n, uint8_t state, int step1End) {
    PersonRecord* p = mtPersonAt(n);
    switch (p->actionStep) {
    case 0:
        if (!firstStep(n, state)) return;
        break;
    case 1:
    case 2: windUpAndEvent(n, state, step1End); break;
    // Takes every step from 3 up, including 128.
    default:
        if (state == GK_141_DIVE_MID) landMid(n);
        else if (state == GK_142_DIVE_HIGH) landHigh(n);
        else if (landLow(n)) return;
        break;
    }
    // A handler that handed him on leaves the new state its own frame.
    if (p->actionState != state) return;
    actKeeperKeepInArea(n);
    contactTest(n, state);
}

}  // namespace

int gkPickDiveMotion(int n, int32_t h) {
    static constexpr int kDives[5] = {963, 965, 975, 971, 969};
    return pick(n, h, kDives);
}
int gkPickLungeMotion(int n, int32_t h) {
    static constexpr int kLunges[5] = {618, 619, 626, 623, 622};
    return pick(n, h, kLunges);
}

// Limits the wanted speed by ability, the motion's reach and how sharply he must turn, and stores
// the result in runSpeed, so a second call in the same frame starts from the first one's answer.
int32_t gkSaveRunSpeed(int n, int m, int32_t wanted, int32_t current, uint32_t direction, int32_t) {
    PersonRecord* p = mtPersonAt(n);
    const int32_t A = abilityA(p), B = abilityB(p);
    int32_t L;
    if (p->runSpeed >= 3072 && mtAngleDiffAbs(direction, p->moveDir) >= 96) {
        L = 1536;  // a hard turn from a run: barely a step
    } else if (m == 621) {
        L = std::min(std::max(current + 2 * A, 5 * A + 3072), 5 * A + 6144);
    } else {
        const int32_t r = reachOf(p, m);
        // A sum held between two bounds. With A and B at 80, r at -400 and current at 4000 the sum
        // is 5184, between 3952 and 6144, so L is 5184. A higher contact point has a more negative
        // r and so lowers the limit.
        L = std::min(std::max(7 * A + 2 * r + current + 5 * B + 1024, 5 * A + 2 * r + 4352), 5 * A + r + 6144);
        if (m == 431 || m == 433) L += 1536;
    }
    if (mtBall->touchKind == 9) {
        L += 1536;
        if (flagD(p)) L += 512 + mtRandom(512);
    }
    if (current >= 1536 && mtAngleDiffAbs(direction, p->moveDir) >= 24)
        L = std::max(plTurnSpeedLimit(n, direction, p->moveDir, L, 96), 5 * A + 3584);
    // He cannot shed more than 3072 at once: running at 7000 and wanting 2000, he asks for 3928. L
    // still has the last word.
    if (current > 3072 && current - 3072 > wanted) wanted = current - 3072;
    p->runSpeed = std::min(wanted, L);
    return p->runSpeed;
}

void gkJudgeDiveFoul(int n) {
    const uint8_t opp = gkContactNearestOpponent(n);
    // Zero means no opponent was touched, so there is nothing to judge.
    if (!opp) return;
    const RefChallengeResult r = taiEvalChallenge(n, opp, 1);
    if (r.severity) taiJudgeFoul(n, opp, int(r.kind), int(r.severity));
}

void gkState141DiveMid(int n) { dive(n, GK_141_DIVE_MID, 8); }
void gkState142DiveHigh(int n) { dive(n, GK_142_DIVE_HIGH, 7); }
void gkState143DiveLow(int n) { dive(n, GK_143_DIVE_LOW, 5); }
