// Software back end of the device stand-in: pixels read back from the back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

using V2 = TestScreenVertex;

// Every test of this fixture starts from c9Reset with an 8 x 8 device and a scene already open.
// There is no TearDown, so a test may end with the scene open, lights on or textures bound, and
// the next SetUp begins anew.
class SoftRaster : public ::testing::Test {
protected:
    // The steps depend on each other: a scene needs a device, and the states are set on that
    // device. A failed ASSERT here makes gtest skip the test body, so tests can take an open scene
    // for granted.
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(8, 8, true), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        c9ScreenStates();
    }
    // x is the column and y the row counted from the top; the result reads as 0xAARRGGBB.
    uint32_t px(uint32_t x, uint32_t y) { return hostGfxReadPixel(hostGfxBackBuffer(), x, y); }
    // A screen quad over pixels [x0, x1) x [y0, y1): edges half a pixel out.
    void quad(float x0, float y0, float x1, float y1, uint32_t colour) {
        // Pixel centres lie on whole coordinates, so moving the edges out by half a pixel keeps
        // them clear of the centres. quad(2, 2, 5, 4, ...) spans 1.5 to 4.5 across and 1.5 to 3.5
        // down, which takes columns 2 to 4 and rows 2 and 3. The depth is fixed at 0.5 and the
        // texture coordinates run from 0 to 1. A failing ASSERT leaves this helper, not the
        // calling test.
        ASSERT_EQ(c9DrawQuad(x0 - 0.5f, y0 - 0.5f, x1 - 0.5f, y1 - 0.5f, 0.5f, colour, 1.0f), HG_OK);
    }
    // Makes a one-level texture from 16 texels in row order and hands its handle to the caller.
    // EXPECT is used throughout because gtest's ASSERT macros need a function returning void.
    HgTexture texture4x4(const uint32_t* texels) {
        HgTexture t = 0;
        EXPECT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &t), HG_OK);
        void* bits;
        uint32_t pitch;
        EXPECT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        // Four texels of four bytes give a row of 16 bytes with no padding. That is what lets a
        // single copy of 64 bytes fill all four rows.
        EXPECT_EQ(pitch, 16u);
        std::memcpy(bits, texels, 64);
        EXPECT_EQ(hostGfxUnlockTexture(t, 0), HG_OK);
        return t;
    }
};

TEST_F(SoftRaster, ClearFillsTheWholeTargetWithTheColour) {
    ASSERT_EQ(hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff102030u, 1.0f, 0), HG_OK);
    std::vector<uint32_t> all(64);
    // Asks for the 64 pixels of the 8 x 8 target in one go, so a clear that missed an edge row or
    // column would show.
    ASSERT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), all.data(), all.size()));
    for (uint32_t v : all) EXPECT_EQ(v, 0xff102030u);
}

TEST_F(SoftRaster, QuadCoversExactlyItsPixelsByTheTopLeftRule) {
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    // Taking the first argument alone, and making it the diffuse colour, keeps textures out of the
    // result: a covered pixel holds exactly the colour passed to quad().
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    // Covers columns 2 to 4 and rows 2 and 3; its right edge at 4.5 is the left edge of the next
    // quad.
    quad(2, 2, 5, 4, 0xffff0000u);
    quad(5, 2, 7, 4, 0xff00ff00u);  // shares the edge at x = 5: no pixel drawn twice or missed
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) {
            // The loops visit all 64 pixels, so a stray pixel outside the two quads fails the test
            // as surely as a gap between them.
            uint32_t want = (y >= 2 && y < 4) ? (x >= 2 && x < 5 ? 0xffff0000u : x >= 5 && x < 7 ? 0xff00ff00u : 0xff000000u)
                                              : 0xff000000u;
            EXPECT_EQ(px(x, y), want) << x << "," << y;
        }
}

// Pixel centres exactly on the edges: a left or top edge takes them, a right
// or bottom edge does not, and the diagonal the two triangles of a quad share
// takes each centre on it once (added up, no pixel shows twice or not at all).
TEST_F(SoftRaster, CentresOnAnEdgeFollowTheTopLeftRule) {
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    // Adding source to target makes coverage countable. A pixel drawn once holds red 0x40, one
    // drawn by both triangles would hold 0x80, and a missed one stays black.
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_ONE);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_ONE);
    // Red is low enough that two layers do not saturate, so a doubled pixel stays distinct from a
    // single one. Alpha is full already and stays 0xff under addition.
    const uint32_t c = 0xff400000u;
    // Corners on pixel centres: edges through the centres of columns 1 and 6
    // and rows 1 and 6; the fan's diagonal runs through (2,2) .. (5,5).
    ASSERT_EQ(c9DrawQuad(1, 1, 6, 6, 0.5f, c, 1.0f), HG_OK);
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) {
            // Takes in 5 x 5 pixels, columns and rows 1 to 5. The centres of column 6 and row 6
            // lie on the right and bottom edges and are left out.
            const bool in = x >= 1 && x < 6 && y >= 1 && y < 6;  // left and top in, right and bottom out
            EXPECT_EQ(px(x, y), in ? 0xff400000u : 0xff000000u) << x << "," << y;
        }
}

TEST_F(SoftRaster, TexturedQuadMapsEachTexelToOnePixel) {
    uint32_t texels[16];
    // Texel i holds i * 15 in each colour channel. The largest is 15 * 15 = 225, which still fits
    // in a byte, so no channel carries into the next and the 16 texels all differ.
    for (int i = 0; i < 16; i++) texels[i] = 0xff000000u | uint32_t(i * 0x0f0f0f);
    hostGfxSetTexture(0, texture4x4(texels));
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);  // texture times white
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    quad(0, 0, 4, 4, 0xffffffffu);
    // Four texels over four pixels put each pixel centre on a texel centre. Since the texels all
    // differ, a flipped, shifted or filtered picture would fail.
    for (uint32_t y = 0; y < 4; y++)
        for (uint32_t x = 0; x < 4; x++) EXPECT_EQ(px(x, y), texels[y * 4 + x]) << x << "," << y;
    // Modulated by a half-grey diffuse, each channel halves (rounded).
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    quad(0, 0, 4, 4, 0xff808080u);
    // 112.9 has to round up to 113 = 0x71; cutting off the fraction would give 0x70. The mask
    // leaves alpha out of the comparison.
    EXPECT_EQ(px(3, 3) & 0xffffff, 0x717171u);  // texel 15 is 0xe1 a channel: 225 * 128/255 = 112.9
}

// The target starts as opaque blue, so a rejected pixel reads 0xff0000ff, while a written one
// carries the source or a mix of the two.
TEST_F(SoftRaster, AlphaTestAndBlendDecideWhatReachesTheTarget) {
    struct Case {
        const char* name;
        bool test, blend;
        uint32_t ref, func, colour, want;
    };
    // The first two rows keep the colour and move the reference by one: alpha 0x80 passes against
    // 0x80 and fails against 0x81. With blending off, the passing pixel is stored with its own
    // alpha. In the half-alpha row, red is 255 * 128/255 = 0x80, blue is 255 * 127/255 = 0x7f, and
    // alpha is 64.25 + 127 = 191.25, stored as 0xbf.
    const Case cases[] = {
        {"test passes at the reference", true, false, 0x80, HG_CMP_GREATEREQUAL, 0x80ff0000u, 0x80ff0000u},
        {"test rejects below the reference", true, false, 0x81, HG_CMP_GREATEREQUAL, 0x80ff0000u, 0xff0000ffu},
        // 128/255 of red over 127/255 of blue; alpha 0.502 * 0.502 + 1 * 0.498 = 0.75
        {"half alpha blends over blue", false, true, 0, HG_CMP_ALWAYS, 0x80ff0000u, 0xbf80007fu},
        {"zero alpha leaves the target", false, true, 0, HG_CMP_ALWAYS, 0x00ff0000u, 0xff0000ffu},
    };
    // Each turn sets every state the case depends on, including those it switches off, so the rows
    // may be reordered or extended without one leaking into the next.
    for (const Case& c : cases) {
        hostGfxClear(HG_CLEAR_TARGET, 0xff0000ffu, 1.0f, 0);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, c.test);
        hostGfxSetRenderState(HG_RS_ALPHAREF, c.ref);
        hostGfxSetRenderState(HG_RS_ALPHAFUNC, c.func);
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, c.blend);
        // The factors are set for the alpha test rows too, where they have no effect because
        // blending is disabled.
        hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
        hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
        quad(0, 0, 8, 8, c.colour);
        EXPECT_EQ(px(4, 4), c.want) << c.name;
    }
}

// Covers two ways a triangle can vanish: by its winding on the screen and by the depth already
// stored. Both use a triangle over the upper left half of the target, so (1,1) is well inside it.
TEST_F(SoftRaster, CullingByScreenWindingAndDepthTest) {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    // Clockwise on screen (y down): culled by CW, kept by CCW.
    V2 cw[3] = {{-0.5f, -0.5f, 0.5f, 1, 0xffffffffu, 0, 0}, {7.5f, -0.5f, 0.5f, 1, 0xffffffffu, 0, 0},
                {-0.5f, 7.5f, 0.5f, 1, 0xffffffffu, 0, 0}};
    for (uint32_t mode : {HG_CULL_CW, HG_CULL_CCW, HG_CULL_NONE}) {
        // Clearing per mode matters: a white pixel left by an earlier mode would otherwise pass
        // for a drawn triangle.
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        hostGfxSetRenderState(HG_RS_CULLMODE, mode);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, cw, sizeof(V2));
        EXPECT_EQ(px(1, 1), mode == HG_CULL_CW ? 0xff000000u : 0xffffffffu) << "cull " << mode;
    }
    // Depth: a nearer quad drawn first hides a farther one drawn after.
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    // The depth buffer has to be cleared along with the colour. At 1.0 the near triangle passes
    // (0.2 <= 1.0) and stores 0.2; the far one then fails (0.8 <= 0.2 is false).
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff000000u, 1.0f, 0);
    V2 nearTri[3] = {{-0.5f, -0.5f, 0.2f, 1, 0xffff0000u, 0, 0}, {7.5f, -0.5f, 0.2f, 1, 0xffff0000u, 0, 0},
                     {-0.5f, 7.5f, 0.2f, 1, 0xffff0000u, 0, 0}};
    V2 farTri[3] = {{-0.5f, -0.5f, 0.8f, 1, 0xff00ff00u, 0, 0}, {7.5f, -0.5f, 0.8f, 1, 0xff00ff00u, 0, 0},
                    {-0.5f, 7.5f, 0.8f, 1, 0xff00ff00u, 0, 0}};
    // The near triangle must come first. In the other order both would pass, and the result would
    // be red even without a working depth test.
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, nearTri, sizeof(V2));
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, farTri, sizeof(V2));
    EXPECT_EQ(px(1, 1), 0xffff0000u);
}

TEST_F(SoftRaster, TextureFormatsExpandOnUpload) {
    struct Case {
        uint32_t format;
        uint16_t texel;
        uint32_t want;
    };
    // Five and six bit fields widen so that full stays full: 0xf800 has red 31 and gives 255. A
    // four bit value repeats its digit, so alpha 8 in 0x8f00 becomes 0x88. R5G6B5 and X1R5G5B5
    // have no alpha and read as opaque, whereas A1R5G5B5 turns its top bit into 0xff or 0: 0x801f
    // and 0x001f differ in that bit alone.
    const Case cases[] = {
        {HG_FMT_R5G6B5, 0xf800, 0xffff0000u},   {HG_FMT_R5G6B5, 0x07e0, 0xff00ff00u},
        {HG_FMT_A1R5G5B5, 0x801f, 0xff0000ffu}, {HG_FMT_A1R5G5B5, 0x001f, 0x000000ffu},
        {HG_FMT_X1R5G5B5, 0x001f, 0xff0000ffu}, {HG_FMT_A4R4G4B4, 0x8f00, 0x88ff0000u},
    };
    for (const Case& c : cases) {
        HgTexture t = 0;
        ASSERT_EQ(hostGfxCreateTexture(2, 2, 1, 0, c.format, HG_POOL_MANAGED, &t), HG_OK);
        void* bits;
        uint32_t pitch;
        ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
        // Two texels of two bytes and no padding, so the flat index 0 to 3 below reaches both
        // rows.
        EXPECT_EQ(pitch, 4u);
        auto* p = static_cast<uint16_t*>(bits);
        for (int i = 0; i < 4; i++) p[i] = c.texel;
        hostGfxUnlockTexture(t, 0);
        hostGfxSetTexture(0, t);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        // Alpha has to come from the texture as well; the quad's diffuse alpha is 0xff and would
        // hide what the format's alpha expanded to.
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
        // Clears to zero in all four channels, so neither the alpha nor the colour that is
        // compared can be left over from the previous format.
        hostGfxClear(HG_CLEAR_TARGET, 0, 1.0f, 0);
        quad(0, 0, 2, 2, 0xffffffffu);
        EXPECT_EQ(px(1, 1), c.want) << "format " << c.format << " texel " << std::hex << c.texel;
        hostGfxReleaseTexture(t);
    }
}

TEST_F(SoftRaster, PalettedTextureFollowsItsPalette) {
    HgTexture t = 0;
    ASSERT_EQ(hostGfxCreateTexture(2, 2, 1, 0, HG_FMT_P8, HG_POOL_MANAGED, &t), HG_OK);
    void* bits;
    uint32_t pitch;
    ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
    // P8 texels are one-byte palette indices, so value 7 selects entry 7 rather than a colour.
    std::memset(bits, 7, 4);
    hostGfxUnlockTexture(t, 0);
    // The remaining entries are zero, so a lookup at a wrong index would give 0 and not the
    // expected colour.
    uint32_t pal[256] = {};
    pal[7] = 0xff123456u;
    ASSERT_EQ(hostGfxSetPalette(t, pal), HG_OK);
    hostGfxSetTexture(0, t);
    // Replaces modulation by the first argument alone. COLORARG1 is not set here, so the test
    // relies on SetUp having left it at the texture.
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    quad(0, 0, 2, 2, 0xffffffffu);
    EXPECT_EQ(px(0, 0), 0xff123456u);
    pal[7] = 0xff654321u;  // a new palette shows without a new upload
    // The texture is neither locked nor bound again between the two draws. Index to colour must
    // therefore be resolved after the palette change, not once at upload.
    hostGfxSetPalette(t, pal);
    quad(0, 0, 2, 2, 0xffffffffu);
    EXPECT_EQ(px(0, 0), 0xff654321u);
}

TEST(GfxFormats, CompressedBlocksDecode) {
    // DXT1: colour 0 pure red, colour 1 pure blue, c0 > c1: four colours; indices 0,1,2,3 in row 0.
    const uint8_t dxt1[8] = {0x00, 0xf8, 0x1f, 0x00, 0xe4, 0x00, 0x00, 0x00};
    // Receives one decoded 4 x 4 block in row order: out[0] to out[3] are the top row and out[4]
    // starts the second.
    uint32_t out[16];
    // Colours are stored low byte first: 00 f8 is 0xf800, red, and 1f 00 is 0x001f, blue. Indices
    // take two bits a texel from the low end, so 0xe4 = 11 10 01 00 in binary reads as 0, 1, 2, 3.
    hostGfxDecodeDxtBlock(HG_FMT_DXT1, dxt1, out);
    EXPECT_EQ(out[0], 0xffff0000u);
    EXPECT_EQ(out[1], 0xff0000ffu);
    EXPECT_EQ(out[2], 0xffaa0055u);  // two thirds red, one third blue
    EXPECT_EQ(out[3], 0xff5500aau);
    // The index byte of the second row is zero, so its first texel takes colour 0 again.
    EXPECT_EQ(out[4], 0xffff0000u);
    // c0 <= c1: index 3 is transparent black.
    const uint8_t dxt1a[8] = {0x1f, 0x00, 0x00, 0xf8, 0xc0, 0x00, 0x00, 0x00};
    // The same two colours in swapped order, 0x001f before 0xf800, select the three-colour form.
    // Index byte 0xc0 has its top two bits set, which gives texel 3 index 3.
    hostGfxDecodeDxtBlock(HG_FMT_DXT1, dxt1a, out);
    EXPECT_EQ(out[3], 0u);
    // DXT5 alpha: a0 255, a1 0, eight steps; texel 0 index 1 -> 0, texel 1 index 2 -> 219.
    uint8_t dxt5[16] = {255, 0, 0x11, 0, 0, 0, 0, 0, 0x00, 0xf8, 0x00, 0xf8, 0, 0, 0, 0};
    // Alpha indices take three bits a texel from the low end. 0x11 holds 001 for texel 0, 010 for
    // texel 1 and, with the next byte's low bit, 000 for texel 2, which is a0 itself. The checks
    // below shift the colour away and look at alpha alone.
    hostGfxDecodeDxtBlock(HG_FMT_DXT5, dxt5, out);
    EXPECT_EQ(out[0] >> 24, 0u);
    // 1530 / 7 is 218.57, and the decoder is expected to drop the fraction.
    EXPECT_EQ(out[1] >> 24, 218u);  // (6 * 255 + 1 * 0) / 7
    EXPECT_EQ(out[2] >> 24, 255u);
}

// Checks return codes, not pixels, so the vertex buffer is left unfilled. Valid and refused calls
// are paired to show where each limit lies.
TEST_F(SoftRaster, DrawsRefuseBadCallsAndOutOfRangeIndices) {
    HgBuffer vb = 0, ib = 0;
    ASSERT_EQ(hostGfxCreateVertexBuffer(sizeof(V2) * 4, &vb), HG_OK);
    ASSERT_EQ(hostGfxCreateIndexBuffer(2 * 6, &ib), HG_OK);
    void* p;
    ASSERT_EQ(hostGfxLockBuffer(ib, 0, 0, &p), HG_OK);
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 9};  // 9 is past the four vertices
    std::memcpy(p, idx, sizeof idx);
    hostGfxUnlockBuffer(ib);
    hostGfxSetStreamSource(vb, sizeof(V2));
    hostGfxSetIndices(ib, 0);
    // One triangle reads indices 0, 1 and 2. The 9 further on in the buffer does not matter
    // because this draw does not reach it.
    EXPECT_EQ(hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, 4, 0, 1), HG_OK);
    // The second triangle brings in 0, 2 and 9, and one index beyond the four vertices refuses the
    // whole call.
    EXPECT_EQ(hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, 4, 0, 2), HG_ERR_INVALIDCALL);
    // Starting at vertex 2, a triangle needs vertices 2, 3 and 4, but the last one is 3.
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 2, 1), HG_ERR_INVALIDCALL);  // runs past the buffer
    // A strip of n lines uses n + 1 vertices, so three lines exactly fit the buffer.
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_LINESTRIP, 0, 3), HG_OK);               // 4 vertices
    // The range starts four bytes before the end and asks for eight, so it overruns by four.
    EXPECT_EQ(hostGfxLockBuffer(vb, sizeof(V2) * 4 - 4, 8, &p), HG_ERR_INVALIDCALL);  // past the end
    hostGfxEndScene();
    // Vertices 0 to 2 are within the buffer, which leaves the closed scene as the reason for
    // refusal.
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 0, 1), HG_ERR_INVALIDCALL);  // outside a scene
}

}  // namespace

namespace {

// The field order is the vertex layout that HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE describes.
// Callers of litTriangle() must select that format first, since the draw passes raw bytes and a
// stride.
struct V3 {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
};

// One triangle over the whole 8 x 8 target at depth z, identity transforms.
void litTriangle(float nx, float ny, float nz, uint32_t colour, float z = 0.5f) {
    // The corners reach to 3 and -3, so the long edge just touches the lower right corner (1,-1)
    // of the view and one triangle covers the target with no inner edge. All corners share normal,
    // colour and depth, so the surface is uniform.
    V3 t[3] = {{-1, 1, z, nx, ny, nz, colour}, {3, 1, z, nx, ny, nz, colour}, {-1, -3, z, nx, ny, nz, colour}};
    ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, t, sizeof(V3)), HG_OK);
}

}  // namespace

TEST_F(SoftRaster, DirectionalLightScalesTheDiffuseByTheAngle) {
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE);
    hostGfxSetRenderState(HG_RS_LIGHTING, 1);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    // Zeroed first, so the light has no ambient part and a surface turned away from it gets
    // nothing.
    HostGfxLight light{};
    light.type = 3;
    light.diffuse[0] = light.diffuse[1] = light.diffuse[2] = 1.0f;
    light.direction[2] = 1.0f;  // shining into the screen
    hostGfxSetLight(0, &light);
    hostGfxLightEnable(0, true);
    struct Case {
        const char* name;
        float nx, nz;
        uint32_t want;
    };
    // Brightness is the dot product of the normal with the direction back to the light, (0, 0,
    // -1), and never below zero. The normals have unit length (0.866² + 0.5² = 1), so the products
    // are 1, 0.5 and -1, the last taken as 0. Half of 0xc0 = 192 is 96 = 0x60.
    const Case cases[] = {
        {"facing the light", 0.0f, -1.0f, 0xffc08040u},
        {"sixty degrees off: half", 0.8660254f, -0.5f, 0xff604020u},  // 0xc0, 0x80, 0x40 halved
        {"facing away: dark", 0.0f, 1.0f, 0xff000000u},
    };
    for (const Case& c : cases) {
        // Blue, not black, so that an unlit black triangle can be told from one that was not
        // drawn.
        hostGfxClear(HG_CLEAR_TARGET, 0xff0000ffu, 1.0f, 0);
        litTriangle(c.nx, 0, c.nz, 0xffc08040u);
        EXPECT_EQ(px(4, 4), c.want) << c.name;
    }
    // HG_RS_LIGHTING stays on. With its one light off the surface turns black instead of falling
    // back to its plain vertex colour.
    hostGfxLightEnable(0, false);
    hostGfxClear(HG_CLEAR_TARGET, 0xff0000ffu, 1.0f, 0);
    litTriangle(0, 0, -1, 0xffc08040u);
    EXPECT_EQ(px(4, 4), 0xff000000u) << "no light, no ambient: black";
}

// A screen-wide quad whose depth runs from zLeft at the left edge to zRight at
// the right (identity transforms: clip depth = z, w = 1): the parts in front
// of the near plane (z < 0) and past the far one (z > 1) are cut away, the
// rest drawn, whether the triangle crosses a plane or lies wholly inside.
TEST_F(SoftRaster, TrianglesAreCutAtTheNearAndFarPlanes) {
    // Position and colour without a normal, in the order of the vertex format selected below.
    struct P {
        float x, y, z;
        uint32_t colour;
    };
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    // Depth is linear from x = -1 to 1, which gives the cut columns. Crossing both planes, it
    // rises 1.5 per unit: z = 0 at -1/3 lies between columns 2 (-0.5) and 3 (-0.25), and z = 1 at
    // 1/3 between columns 5 (0.25) and 6 (0.5), so columns 3 to 5 remain. Equal bounds mean
    // nothing is drawn.
    struct Case {
        const char* name;
        float zLeft, zRight;
        uint32_t firstDrawn, endDrawn;  // columns [first, end) drawn on every row
    };
    // Column c's centre lies at x = c / 4 - 1; no cut falls on a centre.
    const Case cases[] = {
        {"inside both planes", 0.25f, 0.75f, 0, 8},
        {"crossing the near plane", -0.6f, 0.4f, 5, 8},   // z = 0 at x = 0.2
        {"crossing the far plane", 0.4f, 1.4f, 0, 5},     // z = 1 at x = 0.2
        {"crossing both", -1.0f, 2.0f, 3, 6},             // z = 0 at x = -1/3, 1 at x = 1/3
        {"wholly in front of the near plane", -1.5f, -0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        const uint32_t red = 0xffff0000u;
        // The first triangle has one corner on the left, the second has two. A cut that removes
        // the left side therefore leaves a four-sided piece of one and a three-sided piece of the
        // other, which tests both shapes. The array hides the fixture's quad() inside this loop.
        const P quad[6] = {{-1, 1, c.zLeft, red},  {1, 1, c.zRight, red},  {1, -1, c.zRight, red},
                           {-1, 1, c.zLeft, red},  {1, -1, c.zRight, red}, {-1, -1, c.zLeft, red}};
        ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 2, quad, sizeof(P)), HG_OK);
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++)
                EXPECT_EQ(px(x, y), x >= c.firstDrawn && x < c.endDrawn ? red : 0xff000000u)
                    << c.name << " at " << x << "," << y;
    }
}

TEST_F(SoftRaster, LinearFogBlendsTowardsTheFogColourWithDepth) {
    // The normal is unused here, but litTriangle() sends vertices that contain one, so the format
    // has to include it.
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_NORMAL | HG_FVF_DIFFUSE);
    // With lighting off the vertex colour reaches the fog unchanged, and no light has to be set
    // up.
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
    hostGfxSetRenderState(HG_RS_FOGCOLOR, 0xff00ff00u);
    float start = 0.0f, end = 1.0f;
    uint32_t bits;
    // Render states take 32-bit integers, so the float travels as its bit pattern. A plain
    // conversion of 1.0f would pass the integer 1, which read back as a float is almost zero.
    std::memcpy(&bits, &start, 4);
    hostGfxSetRenderState(HG_RS_FOGSTART, bits);
    std::memcpy(&bits, &end, 4);
    hostGfxSetRenderState(HG_RS_FOGEND, bits);
    struct Case {
        float z;
        uint32_t want;
    };
    // The share of the surface colour is (end - z) / (end - start). At z = 0.25 it is 0.75: red
    // 191.25 gives 0xbf and the fog's green 63.75 gives 0x40. At 1.0 the fog colour stands alone,
    // and the triangle on the far plane is still drawn.
    for (const Case& c : {Case{0.0f, 0xffff0000u}, Case{0.25f, 0xffbf4000u}, Case{1.0f, 0xff00ff00u}}) {
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        litTriangle(0, 0, -1, 0xffff0000u, c.z);
        EXPECT_EQ(px(4, 4), c.want) << "depth " << c.z;
    }
}

// Follows one device through its states and checks, besides the return code, how many pictures the
// window has received: a refused present must not show one.
TEST(GfxPresent, BackBufferGoesToTheDeviceWindowOnlyOutsideAScene) {
    c9Reset();
    // The class needs a window procedure; this one handles nothing itself and passes each message
    // to the default.
    ASSERT_EQ(hostRegisterClass("gfx", [](HostWindow* w, uint32_t m, uintptr_t wp, intptr_t lp) {
                  return hostDefWindowProc(w, m, wp, lp);
              }),
              0);
    HostWindow* window = hostCreateWindow("gfx", "gfx", HWS_VISIBLE, 0, 64, 48);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(hostGfxCreate(), HG_OK);
    HostGfxPresentParams pp{};
    pp.windowed = 1;
    ASSERT_EQ(hostGfxCreateDevice(HG_DEVTYPE_HAL, window, HG_CREATE_MIXED_VERTEXPROCESSING, &pp), HG_OK);
    // The size was left at zero in pp, and device creation writes the size it chose back into the
    // caller's structure. It is not the window's 64 x 48.
    EXPECT_EQ(pp.backBufferWidth, 640u) << "a zero size takes the default";
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    EXPECT_EQ(hostGfxPresent(), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostWindowPicturesShown(), 0);
    // Ending the scene is the only change between the refused present and the accepted one.
    ASSERT_EQ(hostGfxEndScene(), HG_OK);
    EXPECT_EQ(hostGfxPresent(), HG_OK);
    EXPECT_EQ(hostWindowPicturesShown(), 1);
    // A lost device answers with its own error code rather than the invalid call code, and the
    // picture count stays at 1.
    hostGfxLoseDevice();
    EXPECT_EQ(hostGfxPresent(), HG_ERR_DEVICELOST);
    EXPECT_EQ(hostWindowPicturesShown(), 1);
}

namespace {

// Stencil and mip levels on the 8 x 8 target of the fixture.
class SoftRasterStencil : public SoftRaster {
protected:
    void SetUp() override {
        // Has to run first: it opens the device and sets the screen states, which the stage
        // settings below then adjust.
        SoftRaster::SetUp();
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    }
    // Reads the depth-stencil surface that was created along with the device, at the same column
    // and row as px().
    uint8_t stencil(uint32_t x, uint32_t y) { return hostGfxReadStencil(hostGfxAutoDepth(), x, y); }
    // Enables the test and sets its comparison, reference and three operations together. Masks are
    // not touched; a test that needs them sets them itself. The operations go in the order stencil
    // failed, depth failed, both passed.
    void stencilState(uint32_t func, uint32_t ref, uint32_t fail, uint32_t zfail, uint32_t pass) {
        hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
        hostGfxSetRenderState(HG_RS_STENCILFUNC, func);
        hostGfxSetRenderState(HG_RS_STENCILREF, ref);
        hostGfxSetRenderState(HG_RS_STENCILFAIL, fail);
        hostGfxSetRenderState(HG_RS_STENCILZFAIL, zfail);
        hostGfxSetRenderState(HG_RS_STENCILPASS, pass);
    }
};

}  // namespace

TEST_F(SoftRasterStencil, MaskDrawnWithoutColourLimitsTheNextQuad) {
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_STENCIL, 0xff000000u, 1.0f, 0);
    // Pass 1: mark [2,6) x [1,4) with 1, leaving the colour alone.
    stencilState(HG_CMP_ALWAYS, 1, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP, HG_STENCILOP_REPLACE);
    // No channel is written, yet the stencil still is, so the red of this quad must not show up
    // anywhere.
    hostGfxSetRenderState(HG_RS_COLORWRITEENABLE, 0);
    quad(2, 1, 6, 4, 0xffff0000u);
    // 15 sets the bits of all four channels, so the second pass can write colour again.
    hostGfxSetRenderState(HG_RS_COLORWRITEENABLE, 15);
    // Pass 2: a textured full-target quad (the straight-copy case) only where the mark is.
    uint32_t texels[16];
    // One colour throughout, so stretching 4 x 4 texels over 8 x 8 pixels cannot affect the
    // expected values.
    for (uint32_t& t : texels) t = 0xff00ff00u;
    hostGfxSetTexture(0, texture4x4(texels));
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    // Marked pixels (1 == 1) pass and count up to 2; the rest fail and keep 0. A pixel visited a
    // second time would no longer equal 1, so the mark also guards against drawing it twice.
    stencilState(HG_CMP_EQUAL, 1, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP, HG_STENCILOP_INCRSAT);
    quad(0, 0, 8, 8, 0xffffffffu);
    const char* golden[8] = {
        "........", "..####..", "..####..", "..####..", "........", "........", "........", "........",
    };
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++) {
            bool in = golden[y][x] == '#';
            EXPECT_EQ(px(x, y), in ? 0xff00ff00u : 0xff000000u) << x << "," << y;
            // 2 is one mark plus one increment; a pixel that the second pass skipped inside the
            // mask would still hold 1.
            EXPECT_EQ(stencil(x, y), in ? 2 : 0) << "stencil " << x << "," << y;
        }
}

// The stencil test comes first, then depth, and the outcome selects one of three operations. Rows
// starting from 5 use different operations for the three outcomes, so the stored value tells which
// one ran: 0 for stencil fail, 4 for depth fail, 6 for pass.
TEST_F(SoftRasterStencil, OperationsByOutcomeOfStencilAndDepthTests) {
    struct Case {
        const char* name;
        uint8_t before;
        uint32_t func, ref;
        float z;  // against a cleared depth of 0.5 with less-or-equal
        uint32_t fail, zfail, pass;
        uint8_t after;
        bool drawn;
    };
    // The reference is the left operand: LESS with reference 3 and stored 5 asks 3 < 5 and passes,
    // GREATER asks 3 > 5 and fails. In the last row the reference equals the stored 9 and NEVER
    // still refuses; its pass operation is ZERO, so a wrong pass would show as 0.
    const Case cases[] = {
        {"pass replaces with the reference", 0, HG_CMP_ALWAYS, 7, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_REPLACE, 7, true},
        {"reference compared on the left: 3 < 5 passes", 5, HG_CMP_LESS, 3, 0.2f, HG_STENCILOP_ZERO,
         HG_STENCILOP_KEEP, HG_STENCILOP_INCR, 6, true},
        {"stencil fail runs the fail operation", 5, HG_CMP_GREATER, 3, 0.2f, HG_STENCILOP_ZERO, HG_STENCILOP_KEEP,
         HG_STENCILOP_INCR, 0, false},
        {"depth fail runs the depth-fail operation", 5, HG_CMP_ALWAYS, 0, 0.8f, HG_STENCILOP_ZERO,
         HG_STENCILOP_DECR, HG_STENCILOP_INCR, 4, false},
        {"saturating increment stops at 255", 255, HG_CMP_ALWAYS, 0, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_INCRSAT, 255, true},
        {"wrapping increment passes 255 to 0", 255, HG_CMP_ALWAYS, 0, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_INCR, 0, true},
        {"saturating decrement stops at 0", 0, HG_CMP_ALWAYS, 0, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_DECRSAT, 0, true},
        {"wrapping decrement passes 0 to 255", 0, HG_CMP_ALWAYS, 0, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_DECR, 255, true},
        {"invert", 0x0f, HG_CMP_ALWAYS, 0, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP, HG_STENCILOP_INVERT, 0xf0,
         true},
        {"never: nothing drawn, fail keeps", 9, HG_CMP_NEVER, 9, 0.2f, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP,
         HG_STENCILOP_ZERO, 9, false},
    };
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    hostGfxSetRenderState(HG_RS_ZFUNC, HG_CMP_LESSEQUAL);
    for (const Case& c : cases) {
        // Resets all three buffers for each row. A depth of 0.5 lets z = 0.2 pass and z = 0.8
        // fail, and the stencil starts at the value the row names.
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER | HG_CLEAR_STENCIL, 0xff000000u, 0.5f, c.before);
        stencilState(c.func, c.ref, c.fail, c.zfail, c.pass);
        // Calls the drawing function directly because quad() fixes the depth at 0.5, while here
        // the depth decides the outcome.
        ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 7.5f, 7.5f, c.z, 0xffffffffu, 0.0f), HG_OK);
        EXPECT_EQ(stencil(3, 3), c.after) << c.name;
        EXPECT_EQ(px(3, 3), c.drawn ? 0xffffffffu : 0xff000000u) << c.name;
    }
}

TEST_F(SoftRasterStencil, MasksAndWriteMaskLimitTheBitsTestedAndWritten) {
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_STENCIL, 0xff000000u, 1.0f, 0xa5);
    // Only the low nibble is compared (5 == 5) and only the high nibble written.
    stencilState(HG_CMP_EQUAL, 0x35, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP, HG_STENCILOP_ZERO);
    // Applies to the reference and the stored value alike. Unmasked, 0x35 and 0xa5 would differ
    // and the quad would be refused.
    hostGfxSetRenderState(HG_RS_STENCILMASK, 0x0f);
    hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, 0xf0);
    quad(0, 0, 8, 8, 0xffffffffu);
    EXPECT_EQ(px(1, 1), 0xffffffffu);
    // ZERO reaches just the bits in the write mask: the high nibble of 0xa5 is cleared and the low
    // 5 survives.
    EXPECT_EQ(stencil(1, 1), 0x05);
}

TEST_F(SoftRasterStencil, AlphaTestRejectsBeforeTheStencilChanges) {
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_STENCIL, 0xff000000u, 1.0f, 0);
    // The stencil test passes everywhere and would write 1, so a stored 0 can be put down to the
    // alpha test.
    stencilState(HG_CMP_ALWAYS, 1, HG_STENCILOP_KEEP, HG_STENCILOP_KEEP, HG_STENCILOP_REPLACE);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 1);
    hostGfxSetRenderState(HG_RS_ALPHAREF, 0x80);
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, HG_CMP_GREATEREQUAL);
    // Alpha 0x40 is below the reference 0x80, so every pixel of the quad is rejected.
    quad(0, 0, 8, 8, 0x40ffffffu);
    EXPECT_EQ(stencil(2, 2), 0);
    EXPECT_EQ(px(2, 2), 0xff000000u);
}

// Checks that the width of the stencil decides which bits a clear keeps, and that a format without
// stencil ignores the test. It opens its own device per row because the depth format is fixed at
// creation.
TEST(SoftRasterStencilFormats, StencilBitsFollowTheDepthFormat) {
    struct Case {
        uint32_t format;
        uint8_t cleared;  // after clearing with 0xff
        bool tested;      // a never-passing stencil test hides the quad
    };
    // Clearing with 0xff leaves as many low bits as the format has: eight, four, one or none. With
    // D16 even a never-passing test hides nothing.
    const Case cases[] = {
        {HG_FMT_D24S8, 0xff, true}, {HG_FMT_D24X4S4, 0x0f, true}, {HG_FMT_D15S1, 0x01, true}, {HG_FMT_D16, 0, false}};
    for (const Case& c : cases) {
        c9Reset();
        // Puts the two less common formats into the adapter's list before the device that uses
        // them is created.
        hostGfxAdapter.depthFormats[3] = HG_FMT_D24X4S4;
        hostGfxAdapter.depthFormats[4] = HG_FMT_D15S1;
        ASSERT_EQ(hostGfxCreate(), HG_OK);
        HostGfxPresentParams pp{};
        pp.backBufferWidth = pp.backBufferHeight = 4;
        pp.windowed = 1;
        pp.enableAutoDepthStencil = 1;
        pp.autoDepthStencilFormat = c.format;
        // No window is given; this test reads pixels back and does not present.
        ASSERT_EQ(hostGfxCreateDevice(HG_DEVTYPE_HAL, nullptr, HG_CREATE_MIXED_VERTEXPROCESSING, &pp), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_STENCIL, 0xff000000u, 1.0f, 0xff);
        EXPECT_EQ(hostGfxReadStencil(hostGfxAutoDepth(), 1, 1), c.cleared) << "format " << c.format;
        // Outside the fixture nothing has prepared the screen states, so the layout that
        // c9DrawQuad() uses and the culling and depth settings are made by hand.
        hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
        hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
        // The clear above leaves depth out, so depth testing is switched off and the stencil alone
        // decides whether the quad appears.
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
        hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
        hostGfxSetRenderState(HG_RS_STENCILFUNC, HG_CMP_NEVER);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 3.5f, 3.5f, 0.5f, 0xffffffffu, 0.0f), HG_OK);
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 1, 1), c.tested ? 0xff000000u : 0xffffffffu)
            << "format " << c.format;
    }
}

namespace {

// An 8 x 8 texture whose four levels are each one colour.
const uint32_t kLevelColour[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};

// Gives each level its own solid colour, so the colour of a pixel names the level it was sampled
// from. The texture stays bound to stage 0 for the test body.
class SoftRasterMip : public SoftRaster {
protected:
    HgTexture tex = 0;
    void SetUp() override {
        SoftRaster::SetUp();
        // A level count of zero asks for the full chain: 8, 4, 2 and 1 texels a side make four
        // levels.
        ASSERT_EQ(hostGfxCreateTexture(8, 8, 0, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &tex), HG_OK);
        ASSERT_EQ(hostGfxTextureLevels(tex), 4u) << "a full chain down to 1 x 1";
        for (uint32_t l = 0; l < 4; l++) {
            void* bits;
            uint32_t pitch;
            ASSERT_EQ(hostGfxLockTexture(tex, l, &bits, &pitch), HG_OK);
            // The side halves with each level, 8 >> 3 being 1 at the last. The pitch check below
            // makes sure the rows have no gaps, which the flat fill depends on.
            uint32_t side = 8u >> l;
            EXPECT_EQ(pitch, side * 4) << "level " << l;
            for (uint32_t i = 0; i < side * side; i++) static_cast<uint32_t*>(bits)[i] = kLevelColour[l];
            ASSERT_EQ(hostGfxUnlockTexture(tex, l), HG_OK);
        }
        void* bits;
        uint32_t pitch;
        EXPECT_EQ(hostGfxLockTexture(tex, 4, &bits, &pitch), HG_ERR_INVALIDCALL) << "no fifth level";
        hostGfxSetTexture(0, tex);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
        // Point sampling in all three filters keeps the result to one texel of one level, so the
        // colours compare exactly.
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_MIPFILTER, HG_TEXF_POINT);
    }
    // A quad of side pixels at the origin showing texture coordinates 0..uv.
    void texQuad(float side, float uv) {
        // The ratio of the two arguments sets the level: 8 * uv / side texels fall on a pixel. A
        // side of 4 with uv 1 gives two, which means level 1.
        float e = side - 0.5f;
        ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, e, e, 0.5f, 0xffffffffu, uv), HG_OK);
    }
    void state(uint32_t s, uint32_t v) { hostGfxSetTextureStageState(0, s, v); }
};

// Stage states take 32-bit integers; this gives the bit pattern of a float, not its value rounded
// to a whole number.
uint32_t floatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

}  // namespace

TEST_F(SoftRasterMip, LevelChosenByTexelsPerPixel) {
    struct Case {
        const char* name;
        float side, uv;
        uint32_t mipFilter, maxMipLevel;
        float bias;
        uint32_t want;
    };
    // The level is log2 of the texels per pixel, kept within 0 to 3: 8 * 8 / 4 = 16 would be level
    // 4 and stays at 3, while half a texel would be -1 and stays at 0. MAXMIPLEVEL names the most
    // detailed level allowed, so 2 lifts level 0 to 2. The bias is added to the level: 0 + 1 and 2
    // - 1 both give 1.
    const Case cases[] = {
        {"one texel a pixel: level 0", 8, 1, HG_TEXF_POINT, 0, 0, kLevelColour[0]},
        {"magnified: level 0", 8, 0.5f, HG_TEXF_POINT, 0, 0, kLevelColour[0]},
        {"two texels a pixel: level 1", 4, 1, HG_TEXF_POINT, 0, 0, kLevelColour[1]},
        {"four: level 2", 2, 1, HG_TEXF_POINT, 0, 0, kLevelColour[2]},
        {"eight: level 3", 1, 1, HG_TEXF_POINT, 0, 0, kLevelColour[3]},
        {"sixteen: still the last level", 4, 8, HG_TEXF_POINT, 0, 0, kLevelColour[3]},
        {"no mip filter: level 0 at any size", 2, 1, HG_TEXF_NONE, 0, 0, kLevelColour[0]},
        {"most detailed level allowed is 2", 8, 1, HG_TEXF_POINT, 2, 0, kLevelColour[2]},
        {"bias of one level", 8, 1, HG_TEXF_POINT, 0, 1.0f, kLevelColour[1]},
        {"bias towards detail", 2, 1, HG_TEXF_POINT, 0, -1.0f, kLevelColour[1]},
    };
    for (const Case& c : cases) {
        // All three states are written for each row, so a bias or level limit from an earlier row
        // does not carry over.
        state(HG_TSS_MIPFILTER, c.mipFilter);
        state(HG_TSS_MAXMIPLEVEL, c.maxMipLevel);
        state(HG_TSS_MIPMAPLODBIAS, floatBits(c.bias));
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        texQuad(c.side, c.uv);
        EXPECT_EQ(px(0, 0), c.want) << c.name;
    }
}

TEST_F(SoftRasterMip, LinearMipFilterBlendsTheTwoNearestLevels) {
    state(HG_TSS_MIPFILTER, HG_TEXF_LINEAR);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    // 8 * 1.4142 / 4 = 2.83 and its log2 is 1.5, halfway between the green level 1 and the blue
    // level 2.
    texQuad(4, 1.41421356f);  // 2.83 texels a pixel: level 1.5
    uint32_t p = px(1, 1);
    // Levels 0 and 3 both contain red, so a zero here shows that neither was mixed in.
    EXPECT_EQ(p >> 16 & 0xff, 0u);
    // The exact half is 127.5, and the tolerance of one leaves room for rounding of the weight and
    // of the sum.
    EXPECT_NEAR(double(p >> 8 & 0xff), 128.0, 1.0) << "half of level 1's green";
    EXPECT_NEAR(double(p & 0xff), 128.0, 1.0) << "half of level 2's blue";
}

TEST_F(SoftRasterMip, LevelFollowsPerspectiveAcrossOneTriangle) {
    // A projection with w = z; the right edge is eight times as far as the
    // left: near x = 7 one pixel step covers about 3.9 texels (level 2), at
    // the left edge under one.
    struct V {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    // With row vectors this gives w = z and depth 0.5 * z, so the depth after division is 0.5
    // everywhere and no plane cuts the shape. The corners are chosen to fill the target: x =
    // -1.125 at w = 1 lands at pixel -0.5, and 7 / 8 = 0.875 lands at 7.5.
    float proj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 1, 0, 0, 0, 0};
    hostGfxSetTransform(HG_TS_PROJECTION, proj);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    V q[4] = {{-1.125f, 1.125f, 1, 0xffffffffu, 0, 0}, {7, 9, 8, 0xffffffffu, 1, 0},
              {7, -7, 8, 0xffffffffu, 1, 1}, {-1.125f, -0.875f, 1, 0xffffffffu, 0, 1}};
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof(V)), HG_OK);
    EXPECT_EQ(px(0, 4), kLevelColour[0]) << "near edge";
    EXPECT_EQ(px(7, 4), kLevelColour[2]) << "far edge";
}

// Follows which of two palettes wins. Index 3 is red in the texture's own palette and green in the
// device's, so the pixel names its source.
TEST_F(SoftRaster, CurrentDevicePaletteColoursPalettedTextures) {
    HgTexture t = 0;
    ASSERT_EQ(hostGfxCreateTexture(2, 2, 1, 0, HG_FMT_P8, HG_POOL_MANAGED, &t), HG_OK);
    void* bits;
    uint32_t pitch;
    ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
    std::memset(bits, 3, 4);
    hostGfxUnlockTexture(t, 0);
    uint32_t own[256] = {}, device[256] = {};
    own[3] = 0xffff0000u;
    device[3] = 0xff00ff00u;
    ASSERT_EQ(hostGfxSetPalette(t, own), HG_OK);
    hostGfxSetTexture(0, t);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    // Palette 5 has no entries yet. The refused call must leave nothing selected, which the next
    // draw confirms by still using the texture's own palette.
    EXPECT_EQ(hostGfxSetCurrentTexturePalette(5), HG_ERR_INVALIDCALL) << "a palette without entries";
    quad(0, 0, 2, 2, 0xffffffffu);
    EXPECT_EQ(px(0, 0), 0xffff0000u) << "no current palette: the texture's own";
    ASSERT_EQ(hostGfxSetPaletteEntries(5, device), HG_OK);
    // Accepted now that the entries exist. From here the device palette takes precedence although
    // the texture still has its own.
    ASSERT_EQ(hostGfxSetCurrentTexturePalette(5), HG_OK);
    quad(0, 0, 2, 2, 0xffffffffu);
    EXPECT_EQ(px(0, 0), 0xff00ff00u);
    device[3] = 0xff0000ffu;
    // Replaces the entries of the palette in use, without selecting it again or touching the
    // texture.
    ASSERT_EQ(hostGfxSetPaletteEntries(5, device), HG_OK);
    quad(0, 0, 2, 2, 0xffffffffu);
    EXPECT_EQ(px(0, 0), 0xff0000ffu) << "changed entries show at the next draw";
    // The palette count is itself the first number out of range, as numbering starts at zero.
    EXPECT_EQ(hostGfxSetPaletteEntries(kHgPalettes, device), HG_ERR_INVALIDCALL);
}

// A run nobody watches leaves the pixels out: the draw is answered and
// counted, the target keeps its clear colour; switched back, pixels come again.
TEST_F(SoftRaster, DiscardedPixelsLeaveTheTargetAndAreCounted) {
    // Done before discarding starts, so black is known to be in the target when the red quads are
    // left out.
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    hostGfxSetDiscardPixels(true);
    // quad() asserts HG_OK, so this also shows that a discarded draw still reports success.
    quad(0, 0, 8, 8, 0xffff0000u);
    quad(0, 0, 8, 8, 0xffff0000u);
    EXPECT_EQ(hostGfxDiscardedDraws(), 2u);
    EXPECT_EQ(px(3, 3), 0xff000000u);
    hostGfxSetDiscardPixels(false);
    // Switching back to drawing sets the count to zero.
    EXPECT_EQ(hostGfxDiscardedDraws(), 0u);
    quad(0, 0, 8, 8, 0xffff0000u);
    EXPECT_EQ(px(3, 3), 0xffff0000u);
    // A draw that does produce pixels is not counted.
    EXPECT_EQ(hostGfxDiscardedDraws(), 0u);
}
