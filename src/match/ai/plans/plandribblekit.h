// Small helpers the dribbling plan, its decision tests and the dribble
// direction share: sides, abilities, sectors, crowding and the octant lists.
#pragma once
#include <cmath>
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

namespace plan1kit {

constexpr uint32_t kNone = ESCAPE_NONE;  // no direction
inline float advance(const PersonRecord* p) { return mtSideBitSign(p) * p->pos[0]; }
inline float absX(const PersonRecord* p) { return std::fabs(p->pos[0]); }
inline float absZ(const PersonRecord* p) { return std::fabs(p->pos[2]); }
inline uint32_t sq(uint32_t d) { return d * d; }
inline bool playCase(const PersonRecord* p) { return mtPlayCase->sideFlag[mtSideOf(p)] != 0; }
inline int keeperOf(int side) { return mtGroupFirstPerson(side & 1); }
// The other side's first active person.
inline int firstOpponent(const PersonRecord* p) { return mtPersonIndexOf(taiSideActivePair[mtSideOf(p) ^ 1][0]); }

inline uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
inline bool flag(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && mtAbilityBits(s->ability, f);
}
inline int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(field(p, f), floor));
}

// Angle gaps; a missing direction is half a turn off everything.
inline uint32_t off(uint32_t a, uint32_t b) { return a == kNone || b == kNone ? 32768u : mtAngleDiff(a, b); }
inline bool within(uint32_t a, uint32_t b, uint32_t n) { return off(a, b) < n; }

inline uint16_t turnToward(uint32_t from, uint32_t to, int32_t most) {
    int32_t d = int16_t(uint16_t(to - from));
    if (d > most) d = most;
    if (d < -most) d = -most;
    return uint16_t(from + uint32_t(d));
}

// A w-wide sector along dir without an opponent within r.
inline bool freeWithin(int person, uint32_t dir, int w, uint32_t r) {
    return plSectorClear(person, uint16_t(dir), uint16_t(w), sq(r)) != 0;
}
// Crowding of a direction's octant; a missing one counts as blocked.
inline int crowd(uint32_t dir) { return dir == kNone ? 255 : plDirThreat(uint16_t(dir)); }

// The octant lists: forward (at the attacked goal), centre (the forward
// diagonal toward the long axis), back-centre (the centre list of the other
// side) and across (straight toward the long axis).
inline int forwardList(const PersonRecord* p) { return mtSideOf(p); }
inline int centreList(const PersonRecord* p, int side) {
    const bool upper = p->pos[2] > 0.0f;
    return side == 0 ? (upper ? 3 : 2) : (upper ? 5 : 4);
}
inline int centreList(const PersonRecord* p) { return centreList(p, mtSideOf(p)); }
inline int backCentreList(const PersonRecord* p) { return centreList(p, mtSideOf(p) ^ 1); }
inline int acrossList(const PersonRecord* p) { return p->pos[2] > 0.0f ? 6 : 7; }
inline uint32_t firstOpen(int list, int n, int limit) { return plFirstFreeDir(list, n, limit); }
// toward-goal picks read the forward list, the others the list the close opponents choose.
inline uint32_t pickOpen(int person, int towardGoal, int count, int limit) {
    return plFreeDirFromList(person, towardGoal ? 0 : 1, count, limit);
}
// Straight toward the long axis from the person's half (z = 0 counts as the + half).
inline uint32_t acrossDir(const PersonRecord* p) { return p->pos[2] >= 0.0f ? 16384u : 49152u; }

}  // namespace plan1kit
