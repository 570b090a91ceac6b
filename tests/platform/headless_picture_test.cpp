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
#include "support/paths.h"

namespace {

// Compares a run with a seen picture to one without, first through whole runs of the game and then
// through single frames of the screen layer. For a whole run, run() sets the launch globals and
// calls WinMain, whose shutdown calls takeRecord, and the record comes back through gRecord. The
// frame tests drive the present, clear and pass calls themselves and read the frame target, the
// intermediate copy and the back buffer.
struct RunRecord {
    std::vector<uint32_t> frame, intermediate;
    int drawsPerFrame;
    int presents;
    uint32_t frames, mode, attract;
    uint32_t random[4];
};

RunRecord gRecord;
bool gTaken;

// Gives an empty vector when the size or the pixels cannot be read. Two failed reads would compare
// equal, so the tests check separately that a picture is not empty.
std::vector<uint32_t> picture(HgSurface s) {
    uint32_t w = 0, h = 0;
    if (!hostGfxSurfaceSize(s, &w, &h)) return {};
    std::vector<uint32_t> out(size_t(w) * h);
    if (!hostGfxReadSurface(s, out.data(), out.size())) return {};
    return out;
}

// Taken as the shutdown starts, while the device and its targets still live.
void takeRecord(const char*) {
    // The observer may be called more than once. Only the first call that finds a device is kept,
    // so a later one cannot overwrite the record.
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
    pcLaunch.dataDir = c9BuildPath("/dat");
    // The flag and the record are globals that outlive a run. Without clearing them, the second
    // run would keep the first one's record and the comparison would pass on it.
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
    // The present itself still happens in an unseen run, so the counts must match.
    EXPECT_EQ(windowed.presents, headless.presents);
    EXPECT_EQ(windowed.frames, headless.frames);
    EXPECT_EQ(windowed.mode, headless.mode);
    EXPECT_EQ(windowed.attract, headless.attract);
    // The generator states match only if both runs drew from each stream in the same way, which
    // catches a skipped step that would have used random numbers.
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
        // The index doubles as the setting: draws[0] is the unseen frame and draws[1] the seen
        // one.
        for (int seen = 0; seen < 2; seen++) {
            c9Reset();
            pcPictureSeen = seen != 0;
            ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
            ASSERT_EQ(pcScreenStart(), 0);
            if (c.brightness) {
                pcBrightnessOn();
                pcSetBrightnessColor(1.0f, 0.5f, 0.5f);
            }
            // The present begins a frame and binds its target, so the clear below fills that
            // target and not the back buffer.
            pcPresent(0);
            pcSetClearColor(0x20, 0x40, 0x60, 0);
            pcClearScreen();
            // Counting starts after the clear, so the difference covers just the passes and the
            // end of the frame.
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

namespace {

// The members follow the vertex format used below: position with rhw, colour, then one pair of
// texture coordinates. Its size is passed as the stride, so an added or moved member would
// misplace the rest.
struct Quad {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// Three frames of the screen layer, each cleared and drawn in its target, the
// flash (whose pass reads the copy of the frame before) on in the last two.
std::vector<std::vector<uint32_t>> threeFrames(bool seen) {
    c9Reset();
    pcPictureSeen = seen;
    EXPECT_EQ(pcGfxStart(nullptr, nullptr), 0);
    EXPECT_EQ(pcScreenStart(), 0);
    std::vector<std::vector<uint32_t>> frames;
    for (int f = 0; f < 3; f++) {
        pcPresent(0);
        // The level is 0.25 in the second frame and 0.5 in the third. The first has no earlier
        // frame of this run to read.
        if (f > 0) pcSetFlashLevel(0.25f * float(f));
        // The colours run (0, 0x40, 0x80), (0x20, 0x40, 0x60), (0x40, 0x40, 0x40), and the quad
        // moves 40 pixels a frame, so a copy taken from the wrong frame would not match.
        pcSetClearColor(uint8_t(0x20 * f), 0x40, uint8_t(0x80 - 0x20 * f), 0);
        pcClearScreen();
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
        hostGfxSetTexture(0, 0);
        // The vertex colour is selected alone because no texture is bound. These states are set
        // again in each frame, since the end of a frame draws through stage 0 as well.
        hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG2);
        hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
        hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
        float x0 = 40.0f * float(f + 1), x1 = x0 + 300;
        Quad q[4] = {{x0, 20, 0, 1, 0xffc0a000u, 0, 0}, {x1, 60, 0, 1, 0xff00a0c0u, 0, 0},
                     {x1, 400, 0, 1, 0xffa000c0u, 0, 0}, {x0, 300, 0, 1, 0xffffffffu, 0, 0}};
        EXPECT_EQ(hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, q, sizeof(Quad)), HG_OK);
        pcEffectPass();
        pcEffectsFinish();
        // Two pictures are added per frame, the target and then the copy, which makes six. The
        // test names them from the index by i % 2 and i / 2.
        frames.push_back(picture(pcGetFrameTarget()));
        frames.push_back(picture(hostGfxTextureSurface(pcGetIntermediateTexture(), 0)));
    }
    return frames;
}

}  // namespace

TEST(HeadlessPicture, FramesAndTheCopiesThePassesReadAreTheSameUnseen) {
    const auto seen = threeFrames(true), unseen = threeFrames(false);
    ASSERT_EQ(seen.size(), unseen.size());
    for (size_t i = 0; i < seen.size(); i++) {
        ASSERT_FALSE(seen[i].empty());
        size_t distinct = 0;
        // Counts the pixels unlike the first one. A picture of the clear colour alone gives 0 and
        // fails, so two blank results cannot pass as equal.
        for (uint32_t p : seen[i]) distinct += p != seen[i][0];
        EXPECT_GT(distinct, seen[i].size() / 10) << "picture " << i << " shows the drawing";
        EXPECT_TRUE(seen[i] == unseen[i]) << (i % 2 ? "copy for the passes" : "frame") << " of frame " << i / 2;
    }
}
