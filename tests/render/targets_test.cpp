// Render-target textures: their two ways of being drawn into, the binding
// and its references, the pool running out, a resize keeping the picture
// where it can be read back, and the binding state.
#include "render/targets.h"

#include <gtest/gtest.h>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

class RenderTargets : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        grTargetsReset();
        ASSERT_EQ(c9OpenDevice(64, 64, true), HG_OK);
        pcSetRenderSize(64, 64);
    }
    void TearDown() override {
        grTargetsReset();
        hostGfxFaults = HostGfxFaults{};
    }
    // The record's picture as the texture's level 0 holds it.
    static uint32_t texel(const RenderTargetTex* rt, uint32_t x, uint32_t y) {
        return hostGfxReadPixel(hostGfxTextureSurface(rt->texture, 0), x, y) & 0xffffffu;
    }
    // Clears whatever the record's begin bound.
    static void clearBound(uint32_t colour) {
        ASSERT_EQ(hostGfxBeginScene(), HG_OK);
        hostGfxClear(HG_CLEAR_TARGET, colour, 1.0f, 0);
        ASSERT_EQ(hostGfxEndScene(), HG_OK);
    }
};

TEST_F(RenderTargets, TheTwoWaysOfDrawingIntoATexture) {
    struct Case {
        const char* what;
        bool noRenderTextures;
        bool renderSurface;
    } cases[] = {
        {"a texture the device draws into", false, false},
        {"a managed texture fed from a lockable surface", true, true},
    };
    for (const Case& c : cases) {
        grTargetsReset();
        hostGfxFaults.renderTextureFails = c.noRenderTextures;
        RenderTargetTex* rt = nullptr;
        ASSERT_EQ(grRtCreate(32, 16, 1, 0, HG_FMT_A8R8G8B8, &rt), HG_OK) << c.what;
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->refCount, 1);
        EXPECT_NE(rt->texture, 0u);
        EXPECT_EQ(rt->renderSurface != 0, c.renderSurface) << c.what;
        EXPECT_EQ((rt->usage & HG_USAGE_RENDERTARGET) != 0, !c.renderSurface) << c.what;
        ASSERT_EQ(grBindRt(0, rt, 0), HG_OK);
        EXPECT_EQ(grBoundRt(), rt);
        EXPECT_EQ(rt->refCount, 2);
        EXPECT_EQ(pcGetRenderWidth(), 32u) << "full-screen draws fill the picture";
        EXPECT_EQ(pcGetRenderHeight(), 16u);
        clearBound(0xff00ff00u);
        ASSERT_EQ(grSetColourTarget(hostGfxBackBuffer()), HG_OK);
        EXPECT_EQ(grBoundRt(), nullptr) << "another target ends the record first";
        EXPECT_EQ(rt->refCount, 1);
        EXPECT_EQ(texel(rt, 31, 15), 0x00ff00u) << c.what << ": the picture is in the texture";
        EXPECT_EQ(rt->boundLevel, 0u) << "the level is let go at the end";
        grRtReleaseObjects(rt);
        EXPECT_EQ(rt->texture, 0u);
        EXPECT_EQ(rt->renderSurface, 0u);
        EXPECT_EQ(rt->systemCopy, 0u);
        grRtRelease(rt);
        EXPECT_EQ(grRtLiveRecords(), 0);
    }
}

TEST_F(RenderTargets, BoundTwiceWithoutAnEndHoldsThreeReferences) {
    RenderTargetTex* rt = nullptr;
    ASSERT_EQ(grRtCreate(16, 16, 1, 0, HG_FMT_X8R8G8B8, &rt), HG_OK);
    ASSERT_EQ(grRtBegin(rt, 1, 0), HG_OK);
    ASSERT_EQ(grRtBegin(rt, 1, 0), HG_OK);
    EXPECT_EQ(rt->refCount, 3);
    EXPECT_EQ(pcGetRenderWidth(), 64u) << "keep-size leaves the render size";
    EXPECT_EQ(grRtEnd(rt), HG_OK);
    EXPECT_EQ(grRtEnd(rt), HG_OK);
    EXPECT_EQ(rt->refCount, 1);
    EXPECT_EQ(grRtLiveRecords(), 1);
    EXPECT_EQ(grRtEnd(rt), HG_OK);
    EXPECT_EQ(grRtLiveRecords(), 0) << "the last reference frees the record";
}

TEST_F(RenderTargets, ARecordThatCannotBindLeavesNoneBound) {
    RenderTargetTex *a = nullptr, *b = nullptr;
    ASSERT_EQ(grRtCreate(16, 16, 1, 0, HG_FMT_X8R8G8B8, &a), HG_OK);
    ASSERT_EQ(grRtCreate(16, 16, 1, 0, HG_FMT_X8R8G8B8, &b), HG_OK);
    ASSERT_EQ(grBindRt(0, a, 0), HG_OK);
    grRtReleaseObjects(b);  // b has no texture now
    EXPECT_EQ(grBindRt(0, b, 0), HG_ERR_INVALIDCALL);
    EXPECT_EQ(grBoundRt(), nullptr);
    EXPECT_EQ(a->refCount, 1) << "the previous record was ended";
    EXPECT_EQ(b->refCount, 1) << "a failed bind takes no reference";
    EXPECT_EQ(grRtEnd(b), HG_ERR_INVALIDCALL) << "nor does an end without a texture drop one";
    EXPECT_EQ(b->refCount, 1);
    // A level the texture does not have binds nothing either.
    EXPECT_EQ(grBindRt(0, a, 5), HG_ERR_INVALIDCALL);
    EXPECT_EQ(grBoundRt(), nullptr);
}

TEST_F(RenderTargets, FailuresLeaveANullRecord) {
    RenderTargetTex* rt = reinterpret_cast<RenderTargetTex*>(this);
    // A format no texture takes: the device's error, no record.
    EXPECT_LT(grRtCreate(16, 16, 1, 0, HG_FMT_D24S8, &rt), 0);
    EXPECT_EQ(rt, nullptr);
    EXPECT_EQ(grRtLiveRecords(), 0);
    // Every record in use: out of memory, a null record.
    RenderTargetTex* all[GR_RT_RECORDS] = {};
    for (RenderTargetTex*& r : all) ASSERT_EQ(grRtCreate(4, 4, 1, 0, HG_FMT_X8R8G8B8, &r), HG_OK);
    rt = all[0];
    EXPECT_EQ(grRtCreate(4, 4, 1, 0, HG_FMT_X8R8G8B8, &rt), HG_E_OUTOFMEMORY);
    EXPECT_EQ(rt, nullptr);
    grRtRelease(all[3]);
    EXPECT_EQ(grRtCreate(4, 4, 1, 0, HG_FMT_X8R8G8B8, &rt), HG_OK) << "a freed record is taken again";
    EXPECT_EQ(grRtCreate(4, 4, 1, 0, HG_FMT_X8R8G8B8, nullptr), HG_ERR_INVALIDCALL);
}

TEST_F(RenderTargets, TheRememberedDepthGoesWithEveryColourTarget) {
    HgSurface depth = 0;
    ASSERT_EQ(hostGfxCreateDepthStencil(64, 64, HG_FMT_D24S8, &depth), HG_OK);
    ASSERT_EQ(grSetTargets(hostGfxBackBuffer(), depth), HG_OK);
    EXPECT_EQ(grRememberedDepth(), depth);
    RenderTargetTex* rt = nullptr;
    ASSERT_EQ(grRtCreate(32, 32, 1, 0, HG_FMT_X8R8G8B8, &rt), HG_OK);
    ASSERT_EQ(grBindRt(0, rt, 0), HG_OK);
    EXPECT_EQ(hostGfxGetDepthSurface(), depth);
    EXPECT_EQ(grSetDepthTarget(0), HG_OK);
    EXPECT_EQ(hostGfxGetDepthSurface(), depth) << "no device call";
    EXPECT_EQ(grSetColourTarget(hostGfxBackBuffer()), HG_OK);
    EXPECT_EQ(hostGfxGetDepthSurface(), 0u);
    // A lost device forgets the depth surface and ends the bound record.
    ASSERT_EQ(grSetDepthTarget(depth), HG_OK);
    ASSERT_EQ(grBindRt(0, rt, 0), HG_OK);
    grTargetsLost();
    EXPECT_EQ(grRememberedDepth(), 0u);
    EXPECT_EQ(grBoundRt(), nullptr);
    EXPECT_EQ(rt->refCount, 1);
    hostGfxReleaseSurface(depth);
}

// A managed record's picture survives a resize: saved to system memory, then
// written back stretched with linear filtering; a same-size resize after a
// reset leaves the saved copy alone; a default-pool texture's picture is lost.
TEST_F(RenderTargets, AResizeKeepsAManagedPictureStretched) {
    hostGfxFaults.renderTextureFails = true;
    RenderTargetTex* rt = nullptr;
    ASSERT_EQ(grRtCreate(640, 480, 1, 0, HG_FMT_A8R8G8B8, &rt), HG_OK);
    ASSERT_NE(rt->renderSurface, 0u);
    // Left half red, right half blue, drawn on the lockable surface and copied in.
    void* bits = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(hostGfxLockSurface(rt->renderSurface, &bits, &pitch), HG_OK);
    for (uint32_t y = 0; y < 480; y++)
        for (uint32_t x = 0; x < 640; x++)
            static_cast<uint32_t*>(bits)[y * (pitch / 4) + x] = x < 320 ? 0xffff0000u : 0xff0000ffu;
    ASSERT_EQ(hostGfxUnlockSurface(rt->renderSurface), HG_OK);
    ASSERT_EQ(grRtBegin(rt, 1, 0), HG_OK);
    ASSERT_EQ(grRtEnd(rt), HG_OK);
    ASSERT_EQ(texel(rt, 10, 10), 0xff0000u);

    ASSERT_EQ(grRtResize(rt, 800, 600, HG_FMT_A8R8G8B8), HG_OK);
    ASSERT_NE(rt->systemCopy, 0u);
    EXPECT_EQ(rt->width, 800u);
    EXPECT_EQ(rt->height, 600u);
    const HgTexture saved = rt->systemCopy;
    ASSERT_EQ(grRtResize(rt, 800, 600, HG_FMT_A8R8G8B8), HG_OK);
    EXPECT_EQ(rt->systemCopy, saved) << "the same size does not touch the copy";
    grRtRestoreContents(rt);
    EXPECT_EQ(texel(rt, 100, 300), 0xff0000u);
    EXPECT_EQ(texel(rt, 700, 300), 0x0000ffu);
    // Where the halves meet (at 400 of 800) the filter blends them: 399 lies
    // a tenth of the way from the last red texel to the first blue one.
    EXPECT_EQ(texel(rt, 399, 300), 0xe5001au);  // 229.5 red lands just under 230
    EXPECT_EQ(texel(rt, 400, 300), 0x1a00e5u);
    EXPECT_EQ(texel(rt, 396, 300), 0xff0000u);
    EXPECT_EQ(texel(rt, 403, 300), 0x0000ffu);

    // Only the width changed: still resampled into the new size.
    RenderTargetTex* wide = nullptr;
    ASSERT_EQ(grRtCreate(64, 32, 1, 0, HG_FMT_A8R8G8B8, &wide), HG_OK);
    ASSERT_EQ(grRtBegin(wide, 1, 0), HG_OK);
    clearBound(0xff123456u);
    ASSERT_EQ(grRtEnd(wide), HG_OK);
    ASSERT_EQ(grRtResize(wide, 128, 32, HG_FMT_A8R8G8B8), HG_OK);
    grRtRestoreContents(wide);
    EXPECT_EQ(texel(wide, 120, 30), 0x123456u);

    // A texture the device draws into keeps no copy.
    hostGfxFaults.renderTextureFails = false;
    RenderTargetTex* plain = nullptr;
    ASSERT_EQ(grRtCreate(64, 64, 1, 0, HG_FMT_A8R8G8B8, &plain), HG_OK);
    ASSERT_EQ(grRtResize(plain, 128, 128, HG_FMT_A8R8G8B8), HG_OK);
    EXPECT_EQ(plain->systemCopy, 0u);
    EXPECT_NE(plain->texture, 0u);
    EXPECT_EQ(plain->width, 128u);
}

}  // namespace
