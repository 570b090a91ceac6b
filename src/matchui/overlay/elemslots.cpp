/*
 * Attaching null leaves the slot as it was instead of emptying it.
 */
#include "matchui/overlay/elemslots.h"

#include "matchui/overlay/hudkit.h"

void hudElemAttach(HudPartArray* target, int slot, LayoutPart* part) {
    if (!part) return;
    hudPartArraySet(target, uint32_t(slot), part);
}
