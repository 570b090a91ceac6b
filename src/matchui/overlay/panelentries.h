// The overlay's panel list: one entry per screen corner of the controlled-
// player panels, naming the layout and sequence a panel is built from, the
// fade its alpha follows, and where the panel stands once drawn (its anchor
// and width, read by the elements placed beside it).
#pragma once
#include <cstdint>

#include "ui/tween.h"

constexpr int HUD_PANEL_ENTRIES = 2;
constexpr uint32_t HUD_PANEL_LAYOUT = 0x10242;  ///< the panels' own layout
constexpr int16_t HUD_PANEL_FADE_STEPS = 16;

struct HudPanelEntry {
    uint32_t layoutId;
    uint32_t sequence;  ///< the corner's sequence of the layout
    Tween fade;         ///< 0..255
    float anchorX, anchorY;
    float width;
};

HudPanelEntry* hudPanelEntry(int slot);  // null past the two
void hudPanelSetAnchor(int slot, float x, float y);
void hudPanelSetWidth(float width);  // of the panel last anchored
void hudPanelEntriesReset();         // the layout, fading in from 0, no place yet
