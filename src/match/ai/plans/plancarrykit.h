// Small readings the carry and switch plans share: abilities, the side sign,
// pressure around the holder, lanes and turning one angle toward another.
#pragma once
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

namespace plancarry {
inline uint32_t sq(uint32_t d) { return d * d; }
inline float forwardX(const PersonRecord* p) { return p->pos[0] * mtSideSign(p); }
inline float absX(const PersonRecord* p) { return p->pos[0] < 0.0f ? -p->pos[0] : p->pos[0]; }
inline float absZ(const PersonRecord* p) { return p->pos[2] < 0.0f ? -p->pos[2] : p->pos[2]; }

// An ability field of the person's squad record, 0 without a record.
inline uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0;
}
inline int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(field(p, f), floor));
}
inline bool flagBit(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && mtAbilityBits(s->ability, f);
}

inline bool oppWithin(int person, int32_t d) { return mtPersonOpponentWithin(person, d) != 0; }
inline bool laneFree(int person, uint32_t dir, uint32_t halfWidth, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(halfWidth), range2) != 0;
}
inline bool near(uint32_t a, uint32_t b, uint32_t within) { return mtAngleDiff(a & 0xFFFFu, b & 0xFFFFu) < within; }
// from turned toward to by at most most.
inline uint16_t turnToward(uint32_t from, uint32_t to, uint32_t most) {
    return uint16_t(mtAngleApproach(to & 0xFFFFu, from & 0xFFFFu, most));
}
inline bool playCaseSet(const PersonRecord* p) { return mtPlayCase->sideFlag[mtSideOf(p)] != 0; }
inline bool someoneHolds() { return BallHolder != 0; }
inline int32_t speedCap(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
// The first person of the opposing active pair (the holder's nearest marker).
inline int oppPairFirst(const PersonRecord* p) {
    const uint8_t b = taiSideActivePair[mtSideOf(p) ^ 1][0];
    return b == 255 ? 1 : b % MT_PERSONS;
}
// The side's main octant list (the one the escape lists keep first for it).
inline uint16_t mainListDir(const PersonRecord* p, int n, int limit) {
    return plFirstFreeDir(p->side ? 1 : 0, n, limit);
}

}  // namespace plancarry
