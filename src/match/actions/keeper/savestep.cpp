#include "match/actions/keeper/savestep.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeperfamily.h"
#include "match/actions/shared.h"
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

bool gkSaveDiveChance(int n, int w) {
    const PersonRecord* p = gkkit::person(n);
    const int32_t a = gkkit::agility(p);
    const float clock = BallTouchTimer;
    if (p->runSpeed >= gkkit::tired(p, 4352)) return false;
    if (a >= 80) return false;
    if (a < 40) return true;
    if (w <= 8 && float(F(12)) >= clock) return true;
    if (float(F(18)) < clock) return false;
    return !mtChance(int16_t(a));
}

namespace {
// Save kinds by height (row 22 - h, the highest ball first) and lateral class
// (column 14 - w, the widest first).
constexpr uint8_t kSaveKinds[23][15] = {
    {8, 8, 9, 9, 9, 9, 9, 16, 16, 16, 16, 27, 27, 27, 27},
    {8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 27, 27},
    {6, 6, 6, 6, 6, 8, 8, 16, 16, 16, 16, 16, 16, 27, 27},
    {5, 5, 5, 6, 6, 7, 7, 15, 15, 15, 15, 26, 26, 26, 26},
    {4, 5, 5, 5, 6, 6, 6, 15, 15, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 5, 5, 6, 6, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 5, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 13, 14, 13, 13, 24, 24, 24, 24, 24},
    {3, 4, 4, 4, 4, 4, 13, 13, 13, 13, 24, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 3, 13, 13, 13, 13, 23, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 13, 13, 13, 13, 13, 23, 23, 23, 23, 23},
    {2, 3, 3, 3, 3, 12, 12, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {28, 28, 28, 28, 28, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 21, 21, 21, 21, 21},
    {1, 1, 1, 1, 1, 1, 11, 11, 10, 10, 21, 21, 21, 21, 21},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
};
// The motion of kinds 8..11 and 15..28 that has one motion only (0: by rule).
constexpr uint16_t kPlainMotion[29] = {0,   0,   333, 323, 0,   0,   0,   0,   329, 330, 320, 321, 0,   0,  0,
                                       318, 319, 0,   0,   0,   310, 314, 315, 308, 309, 311, 312, 313, 332};
}  // namespace

int gkSaveKindOf(int w, int h) {
    w = w < 0 ? 0 : w > 14 ? 14 : w;
    h = h < 0 ? 0 : h > 22 ? 22 : h;
    return kSaveKinds[22 - h][14 - w];
}

int gkSaveMotionOf(int n, int kind, bool dive, bool special, float yAtPass) {
    if (kind < 1 || kind > 28 || (kind >= 17 && kind <= 19)) kind = 0;
    switch (kind) {
    case 0: return dive ? 336 : 328;
    case 1: return dive ? 337 : 331;
    case 4:
        if (!dive) return 324;
        return float(actScaleByAbility36(n, -336)) <= yAtPass ? 338 : 335;
    case 5: return dive ? 335 : 325;
    case 6: return dive ? 334 : 326;
    case 7: return dive ? 334 : 327;
    case 12: return dive ? 337 : special ? 357 : 322;
    case 13: return special ? 363 : 316;
    case 14: return special ? 363 : 317;
    default: return kPlainMotion[kind];
    }
}
