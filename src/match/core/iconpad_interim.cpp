// Least body until the match core maps button icons in texts: the word is
// kept as told and nothing reads it yet.
#include "match/core/iconpad.h"

namespace {
uint32_t gWord;
}  // namespace

void mtSetIconPadWord(uint32_t word) { gWord = word; }
uint32_t mtIconPadWord() { return gWord; }
