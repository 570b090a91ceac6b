// A run whose picture nobody sees leaves out only the last scaling onto the
// back buffer: the frames the game draws, what it reads back and its state
// come out as in a run with a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "support/reset.h"

namespace {

struct RunRecord {
    std::vector<uint32_t> frame, intermediate;
    int drawsPerFrame;
    int presents;
    uint32_t frames, mode, attract;
    uint32_t random[4];
};

RunRecord gRecord;
bool gTaken;

std::vector<uint32_t> picture(HgSurface s) {
    uint32_t w = 0, h = 0;
    if (!hostGfxSurfaceSize(s, &w, &h)) return {};
    std::vector<uint32_t> out(size_t(w) * h);
    if (!hostGfxReadSurface(s, out.data(), out.size())) return {};
    return out;
}

// Taken as the shutdown starts, while the device and its targets still live.
void takeRecord(const char*) {
    if (gTaken || !hostGfxHasDevice()) return;
    gTaken = true;
    gRecord.frame = picture(pcGetFrameTarget());
    gRecord.intermediate = picture(hostGfxTextureSurface(pcGetIntermediateTexture(), 0));
    gRecord.presents = hostGfxTraceCountOf(HGOP_PRESENT);
    gRecord.frames = sysFrameInfo.frames;
    gRecord.mode = uint32_t(sysModeGet(0));
    gRecord.attract = sysAttractCounter;
    for (uint32_t i = 0; i < 4; i++) gRecord.random[i] = sysRandomState(i);
}

RunRecord run(bool seen, uint32_t frames) {
    c9Reset();
    pcPictureSeen = seen;
    pcLaunch.frameLimit = frames;
    gTaken = false;
    gRecord = RunRecord{};
    pcShutdownObserver = takeRecord;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
    pcShutdownObserver = nullptr;
    EXPECT_TRUE(gTaken) << "the record was taken with the device up";
    return gRecord;
}

}  // namespace

TEST(HeadlessPicture, UnseenRunDrawsAndReadsTheSameFramesAndState) {
    const RunRecord windowed = run(true, 24), headless = run(false, 24);
    ASSERT_FALSE(windowed.frame.empty());
    EXPECT_TRUE(windowed.frame == headless.frame) << "the last frame the game drew";
    EXPECT_TRUE(windowed.intermediate == headless.intermediate) << "the copy the next frame's passes read";
    EXPECT_EQ(windowed.presents, headless.presents);
    EXPECT_EQ(windowed.frames, headless.frames);
    EXPECT_EQ(windowed.mode, headless.mode);
    EXPECT_EQ(windowed.attract, headless.attract);
    for (int i = 0; i < 4; i++) EXPECT_EQ(windowed.random[i], headless.random[i]) << "random stream " << i;
}

TEST(HeadlessPicture, UnseenFrameEndsOnTheBackBufferWithoutDrawingIt) {
    struct Case {
        const char* name;
        bool brightness;
    };
    const Case cases[] = {{"plain frame end", false}, {"brightness slot's frame end", true}};
    for (const Case& c : cases) {
        int draws[2];
        for (int seen = 0; seen < 2; seen++) {
            c9Reset();
            pcPictureSeen = seen != 0;
            ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
            ASSERT_EQ(pcScreenStart(), 0);
            if (c.brightness) {
                pcBrightnessOn();
                pcSetBrightnessColor(1.0f, 0.5f, 0.5f);
            }
            pcPresent(0);
            pcSetClearColor(0x20, 0x40, 0x60, 0);
            pcClearScreen();
            int before = hostGfxTraceCountOf(HGOP_DRAW);
            pcEffectPass();
            pcEffectsFinish();
            draws[seen] = hostGfxTraceCountOf(HGOP_DRAW) - before;
            EXPECT_EQ(hostGfxGetRenderTarget(), hostGfxBackBuffer()) << c.name << ", seen " << seen;
            EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(pcGetIntermediateTexture(), 0), 9, 9), 0xff204060u)
                << c.name << ", seen " << seen << ": the intermediate still has the frame";
            // The screen's start cleared the back buffer black; only a seen frame lands on it.
            if (seen)
                EXPECT_NE(hostGfxReadPixel(hostGfxBackBuffer(), 9, 9), 0xff000000u) << c.name;
            else
                EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 9, 9), 0xff000000u) << c.name;
        }
        EXPECT_EQ(draws[1] - draws[0], 1) << c.name << ": one scaling draw left out";
    }
}
