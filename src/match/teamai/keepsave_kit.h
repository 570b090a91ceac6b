// Readings the keeper's save choice, its sub-choosers and the save, dive and
// block states share: frames as steps, the reach heights and radii scaled by
// the jump ability, the reaction class, contact heights of save motions, the
// needed speed from a contact point to a ball point and the save motion the
// choice keeps in the keeper's record.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/actions/keeper/family_kit.h"
#include "match/core/reads.h"
#include "match/actions/common/meetaim.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

namespace keepsave {

using gkkit::F;

constexpr float kGoalLine = 13465.0f;
constexpr uint32_t kNoMotion = 255;

inline int idx(int n) { return mtPredictStep(n); }
inline float px(int n) { return mtBall->predX[idx(n)]; }
inline float py(int n) { return mtBall->predY[idx(n)]; }
inline float pz(int n) { return mtBall->predZ[idx(n)]; }
inline uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a, b); }
// The side sign: +1 when the keeper's group attacks towards +x.
inline float sgn(const PersonRecord* p) { return gkkit::fdir(p); }
inline int32_t lim(const PersonRecord* p, int32_t v) { return v - 12 * int32_t(p->tiredness); }
// The 6-bit jump ability (bits 14-19 of ability word 9).
inline int32_t jump(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(mtAbilityBits(r->ability, ABIL_BODY_SIZE)) : 0;
}
// Heights reached with factor k (negative upwards) over 180 and 183.
inline int32_t H(const PersonRecord* p, int32_t k) { return ((-148 - jump(p)) * k) / 180; }
inline int32_t H2(const PersonRecord* p, int32_t k) { return ((-148 - jump(p)) * k) / 183; }
// Squared reach radii with factor k over 180 and 183.
inline uint32_t Q(const PersonRecord* p, int64_t k, int64_t d = 180) {
    const int64_t u = 148 + jump(p);
    return uint32_t((((u * k) / d) * u * k) / d);
}
inline uint32_t Q2(const PersonRecord* p, int64_t k) { return Q(p, k, 183); }
inline int cls(int keeper) { return actAbilityClass24(keeper); }
// The highest point the keeper's hands reach: the jump, the spring ability
// (bits 14-20 of word 5 over 50) and a margin.
inline int32_t topHeight(const PersonRecord* p) {
    const int32_t u = 148 + jump(p);
    return -((u * 608) / 183) - gkkit::ability(p, ABIL_F14, 50) / 8 - 32;
}
inline bool noHolder() { return BallHolder == 0; }
inline bool holds(const PersonRecord* p) { return BallHolder != 0 && BallHolder == p->index; }
inline uint8_t mirrorOf(const PersonRecord* p) { return p->motion ? p->motion->mirror : 0; }
inline int motionOf(const PersonRecord* p) { return p->motion ? int(p->motion->motionId) : -1; }
inline float frameOf(const PersonRecord* p) { return p->motion ? p->motion->frame : 0.0f; }

// The save motion chosen for the keeper (the strike motion word the reach
// test reads).
inline int saveMotion(const PersonRecord* p) { return int(uint32_t(p->kickRunSpeed) & 0xFFFFu); }
inline void setSaveMotion(PersonRecord* p, int m) { p->kickRunSpeed = int32_t(uint32_t(m) & 0xFFFFu); }

// The height of a motion's contact point at a motion frame.
inline float contactHeight(const PersonRecord* p, int m, int frame) {
    mtMotionStepSpeed(p, m, uint8_t(frame));
    return BodyPoint[1];
}
// Squared distance over truncated differences.
inline int64_t d2(float x0, float z0, float x1, float z1) { return mtDistSqWhole(x0, z0, x1, z1); }
// The speed that carries the point (x, z) to the ball's point at j in k steps.
inline int32_t needSpeed(float x, float z, int j, int k) {
    if (k <= 0) return 0;  // no steps: no move
    const float d = std::trunc(std::sqrt(float(d2(x, z, px(j), pz(j)))));
    return int32_t(d * mtFrameRateFactor / float(k));
}
inline float distTo(const PersonRecord* p, float x, float z) { return std::sqrt(float(d2(p->pos[0], p->pos[2], x, z))); }
// The opposing side's leader and the own side's (first of the active pair).
inline int oppLeader(const PersonRecord* p) { return gkkit::firstActive((p->side & 1) ^ 1); }
inline int ownLeader(const PersonRecord* p) { return gkkit::firstActive(p->side & 1); }
inline void enter(PersonRecord* p, uint8_t state, uint16_t step) {
    p->actionState = state;
    p->actionStep = step;
}

}  // namespace keepsave

namespace keepsave {

// The dive towards the save point on the given side of the guard direction:
// a quarter turn off the direction to it, its target, the reaction wait.
inline void diveSetup(int keeper, int side, uint32_t aP, float x, float y, float z) {
    PersonRecord* p = mtPersonAt(keeper);
    p->gkDiveSide = uint8_t(side);
    p->wantDir = uint16_t(side ? aP - 16384 : aP + 16384);
    p->gkTargetX = int16_t(int32_t(x));
    p->gkTargetHeight = int16_t(int32_t(y));
    p->gkTargetZ = int32_t(z);
    p->stateTimer = uint8_t(aiReactionFrames(keeper));
    p->gkBallTouched = 0;
}

}  // namespace keepsave
