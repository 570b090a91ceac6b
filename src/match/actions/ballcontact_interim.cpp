// Least bodies until the action states are built: the ball is taken to a
// contact point at the feet and played off with the ball's own speed.
#include "match/actions/ballcontact.h"

#include <algorithm>
#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

uint8_t ContactJoint = 255;

namespace {
float dist3(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

int actBallToContactPoint(int person, int radius, uint32_t angle, int32_t a, int32_t b, int mode, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    const float dx = ball.pos[0] - p->pos[0], dz = ball.pos[2] - p->pos[2];
    if (dx * dx + dz * dz > 409600.0f) return 0;  // 640 units: out of every reach
    const MotionCtrl* m = p->motion;
    mtMotionContactPoint(p, m ? m->motionId : 0, m ? int(m->frame) : 0, p->facing, m ? m->mirror : 0);
    if (dist3(ball.pos, BodyPoint) > float(radius)) return 0;
    ContactJoint = 0;  // the foot
    if (mode == 255) return 1;  // the test only: the ball stays as it is
    for (int i = 0; i < 3; i++) ball.pos[i] = BodyPoint[i];
    if (mode != 254) ballKickWithCurve(uint32_t(person), angle, a, b);
    return 1;
}

void actDeflectBall(int person, uint32_t direction, int32_t lift, int32_t speed, int contactKind) {
    const BallRecord& ball = *mtBall;
    lift = lift < -80 ? -80 : lift > 80 ? 80 : lift;
    const bool soft = contactKind == 0 || contactKind == 6 || contactKind == 17 || contactKind == 18;
    const int32_t base = soft && ball.vertSpeed < 6016.0f ? ball.speed * (60 + mtRandom(30)) / 100 : ball.speed * 9 / 10;
    ballKick(uint32_t(person), direction, base + speed, lift, 1);
}

// Counted so the callers' choice of a charge can be seen.
uint32_t actInterimChargeAttempts;
void actChargeAttempt(int, int) { actInterimChargeAttempts++; }

void plRefreshPersonGeometry(int person, int force) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& ball = *mtBall;
    const float dx = ball.pos[0] - p->pos[0], dz = ball.pos[2] - p->pos[2];
    const double d2 = double(dx) * dx + double(dz) * dz;
    p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], ball.pos[0], ball.pos[2]));
    p->distSqToBall = d2 > 4294967295.0 ? 4294967295u : uint32_t(d2);
    p->ballDist = uint32_t(std::sqrt(d2));
    // The goal centres: side 0 defends x = -13465 and attacks x = +13465.
    const float own = p->side ? 13465.0f : -13465.0f;
    const double ox = double(own) - p->pos[0], ax = double(-own) - p->pos[0], zz = double(p->pos[2]);
    const double own2 = ox * ox + zz * zz, opp2 = ax * ax + zz * zz;
    p->ownGoalDist2 = own2 > 4294967295.0 ? 4294967295u : uint32_t(own2);
    p->oppGoalDist2 = opp2 > 4294967295.0 ? 4294967295u : uint32_t(opp2);
    p->ownGoalDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], own, 0.0f));
    p->oppGoalDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], -own, 0.0f));
    if (!force) return;
    for (int j = 0; j < MT_PERSONS; j++) {
        const PersonRecord& o = mtPersons[j];
        const float ox = o.pos[0] - p->pos[0], oz = o.pos[2] - p->pos[2];
        const double o2 = double(ox) * ox + double(oz) * oz;
        p->distTo[j] = o2 > 4294967295.0 ? 4294967295u : uint32_t(o2);
        p->angleTo[j] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o.pos[0], o.pos[2]));
    }
    // Each group's players by distance, nearest first, those off the pitch last.
    for (int g = 0; g < 2; g++) {
        uint8_t* list = p->nearest[g];
        for (int k = 0; k < 11; k++) list[k] = uint8_t(g * 11 + 1 + k);
        std::stable_sort(list, list + 11, [p](uint8_t a, uint8_t b) {
            const bool inA = mtMotionCtrlInPlay(mtPersons[a].motion), inB = mtMotionCtrlInPlay(mtPersons[b].motion);
            return inA != inB ? inA : p->distTo[a] < p->distTo[b];
        });
    }
}
