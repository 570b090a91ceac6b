// Small readings of a ball holder the plans 8 to 18 share: the record, the
// side sign and forward x, the rescaled abilities and the guarded squares.
#pragma once
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/squad.h"

namespace plankit {
inline float forwardX(const PersonRecord* p) { return p->pos[0] * mtSideSign(p); }
inline constexpr uint32_t sq(uint32_t d) { return d * d; }
// An angle within n of another (the shorter difference below n).
inline bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiff(a, b) < n; }
// A person byte as a person: 255 reads as person 1, others modulo 23.
inline int personOf(uint32_t b) { return b == 255 ? 1 : int(b % MT_PERSONS); }

// An ability field of the person's squad record, rescaled.
inline int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? int32_t(plRescalePercent(mtAbilityBits(s->ability, f), floor)) : 0;
}
inline bool flagBit(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && mtAbilityBits(s->ability, f);
}
// D x 5 / 4 for a lane range, held in 32 bits.
inline uint32_t rangeOneAndAQuarter(uint32_t d2) {
    const uint64_t r = uint64_t(d2) * 5u / 4u;  // a far mate's square passes 32 bits
    return r > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(r);
}

}  // namespace plankit
