// Readings the goalkeeper's family shares: frames as steps, the side factor,
// the coarse angle difference, squared distances and the abilities he weighs.
#pragma once
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

namespace gkkit {

constexpr uint32_t COME_REQUEST = 0x10000;  // the come-for-the-ball bit of the keeper's command word
constexpr float GOAL_LINE_X = 13465.0f;
constexpr int32_t NO_LANDING = 32767;       // a ball that stays on the ground has no landing point

// n frames at 60 a second as logic steps: the table holds 0..32, longer
// counts go through the team AI's conversion.
inline int F(int n) {
    if (n < 0) return 0;
    return n <= 32 ? int(FrameStepTable[n]) : taiFramesToSteps(n);
}
inline float fdir(const PersonRecord* p) { return float(mtSideDir(p)); }

// An ability field of the person's squad record, rescaled with the floor.
inline int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t v = r ? mtAbilityBits(r->ability, f) : 0u;
    return int32_t(plRescalePercent(v, floor));
}
inline int32_t handling(const PersonRecord* p) { return ability(p, ABIL_RUN_TIMING, 40); }
inline int32_t agility(const PersonRecord* p) { return ability(p, ABIL_G21, 20); }

// The first active person of a pitch group (255 is read as person 1).
inline int firstActive(int group) {
    const uint8_t n = taiSideActivePair[group & 1][0];
    return n == 255 ? 1 : n % 23;
}
inline int secondActive(int group) {
    const uint8_t n = taiSideActivePair[group & 1][1];
    return n == 255 ? 1 : n % 23;
}

}  // namespace gkkit
