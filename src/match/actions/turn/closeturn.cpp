/*
 * Picks and starts a close turn by trying groups of motions in a fixed order, from the cut to the
 * last turns. TurnCtx carries the wanted direction, the mirror and the pace between the steps, and
 * Close adds the slower pace and the measures that the stop turns hand to the reverse turns. A
 * step poses a motion, derives the run speed its touch needs, and accepts it if that speed and the
 * contact direction suit the present run. Its answer either ends the stage or sends control to the
 * next group, so the order of the tests decides which motion wins.
 */
#include "match/actions/turn/closeturn.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"

#include <initializer_list>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/common/shared.h"
#include "match/control/control.h"
#include "match/control/motion/opponents.h"
#include "match/setpiece/setpiece.h"

using namespace bt;

namespace {

// Steps answer 1 for a started turn, 0 to end the stage without one, and this to go on. It is
// negative so that callers can return any r >= 0 at once.
constexpr int kGoOn = -1;
// A quarter of the speed above the limit: 5000 against 4200 gives 200, and a speed at or below the
// limit gives 0.
int32_t extraOver(int32_t speed, int32_t limit) { return speed > limit ? (speed - limit) / 4 : 0; }

// The values of the close stage past the cut: the turn level, the slower pace
// and the stop turns' measures that the reverse turns reuse.
struct Close {
    // Held by reference, so a need or flag written through Close is seen by the caller of the
    // stage.
    TurnCtx& t;
    PersonRecord* p;
    // Half the turn level, 0 to 2, used as the start frame; a later start leaves fewer frames to
    // the touch.
    int r = 0;
    float s2 = 1.0f;
    // For the stop turns f is the start frame, n the frames left to the touch and k the steps
    // these take at pace s2. Before that k serves the big turns, and stopTurns overwrites it.
    int f = 0, n = 0, k = 0, k12 = 0;
    // The direction the person is turned to as a stop or reverse turn starts.
    uint32_t b = 0;
    int M = 0;
    // The highest needed speed a stop or reverse turn accepts when it is above the present run.
    int32_t L = 0;
    explicit Close(TurnCtx& tc) : t(tc), p(tc.p) {}
};

// 12. The end test of a turn that needs too much.
int endTest(TurnCtx& t) {
    // The answer is 0 either way; only touchMode depends on the test, which wants a small fb and
    // the ball now below height 48.
    if (t.fb <= 16 && predY(0) > float(hgt(t.p, 48))) t.p->touchMode = 0;
    return 0;
}

// 1. The cut 745; kGoOn goes to step 3.
int cut745(TurnCtx& t, bool& toSoleDrag) {
    PersonRecord* p = t.p;
    toSoleDrag = false;
    const int k6 = motFramesAtSpeed(6.0f, t.s);
    // The cut is for turns of 50 or more at a slow run; all others go straight on without the sole
    // drag.
    if (!(t.d >= 50 && p->runSpeed < mtTiredSpeed(p, 3328))) return kGoOn;
    // A ball moving fast up or down, or not below height 64 at the touch, rules out the cut but
    // leaves the sole drag to be tried.
    if (std::fabs(mtBall->vertSpeed) >= 2256.0f || !(predY(k6) > float(hgt(p, 64)))) {
        toSoleDrag = true;
        return kGoOn;
    }
    if ((t.M != 0) != t.foot && !(mtAngleDiffAbs(t.dir, mtBall->dir) < 32 && mtBall->speed > 4096)) {
        toSoleDrag = true;
        return kGoOn;
    }
    // A ball already running fast along dir ends the stage here, before a contact is posed.
    if (mtBall->speed > 4096 && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    const Contact ct = contactAt(p, 745, 0, p->facing, t.M, k6);
    const int32_t need = needStep(ct.dist, k6);
    t.need = need;
    // The needed speed must stay under 3072 and under the run plus 1024: from a run of 1000 a need
    // of 2000 passes and 2100 does not.
    if (need < 3072 && need < p->runSpeed + 1024) {
        if (mtAngleDiffAbs(t.dir, plAvoidOppActiveDir(t.person, t.dir, 65536)) >= 80) return 0;
        startTurn(t.person, 745, 4, k6, t.M, 213, 4);
        p->stateWordB = 0;
        p->turnRate = 0;
        p->wantDir = uint16_t(t.dir);
        plBallTouch(t.person, p->facing, 0, k6, 0);
        return 1;
    }
    // A slow holder who could not cut gets no turn; anyone else goes on to the later steps.
    if (t.person == BallHolder && p->runSpeed < 2048) return 0;
    return kGoOn;
}

int32_t bigTurnWord(const PersonRecord* p, int person) {
    if (p->runSpeed > p->kickBoost) {
        // Half the excess over kickBoost, held to 512..1024: an excess of 1500 gives 750, one of
        // 3000 gives 1024.
        const int32_t v = (p->runSpeed - p->kickBoost) / 2;
        return v < 512 ? 512 : v > 1024 ? 1024 : v;
    }
    return person == BallHolder ? 0 : 512;
}

// 5. The big turns 73 and 79.
int bigTurns(Close& x) {
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    if (!BallHolder && mtBall->predSpeed[pk(x.k)] >= 8192 && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    const int Mf = t.M ^ 1;
    int32_t need = 0;
    bool fits = false;
    // The foot decides the motion: 73 starts from the present facing, while 79 first looks for a
    // run direction near it.
    if ((Mf != 0) == t.foot) {
        const Contact ct = contactAt(p, 73, 0, p->facing, Mf, x.k);
        need = needEvent(t.person, ct.dist, 73, x.r, 10, x.s2);
        t.need = need;
        if (higher(p, x.k, 64)) return 0;
        if (p->runSpeed > need + 2560) return 0;
        // Together with the test above, a run of 3000 accepts a need from 440 to 4024, provided it
        // is below kickBoost. A need above that falls through to 5.3.
        if (!(need > p->runSpeed + 1024 || need >= p->kickBoost)) {
            if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= uint32_t(p->runSpeed <= 2048 ? 48 : 32)) return 0;
            startTurn(t.person, 73, x.r, x.k, Mf, 112, 4);
            p->moveDir = uint16_t(ct.pdir);
            p->runSpeed = p->motionSpeed = need;
            groupA(t.person, 73);
            p->auxDir = uint16_t(mtAngleStepToward(t.dir, p->facing, 15360));
            p->wantDir = uint16_t(mtAngleStepToward(t.dir, p->facing, 16384));
            p->lookDir = uint16_t(t.dir);
            p->turnRate = 0;
            p->moveDelay = 1;
            // Runs after runSpeed has taken the needed speed, so the word follows the new speed.
            // The 79 branch leaves runSpeed alone and works from the present one.
            p->stateWordB = bigTurnWord(p, t.person);
            return 1;
        }
    } else {
        const int k79 = actFramesToEventFrom(79, float(x.r), x.s2);
        uint32_t w = actChooseRunDir(t.person, t.dir, k79) & 0xFFFFu;
        if (mtAngleDiffAbs(w, p->facing) >= 48) return 0;
        const int mirror = mtAngleAhead(t.dir, w) ? 1 : 0;
        Contact ct = contactAt(p, 79, 0, w, mirror, k79);
        const uint32_t dm = mtAngleDiffAbs(ct.pdir, p->moveDir);
        if (dm >= 12) {
            // Where the run carries the foot by the next step must not turn the ball further off.
            const int j = pk(k79 + 1);
            const uint32_t moved = mtAngleTo(BodyPoint[0] + p->vel[0], BodyPoint[2] + p->vel[1], mtBall->predX[j],
                                             mtBall->predZ[j]);
            if (mtAngleDiffAbs(moved, p->moveDir) < dm) return 0;
        }
        // A slow run tolerates a contact direction further from its own, and the holder at speed
        // has the tightest bound.
        const uint32_t tol = p->runSpeed <= 2048 ? 48 : t.person == BallHolder ? 24 : 32;
        if (dm > tol) {
            // One correction only: w is shifted by at most 4096 and the contact posed again. If it
            // is still outside the tolerance the stage ends.
            w = actClampTurn(t.person, ct.pdir, w, 4096);
            ct = contactAt(p, 79, 0, w, mirror, k79);
            if (mtAngleDiffAbs(ct.pdir, p->moveDir) > tol) return 0;
        }
        need = needEvent(t.person, ct.dist, 79, x.r, 10, x.s2);
        t.need = need;
        if (p->runSpeed > need + 2560) return 0;
        if (!(need > p->runSpeed + 1024 || need >= p->kickBoost)) {
            startTurn(t.person, 79, x.r, k79, mirror, 116, 4);
            t.c->playCount = 0;
            p->facing = uint16_t(w);
            p->moveDir = uint16_t(ct.pdir);
            p->motionSpeed = need;
            groupA(t.person, 79);
            p->auxDir = uint16_t(mtAngleStepToward(t.dir, w, 15360));
            p->wantDir = uint16_t(mtAngleStepToward(t.dir, w, 16384));
            p->lookDir = uint16_t(t.dir);
            p->turnRate = 0;
            p->moveDelay = 1;
            p->stateWordB = bigTurnWord(p, t.person);
            return 1;
        }
    }
    (void)fits;
    // 5.3 The big turn does not fit.
    if (t.person == BallHolder || p->runSpeed > (448 - int32_t(p->tiredness)) * 12) mtBall->reachCountdown = 1;
    // Later steps get a chance only at high speed and with a need more than 1024 over kickBoost;
    // otherwise the stage ends here.
    if (p->runSpeed < mtTiredSpeed(p, 7424)) return 0;
    if (need <= p->kickBoost + 1024) return 0;
    return kGoOn;
}

// 7. The side touches 742 and 743; kGoOn goes to the stop turns.
int sideTouches(Close& x) {
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    // False when the ball is already running fast along dir; the side touches are then skipped.
    const bool B = !(mtAngleDiffAbs(t.dir, mtBall->dir) < 32 && mtBall->speed > 4096);
    const int k = motFramesAtSpeed(float(6 - x.r), x.s2);
    if (B && p->runSpeed < 5120 && predY(k) > float(hgt(p, 96))) {
        int M = t.M, m;
        uint32_t w;
        bool tried = true;
        // 742 is played with the mirror flipped, 743 with it as given. The mirror also sets the
        // side of the turn, and the two motions turn to opposite sides for the same M.
        if ((M != 0) != t.foot && mtAngleDiffAbs(t.a, p->facing) < 32) {
            m = 742;
            M ^= 1;
            const uint32_t D = uint32_t(motTurnRateForDegrees(742, 6, 60));
            w = M == 0 ? p->facing + D : p->facing - D;
        } else {
            m = 743;
            const uint32_t D = uint32_t(motTurnRateForDegrees(743, 6, 45));
            w = M == 0 ? p->facing - D : p->facing + D;
            // A loose ball must also be met by the motion at the present speed. A miss skips the
            // touch but still allows the stop turns.
            if (!BallHolder && !actMotionMeetsBall(t.person, 743, w & 0xFFFFu, p->runSpeed, M, x.r, k, 6, x.s2, 1))
                tried = false;
        }
        w &= 0xFFFFu;
        if (tried) {
            const Contact ct = contactAt(p, m, 0, w, M, k);
            const int32_t need = needStep(ct.dist, k);
            t.need = need;
            // Refuses a run more than 2560 over the need, a need of 4096 or more, and, above a run
            // of 2048, a contact more than 64 off the running direction.
            if (!(p->runSpeed > need + 2560 || need >= 4096 || (p->runSpeed > 2048 && mtAngleDiffAbs(ct.pdir, p->moveDir) > 64))) {
                startTurn(t.person, m, x.r, k, M, m == 742 ? 4 : 0, 4);
                p->moveDir = uint16_t(ct.pdir);
                p->runSpeed = p->motionSpeed = need;
                p->stateWordB = 0;
                p->wantDir = p->lookDir = uint16_t(t.dir);
                p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
                if (m == 742) p->auxDir = uint16_t(w);
                return 1;
            }
        }
    }
    // With hardly any run and the ball held or slow, the stop turns are not tried.
    if (p->runSpeed < 1024 && (BallHolder || mtBall->speed <= 4096)) return 0;
    return kGoOn;
}

// The stop turns' aim b must turn the person by 14 or more on the facing's side of dir.
bool stopAimOk(const TurnCtx& t, uint32_t b) {
    return mtAngleDiffAbs(b, t.dir) >= 14 && mtAngleAhead(b, t.dir) == mtAngleAhead(t.p->facing, t.dir);
}

// 9. The reverse turns 61, 62, 63 and 553.
int reverseTurns(Close& x) {
    // Relies on stopTurns having filled b, M, f, n, k, k12 and L, and plays with the opposite
    // mirror.
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    const int Mf = x.M ^ 1;
    int m = 61, k = x.k, f = x.f;
    int32_t L = x.L;
    // The fast variant 553 needs the held bit and a run of at least 7680 at tiredness 0. It plays
    // at a pace midway between s2 and the base step, so its k is worked out separately.
    if ((p->heldWord & 0x800u) && p->runSpeed >= (640 - int32_t(p->tiredness)) * 12) {
        if (mtAngleDiffAbs(p->facing, x.b) >= 4) return 0;
        const float s3 = (x.s2 + sysMotionBaseStep()) * 0.5f;
        k = motFramesAtSpeed(float(20 - f), s3);
        m = 553;
    }
    // x.M goes in unflipped because the drag-back flips the mirror itself.
    if (higher(p, k, 96)) return actTryDragBackTurn(t.person, t.dir, x.M);
    const uint32_t D = uint32_t(motTurnRateToEvent(m, 45));
    uint32_t w = (Mf == 0 ? x.b + D : x.b - D) & 0xFFFFu;
    if (!BallHolder && mtBall->speed > 3072 && mtAngleDiffAbs(mtBall->dir, Mf == 0 ? w + 12288u : w - 12288u) < 32) return 0;
    Contact ct = contactAt(p, m, 0, w, Mf, k);
    int32_t need = needStep(ct.dist, k);
    t.need = need;
    // A low need changes to 62. If tiredness takes nothing off the two bounds, a need of 5000
    // keeps the motion at a run of 4500 but changes it at 5500. k1 is taken from x.n and x.s2,
    // since k may still hold the timing of 553.
    if (need < mtTiredSpeed(p, 5632) && !(need >= mtTiredSpeed(p, 4352) && need >= p->runSpeed)) {
        const int k1 = motFramesAtSpeed(float(x.n), x.s2);
        if (higher(p, k1, 96)) return actTryDragBackTurn(t.person, t.dir, x.M);
        m = 62;
        ct = contactAt(p, 62, 0, w, Mf, k1);
        need = needEvent(t.person, ct.dist, 62, f, k1, x.s2);
        t.need = need;
        k = k1;
        L += 512;
    } else if (actTurnTowardPressure(t.person, x.k12, t.d) && need > L) {
        // Under pressure, and with a need above L, 63 replaces the motion. It starts at frame 0,
        // so contact and need are taken at the 12-frame step.
        m = 63;
        w = mtAngleStepToward(t.dir, x.b, uint32_t(motTurnRateForDegrees(63, 12, 45)));
        ct = contactAt(p, 63, 0, w, Mf, x.k12);
        need = needStep(ct.dist, x.k12);
        t.need = need;
        f = 0;
        k = x.k12;
    }
    // A run of 4000 accepts needs from 1440 to 6048, but those above 4000 only up to L.
    if (p->runSpeed > need + 2560 || need > p->runSpeed + 2048 || (need > p->runSpeed && need > L)) return 0;
    uint32_t tol = 32;
    if (m == 553)
        tol = 8;
    else if (p->runSpeed >= mtTiredSpeed(p, 4352) && t.fb < 64 && !actIsTurnMotion(p))
        tol = 16;
    if (mtAngleDiffAbs(p->facing, x.b) > tol || mtAngleDiffAbs(ct.pdir, p->moveDir) > tol || mtAngleDiffAbs(x.b, ct.pdir) >= 32) return 0;
    startTurn(t.person, m, f, k, Mf, m == 63 ? 136 : 8, 4);
    // The facing jumps straight to the aim; the tolerance above keeps that jump within 8, 16 or
    // 32.
    p->facing = uint16_t(x.b);
    p->moveDelay = 0;
    p->stateWordA = 0;
    p->moveDir = uint16_t(ct.pdir);
    p->runSpeed = p->motionSpeed = need;
    groupA(t.person, m);
    p->wantDir = uint16_t(w);
    p->auxDir = p->lookDir = uint16_t(t.dir);
    p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
    // Must follow the speed assignment, because the extra is measured on the new speed.
    p->stateWordB = (m == 62 ? -1024 : t.person == BallHolder ? 0 : 384) + extraOver(p->runSpeed, L);
    t.c->blendFrames = 0;
    return 1;
}

// 8. The stop turns 65, 66 and 67 (or the reverse turns).
int stopTurns(Close& x) {
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    const uint32_t cm = t.c->motionId;
    if (mtMotionIn(cm, MOTIONS_RUNNING_TURN)) return 0;
    if (!BallHolder && mtBall->speed > mtTiredSpeed(p, 5888) && mtAngleDiffAbs(t.dir, mtBall->dir) < 16) return 0;
    const int i8 = pk(FrameStepTable[8]), i16 = FrameStepTable[16];
    const float ax = p->pos[0] + p->vel[0] * float(i16), az = p->pos[2] + p->vel[1] * float(i16);
    // Clear means no opponent within 320 of the ball at the first step, and the person, carried on
    // at the present velocity, still more than 384 from it at the second. Only then does the
    // motion play from frame 0 with 8 frames to the touch, instead of from 4.
    const bool clear = plOppNearestDistSqTo(t.person, mtBall->predX[i8], mtBall->predZ[i8]) > 102400u &&
                       mtDistSqInt(ax, az, mtBall->predX[pk(i16)], mtBall->predZ[pk(i16)]) > 147456;
    x.f = clear ? 0 : 4;
    x.n = 8 - x.f;
    x.k = motFramesAtSpeed(float(x.n), x.s2);
    if (!taiIsFirstToBallPoint(t.person, x.k)) return 0;
    uint32_t b = dirToPred(p, x.k);
    // The ball's predicted direction is used only if it lies nearer to dir than the facing does,
    // so the aim never starts the turn the wrong way.
    if (!(mtAngleDiffAbs(b, t.dir) < mtAngleDiffAbs(p->facing, t.dir))) b = p->facing;
    // For a loose ball an unfit aim is tried again at half the time, then replaced by the facing,
    // which must still leave a turn of 14 or more.
    if (!BallHolder && !stopAimOk(t, b)) {
        b = dirToPred(p, x.k / 2);
        if (!(mtAngleDiffAbs(b, t.dir) < mtAngleDiffAbs(p->facing, t.dir))) b = p->facing;
        if (!stopAimOk(t, b)) {
            b = p->facing;
            if (mtAngleDiffAbs(b, t.dir) < 14) return 0;
        }
    }
    x.b = b;
    x.M = mtAngleAhead(t.dir, b) ? 1 : 0;
    if (!BallHolder) {
        if (mtAngleDiffAbs(p->facing, b) >= 40) return 0;
        // The allowed gap shrinks with speed: 32 at a run of 4096, 16 at 8192. The signed
        // comparison matters because the bound goes below zero at very high speeds.
        if (p->runSpeed > 2048 && int32_t(mtAngleDiffAbs(p->facing, p->moveDir)) >= 48 - p->runSpeed / 256) return 0;
    }
    if (!(p->heldWord & 0x800u) && cm != 17 && cm != 20)
        x.L = p->kickBoost + 4 * resc(p, 2, 14, 20, 40);
    else
        x.L = 3 * resc(p, 2, 21, 27, 40) + p->topSpeed - 937;
    // After these actions the cap is raised and the start frame comes from the full turn level, so
    // n and k must be worked out again. The aim and mirror chosen above stay.
    if (mtMotionIn(p->actionState, {ACT_12_TACKLE, ACT_13_STRIKE, ACT_55_STRIKE_CONTEST, ACT_68_STRIKE_DEFLECT})) {
        x.L += 512;
        x.f = actBallTurnLevel(t.person);
        x.n = 8 - x.f;
        x.k = motFramesAtSpeed(float(x.n), x.s2);
    }
    x.k12 = motFramesAtSpeed(12.0f, x.s2);
    bool stop;
    // The holder stops on a small turn when mirror and foot agree and fb is low. With no holder, a
    // stop needs a ball faster than 3072 running within 32 of the quarter-scale offset from the
    // aim, 12288 to the side given by M.
    if (t.d < 48 && (x.M != 0) == t.foot && t.fb <= 48 && t.person == BallHolder)
        stop = true;
    else
        stop = !(BallHolder || mtBall->speed <= 3072 ||
                 mtAngleDiffAbs(mtBall->dir, x.M == 0 ? b - 12288u : b + 12288u) > 32);
    if (!stop) return reverseTurns(x);

    if (higher(p, x.k, 96)) return actTryDragBackTurn(t.person, t.dir, x.M);
    int m = 65, f = x.f, k = x.k;
    uint32_t aim = b;
    int32_t L = x.L;
    Contact ct = contactAt(p, 65, 0, b, x.M, k);
    int32_t need = needStep(ct.dist, k);
    t.need = need;
    // Pressure is tested before the low need here, the reverse of the order in reverseTurns, so 67
    // wins over 66 when both would apply.
    if (actTurnTowardPressure(t.person, x.k12, t.d) && need > L) {
        m = 67;
        aim = mtAngleStepToward(t.dir, b, uint32_t(motTurnRateForDegrees(67, 12, 45)));
        ct = contactAt(p, 67, 0, aim, x.M, x.k12);
        need = needStep(ct.dist, x.k12);
        f = 0;
        k = x.k12;
    } else if (need < mtTiredSpeed(p, 5632) && !(need >= mtTiredSpeed(p, 4352) && need >= p->runSpeed)) {
        m = 66;
        ct = contactAt(p, 66, 0, b, x.M, k);
        need = needEvent(t.person, ct.dist, 66, f, k, x.s2);
        L += 512;
    }
    t.need = need;
    if (p->runSpeed > need + 2560) return 0;
    // The loose-ball check uses the final motion, aim and timing, so it has to follow the choice
    // between 65, 66 and 67.
    if (!BallHolder && !actMotionMeetsBall(t.person, m, aim, p->runSpeed, x.M, f, k, 8, x.s2, 1)) return 0;
    // Too high a need goes through endTest, which may clear touchMode; too fast a run has already
    // ended with a plain 0.
    if (need > p->runSpeed + 2048 || (need > p->runSpeed && need > L)) return endTest(t);
    const uint32_t tol = p->runSpeed >= mtTiredSpeed(p, 4352) && t.fb < 64 && !actIsTurnMotion(p) ? 16 : 48;
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) > tol || mtAngleDiffAbs(b, ct.pdir) >= 32) return 0;
    startTurn(t.person, m, f, k, x.M, m == 67 ? 152 : 16, 4);
    p->facing = uint16_t(b);
    p->stateWordA = 0;
    p->moveDir = uint16_t(ct.pdir);
    p->runSpeed = p->motionSpeed = need;
    groupA(t.person, m);
    p->wantDir = uint16_t(aim);
    p->auxDir = uint16_t(t.dir);
    p->turnRate = uint16_t(actTurnPerStep(t.person, aim, k));
    p->stateWordB = (t.person == BallHolder ? 0 : 384) + extraOver(p->runSpeed, L);
    t.c->blendFrames = 0;
    return 1;
}

// 10. The touch turns 71, 564, 75, 31 and 84; kGoOn goes to the last turns.
int touchTurns(Close& x, int& k, int& k12) {
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    const uint32_t cm = t.c->motionId;
    // k and k12 are handed back for lastTurns, so both are set before any path that goes on.
    k12 = motFramesAtSpeed(12.0f, x.s2);
    const int m0 = t.forced ? 71 : 564;
    k = actFramesToEventFrom(m0, float(x.r), x.s2);
    if (!taiIsFirstToBallPoint(t.person, k)) return 0;
    bool H;
    if (cm == 65 || (!BallHolder && t.fb >= 64 && mtBall->predSpeed[pk(k)] > 7168))
        H = false;
    else
        H = std::fabs(mtBall->vertSpeed) > 3008.0f || (t.M != 0) != t.foot || t.d >= 70 || higher(p, k, 96) ||
            mtMotionIn(cm, {61, 62, 69, 70}) || (!t.forced && bits(p, 7, 16, 18) + 1 >= 4);
    const int ballSide = mtAngleAhead(p->angleToBall, p->facing) ? 1 : 0;
    // Goes on to the last turns when the ball is well out on the mirror's side or nothing in H
    // asks for a touch.
    if ((ballSide == t.M && mtAngleDiffAbs(p->angleToBall, p->facing) >= 48) || !H) return kGoOn;
    if (higher(p, k, 192)) return 0;
    int m, f;
    // Above height 96 only a pad direction can turn, with 84 and its own 10-frame timing; above
    // 192 the stage has already ended.
    if (higher(p, k, 96)) {
        if (!t.forced) return 0;
        m = 84;
        f = 0;
        k = motFramesAtSpeed(10.0f, x.s2);
        mtMotionStepSpeed(p, 84, 0);
        if (!(predY(k) > BodyPoint[1] - 128.0f)) return 0;
    } else {
        if (t.forced) {
            m = 71;
            f = x.r < 2 ? x.r : 2;
        } else {
            f = 0;
            m = p->runSpeed > mtTiredSpeed(p, 6592) ? 31 : resc(p, 2, 14, 20, 40) > 80 ? 75 : 564;
        }
        // The chosen motion may reach its touch at another step than m0, so the height is tested
        // again for the new k.
        k = actFramesToEventFrom(m, float(f), x.s2);
        if (higher(p, k, 96)) return 0;
    }
    const int Mf = t.M ^ 1;
    const uint32_t D = uint32_t(motTurnRateToEvent(m, 90));
    uint32_t w = mtAngleStepToward(Mf == 0 ? p->facing + D : p->facing - D, p->angleToBall, 20480);
    Contact ct = contactAt(p, m, 0, w, Mf, k);
    int32_t need = needEvent(t.person, ct.dist, m, f, 10, x.s2);
    t.need = need;
    if (need < 2048) return 0;
    if (actTurnTowardPressure(t.person, k12, t.d) && need > t.L4) {
        m = 63;
        w = mtAngleStepToward(t.dir, p->facing, uint32_t(motTurnRateForDegrees(63, 12, 45)));
        ct = contactAt(p, 63, 0, w, Mf, k);
        need = needStep(ct.dist, k);
        t.need = need;
        f = 0;
    }
    if (t.forced && p->runSpeed > need + 2560) return 0;
    const int32_t c = m == 84 ? p->kickBoost * 90 / 100 : p->kickBoost * 30 / 26;
    // Example: L4 6000, c 6000 and a run of 3000 give 5048. The floor of 3584 keeps a slow run
    // from refusing modest needs.
    const int32_t lim = taiMax(taiMin(taiMin(t.L4, c), p->runSpeed + 2048), 3584);
    // A need below 95 percent of the run passes even above the limit, since the turn then slows
    // the person.
    if (need >= p->runSpeed * 95 / 100 && need > lim) return endTest(t);
    if (p->runSpeed > 2048 && mtAngleDiffAbs(ct.pdir, p->moveDir) > 32) return 0;
    if (mtAngleDiffAbs(ct.pdir, p->facing) >= 32) return 0;
    const int step = m == 63 ? 136 : (m == 71 || m == 84) ? 48 : 50;
    startTurn(t.person, m, f, k, Mf, step, 6);
    p->moveDir = uint16_t(ct.pdir);
    p->runSpeed = p->motionSpeed = need;
    p->wantDir = p->auxDir = uint16_t(w);
    p->lookDir = uint16_t(t.dir);
    p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
    groupA(t.person, m);
    p->stateWordB = extraOver(p->runSpeed, p->kickBoost);
    if (m == 63) p->auxDir = uint16_t(t.dir);
    return 1;
}

// 11. The last turns 77, 82 and 67.
int lastTurns(Close& x, int k, int k12) {
    // Uses the mirror as given, where touchTurns flips it, so the signs of the turn are the other
    // way round here too.
    TurnCtx& t = x.t;
    PersonRecord* p = x.p;
    if (higher(p, k, 96)) return actTryDragBackTurn(t.person, t.dir, t.M);
    int m = t.forced ? 77 : 82, f = t.forced ? (x.r < 2 ? x.r : 2) : 0;
    k = actFramesToEventFrom(m, float(f), x.s2);
    const uint32_t D = uint32_t(motTurnRateToEvent(m, 90));
    uint32_t w = (t.M == 0 ? p->facing - D : p->facing + D) & 0xFFFFu;
    Contact ct = contactAt(p, m, 0, w, t.M, k);
    int32_t need = needEvent(t.person, ct.dist, m, f, k, x.s2);
    t.need = need;
    if (actTurnTowardPressure(t.person, k12, t.d) && need > t.L4) {
        m = 67;
        w = mtAngleStepToward(t.dir, p->facing, uint32_t(motTurnRateForDegrees(67, 12, 45)));
        ct = contactAt(p, 67, 0, w, t.M, k);
        need = needStep(ct.dist, k);
        t.need = need;
        f = 0;
    }
    if (p->runSpeed > need + 2048) return 0;
    // The ball's direction at the touch must agree with both the facing and the planned turn, or
    // the foot would swing away from it.
    const uint32_t q = dirToPred(p, k);
    if (mtAngleDiffAbs(q, p->facing) >= 32 || mtAngleDiffAbs(q, w) >= 96) return 0;
    const uint32_t tol = t.fb < 64 && p->runSpeed > 2048 ? 16 : 48;
    if (mtAngleDiffAbs(ct.pdir, p->moveDir) >= tol || mtAngleDiffAbs(ct.pdir, p->facing) >= 32) return 0;
    if (need > p->runSpeed + 2048 || need > p->kickBoost * 30 / 26) return endTest(t);
    // Kept because runSpeed is overwritten below, while stateWordB here measures the excess of the
    // speed before the turn.
    const int32_t before = p->runSpeed;
    startTurn(t.person, m, f, k, t.M, m == 77 ? 40 : m == 67 ? 152 : 50, 6);
    p->moveDir = uint16_t(ct.pdir);
    p->wantDir = uint16_t(m == 82 ? t.dir : w);
    p->auxDir = p->lookDir = uint16_t(t.dir);
    p->turnRate = uint16_t(actTurnPerStep(t.person, w, k));
    p->stateWordB = extraOver(before, p->kickBoost);
    p->runSpeed = p->motionSpeed = need;
    groupA(t.person, m);
    return 1;
}

}  // namespace

int actCloseTurnStage(TurnCtx& t) {
    PersonRecord* p = t.p;
    // 1-2. The cut and the sole drag (pad directions only).
    if (t.forced) {
        bool toSoleDrag = false;
        const int r = cut745(t, toSoleDrag);
        if (r >= 0) return r;
        if (toSoleDrag) {
            // Tried only when the cut asked for it. On failure a slow holder ends here and the
            // others continue.
            if (actTrySoleDrag(t.person, t.dir, t.M, t.s)) return 1;
            if (t.person == BallHolder && p->runSpeed < 2048) return 0;
        }
        // 3.
        if (p->runSpeed <= p->kickBoost && t.d >= 50) t.S = true;
    }
    // 4. From here on the slower pace.
    Close x(t);
    x.r = actBallTurnLevel(t.person) / 2;
    // Halfway between the caller's pace and the base step: 1.4 and 1.0 would give 1.2. The cut and
    // the sole drag above still use the full pace.
    x.s2 = (t.s + sysMotionBaseStep()) * 0.5f;
    x.k = motFramesAtSpeed(float(10 - x.r), x.s2);
    if (t.S && !higher(p, x.k, 96)) {
        const int r = bigTurns(x);
        if (r >= 0) return r;
    }
    // 6. Small turns go to the side touches and stop turns, the rest to the touch and last turns.
    if (t.d < 50 && !t.turnBack) {
        const int r = sideTouches(x);
        if (r >= 0) return r;
        return stopTurns(x);
    }
    int k = 0, k12 = 0;
    // touchTurns must run first even when it starts nothing, because it works out the timing that
    // lastTurns takes over.
    const int r = touchTurns(x, k, k12);
    if (r >= 0) return r;
    return lastTurns(x, k, k12);
}
