/*
 * Keeps a fixed table of panel entries and remembers the slot anchored last, so that a width set
 * afterwards lands on the same entry; the reset gives the entries their layout, sequence and fade.
 */
#include "matchui/overlay/panelentries.h"

namespace {
HudPanelEntry gEntries[HUD_PANEL_ENTRIES];
int gLastAnchored = -1;
}  // namespace

HudPanelEntry* hudPanelEntry(int slot) { return slot >= 0 && slot < HUD_PANEL_ENTRIES ? &gEntries[slot] : nullptr; }

void hudPanelSetAnchor(int slot, float x, float y) {
    HudPanelEntry* e = hudPanelEntry(slot);
    if (!e) return;
    e->anchorX = x;
    e->anchorY = y;
    gLastAnchored = slot;
}

void hudPanelSetWidth(float width) {
    // Before an anchor is set the slot is -1, which hudPanelEntry turns into null, and the width
    // is dropped.
    HudPanelEntry* e = hudPanelEntry(gLastAnchored);
    if (e) e->width = width;
}

void hudPanelEntriesReset() {
    for (int s = 0; s < HUD_PANEL_ENTRIES; s++) {
        HudPanelEntry& e = gEntries[s];
        e = HudPanelEntry{HUD_PANEL_LAYOUT, uint32_t(s), {}, 0, 0, 0};
        ovlTweenSetSteps(&e.fade, HUD_PANEL_FADE_STEPS);
        ovlTweenSetTarget(&e.fade, 255);
    }
    gLastAnchored = -1;
}
