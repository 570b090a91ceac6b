// Light slots: fillers, clears and counts; the highlight matrix from the
// highlight direction and the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/renderer.h"
#include "render/view/view.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

class LightSlots : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        grViewReset();
        grLightTableReset();
    }
    // A filler as the runtime's light set-up writes one: clear, then kind and count.
    static void fill(int slot, uint32_t kind) {
        grLightSlotClear(slot);
        grLightSlots.slots[slot].kind = kind;
        grLightSlots.counts[kind]++;
    }
    static void view(const float m[16]) { grViewSetViewMatrix(m); }
};

TEST_F(LightSlots, CountsFollowTheFillersAndTheClears) {
    fill(0, GR_LIGHT_DIRECTIONAL);
    fill(1, GR_LIGHT_POINT);
    fill(2, GR_LIGHT_HEMISPHERE);
    EXPECT_EQ(grLightCountDir(), 1);
    EXPECT_EQ(grLightCountPoint(), 1);
    EXPECT_EQ(grLightCountHemi(), 1);
    EXPECT_EQ(grLightHasHighlight(), 0);
    grLightSlotClear(1);
    EXPECT_EQ(grLightCountPoint(), 0) << "clearing the point light's slot";
    EXPECT_EQ(grLightSlots.slots[1].kind, GR_LIGHT_FREE);
    grLightSlotClear(1);
    EXPECT_EQ(grLightCountPoint(), 0) << "a free slot cleared again takes nothing";
    fill(1, GR_LIGHT_HIGHLIGHT);
    EXPECT_EQ(grLightHasHighlight(), 1);
    fill(0, GR_LIGHT_DIRECTIONAL);  // refilled with its own kind: still one
    EXPECT_EQ(grLightCountDir(), 1);
    grLightSlotClear(-1);
    grLightSlotClear(GR_LIGHT_SLOTS);
    EXPECT_EQ(grLightCountHemi(), 1) << "slots outside the table change nothing";

    const float colour[4] = {0.1f, 0.2f, 0.3f, 1}, dir[3] = {0.3f, 0.4f, 0};
    grLightSlots.highlightColour[1] = 0.75f;
    grLightSetColour(0, colour);
    grLightSetDirection(0, dir);
    grMarkLightsChanged();
    grLightSlotsClearAll();
    for (int i = 0; i < GR_LIGHT_SLOTS; i++) EXPECT_EQ(grLightSlots.slots[i].kind, GR_LIGHT_FREE);
    EXPECT_EQ(grLightCountDir() + grLightCountPoint() + grLightCountHemi() + grLightHasHighlight(), 0);
    EXPECT_EQ(grLightSlots.highlightDir[2], 1.0f) << "the highlight direction stays";
    EXPECT_EQ(grLightSlots.highlightColour[1], 0.75f) << "its colour stays";
    EXPECT_EQ(grLightSlots.highlightDirty, 1) << "and the rebuild asked for";
}

TEST_F(LightSlots, SettersStoreWhatTheShadingReads) {
    const float dir[3] = {0, 3, 4}, pos[3] = {1, 2, 3};
    grLightSetDirection(2, dir);
    EXPECT_FLOAT_EQ(grLightSlots.slots[2].direction[0], 0.0f);
    EXPECT_FLOAT_EQ(grLightSlots.slots[2].direction[1], -0.6f) << "negated and normalised";
    EXPECT_FLOAT_EQ(grLightSlots.slots[2].direction[2], -0.8f);
    grLightSetPosition(1, pos);
    EXPECT_EQ(grLightSlots.slots[1].position[2], 3.0f);
    grLightSetAttenuation(1, 1.0f, 0.01f);
    EXPECT_EQ(grLightSlots.slots[1].extra[1], 1.0f);
    EXPECT_EQ(grLightSlots.slots[1].extra[2], 0.01f);
}

TEST_F(LightSlots, TheResetSwitchesTheDevicesLightsOffAndRegistersOnce) {
    ASSERT_EQ(c9OpenDevice(16, 16, true), HG_OK);
    // Lights the device has, and how many of its first four the reset switches off.
    const struct {
        uint32_t deviceLights, off;
    } cases[] = {{8, 3}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        for (uint32_t i = 0; i < 4; i++) hostGfxLightEnable(i, true);
        pcDisplay.caps.maxActiveLights = c.deviceLights;
        grLightSlots.counts[GR_LIGHT_POINT] = 2;
        grLightSlots.highlightDir[0] = 0.5f;
        grLightTableReset();
        EXPECT_EQ(grLightCountPoint(), 0);
        EXPECT_EQ(grLightSlots.highlightDir[0], 0.0f);
        EXPECT_EQ(grLightSlots.highlightDir[2], 1.0f);
        for (uint32_t i = 0; i < 4; i++)
            EXPECT_EQ(hostGfxLightEnabled(i), i >= c.off) << c.deviceLights << " device lights, light " << i;
    }
    // However often reset, the restore list keeps room for the other owners.
    static int calls;
    calls = 0;
    for (int i = 0; i < 40; i++) grLightTableReset();
    grOnDeviceResetAdd([](void*) { calls++; }, nullptr);
    grOnDeviceResetRun();
    EXPECT_EQ(calls, 1) << "another owner's routine still found room";
}

TEST_F(LightSlots, HighlightMatrixFromTheDirectionAndTheView) {
    // Identity view: viewing along +z, up +y. Highlight along z: a = (0, 0, 1), b = x, c = y.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    view(identity);
    grMarkLightsChanged();
    grUpdateHighlightMatrix();
    const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(grGetHighlightMatrix()[i], want[i], 1e-6f) << i;
    EXPECT_EQ(grLightSlots.highlightDirty, 0);
    // Not rebuilt until the lights change again.
    grLightSlots.highlightDir[0] = 1, grLightSlots.highlightDir[2] = 0;
    grUpdateHighlightMatrix();
    EXPECT_NEAR(grGetHighlightMatrix()[10], 1.0f, 1e-6f) << "kept while nothing changed";
    // Highlight along x: a = normalise(1, 0, 1); b = up x a = (s, 0, -s); c = a x b = (0, 1, 0).
    grMarkLightsChanged();
    grUpdateHighlightMatrix();
    const float s = 0.70710677f;
    const float slant[16] = {s, 0, s, 0, 0, 1, 0, 0, -s, 0, s, 0, 0.5f, 0.5f, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(grGetHighlightMatrix()[i], slant[i], 1e-6f) << "slanting " << i;
    // Highlight along y: a = (0, s, s); b = up x a = x; c = normalise(a x b) = (0, s, -s).
    grLightSlots.highlightDir[0] = 0, grLightSlots.highlightDir[1] = 1, grLightSlots.highlightDir[2] = 0;
    grMarkLightsChanged();
    grUpdateHighlightMatrix();
    const float raised[16] = {1, 0, 0, 0, 0, s, s, 0, 0, -s, s, 0, 0.5f, 0.5f, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(grGetHighlightMatrix()[i], raised[i], 1e-6f) << "raised " << i;
    grLightSlots.highlightDir[1] = 0;
    // Straight against the view: a is taken as x.
    grLightSlots.highlightDir[0] = 0, grLightSlots.highlightDir[2] = -1;
    grMarkLightsChanged();
    grUpdateHighlightMatrix();
    const float* m = grGetHighlightMatrix();
    EXPECT_EQ(m[2], 1.0f) << "a = (1, 0, 0)";
    EXPECT_EQ(m[6], 0.0f);
    EXPECT_EQ(m[10], 0.0f);
    EXPECT_NEAR(m[8], -1.0f, 1e-6f) << "b = up x a = (0, 0, -1)";
    for (int i = 0; i < 16; i++) EXPECT_FALSE(std::isnan(m[i])) << i;
}

}  // namespace
