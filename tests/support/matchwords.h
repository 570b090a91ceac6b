// The match frame's words (match/core/matchwords.h) under the names the
// tests and the match runner use.
#pragma once
#include "match/core/matchwords.h"

inline uint32_t c9FloatBits(float f) { return mtFloatBits(f); }
inline uint32_t c9FoldWord(uint32_t h, uint32_t word) { return mtFoldWord(h, word); }
inline MatchWords c9MatchWords() { return mtMatchWords(); }
inline uint32_t c9FoldMatchWords(uint32_t h, const MatchWords& w) { return mtFoldMatchWords(h, w); }
