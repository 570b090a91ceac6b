// Renderer light slots, the shadow projectors' projection and the linear fog
// the runtime's light scene hands to the renderer.
#pragma once
#include <cstdint>

enum : uint32_t {
    GR_LIGHT_FREE = 0,
    GR_LIGHT_DIRECTIONAL = 1,
    GR_LIGHT_POINT = 2,
    GR_LIGHT_HEMISPHERE = 4,
    GR_LIGHT_HIGHLIGHT = 5,
};
constexpr int GR_LIGHT_SLOTS = 3;

struct LightSlot {
    float direction[4];  // negated and normalised
    float colour[4];
    float position[3];
    float extra[4];  // point lights: [1] and [2] the attenuation terms
    uint32_t kind;
};
struct LightSlotTable {
    LightSlot slots[GR_LIGHT_SLOTS];
    float highlightDir[4];
    float highlightColour[4];
    uint8_t counts[9];  // slots holding each kind
    uint8_t highlightDirty;
};
extern LightSlotTable grLightSlots;

// Clears the table, points the highlight down z, switches the device's fixed
// lights off and registers the (empty) restore-after-reset routine.
void grLightTableReset();
void grLightSlotClear(int slot);
void grLightSlotsClearAll();
// A slot's filler clears it first (grLightSlotClear), then sets its kind and
// counts it in the table.
void grLightSetDirection(int slot, const float direction[3]);
void grLightSetColour(int slot, const float colour[4]);
void grLightSetPosition(int slot, const float position[3]);
void grLightSetAttenuation(int slot, float a, float b);
void grMarkLightsChanged();
int grLightCountDir();
int grLightCountPoint();
int grLightCountHemi();
int grLightHasHighlight();
// Rebuilds the highlight texture matrix from the highlight direction and the
// current view when the lights changed since; the model shading calls it.
void grUpdateHighlightMatrix();
const float* grGetHighlightMatrix();

// A shadow projector's matrix: a look-at from the position towards the
// origin with the given up vector, then a perspective out to the far plane.
void grLookAtProjection(float out[16], const float position[3], const float up[3], float farPlane, int a, int b);

// Linear fog: slope = (base - value) / range, offset = base - (start + range) x slope.
struct GrLinearFog {
    float slope, offset;
    uint32_t calls;
};
extern GrLinearFog grLinearFog;
void grSetFogLinear(float start, float range, float value, float base);

void grLinearFogReset();  // tests
