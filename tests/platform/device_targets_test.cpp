// Render-target textures and surfaces, texture updates, dynamic buffers and
// their locks, Reset while default-pool resources live, and the helper
// library's surface loading, arithmetic and processor identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "support/drawing.h"
#include "support/reset.h"

namespace {

// Gives each test a newly opened 16 x 16 device with screen-space states. Resources are released
// by hand just where a test depends on it, mainly because live default-pool resources make a Reset
// fail.
class Targets : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        ASSERT_EQ(c9OpenDevice(16, 16, false), HG_OK);
        c9ScreenStates();
    }
    // Returns a copy of the current settings, because hostGfxResetDevice takes a pointer that can
    // be written through. The Reset then asks for the same mode.
    HostGfxPresentParams params() {
        HostGfxPresentParams pp = *hostGfxPresentParams();
        return pp;
    }
    // Takes the colour from the vertices alone, so whatever texture is bound has no say in the
    // result.
    static void selectDiffuse() {
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
        hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    }
};

// Two passes: the first paints the small texture, the second stretches it over the back buffer,
// where the two halves are read back.
TEST_F(Targets, DrawIntoATextureThenSampleIt) {
    HgTexture rt = 0;
    ASSERT_EQ(hostGfxCheckDeviceFormat(HG_DEVTYPE_HAL, HG_FMT_X8R8G8B8, HG_USAGE_RENDERTARGET, HG_FMT_A8R8G8B8), HG_OK);
    ASSERT_EQ(hostGfxCreateTexture(8, 8, 1, HG_USAGE_RENDERTARGET, HG_FMT_A8R8G8B8, HG_POOL_DEFAULT, &rt), HG_OK);
    HostGfxLevelDesc desc{};
    ASSERT_EQ(hostGfxGetLevelDesc(rt, 0, &desc), HG_OK);
    EXPECT_EQ(desc.width, 8u);
    EXPECT_EQ(desc.height, 8u);
    EXPECT_EQ(desc.format, uint32_t(HG_FMT_A8R8G8B8));
    EXPECT_EQ(desc.usage, uint32_t(HG_USAGE_RENDERTARGET));
    EXPECT_EQ(desc.pool, uint32_t(HG_POOL_DEFAULT));
    // The texture was created with one level, so level 4 does not exist.
    EXPECT_EQ(hostGfxGetLevelDesc(rt, 4, &desc), HG_ERR_INVALIDCALL);
    // Level 0 of the texture becomes the target, with no depth surface beside it.
    ASSERT_EQ(hostGfxSetRenderTarget(hostGfxTextureSurface(rt, 0), 0), HG_OK);
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, 0xff0000ffu, 1, 0);
    selectDiffuse();
    // Pixel centres lie on whole coordinates, so -0.5 to 3.5 covers columns 0 to 3 of 8. Columns 4
    // to 7 keep the blue of the clear.
    ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 3.5f, 7.5f, 0.5f, 0xffff0000u, 1), HG_OK);  // left half red
    ASSERT_EQ(hostGfxEndScene(), HG_OK);
    // The target goes back to the back buffer first, since a texture should not be drawn into and
    // sampled at the same time.
    ASSERT_EQ(hostGfxSetRenderTarget(hostGfxBackBuffer(), 0), HG_OK);
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1, 0);
    hostGfxSetTexture(0, rt);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    ASSERT_EQ(c9DrawQuad(-0.5f, -0.5f, 15.5f, 15.5f, 0.5f, 0xffffffffu, 1), HG_OK);  // 8 x 8 stretched to 16 x 16
    ASSERT_EQ(hostGfxEndScene(), HG_OK);
    // Columns 2 and 13 fall on texels 1 and 6, well away from the border between the halves, so
    // filtering cannot mix the colours. The mask drops the top byte.
    EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 2, 8) & 0xffffff, 0xff0000u);
    EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 13, 8) & 0xffffff, 0x0000ffu);
}

// The query and the creation must agree, though they refuse with different codes. R5G6B5 is fine
// as an ordinary texture and is refused just as a target, and the injected fault makes a good
// format behave the same way.
TEST_F(Targets, RenderTargetFormatsAndTheirRefusal) {
    struct Case {
        uint32_t format;
        bool fault;
        int32_t check, create;
    };
    const Case cases[] = {
        {HG_FMT_A8R8G8B8, false, HG_OK, HG_OK},
        {HG_FMT_X8R8G8B8, false, HG_OK, HG_OK},
        {HG_FMT_R5G6B5, false, HG_ERR_NOTAVAILABLE, HG_ERR_INVALIDCALL},
        {HG_FMT_A8R8G8B8, true, HG_ERR_NOTAVAILABLE, HG_ERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        hostGfxFaults.renderTargetFormatFails = c.fault;
        EXPECT_EQ(hostGfxCheckDeviceFormat(HG_DEVTYPE_HAL, HG_FMT_X8R8G8B8, HG_USAGE_RENDERTARGET, c.format), c.check);
        // Usage 0 asks about plain texturing, which the fault must leave alone.
        EXPECT_EQ(hostGfxCheckDeviceFormat(HG_DEVTYPE_HAL, HG_FMT_X8R8G8B8, 0, c.format), HG_OK) << "any use but drawing";
        HgTexture t = 0;
        EXPECT_EQ(hostGfxCreateTexture(8, 8, 1, HG_USAGE_RENDERTARGET, c.format, HG_POOL_DEFAULT, &t), c.create);
        HgSurface s = 0;
        EXPECT_EQ(hostGfxCreateRenderTarget(8, 8, c.format, 0, true, &s), c.create);
        // The releases also run for the refused rows, where the handles started as 0.
        hostGfxReleaseTexture(t);
        hostGfxReleaseSurface(s);
    }
}

// The managed-texture way: draw on a lockable surface, copy it into the level.
TEST_F(Targets, ALockableTargetIsReadAndCopiedIntoALevel) {
    HgSurface s = 0;
    // The fifth argument asks for a lockable surface; the second target passes false and its lock
    // is refused below.
    ASSERT_EQ(hostGfxCreateRenderTarget(4, 4, HG_FMT_X8R8G8B8, 0, true, &s), HG_OK);
    HgSurface unlockable = 0;
    ASSERT_EQ(hostGfxCreateRenderTarget(4, 4, HG_FMT_X8R8G8B8, 0, false, &unlockable), HG_OK);
    ASSERT_EQ(hostGfxSetRenderTarget(s, 0), HG_OK);
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, 0xff00ff00u, 1, 0);
    ASSERT_EQ(hostGfxEndScene(), HG_OK);
    void* bits = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(hostGfxLockSurface(s, &bits, &pitch), HG_OK);
    // With four pixels to a row, element 5 is pixel (1, 1), which shows that the lock sees what
    // the clear drew.
    EXPECT_EQ(static_cast<uint32_t*>(bits)[5], 0xff00ff00u);
    // One pixel is changed by hand, so the copied level has to show both the drawn colour and the
    // written one.
    static_cast<uint32_t*>(bits)[0] = 0xff123456u;
    ASSERT_EQ(hostGfxUnlockSurface(s), HG_OK);
    EXPECT_EQ(hostGfxLockSurface(unlockable, &bits, &pitch), HG_ERR_INVALIDCALL);
    HgTexture t = 0;
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_X8R8G8B8, HG_POOL_MANAGED, &t), HG_OK);
    ASSERT_EQ(hostGfxCopyRects(s, hostGfxTextureSurface(t, 0)), HG_OK);
    EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(t, 0), 0, 0), 0xff123456u);
    EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(t, 0), 3, 3), 0xff00ff00u);
    // The lockable surface stops being the target before it is released.
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
    // A stand-alone target lives in the default pool: Reset waits for it.
    HostGfxPresentParams pp = params();
    EXPECT_EQ(hostGfxResetDevice(&pp), HG_ERR_INVALIDCALL);
    hostGfxReleaseSurface(s);
    hostGfxReleaseSurface(unlockable);
    // The managed texture t is still alive here, so it does not hold the Reset up; the two targets
    // did.
    EXPECT_EQ(hostGfxResetDevice(&pp), HG_OK);
}

// Follows the changed mark on the source: a lock or hostGfxAddDirtyRect sets it, and an update
// copies and then clears it. Without the mark an update copies nothing, even when the destination
// differs.
TEST_F(Targets, UpdateTextureCopiesWhatChangedSinceTheLastUpdate) {
    HgTexture sys = 0, dst = 0;
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_SYSTEMMEM, &sys), HG_OK);
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &dst), HG_OK);
    // Writes one colour into all 16 pixels. The lock also marks the source as changed, so each
    // call makes the next update copy.
    auto fill = [&](uint32_t c) {
        void* bits;
        uint32_t pitch;
        ASSERT_EQ(hostGfxLockTexture(sys, 0, &bits, &pitch), HG_OK);
        for (int i = 0; i < 16; i++) static_cast<uint32_t*>(bits)[i] = c;
        ASSERT_EQ(hostGfxUnlockTexture(sys, 0), HG_OK);
    };
    // Pixel (1, 1) is element 1 x 4 + 1 = 5, the one overwritten in the destination further down.
    auto shown = [&] { return hostGfxReadPixel(hostGfxTextureSurface(dst, 0), 1, 1); };
    fill(0xff111111u);
    ASSERT_EQ(hostGfxUpdateTexture(sys, dst), HG_OK);
    EXPECT_EQ(shown(), 0xff111111u);
    // The destination changed on its own; an update from an unchanged source leaves it.
    void* bits;
    uint32_t pitch;
    ASSERT_EQ(hostGfxLockTexture(dst, 0, &bits, &pitch), HG_OK);
    static_cast<uint32_t*>(bits)[5] = 0xff999999u;
    ASSERT_EQ(hostGfxUnlockTexture(dst, 0), HG_OK);
    // The source has not been locked since the last update, so the 0xff999999 written into the
    // destination must stay.
    ASSERT_EQ(hostGfxUpdateTexture(sys, dst), HG_OK);
    EXPECT_EQ(shown(), 0xff999999u);
    // A null rectangle marks the whole texture; the source's pixels are still 0xff111111.
    ASSERT_EQ(hostGfxAddDirtyRect(sys, nullptr), HG_OK);
    ASSERT_EQ(hostGfxUpdateTexture(sys, dst), HG_OK);
    EXPECT_EQ(shown(), 0xff111111u) << "marked dirty, the whole texture goes";
    fill(0xff222222u);
    ASSERT_EQ(hostGfxUpdateTexture(sys, dst), HG_OK);
    EXPECT_EQ(shown(), 0xff222222u) << "a lock marks the texture changed";
    EXPECT_EQ(hostGfxUpdateTexture(dst, sys), HG_ERR_INVALIDCALL) << "the source is the system-memory one";
    HgTexture other = 0;
    ASSERT_EQ(hostGfxCreateTexture(8, 8, 1, 0, HG_FMT_A8R8G8B8, HG_POOL_MANAGED, &other), HG_OK);
    // An update does not scale, so 4 x 4 into 8 x 8 is refused, and it does not convert formats
    // either.
    EXPECT_EQ(hostGfxUpdateTexture(sys, other), HG_ERR_INVALIDCALL) << "sizes differ";
    HgTexture wrongFormat = 0;
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_X8R8G8B8, HG_POOL_MANAGED, &wrongFormat), HG_OK);
    EXPECT_EQ(hostGfxUpdateTexture(sys, wrongFormat), HG_ERR_INVALIDCALL) << "formats differ";
    EXPECT_EQ(hostGfxAddDirtyRect(0, nullptr), HG_ERR_INVALIDCALL);
}

// The renderer's dynamic buffers: default pool, dynamic and write-only, no vertex format.
TEST_F(Targets, DynamicBuffersLockByTheirFlagsAndHoldUpAReset) {
    HgBuffer vb = 0, ib = 0, plain = 0;
    // 98304 bytes hold 4096 vertices of 24 bytes, and the index buffer's 8192 bytes hold 4096
    // indices of two bytes.
    ASSERT_EQ(hostGfxCreateVertexBufferEx(98304, HG_USAGE_DYNAMIC | HG_USAGE_WRITEONLY, 0, HG_POOL_DEFAULT, &vb), HG_OK);
    ASSERT_EQ(hostGfxCreateIndexBufferEx(8192, HG_USAGE_DYNAMIC | HG_USAGE_WRITEONLY, HG_POOL_DEFAULT, &ib), HG_OK);
    ASSERT_EQ(hostGfxCreateVertexBuffer(64, &plain), HG_OK);
    HgBuffer refused = 0;
    // A dynamic buffer has to live in the default pool, so the managed one is refused.
    EXPECT_EQ(hostGfxCreateVertexBufferEx(64, HG_USAGE_DYNAMIC, 0, HG_POOL_MANAGED, &refused), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxCreateVertexBufferEx(64, 0, 0, HG_POOL_SYSTEMMEM + 1, &refused), HG_ERR_INVALIDCALL) << "no such pool";
    struct Case {
        const char* name;
        HgBuffer* b;
        uint32_t offset, bytes, flags;
        int32_t want;
    };
    // The end is checked to the byte: 98280 + 24 = 98304 just fits, 98280 + 25 = 98305 does not.
    // The discard and no-overwrite flags need a buffer created as dynamic, and plain was not.
    const Case cases[] = {
        {"append without overwriting", &vb, 24 * 10, 24 * 4, HG_LOCK_NOOVERWRITE, HG_OK},
        {"the last vertex exactly", &vb, 98304 - 24, 24, HG_LOCK_NOOVERWRITE, HG_OK},
        {"one byte past the end", &vb, 98304 - 24, 25, HG_LOCK_NOOVERWRITE, HG_ERR_INVALIDCALL},
        {"swap from the start", &vb, 0, 24 * 4, 0, HG_OK},
        {"discard the index buffer", &ib, 0, 2 * 6, HG_LOCK_DISCARD, HG_OK},
        {"read a write-only buffer", &ib, 0, 2, HG_LOCK_READONLY, HG_ERR_INVALIDCALL},
        {"no-overwrite on a static buffer", &plain, 0, 12, HG_LOCK_NOOVERWRITE, HG_ERR_INVALIDCALL},
        {"discard on a static buffer", &plain, 0, 12, HG_LOCK_DISCARD, HG_ERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        // Starts as null for each row, so a refused lock can be seen to hand out no pointer.
        void* p = nullptr;
        EXPECT_EQ(hostGfxLockBufferEx(*c.b, c.offset, c.bytes, c.flags, &p), c.want) << c.name;
        if (c.want == HG_OK) {
            EXPECT_NE(p, nullptr) << c.name;
            EXPECT_EQ(hostGfxUnlockBuffer(*c.b), HG_OK) << c.name;
        } else {
            EXPECT_EQ(p, nullptr) << c.name;
        }
    }
    // The fault is a count, not a switch: 1 makes one lock fail, and the same call then succeeds.
    hostGfxFaults.lockFailures = 1;
    void* p = nullptr;
    EXPECT_EQ(hostGfxLockBufferEx(ib, 0, 2, HG_LOCK_DISCARD, &p), HG_ERR_INVALIDCALL) << "the injected failure";
    EXPECT_EQ(hostGfxLockBufferEx(ib, 0, 2, HG_LOCK_DISCARD, &p), HG_OK) << "the next lock succeeds";
    EXPECT_EQ(hostGfxUnlockBuffer(ib), HG_OK);

    // Reset is refused while any default-pool buffer lives, so the two dynamic ones are released
    // one at a time; plain stays alive through the one that succeeds.
    HostGfxPresentParams pp = params();
    EXPECT_EQ(hostGfxResetDevice(&pp), HG_ERR_INVALIDCALL) << "two dynamic buffers live";
    hostGfxReleaseBuffer(vb);
    EXPECT_EQ(hostGfxResetDevice(&pp), HG_ERR_INVALIDCALL) << "the index buffer still lives";
    hostGfxReleaseBuffer(ib);
    EXPECT_EQ(hostGfxResetDevice(&pp), HG_OK) << "a managed buffer does not hold a Reset up";
}

// A match's models take hundreds of buffers at once (64 left the persons,
// loaded after the stadium, without theirs: their bodies never drew). The
// pool fills to its size, refuses the next with nothing handed out, and a
// released buffer's place is taken again.
TEST_F(Targets, TheBufferPoolHoldsEveryBufferUpToItsSizeAndReusesReleasedOnes) {
    // Kept in creation order, since places 100 and 101 are picked from it later.
    std::vector<HgBuffer> live;
    // Vertex and index buffers alternate and together fill kHgBuffers places, so both kinds draw
    // on one pool.
    for (int i = 0; i < kHgBuffers; i++) {
        HgBuffer b = 0;
        const int32_t rc = i % 2 ? hostGfxCreateIndexBuffer(6, &b) : hostGfxCreateVertexBuffer(24, &b);
        ASSERT_EQ(rc, HG_OK) << "buffer " << i;
        ASSERT_NE(b, 0u) << "buffer " << i;
        live.push_back(b);
    }
    // std::unique finds equal neighbours only, hence the sorted copy; it returns the end when no
    // handle occurs twice.
    std::vector<HgBuffer> sorted = live;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "every buffer its own";
    // Starts as 7, so the 0 afterwards proves that the refused call wrote it.
    HgBuffer more = 7;
    EXPECT_EQ(hostGfxCreateIndexBuffer(6, &more), HG_E_OUTOFMEMORY);
    EXPECT_EQ(more, 0u) << "nothing handed out";
    // Place 100 was a vertex buffer and 101 an index buffer. Each is taken again by the other
    // kind, so a place must not keep its old kind or size.
    const HgBuffer first = live[100], second = live[101];
    hostGfxReleaseBuffer(first);
    hostGfxReleaseBuffer(second);
    // Refused before a place is taken: an empty buffer and one with nowhere to go.
    HgBuffer empty = 7;
    // Had this refused call or the next one used up a place, the one-byte buffer below could not
    // get the handle of first.
    EXPECT_EQ(hostGfxCreateVertexBuffer(0, &empty), HG_ERR_INVALIDCALL);
    EXPECT_EQ(empty, 0u);
    EXPECT_EQ(hostGfxCreateIndexBuffer(6, nullptr), HG_ERR_INVALIDCALL);
    HgBuffer one = 0;
    ASSERT_EQ(hostGfxCreateIndexBuffer(1, &one), HG_OK) << "the smallest buffer";
    EXPECT_EQ(one, first) << "the first free place";
    HgBuffer again = 0;
    ASSERT_EQ(hostGfxCreateVertexBuffer(24, &again), HG_OK) << "a released place is free again";
    EXPECT_EQ(again, second) << "the next free place";
    void* p = nullptr;
    // This place held a 6-byte index buffer before; all 24 bytes of the new vertex buffer must be
    // usable.
    ASSERT_EQ(hostGfxLockBuffer(again, 0, 24, &p), HG_OK);
    ASSERT_NE(p, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(p);
    EXPECT_EQ(std::count(bytes, bytes + 24, uint8_t(0)), 24) << "a new buffer starts cleared";
    EXPECT_EQ(hostGfxUnlockBuffer(again), HG_OK);
    for (HgBuffer b : live) hostGfxReleaseBuffer(b);  // the two places again, now the new buffers
}

// --- the helper library ---

TEST_F(Targets, LoadSurfaceResamplesAndConverts) {
    // 640 x 480 to 800 x 600, linear: a horizontal ramp stays a ramp.
    std::vector<uint32_t> big(640 * 480);
    // Red rises from 0 at x = 0 to 639 x 255 / 639 = 255 in the last column; odd rows add full
    // blue.
    for (uint32_t y = 0; y < 480; y++)
        for (uint32_t x = 0; x < 640; x++) big[y * 640 + x] = 0xff000000u | (x * 255 / 639) << 16 | (y & 1 ? 0xff : 0);
    HgTexture t = 0;
    ASSERT_EQ(hostGfxCreateTexture(800, 600, 1, 0, HG_FMT_X8R8G8B8, HG_POOL_SYSTEMMEM, &t), HG_OK);
    HgSurface s = hostGfxTextureSurface(t, 0);
    // The source pitch is in bytes, four per pixel, and the palette is null because the source
    // holds plain colours.
    ASSERT_EQ(hostGfxLoadSurfaceFromMemory(s, big.data(), HG_FMT_A8R8G8B8, 640 * 4, nullptr, 640, 480, HG_FILTER_LINEAR),
              HG_OK);
    EXPECT_EQ(hostGfxReadPixel(s, 0, 0) >> 16 & 255, 0u);
    EXPECT_EQ(hostGfxReadPixel(s, 799, 0) >> 16 & 255, 255u);
    // Pixel 400's centre is source x 319.9: between 127 and 128 of the ramp.
    uint32_t mid = hostGfxReadPixel(s, 400, 300) >> 16 & 255;
    // One step either way of 127 is left for rounding.
    EXPECT_GE(mid, 126u);
    EXPECT_LE(mid, 128u);
    // Rows alternate blue 0 / 255 in the source: a resampled row mixes its neighbours.
    uint32_t blue = hostGfxReadPixel(s, 10, 301) & 255;
    // Row 301 has its centre at 301.5 x 0.8 - 0.5 = 240.7 in the source: 0.3 of row 240 without
    // blue and 0.7 of row 241 with 255, about 178.
    EXPECT_GT(blue, 0u);
    EXPECT_LT(blue, 255u);
    // The stretched ramp may repeat a value but must not step back anywhere along the row.
    for (uint32_t x = 1; x < 800; x++)
        ASSERT_GE(hostGfxReadPixel(s, x, 10) >> 16 & 255, hostGfxReadPixel(s, x - 1, 10) >> 16 & 255) << x;
    // Past the last texel's centre the edge texel holds: black | white to 8 x 8 keeps pure ends.
    const uint32_t two[4] = {0xff000000u, 0xffffffffu, 0xff000000u, 0xffffffffu};
    // Column 1 lies at 1.5 / 4 - 0.5 = -0.125, before the first texel's centre, and column 6 at
    // 1.125, past the second's. So two columns at each side stay pure, and just 2 to 5 mix.
    HgTexture eight = 0;
    ASSERT_EQ(hostGfxCreateTexture(8, 8, 1, 0, HG_FMT_X8R8G8B8, HG_POOL_SYSTEMMEM, &eight), HG_OK);
    HgSurface es = hostGfxTextureSurface(eight, 0);
    ASSERT_EQ(hostGfxLoadSurfaceFromMemory(es, two, HG_FMT_A8R8G8B8, 8, nullptr, 2, 2, HG_FILTER_LINEAR), HG_OK);
    for (uint32_t y = 0; y < 8; y++) {
        EXPECT_EQ(hostGfxReadPixel(es, 0, y), 0xff000000u) << y;
        EXPECT_EQ(hostGfxReadPixel(es, 1, y), 0xff000000u) << y;
        EXPECT_EQ(hostGfxReadPixel(es, 6, y), 0xffffffffu) << y;
        EXPECT_EQ(hostGfxReadPixel(es, 7, y), 0xffffffffu) << y;
    }
    // The same edge rule downwards. The source is one texel wide, so any column would do for the
    // check.
    const uint32_t tall[2] = {0xff0000ffu, 0xffff0000u};
    ASSERT_EQ(hostGfxLoadSurfaceFromMemory(es, tall, HG_FMT_A8R8G8B8, 4, nullptr, 1, 2, HG_FILTER_LINEAR), HG_OK);
    EXPECT_EQ(hostGfxReadPixel(es, 3, 0), 0xff0000ffu);
    EXPECT_EQ(hostGfxReadPixel(es, 3, 7), 0xffff0000u);

    // Palette source into a 16-bit texture, nearest texel.
    uint32_t palette[256] = {};
    // Just entries 1 and 2 have a colour; a wrong index would mostly read as 0.
    palette[1] = 0xffff0000u;
    palette[2] = 0xff00ff00u;
    const uint8_t idx[4] = {1, 2, 2, 1};
    HgTexture small = 0;
    ASSERT_EQ(hostGfxCreateTexture(4, 4, 1, 0, HG_FMT_R5G6B5, HG_POOL_MANAGED, &small), HG_OK);
    HgSurface ss = hostGfxTextureSurface(small, 0);
    ASSERT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 2, palette, 2, 2, HG_FILTER_POINT), HG_OK);
    // From 2 x 2 to 4 x 4 each texel covers a 2 x 2 block, so (0, 0), (2, 0) and (3, 3) show the
    // indices 1, 2 and 1. Full red and green pass through 5-6-5 bits unchanged, and the missing
    // alpha reads as 0xff.
    EXPECT_EQ(hostGfxReadPixel(ss, 0, 0), 0xffff0000u);
    EXPECT_EQ(hostGfxReadPixel(ss, 2, 0), 0xff00ff00u);
    EXPECT_EQ(hostGfxReadPixel(ss, 3, 3), 0xffff0000u);
    // Alpha survives into a format that keeps it.
    HgTexture alpha = 0;
    ASSERT_EQ(hostGfxCreateTexture(2, 2, 1, 0, HG_FMT_A4R4G4B4, HG_POOL_MANAGED, &alpha), HG_OK);
    const uint32_t half[4] = {0x80ff0000u, 0xff00ff00u, 0x000000ffu, 0xf0102030u};
    HgSurface as = hostGfxTextureSurface(alpha, 0);
    // Source and level have the same size, so no filter is needed and each pixel is converted by
    // itself.
    ASSERT_EQ(hostGfxLoadSurfaceFromMemory(as, half, HG_FMT_A8R8G8B8, 8, nullptr, 2, 2, HG_FILTER_NONE), HG_OK);
    EXPECT_EQ(hostGfxReadPixel(as, 0, 0) >> 24, 0x88u);  // 0x8 in four bits
    EXPECT_EQ(hostGfxReadPixel(as, 1, 0) >> 24, 0xffu);
    EXPECT_EQ(hostGfxReadPixel(as, 0, 1) >> 24, 0x00u);
    // The colour stays although its alpha is 0: the conversion does not multiply one by the other.
    EXPECT_EQ(hostGfxReadPixel(as, 0, 1) & 0xff, 0xffu);
    EXPECT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 2, nullptr, 2, 2, HG_FILTER_POINT), HG_ERR_INVALIDCALL)
        << "a palette source needs its palette";
    // Two one-byte indices need a pitch of at least 2.
    EXPECT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 1, palette, 2, 2, HG_FILTER_POINT), HG_ERR_INVALIDCALL)
        << "rows narrower than the width";
    // The call is otherwise the valid one from above, so the unknown filter value 9 alone causes
    // the refusal.
    EXPECT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 2, palette, 2, 2, 9), HG_ERR_INVALIDCALL);
    EXPECT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 2, palette, 2, 0, HG_FILTER_POINT), HG_ERR_INVALIDCALL)
        << "no rows";
    EXPECT_EQ(hostGfxLoadSurfaceFromMemory(ss, idx, HG_FMT_P8, 2, palette, 0, 2, HG_FILTER_POINT), HG_ERR_INVALIDCALL)
        << "no columns";
}

TEST(HelperMath, MatricesVectorsAndQuaternions) {
    // The upper left corner gives 0 x 0 - 2 x -1 = 2, times the 4 on the diagonal makes the
    // determinant 8. The last row holds the shift (5, 6, 7).
    const float m[16] = {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    float inv[16], det = 0, back[16];
    ASSERT_NE(hostGfxMatrixInverse(inv, &det, m), nullptr);
    EXPECT_FLOAT_EQ(det, 8.0f);
    hostGfxMatrixMultiply(back, m, inv);
    // i % 5 == 0 picks elements 0, 5, 10 and 15, the diagonal of a 4 x 4 matrix.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(back[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-6f) << i;
    // A matrix with every element in use, both ways round.
    const float dense[16] = {2, -1, 0.5f, 3, 1, 4, -2, 0.25f, -3, 0.5f, 5, 1, 0.75f, 2, -1, 6};
    float dinv[16], prod1[16], prod2[16];
    // The determinant is optional: null is passed here.
    ASSERT_NE(hostGfxMatrixInverse(dinv, nullptr, dense), nullptr);
    hostGfxMatrixMultiply(prod1, dense, dinv);
    hostGfxMatrixMultiply(prod2, dinv, dense);
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(prod1[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << i;
        EXPECT_NEAR(prod2[i], i % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << i;
    }
    // The second row is twice the first, so the determinant is 0 and there is no inverse. The
    // answer is null and the output keeps its old contents.
    const float singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1};
    float untouched[16] = {9};
    EXPECT_EQ(hostGfxMatrixInverse(untouched, &det, singular), nullptr);
    EXPECT_FLOAT_EQ(untouched[0], 9.0f);
    // Row vectors: a point through a then b is a point through a x b.
    const float a[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    float ab[16];
    // The last row of a is the point (1, 2, 3, 1), so the last row of the product is that point
    // sent through m: (3, 8, 19).
    hostGfxMatrixMultiply(ab, a, m);
    EXPECT_FLOAT_EQ(ab[12], 1 * 0 + 2 * -1 + 0 + 5);  // (1, 2, 3, 1) through m: x = 2 x -1 + 5
    EXPECT_FLOAT_EQ(ab[13], 1 * 2 + 6);
    EXPECT_FLOAT_EQ(ab[14], 3 * 4 + 7);

    const float v[3] = {3, 0, -4}, zero[3] = {0, 0, 0};
    float n[3];
    // The length is 5, so 3 becomes 0.6 and -4 becomes -0.8.
    hostGfxVec3Normalize(n, v);
    EXPECT_FLOAT_EQ(n[0], 0.6f);
    EXPECT_FLOAT_EQ(n[2], -0.8f);
    // A zero vector has no direction and gives zero instead of a division by zero; n still held
    // 0.6 before the call.
    hostGfxVec3Normalize(n, zero);
    EXPECT_EQ(n[0], 0.0f);

    // A quarter turn about z twice is a half turn; halfway between none and a half turn is a quarter.
    const float s = std::sqrt(0.5f);
    const float quarter[4] = {0, 0, s, s}, none[4] = {0, 0, 0, 1};
    float half[4], mid[4], rot[16];
    // z = s x s + s x s = 1 and w = s x s - s x s = 0, which is the half turn.
    hostGfxQuaternionMultiply(half, quarter, quarter);
    EXPECT_NEAR(half[2], 1.0f, 1e-6f);
    EXPECT_NEAR(half[3], 0.0f, 1e-6f);
    hostGfxQuaternionSlerp(mid, none, half, 0.5f);
    EXPECT_NEAR(mid[2], s, 1e-6f);
    EXPECT_NEAR(mid[3], s, 1e-6f);
    hostGfxMatrixFromQuaternion(rot, quarter);
    // (1, 0, 0) turns to (0, 1, 0): row 0 of the matrix.
    EXPECT_NEAR(rot[0], 0.0f, 1e-6f);
    EXPECT_NEAR(rot[1], 1.0f, 1e-6f);
    const float tilted[4] = {0, 0, 2, 2};
    float unit[4];
    // The length is the root of 8, about 2.828, and 2 / 2.828 is s again.
    hostGfxQuaternionNormalize(unit, tilted);
    EXPECT_NEAR(unit[2], s, 1e-6f);
    // Turns compose in order: about x then about z differs from z then x.
    const float aboutX[4] = {s, 0, 0, s};
    float xz[4], zx[4], mxz[16], mx[16], mz[16], prod[16];
    // The first argument is the turn applied first, in the same order as the matrix product with
    // row vectors.
    hostGfxQuaternionMultiply(xz, aboutX, quarter);
    hostGfxQuaternionMultiply(zx, quarter, aboutX);
    // The two products differ in the sign of y, -0.5 against 0.5, so the sum is about 1.
    EXPECT_GT(std::fabs(xz[0] - zx[0]) + std::fabs(xz[1] - zx[1]) + std::fabs(xz[2] - zx[2]), 0.5f);
    hostGfxMatrixFromQuaternion(mxz, xz);
    hostGfxMatrixFromQuaternion(mx, aboutX);
    hostGfxMatrixFromQuaternion(mz, quarter);
    hostGfxMatrixMultiply(prod, mx, mz);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(mxz[i], prod[i], 1e-6f) << i;
    // Two turns about tilted axes: the product's matrix is the matrices' product.
    float qa[4] = {0.3f, -0.5f, 0.2f, 0.7f}, qb[4] = {-0.6f, 0.1f, 0.4f, 0.3f}, qab[4], ma[16], mb[16], mab[16], mm[16];
    // Output and input are the same array, so the function must read the length before it
    // overwrites a component. Unit length also matters for the matrices made from these two.
    hostGfxQuaternionNormalize(qa, qa);
    hostGfxQuaternionNormalize(qb, qb);
    hostGfxQuaternionMultiply(qab, qa, qb);
    hostGfxMatrixFromQuaternion(ma, qa);
    hostGfxMatrixFromQuaternion(mb, qb);
    hostGfxMatrixFromQuaternion(mab, qab);
    hostGfxMatrixMultiply(mm, ma, mb);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(mab[i], mm[i], 1e-5f) << i;
    // Confirms that normalising in place really left qa at length 1.
    float len = 0;
    for (float x : qa) len += x * x;
    EXPECT_NEAR(len, 1.0f, 1e-6f);
}

TEST(HelperCpu, VendorAndTheVectorBitUnlessForcedPlain) {
    HostCpuInfo real = hostCpuIdentify();
    ASSERT_TRUE(real.hasCpuid) << "every x86-64 processor has the instruction";
    // The processor returns its vendor name as three registers of four characters.
    EXPECT_EQ(std::strlen(real.vendor), 12u);
    EXPECT_TRUE(real.sse) << "x86-64 always has the streaming vector instructions";
    // The switch is global, so it is on for a single call and off again before the checks; later
    // tests then see the real processor.
    gHostCpuForcePlain = true;
    HostCpuInfo plain = hostCpuIdentify();
    gHostCpuForcePlain = false;
    EXPECT_FALSE(plain.sse);
    EXPECT_STREQ(plain.vendor, "");
}

TEST(HelperAssembler, RefusesWhenSwitchedOffAndPassesErrorsOn) {
    c9Reset();
    const char text[] = "vs.1.1\nm4x4 oPos,v0,c58\n";
    HgVpProgram p;
    char err[80];
    // The length is passed without the closing zero, hence sizeof text - 1; this text must
    // assemble so that the failure below can be put down to the switch.
    EXPECT_EQ(hostGfxAssembleShader(text, sizeof text - 1, 2, &p, err, sizeof err), HG_OK);
    EXPECT_EQ(hostGfxAssembleShader("vs.1.1\nnop\n", 11, 2, &p, err, sizeof err), HG_ERR_INVALIDCALL);
    EXPECT_STREQ(err, "line 2: unknown instruction 'nop'");
    hostGfxFaults.assembleFails = true;
    EXPECT_EQ(hostGfxAssembleShader(text, sizeof text - 1, 2, &p, err, sizeof err), HG_ERR_INVALIDCALL);
    EXPECT_STREQ(err, "line 1: the assembler is unavailable");
    // Faults are global, so the assembler is switched on again for whatever runs next.
    hostGfxFaults.assembleFails = false;
}

}  // namespace
