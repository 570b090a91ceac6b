// A skinned, lit, textured limb drawn through the person's program: the
// software picture is exactly the golden one, the OpenGL one within the
// project's tolerance of it (at most 1 % of pixels off by more than 8 a channel).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/device.h"
#include "platform/host/gfx/vprog.h"
#include "support/drawing.h"
#include "support/golden.h"
#include "support/reset.h"
#include "support/skinmesh.h"
#include "support/vprograms.h"

namespace {

constexpr uint32_t kSide = 64;

// Draws the limb bent at its middle into a kSide square; false when the device refused a step.
bool drawLimb(std::vector<uint32_t>& out) {
    if (c9OpenDevice(kSide, kSide, true) != HG_OK) return false;
    TestSkinMesh mesh = c9SkinMesh(20, 20, 0.3f);
    HgBuffer vb = 0, ib = 0;
    void* p;
    if (hostGfxCreateVertexBuffer(uint32_t(mesh.vertices.size() * sizeof(TestSkinVertex)), &vb) != HG_OK ||
        hostGfxLockBuffer(vb, 0, 0, &p) != HG_OK)
        return false;
    std::memcpy(p, mesh.vertices.data(), mesh.vertices.size() * sizeof(TestSkinVertex));
    hostGfxUnlockBuffer(vb);
    if (hostGfxCreateIndexBuffer(uint32_t(mesh.indices.size() * 2), &ib) != HG_OK || hostGfxLockBuffer(ib, 0, 0, &p) != HG_OK)
        return false;
    std::memcpy(p, mesh.indices.data(), mesh.indices.size() * 2);
    hostGfxUnlockBuffer(ib);
    HgVpProgram code;
    uint32_t h = 0;
    if (!hostGfxVpAssemble(kTestTwoBones.text, std::strlen(kTestTwoBones.text), &code, nullptr, 0) ||
        hostGfxCreateVertexShader(kTestTwoBones.decl, &code, &h, 0) != HG_OK)
        return false;
    static float c[96][4];
    c9SkinConstants(c, 0.7f, 0.2f, 2.5f);
    hostGfxSetVertexShaderConstant(0, c, 96);
    hostGfxSetVertexShader(h);
    hostGfxSetStream(0, vb, sizeof(TestSkinVertex));
    hostGfxSetIndices(ib, 0);
    // Stripes across the tube: eight texels round, four along.
    HgTexture tex = c9FilledTexture(8, 1, [](uint32_t x, uint32_t y, uint32_t) {
        return ((x + y) & 1) ? 0xffffffffu : 0xff6080c0u;
    }, 4);
    hostGfxSetTexture(0, tex);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG2);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    if (hostGfxBeginScene() != HG_OK) return false;
    hostGfxClear(HG_CLEAR_TARGET | HG_CLEAR_ZBUFFER, 0xff102030u, 1.0f, 0);
    int32_t r = hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, 0, uint32_t(mesh.vertices.size()), 0,
                                            uint32_t(mesh.indices.size() / 3));
    hostGfxEndScene();
    out.assign(size_t(kSide) * kSide, 0);
    return r == HG_OK && hostGfxReadSurface(hostGfxBackBuffer(), out.data(), out.size());
}

TEST(SkinnedMesh, SoftwarePictureIsTheGoldenOne) {
    c9Reset();
    std::vector<uint32_t> px;
    ASSERT_TRUE(drawLimb(px));
    // The limb is drawn at all: background at the corners, lit stripes in the middle.
    EXPECT_EQ(px[0], 0xff102030u);
    int covered = 0;
    for (uint32_t v : px) covered += v != 0xff102030u;
    EXPECT_GT(covered, int(kSide * kSide / 8));
    c9ExpectGolden(px, kSide, kSide, "skinned_limb.png");
}

TEST(SkinnedMesh, OpenGlPictureIsWithinTheToleranceOfSoftware) {
    c9Reset();
    std::vector<uint32_t> soft, gl;
    ASSERT_TRUE(drawLimb(soft));
    c9Reset();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const int before = gHostGfxGlProgramDraws;
    ASSERT_TRUE(drawLimb(gl));
    EXPECT_EQ(gHostGfxGlProgramDraws, before + 1) << "the program ran in its GLSL translation";
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    int off = 0;
    for (size_t i = 0; i < soft.size(); i++)
        for (int sh = 0; sh < 24; sh += 8) {
            int d = int((soft[i] >> sh) & 255) - int((gl[i] >> sh) & 255);
            if (d > 8 || d < -8) {
                off++;
                break;
            }
        }
    EXPECT_LE(off * 100, int(soft.size())) << off << " pixels off by more than 8";
}

}  // namespace
