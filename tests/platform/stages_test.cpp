// The texture-stage set the renderer uses, on the software back end: the
// operations with their arguments, four coordinate sets chosen per stage, range
// fog, and a program's specular colour and fog factor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

// HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX4
struct FourSetVertex {
    // The fields follow the layout the vertex format names: position with rhw, then diffuse, then
    // the coordinate sets. The struct is handed to the draw as raw bytes with its own size as the
    // stride, 16 + 4 + 32 = 52, so a reordered or added field would be misread.
    float x, y, z, rhw;
    uint32_t colour;
    float uv[4][2];
};

// Every test starts inside an open scene on a fresh 16 x 16 target. States set within a test
// persist from one draw to the next, so the case loops set again whatever a row changes.
class Stages : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        c9ScreenStates();
    }
    // Pixel (8, 8) lies well inside the full-target quads, so edge coverage cannot affect what is
    // read.
    uint32_t centre() { return hostGfxReadPixel(hostGfxBackBuffer(), 8, 8); }
    // The cast keeps only the low byte after the shift: 16 gives red, 8 green and 0 blue of an
    // ARGB value.
    static uint8_t channel(uint32_t c, int shift) { return uint8_t(c >> shift); }
    // A texture of one colour.
    HgTexture solid(uint32_t argb) {
        // With every texel alike, the coordinates and the filter cannot change the sampled colour.
        return c9FilledTexture(4, 1, [argb](uint32_t, uint32_t, uint32_t) { return argb; });
    }
};

TEST_F(Stages, OperationsCombineTheirArguments) {
    // Diffuse 0x40 a channel, texture 0x80, texture factor 0x60 / 0xc0 by channel.
    const uint32_t diffuse = 0xff404040u, texel = 0xff808080u, factor = 0x80c06060u;
    // The same colours as fractions of 255. The factor's red (0xc0) and green (0x60) differ, so a
    // result computed from the wrong channel shows up.
    const float d = 0x40 / 255.0f, t = 0x80 / 255.0f, fr = 0xc0 / 255.0f, fg = 0x60 / 255.0f, fa = 0x80 / 255.0f;
    // Clamps at 1 and rounds to the nearest byte. The factor plus diffuse in red is 192 + 64 =
    // 256, which becomes 255; in green it is 96 + 64 = 160.
    auto byte = [](float v) { return uint8_t(std::fmin(v, 1.0f) * 255.0f + 0.5f); };
    struct Case {
        const char* name;
        // arg0 is the third operand, used only by the multiply-add rows, whose expected values
        // work out as arg1 + arg2 x arg0. The other rows leave it 0.
        uint32_t op, arg1, arg2, arg0;
        uint8_t red, green;
    };
    // Worked for the multiply-add of current and texture x factor: red is 64 + 128 x 192 / 255 =
    // 160, green 64 + 128 x 96 / 255 = 112. The blend by alpha 0x80 gives 128 x 128 / 255 + 64 x
    // 127 / 255 = 96.
    const Case cases[] = {
        {"modulate 2x", HG_TOP_MODULATE2X, HG_TA_TEXTURE, HG_TA_CURRENT, 0, byte(2 * t * d), byte(2 * t * d)},
        {"add", HG_TOP_ADD, HG_TA_TEXTURE, HG_TA_CURRENT, 0, byte(t + d), byte(t + d)},
        {"add of the factor", HG_TOP_ADD, HG_TA_TFACTOR, HG_TA_CURRENT, 0, byte(fr + d), byte(fg + d)},
        {"multiply-add: current + texture x factor", HG_TOP_MULTIPLYADD, HG_TA_CURRENT, HG_TA_TEXTURE, HG_TA_TFACTOR,
         byte(d + t * fr), byte(d + t * fg)},
        {"multiply-add clamps", HG_TOP_MULTIPLYADD, HG_TA_TEXTURE, HG_TA_TEXTURE, HG_TA_TEXTURE | HG_TA_COMPLEMENT,
         byte(t + t * (1 - t)), byte(t + t * (1 - t))},
        {"blend by the factor's alpha", HG_TOP_BLENDFACTORALPHA, HG_TA_TEXTURE, HG_TA_CURRENT, 0,
         byte(t * fa + d * (1 - fa)), byte(t * fa + d * (1 - fa))},
        {"the factor alone", HG_TOP_SELECTARG1, HG_TA_TFACTOR, HG_TA_CURRENT, 0, 0xc0, 0x60},
    };
    // The texture goes on stage 1, where the operation under test runs; stage 0 selects only the
    // diffuse colour, which stage 1 then sees as the current colour.
    hostGfxSetTexture(1, solid(texel));
    hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, factor);
    for (const Case& c : cases) {
        // No row expects black, so a draw that leaves the target untouched fails instead of
        // passing on the previous row's pixels.
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
        // Stage 0 passes the diffuse colour on; stage 1 does the operation.
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(1, HG_TSS_COLOROP, c.op);
        hostGfxSetTextureStageState(1, HG_TSS_COLORARG1, c.arg1);
        hostGfxSetTextureStageState(1, HG_TSS_COLORARG2, c.arg2);
        hostGfxSetTextureStageState(1, HG_TSS_COLORARG0, c.arg0);
        // Set 0 is named outright because a Direct3D stage reads the set of its own number by
        // default, which would be set 1 here.
        hostGfxSetTextureStageState(1, HG_TSS_TEXCOORDINDEX, 0);
        // Pixel centres sit at whole coordinates, so edges at -0.5 and 15.5 enclose exactly the
        // centres 0 to 15 in both directions.
        ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 15.5f, 15.5f, 0.5f, diffuse, 1.0f), HG_OK);
        EXPECT_NEAR(channel(centre(), 16), c.red, 1) << c.name;
        EXPECT_NEAR(channel(centre(), 8), c.green, 1) << c.name;
    }
}

TEST_F(Stages, EachStageReadsTheCoordinateSetItNames) {
    // A 4 x 1 texture, one colour per texel; set k points every corner at texel k.
    const uint32_t texels[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u};
    HgTexture t = c9FilledTexture(4, 1, [&](uint32_t x, uint32_t, uint32_t) { return texels[x]; }, 1);
    ASSERT_NE(t, 0u);
    hostGfxSetTexture(0, t);
    // As in Direct3D 8, a vertex format code passed in place of a shader handle selects the
    // fixed-function path and describes the vertex layout.
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX4);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    FourSetVertex q[4];
    const float xs[4] = {-0.5f, 15.5f, 15.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 15.5f, 15.5f};
    for (int i = 0; i < 4; i++) {
        q[i] = FourSetVertex{xs[i], ys[i], 0.5f, 1, 0xffffffffu, {}};
        // Set s points at the middle of texel s: set 2 gives (2 + 0.5) / 4 = 0.625, inside the
        // third quarter of the texture. All four corners agree, so interpolation leaves the
        // coordinate constant over the quad.
        for (int s = 0; s < 4; s++) q[i].uv[s][0] = (float(s) + 0.5f) / 4, q[i].uv[s][1] = 0.5f;
    }
    for (uint32_t set = 0; set < 4; set++) {
        // The vertices stay the same and only the index moves. No clear is needed between draws,
        // because each set expects a colour different from the one before.
        hostGfxSetTextureStageState(0, HG_TSS_TEXCOORDINDEX, set);
        ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof q[0]), HG_OK);
        EXPECT_EQ(centre(), texels[set]) << "set " << set;
        // A corner pixel as well as the centre shows that the chosen set holds across the whole
        // quad.
        EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 0, 15), texels[set]) << "set " << set;
    }
}

// A point at eye position (0.6, 0, 0.8): depth 0.8, distance 1; fog 0 .. 2 toward black.
TEST_F(Stages, RangeFogTakesTheDistanceFromTheEye) {
    struct Case {
        bool range;
        uint8_t want;
    };
    // Linear fog keeps (end - d) / (end - start) of the colour. Depth 0.8 gives (2 - 0.8) / 2 =
    // 0.6, byte 153; distance 1 gives 0.5, byte 128.
    const Case cases[] = {{false, uint8_t(0.6f * 255 + 0.5f)}, {true, uint8_t(0.5f * 255 + 0.5f)}};
    // The fourth float only fills the array: 12 bytes are copied, and the last word of the vertex
    // takes the packed white diffuse colour instead.
    const float point[4] = {0.6f, 0.0f, 0.8f, 0};
    uint32_t bits[4];
    std::memcpy(bits, point, 12);
    bits[3] = 0xffffffffu;
    float start = 0, end = 2;
    uint32_t startBits, endBits;
    // Render states are 32-bit integers, and the fog distances travel in them as raw float bits.
    // 2.0f must arrive as 0x40000000; a numeric conversion would pass the integer 2.
    std::memcpy(&startBits, &start, 4);
    std::memcpy(&endBits, &end, 4);
    // This position format goes through the transforms, so the expected pixel and fog hold only
    // while those leave the point where it is.
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
    // With black fog and a white point, the red channel read back is the fog factor itself times
    // 255.
    hostGfxSetRenderState(HG_RS_FOGCOLOR, 0xff000000u);
    hostGfxSetRenderState(HG_RS_FOGVERTEXMODE, HG_FOG_LINEAR);
    hostGfxSetRenderState(HG_RS_FOGSTART, startBits);
    hostGfxSetRenderState(HG_RS_FOGEND, endBits);
    for (const Case& c : cases) {
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
        hostGfxSetRenderState(HG_RS_RANGEFOGENABLE, c.range);
        ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_POINTLIST, 1, bits, 16), HG_OK);
        // Clip x 0.6 lands at (0.6 + 1) / 2 x 16 = 12.8, on pixel 13.
        EXPECT_NEAR(channel(hostGfxReadPixel(hostGfxBackBuffer(), 13, 8), 16), c.want, 1) << "range " << c.range;
    }
}

// A program's oD1 is the specular colour the stage output adds to, and oFog its fog factor.
TEST_F(Stages, AProgramsSpecularAndFogReachThePixel) {
    // The position passes straight through; the colours and the fog factor come from constants, so
    // every pixel of the quad should be alike.
    const char* text = "vs.1.1\nmov oPos,v0\nmov oD0,c1\nmov oD1,c2\nmov oFog,c3.x\n";
    HgVpProgram p;
    ASSERT_TRUE(hostGfxVpAssemble(text, std::strlen(text), &p, nullptr, 0));
    // Register v0 is fed four floats from stream 0, which must match the 16-byte stride of the
    // quad drawn below.
    const uint32_t decl[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT4), kHgDeclEnd};
    uint32_t h = 0;
    ASSERT_EQ(hostGfxCreateVertexShader(decl, &p, &h, 0), HG_OK);
    hostGfxSetVertexShader(h);
    const float consts[3][4] = {{0.25f, 0.5f, 0.0f, 1}, {0.5f, 0.75f, 0.25f, 0}, {0.5f, 0, 0, 0}};
    // The upload starts at register 1, so consts[0] lands in c1, the diffuse colour, consts[1] in
    // c2 and consts[2] in c3.
    ASSERT_EQ(hostGfxSetVertexShaderConstant(1, consts, 3), HG_OK);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetRenderState(HG_RS_FOGCOLOR, 0xff0000ffu);
    // These are clip-space corners with w = 1, so the quad spans the whole target without
    // perspective.
    const float quad[4][4] = {{-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, 1, 0.5f, 1}};
    struct Case {
        bool specular, fog;
        float red, green, blue;
    };
    // Specular is added and clamped before fog. In the last row green is 0.5 + 0.75, clamped to 1,
    // then halved to 0.5; fogging the unclamped sum would give 0.625.
    const Case cases[] = {
        {false, false, 0.25f, 0.5f, 0.0f},
        {true, false, 0.75f, 1.0f, 0.25f},                  // added, green clamped
        {true, true, 0.375f, 0.5f, 0.5f * 0.25f + 0.5f},    // half fogged toward blue
    };
    for (const Case& c : cases) {
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
        // The program writes oD1 and oFog on every draw; these two switches alone decide whether
        // they reach the pixel.
        hostGfxSetRenderState(HG_RS_SPECULARENABLE, c.specular);
        hostGfxSetRenderState(HG_RS_FOGENABLE, c.fog);
        ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, quad, 16), HG_OK);
        EXPECT_NEAR(channel(centre(), 16), c.red * 255, 1) << c.specular << c.fog;
        EXPECT_NEAR(channel(centre(), 8), c.green * 255, 1) << c.specular << c.fog;
        EXPECT_NEAR(channel(centre(), 0), c.blue * 255, 1) << c.specular << c.fog;
    }
}

}  // namespace

namespace {

// A program's second colour is added only while specular is on, on either back end.
TEST(StagesOnBothBackEnds, AProgramsSpecularOnlyWhenSwitchedOn) {
    const char* text = "vs.1.1\nmov oPos,v0\nmov oD0,c1\nmov oD1,c2\n";
    HgVpProgram p;
    ASSERT_TRUE(hostGfxVpAssemble(text, std::strlen(text), &p, nullptr, 0));
    const uint32_t decl[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT4), kHgDeclEnd};
    const float consts[2][4] = {{0.25f, 0.5f, 0.0f, 1}, {0.5f, 0.75f, 0.25f, 0}};
    const float quad[4][4] = {{-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, 1, 0.5f, 1}};
    for (int gl = 0; gl < 2; gl++) {
        c9Reset();
        // The return value is the back end really in force. The software pass comes first, so its
        // checks have already run when a machine without OpenGL skips here.
        if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        c9ScreenStates();
        uint32_t h = 0;
        // The assembled program is shared by both passes, but the handle is created anew after
        // each reset and device open.
        ASSERT_EQ(hostGfxCreateVertexShader(decl, &p, &h, 0), HG_OK);
        hostGfxSetVertexShader(h);
        ASSERT_EQ(hostGfxSetVertexShaderConstant(1, consts, 2), HG_OK);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        for (int specular = 0; specular < 2; specular++) {
            hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
            hostGfxSetRenderState(HG_RS_SPECULARENABLE, uint32_t(specular));
            ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, quad, 16), HG_OK);
            const uint32_t px = hostGfxReadPixel(hostGfxBackBuffer(), 8, 8);
            // With specular on, green is 0.5 + 0.75 and clamps to 1. Index 0 is red, matching the
            // shift of 16 - 8 x k below.
            const float want[3] = {specular ? 0.75f : 0.25f, specular ? 1.0f : 0.5f, specular ? 0.25f : 0.0f};
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(float((px >> (16 - 8 * k)) & 255), want[k] * 255, 2)
                    << (gl ? "OpenGL" : "software") << " specular " << specular << " channel " << k;
        }
        ASSERT_EQ(hostGfxEndScene(), HG_OK);
        hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    }
}

// Three stages over two textures, drawn by both back ends: within the tolerance.
TEST(StagesOnBothBackEnds, ThreeStagesAgreeWithinTheTolerance) {
    struct Set {
        uint32_t stage, op, arg1, arg2, arg0, alphaOp;
    };
    // The rows of a set run as a chain, each stage's result being the current colour of the next.
    // Only stage 0 has an alpha operation, and both alpha arguments are diffuse, so selecting
    // either one gives the same alpha.
    const Set sets[][3] = {
        {{0, HG_TOP_MODULATE, HG_TA_TEXTURE, HG_TA_DIFFUSE, 0, HG_TOP_SELECTARG2},
         {1, HG_TOP_MULTIPLYADD, HG_TA_CURRENT, HG_TA_TEXTURE, HG_TA_TFACTOR, HG_TOP_DISABLE},
         {2, HG_TOP_BLENDFACTORALPHA, HG_TA_DIFFUSE, HG_TA_CURRENT, 0, HG_TOP_DISABLE}},
        {{0, HG_TOP_SELECTARG1, HG_TA_DIFFUSE, 0, 0, HG_TOP_SELECTARG1},
         {1, HG_TOP_MODULATE2X, HG_TA_TEXTURE, HG_TA_CURRENT, 0, HG_TOP_DISABLE},
         {2, HG_TOP_ADD, HG_TA_TEXTURE | HG_TA_COMPLEMENT, HG_TA_CURRENT, 0, HG_TOP_DISABLE}},
    };
    for (const auto& set : sets) {
        std::vector<uint32_t> pictures[2];
        for (int gl = 0; gl < 2; gl++) {
            c9Reset();
            if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
            ASSERT_EQ(c9OpenDevice(32, 32, false), HG_OK);
            ASSERT_EQ(hostGfxBeginScene(), HG_OK);
            c9ScreenStates();
            hostGfxSetTexture(0, c9NoiseTexture(8, 1));
            // Texel indices reach 3, so the product is at most 180 and stays within its byte: x =
            // 3, y = 1 gives 0xffb43c40.
            hostGfxSetTexture(1, c9FilledTexture(4, 1, [](uint32_t x, uint32_t y, uint32_t) {
                return 0xff000000u | (x * 60) << 16 | (y * 60) << 8 | 0x40;
            }));
            hostGfxSetTexture(2, c9NoiseTexture(4, 1));
            hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, 0x60a08040u);
            for (const Set& s : set) {
                hostGfxSetTextureStageState(s.stage, HG_TSS_COLOROP, s.op);
                hostGfxSetTextureStageState(s.stage, HG_TSS_COLORARG1, s.arg1);
                hostGfxSetTextureStageState(s.stage, HG_TSS_COLORARG2, s.arg2);
                hostGfxSetTextureStageState(s.stage, HG_TSS_COLORARG0, s.arg0);
                hostGfxSetTextureStageState(s.stage, HG_TSS_ALPHAOP, s.alphaOp);
                hostGfxSetTextureStageState(s.stage, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
                hostGfxSetTextureStageState(s.stage, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
                hostGfxSetTextureStageState(s.stage, HG_TSS_TEXCOORDINDEX, 0);
            }
            // The count must rise by exactly one in the OpenGL pass. Had the draw been handed to
            // the software back end, the comparison below would match software against itself.
            const int before = gHostGfxGlDraws;
            ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 31.5f, 31.5f, 0.5f, 0xc08040ffu, 1.0f), HG_OK);
            if (gl) {
                EXPECT_EQ(gHostGfxGlDraws, before + 1) << "drawn by OpenGL itself";
            }
            ASSERT_EQ(hostGfxEndScene(), HG_OK);
            // Sized before the read, since the vector's size is passed as the room available,
            // counted in pixels.
            pictures[gl].resize(32 * 32);
            ASSERT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), pictures[gl].data(), pictures[gl].size()));
            hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
        }
        int off = 0;
        for (size_t i = 0; i < pictures[0].size(); i++)
            for (int sh = 0; sh < 24; sh += 8) {
                // Differences are taken per colour channel over the low 24 bits; alpha is not
                // compared.
                int dlt = int((pictures[0][i] >> sh) & 255) - int((pictures[1][i] >> sh) & 255);
                if (dlt > 8 || dlt < -8) {
                    off++;
                    // Leaves only the channel loop, so a pixel counts once however many of its
                    // channels differ.
                    break;
                }
            }
        // At most one pixel in a hundred may be off: of 1024, ten pass (1000 <= 1024) and eleven
        // fail (1100).
        EXPECT_LE(off * 100, int(pictures[0].size())) << off << " pixels off by more than 8";
    }
}

}  // namespace

namespace {

// A stage reading a third or fourth coordinate set: OpenGL hands the draw to
// the software back end, and the picture is the same.
TEST(StagesOnBothBackEnds, LaterCoordinateSetsGiveTheSamePicture) {
    const uint32_t texels[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u};
    for (uint32_t set = 0; set < 4; set++) {
        uint32_t centre[2] = {};
        for (int gl = 0; gl < 2; gl++) {
            c9Reset();
            if (gl && hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
            ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
            ASSERT_EQ(hostGfxBeginScene(), HG_OK);
            c9ScreenStates();
            hostGfxSetTexture(0, c9FilledTexture(4, 1, [&](uint32_t x, uint32_t, uint32_t) { return texels[x]; }, 1));
            hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX4);
            hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
            hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
            hostGfxSetTextureStageState(0, HG_TSS_TEXCOORDINDEX, set);
            FourSetVertex q[4];
            const float xs[4] = {-0.5f, 15.5f, 15.5f, -0.5f}, ys[4] = {-0.5f, -0.5f, 15.5f, 15.5f};
            for (int i = 0; i < 4; i++) {
                q[i] = FourSetVertex{xs[i], ys[i], 0.5f, 1, 0xffffffffu, {}};
                for (int s = 0; s < 4; s++) q[i].uv[s][0] = (float(s) + 0.5f) / 4, q[i].uv[s][1] = 0.5f;
            }
            ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof q[0]), HG_OK);
            ASSERT_EQ(hostGfxEndScene(), HG_OK);
            // Read before the back end is switched, while the target just drawn is still the
            // current one.
            centre[gl] = hostGfxReadPixel(hostGfxBackBuffer(), 8, 8);
            hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
        }
        // The software result is held to the known texel first, so two back ends that agree on a
        // wrong colour still fail.
        EXPECT_EQ(centre[0], texels[set]) << "set " << set;
        EXPECT_EQ(centre[1], centre[0]) << "set " << set;
    }
}

}  // namespace
