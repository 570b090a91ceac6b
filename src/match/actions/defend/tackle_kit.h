// Readings the tackle state's files share: the challenged person, the
// challenger's stature line, the abilities a challenge weighs and the first
// actives of the two sides.
#pragma once
#include <cstdint>

#include "match/actions/fall/fallhelpers.h"
#include "match/core/ball.h"
#include "match/teamai/teamai.h"

namespace tackle {

using namespace falls;

// The challenged person: targetPerson mod 23, 255 person 1.
inline PersonRecord* target(const PersonRecord* p) { return mtPerson(p->targetPerson); }
inline int targetOf(const PersonRecord* p) { return target(p)->index; }

inline int32_t mirrorSign(const PersonRecord* p) { return mirrorOf(p) ? -1 : 1; }
inline int32_t stature(const PersonRecord* p) { return int32_t((-148 - int32_t(abilityField(p, 9, 14) & 63u)) * 144 / 183); }
// The ball's predicted point 0 is low enough for the challenger's body.
inline bool ballLow(const PersonRecord* p) { return float(stature(p)) <= mtBall->predY[0]; }

inline int32_t tackleSkill(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 23), 20)); }
inline int32_t contest(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 16), 20)); }

// A prediction index held to the usable path.
inline int pathIndex(int n) {
    const int len = ballPathLength();
    if (n < 0 || len <= 0) return 0;
    return n >= len ? len - 1 : n;
}

inline int firstActiveOf(int group) {
    const uint8_t n = taiSideActivePair[group & 1][0];
    return mtPerson(n)->index;
}
inline bool isFirstActive(const PersonRecord* p) { return firstActiveOf(p->side) == p->index; }

inline uint32_t add(uint32_t a, int32_t b) { return (a + uint32_t(b)) & 0xFFFFu; }

}  // namespace tackle
