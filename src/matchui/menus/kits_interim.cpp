// Least bodies until the match kits and the colour clash are built: no side
// has chosen a kit and the match keeps the kits its team records carry.
#include "matchui/menus/kits.h"

uint32_t mmKitSideWord[2];

void mmKitResetSideWord(int side) {
    if (side == 0 || side == 1) mmKitSideWord[side] = 0;
}
void mmKitResetSideWords() { mmKitSideWord[0] = mmKitSideWord[1] = 0; }
void mmSetupMatchKits() {}
