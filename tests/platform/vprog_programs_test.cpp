// The renderer's program shapes run over hand-computed vertices, and the device
// calls that create, bind, feed and draw with them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "support/vprograms.h"

namespace {

// Runs one program in the interpreter without a device: assembled program, parsed declaration,
// constants and the last output. Tests change constants with set, then call run with one vertex
// and read out.
struct Machine {
    HgVpProgram prog;
    HgVpDecl decl;
    float c[kHgVpConsts][4];
    HgVpOut out;
    explicit Machine(const TestProgram& p) {
        // Registers a test does not set read as 0, so a forgotten constant gives the same wrong
        // answer each time.
        std::memset(c, 0, sizeof c);
        char err[128] = "";
        EXPECT_TRUE(hostGfxVpAssemble(p.text, std::strlen(p.text), &prog, err, sizeof err)) << p.name << ": " << err;
        EXPECT_TRUE(hostGfxVpParseDecl(p.decl, &decl)) << p.name;
        set(57, 0.0f, 0.25f, 765.03f, 0.5f);
        set(72, 1, 1, 1, 1);
        const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // An identity in c58 to c61, so that positions come out unchanged unless a test puts its
        // own matrix there.
        c9TransposedInto(c, 58, id);
    }
    void set(int reg, float x, float y, float z, float w) {
        c[reg][0] = x, c[reg][1] = y, c[reg][2] = z, c[reg][3] = w;
    }
    // One vertex from stream bytes.
    void run(const std::vector<std::vector<uint8_t>>& streams) {
        // Streams not given stay null. The list must hold no more than kHgStreams entries, since
        // the loop copies without a check.
        const uint8_t* s[kHgStreams] = {};
        for (size_t i = 0; i < streams.size(); i++) s[i] = streams[i].data();
        HgVpRegs regs;
        // Points at the machine's own constants, so a set made before run is seen by the program.
        regs.c = c;
        // Fetch unpacks the stream bytes into input registers by the declaration; the program then
        // reads only those registers.
        hostGfxVpFetch(decl, s, regs);
        hostGfxVpRun(prog, regs, out);
    }
};

// Packs values one after another with no padding, as a vertex lies in a stream. The argument's
// type decides its size: 1.0f takes four bytes, but 1.0 would take eight and shift whatever
// follows.
template <typename... T>
std::vector<uint8_t> bytes(T... v) {
    std::vector<uint8_t> b;
    auto put = [&b](auto x) {
        uint8_t tmp[sizeof x];
        std::memcpy(tmp, &x, sizeof x);
        b.insert(b.end(), tmp, tmp + sizeof x);
    };
    (put(v), ...);
    return b;
}

// Compares as many components as the list holds, so got must have at least that many. The
// tolerance is absolute, which suits the small values used here.
void expect4(const float* got, std::initializer_list<float> want, const char* what) {
    int k = 0;
    for (float w : want) {
        EXPECT_NEAR(got[k], w, 1e-5f) << what << " component " << k;
        k++;
    }
}

TEST(RendererPrograms, SmallestKeyTransformsFogsAndColours) {
    Machine m(kTestSmallest);
    // A move by 1, 2, 3, kept in the last row as for row vectors, and turned into program
    // constants by the next call. The vertex 1, 1, 1 lands on 2, 3, 4.
    const float move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    c9TransposedInto(m.c, 58, move);
    // Fog works out from the vertex's own depth: -0.5 x 1 + 1 is 0.5. With the moved depth of 4 it
    // would be -1.
    m.set(67, 0, 0, -0.5f, 1);
    m.set(72, 0.25f, 0.5f, 0.75f, 1);
    m.run({bytes(1.0f, 1.0f, 1.0f)});
    expect4(m.out.pos, {2, 3, 4, 1}, "position");
    EXPECT_FLOAT_EQ(m.out.fog, 0.5f);
    expect4(m.out.d0, {0.25f, 0.5f, 0.75f, 1}, "colour");
}

TEST(RendererPrograms, OneDirectionalLightOverTheVertexColour) {
    struct Case {
        const char* name;
        float nz;
        float want[4];
    };
    // The green and alpha byte 0x80 of the vertex colour as a fraction; red is 1 and blue is 0.
    const float g = 128 / 255.0f;
    const Case cases[] = {
        {"facing the light", 1, {0.4f * 1 + 0.1f, 0.2f * g + 0.1f, 0.1f, g}},
        {"facing away: ambient alone", -1, {0.1f, 0.1f, 0.1f, g}},
    };
    for (const Case& c : cases) {
        Machine m(kTestOneLight);
        // Light against normal gives 0.8 when facing. Red is 0.8 x 0.5 x 1 + 0.1, or 0.5, and
        // green is 0.8 x 0.25 x g + 0.1. Facing away gives -0.8, which must count as 0 and not
        // darken the ambient part.
        m.set(95, 0, 0.6f, 0.8f, 1);
        m.set(94, 0.5f, 0.25f, 1, 1);
        // The 0.5 in the last place must not show: the expected alpha is the vertex colour's.
        m.set(68, 0.1f, 0.1f, 0.1f, 0.5f);
        m.run({bytes(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.nz, 0x80ff8000u, 0.25f, 0.5f)});
        expect4(m.out.d0, {c.want[0], c.want[1], c.want[2], c.want[3]}, c.name);
        // The vertex supplies two coordinates; the other two are expected as 0 and 1.
        expect4(m.out.tex[0], {0.25f, 0.5f, 0, 1}, c.name);
    }
}

TEST(RendererPrograms, TwoBonesBlendPositionAndNormalByTheirWeights) {
    Machine m(kTestTwoBones);
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    // For row vectors: 1, 2, 3 turns to -2, 1, 3 and then rises to -2, 21, 3. The normal along x
    // turns to y.
    const float turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 20, 0, 1};  // a quarter turn about z, then up 20
    c9BoneInto(m.c, 2, shift);
    c9BoneInto(m.c, 5, turn);
    // The light lies along y, so only the turned bone's share of the normal catches it, and the
    // light term is that bone's weight, 0.8.
    m.set(95, 0, 1, 0, 1);
    m.set(94, 1, 1, 1, 1);
    // The expected alpha of 0.25 comes from here, not from the 0.5 that the ambient constant
    // carries.
    m.set(69, 0.5f, 0.5f, 0.5f, 0.25f);
    m.set(68, 0.1f, 0.2f, 0.3f, 0.5f);
    // Weights 0.2 and 0.8 in red and green; bones 2 and 5 in red and green.
    m.run({bytes(1.0f, 2.0f, 3.0f, 0x0033cc00u, 0x00020500u, 1.0f, 0.0f, 0.0f, 0.75f, 0.125f)});
    // 0.2 x (11, 2, 3) + 0.8 x (-2, 21, 3); the normal 0.2 x (1, 0, 0) + 0.8 x (0, 1, 0).
    expect4(m.out.pos, {0.6f, 17.2f, 3.0f, 1}, "position");
    expect4(m.out.d0, {0.8f * 0.5f + 0.1f, 0.8f * 0.5f + 0.2f, 0.8f * 0.5f + 0.3f, 0.25f}, "colour");
    expect4(m.out.tex[0], {0.75f, 0.125f, 0, 1}, "coordinates");
}

TEST(RendererPrograms, ThreeMorphTargetsFromTheirOwnStreams) {
    Machine m(kTestThreeMorphs);
    // One weight for each target, in x, y and z. Added to 1, 1, 1 are 0.5 x 2 in x, 0.25 x 4 in y
    // and 1 x -1 in z, giving 2, 2, 0. As the targets move different axes, a swapped stream or
    // weight would show.
    m.set(81, 0.5f, 0.25f, 1.0f, 0);
    m.run({bytes(1.0f, 1.0f, 1.0f), bytes(2.0f, 0.0f, 0.0f), bytes(0.0f, 4.0f, 0.0f), bytes(0.0f, 0.0f, -1.0f)});
    expect4(m.out.pos, {2, 2, 0, 1}, "position");
}

// Each light colours one channel alone, so a wrong channel names the light at fault: red for the
// first, green for the second, blue for the point light.
TEST(RendererPrograms, TwoDirectionalLightsAPointLightAndASpecularTerm) {
    Machine m(kTestThreeLights);
    m.set(95, 0, 0, 1, 1);
    m.set(94, 0.2f, 0, 0, 0);
    m.set(93, 0, 0.6f, 0.8f, 1);
    // Green is 0.8 x 0.5 from this light and 0.1 ambient, so 0.5. Red in the same way is 1 x 0.2 +
    // 0.1.
    m.set(92, 0, 0.5f, 0, 0);
    m.set(91, 0, 0, 2, 1);        // the point light two units out along the normal
    m.set(90, 1, 0.5f, 0, 0);     // 1 / (1 + 0.5 d): a half at distance 2
    m.set(89, 0, 0, 1, 0);
    // Blue is the point light at half strength, 0.5, and 0.1 ambient: 0.6.
    m.set(68, 0.1f, 0.1f, 0.1f, 1);
    m.set(63, 0, -0.6f, -0.8f, 1);
    // The power of 2 sits in the last place: 0.8 squared is 0.64, and half of that is the 0.32
    // expected.
    m.set(70, 0.5f, 0.5f, 0.5f, 2);
    m.run({bytes(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xffffffffu)});
    expect4(m.out.d0, {0.3f, 0.5f, 0.6f, 1}, "diffuse");
    expect4(m.out.d1, {0.32f, 0.32f, 0.32f, 1}, "specular 0.8 squared, clamped");
}

// --- the device ---

class ProgramDevice : public ::testing::Test {
protected:
    // Opens a 16 x 16 device and switches off what could colour the picture besides the vertices:
    // culling, depth, lighting and texture. Pixels then depend only on positions and vertex
    // colours. If the device does not open, the test body is not run.
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
        hostGfxSetRenderState(HG_RS_LIGHTING, 0);
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    }
    // Assembles the text and creates a program with the declaration. The handle starts at 0, so a
    // failed creation does not hand on a stray value.
    uint32_t create(const char* text, const uint32_t* decl) {
        HgVpProgram p;
        char err[128] = "";
        EXPECT_TRUE(hostGfxVpAssemble(text, std::strlen(text), &p, err, sizeof err)) << err;
        uint32_t h = 0;
        EXPECT_EQ(hostGfxCreateVertexShader(decl, &p, &h, 0), HG_OK);
        return h;
    }
    // The back buffer as 256 pixels, in a form two pictures can be compared with by a plain ==.
    std::vector<uint32_t> picture() {
        std::vector<uint32_t> px(16 * 16);
        EXPECT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), px.data(), px.size()));
        return px;
    }
    // Makes a vertex buffer of exactly these bytes. The exact size matters: the tests of draws
    // past a stream's end count on there being no spare room.
    HgBuffer buffer(const std::vector<uint8_t>& b) {
        HgBuffer vb = 0;
        EXPECT_EQ(hostGfxCreateVertexBuffer(uint32_t(b.size()), &vb), HG_OK);
        void* p;
        EXPECT_EQ(hostGfxLockBuffer(vb, 0, 0, &p), HG_OK);
        std::memcpy(p, b.data(), b.size());
        EXPECT_EQ(hostGfxUnlockBuffer(vb), HG_OK);
        return vb;
    }
    // A perspective of a triangle a little off the axis, as a row-vector matrix and its program constants.
    void perspective() {
        const float proj[16] = {1.3f, 0, 0, 0, 0, 1.73f, 0, 0, 0, 0, 1.001f, 1, 0.1f, -0.2f, 2.0f, 3.0f};
        // Fixed function and programs get the same numbers, the one as a transform and the other
        // as constants, without which the two pictures could not match exactly.
        hostGfxSetTransform(HG_TS_PROJECTION, proj);
        float c[4][4];
        for (int r = 0; r < 4; r++)
            for (int k = 0; k < 4; k++) c[r][k] = proj[k * 4 + r];
        ASSERT_EQ(hostGfxSetVertexShaderConstant(58, c, 4), HG_OK);
    }
};

// Names only position and colour. The scene vertices also carry texture coordinates, which the
// draw's stride steps over.
const uint32_t kColourDecl[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3),
                                hostGfxDeclReg(1, HG_DECLTYPE_PACKEDCOLOR), kHgDeclEnd};
const char* const kColourText = "vs.1.1\nm4x4 oPos,v0,c58\nmov oD0,v1\n";

TEST_F(ProgramDevice, AProgramDrawsTheFixedFunctionPictureExactly) {
    perspective();
    const TestSceneVertex tri[3] = {{-1.0f, -0.8f, 0.5f, 0xffff0000u, 0, 0}, {1.2f, -0.5f, 0.6f, 0xff00ff00u, 0, 0},
                                    {0.1f, 1.1f, 0.2f, 0xff0000ffu, 0, 0}};
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, tri, sizeof tri[0]), HG_OK);
    // Kept as the reference. The program's picture is compared with it pixel for pixel, with no
    // tolerance.
    std::vector<uint32_t> fixed = picture();
    int lit = 0;
    for (uint32_t p : fixed) lit += p != 0xff000000u;
    // Without this, two empty pictures would be equal and the test would pass with nothing drawn.
    ASSERT_GT(lit, 20);
    // Wipes the first triangle, or its pixels would pass for the program's.
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    uint32_t h = create(kColourText, kColourDecl);
    EXPECT_EQ(h & 1, 1u) << "a handle is told from a vertex format";
    hostGfxSetVertexShader(h);
    EXPECT_EQ(hostGfxGetVertexShader(), h);
    ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, tri, sizeof tri[0]), HG_OK);
    EXPECT_EQ(picture(), fixed);
}

// Draws a morph twice, once summed here and once summed by a program from two streams, then goes
// through the draws that must be refused. The scene stays open throughout, so a missing scene
// cannot be what refuses them.
TEST_F(ProgramDevice, MorphTargetsComeFromTheirStreams) {
    perspective();
    const float base[9] = {-1.0f, -0.8f, 0.5f, 1.2f, -0.5f, 0.6f, 0.1f, 1.1f, 0.2f};
    const float delta[9] = {0.2f, 0.1f, 0, -0.4f, 0, 0.2f, 0, -0.6f, 0};
    const float w = 0.5f;
    TestSceneVertex summed[3];
    std::vector<uint8_t> s0, s1;
    for (int i = 0; i < 3; i++) {
        // The program's sum done beforehand: the first x is -1.0 + 0.2 x 0.5, or -0.9. White
        // matches the constant colour that the program puts out.
        summed[i] = {base[3 * i] + delta[3 * i] * w, base[3 * i + 1] + delta[3 * i + 1] * w,
                     base[3 * i + 2] + delta[3 * i + 2] * w, 0xffffffffu, 0, 0};
        std::vector<uint8_t> a = bytes(base[3 * i], base[3 * i + 1], base[3 * i + 2]);
        std::vector<uint8_t> b = bytes(delta[3 * i], delta[3 * i + 1], delta[3 * i + 2]);
        s0.insert(s0.end(), a.begin(), a.end());
        s1.insert(s1.end(), b.begin(), b.end());
    }
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    ASSERT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, summed, sizeof summed[0]), HG_OK);
    std::vector<uint32_t> fixed = picture();
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    const uint32_t decl[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), hostGfxDeclStream(1),
                             hostGfxDeclReg(1, HG_DECLTYPE_FLOAT3), kHgDeclEnd};
    // The sum writes x, y and z only, so w stays the 1 that a three-float input is given, and the
    // move in the matrix still counts.
    uint32_t h = create("vs.1.1\nmov r11,v0\nmad r11.xyz,v1,c81.x,r11\nm4x4 oPos,r11,c58\nmov oD0,c72\n", decl);
    const float consts[2][4] = {{1, 1, 1, 1}, {w, 0, 0, 0}};
    ASSERT_EQ(hostGfxSetVertexShaderConstant(72, consts[0], 1), HG_OK);
    ASSERT_EQ(hostGfxSetVertexShaderConstant(81, consts[1], 1), HG_OK);
    hostGfxSetVertexShader(h);
    // Three vertices of 12 bytes in each buffer, 36 bytes in all; the limits tested further down
    // follow from this.
    HgBuffer b0 = buffer(s0), b1 = buffer(s1);
    ASSERT_EQ(hostGfxSetStream(0, b0, 12), HG_OK);
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 0, 1), HG_ERR_INVALIDCALL) << "stream 1 is not bound";
    // Eight bytes a vertex cannot hold the three floats declared for stream 1. The binding itself
    // is accepted, and the draw is what refuses.
    ASSERT_EQ(hostGfxSetStream(1, b1, 8), HG_OK);
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 0, 1), HG_ERR_INVALIDCALL) << "stream 1 narrower than declared";
    ASSERT_EQ(hostGfxSetStream(1, b1, 12), HG_OK);
    ASSERT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 0, 1), HG_OK);
    EXPECT_EQ(picture(), fixed);
    // Indexed: every index must name a vertex each stream holds.
    HgBuffer ib = 0;
    // Six bytes: three indices of 16 bits.
    ASSERT_EQ(hostGfxCreateIndexBuffer(6, &ib), HG_OK);
    void* p;
    ASSERT_EQ(hostGfxLockBuffer(ib, 0, 0, &p), HG_OK);
    const uint16_t idx[3] = {0, 1, 2};
    std::memcpy(p, idx, 6);
    ASSERT_EQ(hostGfxUnlockBuffer(ib), HG_OK);
    hostGfxSetIndices(ib, 0);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    ASSERT_EQ(hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, 3, 0, 1), HG_OK);
    EXPECT_EQ(picture(), fixed);
    // The base is added to each index, so 0, 1, 2 read vertices 1, 2 and 3, and a stream holds
    // only 0 to 2.
    hostGfxSetIndices(ib, 1);  // the last index now past the streams' three vertices
    EXPECT_EQ(hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, 3, 0, 1), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxDrawPrimitive(HG_PT_TRIANGLELIST, 1, 1), HG_ERR_INVALIDCALL) << "past the streams' ends";
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, s0.data(), 12), HG_ERR_INVALIDCALL)
        << "from memory there is stream 0 only";
    ASSERT_EQ(hostGfxEndScene(), HG_OK);
}

// Follows one program from creation to deletion and tries the refusals on the way. The first
// handle stays alive until near the end, and the pool count below depends on that.
TEST_F(ProgramDevice, CreationDeletionConstantsAndTheirRefusals) {
    uint32_t h = create(kColourText, kColourDecl);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(hostGfxLiveVertexShaders(), 1);
    EXPECT_EQ(hostGfxDeviceBehaviour(), uint32_t(HG_CREATE_MIXED_VERTEXPROCESSING)) << "as the device was created";
    // A register comes before any stream is named, so there is nowhere to read it from.
    const uint32_t badDecl[] = {hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), kHgDeclEnd};
    HgVpProgram p;
    ASSERT_TRUE(hostGfxVpAssemble(kColourText, std::strlen(kColourText), &p, nullptr, 0));
    // Starts at a value that is not 0, so the check below shows that a refused creation clears the
    // handle.
    uint32_t h2 = 7;
    EXPECT_EQ(hostGfxCreateVertexShader(badDecl, &p, &h2, 0), HG_ERR_INVALIDCALL);
    EXPECT_EQ(h2, 0u);
    HgVpProgram empty{};
    EXPECT_EQ(hostGfxCreateVertexShader(kColourDecl, &empty, &h2, 0), HG_ERR_INVALIDCALL) << "a program of nothing";
    hostGfxFaults.createShaderFails = true;
    EXPECT_EQ(hostGfxCreateVertexShader(kColourDecl, &p, &h2, 0), HG_ERR_INVALIDCALL);
    // Switched off at once; the creations further down must succeed.
    hostGfxFaults.createShaderFails = false;
    // A device of fewer streams refuses a declaration past them.
    hostGfxAdapter.caps.maxStreams = 1;
    const uint32_t twoStreams[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, 2), hostGfxDeclStream(1), hostGfxDeclReg(1, 2),
                                   kHgDeclEnd};
    EXPECT_EQ(hostGfxCreateVertexShader(twoStreams, &p, &h2, 0), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxSetStream(1, 0, 12), HG_ERR_INVALIDCALL);
    // A report of 0 counts as one stream: stream 0 can still be set, while stream 1 and the
    // two-stream declaration are refused.
    hostGfxAdapter.caps.maxStreams = 0;  // reports none: draws from one all the same
    EXPECT_EQ(hostGfxSetStream(0, 0, 12), HG_OK);
    EXPECT_EQ(hostGfxSetStream(1, 0, 12), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxCreateVertexShader(twoStreams, &p, &h2, 0), HG_ERR_INVALIDCALL);
    // Put back before the pool is filled, so that only the pool's size can limit it.
    hostGfxAdapter.caps.maxStreams = kHgStreams;

    const float four[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    // Registers 92 to 95, the last four of 96. From 93 the same four would end at c96 and are
    // refused; reading follows the same limit.
    EXPECT_EQ(hostGfxSetVertexShaderConstant(92, four, 4), HG_OK);
    float back[4][4] = {};
    EXPECT_EQ(hostGfxGetVertexShaderConstant(92, back, 4), HG_OK);
    EXPECT_EQ(std::memcmp(back, four, sizeof four), 0);
    EXPECT_EQ(hostGfxSetVertexShaderConstant(93, four, 4), HG_ERR_INVALIDCALL) << "past c95";
    EXPECT_EQ(hostGfxSetVertexShaderConstant(96, four, 1), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxGetVertexShaderConstant(95, back, 2), HG_ERR_INVALIDCALL);

    // The pool holds 256 programs; one more is refused until one goes.
    std::vector<uint32_t> more;
    // Starts at 1 because the first program already holds a place: 255 more make 256.
    for (int i = 1; i < 256; i++) {
        uint32_t m = 0;
        ASSERT_EQ(hostGfxCreateVertexShader(kColourDecl, &p, &m, 0), HG_OK) << i;
        more.push_back(m);
    }
    // A full pool has its own error, different from the one for a bad call.
    EXPECT_EQ(hostGfxCreateVertexShader(kColourDecl, &p, &h2, 0), HG_E_OUTOFMEMORY);
    for (uint32_t m : more) EXPECT_EQ(hostGfxDeleteVertexShader(m), HG_OK);
    // Made current first, to show that deletion also takes a program out of use.
    hostGfxSetVertexShader(h);
    EXPECT_EQ(hostGfxDeleteVertexShader(h), HG_OK);
    EXPECT_EQ(hostGfxGetVertexShader(), 0u) << "the deleted program is no longer current";
    EXPECT_EQ(hostGfxDeleteVertexShader(h), HG_ERR_INVALIDCALL);
    // A vertex format is not a program handle, so it cannot be deleted.
    EXPECT_EQ(hostGfxDeleteVertexShader(HG_FVF_XYZ), HG_ERR_INVALIDCALL);
    // Back to 0, so the refused creations left nothing behind in the pool.
    EXPECT_EQ(hostGfxLiveVertexShaders(), 0);
    // Setting a dead handle is not where the refusal is looked for; the draw is.
    hostGfxSetVertexShader(h);
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    const TestSceneVertex tri[3] = {};
    EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLELIST, 1, tri, sizeof tri[0]), HG_ERR_INVALIDCALL)
        << "a handle of no program draws nothing";
}

TEST_F(ProgramDevice, TheTraceRecordsStateStageConstantAndProgramCalls) {
    // The fixture has already made state calls; without this they would come first in the trace
    // and shift each entry.
    hostGfxTraceClear();
    hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_ADD);
    const float c[4] = {1, 2, 3, 4};
    hostGfxSetVertexShaderConstant(57, c, 1);
    uint32_t h = create(kColourText, kColourDecl);
    hostGfxSetVertexShader(h);
    hostGfxDeleteVertexShader(h);
    uint32_t passes = 0;
    hostGfxValidateDevice(&passes);
    // A call as the trace keeps it: the operation and two numbers whose meaning depends on it. A
    // stage state packs the stage above bit 16 and the state below it; a constant call keeps the
    // first register and the count, not the values.
    struct Want {
        HostGfxOp op;
        uint32_t a, b;
    };
    const Want want[] = {{HGOP_SETRENDERSTATE, HG_RS_FOGENABLE, 1},
                         {HGOP_SETTEXTURESTAGESTATE, 1u << 16 | HG_TSS_COLOROP, HG_TOP_ADD},
                         {HGOP_SETVSCONSTANT, 57, 1},
                         {HGOP_CREATEVERTEXSHADER, h, 0},
                         {HGOP_SETVERTEXSHADER, h, 0},
                         {HGOP_DELETEVERTEXSHADER, h, 0},
                         {HGOP_VALIDATEDEVICE, 0, 0}};
    constexpr int kWanted = int(sizeof want / sizeof want[0]);
    // An exact count, so a call recorded twice fails as well as one left out. It must hold before
    // the entries are read.
    ASSERT_EQ(hostGfxTraceCount(), kWanted);
    for (int i = 0; i < kWanted; i++) {
        const HostGfxTraceEntry* e = hostGfxTrace(i);
        EXPECT_EQ(e->op, want[i].op) << i;
        EXPECT_EQ(e->a, want[i].a) << i;
        EXPECT_EQ(e->b, want[i].b) << i;
        EXPECT_EQ(e->result, HG_OK) << i;
    }
    hostGfxTraceClear();
    // Refused calls are recorded too, with their error, so the count is 2 though only one state
    // was set.
    hostGfxSetRenderState(HG_RS_COUNT - 1, 1);
    hostGfxSetRenderState(HG_RS_COUNT, 1);
    ASSERT_EQ(hostGfxTraceCount(), 2);
    EXPECT_EQ(hostGfxTrace(0)->result, HG_OK) << "the last state there is";
    EXPECT_EQ(hostGfxTrace(1)->result, HG_ERR_INVALIDCALL) << "one past the states: refused";
    EXPECT_EQ(hostGfxGetRenderState(HG_RS_COUNT), 0u);
    hostGfxReset();
    EXPECT_EQ(hostGfxTraceCount(), 0) << "a reset forgets the trace";
}

TEST_F(ProgramDevice, ValidateRefusesStagesTheDeviceLacks) {
    struct Case {
        const char* name;
        // What the device claims to have; the stage and operation further down are what the test
        // then asks of it.
        uint32_t stages, opCaps;
        bool fault;
        uint32_t stage, op;
        int32_t want;
    };
    // Read before anything is changed, so the rows can take single operations away from the full
    // set.
    const uint32_t all = hostGfxAdapter.caps.textureOpCaps;
    const Case cases[] = {
        {"the default stages", 4, all, false, 0, HG_TOP_MODULATE, HG_OK},
        {"a third stage on a two-stage device", 2, all, false, 2, HG_TOP_ADD, HG_ERR_INVALIDCALL},
        {"a second stage on a two-stage device", 2, all, false, 1, HG_TOP_ADD, HG_OK},
        {"multiply-add not listed", 4, all & ~uint32_t(HG_TOPCAPS_MULTIPLYADD), false, 1, HG_TOP_MULTIPLYADD,
         HG_ERR_INVALIDCALL},
        {"multiply-add listed", 4, all, false, 1, HG_TOP_MULTIPLYADD, HG_OK},
        {"an operation past the list", 4, all, false, 1, 40, HG_ERR_INVALIDCALL},
        {"the refusal switch", 4, all, true, 0, HG_TOP_MODULATE, HG_ERR_INVALIDCALL},
    };
    // Textures on more stages than the device samples at once, and an alpha test it lacks.
    HgTexture t = c9FilledTexture(4, 1, [](uint32_t, uint32_t, uint32_t) { return 0xffffffffu; });
    // The stage limit is left alone here: the refusal must come from the textures in use, not from
    // the number of stages.
    hostGfxAdapter.caps.maxSimultaneousTextures = 1;
    hostGfxSetTexture(0, t);
    hostGfxSetTexture(1, t);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_MODULATE);
    uint32_t passes = 0;
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_ERR_INVALIDCALL) << "two textures on a one-texture device";
    hostGfxSetTexture(1, 0);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_OK) << "the second stage without a texture";
    // Textures, stage and limit go back first, so the alpha checks that follow stand on their own.
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTexture(0, 0);
    hostGfxAdapter.caps.maxSimultaneousTextures = 4;
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 1);
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, HG_CMP_GREATEREQUAL);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_OK);
    // All comparisons but one. The same state passes above with the full list and is refused here,
    // so the list alone decides.
    hostGfxAdapter.caps.alphaCmpCaps = HG_PCMPCAPS_ALL & ~uint32_t(HG_PCMPCAPS_GREATEREQUAL);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_ERR_INVALIDCALL) << "no greater-or-equal alpha test";
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, HG_CMP_LESS);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_OK) << "a comparison the device has";
    hostGfxSetRenderState(HG_RS_ALPHAFUNC, 0xdead);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_OK) << "a value that names no comparison asks nothing of the device";
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    EXPECT_EQ(hostGfxValidateDevice(&passes), HG_OK) << "the test off, its function does not count";
    // Restored, so the rows below can be refused only for stages, operations or the fault switch.
    hostGfxAdapter.caps.alphaCmpCaps = HG_PCMPCAPS_ALL;
    for (const Case& c : cases) {
        hostGfxAdapter.caps.maxTextureStages = c.stages;
        hostGfxAdapter.caps.textureOpCaps = c.opCaps;
        hostGfxFaults.validateFails = c.fault;
        for (uint32_t s = 1; s < 4; s++) hostGfxSetTextureStageState(s, HG_TSS_COLOROP, HG_TOP_DISABLE);
        // A disabled stage ends the chain, so the stages below the tested one must be on for it to
        // count. For stage 2, stages 1 and 2 are switched on here, and the next line gives stage 2
        // its own operation.
        for (uint32_t s = 1; s <= c.stage; s++) hostGfxSetTextureStageState(s, HG_TSS_COLOROP, HG_TOP_SELECTARG2);
        hostGfxSetTextureStageState(c.stage, HG_TSS_COLOROP, c.op);
        // Neither 0 nor 1, so the check proves that the call wrote the count both on success and
        // on refusal.
        uint32_t passes = 9;
        EXPECT_EQ(hostGfxValidateDevice(&passes), c.want) << c.name;
        EXPECT_EQ(passes, c.want == HG_OK ? 1u : 0u) << c.name;
        // Rows that test stage 0 change its operation, and the loop that disables stages starts at
        // 1, so it is put back here.
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    }
}

}  // namespace
