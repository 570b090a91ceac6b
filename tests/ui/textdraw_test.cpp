// Text drawn on the device from the hand-drawn font: plain, shadowed and
// outlined lines with colour codes, a justified line and a squeezed one. The
// software picture is exactly the golden one, the OpenGL one within the
// project's tolerance (at most 1 % of pixels off by more than 8 a channel).
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/fixturefont.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

constexpr uint32_t kScreenW = 512, kScreenH = 448;
// The picture kept: the screen's top-left corner, where the texts stand.
constexpr uint32_t kCropW = 96, kCropH = 64;
constexpr uint32_t kBackground = 0xff203040u;
constexpr int kFont = 3;

bool drawTexts(std::vector<uint32_t>& out) {
    c9Reset();
    memInit();
    sprReset2D();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    const std::vector<uint8_t> f = fixture::latinFont();
    if (!sprTextFontStore(kFont, fixture::heapCopy(f), uint32_t(f.size()))) return false;
    if (c9OpenDevice(kScreenW, kScreenH, false) != HG_OK) return false;
    pcSetRenderSize(kScreenW, kScreenH);
    grProbeTexFactor();  // the texture factor colours the glyphs
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
    if (hostGfxBeginScene() != HG_OK || hostGfxClear(HG_CLEAR_TARGET, kBackground, 1.0f, 0) != HG_OK) return false;

    const uint8_t shadow[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    const uint8_t outline[8] = {255, 220, 0, 255, 200, 0, 0, 255};
    struct Line {
        const char* s;
        int mode;
        const uint8_t* key;
        uint8_t align;
        float width;
    } const kLines[] = {
        {"AB\x11" "c00ff00ffBA\x11" "cff000080T", 0, nullptr, 0, TEXT_UNBOUNDED},
        {"TAB \x11" "c4080ffffBAT", 1, shadow, 0, TEXT_UNBOUNDED},
        {"BAT TAB", 2, outline, 0, TEXT_UNBOUNDED},
        {"A B T", 0, nullptr, TEXT_ALIGN_JUSTIFY, 60.0f},
        {"ABTABTABTABT", 0, nullptr, TEXT_ALIGN_NO_WRAP, 30.0f},
    };
    std::vector<Text2D*> texts;
    float y = -220.0f;
    for (const Line& l : kLines) {
        const float pos[3] = {-252.0f, y, 100.0f};
        Text2D* t = sprTextCreateModeManual(kFont, pos, l.s, l.mode, l.key);
        if (!t) return false;
        sprTextSetBox(t, l.width, TEXT_UNBOUNDED);
        sprTextSetAlignH(t, l.align);
        sprTextUpdateShown(t);
        texts.push_back(t);
        y += 12.0f;
    }
    texFlushPending();  // the pages' texels reach the device once, as the frame's upload does
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    for (Text2D* t : texts) sprTextDraw(t);
    hostGfxEndScene();
    std::vector<uint32_t> full(size_t(kScreenW) * kScreenH, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), full.data(), full.size())) return false;
    out.assign(size_t(kCropW) * kCropH, 0);
    for (uint32_t r = 0; r < kCropH; r++)
        for (uint32_t c = 0; c < kCropW; c++) out[r * kCropW + c] = full[r * kScreenW + c] | 0xff000000u;
    for (Text2D* t : texts) sprTextDestroy(t);
    return true;
}

TEST(TextGolden, StylesColourCodesJustifyAndSqueeze) {
    std::vector<uint32_t> px;
    ASSERT_TRUE(drawTexts(px));
    // The first line's first "A" is white on the background at its apex, (2, 0) of the glyph.
    EXPECT_EQ(px[4 * kCropW + 6], 0xffffffffu);
    EXPECT_EQ(px[0], kBackground);
    c9ExpectGolden(px, kCropW, kCropH, "text_styles.png");
}

TEST(TextGolden, OpenGlIsWithinTheToleranceOfSoftware) {
    std::vector<uint32_t> soft, gl;
    ASSERT_TRUE(drawTexts(soft));
    c9Reset();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const bool drawn = drawTexts(gl);
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_TRUE(drawn);
    int off = 0;
    for (size_t i = 0; i < soft.size(); i++)
        for (int sh = 0; sh < 24; sh += 8) {
            const int d = int((soft[i] >> sh) & 255) - int((gl[i] >> sh) & 255);
            if (d > 8 || d < -8) {
                off++;
                break;
            }
        }
    EXPECT_LE(off * 100, int(soft.size())) << off << " pixels off by more than 8";
}

}  // namespace
