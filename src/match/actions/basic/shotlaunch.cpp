// The shot launch: the gauge, the shot power and the kicker's abilities, foot
// and run turned into the ball's speed, lift, curve and spin; the aim bent
// for the curve; the ball kicked and the shot recorded.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>
#include <initializer_list>

#include "match/actions/basic/shotspin.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/passreceiver.h"
#include "match/actions/pass/passkick.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/shot/shotseams.h"
#include "match/actions/shot/shotstate.h"
#include "match/actions/common/routines.h"
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/camera/aireads/kickaim.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/later.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shotclock.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/shotcurl.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "sound/sound.h"

namespace {

// commonEnd clamps to this range last, so the subtractions in powerShot and placedShot may take
// the speed below the floor, even below zero, and ballKick still gets at least 8192.
constexpr int32_t kMinShotSpeed = 8192, kMaxShotSpeed = 45056;
constexpr int32_t kLiftStep = 188;       // vertical speed of one lift unit
constexpr float kPitchHalfX = 13529.0f;  // the flight counts until it leaves the pitch and goal area
constexpr float kPitchHalfZ = 8793.0f;
constexpr float kAimPostX = 14489.0f;    // the curve's aim point behind the goal
constexpr uint32_t kFarShot2 = 21233664u;       // 4608 squared
constexpr uint32_t kNearGoal2 = 16777216u;      // 4096 squared
constexpr uint32_t kLongRange2 = 58982400u;     // 7680 squared

bool inList(int m, std::initializer_list<int> ids) {
    for (int id : ids)
        if (id == m) return true;
    return false;
}
bool in773to779(int m) { return m >= 773 && m <= 779; }
// v x a / b in 64 bits: speeds times percentages pass 32 bits.
int32_t mulDiv(int64_t v, int64_t a, int64_t b) { return b == 0 ? int32_t(v) : int32_t(v * a / b); }

// The working state of one launch. readShot fills it, one of the four shot routines works out the
// speed F and the lift N, and commonEnd kicks with them. D is the aim as a 16-bit angle, W the
// power with 256 as its neutral value, and G the gauge in eighths of kickPower.
struct Shot {
    PersonRecord* p;
    int person, motion;
    // a0 serves as a percent chance and, taken from 99, as part of the bounds of random errors:
    // the bound (99 - a0) / 10 + 6 is 6 at 99 and 11 at 49.
    int32_t a0, a7, a14, a21, b0, b14, g0, c0;
    int32_t fat;
    bool right, strongWeak, hurried;
    int32_t W, G, L, R, c;
    uint32_t D;
    uint16_t T;
    int32_t F = 0, N = 0;
};

// A ball is low at L(k) when its predicted height at frame 0 lies below the
// reach L(k) (y grows downward).
float reach(const PersonRecord* p, int32_t k) { return float(((-148 - shot::bodySize(p)) * k) / 183); }
// With a body size of 35 the scale is exactly 1, so reach(p, 64) is -64 and a ball predicted at
// -50 counts as low.
bool lowAt(const PersonRecord* p, int32_t k) { return mtBall->predY[0] > reach(p, k); }

Shot readShot(int person, int32_t W, uint32_t D, int32_t L) {
    Shot s{};
    s.person = person;
    s.p = mtPerson(uint32_t(person));
    PersonRecord* p = s.p;
    // The gap from the foot's last point, carried one frame, to the ball.
    const double cx = double(BodyPoint[0]) + p->vel[0] - mtBall->predX[0];
    const double cz = double(BodyPoint[2]) + p->vel[1] - mtBall->predZ[0];
    s.c = int32_t(std::sqrt(cx * cx + cz * cz));
    s.motion = p->motion ? int(p->motion->motionId) : 0;
    s.a0 = shot::rescaled(p, 4, 0, 30);
    s.a7 = shot::rescaled(p, 4, 7, 30);
    s.a14 = shot::rescaled(p, 4, 14, 30);
    s.a21 = shot::rescaled(p, 4, 21, 50);
    s.b0 = shot::rescaled(p, 3, 0, 30);
    s.b14 = shot::rescaled(p, 3, 14, 40);
    s.g0 = shot::rescaled(p, 6, 0, 40);
    s.c0 = shot::rescaled(p, 1, 0, 50);
    s.fat = 12 * int32_t(p->tiredness);
    s.strongWeak = shot::weakFoot(p) > 5;
    // False also when the player has no motion, so such a kick takes the weaker-foot path in
    // powerShot unless strongWeak is set.
    s.right = p->motion && int(p->motion->mirror & 1u) == shot::preferredFoot(p);
    s.hurried = (p->passFlags & 1u) != 0;
    s.W = (s.motion >= 206 && s.motion <= 208) ? 216 : W;
    s.D = D & 0xFFFFu;
    s.L = L;
    if (p->controlByte != 0) {
        // From here on the aim and the ball's direction agree for this player, so later tests of
        // one against the other measure only what plLimitKickDir and the sidestep in powerShot
        // changed.
        mtBall->dir = uint16_t(s.D);
        p->kickPower = uint8_t(mtClampInt(actPadKickPower(person), 0, 255));
    }
    // The cap keeps G between 0 and 16: kickPower 72 gives 9. A forced shot counts as a full gauge
    // whatever kickPower holds.
    const int32_t g = p->actionState == ACT_251_FORCED_SHOT ? 128 : mtMinInt(p->kickPower, 128);
    s.G = g / 8;
    // Kept here so that shotCode, which runs after ballKick, still judges the touch from before
    // the kick.
    s.T = mtBall->touchKind;
    s.R = int32_t(std::sqrt(double(p->oppGoalDist2)));
    return s;
}

// The shot's turn measure: fixed for the swung and the square motions, else
// how far the kick turns from the run.
uint8_t turnMeasure(const Shot& s) {
    const int m = s.motion;
    if (inList(m, {10, 12, 208, 226, 230, 248, 249, 252, 257})) return 16;
    if (inList(m, {202, 204, 216, 220, 222, 223, 224, 227, 228, 238, 240, 241, 244, 245, 246, 247, 250, 251, 254, 258}))
        return 0;
    return uint8_t(mtAngleDiffAbs(s.p->moveDir, s.D));
}

// The lofted and chipped shots' length: the gauge, or the goal's distance
// for a pad-led shooter.
int32_t loftLength(const Shot& s) {
    if (s.p->controlByte == 0) return s.G * 816;
    if (aiHolderLevel < 3) return (mtRandomSpread(4) + 8) * s.R / 10;
    return (mtRandomSpread(3) + 6) * s.R / 10;
}

// A wanted length is drawn first, then a lift for it, then actCrossSpeedSearch gives the speed for
// that length and lift. The error E is applied to speed and lift only after the search, so it
// shows as a miss and is not compensated.
void loftedShot(Shot& s) {
    PersonRecord* p = s.p;
    int32_t S = loftLength(s);
    // The draw only lengthens the shot: with the three abilities adding up to 197 the factor is
    // 100 to 199 percent.
    S = mulDiv(S, mtRandom(297 - s.a0 - s.b14 - s.g0) + 100, 100);
    S = mtMaxInt(S, 2048);
    const int32_t S1 = mtMinInt(S, 13465);
    int32_t M = S1 / 416 + mtRandom(198 - s.a0 - s.g0) / 5 + 36;
    M += mtRandom((99 - s.a0) * s.G / 100 + s.L);
    if (lowAt(p, 96) && s.motion != 713) {
        if (s.motion == 218) {
            M = M * (mtRandom(5) + 70) / 100;
        } else if (mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 16) {
            const bool fastRun = p->kickRunSpeed >= 6400 - s.fat || p->runSpeed >= 6400 - s.fat;
            const bool jog = p->kickRunSpeed >= 4352 - s.fat || p->runSpeed >= 4352 - s.fat;
            // A passed draw on g0 - 30 spares a fast runner the deepest cut. He then falls to the
            // jog tier, since its limits are lower: 66 to 70 percent of the lift instead of 58 to
            // 62.
            if (!mtChance(int16_t(s.g0 - 30)) && fastRun) M = M * (mtRandom(5) + 58) / 100;
            else if (jog) M = M * (mtRandom(5) + 66) / 100;
            else M = M * (mtRandom(5) + 72) / 100;
        }
    }
    S = mtMinInt(actCrossSpeedSearch(s.person, s.D, S1, M, -28, 1), 20480);
    mtBall->spin = -2560 - mtRandom(1024);
    // E ends up in thousandths. The additions come before the divisions, so the low ball's full
    // error is the largest: an E of 300 is halved to 150 and can add up to 14.9 percent to speed
    // and to lift, each with its own draw.
    int32_t E = mtRandom(198 - s.b0 - s.b14);
    if (actIsChallenged(s.person)) E = 2 * E + 100;
    E += p->kickRunSpeed / 64;
    if (p->kickBytes[KICK_FLAGS] & 8u) E += 100;
    if (s.motion == 905 || !lowAt(p, 96)) E /= 3;
    E /= 2;
    S = mulDiv(S, mtRandom(E) + 1000, 1000);
    M = mulDiv(M, mtRandom(E) + 1000, 1000);
    if (s.motion == 218) {
        mtBall->curveSide = uint8_t((p->motion ? p->motion->mirror & 1u : 0u) ^ 1u);
        spCurlAmount(s.person);
        // Leaves 48 to 67 percent of the rate that stands after spCurlAmount.
        mtBall->curveCounter = uint16_t(int32_t(mtBall->curveCounter) * 100 / (mtRandom(60) + 150));
        mtBall->spin = mtRandom(1024) + 512;
    } else {
        actSetKickCurve(s.person, s.D, E / 32 + int32_t(p->stateAux));
    }
    s.F = S;
    s.N = M;
}

// Unlike loftedShot this needs no search: the speed follows from length over lift. A length of
// 2048 with a zero draw gives lift 3 + 24 = 27 and speed 2048 * 256 / 27 / 2 = 9709, to which the
// first draw adds steps of 32.
void chipShot(Shot& s) {
    PersonRecord* p = s.p;
    int32_t S = loftLength(s);
    S = mtMaxInt(S, (s.motion == 202 || s.motion == 238) ? 5120 : 2048);
    const int32_t M = S / 640 + mtRandom((99 - s.a0) / 4) + 24;
    int32_t F = mtRandom(198 - s.g0 - s.a0) * 32 + mulDiv(S, 256, M) / 2;
    s.F = mtMinInt(F, 16384);
    s.N = M;
    // A bound of -64 draws -63..0: the backspin is -64..-1.
    mtBall->spin = -64 - mtRandom(-64);
    // With tiredness 0 the limit is 5376, so a run of 6000 drops to 3952 while a run of 5000 is
    // left alone.
    if (p->runSpeed > (448 - int32_t(p->tiredness)) * 12) p->runSpeed -= 2048;
    actSetKickCurve(s.person, s.D, int32_t(p->stateAux) / 2);
}

// The curve of a power shot by its motion (when it is not dipped).
void curveByMotion(Shot& s, float h) {
    PersonRecord* p = s.p;
    BallRecord& b = *mtBall;
    const int m = s.motion;
    auto lowDrive = [&] {
        // The floor works both ways: an F already under 12288 is raised to it. Only a ball moving
        // roughly along the aim takes speed off.
        if (mtAngleDiffAbs(s.D, b.dir) <= 32) s.F = mtMaxInt(s.F - b.speed / 2, 12288);
        b.spin = -256 - mtRandom(256);
    };
    if (inList(m, {250, 252, 246})) {
        b.spin = -2048 - mtRandom(1536);
    } else if (m == 449 || m == 563 || in773to779(m)) {
        lowDrive();
    } else if (m == 458) {
        s.N = mtRandom(16) + 48;
        // The high lift is paid for in speed: 48 units cost 48 * 188 = 9024.
        s.F -= s.N * kLiftStep;
        b.spin = -512 - mtRandom(512);
    } else if (inList(m, {585, 215, 220, 222, 231})) {
        b.spin = mtRandom(1024) + 1024;
    } else if (m == 905) {
        const int32_t w = b.predVertSpeed[0];
        // Upward speed is negative, as in setUpFlight. At -3760 with a zero draw the added lift is
        // (4 + 30) / 4 = 8.
        if (w < -3008) {
            // A quarter of the lift the ball's own fall would give it back.
            s.N += (4 - (mtRandom(3) + 15) * w / 1880) / 4;
        } else {
            lowDrive();
        }
    } else if (m == 232) {
        s.N = mtMaxInt(s.N, 48);
        b.spin = -256 - mtRandom(256);
    } else if (inList(m, {240, 241, 248})) {
        b.spin = -1536 - mtRandom(1024);
    } else {
        bool dipped = false;
        // A hard, already rising strike with the preferred foot on a low ball may lose nearly all
        // its spin and climb instead: lift 30 becomes 36 or 39 and the spin lies between -63 and
        // 0.
        if (s.N > 20 && s.right && s.F > 30720 && h > reach(p, 64)) {
            int32_t k = (shot::param(p, 6) & (1u << 30)) ? s.a14 - 30 : s.a14 - 60;
            if (s.hurried) k -= 20;
            if (p->kickBallDist > 383) k += 20;
            if (b.speed < 4096) k += 20;
            else if (p->kickRunSpeed >= 6400 - s.fat) k -= 20;
            if (mtChance(int16_t(k))) {
                s.N = s.N * (mtRandom(2) + 12) / 10;
                b.spin = -mtRandom(64);
                dipped = true;
            }
        }
        if (!dipped) {
            if (mtChance(int16_t(s.a14)) || mtChance(int16_t(s.g0))) b.spin = -(2 * s.W + 2048) - mtRandom(512);
            else b.spin = -(2 * s.W + 2560) - mtRandom(1024);
        }
    }
}

// S is the strike's own speed, cut and raised step by step, and becomes F once it is scaled by W /
// 256. M is the lift the gauge asks for, L2 the error on top of it. The order matters, since later
// steps read the G, W and S that earlier ones changed.
void powerShot(Shot& s) {
    PersonRecord* p = s.p;
    BallRecord& b = *mtBall;
    const int32_t a0 = s.a0, a14 = s.a14;
    int32_t G = s.G, W = s.W;
    // A full gauge is both faster and steadier: G 16 adds exactly 1280 to the base speed, while G
    // 6 adds 0 to 639 and G 0 gives -768 to 255.
    int32_t S = mtRandom((16 - G) * 64) + (G - 6) * 128 + int32_t(p->kickBaseSpeed);
    const bool across = mtAngleDiffAbs(p->facing, b.dir) > 31 && b.speed > 6144;
    if (across) S -= mulDiv(S, mtRandom((99 - a0) / 10 + 8), 100);
    if (!mtChance(int16_t(s.a7 - 50)) && W > 248) {
        int32_t k = mtClampInt((W - 248) / 2, 5, 10);
        k = mtRandom(k);
        // k is at most 9 after its draw, so this step takes less than 4.5 percent off the speed.
        const int32_t cut = k - k * mtRandom(a0) / 200;
        S -= mtRandom(mulDiv(cut, S, 200));
    }
    if (p->kickBallDist < 320) {
        S = mulDiv(S, mtRandom(s.c0 / 20) + 90, 100);
        G = G * 11 / 10;
    }
    // S is already drawn, so these two raises of G affect only the lift and its error. Together
    // they take 16 to 17 and then to 18.
    if (BallTouchTimer <= float(FrameStepTable[32])) G = G * 11 / 10;
    if (W > 271) S -= mtChance(int16_t(a14)) ? mtRandom(S / 20) : mtRandom(S / 16);
    const float h = b.predY[0], bp = BodyPoint[1];
    if (lowAt(p, 64)) S -= mulDiv(int32_t(std::fabs(h - bp)), S, 1024);
    if (s.right || s.strongWeak) {
        if (!s.hurried) {
            // Draws of 8 or more cost nothing, and a higher a14 makes them likelier. Below that
            // the loss is 8 - r percent, halved when the a0 chance passes: r = 3 keeps 95 or 97.5
            // percent.
            const int32_t r = mtRandom(a14 / 10 + 9), q = r + 92;
            if (q <= 99) S = mtChance(int16_t(a0)) ? mulDiv(S, r + 192, 200) : mulDiv(S, q, 100);
        } else {
            S = mulDiv(S, mtRandom(a14 / 10 + 6) + 80, 100);
        }
    } else {
        S = mulDiv(S, 256 - actAttr3Bonus(s.person, 24), 256);
        S -= s.hurried ? mtRandom(S / 6) : mtRandom(S / 8);
    }
    int32_t n, m;
    if (!s.hurried && mtChance(int16_t(a0))) {
        // n divides the lift, so a good strike stays flatter. With G 16 and W 260, n = 11 and m =
        // 18 give 26, while the other branch with n = 6 and m = 22 gives 58.
        n = mtChance(int16_t(a0 - 40)) ? 11 : 9;
        if (W <= 256) n -= 1;
        if (mtChance(int16_t(a0 - 20))) n += mtRandom(a0 / 25);
        m = mtRandom((99 - a0) / 10 + G / 4) + 18;
    } else {
        n = mtRandom(3) + (W <= 256 ? 5 : 6);
        m = mtRandom((99 - a0) / 10 + G / 2) + 22;
    }
    int32_t M = n > 0 ? m * G / n : m * G;
    if (p->runSpeed > 2048 && mtAngleDiffAbs(p->facing, p->kickWord) > 31) {
        const int32_t turn = int32_t(mtAngleDiffAbs(p->facing, p->kickWord));
        W -= W <= 256 ? turn / 4 : turn / 2;
    }
    int32_t X = 0;
    // Speed carried over from the ball and the run counts only when the player faces the aim and
    // the ball either crosses his run or lies low and slow.
    if (mtAngleDiffAbs(s.D, p->facing) <= 64 && (mtAngleDiffAbs(p->moveDir, b.dir) > 79 || (lowAt(p, 48) && b.speed < 2048)))
        X = b.speed / 8 + p->runSpeed / 2;
    if (p->kickBallDist > 384 && lowAt(p, 48) && BallTouchTimer >= float(taiFramesToSteps(80))) X += 2048;
    else if (BallTouchTimer <= float(FrameStepTable[20])) X -= 3072;
    else if (BallTouchTimer <= float(FrameStepTable[28])) X -= 2048;
    X = mtMinInt(X, 4096);
    if (s.motion == 905 && X > 0) X = 0;
    S += X;
    // The draws stop at the first that fails, so moving a condition changes how many random
    // numbers are used as well as the odds. Success replaces the lift with 24 to 31.
    if ((s.right || s.strongWeak) && mtRandom((99 - a0) / 3 + 4) == 0 && mtChance(int16_t(a0 - 40)) &&
        mtChance(int16_t(a14 - 40)) && W > 250) {
        W += 8;
        M = mtRandom(8) + 24;
    }
    if (actIsChallenged(s.person)) {
        S = mulDiv(S, mtRandom(a14 / 10) + 90, 100);
        if (W > 256) W = (W + 256) / 2;
    }
    // W 256 leaves the speed as it is: W 240 with S 32768 and a zero draw gives 30720.
    int32_t F = mulDiv(W, S, mtRandom((99 - a0) / 10) + 256);
    if (s.hurried) F = mulDiv(F, 256, mtRandom(16) + 272);
    int32_t dash = p->stateAux;
    if (mtAngleDiffAbs(p->moveDir, b.dir) <= 32 && b.speed > 4096 && p->kickRunSpeed > 4352 - s.fat)
        dash += (p->kickRunSpeed - 4352 + s.fat) / 512;
    dash = mtClampInt(dash, 0, 255);
    // Written back because the spin curve set further down takes its strength from stateAux, which
    // now holds the turn plus this run-up share.
    p->stateAux = uint8_t(dash);
    const int32_t K = mtRandom(2 * a14) + 640 + 2 * a14;
    // Past 16, a larger dash costs speed: with a14 50 and a zero draw K is 740, and dash 90 leaves
    // 740 / 814, about 91 percent. A higher a14 raises K and softens the loss.
    if (dash > 16) F = mulDiv(K, F, dash - 16 + K);
    if (p->oppGoalDist2 > kFarShot2 && mtChance(int16_t(a0)) && mtRandom(3) == 0 && mtAngleDiffAbs(s.D, p->refDir) <= 16) {
        const int os = (p->side & 1) ^ 1;
        // SideNearestPair is read straight after this call, and 255 means there is no opponent to
        // avoid.
        if (spPickNearestPairInCone(os, p->pos[0], p->pos[2], s.D, 8, 1048576u) != 255) {
            const uint8_t o = SideNearestPair[os][0];
            const uint32_t toOpp = p->angleTo[o % MT_PERSONS];
            // Off the opponent standing in the line of the shot.
            s.D = (mtAngleAhead(toOpp - s.D, 0) ? s.D - 1024u : s.D + 1024u) & 0xFFFFu;
        }
    }
    int32_t L2 = mtRandom(s.L * 16 / 10);
    L2 += mtRandom((99 - a0) / 10 + W / 32);
    if (mtChance(int16_t(99 - a0))) L2 = (G + 32) * L2 / 48;
    if (across) L2 += mtRandom((99 - a0) / 10 + 6);
    int32_t N = mtMaxInt(M + L2, 10);
    // A foot that misses the ball's place by 26 loses 10 times 80 to 143, so 800 to 1430.
    if (s.c > 16) F -= (mtRandom(64) + 80) * (s.c - 16);
    const float L64 = reach(p, 64);
    // The ball is off the ground but more than 8 below the foot, so the lift is pressed down and
    // part of it turned into speed. For a ball 28 below the foot, lift 30 and zero draws, v is -2
    // and F gains 30 * 32 * 188 / 100 = 1804.
    if (h < L64 && h > bp + 8.0f) {
        const int32_t v = int32_t(float(mtRandom(28) + 30) * (bp + 8.0f - h) / 100.0f + 4.0f);
        F += (mtRandom(30) + 30) * (N - v) * kLiftStep / 100;
        N = v;
    }
    // The opposite case, a ball above the foot, adds lift and costs speed. The listed motions take
    // up to 16 units outright; the others count only what exceeds the error L2 already given.
    if (h < L64 && h < bp - 4.0f) {
        int32_t q = int32_t(bp - 4.0f - h);
        if (inList(s.motion, {449, 563, 905}) || in773to779(s.motion)) {
            q = mtMinInt(q, 16);
            N += q;
            F -= (q / 2) * kLiftStep;
        } else {
            q /= 2;
            if (bp < L64) q /= 2;
            if (q > L2) {
                const int32_t e = q - L2;
                N += e / 4 + mtRandom(99 - a0) * e / 200;
                F -= (e / 2) * kLiftStep;
            }
        }
    }
    bool damped = false;
    if (mtAngleDiffAbs(s.D, b.dir) <= 32 && h < reach(p, 96) && int32_t(p->stateWordC) >= 24576) {
        // Half of the ball's own vertical motion replaces the lift worked out so far, with its
        // minimum of 10: a vertical speed of -3760 gives 10 before the spread.
        N = -(int32_t(b.vertSpeed) / kLiftStep) * 5 / 10;
        N += mtRandomSpread(N / 4);
        damped = true;
    }
    // Must come before curveByMotion, which reads F, N and W from the shot and may change F and N.
    s.F = F;
    s.N = N;
    s.W = W;
    const float vs = b.vertSpeed;
    const MotionHeader* hd = p->motion ? sysMotionGetHeader(s.motion) : nullptr;
    const bool swung = hd && (hd->keepMirror & 1u);
    if (s.N > 32 && mtChance(int16_t(a14 - 30)) && mtAngleDiffAbs(p->facing, s.D) <= 48 &&
        (vs > 1880.0f || (vs < -4512.0f && h < bp - 24.0f)) && !(mtAngleDiffAbs(b.dir, s.D) < 64 && b.speed >= 8192) &&
        (swung || W >= 248)) {
        s.N = mulDiv(s.N, mtRandom((99 - a0) / 10) + 125, 100);
        b.spin = mtRandom(1024) + 2048;
    } else {
        curveByMotion(s, h);
    }
    if (s.motion == 905 && mtAngleDiffAbs(s.D, p->moveDir) <= 32) s.F += p->runSpeed * 5 / 10;
    // The cuts below scale curveCounter as it stands after this call, so they have to follow it.
    actSetKickCurve(s.person, s.D, int32_t(p->stateAux));
    if (s.F < 30720 && actShotOutsideFoot(s.person, s.D))
        b.curveCounter = uint16_t(int32_t(b.curveCounter) * 100 / 130);
    if (damped) b.curveCounter = uint16_t(int32_t(b.curveCounter) * 100 / (mtRandom(100) + 100));
}

// A shot outside the charged shot state (the forced shot, the free kick).
void placedShot(Shot& s) {
    PersonRecord* p = s.p;
    BallRecord& b = *mtBall;
    // Comes first because the curve rate it leaves decides the spin mode below.
    spSetShotCurl(s.person, s.D);
    int32_t G = s.G;
    if (p->controlByte != 0) G = mtMinInt(mtClampInt(actPadKickPower(s.person), 0, 255), 128) / 8;
    const int64_t B = int64_t(mtRandom((16 - G) * 64) + (G + 16) * 64 + int32_t(p->kickBaseSpeed)) * s.W;
    // Raised only after the speed is drawn: an empty gauge still gets some lift, but no extra
    // speed.
    G = mtMaxInt(G, 2);
    const int32_t M0 = (mtRandom((99 - s.a21) / 20 + 5) + 40) * G;
    b.spin = -1024 - mtRandom(1024);
    const int32_t rate = b.curveCounter;
    int mode = 0;
    if (rate < 97 && (mtChance(int16_t(s.a21)) || mtChance(int16_t(s.a14)))) mode = 1;
    else if (p->controlByte != 0 && aiHolderLevel >= 4 && mtChance(90)) mode = 1;
    else if (mtChance(80)) mode = 2;
    // A slower curve rate gets more forward spin: rate 0 adds 2688, and past 96 the term turns
    // negative, where the floor of 512 takes over.
    if (mode == 1) b.spin = mtMaxInt(b.spin + (96 - rate) * 28, 512);
    else if (mode == 2) b.spin = mtClampInt(b.spin + (mtRandom(6) + 16) * 64, 1024, 1408);
    else b.spin = mtClampInt(b.spin + (mtRandom(4) + 12) * 64, 768, 1024);
    int32_t e = (99 - s.a21) / 10 + 10;
    if (s.W >= 256) e = e * s.W / 256;
    const int32_t r = mtRandom(e);
    s.N = M0 / 8 + r;
    // The same r that raises the lift slows the ball by 80 to 143 a unit, so a bad strike goes
    // higher and slower together.
    s.F = int32_t(B / 256) - (mtRandom(64) + 80) * r;
}

// The motion limits, the spin for the speed and the curve's bounds of the
// power and placed shots.
void commonPart(Shot& s) {
    PersonRecord* p = s.p;
    BallRecord& b = *mtBall;
    const int m = s.motion;
    if (m == 254 || m == 775) s.F = mtMinInt(s.F, 24576);
    if (m == 10) s.N = mtMaxInt(s.N, 20);
    if (m == 230) s.F = mtMinInt(s.F, 20480);
    if (m == 773 || m == 774) {
        s.F = mtMinInt(s.F, s.a7 * 10 + (mtAngleDiffAbs(s.D, b.dir) > 111 ? 21504 : 17408));
        s.N = mtRandom(16) + 20;
    }
    // Runs after the motion limits, so the curve grows with the speed those limits allow and not
    // with the raw one.
    actScaleKickSpin(s.person, s.F, s.N);
    // The spin loses 80 at 36864 and 240 at 45056. A charged shot (state 4) is left out.
    if (p->actionState != ACT_4_SHOT && s.F >= 36864) b.spin -= mulDiv(5 * int64_t(s.F) - 163840, 16, 4096);
    const int32_t hi = mtRandom(1024) + 1536;
    if (b.spin >= hi) b.spin = hi - 1;
    // Both bounds are drawn anew for each shot. A spin of -2560 from curveByMotion therefore ends
    // somewhere between -2046 and -1023.
    const int32_t lo = -1024 - mtRandom(1024);
    if (b.spin <= lo) b.spin = lo + 1;
}

int shotCode(const Shot& s) {
    const uint8_t kind = s.p->kickAlter;
    if (kind == 1 || kind == 2) return 12;
    const uint32_t k2 = plDistToOppKeeper(s.person);
    // The nearer of goal and keeper sets the range, so a keeper who has come out makes a long shot
    // count as a near one.
    const uint32_t m = s.p->oppGoalDist2 < k2 ? s.p->oppGoalDist2 : k2;
    if (m < kNearGoal2) return s.T == 11 ? 14 : 4;
    return m >= kLongRange2 ? 7 : 6;
}

void commonEnd(Shot& s, uint8_t kind) {
    PersonRecord* p = s.p;
    BallRecord& b = *mtBall;
    // The height is set before the aim is bent, because setUpFlight and the kick both start from
    // pos.
    b.pos[1] = b.predY[0];
    sndPlayMatchEvent(2);
    p->poseClass = 3;
    s.F = plMinKickSpeed(s.person, s.F);
    int32_t q = (s.a14 + s.a0) / 2;
    if (shot::param(p, 5) & (1u << 30)) q += 30;
    if (s.hurried) q /= 2;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
        // A draw decides whether the shooter allows for his own curve at all; below a power of 240
        // he always does.
        const bool bend = mtChance(int16_t(q + 10)) || s.W < 240;
        if (bend && b.curveCounter != 0) {
            if (s.right && mtChance(int16_t(q - 40))) {
                const double gx = double(kAimPostX) * shot::sign(p) - b.pos[0], gz = b.pos[2];
                const double far2 = gx * gx + gz * gz;
                // The cap is needed because converting a double beyond the 32-bit range to
                // uint32_t is undefined.
                s.D = actCurveAimCorrect(s.person, s.D, s.F, s.N, far2 > 4294967295.0 ? 0xFFFFFFFFu : uint32_t(far2));
            } else {
                s.D = recBallSpinAngle(s.D, actBallFramesToPoint(s.person, s.D, s.F, s.N)) & 0xFFFFu;
            }
        }
    }
    s.F = mtClampInt(s.F, kMinShotSpeed, kMaxShotSpeed);
    // The kick keeps the curve words set above: the kick itself leaves them.
    const int32_t spin = b.spin;
    const uint16_t rate = b.curveCounter;
    const uint8_t side = b.curveSide;
    ballKick(uint32_t(s.person), s.D, s.F, s.N, 0);
    b.spin = spin;
    b.curveCounter = rate;
    b.curveSide = side;
    // Follows the restored curve words so that it starts from this shot's values.
    ballSetSpinFromKickMotion(uint32_t(s.person));
    BallFreeTime = 30.0f;
    ShotClock = taiFramesToSteps(200);
    const int code = kind == 1 || kind == 2 ? 12 : shotCode(s);
    actAfterShot(s.person, code);
    b.contactCountdown = FrameStepTable[8];
    b.state = BALL_RELEASED;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK) plRefCaseNoteKick(s.person, 10);
    else plRefCaseNoteKick(s.person, code != 12 ? 1 : 6);
}

// The flight set-up both aim routines step: the ball's place, the kick's
// direction, speed and lift, the present spin words.
void setUpFlight(uint32_t dir, int32_t speed, int32_t lift) {
    BallRecord& b = *mtBall;
    b.meetX = b.pos[0];
    b.meetY = b.pos[1];
    b.meetZ = b.pos[2];
    b.scratch.x = b.pos[0];
    b.scratch.y = b.pos[1];
    b.scratch.z = b.pos[2];
    b.scratch.dir = uint16_t(dir);
    b.scratch.speed = speed;
    b.scratch.vertSpeed = float(lift * -kLiftStep);
    b.scratch.spin = b.spin;
    b.scratch.curveCounter = b.curveCounter;
    b.scratch.curveSide = b.curveSide;
    b.scratch.state = BALL_RELEASED;
}

bool offPitch(float x, float z) { return std::fabs(x) > kPitchHalfX || std::fabs(z) > kPitchHalfZ; }

}  // namespace

void actShotLaunch(int person, int32_t power, uint32_t dir, int32_t lift) {
    Shot s = readShot(person, power, dir, lift);
    PersonRecord* p = s.p;
    // The limit comes before turnMeasure, which compares the run with the final aim. The result in
    // stateAux is then what the curve calls of each shot kind read.
    s.D = plLimitKickDir(person, s.D) & 0xFFFFu;
    p->stateAux = turnMeasure(s);
    const uint8_t kind = p->kickAlter;
    if (kind == 1) {
        loftedShot(s);
    } else if (kind == 2) {
        chipShot(s);
    } else {
        if (p->actionState == ACT_4_SHOT) powerShot(s);
        else placedShot(s);
        commonPart(s);
    }
    commonEnd(s, kind);
}

int actShotOutsideFoot(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool right = p->motion && int(p->motion->mirror & 1u) == shot::preferredFoot(p);
    // The turn is the signed one the shot start left, from the aim to the meet direction.
    if (!(right || shot::bits(p, 7, 16, 3) + 1 > 6) || int32_t(p->stateWordC) >= 10240) return 0;
    const int mirror = p->motion ? int(p->motion->mirror & 1u) : 0;
    const int dirSide = mtAngleAhead((dir - p->oppGoalDir) & 0xFFFFu, 0);
    if (mtChance(int16_t(shot::rescaled(p, 4, 14, 30) - 30)) && dirSide == mirror)
        return mtAngleAhead((p->refDir - p->oppGoalDir) & 0xFFFFu, 0) != dirSide;
    return 0;
}

// Flies the curving ball from the uncorrected aim and turns the aim back by the angle it drifted:
// aim 1000 and a flight ending at 1300 give 700. The mask wraps a negative result.
uint32_t actCurveAimCorrect(int person, uint32_t dir, int32_t speed, int32_t lift, uint32_t maxDistSq) {
    (void)person;
    BallRecord& b = *mtBall;
    setUpFlight(dir, speed, lift);
    const float sx = b.pos[0], sz = b.pos[2];
    if (offPitch(sx, sz)) return dir & 0xFFFFu;
    for (int frame = 1; frame <= 255; ++frame) {
        ballPredictStep(1);
        // The first 32 steps are not tested, so a start close to the edge cannot end the flight
        // before the curve shows.
        if (frame <= 32) continue;
        if (offPitch(b.scratch.x, b.scratch.z) || mtDistSqExact(sx, sz, b.scratch.x, b.scratch.z) > double(maxDistSq)) break;
    }
    const uint32_t flown = mtAngleTo(sx, sz, b.scratch.x, b.scratch.z);
    return (2 * dir - flown) & 0xFFFFu;
}

// Steps the flight four frames at a time until it passes the target's distance or leaves the
// pitch. The result is a multiple of 4 from 4 to 256, and 256 can also mean the target was not
// reached.
int32_t actBallFramesToPoint(int person, uint32_t dir, int32_t speed, int32_t lift) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    setUpFlight(dir, speed, lift);
    const float sx = b.pos[0], sz = b.pos[2];
    const double target2 = mtDistSqExact(sx, sz, p->targetX, p->targetZ);
    int rounds = 0;
    while (rounds < 64) {
        ballPredictStep(4);
        ++rounds;
        if (offPitch(b.scratch.x, b.scratch.z) || mtDistSqExact(sx, sz, b.scratch.x, b.scratch.z) > target2) break;
    }
    return rounds * 4;
}
