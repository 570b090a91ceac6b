// The full-screen passes: the tinted quad and its blending, the four-tap copy
// in each of its forms, and the final picture at the screen offset.
#include "render/screenpass.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

class ScreenPasses : public ::testing::Test {
protected:
    std::vector<HgTexture> made;
    void open(uint32_t w, uint32_t h) {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(w, h, false), HG_OK);
        pcSetRenderSize(w, h);
        hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    }
    void SetUp() override { open(16, 16); }
    void TearDown() override {
        for (HgTexture t : made) hostGfxReleaseTexture(t);
        grFinalPass = FinalPassRecord{};
        pcBrightness = BrightnessState{};
    }
    // A texture whose texel (x, y) is f(x, y).
    template <class F>
    HgTexture texture(uint32_t w, uint32_t h, F f) {
        HgTexture t = 0;
        EXPECT_EQ(hostGfxCreateTexture(w, h, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &t), HG_OK);
        void* bits = nullptr;
        uint32_t pitch = 0;
        EXPECT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        for (uint32_t y = 0; y < h; y++)
            for (uint32_t x = 0; x < w; x++) static_cast<uint32_t*>(bits)[y * (pitch / 4) + x] = f(x, y);
        hostGfxUnlockTexture(t, 0);
        made.push_back(t);
        return t;
    }
    static void clear(uint32_t colour) { hostGfxClear(HG_CLEAR_TARGET, colour, 1.0f, 0); }
    // Stage 0 left as another pass might leave it: the routines set their own.
    static void stageLeftOver() {
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG2);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG2);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_WRAP);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_WRAP);
    }
    static uint32_t pixel(uint32_t x, uint32_t y) {
        return hostGfxReadPixel(hostGfxGetRenderTarget(), x, y) & 0xffffffu;
    }
};

TEST_F(ScreenPasses, TheQuadsAlphaCountsOnlyWhenBlended) {
    const HgTexture red = texture(8, 8, [](uint32_t, uint32_t) { return 0xffff0000u; });
    struct Case {
        const char* what;
        uint32_t colour, blend, expect;
    } cases[] = {
        {"no blending: the alpha is ignored", 0x00ffffffu, 0, 0xff0000u},
        {"blended at alpha 0: nothing changes", 0x00ffffffu, 1, 0x0000ffu},
        {"blended at full alpha: the picture", 0xffffffffu, 1, 0xff0000u},
        {"the colour tints the picture", 0xff808080u, 0, 0x800000u},
    };
    for (const Case& c : cases) {
        clear(0xff0000ffu);
        stageLeftOver();
        grDrawScreenTex(red, 1.0f, 1.0f, c.colour, c.blend);
        EXPECT_EQ(pixel(0, 0), c.expect) << c.what;
        EXPECT_EQ(pixel(15, 15), c.expect) << c.what << ": the whole render size";
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ZENABLE), 1u) << "depth back on";
    }
}

TEST_F(ScreenPasses, TheOpaqueQuadAtADepthIgnoresTheColour) {
    const HgTexture t = texture(8, 8, [](uint32_t, uint32_t) { return 0x2000ff00u; });
    clear(0xff0000ffu);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    stageLeftOver();
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    grDrawScreenQuadZ(t, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(pixel(7, 7), 0x00ff00u) << "opaque whatever the texel's alpha";
}

// Offset 0: every form gives the picture, the four weights of 64/255 adding
// to 256/255 of it, clamped. The forms of more than one pass keep each
// pass's sum at the target's eight bits, so they may come out one below.
TEST_F(ScreenPasses, TheFourTapCopyIsThePictureOnEveryDevice) {
    const HgTexture t = texture(16, 16, [](uint32_t x, uint32_t y) { return 0xff000000u | (x * 16) << 16 | (y * 16) << 8 | 0xff; });
    std::vector<uint32_t> first;
    for (uint32_t stages : {4u, 2u, 1u}) {
        clear(0xff000000u);
        grBlurCopyStages(stages, t, 1.0f, 1.0f, 0.0f, 0.0f);
        std::vector<uint32_t> now;
        for (uint32_t y = 0; y < 16; y++)
            for (uint32_t x = 0; x < 16; x++) now.push_back(pixel(x, y));
        if (first.empty()) first = now;
        for (size_t i = 0; i < now.size(); i++)
            for (int sh : {0, 8, 16}) {
                const int a = int(now[i] >> sh & 0xff), b = int(first[i] >> sh & 0xff);
                EXPECT_LE(b - a, 1) << stages << " stages, pixel " << i;
                EXPECT_GE(b - a, 0) << stages << " stages, pixel " << i;
            }
        EXPECT_EQ(pixel(15, 0) >> 16, stages >= 4 ? 241u : 240u) << stages << " stages: 240 x 256/255";
        EXPECT_EQ(pixel(1, 0) >> 16, 16u) << stages << " stages";
        EXPECT_EQ(pixel(0, 0) & 0xff, 0xffu) << "clamped";
        if (stages < 4) {
            EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), 1u) << "the adding is left on";
        }
        grDrawScreenTex(t, 1.0f, 1.0f, 0xffffffffu, 0);
        EXPECT_EQ(hostGfxGetRenderState(HG_RS_ALPHABLENDENABLE), 0u) << "the next full-screen pass switches it off";
    }
    // With an offset the taps spread: a one-texel line comes out as a band.
    const HgTexture line = texture(16, 16, [](uint32_t x, uint32_t) { return x == 8 ? 0xffffffffu : 0xff000000u; });
    clear(0xff000000u);
    grBlurCopyStages(4, line, 1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_GT(pixel(7, 8) & 0xff, 0u);
    EXPECT_GT(pixel(9, 8) & 0xff, 0u);
    EXPECT_EQ(pixel(4, 8) & 0xff, 0u);
}

// Offset (8, -4) on 640 x 480: 10 pixels right and about 4.3 up; point
// filtering for a picture of the target's exact size.
TEST_F(ScreenPasses, TheFinalPictureSitsAtTheScreenOffset) {
    open(640, 480);
    grFinalPassInit();
    EXPECT_EQ(grFinalPass.requested, 1);
    grSetScreenOffset(8, -4);
    stageLeftOver();
    const HgTexture picture =
        texture(640, 480, [](uint32_t x, uint32_t y) { return x == 100 && y == 100 ? 0xffffffffu : 0xff000000u; });
    clear(0xff0000ffu);
    grFinalPassDrawTexture(picture);
    EXPECT_EQ(pixel(110, 96), 0xffffffu);
    EXPECT_EQ(pixel(100, 100), 0x000000u);
    EXPECT_EQ(pixel(5, 200), 0x0000ffu) << "the strip left of the picture is not drawn";
    EXPECT_EQ(pixel(639, 470), 0x000000u);
    EXPECT_EQ(pixel(639, 478), 0x0000ffu) << "nor the strip below it, moved up";
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_MAGFILTER), uint32_t(HG_TEXF_POINT));
    // A picture of another size is stretched with linear filtering.
    const HgTexture small = texture(320, 240, [](uint32_t, uint32_t) { return 0xff00ff00u; });
    grSetScreenOffset(0, 0);
    grFinalPassDrawTexture(small);
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_MAGFILTER), uint32_t(HG_TEXF_LINEAR));
    EXPECT_EQ(pixel(639, 479), 0x00ff00u);
    // The brightness stage scales the picture by its colour twice over.
    pcBrightness.colourPass = pcBrightness.modulate2x = true;
    pcBrightness.colour = 0xff404040u;
    grFinalPassDrawTexture(small);
    EXPECT_EQ(pixel(320, 240), 0x008000u);
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLOROP), uint32_t(HG_TOP_MODULATE)) << "the stage is taken off again";
    EXPECT_EQ(hostGfxGetTextureStageState(0, HG_TSS_COLORARG2), uint32_t(HG_TA_CURRENT));
}

}  // namespace
