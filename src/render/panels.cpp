// The pitch panels: two triangles a panel, drawn through everything.
#include "render/panels.h"

#include "render/prim3d.h"

// Null before fxPanelsCreate and after fxPanelsDestroy; every other function here then does
// nothing.
FxPanelRecord* fxPanels;

namespace {

// Static storage: destroying only clears the pointer, so nothing is freed.
FxPanelRecord gPanels;
constexpr uint8_t kDrawGameUnits = 2;
// Corners (x, z), (x, z + depth), (x + width, z), (x + width, z + depth).
constexpr float kCornerUv[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};

}  // namespace

void fxPanelsCreate() {
    FxPanelRecord& r = gPanels;
    r = FxPanelRecord{};
    for (FxPanel& p : r.panels)
        for (int k = 0; k < 4; k++) {
            GameVertex& v = p.verts[k];
            v.rgba[0] = v.rgba[1] = v.rgba[2] = v.rgba[3] = 255;
            v.u = kCornerUv[k][0];
            v.v = kCornerUv[k][1];
        }
    // Alpha starts at 0, so nothing is drawn until fxPanelsSetAlpha raises it.
    r.batch = PrimRecord{uint16_t(unsigned(PRIM_BATCH_STRIP) | unsigned(PRIM_TEXTURED)), 2, {255, 255, 255, 0}, nullptr,
                         nullptr};
    fxPanels = &r;
}
void fxPanelsDestroy() { fxPanels = nullptr; }

// Set the count before rectangles or textures, whose setters reject panels at or beyond it.
void fxPanelsSetCount(int n) {
    if (!fxPanels) return;
    fxPanels->count = uint8_t(n < 0 ? 0 : n > FX_PANELS ? FX_PANELS : n);
}

// The rectangle is x, z, width, depth: {10, 20, 4, 6} gives (10, 20), (10, 26), (14, 20), (14, 26)
// at height 0. This order must match kCornerUv, or the texture would be twisted.
void fxPanelSetRect(int panel, const float rect[4]) {
    if (!fxPanels || !rect || panel < 0 || panel >= fxPanels->count) return;
    GameVertex* v = fxPanels->panels[panel].verts;
    const float x0 = rect[0], z0 = rect[1], x1 = rect[0] + rect[2], z1 = rect[1] + rect[3];
    const float xs[4] = {x0, x0, x1, x1}, zs[4] = {z0, z1, z0, z1};
    for (int k = 0; k < 4; k++) {
        v[k].x = xs[k];
        v[k].y = 0.0f;
        v[k].z = zs[k];
    }
}

void fxPanelsSetAlpha(uint8_t alpha) {
    if (fxPanels) fxPanels->batch.colour[3] = alpha;
}

void fxPanelSetTexture(int panel, uint32_t texture) {
    if (!fxPanels || panel < 0 || panel >= fxPanels->count) return;
    fxPanels->panels[panel].texture = texture;
}

void fxPanelsDraw() {
    if (!fxPanels || !fxPanels->count || !fxPanels->batch.colour[3]) return;
    FxPanelRecord& r = *fxPanels;
    sprDevResetState();
    grDrawDepthOff();
    grSetDrawSpace(kDrawGameUnits);
    sprDevBeginDraw();
    for (int p = 0; p < r.count; p++) {
        FxPanel& panel = r.panels[p];
        // The shared transparency on every corner: textured batches take their colour from the vertices.
        for (GameVertex& v : panel.verts) v.rgba[3] = r.batch.colour[3];
        grSetDrawTexture(panel.texture);
        // One batch record serves all panels, so its vertex pointer must be moved before each
        // draw.
        r.batch.vertices = panel.verts;
        grDrawBatch(&r.batch);
    }
}
