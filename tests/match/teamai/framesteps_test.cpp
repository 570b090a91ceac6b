// Design frames as simulation steps at the bank's frame step, and the clock
// a waiting restart is paced and timed out by.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

struct FrameSteps : ::testing::Test {
    void SetUp() override { c9Reset(); }
    void TearDown() override { sysMotionBankPtr->baseFrameStep = 1.0f; }
};

TEST_F(FrameSteps, ConversionsAtTheBanksStep) {
    struct Case {
        float f;
        int n, steps, frames;
    };
    const Case cases[] = {
        {1.0f, 22, 22, 22},   {1.0f, -7, -7, -7},     {1.0f, 0, 0, 0},
        // 50 per second: 22.6 / 1.2 = 18.83 and 20.6 / 1.2 = 17.17; 10 steps are 12 frames.
        {1.2f, 22, 18, 26},   {1.2f, 20, 17, 24},     {1.2f, 10, 8, 12},
        // To the nearest step: 2 / 1.2 = 1.67 is 2 steps, 4 / 1.2 = 3.33 is 3.
        {1.2f, 2, 2, 2},      {1.2f, 4, 3, 4},
        // Negative counts truncate towards zero: (0.6 - 22) / 1.2 = -17.83.
        {1.2f, -22, -17, -26}, {2.0f, 5, 3, 10},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->baseFrameStep = c.f;
        EXPECT_EQ(taiFramesToSteps(c.n), c.steps) << c.f << " " << c.n;
        EXPECT_EQ(taiStepsToFrames(c.n), c.frames) << c.f << " " << c.n;
    }
}

// A step of zero, below zero or not a number is no rate to divide by: the
// counts stay design frames.
TEST_F(FrameSteps, AnUnusableStepIsTheDesignRate) {
    for (const float f : {0.0f, -1.2f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        sysMotionBankPtr->baseFrameStep = f;
        EXPECT_EQ(taiFramesToSteps(22), 22) << f;
        EXPECT_EQ(taiStepsToFrames(10), 10) << f;
    }
}

// The table the per-frame tests read holds the conversion of 0..32 frames.
TEST_F(FrameSteps, TableAtFiftyFrames) {
    sysMotionBankPtr->baseFrameStep = 1.2f;
    mtFillFrameStepTable();
    EXPECT_EQ(FrameStepTable[20], 17);
    EXPECT_EQ(FrameStepTable[22], 18);
    EXPECT_EQ(FrameStepTable[32], 27);  // 32.6 / 1.2 = 27.17
    for (int n = 0; n <= 32; n++) EXPECT_EQ(FrameStepTable[n], taiFramesToSteps(n)) << n;
}

TEST_F(FrameSteps, RestartClock) {
    RestartFastSteps = 0;
    taiRestartWaitEnsure();
    EXPECT_EQ(RestartFastSteps, 1);
    taiRestartWaitSet(4);
    taiRestartWaitEnsure();
    EXPECT_EQ(RestartFastSteps, 4) << "a set pace stays";
    taiRestartWaitSet(0);
    EXPECT_EQ(RestartFastSteps, 1) << "0 stores 1";

    mtFramesPerSecond = 50;
    RestartWaitFrames = 0;
    for (int i = 0; i < 1500; i++) taiRestartWaitTick();
    EXPECT_EQ(taiRestartWaitGet(), 1500u);
    EXPECT_EQ(taiRestartWaitOver(), 0) << "exactly 30 seconds is not over";
    taiRestartWaitTick();
    EXPECT_EQ(taiRestartWaitOver(), 1);
    mtFramesPerSecond = 60;
    EXPECT_EQ(taiRestartWaitOver(), 0) << "1501 frames are 25 seconds at 60";
}

}  // namespace
