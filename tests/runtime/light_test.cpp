// Scene light sets: what applying a set leaves in the light scene, the
// renderer's light slots and the scene state; the light factor and shade of
// a model; the shadow meshes by kind; the fog of a shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/effects.h"
#include "render/light.h"
#include "runtime/light.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "support/reset.h"

namespace {

// Applies hand-made light sets and checks what they leave in shared globals: the light scene, the
// renderer's slots, the scene state and the linear fog. A set holds three lights in two states,
// with colours in percent. objSetLights makes a set current and applies it, while objApplyLightSet
// fills a given scene directly. The light factor, shadow and fog calls then work from what the
// last set left behind, so a set has to be applied before them. The globals outlast a test, which
// is why the fixture resets them first.
LightSetLight light(uint32_t type, int16_t x, int16_t y, int16_t z, uint16_t r, uint16_t g, uint16_t b) {
    return LightSetLight{type, {x, y, z}, {r, g, b}};
}

// The lights stay zero, and type 0 means no light, so a test fills in just the ones it needs. The
// two ambients differ in each channel, so a mix-up of states or channels shows in the results.
LightSet makeSet(uint32_t kind) {
    LightSet s{};
    s.kind = kind;
    s.ambient1[0] = 10;
    s.ambient1[1] = 20;
    s.ambient1[2] = 30;
    s.ambient2[0] = 40;
    s.ambient2[1] = 50;
    s.ambient2[2] = 60;
    s.fogDistance = 300.0f;
    s.fogBase = 0.1f;
    s.blobFactor = 0.5f;
    return s;
}

class Light : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        lightReset();
        grLightSlots = LightSlotTable{};
        // Gives the highlight direction a length of 1 after the table has been zeroed, so it does
        // not start as a null vector.
        grLightSlots.highlightDir[2] = 1.0f;
        grLinearFogReset();
        memInit();
    }
};

TEST_F(Light, DefaultSetBeforeAnyAndForNull) {
    EXPECT_EQ(lightCurrentSet()->kind, 0u);
    EXPECT_FLOAT_EQ(lightCurrentSet()->fogDistance, 100.0f);

    LightSet bright = makeSet(1);
    objSetLights(&bright);
    // The set is kept by address and not copied, so it must stay alive for as long as it is
    // current.
    EXPECT_EQ(lightCurrentSet(), &bright);

    objSetLights(nullptr);
    const LightSet* d = lightCurrentSet();
    // Null selects the built-in set again; it does not leave the previous one in force.
    EXPECT_NE(d, &bright);
    EXPECT_EQ(d->kind, 0u);
    EXPECT_EQ(d->lights1[0].type, 1u);
    EXPECT_EQ(d->lights1[2].pos[2], -120);
    EXPECT_EQ(d->lights2[2].pos[2], -150);
    EXPECT_FLOAT_EQ(d->blobFactor, 0.7f);

    // The default set in the scene: three lights, one projector over the point light.
    const LightScene& s = lightScenes[0];
    EXPECT_EQ(s.lightCount, 3u);
    EXPECT_EQ(s.projectorCount, 1u);
    EXPECT_FLOAT_EQ(s.projectors[0].position[0], 140.0f);
    EXPECT_FLOAT_EQ(s.projectors[0].position[1], 720.0f);
    EXPECT_FLOAT_EQ(s.projectors[0].position[2], -150.0f);
    EXPECT_NEAR(s.ambient[0][0], 0.08f, 1e-6);
    EXPECT_NEAR(s.ambient[1][2], 0.20f, 1e-6);
    // The state holds the distance with its sign turned: 100 in the set becomes -100 here. The
    // heights in these tests are negative upwards too.
    EXPECT_FLOAT_EQ(lightState.fogDistance, -100.0f);
    EXPECT_FLOAT_EQ(lightState.blobFactor, 0.7f);

    objSetLights(&bright);
    // Has the same effect as passing null: kind 0 with its three lights replaces the bright set.
    objSetDefaultLights();
    EXPECT_EQ(lightCurrentSet()->kind, 0u);
    EXPECT_EQ(lightScenes[0].lightCount, 3u);
}

// Each kind: ambient level, lighting switch and projectors.
TEST_F(Light, KindsSetLevelLightingAndProjectors) {
    struct Case {
        uint32_t kind;
        float level;
        uint8_t on;
        uint32_t projectors;
    };
    // Kinds 0 and 2 get one projector per point light, here two. Kind 3 has four whatever the
    // lights are, and kinds 1 and 4 have none. Kind 4 also switches lighting off and drops the
    // ambient level to 0.
    const Case cases[] = {{0, 0.3f, 1, 2}, {1, 0.9f, 1, 0}, {2, 0.3f, 1, 2}, {3, 0.3f, 1, 4}, {4, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        LightSet s = makeSet(c.kind);
        s.lights1[0] = light(1, 100, -200, 300, 50, 50, 50);
        s.lights1[1] = light(3, 1, 2, 3, 50, 50, 50);
        s.lights1[2] = light(1, -400, -500, -600, 50, 50, 50);
        objApplyLightSet(0, &s);
        EXPECT_FLOAT_EQ(lightGetAmbientLevel(), c.level) << "kind " << c.kind;
        EXPECT_EQ(lightState.lightingOn, c.on) << "kind " << c.kind;
        EXPECT_EQ(lightScenes[0].projectorCount, c.projectors) << "kind " << c.kind;
        EXPECT_EQ(lightState.projectorListCount, c.projectors) << "kind " << c.kind;
        // The scene takes over all three lights in each kind, even in kind 4 where lighting is
        // off; the kind affects the level, the switch and the projectors, not the light list.
        EXPECT_EQ(lightScenes[0].lightCount, 3u) << "kind " << c.kind;
    }
}

TEST_F(Light, NoPointLightsGiveNoProjectors) {
    LightSet s = makeSet(0);
    s.lights1[0] = light(2, 10, 20, 30, 10, 10, 10);
    s.lights1[1] = light(3, 10, 20, 30, 10, 10, 10);
    objApplyLightSet(0, &s);
    EXPECT_EQ(lightScenes[0].projectorCount, 0u);
    // With no projector the list pointer is null, so a reader must go by the count and not assume
    // an array. The third light has type 0 and is not counted, which leaves two.
    EXPECT_EQ(lightState.projectorList, nullptr);
    EXPECT_EQ(lightScenes[0].lightCount, 2u);
}

TEST_F(Light, PointProjectorsFollowLightOrder) {
    LightSet s = makeSet(2);
    // A light of type 2 in front gets no projector, so projector 0 belongs to light 1 and
    // projector 1 to light 2: projector numbers do not equal light numbers.
    s.lights1[0] = light(2, 1, 1, 1, 10, 10, 10);
    s.lights1[1] = light(1, 100, -200, 300, 10, 10, 10);
    s.lights1[2] = light(1, -400, -500, -600, 10, 10, 10);
    objApplyLightSet(0, &s);
    const LightScene& sc = lightScenes[0];
    ASSERT_EQ(sc.projectorCount, 2u);
    EXPECT_FLOAT_EQ(sc.projectors[0].position[0], 100.0f);
    EXPECT_FLOAT_EQ(sc.projectors[1].position[2], -600.0f);
    // The projector matrix looks from the light at the origin: the origin
    // lands in the middle of the projection.
    const float* m = sc.projectorMatrix[1];
    // Transforming the point (0, 0, 0, 1) picks out the matrix elements 12 to 15, so these are the
    // projected x, y and w of the origin. The w is checked first because the divisions need it,
    // and a positive one puts the origin in front of the light.
    const float cx = m[12], cy = m[13], cw = m[15];
    ASSERT_GT(cw, 0.0f);
    EXPECT_NEAR(cx / cw, 0.0f, 1e-5);
    EXPECT_NEAR(cy / cw, 0.0f, 1e-5);
}

TEST_F(Light, FourFixedProjectorsOfKindThree) {
    LightSet s = makeSet(3);
    // This point light at (7, 7, 7) must leave no trace in the projectors, whose four positions
    // are fixed.
    s.lights1[0] = light(1, 7, 7, 7, 10, 10, 10);
    objApplyLightSet(0, &s);
    const float expect[4][3] = {
        {5120, -5120, -5120}, {-5120, -5120, -5120}, {5120, -5120, 5120}, {-5120, -5120, 5120}};
    const LightScene& sc = lightScenes[0];
    ASSERT_EQ(sc.projectorCount, 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(sc.projectors[k].flag, 4u) << k;
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(sc.projectors[k].position[i], expect[k][i]) << k << "," << i;
    }
}

TEST_F(Light, StatesGoIntoSlotsScaledAndSpotKeepsDirection) {
    LightSet s = makeSet(1);
    s.lights1[0] = light(0, 9, 9, 9, 99, 99, 99);  // no light: skipped, k does not count it
    s.lights1[1] = light(2, 100, 200, 300, 50, 60, 70);
    s.lights2[1] = light(0, 400, 500, 600, 10, 20, 30);  // state 2 takes the type of state 1
    s.lights1[2] = light(4, -10, -20, -30, 100, 100, 100);
    s.lights2[2] = light(4, -40, -50, -60, 200, 200, 200);
    objApplyLightSet(0, &s);
    const LightScene& sc = lightScenes[0];
    // The skipped entry leaves no gap: lights1[1] becomes light 0 of the scene and lights1[2]
    // becomes light 1. The second index of lights selects the state.
    ASSERT_EQ(sc.lightCount, 2u);
    EXPECT_EQ(sc.lights[0][0].type, 2u);
    EXPECT_EQ(sc.lights[0][1].type, 2u);
    EXPECT_FLOAT_EQ(sc.lights[0][0].position[0], 1.0f);  // a spot keeps its direction (x 0.01)
    EXPECT_FLOAT_EQ(sc.lights[0][1].position[2], 6.0f);
    EXPECT_NEAR(sc.lights[0][0].colour[1], 0.6f, 1e-6);
    EXPECT_NEAR(sc.lights[0][1].colour[2], 0.3f, 1e-6);
    EXPECT_FLOAT_EQ(sc.lights[1][0].position[1], -20.0f);  // others keep the raw position
    EXPECT_FLOAT_EQ(sc.lights[1][1].position[1], -50.0f);
    // 200 percent stays 2.0; colours are scaled by 0.01 but not cut off at 1.
    EXPECT_NEAR(sc.lights[1][1].colour[0], 2.0f, 1e-6);
    EXPECT_NEAR(sc.ambient[1][1], 0.5f, 1e-6);
}

// The renderer's slot for each light type; the two states go to the same slot.
TEST_F(Light, DeviceLightsSetByType) {
    pcTargets.qualityFlag = 1;
    LightSet s = makeSet(0);
    s.lights1[0] = light(1, 100, 200, 300, 50, 50, 50);
    // The second state repeats the first because both are written to the same slot. With equal
    // values the expected result does not depend on which of them was written last.
    s.lights2[0] = s.lights1[0];
    s.lights1[1] = light(2, 100, 0, 0, 30, 30, 30);
    s.lights2[1] = s.lights1[1];
    s.lights1[2] = light(3, 0, 300, 400, 30, 60, 90);
    s.lights2[2] = s.lights1[2];
    objApplyLightSet(0, &s);
    const LightSlot* slot = grLightSlots.slots;
    EXPECT_EQ(slot[0].kind, uint32_t(GR_LIGHT_POINT));
    EXPECT_FLOAT_EQ(slot[0].position[2], 300.0f);
    EXPECT_NEAR(slot[0].colour[0], 0.5f, 1e-6);
    // The spot light: along (0, 1, 0) (stored negated), placed at its direction.
    EXPECT_EQ(slot[1].kind, uint32_t(GR_LIGHT_HEMISPHERE));
    // The stored direction does not depend on the light's x of 100; that value, times 0.01,
    // appears only in the slot position as 1.0.
    EXPECT_FLOAT_EQ(slot[1].direction[1], -1.0f);
    EXPECT_FLOAT_EQ(slot[1].position[0], 1.0f);
    // The directional light goes to the effects: grey, normalised direction.
    EXPECT_EQ(slot[2].kind, uint32_t(GR_LIGHT_HIGHLIGHT));
    // The colour 30, 60, 90 averages to 60, hence 0.6. The direction (0, 300, 400) has length 500
    // and normalises to (0, 0.6, 0.8).
    EXPECT_NEAR(pcGetEffectLightColor()[0], 0.6f, 1e-6);
    EXPECT_NEAR(pcGetEffectLightDir()[1], 0.6f, 1e-6);
    EXPECT_NEAR(pcGetEffectLightDir()[2], 0.8f, 1e-6);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_POINT], 1);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HEMISPHERE], 1);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HIGHLIGHT], 1);

    // A set with fewer lights clears the slots of the old count first.
    LightSet one = makeSet(0);
    one.lights1[0] = light(4, 5, 6, 7, 10, 10, 10);
    objApplyLightSet(0, &one);
    // Slot 0 is taken over by the new light, and slots 1 and 2 must be free again, or the old
    // lights would go on shining. The count for point lights is 1 and not 2, so clearing a slot
    // also lowers its count.
    EXPECT_EQ(slot[0].kind, uint32_t(GR_LIGHT_POINT));
    EXPECT_EQ(slot[1].kind, uint32_t(GR_LIGHT_FREE));
    EXPECT_EQ(slot[2].kind, uint32_t(GR_LIGHT_FREE));
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_POINT], 1);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HEMISPHERE], 0);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HIGHLIGHT], 0);
}

TEST_F(Light, AttenuatedPointWithoutRangeHasNoFalloff) {
    LightSet s = makeSet(0);
    s.lights1[0] = light(5, 1, 2, 3, 10, 10, 10);
    objApplyLightSet(0, &s);
    const LightSlot& slot = grLightSlots.slots[0];
    EXPECT_EQ(slot.kind, uint32_t(GR_LIGHT_POINT));
    EXPECT_FLOAT_EQ(slot.extra[1], 1.0f);
    // Type 5 takes its falloff from a range, and a set gives it none. The falloff must then be 0
    // and not the infinity that 1 / 0 would produce.
    EXPECT_FLOAT_EQ(slot.extra[2], 0.0f);
    EXPECT_TRUE(std::isfinite(slot.extra[2]));

    const float pos[3] = {0, 0, 0}, col[4] = {1, 1, 1, 1};
    // With a range given, the falloff is its reciprocal: 1 / 250 = 0.004.
    lightDevSetAttenuated(1, pos, col, 250.0f, 1.0f);
    EXPECT_FLOAT_EQ(grLightSlots.slots[1].extra[2], 1.0f / 250.0f);
}

TEST_F(Light, TablesPickRecordsAndIgnoreUnloadedIndexes) {
    LightSet sets[2] = {makeSet(1), makeSet(3)};
    // One table holding two records. The sets are local, and the current set points straight at
    // one of them, so they have to outlive the lookups.
    const LightTable tables[1] = {{2, sets}};
    objSetLightsFromTable(0, 0);  // nothing loaded: unchanged
    EXPECT_EQ(lightCurrentSet()->kind, 0u);
    lightSetTables(tables, 1);
    objSetLightsFromTable(0, 1);
    EXPECT_EQ(lightCurrentSet(), &sets[1]);
    // Record 2 is one past the end, table 1 is not loaded and table -1 is negative. Each call
    // leaves the current set as it was.
    objSetLightsFromTable(0, 2);
    objSetLightsFromTable(1, 0);
    objSetLightsFromTable(-1, 0);
    EXPECT_EQ(lightCurrentSet(), &sets[1]);
}

TEST_F(Light, EntriesAndColoursOfTheCurrentSet) {
    LightSet s = makeSet(0);
    for (int i = 0; i < 8; i++) {
        s.entries[0][i] = static_cast<uint8_t>(i);
        s.entries[1][i] = static_cast<uint8_t>(10 + i);
        s.colours[i] = static_cast<uint8_t>(20 + i);
    }
    objSetLights(&s);
    EXPECT_EQ(lightSetGetEntry(1)[3], 13);
    // Colours are packed in threes, so colour 1 starts at index 3 and holds 20 + 3 = 23. Indexes
    // outside the set give null, not a clamped entry.
    EXPECT_EQ(lightSetGetColour(1)[0], 23);
    EXPECT_EQ(lightSetGetEntry(2), nullptr);
    EXPECT_EQ(lightSetGetColour(-1), nullptr);
}

// Returns x + z, so a case picks its light value through the position, while y stays free to vary
// the height without changing the light.
float constantLight(float x, float z) { return x + z; }

// Light factor and shade by kind, routine result and height.
TEST_F(Light, FactorAndShade) {
    struct Case {
        uint32_t kind;
        bool routine;
        float x, y, z;  // the routine gives x + z
        float factor, shade;
    };
    // The factor is the routine's value capped at 1. The shade is the smaller of that and a height
    // term g, raised to the ambient level if it falls below. At y = -700 g is 0.5, so 0.9 gives
    // 0.5 but 0.4 stays 0.4. In the last case the ambient level of kind 1, 0.9, wins over a small
    // g.
    const Case cases[] = {
        {0, true, 0.5f, 0.0f, 0.2f, 0.7f, 0.7f},      // on the ground: shade = L
        {0, true, 0.1f, 0.0f, 0.0f, 0.1f, 0.3f},      // below the ambient level
        {0, true, 1.5f, 0.0f, 0.0f, 1.0f, 1.0f},      // factor capped at 1, shade at G = 1
        {0, false, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},     // no routine: 1.0
        {4, true, 0.2f, 0.0f, 0.0f, 1.0f, 1.0f},      // unlit: factor 1.0
        {0, true, 0.9f, -700.0f, 0.0f, 0.9f, 0.5f},   // lifted: g = 0.5 below L
        {0, true, 0.4f, -700.0f, 0.0f, 0.4f, 0.4f},   // g above L: no change
        {0, true, 0.9f, -1300.0f, 0.0f, 0.9f, 0.3f},  // g = 0: the ambient level
        {1, true, 0.95f, -1200.0f, 0.0f, 0.95f, 0.9f},
    };
    for (const Case& c : cases) {
        LightSet s = makeSet(c.kind);
        // Must come before objLightFactor: the ambient level and the lighting switch come from the
        // set applied last.
        objSetLights(&s);
        ObjModel* m = objModelCreate(0, 0, 0, 0, 0);
        ASSERT_NE(m, nullptr);
        EngineObject obj{};
        obj.model = m;
        // The position is reached through a pointer, which has to be aimed at the inline
        // coordinates because this object is built on the stack and not by objCreate.
        obj.position = obj.inlinePos;
        obj.inlinePos[0] = c.x;
        obj.inlinePos[1] = c.y;
        obj.inlinePos[2] = c.z;
        obj.lightFactor = c.routine ? constantLight : nullptr;
        objLightFactor(&obj);
        EXPECT_NEAR(m->lightFactor, c.factor, 1e-5) << "kind " << c.kind << " y " << c.y << " x " << c.x;
        EXPECT_NEAR(m->fade, c.shade, 1e-5) << "kind " << c.kind << " y " << c.y << " x " << c.x;
        objModelFree(m);
    }
}

TEST_F(Light, ShadowMeshesAndBlobsByKind) {
    // Shared meshes as blob-only shadows (no files) keep the test to the choice.
    int blobs[4];
    void* const blobPtrs[4] = {&blobs[0], &blobs[1], &blobs[2], &blobs[3]};
    lightSetShadowSources(nullptr, 0, blobPtrs, 4);
    struct Case {
        uint32_t kind;
        int blob;
        float size;
    };
    // Kinds 1, 2 and 4 share blob 1 at size 40; kind 0 uses blob 0 at 70 and kind 3 blob 3 at 60.
    // Both shadows of a model receive the same choice.
    const Case cases[] = {{0, 0, 70.0f}, {1, 1, 40.0f}, {2, 1, 40.0f}, {3, 3, 60.0f}, {4, 1, 40.0f}};
    for (const Case& c : cases) {
        LightSet s = makeSet(c.kind);
        objSetLights(&s);
        ObjModel* m = objModelCreate(0, 0, 0, 0, 2);
        ASSERT_NE(m, nullptr);
        EngineObject obj{};
        obj.model = m;
        objAttachShadows(&obj);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(m->shadows[i].blob, blobPtrs[c.blob]) << "kind " << c.kind;
            EXPECT_FLOAT_EQ(m->shadows[i].blobSize, c.size) << "kind " << c.kind;
        }
        objModelFree(m);
    }
    // Other kinds leave the shadows as they are.
    LightSet odd = makeSet(7);
    objSetLights(&odd);
    ObjModel* m = objModelCreate(0, 0, 0, 0, 1);
    // No kind selects blob 2 or a size of 5, so if kind 7 fell through to one of the known choices
    // the two checks below would notice.
    objModelSetShadowBlob(m, 0, &blobs[2], 5.0f);
    EngineObject obj{};
    obj.model = m;
    objAttachShadows(&obj);
    EXPECT_EQ(m->shadows[0].blob, &blobs[2]);
    EXPECT_FLOAT_EQ(m->shadows[0].blobSize, 5.0f);
    objModelFree(m);
}

// Fog for a shadow: F' = -300, base 0.1.
TEST_F(Light, FogForAShadow) {
    LightSet s = makeSet(0);
    // The fog calculation takes its distance and base from the scene state, so the set is applied
    // before any model is tried.
    objSetLights(&s);
    ASSERT_FLOAT_EQ(lightState.fogDistance, -300.0f);
    struct Case {
        uint8_t fogClass;
        float y, value;
        float range, expectValue;
    };
    // The value moves towards the base 0.1 by the share h / b, at most 1. Halfway up, 0.9 becomes
    // 0.1 + 0.8 x 0.5 = 0.5. In class 0 the range is F' and b is 2 F'; in class 1 they are 4 F' =
    // -1200 and 3 F' = -900.
    const Case cases[] = {
        {0, 0.0f, 0.9f, -300.0f, 0.9f},                                 // on the ground: h / b = 0
        {0, -300.0f, 0.9f, -300.0f, 0.1f + 0.8f * 0.5f},                // halfway up b = -600
        {0, -900.0f, 0.9f, -300.0f, 0.1f},                              // above b: h = b
        {1, -450.0f, 0.5f, -1200.0f, 0.1f + 0.4f * 0.5f},               // b = -900
    };
    for (const Case& c : cases) {
        ObjModel* m = objModelCreate(0, 0, 0, 0, 0);
        m->fogClass = c.fogClass;
        m->pos[1] = c.y;
        // Depth writing is switched on first, so that the 0 read afterwards shows that
        // lightApplyFog turned it off.
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        lightApplyFog(m, c.value);
        // Linear fog (0, range, v, base): slope (base - v) / range, offset base - range x slope.
        const float slope = (0.1f - c.expectValue) / c.range;
        EXPECT_NEAR(grLinearFog.slope, slope, 1e-6) << "class " << int(c.fogClass) << " y " << c.y;
        EXPECT_NEAR(grLinearFog.offset, 0.1f - c.range * slope, 1e-5) << "class " << int(c.fogClass);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZWRITEENABLE), 0u);
        objModelFree(m);
    }
}

TEST_F(Light, SlotClearEmptiesScenesAndDeviceLights) {
    objSetDefaultLights();
    // Makes sure there is something to clear; the zero counts below would prove nothing on a scene
    // that was already empty.
    ASSERT_EQ(lightScenes[0].lightCount, 3u);
    ASSERT_NE(grLightSlots.slots[0].kind, uint32_t(GR_LIGHT_FREE));
    lightSlotClearAll();
    EXPECT_EQ(lightScenes[0].lightCount, 0u);
    EXPECT_EQ(lightScenes[0].projectorCount, 0u);
    EXPECT_EQ(grLightSlots.slots[0].kind, uint32_t(GR_LIGHT_FREE));
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_POINT], 0);
    // Out-of-range scenes and slots are ignored.
    lightSlotReset(LIGHT_SCENES, 1, 1);
    const float p[3] = {1, 2, 3};
    lightSlotSet(0, 3, 0, p, p, p, 1);
    lightProjectorSet(0, 4, p, 4);
    lightAmbientSet(0, 2, p);
    EXPECT_EQ(lightScenes[0].lightCount, 0u);
}

}  // namespace
