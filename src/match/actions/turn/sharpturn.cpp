/*
 * Starts one of the sharp turns with the ball when the command lies far enough off the facing, or
 * hands the person on to actCloseTurnStage. The stage tries its families in a fixed order, and
 * they share one TurnCtx, so a direction, limit or need stored by one family is still there for
 * what runs next. A family works out where its motion would meet the ball and what speed that
 * needs, then weighs this against the running speed. It answers 1 when a turn started, 0 to end
 * the choice, and kGoOn to let the next family try.
 */
#include "match/actions/turn/sharpturn.h"
#include "match/core/reads.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/turn/closeturn.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/core/keeperrelease.h"

using namespace bt;

namespace {

constexpr int kGoOn = -1;  // the family did not start: the chooser goes on

// The pad-direction families all start in state 2 at the step, with the
// measured aim; the families set their speeds themselves.
void aim(TurnCtx& t, uint32_t pdir, uint32_t w, int k) {
    t.p->moveDir = uint16_t(pdir);
    t.p->wantDir = uint16_t(w);
    // The rate depends on the step count, so k must be the count that the contact was measured
    // with; otherwise the facing would not be at w when the ball is met.
    t.p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
    t.p->stateWordB = 0;
}

// 2.2.3 The step-in turn 737.
int stepInTurn(TurnCtx& t, int k) {
    PersonRecord* p = t.p;
    if (!taiIsFirstToBallPoint(t.person, k)) return 0;
    if (!BallHolder && mtBall->predSpeed[pk(k)] > 6144 && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    // The caller's k (6 motion frames) serves the two tests above; the contact, the need and the
    // turn rate all use this count for 10 frames.
    const int k2 = motFramesAtSpeed(10.0f, t.s);
    // Angles run 65536 to the circle, so 7280 is 40 degrees; the mask wraps the sum back into 16
    // bits.
    const uint32_t w = (t.M == 0 ? p->facing + 7280u : p->facing - 7280u) & 0xFFFFu;
    int32_t c = p->kickBoost - 1024;
    const Contact ct = contactAt(p, 737, 0, w, t.M, k2);
    if (p->runSpeed > 1536 && mtAngleDiffAbs(ct.pdir, p->moveDir) >= 40) return 0;
    const int32_t need = needStep(ct.dist, k2);
    t.need = need;
    if (t.fb <= 32 && p->runSpeed > need + 2560) return 0;
    if (t.person == BallHolder && need < 2048 && p->runSpeed > 1536 && p->runSpeed < c) c = p->runSpeed;
    if (need > 4096 && need > p->runSpeed + 2560) return 0;
    // A need up to 3072 passes on the first comparison alone. With runSpeed 2000, kickBoost 4000
    // and need 3500, c is 2976 and all three inner tests hold, so the turn is left to the next
    // family; with kickBoost 5000, c is 3976 and the turn starts.
    if (need < p->runSpeed + 2560 && !(need > 3072 && need > p->runSpeed - 1536 && need > c)) {
        startTurn(t.person, 737, 0, k2, t.M, 216, 4);
        aim(t, ct.pdir, w, k2);
        p->runSpeed = p->motionSpeed = need;
        p->lookDir = uint16_t(t.dir);
        p->auxDir = uint16_t(mtAngleStepToward(t.dir, p->facing, 26624));
        t.c->blendFrames = 0;
        return 1;
    }
    return kGoOn;
}

// 2.2.4 The flick turns 740 and 738.
int flickTurns(TurnCtx& t) {
    PersonRecord* p = t.p;
    if (mtAngleDiffAbs(t.a, p->facing) >= 48) return 0;
    const int L = actBallTurnLevel(t.person);
    const int Mf = t.M ^ 1;
    int k = motFramesAtSpeed(float(8 - L), t.s);
    if (higher(p, k, 96) || t.person == BallOwner) return 0;
    int m, mirror;
    uint32_t w;
    // The foot decides between the two motions, and a ball that is too high rules out 740. The
    // motions use opposite mirrors, and 740 meets the ball two frames sooner, so k is counted
    // again for it.
    if ((Mf != 0) != t.foot && !higher(p, k, 64)) {
        m = 740;
        mirror = t.M;
        k = motFramesAtSpeed(float(6 - L), t.s);
        // Scales the swing with the commanded angle: at d 96 (135 degrees) the full figure is
        // used, at d 84 seven eighths of it. Multiplying before dividing keeps the precision.
        const uint32_t D = uint32_t(motTurnRateForDegrees(740, 8, 135) * int32_t(t.d) / 96);
        w = t.M == 1 ? p->facing + D : p->facing - D;
    } else {
        m = 738;
        mirror = Mf;
        const uint32_t D = uint32_t(motTurnRateForDegrees(738, 8, 150) * int32_t(t.d) / 96);
        w = Mf == 1 ? p->facing - D : p->facing + D;
    }
    w &= 0xFFFFu;
    if (mtAngleDiffAbs(p->angleToBall, p->facing) >= 48) return 0;
    const Contact ct = contactAt(p, m, 0, w, mirror, k);
    const int32_t need = needStep(ct.dist, k);
    t.need = need;
    if (p->runSpeed > 2048 && mtAngleDiffAbs(ct.pdir, p->moveDir) >= 32) return 0;
    // Too much speed to gain is no final refusal here: with runSpeed 2000 a need of 4048 or more
    // passes the choice on, while the angle tests around it end the choice.
    if (need >= 4608 || need >= p->runSpeed + 2048) return kGoOn;
    if (mtAngleDiffAbs(t.dir, plAvoidOppActiveDir(t.person, t.dir, 65536)) >= 80) return 0;
    // Starting at frame L makes up for the L frames taken off the time to the touch, so a higher
    // level shortens the lead-in and the touch stays on the same motion frame.
    startTurn(t.person, m, L, k, mirror, m == 740 ? 176 : 57, 6);
    p->stateWordB = 0;
    p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
    p->lookDir = uint16_t(t.dir);
    plBallTouch(t.person, w, 0, k, 0);
    if (m == 740) {
        // 740 keeps the touch heading and the final heading apart, in wantDir and auxDir; 738 goes
        // straight for the final one. Both limit the final heading to 135 degrees from the facing.
        p->wantDir = uint16_t(w);
        p->auxDir = uint16_t(mtAngleStepToward(t.dir, p->facing, 24576));
    } else {
        p->wantDir = uint16_t(mtAngleStepToward(t.dir, p->facing, 24576));
    }
    return 1;
}

// 2.3 The touch 53.
int touch53(TurnCtx& t) {
    PersonRecord* p = t.p;
    const bool looseAcross = !BallHolder && t.fb >= 32 && t.fb <= 72;
    // Two ways in: a loose ball with t.fb from 32 to 72, or the holder himself with a high enough
    // ability value.
    if (!looseAcross && !(resc(p, 2, 14, 20, 40) >= 50 && t.person == BallHolder)) return kGoOn;
    if (t.P || !(predY(0) > float(hgt(p, 48))) || !(mtBall->speed > mtTiredSpeed(p, 4352))) return kGoOn;
    const int L = actBallTurnLevel(t.person);
    int k = motFramesAtSpeed(float(14 - L), t.s);
    if (!taiIsFirstToBallPoint(t.person, k) || higher(p, k, 48)) return 0;
    const uint32_t D = uint32_t(motTurnRateForDegrees(53, 14, 135) * int32_t(t.d) / 96);
    const uint32_t w = (t.M == 0 ? p->facing - D : p->facing + D) & 0xFFFFu;
    Contact ct = contactAt(p, 53, 0, w, t.M, k);
    int32_t need = needStep(ct.dist, k);
    t.need = need;
    int f = 0;
    // The runner would arrive far too fast, so less time to the touch is tried, which raises the
    // need.
    if (p->runSpeed > need + 4096) {
        // Later start frames against the ball's point at their own step; the foot stays.
        const float cx = BodyPoint[0], cz = BodyPoint[2];
        // Start frame and remaining frames add up to 14 in both pairs, so the touch stays on the
        // same motion frame. The ball is elsewhere at the earlier step, hence the new distance and
        // direction for each pair.
        static const int kFrames[2] = {2, 4}, kSteps[2] = {12, 10};
        bool found = false;
        for (int i = 0; i < 2 && !found; i++) {
            k = motFramesAtSpeed(float(kSteps[i]), t.s);
            const float bx = mtBall->predX[pk(k)], bz = mtBall->predZ[pk(k)];
            ct.pdir = mtAngleTo(cx, cz, bx, bz);
            ct.dist = std::sqrt((bx - cx) * (bx - cx) + (bz - cz) * (bz - cz));
            need = needStep(ct.dist, k);
            t.need = need;
            if (p->runSpeed < need + 2560) {
                f = kFrames[i];
                found = true;
            }
        }
        if (!found) return 0;
    }
    if (p->runSpeed > 2560 && need > 2048 && !(mtAngleDiffAbs(ct.pdir, p->facing) < 16 && mtAngleDiffAbs(ct.pdir, p->moveDir) < 16)) return 0;
    // The ball is out of reach for now. The countdown set here also makes the stage's own test and
    // actBallSteerTouch turn down a touch while it is not zero.
    if (need >= 3584 && (need > p->runSpeed + 1024 || need > t.L4 - 256)) {
        if (!higher(p, 0, 96)) mtBall->reachCountdown = 1;
        return 0;
    }
    startTurn(t.person, 53, f, k, t.M, 69, 4);
    aim(t, ct.pdir, w, k);
    p->runSpeed = p->motionSpeed = need;
    p->auxDir = p->lookDir = uint16_t(t.dir);
    return 1;
}

// 2.4 The quick turns 54 and 55, at most two passes.
int quickTurns(TurnCtx& t) {
    PersonRecord* p = t.p;
    const int L = actBallTurnLevel(t.person);
    // The start frame and the frames left always add up to 14: level 1 starts at frame 2 with 12
    // to go.
    const int f = 2 * L, n = 14 - 2 * L;
    for (int pass = 0; pass < 2; pass++) {
        const int k = motFramesAtSpeed(float(n), t.s);
        // Leaving the loop by break still lets the stage go on to its closing rules, whereas the
        // return 0 further down ends the whole choice.
        if (!taiIsFirstToBallPoint(t.person, k) || higher(p, k, 192)) break;
        if (!BallHolder && mtAngleDiffAbs(p->facing, p->angleToBall) >= 64) break;
        bool F = false;
        if (!BallHolder && mtBall->speed > 4096 && mtAngleDiffAbs(t.dir, mtBall->dir) < 72 && mtAngleDiffAbs(p->facing, mtBall->dir) >= 32) {
            if (!(predY(k) > float(hgt(p, 48)))) break;
            F = true;
        }
        const uint32_t q = dirToPred(p, k);
        if (mtAngleDiffAbs(q, p->facing) >= 32) break;
        if (higher(p, k, 96)) {
            if (actTryChestTurn(t.person, t.dir, q, t.s)) return 1;
            break;
        }
        // The narrowed direction and angle stay in the context, so a second pass and a later
        // actCloseTurnStage get a turn of at most 135 degrees.
        t.dir = mtAngleStepToward(t.dir, p->facing, 24576);
        if (t.d > 96) t.d = 96;
        int m, mirror;
        if (t.P) {
            m = 54;
            mirror = t.M ^ 1;
        } else if (F || ((t.M != 0) == t.foot && !higher(p, k, 48))) {
            m = 55;
            mirror = t.M;
        } else {
            m = 54;
            mirror = t.M ^ 1;
        }
        const Contact ct = contactAt(p, m, 0, p->facing, mirror, k);
        if (p->runSpeed > 1536 && mtAngleDiffAbs(ct.pdir, p->moveDir) > 40) return 0;
        const int32_t need = needEvent(t.person, ct.dist + 4.0f, m, f, 14, t.s);
        t.need = need;
        if (p->runSpeed > need + 4096) {
            t.S = false;
            continue;
        }
        t.S = true;
        int32_t lim = t.L4;
        // Motion 54 replaces the shared limit, not just the local one. An ability value of 80 and
        // a topSpeed of 6000 give 240 + 6000 - 425 = 5815.
        if (m == 54) lim = t.L4 = 3 * resc(p, 2, 21, 27, 40) + p->topSpeed - 425;
        // With runSpeed 6000, a need of 3500 goes ahead without a look at the limit, since it
        // means slowing by more than 2048; a need of 5000 must also be within lim.
        bool go = false;
        if (need < 3072)
            go = false;
        else if (need + 2048 < p->runSpeed)
            go = true;
        else if (need > p->runSpeed + 4096)
            go = false;
        else
            go = need <= lim;
        if (!go) continue;
        startTurn(t.person, m, f, k, mirror, 64, 8);
        p->motionSpeed = need;
        p->moveDir = uint16_t(ct.pdir);
        groupA(t.person, m);
        // The facing is held until the touch, with a turn rate of 0, which is why the contact was
        // measured at the present facing. The new direction waits in auxDir.
        p->wantDir = p->facing;
        p->auxDir = uint16_t(t.dir);
        p->stateWordB = 0;
        p->turnRate = 0;
        return 1;
    }
    return kGoOn;
}

}  // namespace

int actSharpTurnStage(TurnCtx& t) {
    PersonRecord* p = t.p;
    // 1. The sharp-turn test: 84 with a holder, 80 without (unless the ball
    // runs fast the commanded way while the facing is far off it).
    bool E;
    if (BallHolder)
        E = t.d >= 84;
    else
        E = t.d >= 80 && !(t.fb >= 80 && mtAngleDiffAbs(t.dir, mtBall->dir) < 32 && mtBall->speed > 10240);
    t.S = E;
    if (!(t.forced && E)) return t.G ? actCloseTurnStage(t) : 0;

    // 2. Sharp turns.
    if (t.person == BallOwner && p->runSpeed >= 3072) return 0;
    const bool style = taiHasSkillFlagA(t.person) != 0;
    // Above this speed the step-in and flick turns are skipped and touch 53 comes first. With the
    // skill, a tiredness of 48 gives 400 * 12 = 4800.
    const int32_t lim = style ? (448 - int32_t(p->tiredness)) * 12 : mtTiredSpeed(p, 3328);
    int r = kGoOn;
    if (p->runSpeed < lim) {
        const int k = motFramesAtSpeed(6.0f, t.s);
        if (KeeperReleaseKind <= 1 && mtBall->reachCountdown != 0) return 0;
        if (higher(p, k, 96)) {
            if (actTryChestTurn(t.person, t.dir, t.a, t.s)) return 1;
            return actTryFlickTurn(t.person, t.dir, t.a, t.s, t.M);
        }
        r = style ? stepInTurn(t, k) : flickTurns(t);
        if (r >= 0) return r;
        // A slow person whose first family passed the turn on gets neither touch 53 nor the quick
        // turns.
        if (p->runSpeed < 1024) return 0;
    }
    r = touch53(t);
    if (r >= 0) return r;
    r = quickTurns(t);
    if (r >= 0) return r;
    // 2.5 After the quick turns.
    if (t.G) return actCloseTurnStage(t);
    if (higher(p, 0, 96)) return 0;
    // Uses the need last stored in the context. If the person already runs that fast, nothing is
    // gained by marking the ball as out of reach.
    if (t.need <= p->runSpeed) return 0;
    if (t.person == BallHolder) {
        mtBall->reachCountdown = 1;
        return 0;
    }
    if (mtAngleDiffAbs(p->facing, mtBall->dir) < 32) p->touchMode = 0;
    return 0;
}
