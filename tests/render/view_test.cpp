// The view block's lazy rebuild, its three projections and the fog
// coefficients; the presets, the frame hooks and the capability rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/win32/device.h"
#include "render/light.h"
#include "render/model/dynbuf.h"
#include "render/model/frustum.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "runtime/modestack.h"
#include "support/drawing.h"
#include "render/model/modeldraw.h"
#include "render/model/requests.h"
#include "support/reset.h"

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A point's projected, divided coordinates under a matrix.
void project(const float m[16], float x, float y, float z, float out[3]) {
    // The point is a row vector: the translation sits in elements 12 to 14, and in a product the
    // left matrix applies first. The divide by r[3] is unchecked, so callers pass points in front
    // of the eye, where the projections give a non-zero w.
    float r[4];
    for (int c = 0; c < 4; c++) r[c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + m[12 + c];
    for (int c = 0; c < 3; c++) out[c] = r[c] / r[3];
}

class View : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
};

TEST_F(View, GettersRebuildOnlyAfterAChange) {
    // Counts are compared with this starting value, not with zero. The reset leaves the block
    // dirty, so the first getter rebuilds and the second finds it clean.
    const uint32_t start = grViewRebuildCount();
    grViewGetViewProjMatrix();
    grViewGetCameraMatrix();
    EXPECT_EQ(grViewRebuildCount(), start + 1) << "two getters in a row, one rebuild";
    grViewSetNearClip(64.0f);
    grViewGetClipMatrix();
    EXPECT_EQ(grViewRebuildCount(), start + 2) << "a setter between them";
    const float scale[4] = {2, 2, 2, 0};
    // Since the world scale doesn't mark the block, a new scale reaches the matrices only with the
    // next rebuild that something else causes. Code that needs it at once must set it before a
    // setter that does mark.
    grViewSetWorldScale(scale);
    grViewGetScreenProjMatrix();
    EXPECT_EQ(grViewRebuildCount(), start + 2) << "the world scale alone marks nothing";
    grViewSetFogRange(10.0f, 20.0f);
    grViewSetAmbient(0.5f, 0.5f, 0.5f);
    grViewGetScreenProjMatrix();
    EXPECT_EQ(grViewRebuildCount(), start + 2) << "fog and ambient are not matrix inputs";
}

TEST_F(View, ClipPlanesAreAdjustedForTheBuildOnly) {
    struct Case {
        float nearClip, farClip, builtNear, builtFar;
    };
    const Case cases[] = {
        {0.0f, 1000.0f, 1.0f, 1000.0f},   // near exactly 0 builds with 1
        {50.0f, 50.0f, 50.0f, 51.0f},     // far = near builds with near + 1
        {50.0f, 20.0f, 50.0f, 51.0f},     // far below near too
        {32.0f, 13000.0f, 32.0f, 13000.0f},
    };
    for (const Case& c : cases) {
        // The reset keeps one row's clip planes out of the next. With near 50 and far 20, for
        // example, the build uses 50 and 51 while the block still holds 50 and 20.
        grViewReset();
        grViewSetNearClip(c.nearClip);
        grViewSetFarClip(c.farClip);
        float p[3];
        project(grViewGetDeviceProjMatrix(), 0, 0, c.builtNear, p);
        EXPECT_NEAR(p[2], 0.0f, 1e-4f) << "device depth 0 at the near plane, near " << c.nearClip;
        project(grViewGetDeviceProjMatrix(), 0, 0, c.builtFar, p);
        EXPECT_NEAR(p[2], 1.0f, 1e-4f) << "and 1 at the far plane, far " << c.farClip;
        // The two projections differ in their depth range: the near plane is 0 for the device but
        // -1 in clip space, so the matrices can't stand in for each other.
        project(grViewGetClipMatrix(), 0, 0, c.builtNear, p);
        EXPECT_NEAR(p[2], -1.0f, 1e-4f) << "clip depth -1 at the near plane";
        EXPECT_EQ(grView.nearClip, c.nearClip) << "the stored values stay";
        EXPECT_EQ(grView.farClip, c.farClip);
    }
}

TEST_F(View, BootValuesGiveTheConsoleScreenAndItsClipProjection) {
    const float d = 1430.0f;
    grViewSetScreenSize(512, 448);
    grViewSetViewport(0, 0, 512, 384);
    grViewSetClipRefSize(512, 448);
    grViewSetProjDistance(d);
    const float* clip = grViewGetClipMatrix();
    // The factors are 2 * 1430 / 512 = 5.586 across and 2 * 1430 / 384 = 7.448 down. The vertical
    // one follows the viewport's 384 lines, not the screen's 448.
    EXPECT_FLOAT_EQ(clip[0], 2 * d / 512);
    EXPECT_FLOAT_EQ(clip[5], 2 * d / 384);
    float p[3];
    project(grViewGetScreenProjMatrix(), 0, 0, 1000.0f, p);
    EXPECT_FLOAT_EQ(p[0], 2048.0f) << "the screen centre";
    EXPECT_FLOAT_EQ(p[1], 2048.0f);
    // At z = d the perspective divide cancels the projection distance, so 100 units across give
    // 2048 + 100. Down the screen the same 100 units give 2048 + 116.67.
    project(grViewGetScreenProjMatrix(), 100.0f, 100.0f, d, p);
    EXPECT_FLOAT_EQ(p[0], 2148.0f) << "a point on the projection plane moves one pixel a unit";
    EXPECT_FLOAT_EQ(p[1], 2048.0f + 100.0f * 448.0f / 384.0f) << "y stretched by 448 / 384";
    // Screen depth runs the other way from device depth: the near plane has the largest value,
    // zMax, where the device has 0.
    project(grViewGetScreenProjMatrix(), 0, 0, grView.nearClip, p);
    EXPECT_NEAR(p[2], 65535.0f, 0.5f) << "depth zMax at the near plane";
    // Half of the 512 by 384 viewport is 256 by 192, so this point on the projection plane lands
    // in the corner (1, -1) of the device's range.
    project(grViewGetDeviceProjMatrix(), 256.0f, 192.0f, d, p);
    EXPECT_NEAR(p[0], 1.0f, 1e-5f) << "the half-angle's tangent is 256 / d";
    EXPECT_NEAR(p[1], -1.0f, 1e-5f) << "y down in view space is down on the screen";
    // No call here loads the device directly; its projection is a side effect of the rebuild that
    // the getters set off. A projection set in the block alone reaches the device only when such a
    // rebuild runs.
    const float* dev = hostGfxGetTransform(HG_TS_PROJECTION);
    EXPECT_EQ(std::memcmp(dev, grView.deviceProj, 64), 0) << "the rebuild loads the device";
}

TEST_F(View, CameraIsTheRigidInverseAndProductsKeepTheViewOnTheLeft) {
    // A quarter turn about y and a shift.
    const float view[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, 30, 1};
    grViewSetViewMatrix(view);
    float both[16];
    // The view times its inverse has to give the identity. For this view the camera's translation
    // is (30, -20, -10), each part the negated dot product of (10, 20, 30) with a rotation row.
    grMatrixMultiply(both, grViewGetViewMatrix(), grViewGetCameraMatrix());
    for (int i = 0; i < 16; i++) EXPECT_NEAR(both[i], kIdentity[i], 1e-6f) << i;
    float expect[16];
    // Points are row vectors, so the view must be the left factor to act before the projection.
    // With the factors swapped the rotation would hit projected coordinates.
    grMatrixMultiply(expect, view, grViewGetScreenProjMatrix());
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(grViewGetViewProjMatrix()[i], expect[i]) << i;
    grMatrixMultiply(expect, view, grViewGetClipMatrix());
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(grViewGetViewClipMatrix()[i], expect[i]) << i;
    grMatrixMultiply(expect, view, grViewGetDeviceProjMatrix());
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(grViewGetViewDeviceProjMatrix()[i], expect[i]) << i;
}

TEST_F(View, SuppliedProjectionIsScaledOnceWhateverTheRebuilds) {
    const float supplied[16] = {2, 1, 3, 5, 7, 3, 2, 4, 6, 8, 1, 1, 5, 6, 9, 3};
    const float scale[4] = {2, 4, 0.5f, 0};
    // The scale goes in before the projection because it marks nothing itself; the projection's
    // setter is what causes the rebuild that picks it up.
    grViewSetWorldScale(scale);
    grViewSetProjMatrix(supplied);
    // One factor covers a whole row: element 0 becomes 2 * 0.5 = 1, element 4 becomes 7 * 0.25 =
    // 1.75 and element 8 becomes 6 * 2 = 12. Element 12 stays 5, because the fourth row isn't
    // scaled.
    const float rowScale[4] = {0.5f, 0.25f, 2.0f, 1.0f};  // 1 / world scale, the fourth row kept
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(grViewGetScreenProjMatrix()[i], supplied[i] * rowScale[i / 4]) << "element " << i;
    const float first = grViewGetScreenProjMatrix()[0];
    for (int i = 0; i < 3; i++) {
        // Every new near clip forces another rebuild. If the scale were applied to the stored
        // matrix in place, element 0 would shrink from 1 to 0.5, 0.25 and so on.
        grViewSetNearClip(10.0f + i);
        EXPECT_FLOAT_EQ(grViewGetScreenProjMatrix()[0], first) << "rebuild " << i;
    }
    EXPECT_EQ(std::memcmp(grViewGetDeviceProjMatrix(), supplied, 64), 0) << "the device's is the matrix as given";
    // Passing null drops the supplied matrix and goes back to the projection computed from the
    // block's own values.
    grViewSetProjMatrix(nullptr);
    EXPECT_NE(grViewGetDeviceProjMatrix()[0], supplied[0]) << "computed again";
}

TEST_F(View, FogEndReachesFurtherForWeakerFogOnlyInThatOrder) {
    grViewSetFogMax(128.0f);
    grViewSetFogRange(1000.0f, 5000.0f);
    // The reach added to the end is (1 - 128 / 255) * 24000 = 11952.94. It is taken from the
    // maximum in force when the range is set, so the maximum has to come first.
    EXPECT_NEAR(grView.fogEnd, 5000.0f + 11952.94f, 0.05f);
    grViewReset();
    grViewSetFogRange(1000.0f, 5000.0f);
    grViewSetFogMax(128.0f);
    EXPECT_FLOAT_EQ(grView.fogEnd, 5000.0f) << "the maximum after the range does not extend it";
    // The fog value A + B / z: 255 at the start, 255 - maximum at the end.
    const float s = grView.fogStart, e = grView.fogEnd;
    EXPECT_NEAR(grView.fogA + grView.fogB / s, 255.0f, 1e-2f);
    EXPECT_NEAR(grView.fogA + grView.fogB / e, 255.0f - 128.0f, 1e-2f);
    // The end passed in is the start less the reach, 300 - 11952.94, so adding the reach brings
    // the stored end back to about 300. The coefficients divide by a difference that vanishes
    // there, which is why the equal case needs a value of its own.
    grViewSetFogRange(300.0f, 300.0f - (1.0f - 128.0f / 255.0f) * 24000.0f);
    EXPECT_TRUE(std::isfinite(grView.fogA) && std::isfinite(grView.fogB)) << "start = end takes r = 1";
}

TEST_F(View, DefaultsAfterReset) {
    // One value is moved off its default first, so the check below proves that the reset writes
    // it.
    grViewSetFarClip(5.0f);
    grViewReset();
    EXPECT_EQ(grView.farClip, 200000.0f);
    EXPECT_EQ(grView.nearClip, 128.0f);
    EXPECT_EQ(grView.projDistance, 512.0f);
    EXPECT_EQ(grView.screenWidth, 640);
    EXPECT_EQ(grView.clipRefHeight, 480);
    EXPECT_EQ(grView.zMin, 1);
    EXPECT_EQ(grView.zMax, 65535);
    EXPECT_EQ(grView.fogMax, 255.0f);
    EXPECT_EQ(grView.fogEnd, 200000.0f) << "full fog strength: no reach";
    EXPECT_FLOAT_EQ(grView.ambient[0], 0.3f);
    EXPECT_EQ(grView.ambient[3], 1.0f);
    EXPECT_EQ(grView.worldScale[0], 1.0f);
    EXPECT_EQ(std::memcmp(grView.view, kIdentity, 64), 0);
    // The block starts dirty, so the first getter after a reset builds the matrices instead of
    // handing out old ones.
    EXPECT_EQ(grView.dirty, 1);
}

TEST_F(View, GraphicsStartLeavesTheConsoleScreenAndTheProbedDevice) {
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    // The defaults run after the device has started and replace the reset's 640 by 480 screen and
    // its clip planes. The viewport is 384 lines high although the screen has 448.
    sysGraphicsDefaults();
    EXPECT_EQ(grView.screenWidth, 512);
    EXPECT_EQ(grView.screenHeight, 448);
    EXPECT_EQ(grView.viewport[2], 512.0f);
    EXPECT_EQ(grView.viewport[3], 384.0f);
    EXPECT_EQ(grView.clipRefWidth, 512);
    EXPECT_EQ(grView.clipRefHeight, 448);
    EXPECT_EQ(grView.nearClip, 32.0f);
    EXPECT_EQ(grView.farClip, 100000.0f);
    EXPECT_EQ(grView.fogStart, 10000.0f);
    EXPECT_EQ(grView.fogColour[1], 1.0f);
    EXPECT_EQ(grTexFactorOk, 1) << "probed once the device existed";
    EXPECT_EQ(grDyn.ready, 1);
    const float* clip = grViewGetClipMatrix();
    EXPECT_FLOAT_EQ(clip[0], 2 * grView.projDistance / 512);
}

// --- presets, probe, hooks, capabilities ---

constexpr uint32_t kUntouched = 0xabcd;

class Presets : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        // The device must be open before the texture is made, and the texture must exist before
        // mark() binds it. An ASSERT stops the set-up early, so marks never go to a missing
        // device.
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &tex), HG_OK);
        mark();
    }
    // Every state a preset may touch set to a value none writes.
    void mark() {
        // A state that still reads the marker after a preset wasn't written by it, which lets the
        // tests check what a preset leaves alone as well as what it sets. Stages 0 and 1 both get
        // the texture, so an unbind shows as 0.
        for (uint32_t s = 0; s < HG_RS_COUNT; s++) hostGfxSetRenderState(s, kUntouched);
        for (uint32_t st = 0; st < 2; st++) {
            for (uint32_t s = 0; s < HG_TSS_COUNT; s++) hostGfxSetTextureStageState(st, s, kUntouched);
            hostGfxSetTexture(st, tex);
        }
    }
    uint32_t tss(uint32_t stage, uint32_t s) { return hostGfxGetTextureStageState(stage, s); }
    HgTexture tex = 0;
};

TEST_F(Presets, IndexOutsideTheTableChangesNothing) {
    // The presets in use here run from 0 to 6, so 7 is the first index past them, and -1 shows
    // that the signed index is also checked from below.
    for (int32_t index : {7, -1, 100}) {
        grApplyPreset(index);
        for (uint32_t s = 0; s < HG_RS_COUNT; s++) EXPECT_EQ(hostGfxGetRenderState(s), kUntouched) << index << " " << s;
        for (uint32_t s = 0; s < HG_TSS_COUNT; s++) EXPECT_EQ(tss(0, s), kUntouched) << index << " " << s;
        EXPECT_EQ(hostGfxGetTexture(0), tex);
        EXPECT_EQ(hostGfxGetTexture(1), tex);
    }
}

TEST_F(Presets, TextureFactorDecidesPresetsThreeAndFour) {
    struct Case {
        int32_t preset;
        uint8_t factor;
        uint32_t colourOp, colourArg1, colourArg2, alphaOp;
        bool stage0Unbound;
    };
    // kUntouched in a column means the preset must not write that state. Presets 3 and 4 change
    // with the factor flag: without it, 3 turns stage 0 off and 4 shows the texture alone. Preset
    // 6 gives the same states either way.
    const Case cases[] = {
        {3, 1, HG_TOP_SELECTARG1, HG_TA_TFACTOR, kUntouched, HG_TOP_SELECTARG1, true},
        {3, 0, HG_TOP_DISABLE, kUntouched, kUntouched, HG_TOP_DISABLE, true},
        {4, 1, HG_TOP_MODULATE, HG_TA_TEXTURE, HG_TA_TFACTOR, HG_TOP_MODULATE, false},
        {4, 0, HG_TOP_SELECTARG1, HG_TA_TEXTURE, kUntouched, HG_TOP_SELECTARG1, false},
        {5, 0, HG_TOP_SELECTARG1, HG_TA_CURRENT, kUntouched, HG_TOP_SELECTARG1, true},
        {6, 0, HG_TOP_MODULATE, HG_TA_TEXTURE, HG_TA_CURRENT, HG_TOP_MODULATE, false},
        {6, 1, HG_TOP_MODULATE, HG_TA_TEXTURE, HG_TA_CURRENT, HG_TOP_MODULATE, false},
    };
    for (const Case& c : cases) {
        // Marking again for each row keeps the states of the previous preset from passing as the
        // work of this one.
        mark();
        grTexFactorOk = c.factor;
        grApplyPreset(c.preset);
        const char* at = c.factor ? " with the factor" : " without it";
        EXPECT_EQ(tss(0, HG_TSS_COLOROP), c.colourOp) << c.preset << at;
        EXPECT_EQ(tss(0, HG_TSS_COLORARG1), c.colourArg1) << c.preset << at;
        EXPECT_EQ(tss(0, HG_TSS_COLORARG2), c.colourArg2) << c.preset << at;
        EXPECT_EQ(tss(0, HG_TSS_ALPHAOP), c.alphaOp) << c.preset << at;
        EXPECT_EQ(tss(1, HG_TSS_COLOROP), HG_TOP_DISABLE) << c.preset;
        EXPECT_EQ(tss(1, HG_TSS_ALPHAOP), HG_TOP_DISABLE) << c.preset;
        EXPECT_EQ(hostGfxGetTexture(0), c.stage0Unbound ? 0u : tex) << c.preset << at;
        EXPECT_EQ(hostGfxGetTexture(1), tex) << "stage 1's texture stays, preset " << c.preset;
    }
}

TEST_F(Presets, BasesAndPassEnd) {
    grApplyPreset(0);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAFUNC), HG_CMP_NOTEQUAL);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAREF), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_CULLMODE), HG_CULL_NONE);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_LIGHTING), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGENABLE), 0u);
    EXPECT_EQ(tss(0, HG_TSS_ADDRESSU), HG_TADDRESS_CLAMP);
    EXPECT_EQ(tss(0, HG_TSS_ADDRESSV), HG_TADDRESS_CLAMP);
    EXPECT_EQ(tss(0, HG_TSS_MINFILTER), HG_TEXF_LINEAR);
    EXPECT_EQ(tss(0, HG_TSS_TEXCOORDINDEX), 0u);
    EXPECT_EQ(tss(0, HG_TSS_COLOROP), kUntouched) << "the 2D base leaves stage 0's ops to the next preset";
    EXPECT_EQ(hostGfxGetTexture(0), tex) << "preset 0 unbinds stage 1 only";
    EXPECT_EQ(hostGfxGetTexture(1), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), kUntouched);
    // Preset 0 has just set lighting to 0, so without new marks the check that preset 1 leaves
    // lighting alone would mean nothing.
    mark();
    grApplyPreset(1);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHATESTENABLE), 1u);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_LIGHTING), kUntouched);
    EXPECT_EQ(hostGfxGetTexture(1), 0u);
    // No marks are set before this one on purpose of contrast: the alpha test still stands at 1
    // from preset 1, and preset 2 has to bring it to 0.
    grApplyPreset(2);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHATESTENABLE), 0u);
}

TEST_F(Presets, ProbeSetsTheFactorAndMakesTheBuffers) {
    grTexFactorOk = 0;
    // The probe runs on a device as it starts: no alpha test (the marks would
    // be an alpha function the device refuses to validate).
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    grProbeTexFactor();
    EXPECT_EQ(grTexFactorOk, 1) << "the device takes the factor";
    // The probe doesn't restore what it sets: its vertex format and the factor argument of stage 0
    // remain on the device, so code that draws afterwards must set its own.
    EXPECT_EQ(hostGfxGetVertexShader(), HG_FVF_XYZ | HG_FVF_NORMAL);
    EXPECT_EQ(tss(0, HG_TSS_COLORARG1), HG_TA_TFACTOR);
    EXPECT_EQ(grDyn.ready, 1) << "the dynamic buffers exist after the probe";
}

TEST_F(Presets, AProbeTheDeviceRefusesLeavesTheFactorOut) {
    // The flag starts at 1, so the 0 below can only come from the refused validation. Preset 3
    // then takes its branch without the factor.
    grTexFactorOk = 1;
    hostGfxFaults.validateFails = true;
    grProbeTexFactor();
    EXPECT_EQ(grTexFactorOk, 0);
    grApplyPreset(3);
    EXPECT_EQ(tss(0, HG_TSS_COLOROP), HG_TOP_DISABLE) << "the vertex colour shows";
}

TEST_F(Presets, CapabilitiesProbedFromTheDeviceAndTheProcessor) {
    struct Case {
        uint32_t behaviour, streams;
        bool plain;
        uint8_t hw;
        uint32_t maxStreams;
    };
    // Software processing gives 16 streams whatever the device reports, here 4. Mixed processing
    // takes the reported number, and a report of 0 counts as one stream.
    const Case cases[] = {{HG_CREATE_SOFTWARE_VERTEXPROCESSING, 4, true, 0, 16},
                          {HG_CREATE_MIXED_VERTEXPROCESSING, 4, true, 1, 4},
                          {HG_CREATE_MIXED_VERTEXPROCESSING, 0, true, 1, 1}};
    for (const Case& c : cases) {
        pcDisplay.deviceType = HG_DEVTYPE_HAL;
        pcDisplay.behaviourFlags = c.behaviour;
        pcDisplay.caps.vertexShaderVersion = 0x0101;
        pcDisplay.caps.maxStreams = c.streams;
        // Forcing the plain path makes the expected sseMath of 0 independent of the processor the
        // tests run on. The flag is set back to false after the loop so that it isn't left on.
        gHostCpuForcePlain = c.plain;
        grProbeCaps();
        EXPECT_EQ(grCaps.hwVertexShaders, c.hw) << c.behaviour;
        EXPECT_EQ(grCaps.maxStreams, c.maxStreams) << c.behaviour;
        EXPECT_EQ(grCaps.sseMath, 0) << "the forced plain path";
        EXPECT_EQ(tss(0, HG_TSS_COLORARG1), HG_TA_TFACTOR) << "stage 0 left on the factor";
        EXPECT_EQ(tss(0, HG_TSS_ALPHAOP), HG_TOP_MODULATE);
        EXPECT_EQ(tss(1, HG_TSS_COLOROP), HG_TOP_DISABLE);
    }
    gHostCpuForcePlain = false;
}

TEST_F(Presets, FrameBeginLeavesSoftwareProcessingOffAndResetsThePassAndCounters) {
    grModelPassShadow();
    // The counters and pointers get arbitrary non-zero values so that clearing them can be seen.
    // The addresses serve merely as non-null pointers.
    grFrameCounters = {7, 8, 9, 3, &grFrameCounters};
    grDraw.lastPose = &grFrameCounters;
    grLightSlots.highlightDirty = 0;
    // Each channel drops its fraction and keeps the low byte: 256 becomes 0x00, 128.9 becomes 0x80
    // and -1 becomes 0xff. There is no clamping to 255 or 0.
    grViewSetFogColour(256.0f, 128.9f, -1.0f);
    for (uint8_t hw : {0, 1}) {
        grCaps.hwVertexShaders = hw;
        // The state is switched on again in each round, because the frame's start must turn it off
        // both with and without hardware vertex shaders.
        hostGfxSetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING, 1);
        grFrameBegin();
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING), 0u);
    }
    EXPECT_EQ(grModelPassWord, GR_PASS_NORMAL);
    EXPECT_EQ(grFrameCounters.triangles + grFrameCounters.models + grFrameCounters.drawCalls, 0u);
    EXPECT_EQ(grDraw.lastPose, nullptr) << "the last pose is forgotten: every palette is built again";
    EXPECT_EQ(grFrameCounters.boundStreams, 0u);
    EXPECT_EQ(grLightSlots.highlightDirty, 1);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_FOGCOLOR), 0xff0080ffu) << "256 gives 0, 128.9 gives 128, -1 keeps its low byte";
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHAFUNC), HG_CMP_NOTEQUAL);
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZENABLE), 1u);
    for (uint32_t st = 0; st < 4; st++) EXPECT_EQ(tss(st, HG_TSS_TEXCOORDINDEX), st);
    EXPECT_EQ(tss(1, HG_TSS_ADDRESSU), HG_TADDRESS_CLAMP);
    EXPECT_EQ(hostGfxGetTexture(0), 0u);
    float c57[4], c62[4];
    hostGfxGetVertexShaderConstant(57, c57, 1);
    EXPECT_FLOAT_EQ(c57[2], 765.03f);
    EXPECT_FLOAT_EQ(c57[1], 0.25f);
    const float view[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 20, 30, 1};
    // The view has to be set before grModelFrameBegin, which works out the eye from it and loads
    // it into constant 62. A view set later wouldn't be in the constant until the next such call.
    grViewSetViewMatrix(view);
    grModelFrameBegin();
    hostGfxGetVertexShaderConstant(62, c62, 1);
    // The eye: the view's translation rotated back and negated.
    EXPECT_FLOAT_EQ(c62[0], 30.0f);
    EXPECT_FLOAT_EQ(c62[1], -20.0f);
    EXPECT_FLOAT_EQ(c62[2], -10.0f);
    EXPECT_FLOAT_EQ(c62[3], 1.0f);
    grFrameCounters.modelIndexBuffer = &grFrameCounters;
    grFrameEnd();
    EXPECT_EQ(grFrameCounters.modelIndexBuffer, nullptr);
}

TEST_F(Presets, FrameBeginBuildsTheFrustumThenAsksForFog) {
    // Clearing the planes first proves that grFrameBegin itself builds them from the view block as
    // it stands at that moment.
    std::memset(&grFrustum, 0, sizeof grFrustum);
    grRequests.fog = 0;
    grRequests.alphaPending = grRequests.depthPending = 0;
    grViewSetScreenSize(640, 480);
    // Half the width of 640 equals the distance of 320, which makes the half-angle 45 degrees. The
    // normal (-0.707, 0, 0.707) gives 0 for the edge point (320, 0, 320) and a positive value for
    // a point straight ahead, so the inside is the positive side.
    grViewSetProjDistance(320);
    grFrameBegin();
    // The screen's right edge at (320, 0, 320) from the eye: its plane's normal leans 45 degrees inwards.
    EXPECT_NEAR(grFrustum.side[0][0], -0.70710677f, 1e-6f) << "the side planes follow the view block";
    EXPECT_NEAR(grFrustum.side[0][2], 0.70710677f, 1e-6f);
    EXPECT_EQ(grRequests.fog, 1) << "the model set-up's first step asks for fog";
    EXPECT_EQ(grRequests.alphaPending, 0) << "and for nothing else";
    EXPECT_EQ(grRequests.depthPending, 0);
}

TEST_F(Presets, PassWords) {
    const struct {
        void (*set)();
        uint32_t word;
    } cases[] = {{grModelPassOne, GR_PASS_FLAT}, {grModelPassShadow, GR_PASS_SHADOW}, {grModelPassNormal, GR_PASS_NORMAL}};
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(grModelPassWord, c.word);
    }
}

// The decision works on a plain record of facts, so these rules are tested without opening a
// device, and with processors other than the one at hand.
TEST(Caps, RulesOfTheDeviceAndTheProcessor) {
    struct Case {
        const char* name;
        GrDeviceFacts facts;
        uint8_t hw, sse;
        uint32_t streams, morph;
    };
    // Math with SSE needs both processor flags and the Intel vendor string; dropping one of them
    // gives 0. Hardware shaders need the HAL device, version 1.1 or later and no software
    // processing. Four streams leave 2 for morphing and six leave 4, while sixteen give 8, and so
    // does a single stream.
    const Case cases[] = {
        {"hardware, software processing", {HG_DEVTYPE_HAL, 0x20, 0x0101, 4, 2, 0, true, "GenuineIntel", true}, 0, 1, 16, 8},
        {"hardware shaders", {HG_DEVTYPE_HAL, 0x40, 0x0101, 4, 2, 0, true, "GenuineIntel", false}, 1, 0, 4, 2},
        {"shader version 1.0", {HG_DEVTYPE_HAL, 0x40, 0x0100, 6, 2, 0, false, "", false}, 0, 0, 6, 4},
        {"no streams reported", {HG_DEVTYPE_HAL, 0x40, 0x0101, 0, 2, 0, true, "AuthenticAMD", true}, 1, 0, 1, 8},
        {"reference device", {HG_DEVTYPE_REF, 0x40, 0x0101, 4, 2, 0, false, "", false}, 0, 0, 16, 8},
        {"many streams", {HG_DEVTYPE_HAL, 0, 0x0200, 16, 2, 0, false, "GenuineIntel", true}, 1, 0, 16, 8},
    };
    for (const Case& c : cases) {
        const GrCaps caps = grCapsDecide(c.facts);
        EXPECT_EQ(caps.hwVertexShaders, c.hw) << c.name;
        EXPECT_EQ(caps.sseMath, c.sse) << c.name;
        EXPECT_EQ(caps.maxStreams, c.streams) << c.name;
        EXPECT_EQ(caps.morphStreams, c.morph) << c.name;
        EXPECT_EQ(caps.paletteTextures, 0) << c.name;
    }
    // The record starts zeroed, so each answer below follows from the texture count and the one
    // operation bit set here. Three textures allow both two and three stages, and two textures
    // allow two stages alone.
    GrDeviceFacts f{};
    f.maxSimultaneousTextures = 3;
    f.textureOpCaps = GR_TOPCAPS_MULTIPLYADD;
    GrCaps caps = grCapsDecide(f);
    EXPECT_TRUE(caps.twoStages && caps.threeStages && caps.multiplyAdd && !caps.blendFactorAlpha);
    f.maxSimultaneousTextures = 2;
    f.textureOpCaps = GR_TOPCAPS_BLENDFACTORALPHA;
    caps = grCapsDecide(f);
    EXPECT_TRUE(caps.twoStages && !caps.threeStages && !caps.multiplyAdd && caps.blendFactorAlpha);
}

}  // namespace
