#include "match/actions/defend/chasedecide.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/ballmeet.h"
#include "match/control/abilities.h"
#include "match/control/motion/meet.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/angles.h"
#include "match/core/proximity.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint32_t ballZone = 0;

namespace {

constexpr float GOAL_X = 13465.0f;
constexpr float AREA_X = 9241.0f;   // depth of the penalty area line
constexpr float AREA_Z = 5160.0f;   // half-width of the penalty area
constexpr float TOUCH_Z = 8729.0f;  // the touchline

int32_t S(int n) { return plSteps(n); }
int path(int n) { return n < 0 ? 0 : n >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : n; }
PersonRecord* P(int n) { return mtPerson(uint32_t(n)); }
int32_t sign(const PersonRecord* p) { return (p->side & 1) ? -1 : 1; }
uint32_t gap(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFFu, b & 0xFFFFu); }
int32_t tired(const PersonRecord* p, int32_t x) { return x - 12 * int32_t(p->tiredness); }
bool cpu(const PersonRecord* p) { return p->controlByte != 0; }

// The computer's level 0..5; a value past the tables reads as the top level.
int level() { return LevelSetting > 5 ? 5 : LevelSetting; }

int32_t ability(const PersonRecord* p, int word, int lo, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t v = r ? (r->ability[word] >> lo) & 127u : 0u;
    return int32_t(plRescalePercent(v, floor));
}
int32_t tackleSkill(const PersonRecord* p) { return ability(p, 0, 23, 20); }
int32_t chaseAbility(const PersonRecord* p) { return ability(p, 2, 0, 50); }

// The opposing side's first active person (255 reads as person 1).
PersonRecord* firstOpp(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    return P(n == 255 ? 1 : n % 23);
}
int firstOppIndex(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    return n == 255 ? 1 : n % 23;
}

int64_t dist2(float x0, float z0, float x1, float z1) {
    const int64_t dx = int64_t(x1) - int64_t(x0), dz = int64_t(z1) - int64_t(z0);
    return dx * dx + dz * dz;  // far points pass 32 bits
}
int32_t dist(float x0, float z0, float x1, float z1) { return int32_t(std::sqrt(double(dist2(x0, z0, x1, z1)))); }

constexpr int32_t kReactLevel[6] = {80, 40, 32, 24, 18, 18};  // reaction frames of computer persons
constexpr int32_t kChaseLevel[6] = {16, 12, 10, 8, 8, 8};     // chase reaction frames of computer persons
constexpr int32_t PAD_REACT = 18;
constexpr int32_t PAD_CHASE = 8;

}  // namespace

uint32_t ballZoneOf(int person) {
    const PersonRecord* p = P(person);
    const BallRecord& b = *mtBall;
    float x = b.predX[path(S(10))];
    if (b.touchKind == 1 && actBallPredFramesCapped() >= 2) x = RestartPoint[0];
    x *= float(sign(p));
    if (mtPlayCase->sideFlag[(p->side ^ 1) & 1]) x -= 1024.0f;
    if (x < -AREA_X) return std::abs(int32_t(b.predZ[0])) < int32_t(AREA_Z) ? 4u : 3u;
    if (x < -4096.0f) return 2;
    if (x < 0.0f) return 1;
    return 0;
}

int actInReactionDelay(int person) {
    const PersonRecord* p = P(person);
    if (BallHolder) return 0;
    if (gap(p->facing, p->moveDir) < 33 && p->runSpeed >= tired(p, 4352) && gap(p->facing, p->angleToBall) < 65) return 0;
    const int32_t n = (99 - tackleSkill(p)) / 20 + (cpu(p) ? kReactLevel[level()] : PAD_REACT);
    return float(S(n)) > BallTouchTimer ? 1 : 0;
}

int32_t actChaseReactSteps(int person) { return chaseAbility(P(person)) / 10; }

int st15ChaseReacts(int person) {
    const PersonRecord* p = P(person);
    const int k = firstOppIndex(p);
    const PersonRecord* o = P(k);
    if (gap(p->facing, o->facing) < 49 && gap(p->angleTo[k], p->angleToBall) < 33 && p->distTo[k] >= 256u * 256u) return 1;
    const int32_t s = taiFramesToSteps(cpu(p) ? kChaseLevel[level()] : PAD_CHASE);
    if (BallTouchTimer < float(s)) return 0;
    if (p->distSqToBall < 256u * 256u && BallTouchTimer < float(S(4) + s)) return 0;
    if (gap(p->facing, p->angleToBall) < 96) return 1;
    return float(S(4) + s) <= BallTouchTimer ? 1 : 0;
}

int st15KeepPressing(int person, uint32_t bA) {
    const PersonRecord* p = P(person);
    const BallRecord& b = *mtBall;
    const uint8_t first = taiSideActivePair[p->side & 1][0];
    if ((first == 255 ? 1 : first % 23) != person) return 0;
    const int32_t s = sign(p);
    if (!BallHolder) {
        if (level() < 4) return 0;
        if (b.pos[0] * float(s) < p->pos[0] * float(s)) return 0;
        const int64_t a = ability(p, 6, 7, 40);  // the press ability
        const int64_t d2 = p->distSqToBall;
        if (plFocusInOwnHalfStrict(person)) {
            if (d2 > (a + 384) * (a + 384) * 16) return 0;
        } else if (d2 > a * 2 + 1024 * 1024) {
            return 0;
        }
    }
    const int k = firstOppIndex(p);
    const PersonRecord* o = P(k);
    if (o->motion && o->motion->motionId == 111) return 0;
    if (p->fieldZone == 5) {
        const int32_t n = S(8);
        const float ax = o->pos[0] + float(n) * o->vel[0], az = o->pos[2] + float(n) * o->vel[1];
        if (gap(o->facing, mtAngleTo(p->pos[0], p->pos[2], ax, az)) < 72) return 0;
    }
    if (mtAngleDiff(o->angleTo[person], p->moveDir) > 16384) return 0;
    if (p->distSqToBall < 448u * 448u) return 1;
    if (gap(p->facing, o->facing) < 33 && p->distTo[k] < 123904u) return 1;
    const uint32_t travel = gap(bA, b.prevDir);
    if (level() >= 4 && p->fieldZone == 4) {
        const float gx = -GOAL_X * float(s);
        const uint32_t toGoal = mtAngleTo(p->pos[0], p->pos[2], gx, 0.0f);
        const uint32_t half = uint32_t(std::abs(int32_t(b.pos[2]))) / 1024 + 24;
        if (mtCountPlayersInCone(person, toGoal, half, 13465u * 13465u - 1, 2) >= 2 && p->sprintTimer &&
            p->runSpeed > tired(p, 6400) && travel >= 80 && p->distSqToBall < 1024u * 1024u)
            return 1;
    }
    if (travel >= 48) return 0;
    return gap(p->facing, b.dir) < 48 ? 1 : 0;
}

int32_t st22TrapDelay(int person) {
    const PersonRecord* p = P(person);
    const BallRecord& b = *mtBall;
    const int32_t slow = tired(p, 4352);
    if (p->runSpeed < slow && gap(p->facing, p->angleToBall) < 41 && p->distSqToBall > 256u * 256u) return 0;
    const int32_t skill = tackleSkill(p);
    int32_t n = int32_t(p->tiredness) / 4 + 2 + (99 - skill) / 20;
    if (p->runSpeed > slow) n += (p->runSpeed - slow) / 768;
    const uint32_t turn = gap(p->facing, p->angleToBall);
    if (turn >= 80) n += int32_t(gap(p->moveDir, b.dir)) / 16;
    if (cpu(p)) {
        switch (level()) {
        case 0: n = n * 2 + 8; break;
        case 1: n = n * 16 / 10 + 5; break;
        case 2: break;
        case 3: n = n * 9 / 10; break;
        case 4: n = n * 7 / 10; break;
        default: n = n * 6 / 10; break;
        }
    }
    if (p->distSqToBall > 1024u * 1024u && turn < 65) n = n * (200 - skill) / 200;
    if (gap(p->angleToBall, b.dir) < 49) n = n * (200 - skill) / 200;
    const uint16_t m = p->motion ? p->motion->motionId : 0;
    if (m == 0 || m == 276 || m == 302 || (m >= 420 && m <= 422)) {
        n = n * 6 / 10 - 4;
        if (n <= 4) n = 0;
    }
    return taiFramesToSteps(n);
}

int st22AheadOfOpp(int person) {
    const PersonRecord* p = P(person);
    const PersonRecord* o = firstOpp(p);
    const BallRecord& b = *mtBall;
    if (o->distSqToBall < p->distSqToBall) return 0;
    if (BallHolder || gap(p->facing, b.dir) > 59) return 1;
    if (p->distSqToBall < 1024u * 1024u && gap(p->angleToBall, b.dir) > 95) return 1;
    return 0;
}

int actOppPressesReceiver(int person, uint32_t a, uint32_t b, int32_t d) {
    const PersonRecord* p = P(person);
    if (BallHolder == person) return 0;
    const int k = firstOppIndex(p);
    const PersonRecord* o = P(k);
    const BallRecord& ball = *mtBall;
    const uint32_t dO = p->distTo[k];
    const uint32_t aO = p->angleTo[k];
    if (o->runSpeed < tired(p, 4352) && gap(p->angleToBall, aO) < 41 && gap(a, aO) < 41) {
        if (gap(p->angleToBall, ball.dir) > 112 && p->distSqToBall > dO && dO < 384u * 384u &&
            p->runSpeed > o->runSpeed + int32_t(std::sqrt(double(dO))) * 6)
            return 1;
    }
    if (gap(a, ball.dir) < 65 && gap(p->facing, a) < 33 && gap(p->facing, b) >= 64) return 0;
    const bool far = d > 512;
    if (far && gap(a, aO) >= 16) return 0;
    if (gap(p->facing, o->facing) < 33 && o->runSpeed > tired(p, 5888)) return 0;
    if (gap(p->facing, p->moveDir) < 33 && (p->runSpeed > tired(p, 5888) || far)) return 0;
    if (dO >= 256u * 256u && gap(a, aO) >= 32 && far) return 0;
    if (gap(ball.dir, p->angleToBall) < 65 && gap(ball.dir, a) < 65) {
        if (d > 384 || ball.speed > 4096) return 0;
        if (ball.predY[0] > -160.0f && std::abs(int32_t(ball.vertSpeed)) < 3760) return 0;
    }
    const int r = dO < 147457u ? 1 : 0;
    if (BallHolder == k) return gap(p->facing, o->facing) >= 32 ? 0 : r;
    return r;
}

int32_t st22CutOffDistance(int person, int r, int32_t step) {
    const PersonRecord* p = P(person);
    const PersonRecord* rp = P(r);
    const BallRecord& b = *mtBall;
    const float gx = -GOAL_X * float(sign(p));
    uint32_t l = mtAngleTo(b.predX[0], b.predZ[0], gx, 0.0f);
    if (gap(l, p->angleToBall) >= 120) return 64;
    if (gap(b.dir, l) <= 64) l = mtAngleApproach(b.dir, l, 4096);
    const int32_t e = BallHolder ? 0 : dist(rp->pos[0], rp->pos[2], b.meetX, b.meetZ) / 32;
    const int32_t v = p->runSpeed > 5120 ? p->runSpeed : 5120;
    const float qx0 = BallHolder ? rp->pos[0] : b.meetX;
    const float qz0 = BallHolder ? rp->pos[2] : b.meetZ;
    // A zero frame step would never move the search on.
    const int32_t k0 = S(2) > 0 ? S(2) : 1;
    const int32_t end = taiFramesToSteps(64);
    int32_t dd = 64;
    for (int32_t k = k0; k < end && dd < 4096; k += k0) {
        const float qx = qx0 + float(mtCosMul(l, dd)), qz = qz0 + float(mtNegSinMul(l, dd));
        const bool open = std::fabs(qx) <= GOAL_X && std::fabs(qz) <= TOUCH_Z && dist(qx, qz, gx, 0.0f) > 4096;
        if (k < S(8) || open) {
            if (dist(p->pos[0], p->pos[2], qx, qz) < (v / 256) * (k + e) + 96) break;
        } else {
            const int64_t t = int64_t(k + e) * (k + e) + 32;
            if (dist2(p->pos[0], p->pos[2], qx, qz) < t * 2048) break;
        }
        dd += step;
    }
    return dd > 4096 ? 4096 : dd;
}
