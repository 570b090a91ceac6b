// The OpenGL back end draws what the software one draws: each scene goes
// through the same front end on both, and the pictures are compared. GL's
// own rounding is allowed a little: every channel of 97% of the pixels
// within 6 of the software picture and a mean difference of at most 2 per
// pixel; the rest are edge pixels whose coverage or bilinear texel falls the
// other way on a rounding of the pixel centre.
// Scenes the software back end draws for GL (mip chains) agree exactly. Skipped where no OpenGL context can be made (no display).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/host/gfx/device.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

// Draws the same scene function on two back ends and measures how far the results lie apart. A
// scene sets its states and issues its draws through the shared front end. draw() resets, opens a
// device on the wanted back end, runs the scene and returns the pixels, leaving the stencil in
// gStencil until the next call overwrites it. The golden test holds the differences to limits, and
// the last test mixes texture locks, software draws and GL draws on a single picture. At 64 by 48
// a picture has 3072 pixels.
constexpr uint32_t kW = 64, kH = 48;

using V2 = TestScreenVertex;
using V3 = TestSceneVertex;
using Lit = TestLitVertex;

// Red and green hold the texel's column and row in steps of 16 and blue the mip level in steps of
// 60, so a wrong texel or level shows as a wrong colour. Alpha cycles through 0, 0x40, 0x80 and
// 0xc0 with x + y. Texel (3, 2) of level 0 is 0x40302000. A side above 16 would carry x * 16 out
// of the red byte into alpha.
HgTexture patternTexture(uint32_t side, uint32_t levels) {
    HgTexture t = c9FilledTexture(side, levels, [](uint32_t x, uint32_t y, uint32_t l) {
        return 0x40000000u * ((x + y) % 4) | (x * 16) << 16 | (y * 16) << 8 | (l * 60);
    });
    EXPECT_NE(t, 0u);
    return t;
}

// Corners on half pixels, such as -0.5 to 15.5, put pixel centres on texel centres, so a 16 pixel
// quad can show a 16 texel texture one to one. The exact pixel reads in the last test depend on
// this.
void quad(float x0, float y0, float x1, float y1, uint32_t c, float s) { EXPECT_EQ(c9DrawQuad(x0, y0, x1, y1, 0, c, s), HG_OK); }

// The texture is argument 1 and the vertex colour argument 2, for colour and alpha alike, so
// SELECTARG1 takes the texture alone and SELECTARG2 the vertex colour alone. Filters and address
// modes stay as they were.
void stage0(uint32_t cop, uint32_t aop) {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, cop);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, aop);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
}

void blend(uint32_t src, uint32_t dst) {
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, src);
    hostGfxSetRenderState(HG_RS_DESTBLEND, dst);
}

void menuQuads() {
    hostGfxSetTexture(0, patternTexture(16, 1));
    stage0(HG_TOP_MODULATE, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    blend(HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA);
    // The four quads fill the width, the last running from 47.5 to 63.5. Sixteen texel rows
    // stretch over 24 pixels, so the vertical direction is magnified by 1.5 while the horizontal
    // stays one to one.
    for (int i = 0; i < 4; i++) quad(-0.5f + 16 * i, -0.5f, 15.5f + 16 * i, 23.5f, 0xffffffffu, 1.0f);
    // The vertex alpha multiplies the texture's before blending: a texel of alpha 0xc0 under 0x80
    // is laid on at about 0x60.
    quad(6.5f, 10.5f, 50.5f, 40.5f, 0x80ff8040u, 2.0f);
}

void additiveGradient() {
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    // The destination factor of one keeps all of what is already there, so overlaps only get
    // brighter and clamp at 255. At the first corner full red is added to the background's 0x10
    // and saturates.
    blend(HG_BLEND_SRCALPHA, HG_BLEND_ONE);
    V2 t[6] = {{2, 3, 0, 1, 0xffff0000u, 0, 0},   {60, 8, 0, 1, 0x8000ff00u, 0, 0},  {20, 45, 0, 1, 0x400000ffu, 0, 0},
               {40, 1, 0, 1, 0xc0ffffffu, 0, 0},  {63, 40, 0, 1, 0xff808080u, 0, 0}, {5, 30, 0, 1, 0x80ff00ffu, 0, 0}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, t, sizeof(V2)), HG_OK);
}

void transformedTriangles() {
    hostGfxSetTexture(0, patternTexture(16, 1));
    stage0(HG_TOP_MODULATE2X, HG_TOP_SELECTARG2);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_MIRROR);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_CCW);
    // The 1 at index 11 copies view depth into w, and the depth becomes (z - 0.5) / z: a vertex at
    // z = 2 lands at 0.75 and one at z = 4 at 0.875.
    float proj[16] = {1.2f, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, 1.0f, 1, 0, 0, -0.5f, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    // The left edge lies at depth 2 and the right at 4, so texture coordinates need perspective
    // correction across the quad. U runs to 3, beyond the 0..1 range where mirroring starts to
    // matter.
    V3 q[6] = {{-1.5f, -1, 2, 0xff8080ffu, 0, 0}, {1.5f, -1, 4, 0xffffffffu, 3, 0}, {1.5f, 1, 4, 0xff80ff80u, 3, 2},
               {-1.5f, -1, 2, 0xff8080ffu, 0, 0}, {1.5f, 1, 4, 0xff80ff80u, 3, 2}, {-1.5f, 1, 2, 0xffff8080u, 0, 2}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, q, sizeof(V3)), HG_OK);
    // Wound the other way: culled on both.
    V3 back[3] = {{-1, -1, 3, 0xffffffffu, 0, 0}, {-1, 1, 3, 0xffffffffu, 0, 0}, {1, -1, 3, 0xffffffffu, 0, 0}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, back, sizeof(V3)), HG_OK);
}

void renderToTextureThenDrawIt() {
    HgTexture rt = 0;
    ASSERT_EQ(hostGfxCreateTexture(32, 32, 1, HG_USAGE_RENDERTARGET, HG_FMT_A8R8G8B8, HG_POOL_DEFAULT, &rt), HG_OK);
    // The current surfaces are fetched before the switch because the scene must put them back:
    // draw() reads the back buffer afterwards.
    HgSurface back = hostGfxGetRenderTarget(), depth = hostGfxGetDepthSurface();
    // The texture is bound without a depth surface, which is why the clear below names the colour
    // target only.
    ASSERT_EQ(hostGfxSetRenderTarget(hostGfxTextureSurface(rt, 0), 0), HG_OK);
    HostGfxViewport vp{0, 0, 32, 32, 0, 1};
    hostGfxSetViewport(&vp);
    hostGfxClear(HG_CLEAR_TARGET, 0xff203040u, 1.0f, 0);
    // The quads are laid out for the 64 pixel picture. In this 32 pixel target the third and
    // fourth fall wholly outside, and the tinted one is cut at the right and bottom edges.
    menuQuads();
    ASSERT_EQ(hostGfxSetRenderTarget(back, depth), HG_OK);
    HostGfxViewport full{0, 0, kW, kH, 0, 1};
    hostGfxSetViewport(&full);
    hostGfxSetTexture(0, rt);
    stage0(HG_TOP_SELECTARG1, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    // menuQuads left blending on. With it the alpha stored in the texture would mix the background
    // into the copy.
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    quad(3.5f, 2.5f, 60.5f, 44.5f, 0xffffffffu, 1.0f);
}

void alphaTested() {
    hostGfxSetTexture(0, patternTexture(16, 1));
    stage0(HG_TOP_SELECTARG1, HG_TOP_SELECTARG1);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 1);
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, HG_CMP_GREATER);
    // The reference lies between the alpha steps 0x40 and 0x80, so texels with (x + y) % 4 equal
    // to 2 or 3 pass and the other half is rejected. A small rounding of alpha cannot change a
    // texel's outcome.
    hostGfxSetRenderState(HG_RS_ALPHAREF, 0x50);
    quad(-0.5f, -0.5f, 63.5f, 47.5f, 0xffffffffu, 1.0f);
}

void litScene() {
    hostGfxSetTexture(0, 0);
    c9LitSceneStates();
    // The normals differ from corner to corner, so the lighting has something to vary over the
    // triangle.
    Lit t[3] = {{-1, -1, 3, 0, 0, -1, 0xffc08040u}, {1, -1, 3, 0.5f, 0, -1, 0xffc08040u}, {0, 1, 3, 0, 0.5f, -1, 0xffc08040u}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, t, sizeof(Lit)), HG_OK);
}

void foggedLit() {
    // This triangle is drawn before fog is turned on, so the picture holds a lit surface without
    // fog beside one with it. The states it sets also serve the second draw.
    litScene();
    hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
    hostGfxSetRenderState(HG_RS_FOGCOLOR, 0xff4080c0u);
    float start = 2.5f, end = 4.5f;
    uint32_t a, b;
    // Render states carry 32 bit integers, so the floats go in as their bit patterns: 2.5f becomes
    // 0x40200000. A plain conversion would pass the integer 2 instead.
    std::memcpy(&a, &start, 4);
    std::memcpy(&b, &end, 4);
    hostGfxSetRenderState(HG_RS_FOGSTART, a);
    hostGfxSetRenderState(HG_RS_FOGEND, b);
    // Linear fog from 2.5 to 4.5 leaves the corner at depth 2.5 clear, covers the one at 3.5 by
    // half and the one at 5 completely.
    Lit t[3] = {{-1.2f, 1, 2.5f, 0, 0, -1, 0xff40c080u}, {1.2f, 1, 5, 0, 0.4f, -1, 0xff40c080u}, {0, -1, 3.5f, -0.4f, 0, -1, 0xff40c080u}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, t, sizeof(Lit)), HG_OK);
}

void mipChain() {
    hostGfxSetTexture(0, patternTexture(16, 4));
    stage0(HG_TOP_SELECTARG1, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, HG_TEXF_POINT);
    // Four repeats of 16 texels over 32 pixels make two texels a pixel, the ratio that picks level
    // 1, whose blue is 60.
    quad(-0.5f, -0.5f, 31.5f, 31.5f, 0xffffffffu, 4.0f);
}

// The first triangle lies on z = 3.5 + x and the second on z = 3.5 - x, so they cross at x = 0
// with the reddish one nearer on the left and the greenish one on the right. They are wound in
// opposite directions, so culling either winding would drop one and leave no crossing to test.
void depthTested() {
    hostGfxSetTexture(0, patternTexture(16, 1));
    stage0(HG_TOP_MODULATE, HG_TOP_SELECTARG2);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    // Depth becomes 1.1 - 1.1 / z, which is 0 at z = 1. The corners at 2 and 5 come out at 0.55
    // and 0.88, in front of the cleared depth of 1.
    float proj[16] = {1.2f, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    // Two triangles passing through each other: the nearer wins on either side.
    V3 t[6] = {{-1.5f, -1, 2, 0xffff8080u, 0, 0}, {1.5f, -1, 5, 0xffff8080u, 1, 0}, {0, 1.2f, 3.5f, 0xffff8080u, 0.5f, 1},
               {-1.5f, 1, 5, 0xff80ff80u, 0, 0}, {1.5f, 1, 2, 0xff80ff80u, 1, 0}, {0, -1.2f, 3.5f, 0xff80ff80u, 0.5f, 1}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, t, sizeof(V3)), HG_OK);
}

void stencilMasked() {
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
    // A mask drawn without colour: stencil 3 inside a slanted quad.
    hostGfxSetRenderState(HG_RS_COLORWRITEENABLE, 0);
    hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_ALWAYS);
    hostGfxSetRenderState(HG_RS_STENCILPASS, HG_STENCILOP_REPLACE);
    hostGfxSetRenderState(HG_RS_STENCILREF, 3);
    V2 mask[4] = {{10, 5, 0, 1, 0xffffffffu, 0, 0}, {55, 12, 0, 1, 0xffffffffu, 0, 0},
                  {50, 44, 0, 1, 0xffffffffu, 0, 0}, {4, 36, 0, 1, 0xffffffffu, 0, 0}};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, mask, sizeof(V2)), HG_OK);
    // Then a full-screen quad only where the mask is, counting up the stencil.
    hostGfxSetRenderState(HG_RS_COLORWRITEENABLE, 15);
    hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_EQUAL);
    // Each pixel that passes goes from 3 to 4 and so would fail the same test a second time. The
    // stencil comparison after the scene also sees the 4.
    hostGfxSetRenderState(HG_RS_STENCILPASS, HG_STENCILOP_INCRSAT);
    quad(-0.5f, -0.5f, 63.5f, 47.5f, 0xffe0c020u, 1.0f);
    // And the game's frame setting: always passes, zero where drawn.
    hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_ALWAYS);
    hostGfxSetRenderState(HG_RS_STENCILPASS, HG_STENCILOP_ZERO);
    quad(-0.5f, -0.5f, 20.5f, 47.5f, 0xff2060e0u, 1.0f);
    // A clear of part of the stencil, then a quad where it took.
    HostGfxViewport part{30, 8, 24, 30, 0, 1};
    hostGfxSetViewport(&part);
    // A clear is confined to the viewport, so the value 2 lands only on columns 30 to 53 and rows
    // 8 to 37. The full viewport has to return before the last quad.
    hostGfxClear(HG_CLEAR_STENCIL | HG_CLEAR_ZBUFFER, 0, 0.5f, 2);
    HostGfxViewport full{0, 0, kW, kH, 0, 1};
    hostGfxSetViewport(&full);
    hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_EQUAL);
    hostGfxSetRenderState(HG_RS_STENCILREF, 2);
    // Keeping the value leaves the 2 in the stencil for the comparison, next to the zeroed columns
    // 0 to 20 and the 4s of the masked quad.
    hostGfxSetRenderState(HG_RS_STENCILPASS, HG_STENCILOP_KEEP);
    quad(-0.5f, -0.5f, 63.5f, 47.5f, 0xff40ff40u, 1.0f);
}

// The stencil a scene leaves, row by row.
std::vector<uint8_t> gStencil;

std::vector<uint32_t> draw(HostGfxBackendKind kind, const std::function<void()>& scene) {
    c9Reset();
    // The back end is chosen before the device is opened on it. The checks here are EXPECT because
    // gtest's ASSERT forms return without a value and cannot be used in a function that returns
    // one.
    EXPECT_EQ(hostGfxSelectBackend(kind), kind);
    EXPECT_EQ(c9OpenDevice(kW, kH, true), HG_OK);
    EXPECT_EQ(hostGfxBeginScene(), HG_OK);
    c9ScreenStates();
    // This background colour is repeated by value in the tests below to tell drawn pixels from
    // untouched ones, so it must change there too.
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff102030u, 1.0f, 0);
    scene();
    std::vector<uint32_t> out(kW * kH);
    EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
    gStencil.clear();
    for (uint32_t y = 0; y < kH; y++)
        for (uint32_t x = 0; x < kW; x++) gStencil.push_back(hostGfxReadStencil(hostGfxAutoDepth(), x, y));
    return out;
}

// Gives the largest of the three colour differences and leaves alpha out. For 0xff102030 against
// 0xff152e30 the channels differ by 5, 14 and 0, so the result is 14. The channels become int
// before subtracting, since an unsigned difference would wrap.
int channelDifference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) d = std::max(d, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return d;
}

}  // namespace

// Where a context can be made, the wish decides: the comparisons below would
// otherwise pass by drawing software against software.
TEST(GlBackend, SelectionFollowsTheWishWhereAContextExists) {
    c9Reset();
    if (!hostGfxGlAvailable()) GTEST_SKIP() << "no OpenGL context here";
    EXPECT_EQ(hostGfxSelectBackend(HG_BACKEND_OPENGL), HG_BACKEND_OPENGL);
    EXPECT_STREQ(hostGfxBackendName(), "opengl");
    EXPECT_EQ(hostGfxSelectBackend(HG_BACKEND_SOFTWARE), HG_BACKEND_SOFTWARE);
    EXPECT_STREQ(hostGfxBackendName(), "software");
    EXPECT_EQ(hostGfxBackendInUse(), HG_BACKEND_SOFTWARE);
}

TEST(GlBackend, GoldenScenesAgreeWithTheSoftwareDevice) {
    c9Reset();
    // The call reports the back end actually in use, so asking for OpenGL also serves as the probe
    // for a context.
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context here";
    struct Scene {
        const char* name;
        void (*draw)();
        bool exact;  // drawn by the software back end for GL
    };
    const Scene scenes[] = {
        {"menu quads, point min and linear mag, alpha blend", menuQuads, false},
        {"gradient triangles, additive", additiveGradient, false},
        {"transformed, mirrored, culled", transformedTriangles, false},
        {"render to a texture, then draw it", renderToTextureThenDrawIt, false},
        {"alpha test", alphaTested, false},
        {"depth tested, crossing", depthTested, false},
        {"stencil mask, masked quad, zeroed", stencilMasked, false},
        {"lit scene", litScene, false},
        {"fogged and lit", foggedLit, false},
        {"mip chain", mipChain, true},
    };
    for (const Scene& s : scenes) {
        std::vector<uint32_t> soft = draw(HG_BACKEND_SOFTWARE, s.draw);
        // The copy is needed because the OpenGL draw below refills gStencil.
        std::vector<uint8_t> softStencil = gStencil;
        std::vector<uint32_t> gl = draw(HG_BACKEND_OPENGL, s.draw);
        int stencilDiffers = 0;
        for (size_t i = 0; i < gStencil.size(); i++) stencilDiffers += gStencil[i] != softStencil[i];
        // With 3072 pixels, 3% allows 92 stencil values to differ. The exact scenes pass through
        // this check too.
        EXPECT_LE(stencilDiffers * 100, int(gStencil.size()) * 3) << s.name << ": the stencil left";
        int worst = 0, near = 0, changed = 0;
        double total = 0;
        for (size_t i = 0; i < soft.size(); i++) {
            int d = channelDifference(soft[i], gl[i]);
            worst = std::max(worst, d);
            near += d <= 6;
            total += d;
            changed += soft[i] != 0xff102030u;
        }
        // Two blank pictures would agree perfectly, so the software picture must differ from the
        // background in at least 154 pixels.
        EXPECT_GT(changed, int(soft.size() / 20)) << s.name << ": the scene draws something";
        if (s.exact) {
            EXPECT_EQ(worst, 0) << s.name;
            continue;
        }
        // In numbers, 2980 of the 3072 pixels must be near, which leaves 92 free to differ by
        // more; the mean below keeps those from being far off in bulk.
        EXPECT_GE(near * 100, int(soft.size()) * 97) << s.name << ": pixels within 6";
        EXPECT_LE(total / double(soft.size()), 2.0) << s.name << ": mean difference";
    }
}

TEST(GlBackend, PixelsComeBackWhenReadAndGoUpWhenWritten) {
    c9Reset();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context here";
    draw(HG_BACKEND_OPENGL, [] {
        HgTexture t = patternTexture(16, 1);
        hostGfxSetTexture(0, t);
        stage0(HG_TOP_SELECTARG1, HG_TOP_SELECTARG1);
        quad(-0.5f, -0.5f, 15.5f, 15.5f, 0xffffffffu, 1.0f);
        // Texel (3, 2) has (3 + 2) % 4 = 1, so alpha 0x40, red 0x30 and green 0x20. The match is
        // exact, without the tolerance of the golden scenes.
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 3, 2), 0x40000000u * 1 | (3 * 16) << 16 | (2 * 16) << 8)
            << "drawn on the GPU, read back on the processor";
        // A texture changed on the processor after a draw goes up again.
        void* bits;
        uint32_t pitch;
        ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        // The loop fills the 16 by 16 level as one run of 256 texels, which relies on a pitch of
        // 64 bytes. A uniform green means any texel sampled afterwards gives the same colour.
        for (int i = 0; i < 256; i++) static_cast<uint32_t*>(bits)[i] = 0xff00ff00u;
        ASSERT_EQ(hostGfxUnlockTexture(t, 0), HG_OK);
        quad(-0.5f, -0.5f, 15.5f, 15.5f, 0xffffffffu, 1.0f);
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 3, 2), 0xff00ff00u);
        // The software back end draws on top of GPU pixels (a second stage), and GL again on top of that.
        hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_MODULATE);
        quad(19.5f, -0.5f, 29.5f, 9.5f, 0xff808080u, 1.0f);
        // The second stage has to go off again before the next quad, or that one would not be
        // drawn by GL either.
        hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 3, 2), 0xff00ff00u) << "the GPU's pixels kept";
        quad(39.5f, -0.5f, 49.5f, 9.5f, 0xffffffffu, 1.0f);
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 44, 4), 0xff00ff00u);
        EXPECT_NE(hostGfxReadPixel(hostGfxBackBuffer(), 24, 4), 0xff102030u) << "the software draw kept";
    });
}
