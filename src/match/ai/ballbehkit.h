// Small readers the chasing, marking, support-run and defending behaviours
// share: the person and its side, possession, the ball, the team lines,
// directions as offsets and the two move steps.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "match/ai/behaviour.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/refereetarget.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/teamai.h"

namespace aibeh {

constexpr uint32_t kRestartNow = 1u << 3;  // aiFlags bit 3

// A person byte: 0 nobody, 255 person 1, else mod 23.
inline int personOf(uint32_t b) { return b == 0 ? 0 : int(mtPerson(b)->index); }
inline bool hasBall(const PersonRecord& p) { return SideOutOfPossession[p.team & 1] == 0; }
inline int situation() { return mtGetSeqState(SEQ_1_SITUATION); }
inline bool openPlay() { return situation() == SIT_1_OPEN_PLAY; }
inline float ballX() { return mtBall->pos[0]; }
inline float ballZ() { return mtBall->pos[2]; }
inline int touchKind() { return mtBall->touchKind; }
inline int steps(int n) { return mtSteps(n); }
inline int firstActive(int side) { return personOf(taiSideActivePair[side & 1][0] == 255 ? 0 : taiSideActivePair[side & 1][0]); }
inline int secondActive(int side) { return personOf(taiSideActivePair[side & 1][1] == 255 ? 0 : taiSideActivePair[side & 1][1]); }
inline bool isFirstActive(const PersonRecord& p) { return firstActive(mtSideOf(p)) == p.index; }
inline bool caseFlag(int side) { return mtPlayCase->sideFlag[side & 1] != 0; }
inline float adv(const PersonRecord& p, float x) { return x * mtSideBitSign(p); }
inline float ownOffside(const PersonRecord& p) { return TeamLines[mtSideOf(p)].rearLine2; }
inline float otherOffside(const PersonRecord& p) { return TeamLines[mtSideOf(p) ^ 1].rearLine2; }
inline float ownFront(const PersonRecord& p) { return TeamLines[mtSideOf(p)].foreLine; }
inline float otherFront(const PersonRecord& p) { return TeamLines[mtSideOf(p) ^ 1].foreLine; }

inline uint32_t abilityField(const PersonRecord& p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}
inline int32_t rescaled(const PersonRecord& p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(abilityField(p, f), floor));
}
inline int32_t abilityG(const PersonRecord& p) { return rescaled(p, ABIL_RUN_TIMING, 40); }
inline int32_t abilityD(const PersonRecord& p) { return rescaled(p, ABIL_PASS_VISION, 20); }

inline int64_t sq(int64_t v) { return v * v; }
// Squared distance between two persons in whole units (64 bits: far points).
inline int64_t dist2(const PersonRecord& a, const PersonRecord& b) {
    return mtDistSqInt(a.pos[0], a.pos[2], b.pos[0], b.pos[2]);
}
// The point r from (x, z) along the direction.
inline void pointAlong(float x, float z, uint32_t dir, int32_t r) {
    aiPointX = x + float(mtCosMul(dir & 0xffffu, r));
    aiPointZ = z + float(mtNegSinMul(dir & 0xffffu, r));
}
inline uint32_t angleTo(float x0, float z0, float x1, float z1) { return mtAngleTo(x0, z0, x1, z1) & 0xffffu; }
// The direction turned toward target by at most step.
inline uint32_t turnToward(uint32_t dir, uint32_t target, uint32_t step) {
    return mtAngleApproach(target & 0xffffu, dir & 0xffffu, step) & 0xffffu;
}
inline float clampAbs(float v, float lim) { return v > lim ? lim : (v < -lim ? -lim : v); }
// v moved toward target by at most step.
inline float stepToward(float v, float target, float step) {
    if (std::fabs(target - v) <= step) return target;
    return target > v ? v + step : v - step;
}
// z set to at least d from the ball's z, on the side it already lies.
inline float awayFromBallZ(float z, float bz, float d) {
    if (std::fabs(z - bz) >= d) return z;
    return z >= bz ? bz + d : bz - d;
}

// The move step: open play runs, restarts take the restart move.
inline void moveStep(int person) {
    if (openPlay()) aiMoveToPoint(person, aiPointX, aiPointZ);
    else aiRunToTarget(person, aiPointX, aiPointZ);
}
inline void moveOpen(int person) { aiMoveToPoint(person, aiPointX, aiPointZ); }

}  // namespace aibeh
