// The layout fade slot.
#include "ui/layoutfade.h"

#include "ui/layout.h"
#include "ui/layoutdef.h"

MnFadeSlot mnFadeSlot{nullptr, MN_FADE_FREE, 0, 4};

namespace {
constexpr int32_t kOpaque = 255;
constexpr float kFadeDepth = 750.0f;
constexpr float kNoStateDepth = -65536.0f;

// 255 / 4 is 63 in whole numbers, so a fade-in runs 63, 126, 189, 252 and is then cut to 255, and
// a fade-out runs 192, 129, 66, 3, 0.
int32_t alphaStep() { return kOpaque / mnFadeSlot.steps; }
void clearSlot() { mnFadeSlot = MnFadeSlot{nullptr, MN_FADE_FREE, 0, 4}; }
}  // namespace

int mnFadeInStep(Layout2D* layout) {
    MnFadeSlot& s = mnFadeSlot;
    if (s.state == MN_FADE_FREE) {
        if (!layout) return 1;  // nothing to fade
        s.layout = layout;
        sprLayoutSetZ(layout, kFadeDepth - (layout->state ? float(layout->state->z) : kNoStateDepth));
        sprLayoutSetFade(layout, 0);
        sprLayoutSetVisible(layout, 1);
        s.state = MN_FADE_IN;
        s.alpha = 0;
        return 0;
    }
    // Once the slot is taken the argument is ignored and the slot's own layout is faded;
    // MN_FADE_SHOWN and the states after it answer 1 at once.
    if (s.state != MN_FADE_IN) return 1;
    s.alpha += alphaStep();
    if (s.alpha >= kOpaque) {
        s.alpha = kOpaque;
        s.state = MN_FADE_SHOWN;
    }
    sprLayoutSetFade(s.layout, s.alpha);
    return 0;
}

int mnFadeOutStep() {
    MnFadeSlot& s = mnFadeSlot;
    if (!s.layout) {
        clearSlot();
        return 1;
    }
    if (s.state == MN_FADE_SHOWN) s.state = MN_FADE_OUT;
    if (s.state != MN_FADE_OUT) {
        clearSlot();
        return 1;
    }
    s.alpha -= alphaStep();
    if (s.alpha < 1) {
        sprLayoutSetVisible(s.layout, 0);
        s.alpha = 0;
        // This state lasts until the next call, so the frame that sets alpha 0 still returns 0;
        // the call after it frees the slot and returns 1.
        s.state = MN_FADE_GONE;
    }
    sprLayoutSetFade(s.layout, s.alpha);
    return 0;
}

void mnFadeCancel() {
    if (mnFadeSlot.layout) sprLayoutSetVisible(mnFadeSlot.layout, 0);
    clearSlot();
}
