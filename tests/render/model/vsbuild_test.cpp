// The program builder: its temporaries ring, its declarations and texts for
// the renderer's shapes, and the programs it makes on the device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"
#include "render/lifecycle.h"
#include "render/model/shading.h"
#include "render/model/vsbuild.h"
#include "render/renderer.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "support/vprograms.h"

namespace {

// Checks how the vertex program builder turns the global grShaderKey into a declaration, a program
// text and a device handle. A test sets the key first; vsBuildText and vsBuildDecl then read it,
// and their results are compared with expected programs or fragments. Temporaries come from a
// shared ring that decides the register numbers in those texts, so a change in allocation order
// changes the expected strings. The last tests make programs on an open device, force failures,
// and run the renderer's start and shutdown.
std::string text() {
    static char buffer[VS_TEXT_BYTES];
    const size_t n = vsBuildText(buffer, sizeof buffer);
    // The returned length leaves out the terminating zero. The buffer is static and reused, but
    // callers get a std::string copy, so a later call does not change an earlier result.
    EXPECT_EQ(n, std::strlen(buffer));
    return buffer;
}

// Pairs a key with the program it must produce. The text and the declaration are both compared
// exactly, so a different temporary or instruction order fails even where the result would draw
// the same.
struct Shape {
    const TestProgram* program;
    ShaderKey key;
};
// The keys of the renderer's program shapes the device tests run.
const Shape kShapes[] = {
    {&kTestSmallest, ShaderKey{}},
    {&kTestOneLight, [] {
         ShaderKey k{};
         k.hasNormal = k.hasColour = 1, k.texCoordCount = 1, k.lightMode = 1, k.dirLights = 1;
         return k;
     }()},
    {&kTestTwoBones, [] {
         ShaderKey k{};
         k.hasWeights = 1, k.boneCount = 2, k.hasNormal = 1, k.texCoordCount = 1, k.lightMode = 1, k.dirLights = 1;
         return k;
     }()},
    {&kTestThreeMorphs, [] {
         ShaderKey k{};
         k.morphCount = 3;
         return k;
     }()},
    {&kTestThreeLights, [] {
         ShaderKey k{};
         k.hasNormal = k.hasColour = 1, k.lightMode = 2, k.dirLights = 2, k.pointLights = 1, k.specular = 1;
         return k;
     }()},
};

// Registers are handed out from r11 down to r0, and freed ones go to the back of the queue. An
// empty ring also answers 0, which a caller cannot tell from a real r0, so a program must not need
// more than twelve temporaries at once.
TEST(ProgramBuilder, TemporariesComeFromTheRingInItsOrder) {
    vsTempReset();
    for (int r = 11; r >= 0; r--) EXPECT_EQ(vsTempAlloc(), r);
    EXPECT_EQ(vsTempAlloc(), 0) << "all twelve live: r0";
    vsTempReset();
    EXPECT_EQ(vsTempAlloc(), 11);
    EXPECT_EQ(vsTempAlloc(), 10);
    EXPECT_EQ(vsTempAlloc(), 9);
    // Freed as 10 and then 11, the reverse of how they were handed out, so the order they return
    // in shows a queue and not a stack.
    vsTempFree(10);
    vsTempFree(11);
    vsTempFree(12);  // not a temporary: ignored
    vsTempFree(-1);
    vsTempFree(5);  // never handed out: ignored
    for (int r = 8; r >= 0; r--) EXPECT_EQ(vsTempAlloc(), r) << "untouched ones first";
    EXPECT_EQ(vsTempAlloc(), 10) << "then the freed, in the order they were freed";
    EXPECT_EQ(vsTempAlloc(), 11);
    EXPECT_EQ(vsTempAlloc(), 0) << "the ring met: r0";
}

TEST(ProgramBuilder, ShapesComeOutAsTheDeviceTestsRunThem) {
    for (const Shape& s : kShapes) {
        grShaderKey = s.key;
        EXPECT_EQ(text(), s.program->text) << s.program->name;
        uint32_t tokens[VS_DECL_TOKENS];
        const int n = vsBuildDecl(tokens);
        int want = 0;
        while (s.program->decl[want] != kHgDeclEnd) want++;
        // The builder's count includes the end token, while want stops before it. This must be an
        // ASSERT: with a larger n the loop below would read past the expected array.
        ASSERT_EQ(n, want + 1) << s.program->name;
        for (int i = 0; i < n; i++) EXPECT_EQ(tokens[i], s.program->decl[i]) << s.program->name << " token " << i;
    }
}

TEST(ProgramBuilder, FragmentsReadTheirRegisters) {
    struct Case {
        const char* name;
        ShaderKey key;
        const char* has;
    };
    auto key = [](auto set) {
        ShaderKey k{};
        set(k);
        return k;
    };
    // The register numbers follow from the layouts. Morph weights sit four to a register from c81,
    // so the fifth is c82.x. Directional lights take two registers each from c95 down, so the
    // fourth direction is c89 and fills r11.w; the group is then clamped by max before the fifth
    // light starts another.
    const Case cases[] = {
        {"a fifth morph target weighs by c82.x", key([](ShaderKey& k) { k.morphCount = 5; }), "mad r11.xyz,v5,c82.x,r11\n"},
        {"four bones: the last by w", key([](ShaderKey& k) { k.hasWeights = 1, k.boneCount = 4; }),
         "mov a0.x,r10.w\nm4x3 r9,v0,c[a0.x+0]\nmad r11.xyz,r9.xyz,v1.w,r11.xyz\n"},
        {"one bone, no weights", key([](ShaderKey& k) { k.boneCount = 1; }),
         "mul r10,v1,c57.z\nmov a0.x,r10.x\nm4x3 r11,v0,c[a0.x+0]\nmov r11.w,v0.w\n"},
        {"shadow extrusion without a normal makes a zero one",
         key([](ShaderKey& k) { k.lightMode = 4; }),
         "mov r11.xyz,c57.x\ndp3 r9,r11,-c75\nsge r9.x,r9,c57.x\nmad r10,c75,r9.x,v0\nmov r10.w,v0.w\nm4x4 oPos,r10,c58\n"},
        {"plane alpha", key([](ShaderKey& k) { k.lightMode = 3, k.hasColour = 1; }),
         "dp4 oD0.w,v0,c75\nmul oD0.xyz,v1,c72\n"},
        {"lit without lights takes the ambient", key([](ShaderKey& k) { k.lightMode = 1; }),
         "mov r11,c68\nmul oD0,r11,c72\n"},
        {"a hemisphere light", key([](ShaderKey& k) { k.lightMode = 1, k.hasNormal = 1, k.hemiLights = 1; }),
         "dp3 r11.x,v1,c95\nmad r11.x,r11.x,c57.w,c57.w\nmul r10,c94,r11.x\nmad r10,c93,v0.w,r10\n"},
        {"five directional lights take two groups",
         key([](ShaderKey& k) { k.lightMode = 1, k.hasNormal = 1, k.dirLights = 5; }),
         "dp3 r11.w,v1,c89\nmax r11,r11,c57.x\n"},
        {"coordinates through the transform", key([](ShaderKey& k) { k.texCoordCount = 1, k.texTransform = 1; }),
         "mad r11.xy,v1.x,c75.xy,c75.zw\nmad oT0.xy,v1.y,c76,r11\n"},
        {"normal-projected coordinates after the first set",
         key([](ShaderKey& k) { k.hasNormal = 1, k.texCoordCount = 1, k.normalCoords = 1; }),
         "mov oT0.xy,v2\ndp4 oT1.x,v1,c73\ndp4 oT1.y,v1,c74\n"},
        {"reflection into the first free set", key([](ShaderKey& k) { k.hasNormal = 1, k.reflection = 1; }),
         "add r11,c62,-v0\ndp3 r8.x,r11,r11\nrsq r8.x,r8.x\nmul r11,r11,r8.x\nm3x3 r7,v1,c64\n"},
    };
    for (const Case& c : cases) {
        grShaderKey = c.key;
        const std::string t = text();
        EXPECT_NE(t.find(c.has), std::string::npos) << c.name << ":\n" << t;
        HgVpProgram p;
        char err[96] = "";
        // Finding the fragment does not show that the rest of the text is valid, so the whole
        // program must assemble too.
        EXPECT_TRUE(hostGfxVpAssemble(t.data(), t.size(), &p, err, sizeof err)) << c.name << ": " << err << "\n" << t;
    }
    // Index 10 is the reflection row, the last in the table. A row inserted before it would move
    // the index to another case.
    grShaderKey = cases[10].key;
    EXPECT_NE(text().find("mad oT0.xy,r9,c57.y,c57.w\n"), std::string::npos) << "the reflection's output";
    // Two coordinate sets and a morph target: each input its own register, in order.
    grShaderKey = ShaderKey{};
    grShaderKey.texCoordCount = 2;
    grShaderKey.morphCount = 1;
    uint32_t tokens[VS_DECL_TOKENS];
    // Stream 0 holds the position in v0 and the coordinate sets in v1 and v2. The morph target
    // comes from stream 1 but its register number runs on to v3. Two stream tokens, four registers
    // and the end token make seven.
    const uint32_t want[] = {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3),
                             hostGfxDeclReg(1, HG_DECLTYPE_FLOAT2), hostGfxDeclReg(2, HG_DECLTYPE_FLOAT2),
                             hostGfxDeclStream(1), hostGfxDeclReg(3, HG_DECLTYPE_FLOAT3), kHgDeclEnd};
    ASSERT_EQ(vsBuildDecl(tokens), 7);
    for (int i = 0; i < 7; i++) EXPECT_EQ(tokens[i], want[i]) << "token " << i;
    EXPECT_NE(text().find("mad r11.xyz,v3,c81.x,r11\n"), std::string::npos);
    char small[16];
    EXPECT_EQ(vsBuildText(small, sizeof small), 0u) << "a text that does not fit";
}

TEST(ProgramBuilder, BuildMakesTheProgramOrNone) {
    c9Reset();
    ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
    // The two-bone shape.
    grShaderKey = kShapes[2].key;
    const uint32_t h = vsBuild();
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(hostGfxIsVertexShaderHandle(h));
    hostGfxFaults.assembleFails = true;
    EXPECT_EQ(vsAssemble("vs.1.1\nm4x4 oPos,v0,c58\n", kTestSmallest.decl), 0u) << "the assembler refuses";
    // The fault is lifted before the next check; otherwise that text would be refused because of
    // the switch and not for what it says.
    hostGfxFaults.assembleFails = false;
    // Temporaries end at r11, so r12 names a register that does not exist.
    EXPECT_EQ(vsAssemble("vs.1.1\nmov r12,c0\n", kTestSmallest.decl), 0u) << "a text it cannot read";
    hostGfxFaults.createShaderFails = true;
    EXPECT_EQ(vsBuild(), 0u) << "the device refuses";
    c9Reset();
}

}  // namespace

namespace {

// The renderer's start empties the shading state's texture slots and stage
// mode; its shutdown does the same after giving the slots' textures back.
TEST(RendererLifecycle, StartAndShutdownEmptyTheShadingSlots) {
    c9Reset();
    grShading.stageModeSet = 1;
    grRendererStart();
    // The second start has no shutdown before it, so starting must also work on a renderer that is
    // already started.
    grRendererStart();  // a boot run again
    EXPECT_EQ(grShading.stageModeSet, 0);
    EXPECT_EQ(grShading.slotA, nullptr);
    EXPECT_EQ(grShading.slotB, nullptr);
    EXPECT_EQ(grShading.slotC, nullptr);
    grOnDeviceLostRun();
    grOnDeviceResetRun();
    // Raised again so that the clear made by shutdown can be seen, as the start had already set it
    // to 0.
    grShading.stageModeSet = 1;
    grRendererShutdown();
    EXPECT_EQ(grShading.stageModeSet, 0);
    // The device-lost callbacks run once more after the shutdown. No value is checked; the test
    // passes if the call returns.
    grOnDeviceLostRun();
    c9Reset();
}

}  // namespace
