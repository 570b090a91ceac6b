// Small reads the shooting, long-ball and wing plans share: the person and
// its side, abilities, lanes, opponents near, angle turns and the octant lists.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"

namespace plankit {
inline int personOf(uint32_t b) { return b == 255 ? 1 : int(b % MT_PERSONS); }
inline uint32_t sq(uint32_t d) { return d * d; }
inline float forwardX(const PersonRecord* p) { return p->pos[0] * mtSideSign(p); }
inline float absX(const PersonRecord* p) { return std::fabs(p->pos[0]); }
inline float absZ(const PersonRecord* p) { return std::fabs(p->pos[2]); }
inline bool playCaseOpen(const PersonRecord* p) { return mtPlayCase->sideFlag[mtSideOf(p)] != 0; }
inline bool someoneHolds() { return BallHolder != 0; }

// An ability field of the person's squad record, 0 without a record.
inline uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
inline int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(field(p, f), floor));
}
inline bool flagBit(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && mtAbilityBits(s->ability, f);
}
inline int32_t c14(const PersonRecord* p) { return rescaled(p, ABIL_C14, 40); }
inline int32_t g7(const PersonRecord* p) { return rescaled(p, ABIL_RUN_TIMING, 40); }
inline int32_t g0(const PersonRecord* p) { return rescaled(p, ABIL_G0, 40); }
inline int32_t e0(const PersonRecord* p) { return rescaled(p, ABIL_E0, 30); }
inline int32_t e7(const PersonRecord* p) { return rescaled(p, ABIL_SHOOTING, 30); }
inline int32_t e14(const PersonRecord* p) { return rescaled(p, ABIL_E14, 30); }
inline bool e28(const PersonRecord* p) { return flagBit(p, ABIL_E28_FLAG); }
inline bool leftFooted(const PersonRecord* p) { return flagBit(p, ABIL_A0_FLAG); }

// A lane of half width w (1/256 of a half turn) toward dir, free of opponents to sqrt(range2).
inline bool laneFree(int person, uint32_t dir, uint32_t w, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(w), range2) != 0;
}
inline bool oppWithin(int person, int32_t d) { return mtPersonOpponentWithin(person, d) != 0; }
// from turned toward to by at most most.
inline uint16_t turnToward(uint32_t from, uint32_t to, uint32_t most) {
    return uint16_t(mtAngleApproach(to & 0xFFFFu, from & 0xFFFFu, most));
}

// The octant lists: the side's main list, the wing and box lists of the holder's z half.
inline int mainList(const PersonRecord* p) { return mtSideOf(p); }
inline int wingList(const PersonRecord* p) { return p->pos[2] <= 0.0f ? 6 : 7; }
inline int boxList(const PersonRecord* p) { return 2 + 2 * mtSideOf(p) + (p->pos[2] <= 0.0f ? 0 : 1); }
// The first octant of list with pressure within the limits, tried in order over n entries.
inline uint16_t firstFree(int list, int n, std::initializer_list<int> limits) {
    for (int lim : limits) {
        const uint16_t d = plFirstFreeDir(list, n, lim);
        if (d != ESCAPE_NONE) return d;
    }
    return ESCAPE_NONE;
}

// The goalkeeper of the other side and the holder's reads of him.
inline int keeperOf(const PersonRecord* p) { return p->side ? 1 : 12; }
inline float goalLineX(const PersonRecord* p) { return 13465.0f * mtSideSign(p); }

}  // namespace plankit
