// The video-rate switch headless: the current rate completes at once and
// leaves the audio alone; a switch takes three calls with no audio thread
// running from the first to the third; the work heap's loan.
#include "ui/videorate.h"

#include <gtest/gtest.h>

#include "platform/win32/sound.h"
#include "render/viewsize.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "support/reset.h"

namespace {

class VideoRate : public ::testing::Test {
protected:
    // mnVideoRateStep is a global that outlives a test, so a switch left half done would make the
    // next test start in the middle. Rate 0 and running sound are the state the fixture's tests
    // start from.
    void SetUp() override {
        c9Reset();
        memInit();
        mnVideoRateStep = 0;
        sysSetVideoMode(0, sysGetScanMode());
        sndStartOutput();
    }
    void TearDown() override {
        pcSoundStop();
        // The switch test ends at rate 1; this puts rate 0 back for later tests.
        sysSetVideoMode(0, sysGetScanMode());
    }
};

TEST_F(VideoRate, TheCurrentRateCompletesAtOnceWithoutTouchingAudio) {
    const int running = pcSoundThreadsRunning();
    // With no thread running to begin with, the equality below would prove nothing.
    ASSERT_GT(running, 0);
    EXPECT_EQ(mnVideoRateSwitchStep(0), 1);
    EXPECT_EQ(pcSoundThreadsRunning(), running);
    EXPECT_EQ(mnVideoRateStep, 0u);
}

TEST_F(VideoRate, ASwitchTakesThreeCallsWithTheAudioStoppedBetween) {
    ASSERT_GT(pcSoundThreadsRunning(), 0);
    // 0 means call again, 1 means done. The rate already changes in this first call; the sound is
    // running again only after the third.
    EXPECT_EQ(mnVideoRateSwitchStep(1), 0);
    EXPECT_EQ(sysGetVideoRate(), 1u);
    EXPECT_EQ(pcSoundThreadsRunning(), 0) << "no audio thread after step 0";
    EXPECT_EQ(mnVideoRateSwitchStep(1), 0);
    EXPECT_EQ(pcSoundThreadsRunning(), 0) << "nor after step 1";
    EXPECT_EQ(mnVideoRateSwitchStep(1), 1);
    EXPECT_EQ(sndFrameRate(), 50u) << "the sound frame rate follows the new rate";
    EXPECT_GT(pcSoundThreadsRunning(), 0) << "the kit runs again";
    int w = 0, h = 0;
    rndRequestedViewSize(&w, &h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 448);
    EXPECT_EQ(mnVideoRateStep, 0u);
    EXPECT_EQ(mnVideoRateSwitchStep(1), 1) << "now the current rate";
}

TEST(WorkHeap, LendingTwiceAndTakingBackOnceLeavesTheHeapOpen) {
    c9Reset();
    memInit();
    memOpenHeapReserved(MN_WORK_HEAP);
    ASSERT_EQ(memGetHeapAllowance(MN_WORK_HEAP), 0u);
    // mnWorkHeapLent ends up 1 when the heap was open before the lend. Taking back then leaves it
    // open; with 0 it is reserved again.
    mnWorkHeapLend();
    EXPECT_EQ(mnWorkHeapLent, 0u);
    EXPECT_GT(memGetHeapAllowance(MN_WORK_HEAP), 1u) << "open to general allocation";
    mnWorkHeapLend();
    EXPECT_EQ(mnWorkHeapLent, 1u) << "the second lend finds it already open";
    EXPECT_EQ(mnWorkHeapTakeBack(), 1);
    EXPECT_GT(memGetHeapAllowance(MN_WORK_HEAP), 1u) << "still open";
    mnWorkHeapLent = 0;
    EXPECT_EQ(mnWorkHeapTakeBack(), 1);
    EXPECT_EQ(memGetHeapAllowance(MN_WORK_HEAP), 0u) << "emptied and reserved again";
    // The allocation may fail, so the expected answer follows it: a block still held gives 0, no
    // block gives 1.
    void* p = memAllocInHeap(MN_WORK_HEAP, 64);
    EXPECT_EQ(mnWorkHeapReserveWhenFree(), p ? 0 : 1);
    memFree(p);
    EXPECT_EQ(mnWorkHeapReserveWhenFree(), 1);
}

}  // namespace
