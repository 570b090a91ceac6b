#include "match/actions/keeper/savestep.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeperfamily.h"
#include "match/core/random.h"
#include "runtime/motion.h"

using gkkit::F;
using gkkit::coarse;
using gkkit::pathIndex;

int32_t gkBallPassFrame(int n) {
    const PersonRecord* p = gkkit::person(n);
    const BallRecord& b = *mtBall;
    const float gx = -gkkit::GOAL_LINE_X * gkkit::fdir(p);  // the middle of his own goal
    const uint32_t toGoal = mtAngleTo(b.pos[0], b.pos[2], gx, 0.0f);
    const int last = F(16);
    for (int i = F(2); i <= last; ++i) {
        const int k = pathIndex(i);
        if (std::fabs(b.predX[k]) > gkkit::GOAL_LINE_X) return i;
        const float kx = p->pos[0] + p->vel[0] * float(i), kz = p->pos[2] + p->vel[1] * float(i);
        const uint32_t at = mtAngleTo(kx, kz, b.predX[k], b.predZ[k]);
        if (coarse(at, toGoal) < 65 || coarse(at, b.dir) < 64) return i;
    }
    return last;
}

namespace {
constexpr uint32_t kParryFloor = 70;           // below it the parry goes where it was struck
constexpr int32_t kNearPostZ = 923, kFarPostZ = -955, kMiddleZ = 935, kWideZ = 939;
constexpr float kPostZ = 940.0f;               // just outside a post
}  // namespace

uint16_t gkParryAroundPost(int n, uint16_t dir) {
    const PersonRecord* p = gkkit::person(n);
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t skill = r ? (r->abilityTail[7] >> 21) & 127u : 0u;  // ability word 16
    if (skill < kParryFloor) return dir;
    const BallRecord& b = *mtBall;
    const int32_t z = int32_t(b.pos[2]);
    const bool mirrored = p->motion && p->motion->mirror;
    // The ball already outside a post on the side he dives to: leave it.
    if ((z > kNearPostZ && !mirrored) || (z < kFarPostZ && mirrored)) return dir;
    const int32_t az = std::abs(z);
    float tx;
    if (az < kMiddleZ)
        tx = float(-13337 + mtRandom(64));
    else if (az > kWideZ)
        tx = float(-13081 + mtRandom(256));
    else
        tx = -13401.0f;
    tx *= gkkit::fdir(p);
    const float tz = (mirrored ? -kPostZ : kPostZ);
    return uint16_t(mtAngleTo(b.pos[0], b.pos[2], tx, tz));
}
