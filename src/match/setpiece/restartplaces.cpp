/*
 * Works out where players walk while a restart is prepared and stores it as their targets.
 * spPlaceForRestart leaves one player's point in the shared pair MarkPointX and MarkPointZ;
 * spPlaceAllForRestart adjusts that pair and hands it to spSetTarget, which clamps and writes it.
 * spPlaceMarkers replaces the target of players who were given somebody to mark.
 * spSeparateFromKicker starts from the stored targets, so it has to run after they are set.
 */
#include "match/setpiece/restartplaces.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/ai/markpos.h"
#include "match/ai/teamtasks.h"
#include "match/ai/threat.h"
#include "match/actions/basic/geometry.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/random.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/ballowner.h"
#include "match/core/reads.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/formplace.h"
#include <cstdint>
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include "match/teamai/predicates.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t NearestToBallPerson = MT_PERSON_NONE;

namespace {

constexpr int32_t kTargetMaxX = 14489, kTargetMaxZ = 9753;  // a little beyond the lines
constexpr float kKeeperX = 13209.0f;                        // the keeper waits just off his line
constexpr float kQuarter = 6732.5f;                         // a quarter of the pitch length
// Tighter than the limits in spSetTarget, 13417 against 14489 in x, so a general point lies inside
// those already.
constexpr float kPlaceMaxX = 13417.0f, kPlaceMaxZ = 8681.0f;
constexpr float kPartnerX = 8729.0f, kPartnerZ = 3516.0f;
constexpr float kSpotGap = 768.0f;  // nobody stands level with the spot closer than this
constexpr float kSeparateMaxX = 13081.0f, kSeparateMaxZ = 8729.0f;

float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool isKeeper(int n) { return n == 1 || n == 12; }
bool motionActive(const PersonRecord* p) { return p->motion && p->motion->active; }
// Indexes 0 to 32 come from the table and longer spans are computed; n must not be negative.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }

// |truncated v| beyond the limit goes to the limit with v's sign (0 counts positive).
float clampTrunc(float v, float limit) {
    // The truncated value is compared, so 13417.9 passes a limit of 13417 unchanged while 13418
    // becomes 13417.
    return std::fabs(std::trunc(v)) > limit ? limit * signOf(v) : v;
}

void restartSpot(float* x, float* z) {
    *x = RestartPoint[0];
    *z = RestartPoint[2];
    // The restart point is stored beforehand because this call leaves x and z alone in situations
    // without a spot of their own. Person 1 stands in while no kicker is chosen.
    taiGetRestartSpot(x, z, SetPieceKicker == MT_PERSON_NONE ? 1 : SetPieceKicker);
}

}  // namespace

void spSetTarget(int person, int32_t x, int32_t z) {
    PersonRecord* p = mtPersonAt(person);
    p->targetX = float(x > kTargetMaxX ? kTargetMaxX : x < -kTargetMaxX ? -kTargetMaxX : x);
    p->targetZ = float(z > kTargetMaxZ ? kTargetMaxZ : z < -kTargetMaxZ ? -kTargetMaxZ : z);
}

void spPlaceForRestart(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (person == SetPiecePartner) {
        MarkPointX = signOf(RestartPoint[0]) * kPartnerX;
        MarkPointZ = signOf(RestartPoint[2]) * kPartnerZ;
    } else if (person == SetPieceKicker) {
        // Outside a restart with a spot of its own the taker keeps his target.
        MarkPointX = p->targetX;
        MarkPointZ = p->targetZ;
        taiGetRestartSpot(&MarkPointX, &MarkPointZ, person);
    } else if (isKeeper(person)) {
        MarkPointX = -kKeeperX * s;
        MarkPointZ = 0.0f;
    } else {
        taiPlacePerson(person);
        float x = aiPointX, z = aiPointZ;
        // With s = 1 the player's own goal is at negative x. From x = 0 a defender first drops to
        // -4864, while the side in possession moves up to 4608, or 5376 from position 10 on.
        if (SideOutOfPossession[p->team & 1]) {
            // The side defending the restart falls back towards its own quarter.
            x -= s * 4864.0f;
            x = mtLerp10(x, -kQuarter * s, 2);
            z *= 0.8f;
            // Positions from 10 up are pulled a second time, from the already shifted x, so they
            // drop back further.
            if (p->formationPos >= 10) x = mtLerp10(x, -kQuarter * s, 2);
        } else if (p->formationPos <= 9) {
            x += s * 4608.0f;
        } else {
            x += s * 5376.0f;
            // Positions 10 to 28 on the other side of the pitch from the restart come inside: z =
            // -4000 becomes -2000 when the restart's z is positive.
            if (p->formationPos <= 28 && (z >= 0.0f) != (RestartPoint[2] >= 0.0f)) z *= 0.5f;
        }
        MarkPointX = x;
        MarkPointZ = z;
    }
    MarkPointX = clampTrunc(MarkPointX, kPlaceMaxX);
    MarkPointZ = clampTrunc(MarkPointZ, kPlaceMaxZ);
}

void spPlaceAllForRestart() {
    float sx = 0.0f, sz = 0.0f;
    restartSpot(&sx, &sz);
    for (int i = 1; i <= 22; i++) {
        if (!taiIsPersonEnabled(i)) continue;
        PersonRecord* p = mtPersonAt(i);
        aiSetBehaviour(i, BEH_4_RESTART_PLACE);
        if (motionActive(p)) {
            // This must come before spPlaceForRestart, which reads the kicker's target and keeps
            // it when the situation has no spot: a kicker still in a motion then stays where he
            // is.
            p->targetX = p->pos[0];
            p->targetZ = p->pos[2];
        }
        spPlaceForRestart(i);
        const bool farSide = (MarkPointZ >= 0.0f) != (sz >= 0.0f);
        if (!isKeeper(i) && i != SetPieceKicker && farSide && (p->formationPos == 22 || p->formationPos == 23)) {
            // The far-side wide men tuck in towards the middle and the ball's side.
            MarkPointX = mtLerp10(MarkPointX, sx > 0.0f ? -768.0f : 768.0f, 3);
            MarkPointZ = mtLerp10(MarkPointZ, sz, 2);
        }
        spSetTarget(i, int32_t(MarkPointX), int32_t(MarkPointZ));
    }
}

void spPlaceMarkers() {
    if (mtGameModeWord == 5) return;
    aiRateAttackerThreat();
    for (int i = 1; i <= 22; i++) {
        plRefreshPersonGeometry(i, 1);
        // Cleared before the marking runs, so a 0 found afterwards means nobody was assigned and
        // the player's earlier target stands.
        mtPersonAt(i)->markTarget = 0;
    }
    aiRestartMarking(1);
    for (int i = 1; i <= 22; i++) {
        const uint8_t target = mtPersonAt(i)->markTarget;
        if (target == 0) continue;
        // A mark target of "none" falls back to person 1, and the remainder keeps other values
        // within the person table.
        aiUpdateMarkPoint(i, target == MT_PERSON_NONE ? 1 : target % MT_PERSONS);
        spSetTarget(i, int32_t(MarkPointX), int32_t(MarkPointZ));
    }
}

void spSeparateFromKicker() {
    float sx = 0.0f, sz = 0.0f;
    restartSpot(&sx, &sz);
    for (int i = 1; i <= 22; i++) {
        if (!taiIsPersonEnabled(i) || i == SetPieceKicker || isKeeper(i)) continue;
        const PersonRecord* p = mtPersonAt(i);
        if (p->actionState == ACT_53_WALL) continue;  // the wall keeps its own line
        float x = p->targetX, z = p->targetZ;
        // Works on z alone: with the spot at z = 1000, a target at 1200 moves to 1768 and one at
        // 900 to 232. An equal z goes to the positive side. The target can then no longer coincide
        // with the spot, so the angle taken below has a direction.
        if (std::fabs(std::trunc(z - sz)) < kSpotGap) z = z < sz ? sz - kSpotGap : sz + kSpotGap;
        const int32_t r = taiRestartRadius(i);
        const double dx = double(x) - double(sx), dz = double(z) - double(sz);
        // Squares are compared, which needs no root. A target inside the radius is moved out along
        // its own direction from the spot until it is r away.
        if (dx * dx + dz * dz < double(r) * double(r)) {
            const uint32_t a = mtAngleTo(sx, sz, x, z);
            x = sx + float(mtCosMul(a, r));
            z = sz + float(mtNegSinMul(a, r));
        }
        // The pitch limits come last and so take priority over the radius.
        if (std::fabs(x) > kSeparateMaxX) x = kSeparateMaxX * signOf(x);
        if (std::fabs(z) > kSeparateMaxZ) z = kSeparateMaxZ * signOf(z);
        spSetTarget(i, int32_t(x), int32_t(z));
    }
}

void spMarkNearestToBall() {
    const int last = ballPathLength() - 1;
    // Looks steps(8) ahead on the ball's path, or at the last point of a shorter one; an empty
    // path gives index 0, not -1.
    const int k = steps(8) < last ? steps(8) : (last < 0 ? 0 : last);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    NearestToBallPerson = MT_PERSON_NONE;
    int32_t best = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord* p = mtPersonAt(i);
        const float dx = p->pos[0] - bx, dz = p->pos[2] - bz;
        const int32_t d = int32_t(std::sqrt(dx * dx + dz * dz));
        // The first person is taken unconditionally, so best needs no large start value. Distances
        // are whole numbers and a tie keeps the lower person number: 300.9 for person 3 beats
        // 300.2 for person 7.
        if (NearestToBallPerson == MT_PERSON_NONE || d < best) {
            NearestToBallPerson = uint8_t(i);
            best = d;
        }
    }
}
