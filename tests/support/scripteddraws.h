// A seed whose first match draws fall as a test asks: each entry a draw
// mtRandom(n) (mtChance(p) is the draw mod 100 below p) answering lo..hi.
// Running a routine from that seed and counting its draws checks both its
// outcome on those draws and the order and number it makes.
#pragma once
#include <cstdint>
#include <vector>

#include "match/core/random.h"

struct ScriptedDraw {
    int32_t n;
    int32_t lo, hi;
};
inline ScriptedDraw chanceOk(int32_t p) { return {100, 0, p - 1}; }
inline ScriptedDraw chanceFails(int32_t p) { return {100, p, 99}; }
inline ScriptedDraw anyChance() { return {100, 0, 99}; }
inline ScriptedDraw drawIs(int32_t n, int32_t v) { return {n, v, v}; }
inline ScriptedDraw drawNot0(int32_t n) { return {n, 1, n - 1}; }
inline ScriptedDraw drawIn(int32_t n, int32_t lo, int32_t hi) { return {n, lo, hi}; }

// 0 when no seed up to the limit gives the sequence.
inline uint32_t seedForDraws(const std::vector<ScriptedDraw>& draws, uint32_t limit = 400000) {
    const uint32_t keep = mtGetRandomSeed();
    uint32_t found = 0;
    for (uint32_t s = 1; s < limit && !found; ++s) {
        mtSetRandomSeed(s);
        bool ok = true;
        for (const ScriptedDraw& d : draws) {
            const int32_t v = mtRandom(d.n);
            if (v < d.lo || v > d.hi) {
                ok = false;
                break;
            }
        }
        if (ok) found = s;
    }
    mtSetRandomSeed(keep);
    return found;
}

// The draws made since the seed was given, counted by replaying them up to
// the cap; the seed word is left as it was.
inline int c9DrawsSince(uint32_t seed, int cap) {
    const uint32_t now = mtGetRandomSeed();
    mtSetRandomSeed(seed);
    int n = 0;
    while (mtGetRandomSeed() != now && n < cap) {
        mtRandom(2);
        ++n;
    }
    mtSetRandomSeed(now);
    return n;
}
