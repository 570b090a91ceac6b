// The software back end's span loops and per-triangle filter choice draw what
// the per-pixel general path draws: each case is drawn both ways and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/device.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

using V2 = TestScreenVertex;

constexpr uint32_t kW = 48, kH = 40;

struct SpanCase {
    const char* name;
    uint32_t minFilter, magFilter, mipFilter, levels;
    bool blend;
    uint32_t src, dst;
    uint32_t alphaOp;  // on texture and diffuse
    float uvScale;     // texels per pixel relative to 1:1 (above 1 minifies)
    bool flatColour;
    uint32_t address;
    bool white;    // white corners: the straight texel copy
    float uShift;  // added to every texture coordinate u
    uint32_t side = 16;      // across the texture's first level
    uint32_t height = 0;     // of the first level; 0: the side
    uint32_t addressV = 0;   // 0: as address
    uint32_t colourArg2 = HG_TA_DIFFUSE;  // the colour's and the alpha's second argument
    bool untextured = false;              // no texture bound: white texels
    float farX = 0, farY = 0;             // non-zero: where the slanted pair's far corner goes instead
    uint32_t alphaFunc = 0;               // non-zero: the alpha test on, against alphaRef
    uint32_t alphaRef = 0;
    bool twoCornersAlike = false;         // the first two corners share a colour, the third differs
    bool spans = false;                   // the span loops draw it (the 2D screens' cases)
};

const SpanCase kSpanCases[] = {
    {"point both, opaque", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0, HG_TOP_SELECTARG1, 1.0f, true,
     HG_TADDRESS_WRAP, false, 0.0f},
    {"point min, linear mag, magnified", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 0.6f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"point min, linear mag, minified", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.7f, true, HG_TADDRESS_CLAMP, false, 0.0f},
    {"point min, linear mag, just minified", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.2f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"linear min, point mag, minified", HG_TEXF_LINEAR, HG_TEXF_POINT, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_ONE, HG_TOP_MODULATE, 2.3f, false, HG_TADDRESS_MIRROR, false, 0.0f},
    {"linear both, additive", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA, HG_BLEND_ONE,
     HG_TOP_SELECTARG1, 0.8f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"linear both, one plus one", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_ONE, HG_BLEND_ONE,
     HG_TOP_SELECTARG2, 1.3f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"point mip, minified two levels", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_POINT, 4, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 4.2f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"linear mip between levels", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_LINEAR, 4, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 2.9f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"linear mip past the last level", HG_TEXF_LINEAR, HG_TEXF_POINT, HG_TEXF_LINEAR, 3, false, 0, 0,
     HG_TOP_MODULATE, 9.0f, false, HG_TADDRESS_WRAP, false, 0.0f},
    {"linear mip, magnified", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_LINEAR, 4, true, HG_BLEND_ONE, HG_BLEND_ONE,
     HG_TOP_MODULATE, 0.5f, false, HG_TADDRESS_CLAMP, false, 0.0f},
    {"screen copy, a texel for each pixel", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_SELECTARG1, 1.0f, true, HG_TADDRESS_WRAP, true, 0.1f},
    {"screen copy, pixel centres on texel edges", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_SELECTARG1, 1.0f, true, HG_TADDRESS_WRAP, true, 0.1f + 0.3f / 16},
    {"screen copy, filtered", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, false, 0, 0, HG_TOP_SELECTARG1, 0.7f,
     true, HG_TADDRESS_WRAP, true, 0.1f},
    {"screen copy, clamped past the edge", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_SELECTARG1, 1.0f, true, HG_TADDRESS_CLAMP, true, 0.05f},
    // Wrapping that cannot mask: coordinates below zero and past the side.
    {"linear both, wrapped on a side of 12", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.4f, false, HG_TADDRESS_WRAP, false, -0.3f, 12},
    {"point both, wrapped on a side of 12", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_ONE, HG_TOP_MODULATE, 1.4f, false, HG_TADDRESS_WRAP, false, -0.3f, 12},
    {"linear both, 16 by 12 wrapped", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.4f, false, HG_TADDRESS_WRAP, false, -0.3f, 16, 12},
    {"linear both, clamped across, wrapped down", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true,
     HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.4f, false, HG_TADDRESS_CLAMP, false, -0.3f, 16, 0,
     HG_TADDRESS_WRAP},
    {"point both, wrapped across, clamped down", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, true,
     HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.4f, false, HG_TADDRESS_WRAP, false, -0.3f, 16, 0,
     HG_TADDRESS_CLAMP},
    {"linear mip between levels, mirrored", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_LINEAR, 4, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 2.9f, false, HG_TADDRESS_MIRROR, false, -0.4f},
    // The screen passes modulate by the current colour, which is the diffuse one on the first stage.
    {"linear both, modulated by the current colour", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_SELECTARG1, 1.3f, false, HG_TADDRESS_CLAMP, false, 0.0f, 16, 0, 0, HG_TA_CURRENT},
    {"alpha modulated by the current colour", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 0.7f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_CURRENT},
    {"screen copy through the current colour", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_SELECTARG1, 1.0f, true, HG_TADDRESS_WRAP, true, 0.1f, 16, 0, 0, HG_TA_CURRENT},
    {"untextured modulate", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.0f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, true},
    {"texture factor in place of diffuse", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.3f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_TFACTOR},
    {"texture factor alone, untextured", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.3f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_TFACTOR, true,
     0, 0, 0, 0, false, true},
    // The 2D screens' case: no texture, one colour, alpha tested: worked out once a triangle.
    {"untextured, one colour, alpha passing", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true,
     HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.0f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0,
     HG_TA_DIFFUSE, true, 0, 0, HG_CMP_NOTEQUAL, 0, false, true},
    {"untextured, one colour, alpha failing", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true,
     HG_BLEND_SRCALPHA, HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.0f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0,
     HG_TA_DIFFUSE, true, 0, 0, HG_CMP_GREATER, 0xd0},
    {"untextured, one colour, added", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, true, HG_BLEND_ONE, HG_BLEND_ONE,
     HG_TOP_SELECTARG2, 1.0f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, true},
    {"untextured, one colour, additive", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_ONE, HG_TOP_SELECTARG1, 1.0f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, true},
    {"untextured, one colour, opaque", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0, HG_TOP_MODULATE,
     1.0f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, true},
    // Texels whose alpha falls either side of the reference.
    {"alpha tested texels", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 0.7f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, false,
     0, 0, HG_CMP_GREATER, 0x50},
    // Edges from a corner far off: their values along a row overflow or are
    // not numbers at all, and the fast path must cover what the general one covers.
    {"linear both, a corner far off across", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.3f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, false,
     1.0e30f, 0},
    {"point both, a corner at infinity down", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.3f, false, HG_TADDRESS_CLAMP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, false,
     0, INFINITY},
    {"linear both, a corner at infinity down", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_SELECTARG1, 1.3f, true, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, false,
     0, INFINITY},
    // Two corners of one colour and a third of another: interpolated, not taken as one colour.
    {"two corners alike, linear", HG_TEXF_LINEAR, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true, HG_BLEND_SRCALPHA,
     HG_BLEND_INVSRCALPHA, HG_TOP_MODULATE, 1.3f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, false,
     0, 0, 0, 0, true},
    {"two corners alike, untextured, alpha tested", HG_TEXF_POINT, HG_TEXF_POINT, HG_TEXF_NONE, 1, false, 0, 0,
     HG_TOP_MODULATE, 1.0f, false, HG_TADDRESS_WRAP, false, 0.0f, 16, 0, 0, HG_TA_DIFFUSE, true, 0, 0,
     HG_CMP_GREATER, 0x90, true},
    {"other blend keeps the general path", HG_TEXF_POINT, HG_TEXF_LINEAR, HG_TEXF_NONE, 1, true,
     HG_BLEND_DESTCOLOR, HG_BLEND_ZERO, HG_TOP_MODULATE, 1.5f, false, HG_TADDRESS_WRAP, false, 0.0f},
};

class SoftRasterSpans : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(kW, kH, depth), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    }
    // With a depth buffer the pairs stand at different depths, tested and written.
    bool depth = false;
    void TearDown() override { gHostGfxSoftFastPaths = true; }

    // Two overlapping, slanted triangle pairs at fractional positions over a
    // patterned background, so that coverage, filtering and blending all show.
    std::vector<uint32_t> draw(const SpanCase& c, bool fast) {
        gHostGfxSoftFastPaths = fast;
        HgTexture tex = c9FilledTexture(
            c.side, c.levels,
            [side = c.side](uint32_t x, uint32_t y, uint32_t l) {
                return ((y * (side >> l) + x) * 2654435761u + l * 0x3050709u) | 0x20000000u;
            },
            c.height);
        EXPECT_NE(tex, 0u);
        c9ScreenStates();
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
        hostGfxSetTexture(0, 0);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
        hostGfxSetRenderState(HG_RS_ZENABLE, depth);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, depth);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
        hostGfxClear(HG_CLEAR_TARGET | (depth ? HG_CLEAR_ZBUFFER : 0u), 0xff000000u, 1.0f, 0);
        // A background of stripes for the blends to mix with.
        std::vector<V2> bg;
        for (int i = 0; i < 6; i++) {
            float x0 = float(i * 8) - 0.5f, x1 = x0 + 8, y1 = float(kH) - 0.5f;
            uint32_t col = 0x40000000u * uint32_t(i % 4) | (0x203040u * uint32_t(i + 1));
            c9AppendQuad(bg, x0, -0.5f, x1, y1, col, 0.0f);
        }
        if (depth)
            for (V2& v : bg) v.z = 0.9f;
        EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, uint32_t(bg.size() / 3), bg.data(), sizeof(V2)), HG_OK);

        hostGfxSetTexture(0, c.untextured ? 0 : tex);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, c.colourArg2);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, c.alphaOp);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, c.colourArg2);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, c.minFilter);
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, c.magFilter);
        hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, c.mipFilter);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, c.address);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, c.addressV ? c.addressV : c.address);
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, c.blend);
        hostGfxSetRenderState(HG_RS_SRCBLEND, c.src);
        hostGfxSetRenderState(HG_RS_DESTBLEND, c.dst);
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, 0x9060a0c0u);
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, c.alphaFunc != 0);
        hostGfxSetRenderState(HG_RS_ALPHAFUNC, c.alphaFunc);
        hostGfxSetRenderState(HG_RS_ALPHAREF, c.alphaRef);
        // Texture coordinates span 16 * uvScale texels over 16 pixels.
        float s = c.uvScale;
        const float u0 = c.uShift - 0.1f, u1 = c.uShift + 0.3f;
        uint32_t c0 = c.white ? 0xffffffffu : 0xc0ffffffu, c1 = c.flatColour ? c0 : 0x80ff8040u, c2 = c.flatColour ? c0 : 0xff40c0ffu;
        if (c.twoCornersAlike) c1 = c0;
        V2 tris[12] = {
            {2.3f, 1.7f, 0, 1, c0, u0, 0.05f},    {18.3f, 1.7f, 0, 1, c1, s + u0, 0.05f},
            {18.3f, 17.7f, 0, 1, c2, s + u0, s + 0.05f}, {2.3f, 1.7f, 0, 1, c0, u0, 0.05f},
            {18.3f, 17.7f, 0, 1, c2, s + u0, s + 0.05f}, {2.3f, 17.7f, 0, 1, c1, u0, s + 0.05f},
            // A slanted pair over the first and the background.
            {12.6f, 9.2f, 0, 1, c1, u1, 0.2f},     {40.1f, 14.9f, 0, 1, c2, u1 + s * 1.7f, 0.2f},
            {30.4f, 38.3f, 0, 1, c0, u1 + s * 1.1f, 0.2f + s * 1.8f}, {12.6f, 9.2f, 0, 1, c1, u1, 0.2f},
            {30.4f, 38.3f, 0, 1, c0, u1 + s * 1.1f, 0.2f + s * 1.8f}, {5.2f, 30.0f, 0, 1, c2, u1 - s * 0.4f, 0.2f + s * 1.3f},
        };
        // The slanted pair behind the first where they meet, before the background elsewhere.
        if (depth)
            for (int i = 0; i < 12; i++) tris[i].z = i < 6 ? 0.3f : 0.6f;
        if (c.farX != 0) tris[7].x = c.farX;
        if (c.farY != 0) tris[7].y = c.farY;
        // With depth, the slanted pair is tested but not written.
        EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, tris, sizeof(V2)), HG_OK);
        if (depth) hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
        EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, tris + 6, sizeof(V2)), HG_OK);
        std::vector<uint32_t> out(kW * kH);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
        hostGfxSetTexture(0, 0);
        hostGfxReleaseTexture(tex);
        return out;
    }
};

// Largest difference of one channel between two pictures.
int channelDifference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return d;
}

}  // namespace

TEST_F(SoftRasterSpans, FastPathsDrawWhatTheGeneralPathDraws) {
    for (const SpanCase& c : kSpanCases) {
        std::vector<uint32_t> general = draw(c, false), fast = draw(c, true);
        int worst = 0;
        uint32_t worstAt = 0;
        for (uint32_t i = 0; i < kW * kH; i++) {
            int d = channelDifference(general[i], fast[i]);
            if (d > worst) worst = d, worstAt = i;
        }
        // A colour shared by all corners is taken as it is on the fast path,
        // where the general path interpolates it: one step of rounding at most.
        EXPECT_LE(worst, 1) << c.name << ": pixel " << worstAt % kW << "," << worstAt / kW << " general "
                            << std::hex << general[worstAt] << " fast " << fast[worstAt];
    }
}

TEST_F(SoftRasterSpans, TheTwoDimensionalScreensCasesTakeTheSpanLoops) {
    for (const SpanCase& c : kSpanCases) {
        if (!c.spans) continue;
        const uint64_t before = gHostGfxSoftSpanPixels;
        draw(c, true);
        EXPECT_GT(gHostGfxSoftSpanPixels, before) << c.name;
        const uint64_t general = gHostGfxSoftSpanPixels;
        draw(c, false);
        EXPECT_EQ(gHostGfxSoftSpanPixels, general) << c.name << ": the general path draws it alone";
    }
}

class SoftRasterSpansDepth : public SoftRasterSpans {
protected:
    SoftRasterSpansDepth() { depth = true; }
};

TEST_F(SoftRasterSpansDepth, FastPathsTestAndWriteDepthAsTheGeneralPathDoes) {
    for (const SpanCase& c : kSpanCases) {
        if (c.farX != 0 || c.farY != 0) continue;  // a corner off at infinity has no depth to compare
        std::vector<uint32_t> general = draw(c, false), fast = draw(c, true);
        int worst = 0;
        uint32_t worstAt = 0;
        for (uint32_t i = 0; i < kW * kH; i++) {
            int d = channelDifference(general[i], fast[i]);
            if (d > worst) worst = d, worstAt = i;
        }
        EXPECT_LE(worst, 1) << c.name << ": pixel " << worstAt % kW << "," << worstAt / kW << " general "
                            << std::hex << general[worstAt] << " fast " << fast[worstAt];
    }
}

TEST_F(SoftRasterSpans, CasesShowTheirFilterAndBlend) {
    // Each case's picture changes with its filters, so the comparison above
    // would see a fast path that filtered the wrong way.
    for (const SpanCase& c : kSpanCases) {
        if (c.untextured) continue;  // white texels filter alike
        SpanCase other = c;
        other.minFilter = c.minFilter == HG_TEXF_POINT ? HG_TEXF_LINEAR : HG_TEXF_POINT;
        other.magFilter = c.magFilter == HG_TEXF_POINT ? HG_TEXF_LINEAR : HG_TEXF_POINT;
        EXPECT_NE(draw(c, false), draw(other, false)) << c.name << ": the filters show";
    }
}

TEST_F(SoftRasterSpans, RowsOfWholeAndQuarterPixelCornersCoverWhatStepsCover) {
    // Corners on whole, half and quarter pixels: the span loops find each
    // row's run without stepping its edges, and pixel centres fall exactly on
    // edges (the top-left rule), on diagonals and along thin slivers.
    struct Tri {
        float x[3], y[3];
    };
    const Tri tris[] = {
        {{4, 20, 20}, {4, 4, 16}},               {{4, 20, 4}, {4, 16, 16}},          // a quad on whole pixels
        {{21.5f, 33.5f, 33.5f}, {1.5f, 1.5f, 9.5f}}, {{21.5f, 33.5f, 21.5f}, {1.5f, 9.5f, 9.5f}},  // on half pixels
        {{22, 46, 30}, {12, 19, 37}},            {{30, 46, 22}, {37, 19, 12}},       // slanted, both windings
        {{3.25f, 19.5f, 8.75f}, {18.75f, 21.25f, 38.5f}},                            // quarter pixels
        {{24, 47, 24}, {30, 31, 31.5f}},         {{35, 36, 35.5f}, {2, 2, 30}},      // slivers across and down
        {{-6, 60, 10}, {-3, 20, 50}},                                                // past the target's edges
    };
    auto draw = [&](bool fast) {
        gHostGfxSoftFastPaths = fast;
        HgTexture tex = c9FilledTexture(16, 1, [](uint32_t x, uint32_t y, uint32_t) {
            return 0xff404040u | ((x * 37 + y * 11) & 0x3f) << 16 | ((x * 5 + y * 29) & 0x3f) << 8;
        });
        EXPECT_NE(tex, 0u);
        c9ScreenStates();
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        hostGfxSetTexture(0, tex);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
        hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, HG_TEXF_NONE);
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
        hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_ONE);
        hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_ONE);
        for (const Tri& t : tris) {
            const uint32_t colours[3] = {0xffffffffu, 0xff80ff80u, 0xffff8080u};
            V2 v[3];
            for (int i = 0; i < 3; i++) v[i] = {t.x[i], t.y[i], 0, 1, colours[i], t.x[i] / 16, t.y[i] / 16};
            EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, v, sizeof(V2)), HG_OK);
        }
        std::vector<uint32_t> out(kW * kH);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
        hostGfxSetTexture(0, 0);
        hostGfxReleaseTexture(tex);
        return out;
    };
    std::vector<uint32_t> general = draw(false), fast = draw(true);
    int covered = 0;
    for (uint32_t i = 0; i < kW * kH; i++) {
        // Each triangle adds at least 0x40 to every channel it covers, so a
        // pixel left out or drawn twice shows.
        covered += general[i] != 0xff000000u;
        EXPECT_EQ(general[i], fast[i]) << "pixel " << i % kW << "," << i / kW;
    }
    EXPECT_GT(covered, int(kW * kH / 3)) << "the triangles cover a good part of the target";
}

namespace {

// 3D cases the span loops take from the general path: perspective, depth
// tested and written, each compared to the bit.
struct PerspectiveCase {
    const char* name;
    uint32_t filter;
    uint32_t address;
    uint32_t colourArg2;  // diffuse or the texture factor, for colour and alpha
    uint32_t alphaOp;
    bool untextured;
    bool sharedColour;  // all corners one colour: interpolated all the same
    uint32_t alphaFunc, alphaRef;
    bool blend;
};

const PerspectiveCase kPerspectiveCases[] = {
    {"alpha tested, point, shared colour", HG_TEXF_POINT, HG_TADDRESS_WRAP, HG_TA_DIFFUSE, HG_TOP_MODULATE, false, true,
     HG_CMP_GREATEREQUAL, 0x60, false},
    {"alpha tested, point, shaded", HG_TEXF_POINT, HG_TADDRESS_WRAP, HG_TA_DIFFUSE, HG_TOP_MODULATE, false, false,
     HG_CMP_GREATER, 0x80, false},
    {"alpha tested, linear, clamped, blended", HG_TEXF_LINEAR, HG_TADDRESS_CLAMP, HG_TA_DIFFUSE, HG_TOP_SELECTARG1, false,
     true, HG_CMP_GREATER, 0x50, true},
    {"alpha tested, point, mirrored", HG_TEXF_POINT, HG_TADDRESS_MIRROR, HG_TA_CURRENT, HG_TOP_MODULATE, false, true,
     HG_CMP_LESS, 0xc0, false},
    {"untextured, shared colour", HG_TEXF_POINT, HG_TADDRESS_WRAP, HG_TA_DIFFUSE, HG_TOP_MODULATE, true, true, 0, 0, true},
    {"untextured, alpha tested, shaded", HG_TEXF_LINEAR, HG_TADDRESS_WRAP, HG_TA_DIFFUSE, HG_TOP_SELECTARG2, true, false,
     HG_CMP_GREATER, 0x90, false},
    {"texture factor, alpha tested", HG_TEXF_LINEAR, HG_TADDRESS_WRAP, HG_TA_TFACTOR, HG_TOP_MODULATE, false, false,
     HG_CMP_GREATER, 0x30, true},
};

class SoftRasterPerspectiveSpans : public ::testing::Test {
protected:
    static constexpr uint32_t kSide = 64;
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(kSide, kSide, true), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    }
    void TearDown() override { gHostGfxSoftFastPaths = true; }

    // Two quads leaning away into the distance that cross in depth, over a
    // nearer third drawn first, so that the depth test both passes and fails.
    std::vector<uint32_t> draw(const PerspectiveCase& c, bool fast) {
        gHostGfxSoftFastPaths = fast;
        HgTexture tex = c9FilledTexture(16, 1, [](uint32_t x, uint32_t y, uint32_t) {
            return ((y * 16 + x) * 2654435761u) | 0x20000000u;
        });
        EXPECT_NE(tex, 0u);
        hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
        hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
        hostGfxSetRenderState(HG_RS_LIGHTING, 0);
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
        c9ScenePerspective();
        hostGfxSetTexture(0, c.untextured ? 0 : tex);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, c.colourArg2);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, c.alphaOp);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, c.colourArg2);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, c.filter);
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, c.filter);
        hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, HG_TEXF_NONE);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, c.address);
        hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, c.address);
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, 0xb060a0c0u);
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, c.alphaFunc != 0);
        hostGfxSetRenderState(HG_RS_ALPHAFUNC, c.alphaFunc);
        hostGfxSetRenderState(HG_RS_ALPHAREF, c.alphaRef);
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, c.blend);
        hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
        hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff304050u, 1.0f, 0);
        const uint32_t k = 0xd0ffffffu;
        auto colour = [&](uint32_t own) { return c.sharedColour ? k : own; };
        using V = TestSceneVertex;
        const V quads[] = {
            // Near, small, upright.
            {-0.7f, -0.6f, 3.0f, colour(0xff80c0ffu), 0.1f, 0.2f}, {0.3f, -0.6f, 3.0f, colour(0xc0ff8040u), 1.7f, 0.2f},
            {0.3f, 0.5f, 3.1f, colour(0xffc040a0u), 1.7f, 1.9f},   {-0.7f, 0.5f, 3.1f, colour(0x90ffffffu), 0.1f, 1.9f},
            // Leaning away to the right.
            {-1.9f, -1.3f, 2.2f, colour(0xa0ff4080u), -0.3f, 0.1f}, {2.1f, -0.9f, 9.5f, colour(0xff40ff80u), 3.3f, 0.1f},
            {2.3f, 1.4f, 9.0f, colour(0xffffff40u), 3.3f, 2.7f},    {-1.7f, 1.2f, 2.4f, colour(0xe04080ffu), -0.3f, 2.7f},
            // Leaning away to the left, through the other.
            {-2.2f, -1.0f, 8.0f, colour(0xff2080ffu), 0.4f, -0.6f}, {1.8f, -1.2f, 2.6f, colour(0xb0ff2020u), 2.9f, -0.6f},
            {1.6f, 1.3f, 2.9f, colour(0xffa0a0a0u), 2.9f, 2.2f},    {-2.0f, 1.1f, 8.6f, colour(0xff20ff20u), 0.4f, 2.2f},
        };
        for (int q = 0; q < 3; q++) {
            const V* v = quads + 4 * q;
            const V tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
            EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, tris, sizeof(V)), HG_OK);
        }
        std::vector<uint32_t> out(kSide * kSide);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size()));
        hostGfxSetTexture(0, 0);
        hostGfxReleaseTexture(tex);
        return out;
    }
};

}  // namespace

TEST_F(SoftRasterPerspectiveSpans, SpanLoopsDrawWhatTheGeneralPathDrawsToTheBit) {
    for (const PerspectiveCase& c : kPerspectiveCases) {
        const uint64_t before = gHostGfxSoftSpanPixels;
        std::vector<uint32_t> fast = draw(c, true);
        EXPECT_GT(gHostGfxSoftSpanPixels, before) << c.name << ": the span loops draw it";
        std::vector<uint32_t> general = draw(c, false);
        int drawn = 0, differ = 0;
        uint32_t firstAt = 0;
        for (uint32_t i = 0; i < kSide * kSide; i++) {
            drawn += general[i] != 0xff304050u;
            if (general[i] != fast[i] && differ++ == 0) firstAt = i;
        }
        EXPECT_EQ(differ, 0) << c.name << ": first at " << firstAt % kSide << "," << firstAt / kSide << " general "
                             << std::hex << general[firstAt] << " fast " << fast[firstAt];
        EXPECT_GT(drawn, int(kSide * kSide / 4)) << c.name << ": the quads cover a good part of the target";
    }
}
