// Pictures the renderer's base makes: a loaded game texture under a half
// fade, and a scene cut to a quarter by the scissor. The software pictures are
// exactly the golden ones, the OpenGL ones within the project's tolerance (at
// most 1 % of pixels off by more than 8 a channel).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/fade.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/texture/gsregs.h"
#include "render/texture/texheader.h"
#include "render/view/view.h"
#include "support/drawing.h"
#include "support/golden.h"
#include "support/reset.h"

namespace {

// Side of both pictures in pixels. The faded quad's corners and the probed pixels are given in
// these pixels, and the golden pictures are held at this size, so another side needs all of them
// redone.
constexpr uint32_t kSide = 64;
// The alpha is ff to match what readPicture forces into each pixel, so read pixels can be compared
// with this value directly.
constexpr uint32_t kBackground = 0xff203040u;

// On success the scene is left open for the caller to draw in; readPicture ends it.
bool openPicture() {
    if (c9OpenDevice(kSide, kSide, false) != HG_OK) return false;
    pcSetRenderSize(kSide, kSide);
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
    if (hostGfxBeginScene() != HG_OK) return false;
    return hostGfxClear(HG_CLEAR_TARGET, kBackground, 1.0f, 0) == HG_OK;
}

bool readPicture(std::vector<uint32_t>& out) {
    hostGfxEndScene();
    out.assign(size_t(kSide) * kSide, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size())) return false;
    for (uint32_t& p : out) p |= 0xff000000u;  // the back buffer keeps no alpha of its own
    return true;
}

// A 4-bit 8 x 8 game texture: a two-colour check with a clear corner, through the loader.
std::vector<uint8_t> checkTexture() {
    // 64 bytes up to the palette, 64 for sixteen 4-byte colours and 32 for 64 texels at half a
    // byte. The texels are or-ed in below, so they must start at zero.
    std::vector<uint8_t> f(64 + 64 + 32, 0);
    GameTextureHeader h{};
    h.magic = GAME_TEXTURE_MAGIC;
    h.version = 1;
    h.totalSize = uint32_t(f.size());
    h.number = 300;
    h.paletteOffset = 64;
    h.texelOffset = 128;
    h.width = h.height = 8;
    h.format = h.storageFormat = TEXC_4BIT;
    std::memcpy(f.data(), &h, sizeof h);
    // Red, green, blue, alpha. Alpha 128 comes out opaque: the test expects 240 / 2 from the first
    // colour once the fade halves it.
    const uint8_t palette[3][4] = {{240, 200, 40, 128}, {30, 90, 220, 128}, {0, 0, 0, 0}};
    std::memcpy(&f[64], palette, sizeof palette);
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) {
            // The check's squares are two texels wide: texel (2, 2) gives (1 + 1) & 1 = 0, texel
            // (4, 2) gives (2 + 1) & 1 = 1. The corner's four texels take the clear colour 2.
            const uint32_t index = (x < 2 && y < 2) ? 2 : ((x / 2 + y / 2) & 1);
            // Two texels share a byte, the even x in the low half. Texel (5, 2) goes to the high
            // half of byte 128 + 8 + 2 = 138.
            f[128 + y * 4 + x / 2] |= uint8_t(index << (4 * (x & 1)));
        }
    return f;
}

bool drawFadedQuad(std::vector<uint32_t>& out) {
    if (!openPicture()) return false;
    // Static, so the bytes handed to texObjLoad outlast this function; the next call replaces
    // them.
    static std::vector<uint8_t> file;
    file = checkTexture();
    // 300 is the number checkTexture writes in the header.
    TexObject* o = texObjFind(300);
    texObjLoad(o, file.data());
    if (!o->texture) return false;
    c9ScreenStates();
    hostGfxSetTexture(0, pcDeviceTextureOf(o->texture));
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    // Point filtering keeps neighbouring texels from mixing, so each pixel shows one palette
    // colour.
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_POINT);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    // Half a pixel up and left: pixel centres fall inside texels, never on their edges.
    const TestScreenVertex quad[4] = {{7.5f, 7.5f, 0.5f, 1, 0xffffffffu, 0, 0},
                                      {55.5f, 7.5f, 0.5f, 1, 0xffffffffu, 1, 0},
                                      {7.5f, 55.5f, 0.5f, 1, 0xffffffffu, 0, 1},
                                      {55.5f, 55.5f, 0.5f, 1, 0xffffffffu, 1, 1}};
    if (hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, quad, sizeof quad[0]) != HG_OK) return false;
    hostGfxSetTexture(0, 0);
    grFadeSetColour(0, 0, 0, 0, 0);
    grFadeSetLevel(64.0f);  // half covered
    grFadeDraw();
    // The pixels are read before the texture goes, and the result is kept so that the release
    // follows a failed read too.
    const bool ok = readPicture(out);
    texObjRelease(o);
    return ok;
}

// A view-space quad in front of the eye, a colour per corner, through the view block's device projection.
bool drawScene(std::vector<uint32_t>& out, bool scissored) {
    if (!openPicture()) return false;
    grViewReset();
    grViewSetScreenSize(512, 448);
    grViewSetViewport(0, 0, 512, 384);
    grViewSetProjDistance(512.0f);
    grViewSetNearClip(10.0f);
    grViewSetFarClip(1000.0f);
    grScissor = GrScissor{};
    grSetScissor(0, 0, 511, 447);
    // The bounds include their last unit. On the 512 x 448 screen 256 and 224 are the middle,
    // which falls on pixel 32 both ways (256 / 8 and 224 / 7).
    if (scissored) grSetScissor(256, 224, 511, 447);
    // Called for its effect alone, and after the view setters so that the matrix is built from
    // their values.
    grViewGetDeviceProjMatrix();  // rebuilt: the device's transforms loaded
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    // openPicture clears only the colour, so the scene must not depend on what the depth buffer
    // holds.
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    // The vertices carry no normals; their own colours are to reach the picture unchanged.
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    // y down in view space: the top corners have negative y.
    const TestSceneVertex quad[4] = {{-150, -120, 300, 0xffff4020u, 0, 0},
                                     {200, -100, 300, 0xff20ff40u, 1, 0},
                                     {-180, 130, 300, 0xff4020ffu, 0, 1},
                                     {160, 110, 300, 0xffffffffu, 1, 1}};
    if (hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, quad, sizeof quad[0]) != HG_OK) return false;
    return readPicture(out);
}

void matchGolden(const std::vector<uint32_t>& px, const char* name) {
    c9ExpectGolden(px, kSide, kSide, name);
}

TEST(RenderGolden, TexturedQuadUnderAHalfFade) {
    c9Reset();
    std::vector<uint32_t> px;
    ASSERT_TRUE(drawFadedQuad(px));
    // Half the background's colour at the corner; the clear texels show the faded background too.
    const uint32_t halfBackground = px[0];
    // 0x20 is 32, so about 16 is left; the 1.5 allows for rounding.
    EXPECT_NEAR(double((halfBackground >> 16) & 255), 0x20 / 2.0, 1.5);
    EXPECT_EQ(px[size_t(9) * kSide + 9], halfBackground) << "the texture's clear corner";
    // The quad spreads 8 texels over 48 pixels, 6 each. Pixel 20 falls in texel (20 - 7.5) / 6 =
    // 2.08 and pixel 32 in 4.08, so these read texels (2, 2) and (4, 2), one of each colour.
    const uint32_t yellow = px[size_t(20) * kSide + 20], blue = px[size_t(20) * kSide + 32];
    EXPECT_NEAR(double((yellow >> 16) & 255), 240 / 2.0, 1.5);
    EXPECT_NEAR(double(blue & 255), 220 / 2.0, 1.5);
    matchGolden(px, "render_fade_quad.png");
}

TEST(RenderGolden, ScissoredQuarterKeepsTheSceneInPlace) {
    c9Reset();
    std::vector<uint32_t> full, cut;
    ASSERT_TRUE(drawScene(full, false));
    // The second drawing starts from the same state as the first, leaving the scissor as the only
    // difference.
    c9Reset();
    ASSERT_TRUE(drawScene(cut, true));
    int drawnInside = 0;
    for (uint32_t y = 0; y < kSide; y++)
        for (uint32_t x = 0; x < kSide; x++) {
            const size_t i = size_t(y) * kSide + x;
            if (x >= kSide / 2 && y >= kSide / 2) {
                EXPECT_EQ(cut[i], full[i]) << "inside the quarter the scene is where it was: " << x << "," << y;
                drawnInside += cut[i] != kBackground;
            } else {
                EXPECT_EQ(cut[i], kBackground) << "cut outside the quarter: " << x << "," << y;
            }
        }
    // Without this, two pictures empty in that quarter would agree and pass. At least 257 of its
    // 1024 pixels must differ from the background.
    EXPECT_GT(drawnInside, int(kSide * kSide / 16)) << "the scene reaches into the quarter";
    matchGolden(cut, "render_scissor_quarter.png");
}

TEST(RenderGolden, OpenGlPicturesAreWithinTheToleranceOfSoftware) {
    for (int picture = 0; picture < 2; picture++) {
        c9Reset();
        std::vector<uint32_t> soft, gl;
        ASSERT_TRUE(picture ? drawScene(soft, true) : drawFadedQuad(soft));
        c9Reset();
        // Selected after the reset and before the device is opened. Any other backend coming back
        // means OpenGL is unavailable, and the skip leaves the whole test.
        if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
        ASSERT_TRUE(picture ? drawScene(gl, true) : drawFadedQuad(gl));
        // Back to software for the next round and the tests that follow.
        hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
        const int off = c9PixelsOffByMoreThan8(soft, gl);
        if (std::getenv("C9_DEBUG_GL"))
            for (size_t i = 0; i < soft.size(); i++)
                if (c9PixelsOffByMoreThan8({soft[i]}, {gl[i]})) std::printf("%zu,%zu %08x %08x\n", i % kSide, i / kSide, soft[i], gl[i]);
        // Of 4096 pixels 40 may be off (4000 <= 4096), but not 41 (4100).
        EXPECT_LE(off * 100, int(soft.size())) << "picture " << picture << ": " << off << " pixels off by more than 8";
    }
}

}  // namespace
