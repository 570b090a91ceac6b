// The layout fade slot: one layout at a time faded in over four steps and
// later faded out again, one call of a step routine a frame.
#pragma once
#include <cstdint>

struct Layout2D;

enum : int32_t {
    MN_FADE_FREE = 0,
    MN_FADE_IN = 1,
    MN_FADE_SHOWN = 2,
    MN_FADE_OUT = 3,
    MN_FADE_GONE = 4,
};

struct MnFadeSlot {
    Layout2D* layout;
    int32_t state;  // MN_FADE_*
    int32_t alpha;
    int32_t steps;
};
extern MnFadeSlot mnFadeSlot;

// One frame of a fade-in of the layout (taken into a free slot); 1 once done.
int mnFadeInStep(Layout2D* layout);
// One frame of the fade-out of the slot's layout; 1 once done (the slot freed).
int mnFadeOutStep();
void mnFadeCancel();  // hides the layout at once and frees the slot
