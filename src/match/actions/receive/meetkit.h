// Small measures the receive starters share: prediction entries clamped to
// the path, angle differences in 1/256 turn, speed limits less the person's
// tiredness, the sides of angles and the reach heights of the body.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "match/control/motion/meetpoint.h"
#include "match/core/reads.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"

// Guard bits of the receive starters in the per-handler-call flag word
// (PersonStepFlags, cleared by the action switch before each handler).
constexpr uint8_t kReceiveChooserTried = 1;
constexpr uint8_t kSideTouchTried = 128;

namespace rcv {

// A prediction entry clamped to the path.
inline int pk(int k) { return ballPathIndex(k); }
// n frames at 60 a second as logic steps (past the table through the rate).
inline int st(int n) { return int(plSteps(n)); }
// A quarter (or any) turn towards the mirror side: + for side 0, - for side 1.
inline uint32_t towardSide(uint32_t a, int side, uint32_t amount) {
    return (side ? a - amount : a + amount) & 0xFFFFu;
}
inline bool in(uint32_t v, std::initializer_list<uint32_t> ids) {
    for (uint32_t id : ids)
        if (v == id) return true;
    return false;
}
inline bool within(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }
inline uint32_t runningMotion(const PersonRecord* p) { return p->motion ? p->motion->motionId : 0; }
inline float predX(int k) { return mtBall->predX[pk(k)]; }
inline float predY(int k) { return mtBall->predY[pk(k)]; }
inline float predZ(int k) { return mtBall->predZ[pk(k)]; }
inline uint32_t dirToPred(const PersonRecord* p, int k) { return mtAngleTo(p->pos[0], p->pos[2], predX(k), predZ(k)); }
inline double dist2ToPred(const PersonRecord* p, int k) {
    const double dx = double(p->pos[0]) - predX(k), dz = double(p->pos[2]) - predZ(k);
    return dx * dx + dz * dz;
}
// An ability field of the person's squad parameters, 0 without a record.
inline uint32_t param(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return 0;
    return mtAbilityBits(sq->ability, f);
}
inline int32_t bodySize(const PersonRecord* p) { return int32_t(param(p, ABIL_BODY_SIZE)); }
// Reach value k: 1 + (-148 - body size) x k / 183, the quotient floored.
inline int32_t reach(const PersonRecord* p, int32_t k) {
    const int32_t num = (-148 - bodySize(p)) * k;
    int32_t q = num / 183;
    if (num % 183 != 0 && num < 0) q -= 1;
    return 1 + q;
}

}  // namespace rcv
