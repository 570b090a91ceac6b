// The menu colour table and the colour cycle's pulses and rainbow.
#include "ui/menucolour.h"

#include <gtest/gtest.h>

#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

// Everything runs through the task list: one update is one frame and moves the colour counter by
// one. The tests start with the counter at 0, because the update in SetUp starts the tasks without
// advancing it.
class MenuColours : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        mnColorMainObjInit();
        taskRunUpdateList();  // the dispatcher starts, the colour task starts
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
};

TEST_F(MenuColours, TableReadsBackAndRefusesWhatItCannotFill) {
    // Recognisable values, so that a refused call that wrote to the buffer would show.
    uint8_t c[4] = {1, 2, 3, 4};
    EXPECT_EQ(mnGetColor(11, c), -2);
    EXPECT_EQ(mnGetColor(-1, c), -2);
    EXPECT_EQ(c[0], 1) << "the buffer is left alone";
    EXPECT_EQ(mnGetColor(0, nullptr), -1);
    EXPECT_EQ(mnGetColor(9, c), 0);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 120);
    EXPECT_EQ(c[2], 92);
    EXPECT_EQ(c[3], 255);
}

TEST_F(MenuColours, PulseRisesTo240AtHalfACycleAndTheCounterWraps) {
    struct Case { int counter; int alpha; };
    uint8_t a = 0;
    int at = 0;
    // The alpha is 128 plus up to 112, rising for 60 frames and falling for 60. At 30 that is 128
    // + 56 = 184; at 119 it is 128 + 112 / 60, cut down to 129.
    for (const Case c : {Case{0, 128}, Case{30, 184}, Case{60, 240}, Case{90, 184}, Case{119, 129}}) {
        // The counter is not reset between cases, so just the difference is run.
        frames(c.counter - at);
        at = c.counter;
        ASSERT_EQ(mnColorCounter(), float(c.counter));
        mnColorPulseAlpha(&a);
        EXPECT_EQ(a, c.alpha) << "counter " << c.counter;
    }
    // The 120th frame wraps the counter to 0 and moves on to cycle 1.
    frames(1);
    EXPECT_EQ(mnColorCounter(), 0.0f);
    EXPECT_EQ(mnColorCycle(), 1);
    uint8_t blue[4];
    mnColorPulseBlue(blue);
    EXPECT_EQ(blue[2], 240);
    EXPECT_EQ(blue[3], 128);
}

TEST_F(MenuColours, RainbowWalksTheHueWheelOverTwoCycles) {
    // The hue depends on the cycle as well as the counter: frames 20 and 140 both have counter 20
    // but opposite colours. Frame 20 is halfway through the first sixth, so blue is 120 of 240.
    struct Case { int frame; uint8_t rgb[3]; };
    // h = frame / 240; sixths of the wheel start at 40-frame steps.
    const Case kCases[] = {
        {0, {0, 240, 0}},   {20, {0, 240, 120}}, {40, {0, 240, 240}}, {60, {0, 120, 240}},
        {100, {120, 0, 240}}, {140, {240, 0, 120}}, {180, {240, 120, 0}}, {220, {120, 240, 0}},
    };
    int at = 0;
    for (const Case& c : kCases) {
        frames(c.frame - at);
        at = c.frame;
        uint8_t rgb[4];
        mnColorRainbow(rgb);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(rgb[k], c.rgb[k], 1) << "frame " << c.frame << " channel " << k;
        EXPECT_EQ(rgb[3], 255);
        uint8_t soft[4], pastel[4];
        mnColorRainbowSoft(soft);
        mnColorRainbowPastel(pastel);
        for (int k = 0; k < 3; k++) {
            // A channel at 240 stays 240 in both variants, while one at 0 is lifted to 60 here and
            // to 160 in the pastel one.
            EXPECT_EQ(soft[k], rgb[k] * 3 / 4 + 60);
            EXPECT_EQ(pastel[k], rgb[k] / 3 + 160);
        }
    }
}

TEST_F(MenuColours, EndingTheTaskZeroesTheCounterAndItStartsOnceOnly) {
    frames(10);
    mnColorMainObjInit();  // already running: no second task
    frames(1);
    // A second task would have advanced the counter twice in the last frame and given 12.
    EXPECT_EQ(mnColorCounter(), 11.0f);
    mnColorMainObjEnd();
    // The counter is zeroed by the call itself, before another frame runs.
    EXPECT_EQ(mnColorCounter(), 0.0f);
    frames(3);
    EXPECT_EQ(mnColorCounter(), 0.0f) << "the task is gone";
}

}  // namespace
