// The pitch panels: up to two pictures lying flat on the pitch, sharing one
// transparency, that a pre-match presentation lays on the two halves and
// fades in. Game units, y down; the panels lie at y = 0.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int { FX_PANELS = 2 };

struct FxPanel {
    uint32_t texture;
    GameVertex verts[4];
};
struct FxPanelRecord {
    uint8_t count;
    PrimRecord batch;
    FxPanel panels[FX_PANELS];
};
extern FxPanelRecord* fxPanels;  // null while the part is not created

void fxPanelsCreate();
void fxPanelsDestroy();
void fxPanelsSetCount(int n);  // above 2 gives 2
// rect = (x, z, width, depth); only for a panel below the count.
void fxPanelSetRect(int panel, const float rect[4]);
void fxPanelsSetAlpha(uint8_t alpha);
void fxPanelSetTexture(int panel, uint32_t texture);
void fxPanelsDraw();
