// Run angle choice and the direction checks of the run line.
#include "match/teamai/runangle.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

namespace {

// Multiplying x and z by this mirrors side 1, so one set of position limits serves both sides.
float signOf(const PersonRecord* p) { return mtSideOf(p) ? -1.0f : 1.0f; }

constexpr int kFreeEnough = 90;  // an octant below this is free enough to keep the facing
// An octant must score below this to be taken. If all eight score 99 or more, none is kept and the
// choice falls through to the facing.
constexpr int kBlocked = 99;
constexpr uint16_t kNoAngle = 65535;

// The ball action's second and third directions: the dribble state's steps
// that run along them.
bool runsAlongSecond(uint16_t step) {
    switch (step) {
    case 8: case 16: case 40: case 44: case 64: case 68: case 69: case 80: case 82: case 89:
    case 96: case 104: case 136: case 152: case 176: case 208: case 216: return true;
    default: return false;
    }
}

// The current ball action's direction kickDir, kickDirB, kickDirC.
uint16_t actionDir(const PersonRecord* p, int k) { return p->storedAngles[k]; }

bool onTheBall(const PersonRecord* p) {
    const int s = mtSideOf(p);
    return BallHolder == p->index || taiSideActivePair[s][0] == p->index || taiSideActivePair[s][1] == p->index;
}

}  // namespace

uint16_t taiChooseRunAngle(int person, int) {
    const PersonRecord* p = mtPersonAt(person);
    if (BallHolder == 0) {
        if (plDirThreat(p->facing) < kFreeEnough) return p->facing;
        // From the attacked goal's direction, counter-clockwise; the first of equals wins.
        int best = kBlocked;
        int kept = -1;
        for (int k = 0; k < 8; k++) {
            // Eighth turns of 8192, starting half a turn round for side 1. The cast wraps the sum:
            // k = 7 on side 1 gives 11 * 8192 = 90112, stored as 24576.
            const uint16_t a = uint16_t((k + 4 * mtSideOf(p)) * 8192);
            const int score = plDirThreat(a);
            if (score < best) {
                best = score;
                kept = a;
            }
        }
        if (kept >= 0) return uint16_t(kept);
    }
    uint16_t r = p->facing;
    if (p->actionState == ACT_2_FIRST_TOUCH) {
        const uint16_t st = p->actionStep;
        r = runsAlongSecond(st) ? actionDir(p, 1) : (st >= 210 && st <= 212) ? actionDir(p, 2) : actionDir(p, 0);
    }
    // 65535 marks an unset direction in the stored angles, so callers get 0 in its place and can
    // do arithmetic on the result.
    return r == kNoAngle ? 0 : r;
}

int aiPressureOnRunLine(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (!onTheBall(p)) return 0;
    uint8_t list[22];
    const int other = mtSideOf(p) ^ 1;
    int n = mtListPlayersInArc(person, other, taiChooseRunAngle(person, 0), 32768, 400, list);
    // The movement direction is tried only when the chosen run angle finds nobody, as the two can
    // point different ways.
    if (n == 0) n = mtListPlayersInArc(person, other, p->moveDir, 32768, 400, list);
    for (int i = 0; i < n; i++) {
        const PersonRecord* o = mtPersonAt(list[i]);
        // The opponent counts when his movement lies within a quarter turn of the line from him to
        // the person. Listed opponents who all move elsewhere still give 1, the same answer as an
        // empty list.
        if (mtAngleDiff(o->moveDir, o->angleTo[p->index % MT_PERSONS]) <= 16384) return 2;
    }
    return 1;
}

int aiCutInCheck(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const float s = signOf(p);
    // Only the mirrored x is signed, so this means the attacked end for both sides: side 1 at x =
    // -10000 is tested as 10000 and passes.
    if (!(std::fabs(p->pos[2]) > 4392.0f && s * p->pos[0] > 9241.0f)) return 0;
    if (mtAngleDiff(p->oppGoalDir, p->refDir) < 4096) return 0;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const bool footFlag = sq && mtAbilityBits(sq->ability, ABIL_A0_FLAG);
    const float sz = s * p->pos[2];
    // With the flag set the mirrored z must be positive, without it negative. A missing squad
    // record counts as flag clear.
    if (footFlag ? !(sz > 0.0f) : !(sz < 0.0f)) return 0;
    return mtAngleDiff(taiChooseRunAngle(person, 0), p->oppGoalDir) <= 12288 ? 1 : 0;
}

int aiOppKeeperOffLine(int index) {
    const PersonRecord* k = mtPersonAt(plOtherSideFirstPerson(index));
    // Mirrored by his own side sign his goal lies at x = -13465.
    const double s = mtSideOf(k) ? -1.0 : 1.0;
    const double dx = s * double(k->pos[0]) + 13465.0, dz = s * double(k->pos[2]);
    // Compares squares, so the limit is a radius of about 2734 units round the goal's centre.
    return dx * dx + dz * dz > 7476800.0 ? 1 : 0;
}

int aiBallRelativeDirSign(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t perFrame = mtFrameRateFactor > 0.0f ? int32_t(float(mtBall->speed) / mtFrameRateFactor) : 0;
    // The ball's step per frame minus the person's own velocity gives its movement as he sees it.
    // A ball rolling the same way but slower than he runs therefore counts as coming toward him.
    const float dx = float(mtCosMul(mtBall->dir, perFrame)) - p->vel[0];
    const float dz = float(mtNegSinMul(mtBall->dir, perFrame)) - p->vel[1];
    const uint32_t d = mtAngleDiff(mtAngleTo(0.0f, 0.0f, dx, dz), p->angleToBall);
    return d < 16384 ? 1 : d == 16384 ? 0 : -1;
}

int32_t taiRootTime(int32_t a, int32_t b, int32_t c) {
    const float f = mtFrameRateFactor;
    // Without a positive frame rate factor the division below has no meaning, so 0 is returned.
    if (!(f > 0.0f)) return 0;
    const int32_t k = int32_t(256.0f * float(c) / f);
    if (k <= 0) return 0;  // no slowing: no time to report
    const int32_t h = (b / 2) / k;
    const double inner = double(a) * f / k - double(h) * h;
    if (inner < 0.0) return 0;
    const int32_t t = int32_t(std::sqrt(inner)) - h;
    return t < 0 ? 0 : t;
}
