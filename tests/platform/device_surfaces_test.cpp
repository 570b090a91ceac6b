// New surfaces start cleared, also in a slot a released one left dirty.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {
// ASSERT_EQ needs a function returning void, and a failure leaves this helper but not the test
// that called it.
void openDevice() {
    c9Reset();
    ASSERT_EQ(c9OpenDevice(16, 16, true), HG_OK);
}
}  // namespace

TEST(DeviceSurfaces, NewSurfacesStartClearedEvenInAReusedSlot) {
    struct Case {
        const char* name;
        uint32_t format;
        uint32_t bytesPerPixel;
    };
    const Case cases[] = {{"A8R8G8B8", HG_FMT_A8R8G8B8, 4}, {"R5G6B5 bytes", HG_FMT_R5G6B5, 2}, {"P8 bytes", HG_FMT_P8, 1}};
    for (const Case& c : cases) {
        openDevice();
        // Round 0 fills the surface with 0xa5 and releases it, so round 1 would find those bytes
        // if a reused slot were not cleared.
        for (int round = 0; round < 2; round++) {
            HgTexture t = 0;
            ASSERT_EQ(hostGfxCreateTexture(32, 32, 1, 0, c.format, HG_POOL_MANAGED, &t), HG_OK) << c.name;
            void* bits;
            uint32_t pitch;
            ASSERT_EQ(hostGfxLockTexture(t, 0, &bits, &pitch), HG_OK);
            const auto* b = static_cast<const uint8_t*>(bits);
            size_t nonZero = 0;
            // Walks the level as one packed block, 4096 bytes for A8R8G8B8 and 1024 for P8, so it
            // relies on rows without padding.
            for (size_t i = 0; i < size_t(32) * 32 * c.bytesPerPixel; i++) nonZero += b[i] != 0;
            EXPECT_EQ(nonZero, 0u) << c.name << ", round " << round;
            std::memset(bits, 0xa5, size_t(32) * 32 * c.bytesPerPixel);  // dirty for the next round
            ASSERT_EQ(hostGfxUnlockTexture(t, 0), HG_OK);
            hostGfxReleaseTexture(t);
        }
    }
}

TEST(DeviceSurfaces, NewDepthSurfacesStartFarWithNoStencil) {
    openDevice();
    for (int round = 0; round < 2; round++) {
        HgSurface d = 0;
        ASSERT_EQ(hostGfxCreateDepthStencil(16, 16, HG_FMT_D24S8, &d), HG_OK);
        EXPECT_EQ(hostGfxReadStencil(d, 3, 3), 0) << "round " << round;
        // Dirty its stencil through a clear, then let the slot go.
        HgSurface back = hostGfxGetRenderTarget();
        // The clear works on the bound depth surface, so d is bound beside the current target
        // first.
        ASSERT_EQ(hostGfxSetRenderTarget(back, d), HG_OK);
        ASSERT_EQ(hostGfxClear(HG_CLEAR_STENCIL, 0, 1.0f, 0x5a), HG_OK);
        EXPECT_EQ(hostGfxReadStencil(d, 3, 3), 0x5a);
        // Binds the automatic depth surface again before d is released, so the device does not go
        // on using a freed slot.
        ASSERT_EQ(hostGfxSetRenderTarget(back, hostGfxAutoDepth()), HG_OK);
        hostGfxReleaseSurface(d);
    }
}
