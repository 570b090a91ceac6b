// Least bodies until the match-mode shell's flag word is kept: never online,
// the result-screen bit kept here, the overlay's display bytes and
// indicators untouched.
#include "matchui/unlocks.h"

// Least bodies until the match-mode shell keeps its flag word: never online,
// the result-screen bit kept here.
namespace {
int gResultScreenBit;
}
int mmGetOnlineMatchKind() { return 0; }
int mmSetResultScreenFlag(int flag) {
    const int before = gResultScreenBit;
    gResultScreenBit = flag ? 1 : 0;
    return before;
}
void mmHudSetDisplayA(uint8_t) {}
void mmHudSetDisplayB(uint8_t) {}
void mmHudSetPadIndicators(int) {}
