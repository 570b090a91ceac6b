// Frame limiter and frame skipping under the fake clock.
#include <gtest/gtest.h>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "support/reset.h"

namespace {

constexpr uint64_t kSecond = 1000000000ull;

// Puts the limiter on the fake clock, so waiting moves the clock on and takes no real time. The
// clock is set before the device is created because creation reads it, and start is taken right
// after so tests can measure from the same moment.
class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 5 * kSecond;
        pcPacingEnabled = true;
        pcNoPerfCounter = GetParam();
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
        ASSERT_EQ(pcCreateDevice(), 0);  // starts the limiter's clock
        start = hostFakeClock.nowNs;
    }
    // SetUp calls this through the virtual table, so plain tests get the performance counter and
    // the parameterised class below can choose the millisecond timer.
    virtual bool GetParam() const { return false; }
    uint64_t start = 0;
};

class PacingBothClocks : public Pacing, public ::testing::WithParamInterface<bool> {
protected:
    // Both bases have a GetParam, so this override settles which one a call means and hands the
    // test's parameter to the base SetUp.
    bool GetParam() const override { return ::testing::WithParamInterface<bool>::GetParam(); }
};

TEST_P(PacingBothClocks, FramesAreHeldToTheirRate) {
    struct Case {
        const char* name;
        int refresh;
        uint32_t interval;
        int presents;  // presents that fill exactly one second
    };
    // Each row fills one second: 30 presents of two periods at 60 per second last as long as 60
    // presents of one.
    const Case cases[] = {
        {"60 per second", 60, 1, 60},
        {"refresh wish 0 reads as 60", 0, 1, 60},
        {"50 Hz setting", 50, 1, 50},
        {"interval 2 gives 30", 60, 2, 30},
    };
    for (const Case& c : cases) {
        // Restarting the limiter gives every case its own time base, so no due time is carried
        // over from a different rate.
        pcLimiterInit();
        uint64_t t0 = hostFakeClock.nowNs;
        uint64_t unit = pcNoPerfCounter ? 1000000u : 1u;  // the millisecond timer starts on a whole ms
        // Rounds down to the timer's step, because a start at 5.0007 s is seen by the millisecond
        // timer as 5.000 s.
        t0 = t0 / unit * unit;
        pcSetRefreshRate(c.refresh);
        pcSetPresentInterval(c.interval);
        for (int i = 0; i < c.presents; i++) {
            hostFakeClock.nowNs += 3000000;  // 3 ms of game work
            pcFrameLimiter();
            EXPECT_EQ(pcGetPeriodsLast(), c.interval) << c.name << " frame " << i;
        }
        EXPECT_GE(hostFakeClock.nowNs, t0 + kSecond) << c.name;
        // The overshoot may be one spin step of the fake clock plus one timer step. A rounding
        // error that built up over the presents would break this bound.
        EXPECT_LE(hostFakeClock.nowNs, t0 + kSecond + hostFakeClock.spinNs + unit) << c.name;
    }
}
INSTANTIATE_TEST_SUITE_P(CounterAndMilliseconds, PacingBothClocks, ::testing::Values(false, true));

TEST_F(Pacing, LateFrameConsumesThePeriodsItMissed) {
    pcSetRefreshRate(60);
    pcSetLimiterFrames(1);
    hostFakeClock.nowNs += 40000000;  // 40 ms: past two frame times
    pcFrameLimiter();
    // Frame times end at 16.7, 33.3 and 50 ms. Work of 40 ms has missed two of them, so the
    // limiter waits for the third and reports all three periods.
    EXPECT_EQ(pcGetPeriodsLast(), 3u);
    EXPECT_GE(hostFakeClock.nowNs, start + 50000000);  // woke at the third boundary
    EXPECT_LT(hostFakeClock.nowNs, start + 51000000);
}

TEST_F(Pacing, LimiterEdges) {
    pcSetRefreshRate(60);
    pcSetLimiterFrames(80);  // limited to 60 periods: one second
    pcFrameLimiter();
    EXPECT_EQ(pcGetPeriodsLast(), 60u);
    EXPECT_GE(hostFakeClock.nowNs, start + kSecond);
    // Unforced pacing in full screen: the display paces, nothing waits.
    pcDisplay.fullScreen = true;
    // Zero frames means unforced pacing, where the display mode decides whether the limiter waits.
    pcSetLimiterFrames(0);
    uint64_t before = hostFakeClock.nowNs;
    pcFrameLimiter();
    EXPECT_EQ(hostFakeClock.nowNs, before);
    // Unforced in a window: one period, resynchronised when late.
    pcDisplay.fullScreen = false;
    hostFakeClock.nowNs += kSecond;
    pcFrameLimiter();
    EXPECT_EQ(hostFakeClock.nowNs, before + kSecond);
    // The due time moves up to the present moment. Were it left a second behind, the following
    // frames would run without waiting until they had caught up.
    EXPECT_EQ(pcPacing.counterDue, before + kSecond);
}

TEST_F(Pacing, HeadlessRunsDoNotWait) {
    pcPacingEnabled = false;
    pcSetRefreshRate(60);
    uint64_t before = hostFakeClock.nowNs;
    for (int i = 0; i < 10; i++) pcPresent(0);
    // With pacing off ten presents leave the clock untouched, yet each still has to report one
    // period so that game time moves on.
    EXPECT_EQ(hostFakeClock.nowNs, before);
    EXPECT_EQ(pcGetPeriodsLast(), 1u);
}

TEST_F(Pacing, LateFramesSkipPresentsButKeepRunning) {
    struct Case {
        const char* name;
        uint64_t lateWorkNs;
        int skipped;
    };
    // With a period of 16.7 ms, 25 ms of work ends in the second period and skips one frame, and
    // 40 ms ends in the third and skips two. 120 ms reaches the eighth, but a run of skips stops
    // at two.
    const Case cases[] = {
        {"on time", 3000000, 0},
        {"two periods late skips one", 25000000, 1},
        {"three or more late skips two", 40000000, 2},
        {"very late still skips two", 120000000, 2},
    };
    for (const Case& c : cases) {
        int32_t skipRun = 0;
        int presentsBefore = hostGfxTraceCountOf(HGOP_PRESENT);
        const int frames = 8;
        for (int f = 0; f < frames; f++) {
            hostFakeClock.nowNs += f == 1 ? c.lateWorkNs : 3000000;
            // The decision uses the periods measured by the previous present, so the slow frame
            // itself is shown and the skips fall on the frames after it.
            pcFrameSkipDecide(&skipRun);
            pcPresent(0);
        }
        EXPECT_EQ(hostGfxTraceCountOf(HGOP_PRESENT) - presentsBefore, frames - c.skipped) << c.name;
        EXPECT_EQ(skipRun, 0) << c.name;
    }
}

TEST_F(Pacing, NoSkippingWhileFlashingAtHalfRateOrForAPicture) {
    int32_t skipRun = 0;
    // Set by hand to a value that would cause a skip, so each zero below comes from the rule under
    // test.
    pcPacing.periodsLast = 3;
    pcSetFlashLevel(0.5f);
    pcFrameSkipDecide(&skipRun);
    EXPECT_EQ(pcPacing.skipNext, 0);
    pcSetFlashLevel(0.0f);
    pcSetPresentInterval(2);
    skipRun = 2;
    pcFrameSkipDecide(&skipRun);
    EXPECT_EQ(pcPacing.skipNext, 0);
    // Refusing to skip also clears the run, so a run of 2 left from earlier does not count against
    // later frames.
    EXPECT_EQ(skipRun, 0);
    // A frame a picture is wanted of is drawn whole, and ends a run of skips.
    pcSetPresentInterval(1);
    pcFrameSkipHeld = true;
    for (int32_t run : {0, 2}) {
        skipRun = run;
        pcFrameSkipDecide(&skipRun);
        EXPECT_EQ(pcPacing.skipNext, 0) << "run " << run;
        EXPECT_EQ(skipRun, 0) << "run " << run;
    }
    pcFrameSkipHeld = false;
    pcFrameSkipDecide(&skipRun);
    // The late value is still in force, which shows that the hold was what stopped the skips
    // above.
    EXPECT_EQ(pcPacing.skipNext, 1) << "three periods late, unheld";
}

TEST(Screen, FlashLevelColourAndClearColour) {
    c9Reset();
    struct Case {
        float level;
        uint32_t colour;
    };
    // The level scales to the top byte: 0.5 * 255 is 127.5, cut to 0x7f. A level of 3.0 gives a
    // colour limited to 0xff, while the level read back stays 3.0.
    for (const Case& c : {Case{0.5f, 0x7fffffffu}, Case{1.0f, 0xffffffffu}, Case{3.0f, 0xffffffffu}}) {
        pcSetFlashLevel(c.level);
        EXPECT_EQ(pcPacing.flashColour, c.colour) << c.level;
        EXPECT_EQ(pcGetFlashLevel(), c.level);
    }
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcCreateDevice(), 0);
    pcSetClearColor(0x12, 0x34, 0x56, 0);
    pcClearScreen();
    EXPECT_EQ(hostGfxReadPixel(hostGfxBackBuffer(), 10, 10), 0xff123456u) << "cleared opaque whatever the fourth byte";
}

}  // namespace
