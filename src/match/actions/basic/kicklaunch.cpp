/*
 * Turns the kick prepared on a person's record into a moving ball. The abilities and flags are
 * gathered into one Kick, the kick mode picks a path that fills in direction, distance, speed,
 * lift and curve, and the launch then caps the speed by motion, sets the spin and strikes the
 * ball. Pass and strike paths first work out a good kick, then spoil it with random errors that
 * grow with strain, pressure, haste and the weak foot. The speed search leaves its end point in
 * PassTarget, which the touchline guard needs afterwards. The case notes, pass tally and marker
 * release follow the strike.
 */
#include "match/actions/basic/kicklaunch.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/basic/kickflight.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/passreceiver.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/shot/shotstate.h"
#include "match/ai/markers.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/casepass.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/tally.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "sound/sound.h"

// Set by strikePath to 16 for a lofted strike and 9 for a flat one; the other kick modes here
// leave the last value standing.
uint8_t KickStrikeKind = 0;

namespace {

constexpr float kGoalX = 13465.0f;

// v x (1000 + r) / 1000; a 64-bit product: speeds times per-mille pass 32 bits.
int32_t perMille(int32_t v, int32_t r) { return int32_t(int64_t(v) * (1000 + r) / 1000); }

// The kicker's abilities and the flags of the kick.
struct Kick {
    PersonRecord* p;
    PersonRecord* r;  // the receiver, nullptr none
    int person, motion;
    int32_t A, P, L1, L2, V, W, S, R, T, Q;
    int32_t strain, fat, power;
    bool pressed, hurried, weak, prefFoot;
    uint32_t dir;
    int32_t d, lift, curve, speed;
};

Kick readKick(int person) {
    Kick k{};
    k.person = person;
    k.p = mtPerson(uint32_t(person));
    const PersonRecord* p = k.p;
    k.motion = p->motion ? int(p->motion->motionId) : 0;
    k.A = shot::rescaled(p, 3, 0, 30);
    k.P = shot::rescaled(p, 3, 7, 50);
    k.L1 = shot::rescaled(p, 3, 14, 40);
    k.L2 = shot::rescaled(p, 3, 21, 50);
    k.V = shot::rescaled(p, 1, 0, 50);
    k.W = shot::bits(p, 7, 0, 7);
    k.S = shot::rescaled(p, 6, 0, 40);
    k.R = shot::bits(p, 13, 0, 7);
    k.T = shot::rescaled(p, 4, 7, 30);
    k.strain = p->kickRunGap;  // the turn from the run into the kick, 0..128
    // Tiredness lowers the speed thresholds below: at 50 this is 600, so a run counts as fast from
    // 5800 instead of 6400.
    k.fat = 12 * int32_t(p->tiredness);
    k.pressed = (p->waitCount & 1u) != 0;
    k.hurried = (p->passFlags & 1u) != 0;
    k.prefFoot = !p->motion || int(p->motion->mirror & 1u) == shot::preferredFoot(p);
    k.weak = !k.prefFoot;
    k.power = actKickFootPower(person);
    if (mtNamesPerson(p->targetPerson)) k.r = mtPerson(p->targetPerson);
    // Without a receiver Q is 0, which makes the Q - 50 chances below negative and pulls the
    // arrival cap down.
    k.Q = k.r ? plTeammateAffinity(person, k.r->index) + 1 : 0;
    return k;
}

float ballX0() { return mtBall->predX[0]; }
float ballZ0() { return mtBall->predZ[0]; }

// Steers the direction off the opponents in the lane, turning it at most the limit.
uint32_t steer(Kick& k, uint32_t dir, int32_t laneLen, int32_t d0, uint32_t lo) {
    PersonRecord* p = k.p;
    const uint32_t s = actKickSteerPastOpponents(k.person, dir, laneLen, 0);
    const uint32_t out = mtAngleApproach(s, p->kickDirWord & 0xFFFFu, actKickTurnLimit(d0, lo, 4096)) & 0xFFFFu;
    // The shift keeps its largest value, so a smaller turn never lowers it. The paths read it
    // afterwards to soften or shorten the kick, so steering has to come before them.
    p->kickDirShift = mtMaxInt(p->kickDirShift, int32_t(mtAngleDiffAbs(out, p->kickDirWord)));
    return out;
}

// The touchline guard: a landing beyond the line re-aims inside it.
void touchlineGuard(Kick& k, int32_t inside) {
    // Reads the end point left by the speed search, so it must follow that call. Only the
    // direction changes: a landing at z 8800 is re-aimed at the same x with z pulled in to the
    // inside value, while the speed and PassTarget stay.
    if (std::abs(PassTarget[1]) <= 8729) return;
    const float z = float(PassTarget[1] > 0 ? inside : -inside);
    k.dir = mtAngleTo(ballX0(), ballZ0(), float(PassTarget[0]), z);
}

// Plays modes 2 and 9 and whatever mode the launch does not route elsewhere. It settles aim and
// distance, spoils them, derives an arrival floor M and cap B, searches for a speed that beats the
// receiver to the ball, and finally spoils speed and lift too.
void passPath(Kick& k) {
    PersonRecord* p = k.p;
    const PersonRecord* r = k.r;
    const uint8_t mode = p->kickMode;
    float ax = float(p->passTargetX), az = float(p->passTargetZ);
    k.dir = p->kickDirWord & 0xFFFFu;
    if ((mode == 2 || mode == 9) && r && r->runSpeed < 5888 - k.fat) {
        // A slow receiver is aimed at directly instead of the stored target. When led, he is moved
        // on by his velocity for ballDist / 128 steps, so 10 steps at 1280; otherwise the aim is
        // where he stands.
        const bool lead = int32_t(r->ballDist) < 1024 || mtAngleDiffAbs(r->moveDir, p->refDir) < 49;
        const float t = lead ? float(int32_t(r->ballDist) / 128) : 0.0f;
        ax = r->pos[0] + r->vel[0] * t;
        az = r->pos[2] + r->vel[1] * t;
        k.dir = mtAngleTo(ballX0(), ballZ0(), ax, az);
    }
    int32_t d = mtDistExact(ballX0(), ballZ0(), ax, az);
    if (mode == 2 || mode == 9) p->contactDist = 0;
    // The undisturbed distance is kept for the turn limit, so the pressure spread on the next line
    // cannot change how far the kick may be steered.
    const int32_t d0 = d;
    if (k.pressed) d += mtRandomSpread(((mtRandom((99 - k.A) / 10) + 10) * d) / 100);
    k.dir = steer(k, k.dir, mtMaxInt(r ? int32_t(r->ballDist) : 0, d), d0, 3072);
    // Direction and distance errors.
    int32_t e = 10 * (99 - k.A), s = 0;
    if (k.weak) e += actAttr3Bonus(k.person, mtRandom(5 * k.A));
    if (k.hurried) {
        s = 200 - mtRandom(2 * k.V);
        e += 1280 - mtRandom(3 * k.V);
    }
    // Strain widens the angle error by 16 per unit and the distance error by half a per mille:
    // strain 32 adds 512 and 16.
    e += 16 * k.strain;
    s += k.strain / 2;
    if (k.weak) s += actAttr3Bonus(k.person, s);
    if (k.pressed && !mtChance(int16_t(k.Q - 50))) {
        e += 1246 - 10 * k.A;
        s = 100 - mtRandom((99 - k.A) / 2);
    }
    k.dir = plLimitKickDir(k.person, mtAngleWrap(int64_t(k.dir) + mtRandomSpread(e)));
    // Passes err mostly short. Just an unhurried kick with the preferred foot can err long, on one
    // draw result of mtRandom(3).
    const bool longer = !k.hurried && k.prefFoot && mtRandom(3) == 0;
    d = perMille(d, longer ? mtRandom(s) : -mtRandom(s));
    // Arrival floor M and its cap B.
    const bool close = r && plOppNearestDistSqTo(k.person, r->pos[0], r->pos[2]) < 2359296u;
    int32_t M, B;
    // For an unpressed, barely strained pass M jumps from 6656 to 7168 at d 1024 and then rises
    // with half the extra distance: d 3072 gives 8192, plus the foot's power. An opponent within
    // 1536 of the receiver raises both floor and cap.
    if (p->contactDist == 0 && !k.pressed && k.strain < 48) {
        M = (d < 1024 ? 6656 : (d - 1024) / 2 + 7168) + k.power;
        B = k.power + 8704;
        if (close) {
            M += 5 * k.P + 1024;
            B += 5 * k.P + 512;
        }
    } else {
        M = 160 * d / 144 + k.power / 2 + (close ? 6144 : 5632);
        B = k.power + 9216;
    }
    // Affinity shifts the cap around a neutral Q of 50: Q 80 adds 600, Q 0 takes off 1000.
    B += 4 * (5 * k.Q - 250);
    M -= 128 * p->kickDirShift;
    const uint32_t zAxis = mtAngleDiffAbs(k.dir, 16384);
    // A ball played mostly across the pitch to a receiver already near the touchline gets a much
    // lower arrival floor, as does one to a throw-in taker.
    if (r && (r->actionState == ACT_44_THROW_IN || ((zAxis <= 32 || zAxis >= 96) && std::fabs(r->pos[2]) > 7961.0f))) M -= 4608;
    if (p->contactDist == 0) {
        if (mtChance(int16_t(k.A - 40)) && r &&
            (plPosInPenaltyArea(r->index, uint8_t(r->side)) || (r->oppGoalDist2 < 16777216u && mtAngleDiffAbs(k.dir, mtBall->prevDir) < 49))) {
            M += 512 + 10 * k.P;
            B += 10 * k.P;
        }
    } else if (d < 4096 && mtChance(int16_t(k.A - 40)) && r &&
               mtDistSqExact(ax, az, kGoalX * float(shot::sign(p)), 0.0f) <= 21233664.0) {
        M = mtMinInt(M, r->speedCap + 2048);
    }
    if (k.pressed) {
        B += mtRandom(25 * (99 - k.A)) - 512;
        B -= mtRandom(99 - 5 * k.W) / 2;
    }
    if (k.hurried) {
        B += mtRandom(15 * (99 - k.A)) - 1024;
        B -= mtRandom(3 * (33 - k.W)) / 2;
    }
    if (p->contactDist != 0 && d < 3072 && B > 9472 - k.fat && mtAngleDiffAbs(k.dir, p->refDir) < 17)
        B = k.power + 14336;
    else if (p->contactDist >= 512)
        B = mtMinInt(B, k.power + 18432);
    // A badly strained kick that fails its accuracy chance loses the whole cap built above; for P
    // 60 it becomes 4140.
    if (k.strain < 80 || mtChance(int16_t(k.A - 40)) || k.motion == 232)
        B = mtMaxInt(B, 2048);
    else
        B = 5 * (k.P + 768);
    // The floor must not pass the cap, since the speed search takes M as the arrival speed that
    // ends it at once.
    M = mtMinInt(M, B);
    // Lift.
    k.lift = actKickLift(k.person, d, 384 + k.P);
    if (k.pressed && k.strain <= 64) k.lift += 4 + mtRandom(k.A / 10);
    // Reaction frames.
    int32_t kf = p->contactDist / 128 - d / (mtRandom(2 * (99 - k.A)) + 768) - k.P / 5;
    kf -= mtRandom((99 - k.A) / 5);
    kf += 12 + mtRandom((99 - k.P) / 20);
    if (k.hurried) kf -= 4 + 2 * mtRandom((99 - k.A) / 10);
    int32_t u = 0, rsp = 0;
    if (r) {
        u = int32_t(mtAngleDiff(r->moveDir, mtAngleTo(r->pos[0], r->pos[2], ax, az)));
        u /= r->runSpeed > 4352 - k.fat ? 4 : 8;
        rsp = r->runSpeed;
    }
    // The frames kf count in full at a distance of 4096 and by half at 2048. A standing receiver
    // adds 12 when fat is 0, one running at 6400 adds nothing. The sum is converted to steps
    // because the search counts flight steps.
    const int32_t reaction = taiFramesToSteps(int32_t(int64_t(kf) * d / 4096) + u + (6400 - rsp - k.fat) / 512);
    int32_t maxSpeed = 28672 + k.power;
    if (k.strain > 31) maxSpeed -= 128 * (k.strain / 4) + 400;
    if (k.pressed) {
        maxSpeed = maxSpeed - 2 * maxSpeed / 10 - 96 * mtRandom((99 - k.A) / 5 + 8);
        maxSpeed -= mtRandom(99 - 4 * k.W) / 2 + 1024;
    }
    if (k.hurried) {
        maxSpeed -= 96 * (mtRandom((99 - k.A) / 5 + 8) + 16);
        maxSpeed -= mtRandom(99 - 4 * k.W) / 2;
    }
    // A ball rising fast limits the strike: at -3504 the limit drops by 1000 + 2048.
    if (mtBall->vertSpeed < -1504.0f) maxSpeed -= int32_t(-1504.0f - mtBall->vertSpeed) / 2 + 2048;
    M -= mtRandom(99 - k.A) * M / 1000;
    // This is the receiver speed assumed by the search, not his measured one. A less accurate
    // kicker can draw a higher value, which shortens the time allowed and so tends to make him hit
    // harder.
    int32_t rs = 6400 + k.power / 4 - k.fat + mtRandom(32 * p->kickDirShift + 12 * (99 - k.A));
    if (k.hurried) rs += mtRandomSpread(2048 / (k.V / 10 + 1));
    k.curve = 256 - mtRandom(512);
    // Without a receiver the kicker himself stands in, because the search needs a valid position
    // to time against.
    k.speed = actKickSpeedForReceiver(k.person, r ? r->index : k.person, k.dir, k.curve, maxSpeed, M, rs, M + 2 * d, d,
                                      reaction, k.lift, 0);
    touchlineGuard(k, 8665 - mtRandom(64));
    // Speed error.
    int32_t rr;
    if (!actIsChallenged(k.person)) {
        rr = mtRandom(99 - k.A);
        if (k.weak) rr += actAttr3Bonus(k.person, 64);
    } else {
        rr = 2 * mtRandom(198 - k.A - k.S) - k.V + 199;
        if (k.weak) rr += actAttr3Bonus(k.person, 60);
    }
    if (p->kickRunSpeed > 6400 - k.fat) rr += (p->kickRunSpeed - 6400 + k.fat) / 32;
    if (k.pressed) rr += 50 + mtRandom(99 - k.A);
    const bool pair = mtChance(int16_t(k.Q - 50));
    if (!(pair && mtChance(int16_t(k.A)))) rr += 2 * (k.strain + (k.pressed ? 30 : 0));
    int32_t eps;
    // Upward is negative, so this asks whether the ball is no higher than the scaled height of
    // 144. The error then grows with speed: 14336 with rr 200 gives 100 per mille. A high ball
    // struck under heavy strain gets an error that ignores the speed.
    if (!(mtBall->predY[0] < float(shot::heightFor(p, 144)) * -1.0f) || k.strain < 80)
        eps = int32_t(int64_t(k.speed) * rr / 28672);
    else
        eps = (mtRandom(99 - k.A) + 150) * rr / 100;
    if (k.motion == 774 || k.motion == 775) eps += 100;
    eps = mtMinInt(eps, 500);
    if (k.prefFoot && !k.hurried && mtChance(int16_t(k.P - 40)))
        k.speed = perMille(k.speed, mtRandomSpread(eps / 2));
    else
        k.speed = perMille(k.speed, -mtRandomSpread(eps));
    k.lift = perMille(k.lift, mtRandomSpread(eps / 2));
    k.d = d;
}

// Same order as passPath, but measured from the ball's present position and with a strict speed
// search. h and f gather reaction frames, rs the assumed receiver speed and M the arrival floor;
// lofted and flat strikes differ mainly in how they adjust these.
void strikePath(Kick& k, bool lofted) {
    PersonRecord* p = k.p;
    const PersonRecord* r = k.r;
    const float tx = float(p->passTargetX), tz = float(p->passTargetZ);
    int32_t d = mtDistExact(mtBall->pos[0], mtBall->pos[2], tx, tz);
    k.dir = steer(k, p->kickDirWord & 0xFFFFu, d, d, 2048);
    const bool steered = k.dir != (p->kickDirWord & 0xFFFFu);
    // A steered loft is played shorter, by at most a quarter: d 8192 with a shift of 16 loses
    // 1024.
    if (lofted) d -= mtMinInt(d / 4, 64 * p->kickDirShift);
    const int32_t x = k.pressed ? mtRandom((mtRandom((99 - k.A) / 10) + 10) * d / 100)
                                : mtRandom(mtRandom((99 - k.A) / 10) * d / 50);
    int32_t e = 10 * (99 - k.A), h = (99 - k.P) / 5, s = 0;
    if (k.weak) {
        h += actAttr3Bonus(k.person, 4 - mtRandom(k.V / 20));
        e += lofted ? actAttr3Bonus(k.person, 2048 - mtRandom(10 * k.A)) : actAttr3Bonus(k.person, 1024 - mtRandom(5 * k.A));
    }
    if (k.hurried) {
        h += mtRandom(k.V / 20) - 4;
        s = 200 - mtRandom(2 * k.V);
        e += 1280 - mtRandom(3 * k.V);
    }
    e = (e + 16 * k.strain) & 0xFFFF;
    s += k.strain / 2;
    if (k.weak) s += actAttr3Bonus(k.person, s);
    if (k.pressed && !mtChance(int16_t(k.Q - 50))) {
        e += 1246 - 10 * k.A;
        s += 100 - mtRandom(k.Q);
    }
    // The factor is 32 for motions 773 to 775, so their angle error range doubles; for others it
    // is unchanged.
    k.dir = plLimitKickDir(k.person, mtAngleWrap(int64_t(k.dir) + mtRandomSpread(e * actKickMotionFactor(k.person) / 16)));
    const bool shorter = !k.hurried && k.prefFoot && mtRandom(3) == 0;
    d = perMille(d + x, shorter ? -mtRandom(s) : mtRandom(s));  // these kicks err mostly long
    h -= mtRandom(k.strain / 16);
    h -= d / (mtRandom(2 * (99 - k.A)) + 1024);
    k.lift = actKickLift(k.person, d, 384);
    if (k.pressed && k.strain <= 64 && mtAngleDiffAbs(p->facing, mtBall->dir) > 63) k.lift += 2 + mtRandom(k.A / 10);
    const uint32_t rMove = r ? r->moveDir : k.dir;
    const int32_t rBase = r ? r->speedCap : 6400 - k.fat, rRun = r ? r->runSpeed : 0;
    // A receiver already running along the kick's line gets 3 frames less. Otherwise slowness and
    // turning add time: 4096 below his cap and an angle of 64 add 4 + 2 frames.
    int32_t f = (rRun > (6400 - k.fat) / 2 && mtAngleDiffAbs(rMove, k.dir) < 33)
                    ? h - 3
                    : h + (rBase - rRun) / 1024 + int32_t(mtAngleDiffAbs(rMove, k.dir)) / 32;
    int32_t maxSpeed = 30720 + 2 * k.power - mtRandom(14 * (99 - k.W));
    const int32_t y = d / (k.A / 40 + 64);
    int32_t rs = y + mtRandom(y);
    rs += mtChance(int16_t(k.Q)) ? rBase - 192 : rBase - 256 + mtRandom(32 * p->kickDirShift + 12 * (99 - k.A));
    const int32_t turn = int32_t(mtAngleDiffAbs(k.dir, p->refDir));
    // v is 0 for a turn of 0 or 128 and peaks at 64 for a turn of 64, so it measures how far
    // sideways of refDir the kick goes.
    const int32_t v = 64 - std::abs(64 - turn);
    const int32_t sgn = shot::sign(p);
    int32_t M;
    if (lofted) {
        const bool low = k.R < 80 && !mtChance(int16_t(k.A - 60));
        const int32_t Lp = k.L1 + (low ? 3072 : 2048) + 2 * k.L2;
        // Longer lofts go higher: with L1 50, L2 50 and the low case, Lp is 3222, so a d of 12888
        // adds 2 before the random cut. The floor of 1 keeps the divisor positive.
        k.lift += d / mtMaxInt(2 * Lp - mtRandom(2 * k.A), 1);
        k.lift += mtRandom(8);
        const bool low2 = k.R < 80 && !mtChance(int16_t(k.A - 60));
        k.lift += low2 ? 10 + mtRandom(k.A / 20) : 16 + mtRandom(k.A / 10);
        if (steered) d += 4 + k.A / 20;
        // This bounds the lift just for the search inputs so far; haste, pressure and the closing
        // error can still move it outside 24..80.
        k.lift = mtClampInt(k.lift, 24, 80);
        if (k.prefFoot) {
            const bool fast = p->kickRunSpeed > 6656 - k.fat && !mtChance(int16_t(k.A - 30));
            k.curve = (fast ? -2560 : -3584) - mtRandom(1024);
            if (mtChance(int16_t(k.A - 20))) k.curve += -512 - mtRandom(512);
        } else {
            k.curve = -2560 - mtRandom(1024);
        }
        if (!mtChance(int16_t(k.A - 40)) || k.weak || p->kickRunSpeed > 4864 - k.fat) {
            M = 15 * k.power / 10 + mtRandom(2048) + 256 * (18 - p->kickDirShift) + rBase;
        } else {
            M = 15 * k.power / 10 + d / 2 - 256 * p->kickDirShift - 10 * k.A - 1058 + mtRandom(10 * (99 - k.A)) + rBase;
            M += mtRandom(2048);
        }
        if (p->contactDist < 1536) M += 1024;
        // For a target wider than the kicker and far out, a lower assumed speed, more frames and a
        // lower floor all let the search settle on a softer ball, and the distance is cut by 512.
        if (std::fabs(tz) > std::fabs(p->pos[2]) && std::fabs(tz) > 5657.0f) {
            rs -= 32 * (16 + v);
            M -= 32 * (64 + v);
            f += 8 + v / 16;
            if (d > 8192 && (p->waitCount & 2u)) M -= 1024;
            if (d > 2048) d -= 512;
        } else {
            M += 8 * v;
        }
    } else {
        // Motion 232 is exempt because actKickLift gives it a lift of at least 48, which this cap
        // would undo.
        if (k.motion != 232) k.lift = mtMinInt(k.lift, 24);
        M = rBase + 1946 + 16 * turn - 30 * k.A + k.power / 2;
        if (k.hurried) M -= 1024;
        if (p->contactDist < 1536 && p->contactDist < d / 2) M += 512;
        int32_t g = mtClampInt(d - 2048, 0, 6144);
        g -= mtRandom(k.A) * g / 200;
        k.curve = 1024 - mtRandom(1024);
        if ((p->waitCount & 2u) ||
            (turn >= 14 - d / 2048 && std::fabs(tz) > std::fabs(p->pos[2]) && std::fabs(tz) > 6681.0f)) {
            rs -= 512;
            M -= 32 * v;
        } else if (turn < 24) {
            M += 7 * g / 10;
        } else {
            g += 16 * v;
            const double gd = mtDistSqExact(tx, tz, kGoalX * float(sgn), 0.0f);
            // The squares are distances of 4608 and 3072 from the goal-line centre: beyond the
            // first the ball is allowed more time, inside the second it is driven harder.
            if (gd > 21233664.0) {
                f += v / 12;
                rs -= 12 * v;
            } else if (gd < 9437184.0) {
                rs += 1024;
                M += 2048 + 20 * k.P + g;
            } else {
                M += g;
            }
        }
    }
    // With d 8000 and a maxSpeed of 30720 the search starts at 2000 + 18560 = 20560. It is taken
    // before pressure cuts maxSpeed, so it can lie above the final limit; the search still flies
    // that first try.
    const int32_t start = d / 4 + mtMaxInt(mtMinInt(2 * d + 2560, maxSpeed - 4096), 8192);
    int32_t a = k.hurried ? mtRandom((99 - k.A) / 16 + 2) : 0;
    if (k.pressed) {
        maxSpeed = maxSpeed - 2 * maxSpeed / 10 - 96 * mtRandom((99 - k.A) / 5 + 8);
        maxSpeed -= mtRandom(99 - 4 * k.W) / 2 + 1024;
        if (k.strain > 31) a += mtRandom((99 - k.A) / 16 + 2);
    }
    k.lift += mtMinInt(a, k.lift);
    if (!lofted && d > 7168 && mtChance(int16_t(k.A - 40))) k.lift = k.lift * 12 / 10;
    if (mtBall->vertSpeed < -1504.0f) maxSpeed -= int32_t(-1504.0f - mtBall->vertSpeed) / 2 + 2048;
    if (!mtChance(int16_t(k.A - 20))) M += mtRandom(mtRandom(99 - k.A) * M / 1000);
    M = mtMinInt(M, 22528);
    // The strict flag means that beating the receiver is not enough: the ball must also arrive
    // faster than M - 4096, unless the speed limit is reached.
    k.speed = actKickSpeedForReceiver(k.person, r ? r->index : k.person, k.dir, k.curve, maxSpeed, M, rs, start, d,
                                      taiFramesToSteps(f), k.lift, 1);
    touchlineGuard(k, 8473 - mtRandom(256));
    const bool challenged = actIsChallenged(k.person) != 0;
    int32_t rr;
    if (lofted)
        rr = (!challenged && !(!mtChance(int16_t(k.A - 10)) && p->kickRunSpeed > 6400 - k.fat))
                 ? mtRandom(297 - 2 * k.A - k.L1)
                 : 2 * mtRandom(198 - k.A - k.L1) - k.V + 199;
    else
        rr = !challenged ? mtRandom(99 - k.A) : 2 * mtRandom(99 - k.A) - k.V + 199;
    if (k.weak) rr += actAttr3Bonus(k.person, 100);
    if (k.pressed) rr += 50 + mtRandom(99 - k.A);
    const int32_t T0 = lofted ? 4352 : 6400;
    // Run-up speed costs a loft sooner: at 6400 and no tiredness it adds 64 here, while a flat
    // strike adds nothing.
    if (p->kickRunSpeed > T0 - k.fat) rr += (p->kickRunSpeed - T0 + k.fat) / 32;
    const bool pair = mtChance(int16_t(k.Q - 50));
    if (!(pair && mtChance(int16_t(k.A)))) rr += 2 * (k.strain + (k.pressed ? 30 : 0));
    if (k.motion == 774 || k.motion == 775) rr += 100;
    int32_t eps = lofted ? int32_t(int64_t(k.speed) * rr / 28672)
                         : int32_t(int64_t(k.speed) * (rr * actKickMotionFactor(k.person) / 16) / 28672);
    eps = mtMinInt(eps, 500);
    const bool up = k.prefFoot && !k.hurried && mtChance(int16_t(k.P - 40));
    if (lofted)
        k.speed = perMille(k.speed, up ? mtRandom(eps / 4) : -mtRandom(eps / 4));
    else
        k.speed = perMille(k.speed, up ? mtRandomSpread(eps / 2) : -mtRandom(eps));
    k.lift = perMille(k.lift, mtRandomSpread(eps / 2));
    KickStrikeKind = lofted ? 16 : 9;
    k.d = d;
}

// The landing point d along the direction and the team-mate nearest it.
void landAlong(Kick& k) {
    PassTarget[0] = int32_t(mtBall->pos[0]) + mtCosMul(k.dir, k.d);
    PassTarget[1] = int32_t(mtBall->pos[2]) + mtNegSinMul(k.dir, k.d);
}

// Applied after the errors, so no random draw can push a motion past its limit. In the default
// case height costs speed: a lift of 40, up or down, lowers 29696 to 27816.
int32_t speedCap(const Kick& k, int32_t speed, uint8_t mode) {
    const int32_t l = std::abs(k.lift);
    switch (k.motion) {
        case 395: return mtClampInt(speed, 12288, 22528);
        case 578: return mtClampInt(speed, 10240, 20480);
        case 179: case 181: case 397: return mtMinInt(speed, 16384);
        case 180: return mtMinInt(speed, 17408);
        case 11: case 203: case 236: return mtMinInt(speed, 20992);
        case 37: case 220: case 222: case 254: case 305: case 360: case 445: case 549: case 584: case 585:
            return mtMinInt(speed, 19968);
        case 223: case 229: case 230: case 446: return mtMinInt(speed, mode == 5 ? 24576 : 18944);
        case 231: case 517: speed = actKickSpeedFromBall(k.person, speed, k.lift, 10240, 6144); [[fallthrough]];
        case 208: case 209: case 215: case 224: case 225: case 227: return mtMinInt(speed, mode == 5 ? 28672 : 24576);
        case 457: case 835: case 870: return actKickSpeedFromBall(k.person, speed, k.lift, 4096, 6144);
        case 838: case 844: return mtMinInt(actKickSpeedFromBall(k.person, speed, k.lift, 2048, 6144), 16384);
        case 232: return mtMinInt(speed * 8 / 10, 12288);
        case 687: return k.weak ? mtMinInt(speed, mode == 5 ? 24576 : 18944) : mtMinInt(speed, 24576);
        case 775: case 777: case 779: case 449: return mtMinInt(speed, 23552);
        case 396: case 399: case 515: case 563: case 773: case 774: case 776: case 778:
            // Sending the ball almost straight back along its own path, more than 111 off its
            // direction, allows the higher limit.
            return mtMinInt(speed, (mtAngleDiffAbs(k.dir, mtBall->dir) > 111 ? 25600 : 22528) + 10 * k.T);
        case 201: case 580: return mtMinInt(speed, 32768 - 47 * l);
        case 207: case 213: case 216: case 217: return mtMinInt(speed, 30720 - 47 * l);
        case 226: return mtMinInt(speed, 28672 - 47 * l);
        case 577:
            // A fast strike is held to eight tenths of the ball's own speed but not below 12288: a
            // ball at 20000 allows 16000, one at 10000 allows 12288.
            if (speed > 12288) return mtMaxInt(mtMinInt(speed, mtBall->speed * 8 / 10), 12288);
            return speed;
        default: return mtMinInt(speed, 29696 - 47 * l);
    }
}

}  // namespace

// The limit is inversely proportional to length, which keeps the sideways shift at the far end
// roughly constant: 4096 at d 2048, 2048 at d 4096, before lo and hi bound it.
uint32_t actKickTurnLimit(int32_t d, uint32_t lo, uint32_t hi) {
    if (d <= 0) return hi;  // no length to share the turn over
    const int32_t t = 8388608 / d;
    return uint32_t(mtClampInt(t, int32_t(lo), int32_t(hi)));
}

// The mode may be rewritten first and then decides both the path and the bookkeeping after the
// strike. Spin and curve must be on the ball before the aim is corrected, and the corrected
// direction is what ballKick gets.
void actKickLaunch(int person) {
    Kick k = readKick(person);
    PersonRecord* p = k.p;
    // The requested mode is kept because a loft without a receiver falls back to mode 6, yet still
    // gets its extra lift further down.
    const uint8_t asked = p->kickMode;
    if (!k.r && p->kickMode != 5 && p->kickMode != 8) p->kickMode = 6;
    if ((p->kickMode == 3 || p->kickMode == 7) && (k.motion == 397 || k.motion == 774 || k.motion == 775))
        p->kickMode = 1;
    const uint8_t mode = p->kickMode;
    if (mode == 1 || mode == 4) {
        strikePath(k, false);
    } else if (mode == 3 || mode == 7) {
        strikePath(k, true);
    } else if (mode == 5) {
        k.dir = p->kickDirWord & 0xFFFFu;
        // The distance follows the kicker's offset from the pitch's long axis, up to kickDist but
        // at least 2048, so an offset of 1200 still gives 2048.
        k.d = mtMaxInt(mtMinInt(int32_t(std::fabs(p->pos[2])), p->kickDist), 2048);
        k.curve = 256 - mtRandom(512);
        // The cap also covers a failed search, which returns 65280.
        k.speed = mtMinInt(actKickSpeedForCarry(person, k.d, 14336 + mtRandom(8192) + 2 * k.P, k.curve), 29696);
        landAlong(k);
        k.lift = actKickLift(person, k.d, 480);
        p->targetPerson = uint8_t(plOwnNearestOther(person));
    } else if (mode == 6 || mode == 8) {
        if (mode == 8) {
            k.dir = p->kickDirWord & 0xFFFFu;
            k.d = p->kickDist;
            const int32_t t = int32_t(mtAngleDiffAbs(k.dir, p->refDir));
            p->contactDist = t <= 32 ? 512 : 0;
            k.speed = mtMinInt(actKickSpeedForCarry(person, k.d, (t + 448) * 16 + k.d, 0), 30720);
        } else {
            k.speed = 16384;  // the automatic kick: a fixed push 4096 on
            k.d = 4096;
            k.dir = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY
                        ? mtAngleApproach(actKickSteerPastOpponents(person, p->kickDirWord, k.d, 0),
                                          p->kickDirWord & 0xFFFFu, 4096) & 0xFFFFu
                        : mtBall->dir;
        }
        k.lift = actKickLift(person, k.d, 384);
        if (asked == 3 || asked == 7) {
            const int32_t lift = k.lift + k.d / (2048 + mtRandom(1024));
            k.lift = mtClampInt(lift + 16 + mtRandom(16), 32, 80);
        }
        k.curve = 256 - mtRandom(512);
        landAlong(k);
        // The side is sorted around the landing point before the nearest person is picked, and
        // PassTarget has just been set by landAlong for it.
        spSortSideByDistTo(p->side, float(PassTarget[0]), float(PassTarget[1]), 0);
        p->targetPerson = uint8_t(plOwnNearestOther(person));
    } else {
        passPath(k);
    }
    // The kick-delay clock the hand-over waits on.
    BallTouchTimer = -float(FrameStepTable[2]);
    if (k.pressed) BallTouchTimer -= float(taiFramesToSteps(mtRandom(3)));
    if (k.motion == 179 || k.motion == 180 || k.motion == 181 || k.motion == 397 || k.motion == 577 || k.motion == 578)
        BallTouchTimer -= float(FrameStepTable[4]);
    if (k.motion == 687) BallTouchTimer -= float(FrameStepTable[2]);
    k.speed = speedCap(k, k.speed, mode);
    // Spin side and rate.
    uint8_t side;
    // A nearly straight kick takes its spin side from the motion's mirror bit. Otherwise the
    // 16-bit difference wraps and tells which way the kick turns: direction 1000 against facing
    // 65000 is 1536, so side 1.
    if (mtAngleDiffAbs(k.dir, p->facing) < 24)
        side = uint8_t((p->motion ? p->motion->mirror : 0) ^ 1u);
    else
        side = uint16_t(k.dir - p->facing) <= 32768 ? 1 : 0;
    const int32_t spinRate = 88 + mtRandom(40);
    mtBall->pos[1] = mtBall->predY[0];
    // Every kick curls: the spin goes on first so the aim is bent against it
    // and the ball comes back onto its line over the kick's length.
    mtBall->spin = k.curve;
    mtBall->curveSide = side;
    mtBall->curveCounter = uint16_t(spinRate);
    const int64_t reach2 = int64_t(k.d) * k.d;  // a long kick's length squared passes 32 bits
    k.dir = actCurveAimCorrect(person, k.dir, k.speed, k.lift, reach2 > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(reach2));
    ballKick(uint32_t(person), k.dir, k.speed, k.lift, 0);
    ballSetSpinFromKickMotion(uint32_t(person));
    KickMomentTimer = FrameStepTable[8];
    mtBall->reachCountdown = FrameStepTable[8];
    mtBall->state = BALL_RELEASED;
    const uint8_t target = p->targetPerson;
    if (mode == 5) {
        ballNoteToucher(0);
        // Replaces the step count the carry search left in this field. Mode 5 notes no pass and
        // tallies none, although a nearest person was stored as target.
        mtBall->possessionCountdown = 1;
        plRefCaseNoteKick(person, plGetFieldZone(uint8_t(person)) == 4 ? 7 : 1);
    } else if (mode == 3 || mode == 7) {
        plRefCaseNotePass(person, target, 4, 1);
        if (mtNamesPerson(target)) mtTallyPass(person, target);
        ballNoteToucher(1);
        aiReleaseMarkersOf(target);
        mtMarkKickMoment();
    } else {
        int32_t c = mode == 1 ? 4 : mode == 2 ? 2 : mode == 4 ? 3 : 1;
        if (mtNamesPerson(target)) {
            const PersonRecord* r = mtPerson(target);
            // Later tests win: a receiver already at steps 128 to 130 of his own kick overrides
            // the code from the mode, and a set-piece situation overrides both.
            if ((r->actionState == ACT_5_KICK || r->actionState == ACT_6_KICK_OTHER_KIND) && r->actionStep >= 128 && r->actionStep <= 130) c = 3;
        }
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (sit == SIT_2_FREE_KICK) c = 12;
        if (sit == SIT_4_CORNER) c = 16;
        if (sit == SIT_9_GOAL_KICK) c = 10;
        plRefCaseNotePass(person, target, c, 1);
        if (mtNamesPerson(target)) mtTallyPass(person, target);
        ballNoteToucher(1);
        aiReleaseMarkersOf(target);
    }
    ToucherStreak = 0;
    sndPlayMatchEvent(3);
    p->poseClass = 3;
    // The record now holds the final distance in place of the requested one, which modes 5 and 8
    // read earlier in this call.
    p->kickDist = k.d;
    spHandedPassStruck(person);  // a set-piece pass puts the ball back into play as it is struck
}
