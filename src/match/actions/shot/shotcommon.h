// Ability reads and small geometry the shot routines share.
#pragma once
#include <cstdint>

#include "match/control/abilities.h"
#include "match/core/reads.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"

namespace shot {

constexpr uint8_t FLAG_MIRROR = 1;   // mirror kick
constexpr uint8_t FLAG_CHIP = 2;     // chip or placed shot
constexpr uint8_t FLAG_CUT = 4;      // wind-up cut short
constexpr float GOAL_LINE_X = 13465.0f;

// Parameter word k of the person's squad record: words 0..9 the working
// copy, 10..19 the untouched second copy the squad build makes of them (the
// database's own words 10 on hold the player's looks, not abilities).
inline uint32_t param(const PersonRecord* p, int k) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq || k < 0) return 0;
    if (k < 10) return sq->ability[k];
    return k < 20 ? sq->abilityBase[k - 10] : 0;
}
inline int32_t bits(const PersonRecord* p, int k, int lo, int width) {
    return int32_t((param(p, k) >> lo) & ((1u << width) - 1u));
}
inline int32_t rescaled(const PersonRecord* p, int k, int lo, int floor) {
    return int32_t(plRescalePercent(uint32_t(bits(p, k, lo, 7)), uint32_t(floor)));
}
inline int32_t accuracy(const PersonRecord* p) { return rescaled(p, 4, 14, 30); }  // sh
inline int32_t power(const PersonRecord* p) { return rescaled(p, 4, 0, 30); }      // sp
inline int32_t technique(const PersonRecord* p) { return rescaled(p, 4, 7, 30); }  // st
inline int32_t bodySize(const PersonRecord* p) { return bits(p, 9, 14, 6); }
inline int preferredFoot(const PersonRecord* p) { return int(param(p, 0) & 1u); }
inline int32_t weakFoot(const PersonRecord* p) { return bits(p, 7, 13, 3); }
// Height limit (148 + a) x k / 183 of a ball for the person's stature.
inline int32_t heightFor(const PersonRecord* p, int32_t k) { return (148 + bodySize(p)) * k / 183; }
inline int sign(const PersonRecord* p) { return p->side ? -1 : 1; }
inline int keeperOf(int group) { return mtGroupFirstPerson(group & 1); }
inline int oppKeeper(const PersonRecord* p) { return keeperOf(1 - p->side); }
// A prediction index held to the usable path.
inline int step(int n) {
    const int len = ballPathLength();
    if (n < 0) return 0;
    return n >= len ? (len > 0 ? len - 1 : 0) : n;
}
// Height of the ball above the ground at a prediction step (y grows down).
inline float heightAt(int n) { return -mtBall->predY[step(n)]; }

}  // namespace shot
