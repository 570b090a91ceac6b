#include "match/control/queries/areas.h"
#include "match/core/reads.h"
#include "match/control/queries/focusstrict.h"

#include <cmath>

#include "match/camera/records/records.h"
#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"

namespace {
constexpr int32_t kAreaFrontX = 9241;
constexpr int32_t kAreaHalfZ = 5160;
constexpr float kGoalLineX = 13465.0f;
// Attack coordinate: grows toward the goal the person's side attacks.
float attackX(const PersonRecord* p, float x) { return mtSideSign(p) * x; }
int32_t absZ(const PersonRecord* p) { return std::abs(int32_t(p->pos[2])); }
int32_t toShort(float v) { return int16_t(int32_t(v)); }

// The x the focus tests compare: the focus point's x as an attack coordinate.
float focusAttackX(int person) {
    int32_t fx = 0, fz = 0;
    plBallFocusPoint(person, &fx, &fz);
    return attackX(mtPerson(uint32_t(person)), float(fx));
}

// Midpoint of the focus and the restart spot (or the ball), as an attack coordinate.
float focusMidAttackX(int person) {
    int32_t fx = 0, fz = 0;
    plBallFocusPoint(person, &fx, &fz);
    float r = mtBall->pos[0];
    if (taiIsRestartSituation()) {
        float rz = 0.0f;
        taiGetRestartSpot(&r, &rz, SetPieceKicker);
    }
    // Integer halving, as the focus itself is integral.
    const int32_t m = (fx + int32_t(r)) / 2;
    return attackX(mtPerson(uint32_t(person)), float(m));
}
}  // namespace

int plInAttackedPenaltyArea(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return attackX(p, p->pos[0]) > float(kAreaFrontX) && absZ(p) < kAreaHalfZ;
}

int plInDefendedPenaltyArea(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return attackX(p, p->pos[0]) < -float(kAreaFrontX) && absZ(p) < kAreaHalfZ;
}

int plNearOwnGoalBox(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (absZ(p) >= kAreaHalfZ) return 0;
    const float u = attackX(p, p->pos[0]), b = attackX(p, mtBall->pos[0]);
    if (!(u <= -9433.0f || b <= -9433.0f)) return 0;
    return u >= -13593.0f || b >= -kGoalLineX;
}

int plPosInPenaltyArea(int person, uint8_t end) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (absZ(p) > kAreaHalfZ) return 0;
    return end == 0 ? p->pos[0] > float(kAreaFrontX) : p->pos[0] < -float(kAreaFrontX);
}

void plBallFocusPoint(int person, int32_t* fx, int32_t* fz) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (taiIsRestartSituation()) {
        float x = 0.0f, z = 0.0f;
        taiGetRestartSpot(&x, &z, SetPieceKicker);
        *fx = toShort(x);
        *fz = toShort(z);
        return;
    }
    // A ball in flight toward an aim point; with no aim point stored the
    // landing point or the prediction serves, as for any other ball.
    if (mtBall->touchKind == 1 && BallAimPoint[0] != BALL_POINT_NONE) {
        int32_t x = int16_t(BallAimPoint[0]);
        if (SideOutOfPossession[p->team & 1] == 1) x -= int32_t(1536.0f * mtSideSign(p));
        *fx = x;
        *fz = int16_t(BallAimPoint[1]);
        return;
    }
    if (KickLandingPoint[0] != BALL_POINT_NONE) {
        *fx = int16_t(KickLandingPoint[0]);
        *fz = int16_t(KickLandingPoint[1]);
        return;
    }
    int i = FrameStepTable[10];
    const int n = ballPathLength();
    if (i >= n) i = n - 1;
    if (i < 0) i = 0;
    *fx = toShort(mtBall->predX[i]);
    *fz = toShort(mtBall->predZ[i]);
}

int plFocusOwnBeyond3008(int person) { return focusAttackX(person) < -3008.0f; }
int plFocusOwnBeyond6016(int person) { return focusAttackX(person) < -6016.0f; }
int plFocusOwnBeyond8729(int person) { return focusAttackX(person) < -8729.0f; }
int plFocusBeyond3008(int person) { return focusAttackX(person) > 3008.0f; }
int plFocusBeyond6016(int person) { return focusAttackX(person) > 6016.0f; }
int plFocusBeyond8729(int person) { return focusAttackX(person) > 8729.0f; }
int plFocusInOwnHalf(int person) { return focusMidAttackX(person) < 0.0f; }
int plFocusInAttackHalf(int person) { return focusMidAttackX(person) > 0.0f; }
// Stricter: the focus point itself must lie in the own half as well, not
// only its midpoint with the ball, so a ball played back over the halfway
// line does not count yet.
int plFocusInOwnHalfStrict(int person) { return focusMidAttackX(person) < 0.0f && focusAttackX(person) < 0.0f; }

namespace {
int referencePerson(int i) {
    const PersonRecord* p = mtPerson(uint32_t(i));
    if (BallHolder || i == 0 || i > 22) return recGetSideSecondPerson(1);
    const uint8_t b = p->behaviour;
    if (b >= 36 && b <= 54) return i;
    if (b >= 8 && b <= 35) {
        const int o = plOtherSideFirstPerson(i);
        return o == 255 ? 1 : o;
    }
    return recGetSideSecondPerson(1);
}

uint8_t zoneOf(int r) {
    int32_t fx = 0, fz = 0;
    plBallFocusPoint(r, &fx, &fz);
    const int32_t x = std::abs(fx), z = std::abs(fz);
    if (x >= 2304 && plFocusInAttackHalf(r)) return 0;
    if (x <= 2304) return 1;
    if (z >= 4392 && x >= 7705) return 4;
    if (x <= 5745) return 2;
    return x > 8217 ? 5 : 3;
}
}  // namespace

void plUpdateFieldZones() {
    for (int i = 1; i <= 22; ++i) {
        PersonRecord* p = &mtPersons[i];
        if (!p->motion || !p->motion->active) continue;
        p->fieldZone = zoneOf(referencePerson(i));
    }
}

uint8_t plGetFieldZone(int index) {
    if (index == 255) return mtPerson(uint32_t(recGetSideSecondPerson(1)))->fieldZone;
    return mtPerson(uint32_t(index) % 23u)->fieldZone;
}

// The hold decision reads the squared distance to the own goal centre as a
// signed word (the pitch's diagonal squared stays below 2^31).
int32_t plGetDword348(int person) { return int32_t(mtPerson(uint32_t(person))->ownGoalDist2); }

int plSideFirstPerson(int index) { return index > 11 ? 12 : 1; }
int plOtherSideFirstPerson(int index) { return index > 11 ? 1 : 12; }
int32_t plClampInt(int32_t v, int32_t hi, int32_t lo) { return v > hi ? hi : v < lo ? lo : v; }
