// Screen render targets: sizes under memory pressure, the frame's path to the
// back buffer, slot order and device loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/light.h"
#include "render/model/modeldraw.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/view/frame.h"
#include "render/renderer.h"
#include "render/screenpass.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "support/modelfile.h"
#include "support/reset.h"

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

void startScreen() {
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
}

TEST(ScreenTargets, HalvedOnOutOfMemoryButNeverBelow256) {
    struct Case {
        uint32_t w, h;
        uint64_t memory;  // three targets and a depth surface: 16 bytes a pixel
        uint32_t wantW, wantH;
        bool ready;
    };
    const Case cases[] = {
        {1024, 1024, 0, 1024, 1024, true},      {1024, 1024, 9 * kMiB, 1024, 512, true},
        {1024, 1024, 5 * kMiB, 512, 512, true}, {1024, 1024, 3 * kMiB, 512, 256, true},
        {1024, 512, kMiB, 256, 256, true},      {512, 512, kMiB - 1, 256, 256, false},
        {2048, 256, 5 * kMiB, 1024, 256, true},
    };
    for (const Case& c : cases) {
        c9Reset();
        hostGfxFaults.videoMemoryBytes = c.memory;
        pcSetTargetSize(c.w, c.h);
        startScreen();
        std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + std::to_string(c.memory);
        EXPECT_EQ(pcTargets.state != 0, c.ready) << name;
        if (!c.ready) {
            EXPECT_EQ(hostGfxVideoMemoryUsed(), 0u) << name << ": nothing half-made is kept";
            continue;
        }
        EXPECT_EQ(pcGetTargetWidth(), c.wantW) << name;
        EXPECT_EQ(pcGetTargetHeight(), c.wantH) << name;
    }
}

TEST(ScreenTargets, FrameDrawnInTheTargetReachesTheBackBuffer) {
    c9Reset();
    pcSetTargetSize(640, 480);  // the back buffer's size: copied texel for pixel
    startScreen();
    pcPresent(0);
    ASSERT_EQ(pcTargets.state, 1);
    EXPECT_EQ(hostGfxGetRenderTarget(), pcGetFrameTarget());
    pcSetClearColor(0x20, 0x40, 0x60, 0);
    pcClearScreen();  // the frame's own drawing, into its target
    EXPECT_NE(hostGfxReadPixel(hostGfxBackBuffer(), 7, 7), 0xff204060u);
    pcEffectPass();
    pcEffectsFinish();
    EXPECT_EQ(hostGfxGetRenderTarget(), hostGfxBackBuffer());
    EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 7, 7), 0xff204060u);
    EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 639, 479), 0xff204060u);
    // The pass kept a copy of the frame in the intermediate for the next one.
    EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(pcGetIntermediateTexture(), 0), 320, 240), 0xff204060u);
}

TEST(ScreenTargets, FramesAlternateTargetsAndSkippedFramesMakeNoCopy) {
    c9Reset();
    startScreen();
    HgSurface first = pcGetFrameTarget();
    pcPresent(0);
    HgSurface second = pcGetFrameTarget();
    EXPECT_NE(first, second);
    pcPresent(0);
    EXPECT_EQ(pcGetFrameTarget(), first);
    int drawsBefore = hostGfxTraceCountOf(HGOP_DRAW);
    pcSetEffectSkip(1);
    pcEffectPass();
    EXPECT_EQ(hostGfxTraceCountOf(HGOP_DRAW), drawsBefore) << "no copy pass in a skipped frame";
    EXPECT_EQ(pcTargets.skip, 0);
}

// A frame drawn without presenting: the renderer draws no models and the
// effect slots run no passes; the next present takes both back up. The
// screen start sets the 4:3 picture.
int gPasses;
TEST(ScreenTargets, SkippedFrameSuspendsDrawingAndThePasses) {
    c9Reset();
    grViewSetAspect(2.0f);
    startScreen();
    EXPECT_FLOAT_EQ(grViewGetAspect(), 1.3333334f);
    gPasses = 0;
    pcEffectSlots[0].pass = [] { gPasses++; };
    pcEffectSlots[0].passPost = [] { gPasses += 10; };
    pcEffectSlots[0].enabled = 1;
    pcPresent(0);
    memInit();
    TestModelFile t;
    t.triangle = true;
    const std::vector<uint8_t> bytes = t.build();
    const MdlFile file{bytes.data(), uint32_t(bytes.size())};
    ObjModel* m = objModelCreate(0, 1, 0, 0, 0);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(objModelAttachPart(m, 0, &file), 0);
    MeshInstance* inst = m->parts[0].inst;
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        bool skipped;
        int passes, draws;
    } cases[] = {{true, 0, 0}, {false, 11, 3}, {true, 0, 0}};  // a draw, a fresh draw and a batch of one
    for (const Case& c : cases) {
        gPasses = 0;
        grFrameCounters.models = 0;
        if (c.skipped) pcSkipNextPresent();
        EXPECT_EQ(grDraw.disabled, c.skipped ? 1 : 0);
        grModelDraw(nullptr, &file, inst, world);
        grModelDrawFresh(&file, inst, world);
        grModelDrawMany(&file, inst, world, 0, 0, nullptr, 1, world);
        pcEffectPass();
        EXPECT_EQ(gPasses, c.passes) << c.skipped;
        EXPECT_EQ(int(grFrameCounters.models), c.draws) << c.skipped;
        pcPresent(0);
        EXPECT_EQ(grDraw.disabled, 0) << "the present ends the suspension";
    }
    objModelFree(m);
    pcEffectSlots[0] = EffectSlot{};
}

std::string gOrder;
TEST(ScreenTargets, SlotsRunInOrderAndTheLastPutsThePicture) {
    c9Reset();
    startScreen();
    gOrder.clear();
    pcEffectSlots[0].frameBegin = [] { gOrder += "b0 "; };
    pcEffectSlots[2].frameBegin = [] { gOrder += "b2 "; };
    pcEffectSlots[0].pass = [] { gOrder += "p0 "; };
    pcEffectSlots[2].passPost = [] {
        gOrder += "q2 ";
        pcSwitchBack();  // its pass drew into the other frame target
    };
    pcEffectSlots[0].enabled = pcEffectSlots[2].enabled = 1;
    // The last slot is the final picture, wanted from the screen's start on
    // whether the brightness is on or not.
    EXPECT_EQ(pcEffectSlots[3].frameEnd, &grFinalPassDraw);
    EXPECT_EQ(pcEffectSlots[3].enabled, 1);
    pcBrightnessOff();
    EXPECT_EQ(pcEffectSlots[3].enabled, 1) << "the brightness does not take the picture off";
    pcPresent(0);
    pcEffectPass();
    EXPECT_EQ(gOrder, "b0 b2 p0 q2 ");
    EXPECT_EQ(pcTargets.passCount, 1u) << "slot 2's post pass and slot 3's frame end, one switch used";
    EXPECT_NE(hostGfxGetRenderTarget(), hostGfxBackBuffer());
    pcEffectsFinish();
    EXPECT_EQ(hostGfxGetRenderTarget(), hostGfxBackBuffer()) << "the final picture, last, ends on the back buffer";
}

// The frame reaches the back buffer through the final picture: scaled by the
// brightness colour twice over, at the screen offset, and the same with the
// brightness at its middle level as with it off.
TEST(ScreenTargets, FinalPictureScalesByTheBrightnessAtTheScreenOffset) {
    struct Case {
        const char* name;
        float r, g, b;  // brightness colour, or r < 0 for none set
        int32_t offsetX, offsetY;
        bool modulate2x;  // the device can scale twice over
        uint32_t at20, at5;  // back buffer pixels (20, 20) and (5, 20)
    };
    const Case cases[] = {
        {"no brightness", -1.0f, 0, 0, 0, 0, true, 0xff204060u, 0xff204060u},
        {"middle level", 1.0f, 1.0f, 1.0f, 0, 0, true, 0xff204060u, 0xff204060u},
        {"halved red, doubled blue", 0.5f, 1.0f, 2.0f, 0, 0, true, 0xff1040c0u, 0xff1040c0u},
        {"a device that cannot scale twice", 0.5f, 1.0f, 2.0f, 0, 0, false, 0xff204060u, 0xff204060u},
        {"moved right", -1.0f, 0, 0, 8, -4, true, 0xff204060u, 0xff000000u},
    };
    for (const Case& c : cases) {
        c9Reset();
        pcSetTargetSize(640, 480);
        startScreen();
        if (c.r >= 0.0f) {
            pcSetBrightnessColor(c.r, c.g, c.b);
            pcBrightnessOn();
        }
        pcBrightness.modulate2x = c.modulate2x;
        grSetScreenOffset(c.offsetX, c.offsetY);
        pcPresent(0);
        pcSetClearColor(0x20, 0x40, 0x60, 0);
        pcClearScreen();
        pcEffectPass();
        pcEffectsFinish();
        ASSERT_EQ(hostGfxGetRenderTarget(), hostGfxBackBuffer()) << c.name;
        auto near = [](uint32_t got, uint32_t want) {
            for (int sh = 0; sh < 32; sh += 8) {
                const int d = int((got >> sh) & 0xff) - int((want >> sh) & 0xff);
                if (d < -1 || d > 1) return false;
            }
            return true;
        };
        const uint32_t at20 = hostGfxReadPixel(hostGfxBackBuffer(), 20, 20),
                       at5 = hostGfxReadPixel(hostGfxBackBuffer(), 5, 20);
        EXPECT_TRUE(near(at20, c.at20)) << c.name << std::hex << " got " << at20;
        EXPECT_TRUE(near(at5, c.at5)) << c.name << std::hex << " got " << at5;
        // The stages are left as a plain copy for what draws next.
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLOROP), uint32_t(HG_TOP_MODULATE)) << c.name;
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLORARG2), uint32_t(HG_TA_CURRENT)) << c.name;
    }
}

TEST(ScreenTargets, BrightnessColourScalesBy128AndClamps) {
    struct Case {
        float r, g, b;
        uint32_t colour;
    };
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 0xff808080u}, {0.5f, 2.0f, 0.0f, 0xff40ff00u}, {-1.0f, 1.5f, 1.99f, 0xff00c0feu}};
    for (const Case& c : cases) {
        pcSetBrightnessColor(c.r, c.g, c.b);
        EXPECT_EQ(pcBrightness.colour, c.colour) << c.r << " " << c.g << " " << c.b;
        EXPECT_TRUE(pcBrightness.colourPass);
    }
}

// The brightness stage sets the whole of stage 0 when it scales, and leaves
// it alone when there is no colour to scale by.
TEST(ScreenTargets, BrightnessStageSetsStageZeroOnlyWithItsColour) {
    for (bool colour : {false, true}) {
        c9Reset();
        startScreen();
        if (colour) pcSetBrightnessColor(0.5f, 0.5f, 0.5f);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_CURRENT);
        pcBrightnessApply();
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLOROP),
                  uint32_t(colour ? HG_TOP_MODULATE2X : HG_TOP_SELECTARG1)) << colour;
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLORARG1), uint32_t(colour ? HG_TA_TEXTURE : HG_TA_DIFFUSE))
            << colour;
        EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLORARG2), uint32_t(colour ? HG_TA_TFACTOR : HG_TA_CURRENT))
            << colour;
    }
}

TEST(ScreenTargets, DeviceLossReleasesAndResetRecreatesThem) {
    c9Reset();
    startScreen();
    pcPresent(0);
    ASSERT_GT(hostGfxVideoMemoryUsed(), 0u);
    int lost = 0;
    static int* counter;
    counter = &lost;
    pcEffectSlots[0].onLost = [] { (*counter)++; };
    hostGfxLoseDevice();
    hostGfxAllowReset();
    pcPresent(0);
    EXPECT_EQ(lost, 1);
    // The reset only succeeds when every target went first.
    EXPECT_EQ(pcDeviceReady(), 1);
    EXPECT_EQ(pcTargets.state, 1) << "recreated and the next frame begun";
    EXPECT_GT(hostGfxVideoMemoryUsed(), 0u);
    pcScreenStop();
    EXPECT_EQ(hostGfxVideoMemoryUsed(), 0u);
    EXPECT_FALSE(hostGfxHasDevice());
}

}  // namespace

namespace {

// The effects' directional light takes its renderer slot as the highlight
// kind, grey and unit length; only a turn of 0.0001 or more marks it changed.
TEST(EffectLight, HighlightSlotGreyAndTurnedOnlyWhenItMoves) {
    c9Reset();
    grLightSlots = LightSlotTable{};
    grLightSlots.highlightDir[2] = 1.0f;
    const float down[3] = {3, -4, 0};
    const float colour[4] = {0.3f, 0.6f, 0.9f, 0.5f};
    pcTargets.qualityFlag = 0;
    pcSetEffectLight(1, down, colour);
    EXPECT_EQ(grLightSlots.slots[1].kind, uint32_t(GR_LIGHT_FREE)) << "kept only with the quality flag";
    pcTargets.qualityFlag = 1;
    pcSetEffectLight(3, down, colour);
    pcSetEffectLight(-1, down, colour);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HIGHLIGHT], 0) << "outside the three slots";
    pcSetEffectLight(1, down, colour);
    EXPECT_EQ(grLightSlots.slots[1].kind, uint32_t(GR_LIGHT_HIGHLIGHT));
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HIGHLIGHT], 1);
    EXPECT_EQ(grLightSlots.highlightDirty, 1);
    const float* dir = pcGetEffectLightDir();
    EXPECT_FLOAT_EQ(dir[0], 0.6f);
    EXPECT_FLOAT_EQ(dir[1], -0.8f);
    EXPECT_FLOAT_EQ(dir[2], 0.0f);
    const float* c = pcGetEffectLightColor();
    for (int i = 0; i < 3; i++) EXPECT_NEAR(c[i], 0.6f, 1e-6f) << "the mean of the three";
    EXPECT_EQ(c[3], 0.0f);
    // The same slot again: cleared first, so counted once.
    grLightSlots.highlightDirty = 0;
    const float nudged[3] = {0.60005f, -0.8f, 0};
    pcSetEffectLight(1, nudged, colour);
    EXPECT_EQ(grLightSlots.counts[GR_LIGHT_HIGHLIGHT], 1);
    EXPECT_EQ(grLightSlots.highlightDirty, 0) << "a turn below 0.0001 is no change";
    EXPECT_FLOAT_EQ(dir[0], 0.6f);
    const float turned[3] = {0, 0, -5};
    pcSetEffectLight(1, turned, colour);
    EXPECT_EQ(grLightSlots.highlightDirty, 1);
    EXPECT_FLOAT_EQ(dir[2], -1.0f);
    // No direction at all: kept as the zero it is, nothing divided by it.
    const float none[3] = {0, 0, 0};
    pcSetEffectLight(1, none, colour);
    for (int i = 0; i < 3; i++) EXPECT_EQ(dir[i], 0.0f) << i;
    // The grey is clamped to 0..1.
    const struct {
        float colour[4];
        float grey;
    } greys[] = {{{3, 3, 3, 1}, 1.0f}, {{-1, -1, -1, 1}, 0.0f}, {{0, 0, 0.9f, 1}, 0.3f}, {{0.9f, 0, 0, 1}, 0.3f}};
    for (const auto& g : greys) {
        pcSetEffectLight(0, down, g.colour);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(c[i], g.grey, 1e-6f) << g.colour[0] << " " << g.colour[2];
    }
    pcTargets.qualityFlag = 0;
    c9Reset();
}

}  // namespace
