// Headless frames through the draw list: both renderer hooks run every frame,
// and a fade out and back in shows on the pictures that reach the back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/fade.h"
#include "render/view/frame.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "support/reset.h"

namespace {

// Red of the picture's centre after one frame drawn in a clear colour.
int frame() {
    pcPresent(0);
    pcSetClearColor(0xc0, 0x80, 0x40, 0);
    pcClearScreen();
    grModelPassWord = GR_PASS_SHADOW;
    grFrameCounters.modelIndexBuffer = &grFrameCounters;
    sysDrawListRun();
    EXPECT_EQ(grModelPassWord, GR_PASS_NORMAL) << "frame begin ran";
    EXPECT_EQ(grFrameCounters.modelIndexBuffer, nullptr) << "frame end ran";
    pcEffectsFinish();
    return int((hostGfxReadPixel(hostGfxBackBuffer(), 320, 240) >> 16) & 255);
}

TEST(FadeFrames, AFadeOutAndInShowsOnTheFrames) {
    c9Reset();
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
    sysDrawListInit();
    sysFadeInit();
    grFadeSetLevel(128.0f);
    EXPECT_EQ(frame(), 0xc0) << "clear before the fade";
    std::vector<int> out, in;
    sysFade(1, 16);
    for (int i = 0; i < 20; i++) out.push_back(frame());
    sysFade(0, 16);
    for (int i = 0; i < 20; i++) in.push_back(frame());
    for (size_t i = 1; i < out.size(); i++) EXPECT_LE(out[i], out[i - 1]) << "darker frame by frame, " << i;
    EXPECT_LT(out[4], 0xc0) << "part-way after a few frames";
    EXPECT_GT(out[4], 0);
    EXPECT_EQ(out.back(), 0) << "covered";
    for (size_t i = 1; i < in.size(); i++) EXPECT_GE(in[i], in[i - 1]) << "lighter frame by frame, " << i;
    EXPECT_EQ(in.back(), 0xc0) << "clear again";
}

}  // namespace
