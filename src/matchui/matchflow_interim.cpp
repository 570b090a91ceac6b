// Least bodies of the match presentation's loads until they are built: the
// in-match menus are ready at once and no replay is saved after a match.
#include "matchui/matchflow.h"

#include <cstdint>

namespace {

uint8_t gMenuResArmed;
}  // namespace

void resReplaySaveStep() {}

void hudMenuResLoadArm() { gMenuResArmed = 1; }
int hudMenuResLoadStep() { return 1; }

void mpInterimReset() {
    gMenuResArmed = 0;
}
