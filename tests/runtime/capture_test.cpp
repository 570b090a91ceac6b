// Screen capture into a paletted texture: size rounding, alpha recovery from
// the grey and black frames, the box filter (and a target larger than the
// capture), the median-cut quantiser, the draw step and the whole step machine.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/host/gfx/device.h"
#include "render/texcreate.h"
#include "render/texobj.h"
#include "runtime/capture.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/device.h"
#include "support/reset.h"
#include "ui/sprite.h"

namespace {

// Set-up brings up memory, then the texture registry, then the capture, and tear-down frees the
// capture before the registry. One test frees the capture itself, so sysCaptureFree must also
// accept a second call.
class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        texRegistryInit();
        sysCaptureInit();
    }
    void TearDown() override {
        sysCaptureFree();
        texRegistryTerm();
    }
};

TEST_F(Capture, SizesRoundUpToPowersOfTwo) {
    // Negative sizes give 0, but 0 and 1 give 2, the smallest size in use. An exact power such as
    // 128 stays as it is.
    const int16_t cases[][2] = {{100, 128}, {2, 2}, {-1, 0}, {-300, 0}, {0, 2}, {1, 2}, {3, 4}, {128, 128}, {129, 256}};
    for (const auto& c : cases) EXPECT_EQ(sysCaptureRound(c[0]), c[1]) << "size " << c[0];
    const int16_t rect[4] = {10, 20, 100, 2};
    sysCaptureSetRect(rect);
    EXPECT_EQ(sysCapture.width2, 128);
    EXPECT_EQ(sysCapture.height2, 2);
    const int16_t target[2] = {64, 1};
    sysCaptureSetTarget(target);
    // The scale is the rounded target over the rounded capture: 64 / 128 = 0.5 across. Down, the
    // target of 1 rounds up to 2, and 2 / 2 = 1.
    EXPECT_FLOAT_EQ(sysCapture.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(sysCapture.scaleY, 1.0f);
}

TEST_F(Capture, PaletteRange) {
    EXPECT_EQ(sysCapture.count, 256);
    sysCaptureSetPaletteRange(16, 31);
    EXPECT_EQ(sysCapture.first, 16);
    EXPECT_EQ(sysCapture.last, 31);
    // Both ends belong to the range, so 16 to 31 is 31 - 16 + 1 = 16 entries. The 0 to 400 range
    // below is held to the 256 entries a palette has.
    EXPECT_EQ(sysCapture.count, 16);
    sysCaptureSetPaletteRange(0, 400);
    EXPECT_EQ(sysCapture.count, 256);
}

TEST_F(Capture, AlphaFromGreyAndBlack) {
    struct Case {
        uint8_t grey[4], black[4], out[4];
    };
    // The more the background shows through, the more the grey and black frames differ. In the
    // half covered case they differ by 180 - 100 = 80 of the background's 160, so half of the full
    // alpha 128 is left, which is 64. The colour over black is then scaled back up: 100 * 128 / 64
    // = 200.
    const Case cases[] = {
        {{160, 160, 160, 128}, {0, 0, 0, 128}, {0, 0, 0, 0}},        // background only: transparent
        {{200, 100, 50, 128}, {200, 100, 50, 128}, {200, 100, 50, 128}},  // opaque over both
        {{180, 130, 105, 128}, {100, 50, 25, 128}, {200, 100, 50, 64}},   // half covered
        {{255, 10, 10, 128}, {0, 0, 0, 128}, {0, 0, 0, 0}},          // no alpha left: transparent, no division
        {{0, 0, 0, 128}, {250, 60, 30, 128}, {250, 60, 30, 128}},    // more than opaque: kept at 128
    };
    for (const Case& c : cases) {
        // Filled with 9 so that a channel the function leaves unwritten fails even where 0 is
        // expected.
        uint8_t out[4] = {9, 9, 9, 9};
        sysCaptureRecoverAlpha(c.grey, c.black, out, 1);
        for (int k = 0; k < 4; k++) EXPECT_EQ(out[k], c.out[k]) << "grey r " << int(c.grey[0]) << " channel " << k;
    }
}

TEST_F(Capture, BoxFilterReducesAndLargerTargetsDoNotDivideByZero) {
    // 4 x 2 into 2 x 1: each target pixel is the mean of a 2 x 2 box.
    std::vector<uint8_t> src(4 * 2 * 4);
    // Each byte is ten times the pixel number plus the channel. The first box covers pixels 0, 1,
    // 4 and 5, and the second 2, 3, 6 and 7, so a wrong row stride or channel changes the mean.
    for (int i = 0; i < 8; i++)
        for (int c = 0; c < 4; c++) src[i * 4 + c] = static_cast<uint8_t>(i * 10 + c);
    uint8_t dst[2 * 4];
    sysCaptureResample(src.data(), 4, 2, dst, 2, 1);
    EXPECT_EQ(dst[0], (0 + 10 + 40 + 50) / 4);
    EXPECT_EQ(dst[4], (20 + 30 + 60 + 70) / 4);
    EXPECT_EQ(dst[7], (23 + 33 + 63 + 73) / 4);

    // A target twice the capture: each target pixel takes its one source pixel.
    const uint8_t two[2 * 4] = {10, 20, 30, 128, 200, 100, 50, 64};
    uint8_t big[4 * 4];
    std::memset(big, 0xee, sizeof big);
    // Two source pixels over four target pixels is less than one source pixel each, which is 0 in
    // whole numbers. The box must still hold one pixel, so source pixel 0 fills targets 0 and 1.
    sysCaptureResample(two, 2, 1, big, 4, 1);
    const uint8_t expect[16] = {10, 20, 30, 128, 10, 20, 30, 128, 200, 100, 50, 64, 200, 100, 50, 64};
    EXPECT_EQ(std::memcmp(big, expect, 16), 0);
}

TEST_F(Capture, QuantiserKeepsFewColoursExactly) {
    const uint8_t colours[5][4] = {{0, 0, 0, 0}, {255, 0, 0, 128}, {10, 200, 30, 128}, {90, 90, 250, 64}, {1, 2, 3, 4}};
    std::vector<uint8_t> px;
    for (int i = 0; i < 40; i++) px.insert(px.end(), colours[i % 5], colours[i % 5] + 4);
    std::vector<uint8_t> idx(40);
    uint8_t pal[256 * 4] = {};
    sysQuantiseReset();
    // Five colours fit easily into the palette, so each must come back exactly, alpha included.
    // The check goes through the index, since the order of palette entries is not part of the
    // contract.
    sysQuantise(px.data(), idx.data(), pal, 40);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(std::memcmp(&pal[idx[i] * 4], colours[i % 5], 4), 0) << "pixel " << i;

    // Within a range only its entries are used.
    sysQuantiseSetRange(100, 103);
    sysQuantise(px.data(), idx.data(), pal, 40);
    std::set<int> used(idx.begin(), idx.end());
    for (int i : used) {
        EXPECT_GE(i, 100);
        EXPECT_LE(i, 103);
    }
}

TEST_F(Capture, QuantiserSpreadsAGradientOverTheRange) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 256; i++) {
        // Red rises while green falls, which makes 256 different colours along one line.
        const uint8_t p[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40, 128};
        px.insert(px.end(), p, p + 4);
    }
    std::vector<uint8_t> idx(256);
    uint8_t pal[256 * 4] = {};
    sysQuantiseReset();
    sysQuantise(px.data(), idx.data(), pal, 256);
    std::set<int> used(idx.begin(), idx.end());
    EXPECT_GT(used.size(), 100u);
    for (int i = 0; i < 256; i++) {
        const int d = pal[idx[i] * 4] - i;
        // Neighbouring colours may share an entry, but red may be off by 2 at most. Squaring the
        // difference covers both signs.
        EXPECT_LE(d * d, 4) << "pixel " << i;
    }
}

TEST_F(Capture, DrawStepReadsTheRectangleAndMasksTheRest) {
    c9SmallDevice(512, 448);
    hostGfxClear(HG_CLEAR_TARGET, 0xff204060u, 1.0f, 0);
    // The width of 3 rounds up to a buffer 4 wide, which leaves one column outside the requested
    // rectangle.
    const int16_t rect[4] = {8, 8, 3, 2};
    sysCaptureSetRect(rect);
    const int16_t target[2] = {4, 2};
    sysCaptureSetTarget(target);
    ASSERT_EQ(sysCaptureStep(), 0);  // buffers
    ASSERT_NE(sysCapture.capture, nullptr);

    sysCaptureDrawStep();  // no request: nothing read
    EXPECT_EQ(sysCaptureRequested, 0);

    sysCaptureRequested = 1;
    // Filled with a pattern so that both the colours and the zeros must come from the draw step
    // itself.
    std::memset(sysCapture.capture, 0x55, 4 * 2 * 4);
    sysCaptureDrawStep();
    EXPECT_EQ(sysCaptureRequested, 0);
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 4; c++) {
            // Rows are 4 pixels apart, the rounded width, not the 3 that were asked for.
            const uint8_t* p = sysCapture.capture + (r * 4 + c) * 4;
            if (c < 3) {
                EXPECT_EQ(p[0], 0x20) << r << "," << c;
                EXPECT_EQ(p[1], 0x40);
                EXPECT_EQ(p[2], 0x60);
                // Opaque is 128 in the capture's alpha scale, not 255.
                EXPECT_EQ(p[3], 128);
            } else {
                for (int k = 0; k < 4; k++) EXPECT_EQ(p[k], 0) << "outside the width " << r << "," << c;
            }
        }
}

// Runs the step machine, filling the screen with the background sprite's
// colour whenever a capture is requested, and an opaque block over it.
void runCapture(int16_t w, int16_t h, int16_t tw, int16_t th, bool block) {
    const int16_t rect[4] = {0, 0, w, h};
    sysCaptureSetRect(rect);
    const int16_t target[2] = {tw, th};
    sysCaptureSetTarget(target);
    sysCaptureSetTexture(4321);
    // The cap turns a step machine that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 40; frame++) {
        if (sysCaptureStep() == 1) return;
        if (sysCaptureRequested) {
            // The colour is read again for each request, because alpha recovery needs one frame
            // over grey and one over black.
            const uint8_t* c = sysCapture.sprite->colours[0];
            hostGfxClear(HG_CLEAR_TARGET, 0xff000000u | c[0] << 16 | c[1] << 8 | c[2], 1.0f, 0);
            if (block) {
                // An opaque red model pixel at the top left, drawn as a tiny
                // clear: on a back buffer twice the screen's size the read-back
                // starts one device pixel in, so the first texel is pixels 1-2.
                HostGfxViewport vp{1, 1, 2, 2, 0.0f, 1.0f};
                // The small viewport confines the red clear to the block. The full one must come
                // back afterwards, or the next background clear would miss the rest of the screen.
                const HostGfxViewport full = hostGfxGetViewport();
                hostGfxSetViewport(&vp);
                hostGfxClear(HG_CLEAR_TARGET, 0xffff0000u, 1.0f, 0);
                hostGfxSetViewport(&full);
            }
            // Runs after the screen is filled, as it reads the pixels and takes the request down.
            sysCaptureDrawStep();
        }
    }
    // FAIL only leaves this helper and the calling test carries on, which is why the callers check
    // the texture handle with ASSERT_NE before using it.
    FAIL() << "the capture did not finish";
}

TEST_F(Capture, FullyBackgroundRectangleGivesATransparentTexture) {
    c9SmallDevice(512, 448);
    runCapture(8, 8, 4, 4, false);
    // A finished run goes back to step 0 and gives up its capture buffer.
    EXPECT_EQ(sysCapture.step, 0u);
    EXPECT_EQ(sysCapture.capture, nullptr);
    uint8_t* tex = static_cast<uint8_t*>(TexGetHandle(4321));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(TexGetWidth(tex), 4);
    EXPECT_EQ(TexGetHeight(tex), 4);
    const uint8_t* pix = texGetPixelData(tex);
    for (int i = 0; i < 16; i++) EXPECT_EQ(texGetPaletteEntry(tex, pix[i])[3], 0) << "pixel " << i;
}

TEST_F(Capture, OpaquePixelKeepsItsColour) {
    c9SmallDevice(1024, 896);
    runCapture(4, 4, 4, 4, true);
    uint8_t* tex = static_cast<uint8_t*>(TexGetHandle(4321));
    ASSERT_NE(tex, nullptr);
    const uint8_t* pix = texGetPixelData(tex);
    const uint8_t* red = texGetPaletteEntry(tex, pix[0]);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    // The block is red in both the grey and the black frame, so nothing shows through and alpha
    // comes out as the full 128.
    EXPECT_EQ(red[3], 128);
    // Index 5 is row 1, column 1 of the 4 wide texture, just diagonal to the red texel, and shows
    // background only.
    EXPECT_EQ(texGetPaletteEntry(tex, pix[5])[3], 0);
}

TEST_F(Capture, TargetLargerThanTheCaptureFinishes) {
    c9SmallDevice(1024, 896);
    runCapture(4, 4, 16, 8, true);
    uint8_t* tex = static_cast<uint8_t*>(TexGetHandle(4321));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(TexGetWidth(tex), 16);
    const uint8_t* pix = texGetPixelData(tex);
    // The red pixel covers the first 4 x 2 target pixels.
    EXPECT_EQ(texGetPaletteEntry(tex, pix[3])[0], 255);
    // Each source pixel becomes 16 / 4 = 4 wide and 8 / 4 = 2 high. Index 16 + 3 is the last red
    // pixel of the second row, and index 4 the first one past the block.
    EXPECT_EQ(texGetPaletteEntry(tex, pix[16 + 3])[3], 128);
    EXPECT_EQ(texGetPaletteEntry(tex, pix[4])[3], 0);
}

TEST_F(Capture, NegativeSizesFinishAtOnceWithNothing) {
    // A width of -5 rounds to 0, so the first step already reports the end, with no buffer and no
    // draw request. That is why this test sets up no device.
    const int16_t rect[4] = {0, 0, -5, 8};
    sysCaptureSetRect(rect);
    const int16_t target[2] = {4, 4};
    sysCaptureSetTarget(target);
    EXPECT_EQ(sysCaptureStep(), 1);
    EXPECT_EQ(sysCapture.capture, nullptr);
    EXPECT_EQ(sysCaptureRequested, 0);
}

TEST_F(Capture, InitAndFreeKeepOneBackgroundGroup) {
    EXPECT_EQ(sprGroupLiveCount(), 1);
    ASSERT_NE(sysCapture.sprite, nullptr);
    EXPECT_EQ(sysCapture.sprite->visible, 0);
    // Set-up has already called init once. A second call must not leave an extra sprite group
    // behind.
    sysCaptureInit();
    EXPECT_EQ(sprGroupLiveCount(), 1);
    sysCaptureFree();
    EXPECT_EQ(sprGroupLiveCount(), 0);
}

}  // namespace
