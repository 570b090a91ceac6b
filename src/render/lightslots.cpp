// The three light slots the model shading packs into program constants, the
// counts of each kind the program builder reads, and the highlight matrix.
#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/renderer.h"
#include "render/view/view.h"

LightSlotTable grLightSlots;

namespace {

float gHighlight[16];

bool slotOk(int slot) { return slot >= 0 && slot < GR_LIGHT_SLOTS; }

void normalise3(float v[3]) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0.0f)
        for (int i = 0; i < 3; i++) v[i] /= n;
}

void cross(const float a[3], const float b[3], float out[3]) {
    const float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::memcpy(out, r, sizeof r);
}

// Nothing of the lights lives in the default pool; the list entry keeps the order of restores.
void restoreAfterReset(void*) {}

}  // namespace

void grLightTableReset() {
    std::memset(&grLightSlots, 0, sizeof grLightSlots);
    grLightSlots.highlightDir[2] = 1.0f;
    if (const HostGfxCaps* caps = pcGetCaps()) {
        const uint32_t lights = caps->maxActiveLights < 3 ? caps->maxActiveLights : 3;
        for (uint32_t i = 0; i < lights; i++) hostGfxLightEnable(i, false);
    }
    // Once however often the table is reset: the list has room for 32.
    grOnDeviceResetRemove(restoreAfterReset, nullptr);
    grOnDeviceResetAdd(restoreAfterReset, nullptr);
}

void grLightSlotClear(int slot) {
    if (!slotOk(slot)) return;
    LightSlot& s = grLightSlots.slots[slot];
    if (s.kind < 9 && grLightSlots.counts[s.kind] > 0) grLightSlots.counts[s.kind]--;
    s.kind = GR_LIGHT_FREE;
}

void grLightSlotsClearAll() {
    for (LightSlot& s : grLightSlots.slots) s.kind = GR_LIGHT_FREE;
    std::memset(grLightSlots.counts, 0, sizeof grLightSlots.counts);
}

void grLightSetDirection(int slot, const float direction[3]) {
    if (!slotOk(slot)) return;
    float d[3] = {direction[0], direction[1], direction[2]};
    normalise3(d);
    float* out = grLightSlots.slots[slot].direction;
    for (int i = 0; i < 3; i++) out[i] = -d[i];
    out[3] = -0.0f;  // negated with the rest; no constant reads it
}

void grLightSetColour(int slot, const float colour[4]) {
    if (slotOk(slot)) std::memcpy(grLightSlots.slots[slot].colour, colour, 4 * sizeof(float));
}

void grLightSetPosition(int slot, const float position[3]) {
    if (slotOk(slot)) std::memcpy(grLightSlots.slots[slot].position, position, 3 * sizeof(float));
}

void grLightSetAttenuation(int slot, float a, float b) {
    if (!slotOk(slot)) return;
    grLightSlots.slots[slot].extra[1] = a;
    grLightSlots.slots[slot].extra[2] = b;
}

void grMarkLightsChanged() { grLightSlots.highlightDirty = 1; }

int grLightCountDir() { return grLightSlots.counts[GR_LIGHT_DIRECTIONAL]; }
int grLightCountPoint() { return grLightSlots.counts[GR_LIGHT_POINT]; }
int grLightCountHemi() { return grLightSlots.counts[GR_LIGHT_HEMISPHERE]; }
int grLightHasHighlight() {
    for (const LightSlot& s : grLightSlots.slots)
        if (s.kind == GR_LIGHT_HIGHLIGHT) return 1;
    return 0;
}

void grUpdateHighlightMatrix() {
    if (!grLightSlots.highlightDirty) return;
    grLightSlots.highlightDirty = 0;
    const float* v = grViewGetViewMatrix();
    // The view matrix's third column is the viewing direction, its second the up direction.
    const float* q = grLightSlots.highlightDir;
    float a[3] = {q[0] + v[2], q[1] + v[6], q[2] + v[10]};
    const float up[3] = {v[1], v[5], v[9]};
    // Looking straight against the highlight: any axis will do, x by rule.
    if (a[0] == 0.0f && a[1] == 0.0f && a[2] == 0.0f) a[0] = 1.0f;
    normalise3(a);
    float b[3], c[3];
    cross(up, a, b);
    cross(a, b, c);
    normalise3(b);
    normalise3(c);
    const float m[16] = {b[0], c[0], a[0], 0, b[1], c[1], a[1], 0, b[2], c[2], a[2], 0, 0.5f, 0.5f, 0, 1};
    std::memcpy(gHighlight, m, sizeof m);
}

const float* grGetHighlightMatrix() { return gHighlight; }
