/*
 * Strikes the ball for a one-touch pass, clearance or shot. actStrikeLaunch fills a Launch, and
 * one of four kick routines sets its speed and lift through actCrossSpeedSearch. The direction
 * then gets its error and its motion limit, a side-on ball may glance, and the lift is matched to
 * the contact height before the motion's own caps give the final speed. BodyPoint must hold the
 * contact point on entry. Height and vertical speed grow downward, while a positive lift sends the
 * ball up.
 */
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchkit.h"
#include "match/actions/aerial/recvplanner.h"
#include "match/actions/common/kickcalls.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/casepass.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"
#include "sound/sound.h"

using namespace onetouch;

namespace {

constexpr int W_B = 1, W_E = 4, W_F = 5;
constexpr float SPOT_X = 10649.0f;       // the attacked penalty spot
constexpr float DEEP_X = 9241.0f;        // the depth of the penalty area
constexpr float OWN_THIRD_X = -6732.5f;
constexpr int32_t LIFT_SPEED = 188;      // vertical speed per lift step
constexpr int SOUND_KICK = 3;
constexpr uint32_t TOUCH_ONE_TOUCH = 8;

bool in(uint32_t m, std::initializer_list<uint32_t> list) {
    for (uint32_t v : list)
        if (v == m) return true;
    return false;
}

// An opponent in the lane from the person along dir.
bool laneBlocked(int person, uint32_t dir, uint32_t halfWidth, int64_t range) {
    // range is a squared distance. From 65536 units on it passes 32 bits, and a plain cast would
    // wrap a long lane into a short one.
    const uint32_t r2 = range > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(range);
    return taiOppBlocksFromPerson(person, dir & 0xFFFFu, halfWidth, r2) != 0;
}

// The working values of one strike, changed in place by each stage. V and L hold nothing until a
// kick routine has run, so the later stages depend on that order.
struct Launch {
    int person;
    PersonRecord* p;
    BallRecord* b;
    uint32_t motion;
    uint32_t dir;   // the aim, then the kick direction
    int32_t V, L;   // speed and lift
    // Lets a glanced ball keep its extra lift past those caps in finalSpeed that test this flag.
    bool deflected = false;
};

// A pass to a receiver's point 16 frames on.
void passKick(Launch& k, int receiver) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    const PersonRecord* q = mtPersonAt(receiver);
    const float lead = float(mtSteps(16));
    const float tx = q->pos[0] + lead * q->vel[0], tz = q->pos[2] + lead * q->vel[1];
    const int64_t dx = int32_t(tx - b->pos[0]), dz = int32_t(tz - b->pos[2]);
    const int32_t D = int32_t(std::sqrt(double(dx * dx + dz * dz)));
    const int32_t pf = skill(p, W_F, 7, 50);
    int32_t m;
    if (p->contactFlag) {
        // m is a percentage of the distance, so body contact makes him play about a fifth long. A
        // pf of 50 gives a spread of 11 here and 4 without contact.
        m = 120 + mtRandomSpread((99 - pf) / 5 + 2);
    } else {
        m = 100 + mtRandomSpread((99 - pf) / 10);
    }
    const int32_t D2 = D * m / 100;
    // Separate statements fix the order of the random draws; C++ leaves the order of operands
    // within one sum open.
    int32_t base = mtRandom(24);
    base += D2 / (mtRandomSpread(pf) + 384);
    base -= 20;
    int32_t l = mtRandom(4);
    l += int32_t(b->vertSpeed / 752.0f);
    // OWN_THIRD_X is negative, so this holds for anyone less than 6732.5 upfield of the centre.
    // Further forward the lane is looked at only when the draw is 0.
    if (adv(p) < -OWN_THIRD_X || mtRandom(3) == 0) {
        if (laneBlocked(k.person, k.dir, 12, int64_t(D2) * D2)) {
            l += mtRandom(8);
            l += 20;
        }
    }
    l = mtMinInt(l, 48);
    b->scratch.spin = 0;
    // The search returns the speed and leaves the matching lift in KickLiftScratch, which has to
    // be read before another search runs.
    k.V = actCrossSpeedSearch(k.person, k.dir, D2, l + base, -352, 2);
    k.L = int32_t(KickLiftScratch);
}

// A clearance under pressure: long and high.
void pressedKick(Launch& k) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    const int person = k.person;
    // From the depth of his own area and facing close to refDir, motion 136 clears along the
    // facing and drops the aim.
    if (k.motion == 136 && adv(p) < -DEEP_X && mtAngleDiffAbs(p->facing, p->refDir) < 25) k.dir = p->facing;
    int32_t D = mtRandom(1024) + 7168;
    // An opponent within 224 units shortens the kick unless the aerialSkill draw succeeds: an f of
    // 8 turns 7168 into 5734.
    if (oppWithin(p, 50176) && !mtChance(int16_t(p->aerialSkill))) {
        const int32_t f = mtRandom(3) + 8;
        D = f * D / 10;
    }
    const uint32_t f = mtAngleDiffAbs(p->facing, p->moveDir);
    // Running the way he kicks adds a quarter of the speed above 4096, so 6144 adds 512. Moving
    // against his facing takes off the whole run speed, or half when the ball travels nearly his
    // way.
    if (f < 33 && mtAngleDiffAbs(p->moveDir, k.dir) < 33 && p->runSpeed > 4096) D += (p->runSpeed - 4096) / 4;
    if (f >= 96) D -= mtAngleDiffAbs(p->moveDir, b->dir) < 41 ? p->runSpeed / 2 : p->runSpeed;
    D = mtClampInt(D, 0, 12288);
    int32_t l = D / (mtRandom(256) + 512);
    l += mtRandom(12) + 20;
    if (p->contactFlag) l += mtRandom(8);
    if (in(k.motion, {159, 169, 172, 178, 572})) l += mtRandom(16) - 4;
    if (in(k.motion, {145, 146, 148})) l += mtRandom(16) + 12;
    int32_t e;
    if (b->speed < 16385) {
        e = mtRandom(12);
    } else {
        e = mtRandom(8);
        e = mtMinInt(32, e + int32_t(b->vertSpeed / 564.0f));
    }
    const int32_t div = in(k.motion, {145, 146, 148}) ? b->speed / 1024 : b->speed / 2048;
    const int32_t extra = mtRandom(div);
    l += mtRandom((e + extra) / 2);
    l = mtMinInt(l, 72);
    // The lane check and the draw run only when he is upfield of his own third. A clear lane lets
    // the ball go lower, after the cap of 72 has been applied.
    if (adv(p) > OWN_THIRD_X && !laneBlocked(person, k.dir, 16, int64_t(D) * D) && mtRandom(2) == 1 &&
        k.motion != 130) {
        l -= 16 + mtRandom(24);
    } else if (b->touchKind == 8 && mtRandom(3) != 0) {
        l -= 8;
    }
    const int32_t floor = -352 - mtRandom(256);
    k.V = actCrossSpeedSearch(person, k.dir, D, l, floor, 2);
    k.L = int32_t(KickLiftScratch);
    // Height is paid for in speed: lift 30 with r 8 costs 1504. The floor of 6144 comes
    // afterwards, so a steep clearance still travels.
    if (k.L > 16) {
        const int32_t r = mtRandom(3) + 8;
        k.V += r * (16 - k.L) * LIFT_SPEED / 14;
    }
    k.V = mtMaxInt(k.V, 6144);
}

// A free strike from outside the attacked area: short and low.
void freeKick(Launch& k) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    int32_t D, l;
    // Two lengths of kick: around 2048 units on a lucky draw from upfield of -2048, otherwise
    // around 4096.
    if (adv(p) > -2048.0f && mtRandom(2) == 1) {
        D = mtRandomSpread(1024) + 2048;
        l = D / (mtRandom(256) + 512);
        l += mtRandom(32) - 24;
    } else {
        D = mtRandomSpread(512) + 4096;
        l = D / (mtRandom(256) + 512);
        l += mtRandom(20) - 12;
    }
    const int32_t floor = -352 - mtRandom(256);
    const int32_t V0 = actCrossSpeedSearch(k.person, k.dir, D, l, floor, 2);
    const int32_t lift = int32_t(KickLiftScratch);
    k.V = V0 + mtRandomSpread(V0 / 8);
    int32_t r = mtRandom(4);
    // A blocked lane adds at least 24 lift to get over the opponent. At r 32 and a drawn factor of
    // 8 the speed drops by 3008.
    if (laneBlocked(k.person, k.dir, 12, int64_t(D) * D)) r += mtRandom(8) + 24;
    k.L = lift + r;
    k.V += (mtRandom(8) + 4) * r * -LIFT_SPEED / 16;
    k.V = mtMaxInt(k.V, 8192);
    if (k.L < 16) k.L += mtMinInt(16, int32_t(b->vertSpeed / 564.0f));
    // The foot is more than 8 above the ball. Lift is cut to 8 and speed falls by 94 per step
    // removed, after the floor, so V can end below 8192.
    if (b->predY[0] - BodyPoint[1] > 8.0f && k.L > 8) {
        k.V += (k.L - 8) * -LIFT_SPEED / 2;
        k.L = 8;
    }
}

// A strike inside the depth of the attacked area: placed from the spot.
void boxKick(Launch& k) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    const float sx = SPOT_X * mtSideBitSign(p);
    const int64_t dx = int32_t(b->pos[0] - sx), dz = int32_t(b->pos[2]);
    const int32_t D = mtClampInt(int32_t(std::sqrt(double(dx * dx + dz * dz))), 1024, 2048);
    // Rising and falling balls both add lift, a rising one twice as much: -4000 gives 10, 4000
    // gives 5.
    int32_t v = b->vertSpeed < 0.0f ? int32_t(b->vertSpeed * (-1.0f / 376.0f)) : int32_t(b->vertSpeed / 752.0f);
    v = mtMinInt(v, 20);
    int32_t l = v + D / 1024;
    l += mtRandom(24) - 24;
    const int32_t floor = -352 - mtRandom(256);
    const int32_t V0 = actCrossSpeedSearch(k.person, k.dir, D, l, floor, 2);
    k.L = int32_t(KickLiftScratch);
    k.V = V0 + mtRandomSpread(V0 / 8);
    if (p->contactFlag) k.V += mtRandomSpread(1024);
}

// The ball comes in from the side: it glances off the foot.
void sideBall(Launch& k) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    if (mtAngleDiffAbs(p->facing, b->dir) < 80) return;
    // The speed needed for a glance rises with the time since the last touch: 16384 at timer 0,
    // 24576 at 32. Anything faster than 24576 glances whatever the timer says.
    if (b->speed <= 24576 && int64_t(b->speed) <= (int64_t(BallTouchTimer) + 64) * 256) return;
    if (mtRandom(3) != 0 && mtAngleDiffAbs(k.dir, p->facing) < 32) {
        // On a fast-rising ball, or with the foot below it, the ball's own travel sets the
        // direction; otherwise the kick is only scattered.
        if (b->vertSpeed < -1504.0f || BodyPoint[1] > b->predY[0])
            k.dir = b->dir + uint32_t(mtRandomSpread(8192));
        else
            k.dir += uint32_t(mtRandomSpread(10240));
    } else {
        k.dir += uint32_t(mtRandomSpread(10240));
    }
    k.dir &= 0xFFFFu;
    k.L += b->speed / (mtRandom(256) + 512);
    // The arriving speed is taken off the kick: a ball at 20480 costs 5264.
    k.V -= (b->speed / 512) * 1316 / 10;
    if (k.V < 2048 || k.V > 65536) k.V = 2048;
    k.deflected = true;
}

// The lift follows the height at which the foot meets the ball.
void heightMatch(Launch& k) {
    if (in(k.motion, {119, 120, 131, 145, 146, 170, 465, 870})) return;
    // Positive when the foot is below the ball. With h 20 and lift 8 the lift becomes 20 and the
    // speed loses 1128; with the foot above, the lift drops to the negative h at no cost in speed.
    const int32_t h = int32_t(BodyPoint[1] - k.b->predY[0]);
    if (std::abs(h) <= 4) return;
    if (h > 0 && k.L < h) {
        k.V += (k.L - h) * 94;
        k.L = h;
    } else if (h < 0 && k.L > h) {
        k.L = h;
    }
}

// A flat or downward kick must not start below the predicted height: a ball set lower than that by
// more than margin is raised to it.
void liftRule(Launch& k, float margin) {
    if (k.L < 4 && k.b->predY[0] + margin < k.b->pos[1]) k.b->pos[1] = k.b->predY[0];
}

// The final speed and lift by the kick motion.
int32_t finalSpeed(Launch& k) {
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    const int person = k.person;
    const uint32_t m = k.motion;
    const int32_t run = p->runSpeed;
    const int32_t pe = skill(p, W_E, 14, 30), pb = skill(p, W_B, 0, 50);
    const bool farAi = !p->contactFlag && !oppWithin(p, 82944);
    // Reads k.L at the moment of the call, so a lift change before it affects the speed and one
    // after it does not.
    auto sq = [&](int32_t v, int32_t a, int32_t base) { return actKickSpeedFromBall(person, v, k.L, a, base); };
    // Keeps at least 80 percent of v; a draw of 100 keeps 90.
    auto skillCap = [&](int32_t v) { return (mtRandom(pe + pb) + 800) * v / 1000; };
    const float above = b->pos[1] - BodyPoint[1];  // the ball lower than the foot
    int32_t S;
    // Changes S as well as the lift, so it may run only after S has been set.
    auto highBall = [&]() {
        if (above > 16.0f && k.L >= 13) {
            k.L = 12;
            S += 1024;
        }
    };
    const uint32_t f = mtAngleDiffAbs(p->facing, p->moveDir);
    auto volleyTail = [&]() {  // 131, and the rows that continue into it
        if (m == 131) k.L -= 8;
        // Both forms give 20992 at f 64. With a run of 6400 the cap is 24192 when he runs straight
        // ahead and 17792 at f 96.
        const int32_t C = f > 64 ? 20992 - int32_t(f - 64) * run / 64 : int32_t(64 - f) * run / 128 + 20992;
        S = mtMinInt(sq(k.V, 3072, 8192), C);
        highBall();
    };
    // The ball's own pace becomes lift: a combined 17280 divided by 576 gives 30.
    auto fallLift = [&](int32_t div) { return (b->predSpeed[0] + std::abs(b->predVertSpeed[0])) / div; };
    // Replaces the lift and settles the difference in speed. At vertical speed 9400 and r 0 the
    // lift becomes 35, which costs 2820 from a lift of 20.
    auto fastFall = [&]() {
        if (b->vertSpeed > 6016.0f) {
            const int32_t r = mtRandom(30);
            const int32_t l2 = mtMinInt(56, int32_t(float(70 + r) * b->vertSpeed / 18800.0f));
            S += (k.L - l2) * LIFT_SPEED;
            k.L = l2;
        }
    };
    if (m == 72 || m == 561) {
        k.L = mtClampInt(k.L, 32, 64);
        // Headroom 0 keeps the kick within the energy the arriving ball brings.
        S = mtMinInt(sq(k.V, 0, 8192), 12288);
        liftRule(k, 0.0f);
    } else if (in(m, {118, 120, 121, 125, 129, 130, 136, 137, 138, 139, 140, 142, 151, 571})) {
        if (!k.deflected) k.L = mtMinInt(k.L, 80);
        const int32_t C = !p->contactFlag && !oppWithin(p, 65536) ? 23552
                                                                   : (mtRandom(pe + pb) / 2 + 900) * k.V / 1000;
        // The headroom over the ball's energy: 6120 at pf 50, 7100 at pf 99, before the motion and
        // the run change it.
        int32_t a = (skill(p, W_F, 7, 50) + 256) * 20;
        if (m == 120) a -= 3072;
        if (m == 137 || m == 142) a -= 1024;
        const int32_t mm = int32_t(mtAngleDiffAbs(p->moveDir, k.dir));
        // Running straight along the kick at 5120 adds 8704. Across or against the run the
        // headroom shrinks, and divOr takes off no run share if the tired speed is not positive.
        if (mm <= 32 && mtAngleDiffAbs(k.dir, p->facing) < 32 && run > 1024) a += (64 - mm) * (run - 1024) / 32 + 512;
        if (mm > 48) a += -2048 - divOr(int64_t(mm - 32) * run * 28, mtTiredSpeed(p, 4352), 0);
        S = mtMinInt(sq(k.V, a, 8192), C);
        if (k.L >= 13 && above > 16.0f) k.L = 12;
    } else if (in(m, {119, 146, 170, 465})) {
        if (m == 146) k.L = fallLift(576);
        k.L = mtMaxInt(k.L, m == 170 ? 36 : 24);
        if (!k.deflected) k.L = mtMinInt(k.L, 64);
        // Comes after the cap of 64, so a steeply falling ball may pass it: 18800 gives 80.
        k.L = mtMaxInt(k.L, int32_t(b->vertSpeed / 235.0f));
        volleyTail();
    } else if (m == 131) {
        volleyTail();
    } else if (in(m, {124, 149, 150, 570})) {
        const int32_t c = farAi ? 23552 : skillCap(k.V);
        k.V = mtMinInt(k.V, c - int32_t(mtAngleDiff(k.dir, p->moveDir)) / 22);
        S = sq(k.V, 8192, 4096);
        // A ball arriving faster than 12288 is redirected, not speeded up.
        if (b->speed >= 12289) S = mtMinInt(S, b->speed);
        highBall();
    } else if (in(m, {133, 134, 167, 169, 171, 172, 572, 576})) {
        const int32_t C = farAi ? 20992 : skillCap(k.V);
        int32_t a = 8192;
        // The run only counts above 2048 when he moves exactly along his facing; below that the
        // headroom stays 8192.
        if (f <= 32 && mtAngleDiffAbs(k.dir, p->facing) < 32) a = mtMaxInt(8192, int32_t(32 - f) * run / 64 + 7168);
        S = mtMinInt(sq(k.V, a, 8192), C);
        highBall();
    } else if (in(m, {135, 143, 166, 168, 178})) {
        if ((m == 166 || m == 168) && k.L >= 1 && b->pos[1] > BodyPoint[1]) k.L = 0;
        k.V = mtMinInt(k.V, 19456);
        if (!farAi) k.V = skillCap(k.V);
        S = sq(k.V, 6144, 10240);
    } else if (m == 145) {
        k.L = fallLift(640);
        // Motion 145 is Free in the cone table, so its direction first gets a limit here, after
        // any glance.
        const uint32_t natural = (p->facing + uint32_t(p->motion && p->motion->mirror ? 3072 : -3072)) & 0xFFFFu;
        k.dir = mtAngleApproach(k.dir, natural, 4096) & 0xFFFFu;
        // The cap drops sharply past f 32: with a run of 4800 it is 27020 at 32 and 17000 at 33.
        const int32_t C = f > 32 ? 17100 - int32_t(f - 32) * run / 48 : int32_t(64 - f) * run / 32 + 22220;
        S = mtMinInt(sq(k.V, 8192, 8192), C);
        highBall();
        fastFall();
    } else if (m == 147 || m == 148) {
        k.L = fallLift(640) + 16;
        // Joins two misfits, the run against the facing and half the kick against the run; the run
        // lifts the cap only when the kick also goes close to the facing.
        const int32_t g = int32_t(f + mtAngleDiffAbs(k.dir, p->moveDir) / 2);
        int32_t C = 21196;
        if (mtAngleDiffAbs(k.dir, p->facing) < 33) C = g > 32 ? 19148 - (g - 32) * run / 64 : (64 - g) * run / 32 + 22220;
        S = mtMinInt(sq(k.V, 8192, 8192), C);
        highBall();
        fastFall();
    } else if ((m >= 157 && m <= 162) || m == 164 || m == 165 || (m >= 573 && m <= 575)) {
        // The clamp comes before the ability cut, so a pressed person can fall below 14336.
        k.V = mtClampInt(k.V, 14336, 23552);
        if (!farAi) k.V = skillCap(k.V);
        // Must precede liftRule, which acts only on a lift below 4.
        if (above > 8.0f && k.L >= 1) k.L = 0;
        liftRule(k, 0.0f);
        S = sq(k.V, run / 2 + 5120, 10240);
    } else if (m == 173) {
        if (!k.deflected) k.L = mtMinInt(k.L, 32);
        if (mtAngleDiffAbs(k.dir, p->facing) < 33) k.V += run;
        S = mtMinInt(sq(k.V, 8192, 10240), 20480);
        liftRule(k, 8.0f);
    } else if (m == 174 || m == 175) {
        if (!k.deflected) k.L = mtMinInt(k.L, 40);
        S = mtMinInt(sq(k.V, 8192, 10240), 15360);
        liftRule(k, 0.0f);
    } else if (m == 176 || m == 177) {
        k.V = mtMinInt(k.V, 16384);
        S = sq(k.V, 8192, 10240);
    } else if (m == 613) {
        k.L = mtClampInt(k.L + b->speed / 512, 32, 64);
        // Negative headroom keeps the kick below the arriving ball's energy.
        S = mtMinInt(sq(k.V, -2048, 8192), 20480);
        liftRule(k, 0.0f);
    } else if (m == 870) {
        // Without a glance the ball is always struck downward.
        if (!k.deflected) k.L = mtMinInt(k.L, -4);
        k.V = mtMinInt(k.V, 12288);
        S = sq(k.V, -2048, 10240);
    } else {
        S = 65536;  // a motion no row knows
    }
    return S;
}

}  // namespace

// Call once per strike, after the contact test has filled BodyPoint: it kicks the ball and marks
// it as struck.
void actStrikeLaunch(int person) {
    Launch k;
    k.person = person;
    k.p = mtPersonAt(person);
    k.b = mtBall;
    PersonRecord* p = k.p;
    BallRecord* b = k.b;
    k.motion = p->motion ? uint32_t(p->motion->motionId) : 0;
    k.dir = uint16_t(p->stateWordB);  // the strike state's aim
    const uint8_t target = p->targetPerson;
    // Asked before the kick alters the ball, and reused for the referee note afterwards.
    const bool quick = actNeedsQuickTouch(person) != 0;
    // Targets 0 and 255 mean no receiver. A pass skips the pressure choice and the loss for
    // turning below.
    if (target >= 1 && target <= 254) {
        passKick(k, target % 23);
    } else {
        if (quick)
            pressedKick(k);
        else if (adv(p) <= DEEP_X)
            freeKick(k);
        else
            boxKick(k);
        // Kicking away from the facing costs speed: at a difference of 96, 9216 becomes 8192.
        k.V = k.V * 768 / int32_t(mtAngleDiffAbs(p->facing, k.dir) + 768);
        if (b->pos[1] - BodyPoint[1] <= 32.0f && k.L < 32) {
            const int32_t r = mtRandom(12);
            k.L += r;
            k.V -= 32 * r;
        }
    }
    // The error comes first, so it cannot push the kick beyond what the motion can play; only the
    // later steps may do that.
    k.dir = actKickDirWithinMotion(person, actKickDirError(person, uint16_t(k.dir)));
    sideBall(k);
    heightMatch(k);
    const int32_t S = finalSpeed(k);
    const int64_t cx = int32_t(BodyPoint[0] - b->pos[0]), cz = int32_t(BodyPoint[2] - b->pos[2]);
    // From 28 units off-centre the kick is pulled toward the foot-to-ball line, staying within the
    // drawn limit of its old direction.
    if (cx * cx + cz * cz >= 784 && k.motion != 143 && k.motion != 465) {
        const uint32_t line = mtAngleTo(BodyPoint[0], BodyPoint[2], b->pos[0], b->pos[2]);
        k.dir = mtAngleApproach(line, k.dir, uint32_t(mtRandom(4096) + 4096)) & 0xFFFFu;
    }
    int32_t curve = -mtRandom(4096);
    if (k.L < 0) curve = -curve / 2;  // a ball chipped down spins the other way
    b->spin = curve;
    // The subtraction wraps at 16 bits: facing 1000 and direction 63536 differ by 3000, which
    // gives side 1.
    b->curveSide = uint16_t(p->facing - k.dir) <= 32768u ? 1 : 0;
    b->curveCounter = uint16_t(mtRandom(48) + 48);
    ballKick(uint32_t(person), k.dir, S, k.L, 0);
    if (quick)
        plRefCaseNoteCode2(person, 1);
    else
        plRefCaseNotePass(person, target, 1, 0);
    ballSetSpinFromKickMotion(uint32_t(person));
    b->state = 4;  // struck: a second foot on it this touch deflects it
    b->reachCountdown = mtSteps(4);
    b->contactCountdown = mtSteps(3);
    // Starts below zero, so a free ball needs longer to pass the contact test's wait of 6 steps;
    // the wider the ball's direction from the facing, the longer the wait.
    BallTouchTimer = -float(taiFramesToSteps(int(mtAngleDiffAbs(p->facing, b->dir) / 16)));
    sndPlayMatchEvent(SOUND_KICK);
    mtMarkKickMoment();
    ballNoteToucher(TOUCH_ONE_TOUCH);
    p->kickBytes[0] = 1;  // kicked
    p->receivePhase = 1;  // the landing runs the offside marks once
    // These three motions leave him wanting a direction 12288 off his facing, on the side of the
    // foot used. Motions 135, 149 and 150 keep the wantDir he had.
    if (k.motion == 119 || k.motion == 131 || k.motion == 146)
        p->wantDir = uint16_t(p->motion && p->motion->mirror ? p->facing - 12288 : p->facing + 12288);
    else if (k.motion != 135 && k.motion != 149 && k.motion != 150)
        p->wantDir = uint16_t(k.dir);
}
