// The screen read-back: where on the back buffer a logical rectangle reads,
// the texels it gives, and a failing device step leaving the buffer alone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "render/capture.h"
#include "support/device.h"
#include "support/reset.h"

namespace {

class CaptureRect : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void TearDown() override { hostGfxReset(); }
    // Paints a block of the current render target through a viewport.
    static void block(uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t argb) {
        const HostGfxViewport full = hostGfxGetViewport();
        HostGfxViewport vp{x, y, w, h, 0.0f, 1.0f};
        hostGfxSetViewport(&vp);
        hostGfxClear(HG_CLEAR_TARGET, argb, 1.0f, 0);
        hostGfxSetViewport(&full);
    }
};

// The whole screen on a back buffer twice its size reads columns 1..1024 and
// rows 1..896: the first column and row are skipped, the last ones repeat.
TEST_F(CaptureRect, WholeScreenOnADoubleBackBufferStartsOnePixelIn) {
    c9SmallDevice(1024, 896);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    block(0, 0, 1, 896, 0xffff0000u);     // red in column 0 only
    block(1023, 0, 1, 896, 0xff00ff00u);  // green in the last column
    block(0, 0, 1024, 1, 0xff0000ffu);    // blue in row 0 only
    block(0, 895, 1024, 1, 0xff0000ffu);  // and in the last row
    const float rect[4] = {0, 0, 512, 448};
    std::vector<uint8_t> out(512 * 448 * 4, 0x55);
    grCaptureScreenRect(out.data(), rect);
    auto at = [&](int x, int y) { return out.data() + (size_t(y) * 512 + x) * 4; };
    EXPECT_EQ(at(0, 250)[0], 0) << "column 0 is not read";
    EXPECT_EQ(at(511, 250)[1], 255) << "the last column is read twice";
    EXPECT_EQ(at(510, 250)[1], 0);
    EXPECT_EQ(at(300, 0)[2], 0) << "row 0 is not read";
    EXPECT_EQ(at(300, 447)[2], 255) << "the last row is read twice";
    for (size_t i = 3; i < out.size(); i += 4) ASSERT_EQ(out[i], 128) << "texel " << i / 4;
}

// At the screen's own size the rectangle starts one pixel right and down of
// its logical place; the colour comes out red, green, blue, and alpha is 128
// whatever the target holds.
TEST_F(CaptureRect, SmallRectangleAtTheScreensSize) {
    c9SmallDevice(512, 448);
    hostGfxClear(HG_CLEAR_TARGET, 0x00102030u, 1.0f, 0);
    block(0, 0, 9, 448, 0x00ffffffu);  // white up to column 8
    block(0, 0, 512, 9, 0x00ffffffu);  // and up to row 8
    const float rect[4] = {8, 8, 3, 3};
    uint8_t out[3 * 3 * 4];
    std::memset(out, 0x55, sizeof out);
    grCaptureScreenRect(out, rect);
    const uint8_t colour[4] = {0x10, 0x20, 0x30, 128};
    for (int i = 0; i < 9; i++) EXPECT_EQ(std::memcmp(out + i * 4, colour, 4), 0) << "texel " << i;
}

// Each failing step ends the capture with the buffer untouched and no
// surface left behind.
TEST_F(CaptureRect, AFailingDeviceStepLeavesTheBufferAndReleasesTheSurface) {
    struct Case { const char* what; bool image, copy, lock; };
    const Case cases[] = {
        {"image surface", true, false, false},
        {"surface copy", false, true, false},
        {"lock", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        c9SmallDevice(512, 448);
        hostGfxClear(HG_CLEAR_TARGET, 0xff808080u, 1.0f, 0);
        const int surfaces = hostGfxLiveImageSurfaces();
        hostGfxFaults.imageSurfaceFails = c.image;
        hostGfxFaults.surfaceCopyFails = c.copy;
        hostGfxFaults.surfaceLockFails = c.lock;
        const float rect[4] = {0, 0, 4, 4};
        uint8_t out[4 * 4 * 4];
        std::memset(out, 0x55, sizeof out);
        grCaptureScreenRect(out, rect);
        for (uint8_t b : out) ASSERT_EQ(b, 0x55);
        EXPECT_EQ(hostGfxLiveImageSurfaces(), surfaces);
        hostGfxFaults = HostGfxFaults{};
    }
    // And with nothing failing the same capture reads the grey.
    c9Reset();
    c9SmallDevice(512, 448);
    hostGfxClear(HG_CLEAR_TARGET, 0xff808080u, 1.0f, 0);
    const int surfaces = hostGfxLiveImageSurfaces();
    const float rect[4] = {0, 0, 4, 4};
    uint8_t out[4 * 4 * 4];
    grCaptureScreenRect(out, rect);
    EXPECT_EQ(out[0], 0x80);
    EXPECT_EQ(out[3], 128);
    EXPECT_EQ(hostGfxLiveImageSurfaces(), surfaces);
}

// The surface load's rectangle: past the edge repeats it, wholly outside or
// empty is refused.
TEST_F(CaptureRect, SurfaceLoadRectangles) {
    c9SmallDevice(8, 8);
    hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
    block(7, 7, 1, 1, 0xffffffffu);
    HgSurface img = 0;
    ASSERT_EQ(hostGfxCreateImageSurface(2, 2, HG_FMT_A8R8G8B8, &img), HG_OK);
    struct Case { int32_t r[4]; int32_t result; uint32_t bottomRight; };
    const Case cases[] = {
        {{7, 7, 9, 9}, HG_OK, 0xffffffffu},   // one texel in, the rest repeat it
        {{6, 6, 8, 8}, HG_OK, 0xffffffffu},
        {{0, 0, 2, 2}, HG_OK, 0xff000000u},
        {{8, 0, 10, 2}, HG_ERR_INVALIDCALL, 0},
        {{-3, 0, 0, 2}, HG_ERR_INVALIDCALL, 0},
        {{2, 2, 2, 4}, HG_ERR_INVALIDCALL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r[0] << "," << c.r[1] << "-" << c.r[2] << "," << c.r[3]);
        ASSERT_EQ(hostGfxLoadSurfaceFromSurface(img, hostGfxBackBuffer(), c.r, HG_FILTER_POINT), c.result);
        if (c.result == HG_OK) {
            EXPECT_EQ(hostGfxReadPixel(img, 1, 1), c.bottomRight);
        }
    }
    hostGfxReleaseSurface(img);
}

}  // namespace
