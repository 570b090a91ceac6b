// The side snapshot and the checks on the live side records: whether a pad
// of level 0 has come onto a side since the snapshot, or plays on one now.
#include "matchui/menus/onlinesides.h"

#include "matchui/menus/padsides.h"

namespace {
uint8_t gSnapLevel[MM_PADS];
int8_t gSnapSide[MM_PADS];
uint32_t gSideChanged;
uint8_t gAnyKindZeroOnSide;

bool kindZeroOnSide(const PadSideRecord& r) {
    return r.level == 0 && (r.side == MM_SIDE_FIRST || r.side == MM_SIDE_SECOND);
}
bool anyKindZeroOnSide() {
    for (const PadSideRecord& r : mmPadSides)
        if (kindZeroOnSide(r)) return true;
    return false;
}
}  // namespace

void mmSideSnapshotSave() {
    for (int n = 0; n < MM_PADS; n++) {
        gSnapLevel[n] = mmPadSides[n].level;
        gSnapSide[n] = mmPadSides[n].side;
    }
}

void mmSideSnapshotCompare() {
    if (gSideChanged) return;
    for (int n = 0; n < MM_PADS; n++)
        if (kindZeroOnSide(mmPadSides[n]) && (gSnapLevel[n] != 0 || gSnapSide[n] != mmPadSides[n].side))
            gSideChanged = 1;
}

uint32_t mmSideTakeKindZeroChange() {
    const uint32_t changed = gSideChanged;
    gSideChanged = 0;
    return changed == 1 && anyKindZeroOnSide() ? 1 : 0;
}

void mmUpdateAnyKindZeroOnSide() { gAnyKindZeroOnSide = anyKindZeroOnSide() ? 1 : 0; }
uint8_t mmAnyKindZeroOnSide() { return gAnyKindZeroOnSide; }
void mmClearAnyKindZeroOnSide() { gAnyKindZeroOnSide = 0; }

void mmSideSnapshotReset() {
    for (int n = 0; n < MM_PADS; n++) gSnapLevel[n] = 0, gSnapSide[n] = 0;
    gSideChanged = 0;
    gAnyKindZeroOnSide = 0;
}
