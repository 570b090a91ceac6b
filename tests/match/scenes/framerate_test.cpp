// The match's step rate: each kind's rate, base frame step and movement
// factor, the ball's constants, and the video set-up's choice.
#include <gtest/gtest.h>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/scenes/framerate.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

// Installs a motion bank of its own, so the frame step written through sysMotionBankPtr can be
// read back without touching the previous bank.
class FrameRate : public ::testing::Test {
protected:
    MotionBank bank{};
    MotionBank* saved = nullptr;
    void SetUp() override {
        saved = sysMotionBankPtr;
        sysMotionBankPtr = &bank;
    }
    void TearDown() override {
        // Kind 0 is set while the fixture's bank is still installed, so its frame step lands
        // there. That bank dies with the fixture, so the pointer must be put back.
        scrSetMotionRate(0);
        sysMotionBankPtr = saved;
        sysSetVideoMode(0, 0);
    }
};

TEST_F(FrameRate, EachKindSetsTheRateStepAndFactor) {
    struct Case { int kind; uint8_t rate; float step, factor; };
    // Step is 60 / rate and factor is rate / 60 * 256: kind 3, at 15, gives 4 and 64.
    const Case kCases[] = {
        {0, 60, 1.0f, 256.0f},
        {1, 50, 1.2f, 50.0f / 60.0f * 256.0f},
        {2, 30, 2.0f, 128.0f},
        {3, 15, 4.0f, 64.0f},
        {4, 60, 1.0f, 256.0f},   // past the table: 60
        {-1, 60, 1.0f, 256.0f},
    };
    for (const Case& c : kCases) {
        // Cleared so that a call writing nothing fails: kind -1 expects the very values kind 4 has
        // just set.
        mtRateByte = mtFramesPerSecond = 0;
        mtFrameRateFactor = 0.0f;
        bank.baseFrameStep = 0.0f;
        ballDragDivisor = ballSpinLiftDivisor = ballFrictionBase = 0.0f;
        scrSetMotionRate(c.kind);
        EXPECT_EQ(mtRateByte, c.rate) << "kind " << c.kind;
        EXPECT_EQ(mtFramesPerSecond, c.rate) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(bank.baseFrameStep, c.step) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(mtFrameRateFactor, c.factor) << "kind " << c.kind;
        // The ball's constants do not scale with the rate: each kind expects the same three.
        EXPECT_FLOAT_EQ(ballDragDivisor, 4551266.0f);
        EXPECT_FLOAT_EQ(ballSpinLiftDivisor, 1400000.0f);
        EXPECT_FLOAT_EQ(ballFrictionBase, 160.0f);
    }
}

TEST_F(FrameRate, TheMatchStartFollowsTheVideoSetUp) {
    struct Case { uint32_t videoRate; uint8_t rate; };
    const Case kCases[] = {{0, 60}, {1, 50}, {2, 60}};
    for (const Case& c : kCases) {
        // Set before the reset, which picks the rate from it: 1 gives 50 and a factor near 213.3.
        sysSetVideoMode(c.videoRate, 0);
        mtRateByte = 0;
        mtFrameRateFactor = 0.0f;
        mtMatchStateReset();
        EXPECT_EQ(mtRateByte, c.rate) << "video " << c.videoRate;
        EXPECT_FLOAT_EQ(mtFrameRateFactor, float(c.rate) / 60.0f * 256.0f) << "video " << c.videoRate;
    }
}

}  // namespace
