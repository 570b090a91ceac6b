// Least body until the lettering-font slots load files: a request only records its two parameters.
#include "ui/fontslot.h"

#include "ui/ui.h"

namespace {
uint32_t gAsked[SPR_FONT_SLOTS][2];
}

void sprFontLoad(int slot, const uint32_t params[2]) {
    if (slot < 0 || slot >= SPR_FONT_SLOTS || !params) return;
    gAsked[slot][0] = params[0];
    gAsked[slot][1] = params[1];
}

void sprFontLoadAsked(int slot, uint32_t out[2]) {
    const bool in = slot >= 0 && slot < SPR_FONT_SLOTS;
    out[0] = in ? gAsked[slot][0] : 0;
    out[1] = in ? gAsked[slot][1] : 0;
}

void sprFontLoadReset() {
    for (auto& a : gAsked) a[0] = a[1] = 0;
}
