// Ability words and squads for the team-management tests: players built from
// a main position kind, playable flags and one level for every 7-bit value.
#pragma once
#include <cstdint>
#include <cstring>

// Word and bit of each position kind's playable flag (kind 1 has none).
inline void c9SetPlayable(uint32_t* ab, int kind) {
    static const int8_t kWord[13] = {0, -1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    static const int8_t kBit[13] = {30, 0, 31, 28, 29, 30, 31, 28, 29, 30, 31, 28, 29};
    if (kind >= 0 && kind < 13 && kWord[kind] >= 0) ab[kWord[kind]] |= 1u << kBit[kind];
}
inline void c9SetValue(uint32_t* ab, int w, int k, uint32_t v) {
    ab[w] = (ab[w] & ~(127u << (7 * k))) | ((v & 127u) << (7 * k));
}
// Every 7-bit ability value at `level`, main position `kind` with its flag.
inline void c9MakePlayer(uint32_t* ab, int kind, uint32_t level, bool flag = true) {
    std::memset(ab, 0, 10 * sizeof(uint32_t));
    for (int w = 1; w <= 6; w++)
        for (int k = 0; k < 4; k++) c9SetValue(ab, w, k, level);
    ab[0] |= (level & 127u) << 16 | (level & 127u) << 23;  // the two word-0 values
    ab[0] |= uint32_t(kind & 15) << 12;
    ab[3] |= 2u << 30;  // both sides suit him
    ab[7] |= level & 127u;
    ab[7] |= 7u << 13 | 7u << 16;  // weak-side values at their best
    ab[9] |= (level & 63u) << 14;
    if (flag) c9SetPlayable(ab, kind);
}
