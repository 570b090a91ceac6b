/*
 * Turns two corners or a rectangle into a pair of packed screen ranges and writes them to the
 * scissor register in a separate step, so new bounds take effect only at the next modelClipApply.
 */
#include "ui/modelclip.h"

#include "platform/win32/device.h"
#include "render/regwords.h"
#include "runtime/memory.h"

namespace {
// The casts to 16 bits keep a negative low half from spilling into the high half.
uint32_t pack(int lo, int hi) { return uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16; }
// The bound is the screen size itself, one past the last pixel.
int16_t clampTo(int16_t v, int bound) { return int16_t(v < 0 ? 0 : v > bound ? bound : v); }
}  // namespace

ModelClip* modelClipCreate() {
    auto* c = static_cast<ModelClip*>(memCalloc(1, sizeof(ModelClip)));
    if (!c) return nullptr;
    c->xRange = pack(0, pcGetVirtualWidth() - 1);
    c->yRange = pack(0, pcGetVirtualHeight() - 1);
    modelClipApply(c);
    c->apply = modelClipApply;
    return c;
}

void modelClipApply(ModelClip* c) {
    if (c) grSetScissorReg(c->xRange, c->yRange);
}

ModelClip* modelClipSetCorners(ModelClip* c, const MnCorner* a, const MnCorner* b) {
    if (!c || !a || !b) return c;
    // The corners may come in any order; each axis is sorted before it is clamped.
    int16_t x0 = a->x < b->x ? a->x : b->x, x1 = a->x < b->x ? b->x : a->x;
    int16_t y0 = a->y < b->y ? a->y : b->y, y1 = a->y < b->y ? b->y : a->y;
    const int w = pcGetVirtualWidth(), h = pcGetVirtualHeight();
    x0 = clampTo(x0, w);
    x1 = clampTo(x1, w);
    y0 = clampTo(y0, h);
    y1 = clampTo(y1, h);
    c->xRange = pack(x0, x1);
    c->yRange = pack(y0, y1);
    return c;
}

void modelClipSetRect(ModelClip* c, const MnClipRect* r) {
    if (!c || !r) return;
    const MnCorner a{r->x, r->y};
    // The far corner is inclusive: x 10 with w 100 ends at 109.
    const MnCorner b{int16_t(r->x + r->w - 1), int16_t(r->y + r->h - 1)};
    modelClipSetCorners(c, &a, &b);
}
