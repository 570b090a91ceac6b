// Least bodies until the action states are built: the charge start is
// counted, and the person's geometry is refreshed in full.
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
