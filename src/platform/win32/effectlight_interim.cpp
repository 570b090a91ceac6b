// Least body of the effects' directional light until the effect slots carry
// it: the light goes into its renderer slot as the highlight kind.
#include <cmath>
#include <cstring>

#include "platform/win32/effects.h"
#include "render/light.h"

// Reduces a directional light to the shared grey highlight: the colour's mean is clamped to 0..1,
// the direction is brought to unit length, and the stored direction and its dirty flag change only
// when a component differs by 0.0001 or more.
void pcSetEffectLight(int index, const float direction[3], const float colour[4]) {
    if (!pcTargets.qualityFlag || index < 0 || index >= GR_LIGHT_SLOTS) return;
    grLightSlotClear(index);
    LightSlot& s = grLightSlots.slots[index];
    s.kind = GR_LIGHT_HIGHLIGHT;
    grLightSlots.counts[GR_LIGHT_HIGHLIGHT]++;
    float grey = (colour[0] + colour[1] + colour[2]) / 3.0f;
    grey = grey < 0.0f ? 0.0f : grey > 1.0f ? 1.0f : grey;
    for (int i = 0; i < 3; i++) grLightSlots.highlightColour[i] = grey;
    grLightSlots.highlightColour[3] = 0.0f;
    float d[3] = {direction[0], direction[1], direction[2]};
    const float n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A zero vector has no length to divide by, so it goes on to the comparison as it is.
    if (n > 0.0f)
        for (float& c : d) c /= n;
    bool moved = false;
    for (int i = 0; i < 3; i++)
        if (std::fabs(d[i] - grLightSlots.highlightDir[i]) >= 0.0001f) moved = true;
    // The colour above is stored on each accepted call, but only a turn raises highlightDirty.
    if (moved) {
        std::memcpy(grLightSlots.highlightDir, d, sizeof d);
        grLightSlots.highlightDirty = 1;
    }
}

const float* pcGetEffectLightDir() { return grLightSlots.highlightDir; }
const float* pcGetEffectLightColor() { return grLightSlots.highlightColour; }
