// Model shading: the material and object constants as the programs read
// them, the program key's per-draw fields and the program cache.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/light.h"
#include "render/model/shading.h"
#include "render/model/vsbuild.h"
#include "render/texobj.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

// Puts materials, lights, matrices and device capabilities into shared renderer state, calls the
// shading functions, and checks what reached a 16 by 16 device: vertex constants, render states
// and texture stage states. Inputs pass through grShading and grShaderKey into numbered registers,
// which reg and expectReg read back. A material is applied before its texture stages are set up,
// because applying it clears stageModeSet and the setup changes nothing while that flag is set.
// The shader key then selects a vertex program, cached or newly built. As this state is global,
// the fixture resets it before a test runs.
struct Shading : ::testing::Test {
    void SetUp() override {
        c9Reset();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // open device.
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        grViewReset();
        grLightTableReset();
        grShadingReset();
        grShaderKey = ShaderKey{};
    }
    void TearDown() override { c9Reset(); }
    // An ASSERT leaves only this helper, not the test that called it; on failure out may hold no
    // value worth comparing.
    static void reg(uint32_t r, float out[4]) { ASSERT_EQ(hostGfxGetVertexShaderConstant(r, out, 1), HG_OK); }
    static void expectReg(uint32_t r, float x, float y, float z, float w) {
        float v[4];
        reg(r, v);
        EXPECT_FLOAT_EQ(v[0], x) << "c" << r << ".x";
        EXPECT_FLOAT_EQ(v[1], y) << "c" << r << ".y";
        EXPECT_FLOAT_EQ(v[2], z) << "c" << r << ".z";
        EXPECT_FLOAT_EQ(v[3], w) << "c" << r << ".w";
    }
};

// A rigid world matrix: a quarter turn about y, then a move.
const float kWorld[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, 30, 1};
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The exponent 8 stands in three places: the w of the specular colour, exponent and exponentCopy.
// The ambient alpha 0.75 differs from the diffuse alpha 0.4, so a test can tell which of the two
// was loaded.
GrMaterial material(uint8_t kind) {
    GrMaterial m{};
    const float amb[4] = {0.5f, 0.25f, 1.0f, 0.75f}, dif[4] = {0.1f, 0.2f, 0.3f, 0.4f}, shine[4] = {1.0f, 0.5f, 0.25f, 8};
    std::memcpy(m.ambientSource, amb, sizeof amb);
    std::memcpy(m.diffuse, dif, sizeof dif);
    std::memcpy(m.specularSource, shine, sizeof shine);
    m.kind = kind;
    m.exponent = m.exponentCopy = 8;
    return m;
}

TEST_F(Shading, MaterialScalesItsColoursAndTakesTheDiffuseAlpha) {
    // The colours multiply per component: ambient (0.5, 0.25, 1) by (0.5, 0.5, 2) loads (0.25,
    // 0.125, 2), and specular (1, 0.5, 0.25) by (0.2, 0.4, 1) loads (0.2, 0.2, 0.25). Neither w
    // follows that rule: the first takes the diffuse alpha 0.4, the other the exponent 8.
    const float as[4] = {0.5f, 0.5f, 2.0f, 1.0f}, ss[4] = {0.2f, 0.4f, 1.0f, 1.0f};
    std::memcpy(grShading.ambientScale, as, sizeof as);
    std::memcpy(grShading.specularScale, ss, sizeof ss);
    GrMaterial m = material(1);
    m.reflectionAmount = 7;
    // Set by hand so that the clear done by grApplyMaterial shows; a flag that was already 0 would
    // prove nothing.
    grShading.stageModeSet = 1;
    grApplyMaterial(m);
    expectReg(GR_VC_MATERIAL, 0.25f, 0.125f, 2.0f, 0.4f);
    expectReg(GR_VC_MATERIAL + 1, 0.1f, 0.2f, 0.3f, 0.4f);
    expectReg(GR_VC_MATERIAL + 2, 0.2f, 0.2f, 0.25f, 8.0f);
    EXPECT_FLOAT_EQ(m.ambient[3], 0.4f) << "the record keeps what was loaded";
    EXPECT_EQ(grShaderKey.lightMode, 1);
    EXPECT_EQ(grShading.stageModeSet, 0) << "stages are set up again";
    EXPECT_EQ(grShading.reflectionAmount, 7);
    EXPECT_FLOAT_EQ(grShading.exponent, 8.0f);
}

TEST_F(Shading, SpecularNeedsAHighlightLightAndPicksItsLayer) {
    GrMaterial m = material(2);
    grApplyMaterial(m);
    EXPECT_EQ(grShaderKey.lightMode, 1) << "no highlight light: drawn lit";
    EXPECT_EQ(grShaderKey.specular, 0);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_SPECULARENABLE), 0u);

    // Writing the slot's kind is enough to turn the same material from mode 1 to mode 2; the
    // per-kind counts are left alone here.
    grLightSlots.slots[0].kind = GR_LIGHT_HIGHLIGHT;
    grApplyMaterial(m);
    EXPECT_EQ(grShaderKey.lightMode, 2);
    EXPECT_EQ(grShaderKey.specular, 1);
    EXPECT_EQ(grShaderKey.normalCoords, 0) << "slot A empty";
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_SPECULARENABLE), 1u) << "the device highlight stands in";

    struct Case {
        uint8_t two, three, reflection, slotB, normalCoords;
    };
    // Columns are the two capabilities, the material's reflection amount, whether slot B is
    // loaded, and the expected normalCoords. The highlight takes one stage after the base, and a
    // reflection takes another when its amount is not zero and slot B is loaded. Row two needs
    // three stages and has two, so normalCoords stays 0.
    const Case cases[] = {
        {1, 0, 0, 0, 1},  // two stages do for the highlight alone
        {1, 0, 5, 1, 0},  // with a reflection two stages do not: device specular
        {1, 1, 5, 1, 1},
        {1, 0, 1, 1, 0},  // any reflection amount asks for the third stage
        {1, 0, 5, 0, 1},  // an empty slot B takes no stage
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        grCaps.twoStages = c.two, grCaps.threeStages = c.three;
        grSetHighlightTexture(41);
        // The setter has to come first, since it is what fills the slotA pointer; slot B below
        // follows the same order.
        grShading.slotA->loaded = 1;  // as the loader leaves it
        grSetReflectionTexture(42);
        grShading.slotB->loaded = c.slotB;
        grShading.reflectionAlpha = 0x40;
        m.reflectionAmount = c.reflection;
        grApplyMaterial(m);
        EXPECT_EQ(grShaderKey.normalCoords, c.normalCoords) << int(c.two) << int(c.three) << int(c.reflection);
        // The two ways of drawing the highlight exclude each other: with the texture layer on,
        // device specular must be off, or the highlight would be added twice.
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_SPECULARENABLE), c.normalCoords ? 0u : 1u);
    }
    grCaps.twoStages = 1;
    grShading.slotB->loaded = 0;
    // With a scale of 1 the specular colour (1, 0.5, 0.25) goes into the factor unchanged: 255 is
    // FF, 127.5 is cut to 7F and 63.75 to 3F. Rounding to nearest would give 80 and 40 instead.
    // The top byte is the reflectionAlpha 0x40 set in the loop.
    grShading.specularScale[0] = grShading.specularScale[1] = grShading.specularScale[2] = 1.0f;
    grApplyMaterial(m);
    EXPECT_EQ(grShading.textureFactor, 0x40FF7F3Fu) << "alpha cache, then the specular colour in bytes";
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_TEXTUREFACTOR), 0x40FF7F3Fu);
    // The highlight light, the loaded slot A and the two-stage capability are still in place, so
    // the material's kind 1 is what turns the layer off.
    GrMaterial lit = material(1);
    grApplyMaterial(lit);
    EXPECT_EQ(grShaderKey.normalCoords, 0) << "a loaded slot A alone lays no highlight";
    grShadingShutdown();
}

// Covers a full three-stage setup, a repeated setup, a changed exponent and the fallback to two
// stages. The reflection goes on stage 1 and the highlight after it, so the highlight's stage
// number depends on whether a reflection is laid.
TEST_F(Shading, StagesTakeTheReflectionThenTheHighlight) {
    grShadingInit();
    grCaps.twoStages = grCaps.threeStages = 1, grCaps.multiplyAdd = 1, grCaps.blendFactorAlpha = 1;
    grLightSlots.slots[0].kind = GR_LIGHT_HIGHLIGHT;
    grSetHighlightTexture(41);
    grShading.slotA->loaded = 1;
    grSetReflectionTexture(42);
    grShading.slotB->loaded = 1;
    GrMaterial m = material(2);
    m.reflectionAmount = 0x30;
    grSetObjectConstants(kWorld);
    grApplyMaterial(m);
    ASSERT_EQ(grShaderKey.normalCoords, 1);
    // This has to follow grSetObjectConstants, so that the values 1 to 16 are the ones the stage
    // setup reads. With exponent 8, c73.xyz becomes (8, 40, 72) from entries 0, 4 and 8, and
    // c74.xyz becomes (16, 48, 80) from entries 1, 5 and 9.
    for (int i = 0; i < 16; i++) grShading.highlightRows[i] = float(i + 1);  // every entry told apart
    grSetupTextureStages();
    EXPECT_EQ(grShaderKey.reflection, 1);
    EXPECT_EQ(grShading.reflectionAlpha, 0x30);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_TEXTUREFACTOR) >> 24, 0x30u);
    EXPECT_EQ(hostGfxGetTextureStageState(1, HG_TSS_COLOROP), uint32_t(HG_TOP_BLENDFACTORALPHA));
    EXPECT_EQ(hostGfxGetTextureStageState(2, HG_TSS_COLOROP), uint32_t(HG_TOP_MULTIPLYADD));
    EXPECT_EQ(hostGfxGetTextureStageState(2, HG_TSS_COLORARG0), uint32_t(HG_TA_TFACTOR));
    EXPECT_EQ(hostGfxGetTextureStageState(2, HG_TSS_ADDRESSU), uint32_t(HG_TADDRESS_CLAMP));
    EXPECT_EQ(hostGfxGetTextureStageState(3, HG_TSS_COLOROP), uint32_t(HG_TOP_DISABLE));
    EXPECT_EQ(hostGfxGetTextureStageState(3, HG_TSS_ALPHAOP), uint32_t(HG_TOP_DISABLE));
    // c73/c74: the world-turned highlight rows scaled by the exponent.
    const float* r = grShading.highlightRows;
    const float* h = grGetHighlightMatrix();
    // The w is the highlight matrix's offset as it stands; the exponent scales the three row
    // entries but not this.
    expectReg(73, 8 * r[0], 8 * r[4], 8 * r[8], h[12]);
    expectReg(74, 8 * r[1], 8 * r[5], 8 * r[9], h[13]);

    // Once per stage-mode clear: a second call changes nothing.
    hostGfxSetTextureStageState(3, HG_TSS_COLOROP, HG_TOP_MODULATE);
    // The first call had left stage 3 at DISABLE. The MODULATE written in between survives, which
    // shows that the second call stopped at the stageModeSet flag.
    grSetupTextureStages();
    EXPECT_EQ(hostGfxGetTextureStageState(3, HG_TSS_COLOROP), uint32_t(HG_TOP_MODULATE));

    // The same material again keeps the reflection on stage 1 and the highlight on 2;
    // an unchanged exponent leaves c73 alone.
    const float mark[4] = {7, 7, 7, 7};
    hostGfxSetVertexShaderConstant(73, mark, 1);
    grApplyMaterial(m);
    // Applying the material clears stageModeSet, so the setup does run again. With exponentStale
    // held at 0, a difference in the exponent is what decides whether c73 is written: 8 again
    // leaves the mark, while 9 replaces it with (9, 45, 81).
    grShading.exponentStale = 0;
    grSetupTextureStages();
    EXPECT_EQ(grShaderKey.reflection, 1);
    EXPECT_EQ(hostGfxGetTextureStageState(2, HG_TSS_COLOROP), uint32_t(HG_TOP_MULTIPLYADD));
    expectReg(73, 7, 7, 7, 7);
    m.exponent = 9;
    grApplyMaterial(m);
    grShading.exponentStale = 0;
    grSetupTextureStages();
    expectReg(73, 9 * r[0], 9 * r[4], 9 * r[8], h[12]);

    // Slot B not loaded, no multiply-add: the highlight on stage 1 by ADD.
    grCaps.multiplyAdd = 0;
    // The reflection amount is still 0x30, but without a loaded texture it takes no stage. The
    // highlight moves down to stage 1, and stage 2, which held it before, has to be switched off.
    grShading.slotB->loaded = 0;
    grApplyMaterial(m);
    grSetupTextureStages();
    EXPECT_EQ(grShaderKey.reflection, 0);
    EXPECT_EQ(hostGfxGetTextureStageState(1, HG_TSS_COLOROP), uint32_t(HG_TOP_ADD));
    EXPECT_EQ(hostGfxGetTextureStageState(2, HG_TSS_COLOROP), uint32_t(HG_TOP_DISABLE));
    grShadingShutdown();
}

// References are counted per slot, not per call: setting a slot to the number it already has adds
// none, while a second slot holding the same texture adds one. Changing or emptying a slot must
// also clear stageModeSet, or the stages would keep the old setup.
TEST_F(Shading, SlotsHoldOneReferenceEach) {
    grShading.stageModeSet = 1;
    grShadingInit();
    EXPECT_EQ(grShading.stageModeSet, 0);
    grSetHighlightTexture(41);
    TexObject* a = grShading.slotA;
    ASSERT_NE(a, nullptr);
    const uint16_t refs = a->refs;
    grSetHighlightTexture(41);
    EXPECT_EQ(a->refs, refs) << "the same number again takes no reference";
    EXPECT_EQ(grShadingSlotLoaded(a), 0) << "made, not loaded";
    grSetReflectionTexture(41);
    EXPECT_EQ(grShading.slotB, a);
    EXPECT_EQ(a->refs, refs + 1);
    grShading.stageModeSet = 1;
    grSetDetailTexture(43);
    EXPECT_EQ(grShading.stageModeSet, 0);
    ASSERT_NE(grShading.slotC, nullptr);
    // Textures 41 and 43 are both registered here, and 41 counts once though slots A and B share
    // it. Clearing the detail slot removes 43, which gives objects - 1. Shutdown then drops both
    // references to 41, which gives objects - 2.
    const int objects = texRegistryCount();
    grShading.stageModeSet = 1;
    grClearDetailTexture();
    EXPECT_EQ(grShading.stageModeSet, 0);
    EXPECT_EQ(grShading.slotC, nullptr);
    EXPECT_EQ(texRegistryCount(), objects - 1) << "its last reference gone";
    grShading.stageModeSet = 1;
    grShadingShutdown();
    EXPECT_EQ(grShading.slotA, nullptr);
    EXPECT_EQ(grShading.slotB, nullptr);
    EXPECT_EQ(grShading.stageModeSet, 0);
    EXPECT_EQ(texRegistryCount(), objects - 2);
}

TEST_F(Shading, ObjectTransformsAndFogPlane) {
    const float view[16] = {1, 0, 0, 0, 0, 0.6f, 0.8f, 0, 0, -0.8f, 0.6f, 0, 3, -4, 50, 1};
    // The view matrix and the fog range are set before the object constants, because the fog plane
    // is worked out from both together with the world matrix.
    grViewSetViewMatrix(view);
    grView.fogStart = 100.0f, grView.fogEnd = 300.0f;
    const float mark[4] = {7, 7, 7, 7};
    hostGfxSetVertexShaderConstant(GR_VC_EYE, mark, 1);
    grSetObjectConstants(kWorld);
    expectReg(GR_VC_EYE, 7, 7, 7, 7);  // the frame's, not the object's
    float fog[4];
    reg(GR_VC_FOG, fog);
    float wv[16];
    grMatrixMultiply(wv, kWorld, view);
    const float points[][3] = {{0, 0, 0}, {5, -7, 11}, {-40, 2, 90}};
    // The plane takes model-space points straight to fog, (end - z) / (end - start), with z the
    // view depth. The model's origin goes to (10, 20, 30) in the world, whose depth is 20 * 0.8 +
    // 30 * 0.6 + 50 = 84, so the plane gives (300 - 84) / 200 = 1.08. The value is not clamped.
    for (const auto& p : points) {
        const float z = p[0] * wv[2] + p[1] * wv[6] + p[2] * wv[10] + wv[14];
        const float d = fog[0] * p[0] + fog[1] * p[1] + fog[2] * p[2] + fog[3];
        EXPECT_NEAR(d, (300.0f - z) / 200.0f, 1e-4f) << p[0] << "," << p[1] << "," << p[2];
    }
    // World rows transposed: c64..c66 . (p, 1) is the world point.
    float w[3][4];
    for (int i = 0; i < 3; i++) reg(GR_VC_WORLD + i, w[i]);
    // For (1, 2, 3) the world point is (13, 22, 29): the turn gives (3, 2, -1) and the move adds
    // (10, 20, 30).
    const float p[3] = {1, 2, 3};
    for (int i = 0; i < 3; i++)
        EXPECT_FLOAT_EQ(w[i][0] * p[0] + w[i][1] * p[1] + w[i][2] * p[2] + w[i][3],
                        p[0] * kWorld[i] + p[1] * kWorld[4 + i] + p[2] * kWorld[8 + i] + kWorld[12 + i]);
    float wvp[16];
    grMatrixMultiply(wvp, kWorld, grViewGetViewDeviceProjMatrix());
    for (int r = 0; r < 4; r++) {
        float v[4];
        reg(GR_VC_WVP + r, v);
        // Matrices here multiply row vectors, so each register takes a column. A dp4 of the
        // position with register r then gives output component r, as m4x4 needs.
        for (int c = 0; c < 4; c++) EXPECT_FLOAT_EQ(v[c], wvp[c * 4 + r]) << "c" << 58 + r << " " << c;
    }
    // The highlight along world z is along the model's -x, which the world turns onto z.
    expectReg(GR_VC_HIGHLIGHT, -1, 0, 0, 1);

    // An empty fog range would divide by zero, so the slope falls back to 1 and the plane becomes
    // fogStart - z. With the identity as world, that is 100 - 50 = 50 at the origin.
    grView.fogEnd = grView.fogStart;
    grSetObjectConstants(kIdentity);
    reg(GR_VC_FOG, fog);
    EXPECT_FLOAT_EQ(fog[2], -0.6f) << "fog starting where it ends: a unit slope";
    EXPECT_FLOAT_EQ(fog[3], -50.0f + 100.0f);
}

TEST_F(Shading, LightsFillFromTheTopRegisterDown) {
    const float down[3] = {0, -1, 0}, col[4] = {0.9f, 0.8f, 0.7f, 1}, col2[4] = {0.1f, 0.2f, 0.3f, 1};
    // This is one unit along x from the move in kWorld. The world turns the model's (0, 0, 1) onto
    // that x axis, so c91 holds (0, 0, 1).
    const float pos[3] = {11, 20, 30};
    auto directional = [&](int slot, const float* colour) {
        grLightSlots.slots[slot].kind = GR_LIGHT_DIRECTIONAL;
        // The kind is written straight into the slot, so the count kept beside it has to be raised
        // by hand to match.
        grLightSlots.counts[GR_LIGHT_DIRECTIONAL]++;
        grLightSetDirection(slot, down);
        grLightSetColour(slot, colour);
    };
    directional(0, col);
    float untouched[4] = {7, 7, 7, 7};
    hostGfxSetVertexShaderConstant(93, untouched, 1);
    grSetObjectConstants(kWorld);
    // A directional light takes two registers, the reversed direction and then the colour.
    // Reversing lets a plain dot product with the normal come out positive on the lit side. The
    // quarter turn about y leaves this vertical direction as it is.
    expectReg(95, 0, 1, 0, 1);
    expectReg(94, 0.9f, 0.8f, 0.7f, 1);
    expectReg(93, 7, 7, 7, 7);
    EXPECT_EQ(grShaderKey.dirLights, 1);

    // Slot 2 is directional and slot 1 is a point light, yet the directional one is placed first.
    // Registers go by kind before slot order: c95 to c92 hold two directional lights, c91 to c89
    // the point light's position, attenuation and colour.
    directional(2, col2);
    grLightSlots.slots[1].kind = GR_LIGHT_POINT;
    grLightSlots.counts[GR_LIGHT_POINT]++;
    grLightSetPosition(1, pos);
    grLightSetAttenuation(1, 0.5f, 0.25f);
    grLightSetColour(1, col2);
    grSetObjectConstants(kWorld);
    EXPECT_EQ(grShaderKey.dirLights, 2);
    EXPECT_EQ(grShaderKey.pointLights, 1);
    expectReg(93, 0, 1, 0, 1);
    expectReg(92, 0.1f, 0.2f, 0.3f, 1);
    // The point light through the world's inverse: (1, 0, 0) from the model's origin is -z of the model.
    expectReg(91, 0, 0, 1, 1);
    expectReg(90, 0.5f, 0.25f, 0, 0);
    expectReg(89, 0.1f, 0.2f, 0.3f, 1);

    // A hemisphere light: its direction, the first colour less the second, the second.
    grLightSlotsClearAll();
    const float sky[4] = {0.9f, 0.7f, 0.5f, 1}, ground[4] = {0.2f, 0.3f, 0.4f, 0.5f};
    grLightSlots.slots[1].kind = GR_LIGHT_HEMISPHERE;
    grLightSlots.counts[GR_LIGHT_HEMISPHERE]++;
    grLightSetDirection(1, down);
    grLightSetColour(1, sky);
    std::memcpy(grLightSlots.slots[1].extra, ground, sizeof ground);
    grSetObjectConstants(kWorld);
    EXPECT_EQ(grShaderKey.hemiLights, 1);
    EXPECT_EQ(grShaderKey.dirLights, 0);
    expectReg(95, 0, 1, 0, 1);
    // Storing the difference lets the program blend with one multiply and one add: second + weight
    // * (first - second). Here 0.9 - 0.2 = 0.7, and likewise down to the alpha, 1 - 0.5 = 0.5. The
    // second colour comes from the slot's extra field.
    expectReg(94, 0.7f, 0.4f, 0.1f, 0.5f);
    expectReg(93, 0.2f, 0.3f, 0.4f, 0.5f);
}

TEST_F(Shading, RampMorphsAndCoordinateTransform) {
    // Arguments are the start, the span and the values at both ends. The slope is 0.8 / 40 = 0.02
    // and the offset 0.2 - 10 * 0.02 = 0, so a height of 30 gives 0.6.
    grSetRamp(10, 40, 0.2f, 1.0f);
    for (float y : {10.0f, 50.0f, 30.0f}) {
        const float v = grShading.ramp[1] * y + grShading.ramp[3];
        EXPECT_NEAR(v, 0.2f + (y - 10) / 40 * 0.8f, 1e-6f) << y;
    }
    EXPECT_EQ(grShading.ramp[0], 0.0f);
    EXPECT_EQ(grShading.ramp[2], 0.0f);
    grSetRamp(10, 0, 0.2f, 1.0f);
    EXPECT_FLOAT_EQ(grShading.ramp[1], 0.0f) << "a span of nothing: flat";
    EXPECT_FLOAT_EQ(grShading.ramp[3], 0.2f);

    float keep[4] = {9, 9, 9, 9};
    hostGfxSetVertexShaderConstant(82, keep, 1);
    const float w[3] = {0.25f, 0.5f, 0.75f};
    grSetMorphWeights(3, w);
    EXPECT_EQ(grShaderKey.morphCount, 3);
    expectReg(81, 0.25f, 0.5f, 0.75f, 0);
    expectReg(82, 9, 9, 9, 9);  // three weights fill one register
    const float nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The ninth weight is dropped. The first eight fill c81 and c82, so c82 ends with 8.
    grSetMorphWeights(9, nine);
    EXPECT_EQ(grShaderKey.morphCount, GR_MORPH_MAX) << "the programs read at most eight";
    expectReg(82, 5, 6, 7, 8);
    grSetMorphWeights(0, nullptr);
    EXPECT_EQ(grShaderKey.morphCount, 0);

    // One bone per vertex needs no blending, so the weight input is asked for from two bones up.
    grSetClusterWeights(1);
    EXPECT_EQ(grShaderKey.hasWeights, 0);
    grSetClusterWeights(3);
    EXPECT_EQ(grShaderKey.hasWeights, 1);

    float m[16];
    for (int i = 0; i < 16; i++) m[i] = float(i + 1);
    grSetTextureTransform(m);
    EXPECT_EQ(grShaderKey.texTransform, 1);
    // c75 packs matrix entries 0, 1, 12 and 13, and c76 entries 4 and 5. Coordinates (u, v) become
    // (u + 5v + 13, 2u + 6v + 14).
    expectReg(75, 1, 2, 13, 14);
    expectReg(76, 5, 6, 0, 0);
}

// Two shader keys with the same cache key share one program. A field the program depends on must
// therefore change the number, while one it ignores should not, or equal programs would be built
// twice.
TEST_F(Shading, CacheKeysReadEachModesFields) {
    ShaderKey base{};
    base.hasNormal = 1, base.lightMode = 1, base.dirLights = 1;
    // grShaderCacheKey takes no argument and reads the global key, so the candidate is copied
    // there first.
    auto key = [](const ShaderKey& k) {
        grShaderKey = k;
        return grShaderCacheKey();
    };
    const uint32_t lit = key(base);
    ShaderKey k = base;
    k.dirLights = 2;
    EXPECT_NE(key(k), lit);
    k = base, k.normalCoords = 1;
    EXPECT_EQ(key(k), lit) << "mode 1 does not read the highlight layer";
    k = base, k.lightMode = 2;
    const uint32_t litSpecular = key(k);
    EXPECT_NE(litSpecular, lit);
    k.normalCoords = 1;
    EXPECT_NE(key(k), litSpecular);
    // Without normals every kind draws from the mode-0 table, with c0 = 2.
    k = base, k.hasNormal = 0;
    const uint32_t flat = key(k);
    k.lightMode = 2, k.reflection = 1, k.dirLights = 3;
    EXPECT_EQ(key(k), flat);
    k = base, k.lightMode = 0, k.reflection = 0;
    EXPECT_NE(key(k), flat) << "c0 = reflection with normals";
    k.lightMode = 5;
    EXPECT_EQ(key(k), key([&] { ShaderKey z = k; z.lightMode = 0; return z; }())) << "modes 0 and 5 share a table";
    k = base, k.lightMode = 3, k.dirLights = 3, k.hasColour = 1;
    const uint32_t three = key(k);
    k.dirLights = 0, k.hasColour = 0;
    EXPECT_EQ(key(k), three) << "mode 3 reads the shape only";
    k.lightMode = 4;
    EXPECT_NE(key(k), three);
    // One bone gives 9 * 1 + 0 and nine morphs give 9 * 0 + 9, the same number. Real draws don't
    // meet this, since grSetMorphWeights stops at eight; raising that limit would let different
    // shapes share a program.
    k = base, k.boneCount = 1;
    const uint32_t oneBone = key(k);
    k.boneCount = 0, k.morphCount = 9;
    EXPECT_EQ(key(k), oneBone) << "9W + morphs, as the tables are laid out";
}

TEST_F(Shading, ProgramsAreBuiltOnceAndFailuresRetry) {
    grShaderKey.hasNormal = 1, grShaderKey.lightMode = 1, grShaderKey.dirLights = 1, grShaderKey.texCoordCount = 1;
    const int live = hostGfxLiveVertexShaders();
    grSelectVertexShader();
    const uint32_t h = grShading.currentShader;
    ASSERT_NE(h, 0u);
    EXPECT_EQ(hostGfxGetVertexShader(), h);
    grSelectVertexShader();
    EXPECT_EQ(hostGfxLiveVertexShaders(), live + 1) << "built once";
    EXPECT_EQ(grShading.currentShader, h);

    grShaderKey.dirLights = 2;
    hostGfxFaults.createShaderFails = true;
    grSelectVertexShader();
    EXPECT_EQ(grShading.currentShader, 0u);
    EXPECT_EQ(hostGfxGetVertexShader(), uint32_t(HG_FVF_XYZ)) << "position only";
    // A failed build takes no cache entry. If a zero handle were stored, later draws with this key
    // would find it and never try again.
    EXPECT_EQ(grShading.cacheUsed, 1u);
    hostGfxFaults.createShaderFails = false;
    grSelectVertexShader();
    EXPECT_NE(grShading.currentShader, 0u) << "the next draw tries again";
    EXPECT_NE(grShading.currentShader, h);
    EXPECT_EQ(grShading.cacheUsed, 2u);
    const uint32_t second = grShading.currentShader;
    grShaderKey.dirLights = 1;
    grSelectVertexShader();
    EXPECT_EQ(grShading.currentShader, h);
    grShaderKey.dirLights = 2;
    grSelectVertexShader();
    EXPECT_EQ(grShading.currentShader, second) << "a later entry is found too";
    EXPECT_EQ(hostGfxGetVertexShader(), second);
    EXPECT_EQ(hostGfxLiveVertexShaders(), live + 2);
}

// A boot run again (the renderer shut down, the device made anew) draws with
// programs of its own device: none of the last device's handles is kept.
TEST_F(Shading, ShutdownDeletesTheCachedProgramsAndTheNextStartBuildsThemAnew) {
    grShaderKey.hasNormal = 1, grShaderKey.lightMode = 1, grShaderKey.dirLights = 1, grShaderKey.texCoordCount = 1;
    const int live = hostGfxLiveVertexShaders();
    grSelectVertexShader();
    grShaderKey.dirLights = 2;
    grSelectVertexShader();
    ASSERT_EQ(hostGfxLiveVertexShaders(), live + 2);
    grShadingShutdown();
    EXPECT_EQ(hostGfxLiveVertexShaders(), live) << "both programs deleted";
    EXPECT_EQ(grShading.cacheUsed, 0u);
    EXPECT_EQ(grShading.currentShader, 0u);

    // The old device's handles mean nothing after this reset, so a cache entry that outlived the
    // shutdown would be bound without a program behind it. The live count starts over, hence 1
    // below and not live + 1.
    hostGfxReset();
    ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
    grShadingInit();
    grSelectVertexShader();
    EXPECT_NE(grShading.currentShader, 0u);
    EXPECT_EQ(hostGfxGetVertexShader(), grShading.currentShader);
    EXPECT_EQ(hostGfxLiveVertexShaders(), 1) << "built on the new device, not taken from the cache";
    EXPECT_EQ(grShading.cacheUsed, 1u);
}

}  // namespace
