// Small reads the restart, positioning and line-run behaviours share: the
// person and its side, the advance along the attack, the lines, possession,
// a point offset along an angle, the keep-apart and the two move steps.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/ai/behaviour.h"
#include "match/core/reads.h"
#include "match/ai/plans/planshootkit.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/proximity.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/setpiece/refereetarget.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

namespace behkit {

using plankit::personOf;
inline int other(const PersonRecord* p) { return (p->side & 1) ^ 1; }
inline int level(const PersonRecord* p) { return int(SideTacticLevel[p->team & 1]); }
// The attack sign of the person (aiAttackSign of the person being stepped).
inline float adv(const PersonRecord* p, float x) { return x * mtSideBitSign(p); }
inline float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
inline float bx() { return mtBall->pos[0]; }
inline float bz() { return mtBall->pos[2]; }
inline bool teamHasBall(int person) { return !taiTeamLacksBall(person); }
inline bool holds(const PersonRecord* p) { return BallHolder != 0 && BallHolder == p->index; }
inline bool firstActive(const PersonRecord* p) { return taiSideActivePair[mtSideOf(p)][0] == p->index; }
inline bool active(int i) { return mtPersonIsActive(mtPersonAt(i)) != 0; }
inline int firstOutfield(int side) { return side ? 13 : 2; }
inline int steps(int n) { return n < 0 ? 0 : n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n); }
// Squared distances, widened: far points pass 32 bits.
inline int64_t d2(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return int64_t(dx * dx + dz * dz);
}
inline bool near(float x0, float z0, float x1, float z1, int32_t r) {
    return d2(x0, z0, x1, z1) < int64_t(r) * r;
}
inline bool nearPerson(const PersonRecord* p, float x, float z, int32_t r) { return near(p->pos[0], p->pos[2], x, z, r); }
// The ball's predicted position a few frames ahead, clamped to the path.
inline float predX() { return mtBall->predX[steps(4) < BALL_PREDICT_STEPS ? steps(4) : BALL_PREDICT_STEPS - 1]; }
inline float predZ() { return mtBall->predZ[steps(4) < BALL_PREDICT_STEPS ? steps(4) : BALL_PREDICT_STEPS - 1]; }
// The opponents' predicted offside line, frames ahead.
inline float lineAhead(const PersonRecord* p, int frames) { return recPredictRearLine(other(p), frames); }
// Active outfield players of a side within r of a point (the person included).
inline int outfieldNear(int side, float x, float z, int32_t r) {
    int n = 0;
    for (int i = firstOutfield(side); i < firstOutfield(side) + 10; i++)
        if (active(i) && nearPerson(mtPersonAt(i), x, z, r)) n++;
    return n;
}
// The nearest opponent of the person's lists, 0 none.
inline int nearestOpponent(const PersonRecord* p) {
    const uint8_t n = p->nearest[other(p)][0];
    return n >= 1 && n <= 22 ? n : 0;
}
// (x, z) moved r along angle a (0 along +x, a quarter turn along -z).
inline void offset(float& x, float& z, uint32_t a, int32_t r) {
    x += float(mtCosMul(a, r));
    z += float(mtNegSinMul(a, r));
}
// Keeps the shared point within reach of the marked opponent (the slot's when it names one).
inline void keepApart(int person, int32_t reach, uint32_t slot) { mtPersonTrackMark(person, reach, int(slot)); }
inline void moveStep(int person) { aiMoveToPoint(person, aiPointX, aiPointZ); }
inline void moveStepRestart(int person) { aiRunToTarget(person, aiPointX, aiPointZ); }
// Ability reads: G bits 7..13 rescaled from 40, and the flag bits.
inline int32_t rG(const PersonRecord* p) { return plankit::g7(p); }
inline bool bitG29(const PersonRecord* p) { return plankit::flagBit(p, ABIL_G29_FLAG); }
inline bool signE(const PersonRecord* p) { return plankit::flagBit(p, ABIL_E31_FLAG); }
inline bool bitE30(const PersonRecord* p) { return plankit::flagBit(p, ABIL_E30_FLAG); }
inline bool bitF30(const PersonRecord* p) { return plankit::flagBit(p, ABIL_F30_FLAG); }

}  // namespace behkit
