// Least bodies of the match presentation's loads until they are built: the
// in-match menus are ready at once; the ball has no
// draw routine of its own to keep (its objects are drawn with the scene) and
// no replay is saved after a match.
#include "matchui/matchflow.h"

#include <cstdint>

namespace {

uint8_t gMenuResArmed;
}  // namespace

void mpBallDrawKeep() {}
void resReplaySaveStep() {}

void hudMenuResLoadArm() { gMenuResArmed = 1; }
int hudMenuResLoadStep() { return 1; }

void mpInterimReset() {
    gMenuResArmed = 0;
}
