/*
 * Drives the fade as a screen does: a poll starts or continues it, a separate step moves its
 * level, and the poll is also what reports the end. Later tests cover the clear colour, the frame
 * time scale, the two random streams and the alpha of layout records, all through the runtime's
 * global state. For that reason the fade, colour, time and random tests begin with c9Reset; the
 * layout tests work on a local record instead. Expected values are worked out by hand from speeds
 * and seeds, so a change in step size, clamping or draw order shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "render/fade.h"
#include "runtime/fade.h"
#include "support/reset.h"

namespace {

class Fade : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysFadeInit();
    }
    // Runs the fade as a screen does: poll, then the draw list's step, until the
    // poll reports the fade finished. Returns the number of steps taken.
    int runUntilDone(uint32_t mode, uint8_t speed) {
        // The cap of 1000 turns a fade that does not finish into a wrong count instead of a hang.
        // The slowest case in the table, speed 1, needs 255 steps.
        int steps = 0;
        while (!sysFade(mode, speed) && steps < 1000) {
            sysFadeStep();
            ++steps;
        }
        return steps;
    }
};

struct FadeCase {
    uint32_t mode;
    uint8_t speed;
    int steps;        // steps until the overlay is at an end
    int16_t endLevel;  // 0 clear, 255 black
};
// 255 levels at `speed` per frame, the last step clamped.
const FadeCase kFadeCases[] = {
    {0, 5, 51, 0}, {1, 5, 51, 255}, {1, 255, 1, 255}, {0, 255, 1, 0},
    {0, 2, 128, 0}, {1, 2, 128, 255}, {1, 3, 85, 255}, {0, 1, 255, 0},
};

TEST_F(Fade, FrameCountsFromIdleToFinished) {
    for (const FadeCase& c : kFadeCases) {
        sysFadeInit();
        EXPECT_EQ(sysFade(c.mode, c.speed), 0) << "mode " << c.mode << " speed " << int(c.speed);
        EXPECT_EQ(sysFadeState.level, c.mode == 0 ? 255 : 0) << "start level";
        // The poll above already started the fade, and polling again with the same mode continues
        // it, so the count covers the whole run. At speed 2, 127 steps move the level by 254 and
        // the 128th is clamped to the last 1.
        EXPECT_EQ(runUntilDone(c.mode, c.speed), c.steps) << "mode " << c.mode << " speed " << int(c.speed);
        EXPECT_EQ(sysFadeState.level, c.endLevel);
        EXPECT_EQ(sysFadeState.state, 2u);
        EXPECT_EQ(sysFade(c.mode, c.speed), 1) << "the poll after the end keeps reporting done";
    }
}

TEST_F(Fade, FadeInStartsBlackAndEndsClear) {
    ASSERT_EQ(sysFade(0, 5), 0);
    EXPECT_FALSE(grFadeIsClear()) << "covered at the start";
    EXPECT_TRUE(grFadeIsAtRest()) << "fully covered is at an end";
    // Fifty steps of 5 bring the level from 255 down to 5, so one more step lands exactly on 0.
    for (int i = 0; i < 50; ++i) sysFadeStep();
    EXPECT_EQ(sysFadeState.level, 5);
    EXPECT_FALSE(grFadeIsAtRest()) << "one step before the end it is still moving";
    EXPECT_EQ(sysFade(0, 5), 0);
    sysFadeStep();
    EXPECT_TRUE(grFadeIsClear());
    EXPECT_EQ(sysFade(0, 5), 1);
    EXPECT_TRUE(sysFadeInDone());
    EXPECT_TRUE(sysFadeScreenShown());
}

TEST_F(Fade, StateQueries) {
    struct Case {
        uint32_t mode, state;
        int idle, inDone, shown;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {0, 2, 1, 1, 1},  // fade-in idle, running, finished
        {1, 0, 1, 0, 1}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0},  // fade-out not started, running, black
    };
    for (const Case& c : cases) {
        // Mode and state are written directly, which reaches each combination without running a
        // fade. The picture counts as shown only after a finished fade-in or before a fade-out has
        // started.
        sysFadeState.mode = c.mode;
        sysFadeState.state = c.state;
        EXPECT_EQ(sysFadeIsIdle(), c.idle) << "mode " << c.mode << " state " << c.state;
        EXPECT_EQ(sysFadeInDone(), c.inDone) << "mode " << c.mode << " state " << c.state;
        EXPECT_EQ(sysFadeScreenShown(), c.shown) << "mode " << c.mode << " state " << c.state;
    }
}

TEST_F(Fade, OtherModeRestartsFromItsStartLevel) {
    // Storing mode 1 first makes the request for mode 0 a change of mode, whatever the init left
    // there.
    sysFadeState.mode = 1;
    ASSERT_EQ(sysFade(0, 5), 0);
    for (int i = 0; i < 10; ++i) sysFadeStep();
    ASSERT_EQ(sysFadeState.level, 205);
    // The fade-in is interrupted at 205 (255 less 10 steps of 5). The new mode does not continue
    // from there but jumps to its own start level, 0.
    EXPECT_EQ(sysFade(1, 5), 0);
    EXPECT_EQ(sysFadeState.mode, 1u);
    EXPECT_EQ(sysFadeState.level, 0) << "a fade-out starts from clear";
    EXPECT_TRUE(grFadeIsClear());
    sysFadeStep();
    EXPECT_EQ(sysFadeState.level, 5);
}

TEST_F(Fade, StepDoesNothingUnlessRunning) {
    // Puts the fade in state 2 at level 255 without running it, so the step below is the only
    // thing that could change either.
    sysFadeState = {1, 2, 255, 5, 1.0f};
    sysFadeStep();
    EXPECT_EQ(sysFadeState.level, 255);
    EXPECT_EQ(sysFadeState.state, 2u);
}

TEST_F(Fade, CancelClearsAtOnce) {
    ASSERT_EQ(sysFade(1, 5), 0);
    sysFadeStep();
    sysFadeCancel();
    // Cancelling returns to state 0, not to the finished state 2, and that is why the query for a
    // shown screen answers yes even though the mode is still a fade-out.
    EXPECT_EQ(sysFadeState.state, 0u);
    EXPECT_TRUE(grFadeIsClear());
    EXPECT_TRUE(sysFadeScreenShown()) << "a cancelled fade-out leaves the picture shown";
}

TEST_F(Fade, ACoverIsDrawnAtOnceOverABlackScreen) {
    // A fade-out run to black, then a half cover: the quad follows at once.
    ASSERT_EQ(sysFade(1, 255), 0);
    sysFadeStep();
    ASSERT_EQ(grFadeOpacity(grFade.level), 255u);
    sysFadeCover(128);
    EXPECT_EQ(sysFadeState.level, 128);
    EXPECT_EQ(sysFadeState.state, 0u);
    // The drawing side counts the other way: 128 is clear and 0 is black, at 128/255 (0.5019608)
    // per fade level. A cover of 128 gives 128 - 64.25 = 63.75.
    EXPECT_FLOAT_EQ(grFade.level, 128.0f - 128 * 0.5019608f);
    EXPECT_LT(grFadeOpacity(grFade.level), 255u) << "no longer black";
    EXPECT_GT(grFadeOpacity(grFade.level), 0u) << "still covered";
    sysFadeCover(0);
    EXPECT_FLOAT_EQ(grFade.level, 128.0f);
    // 400 does not fit in eight bits; it has to be clamped to 255, where plain truncation would
    // give 144.
    sysFadeCover(400);
    EXPECT_EQ(sysFadeState.level, 255) << "black at most";
}

TEST(ClearColor, ResetCopiesTheDefault) {
    c9Reset();
    EXPECT_EQ(sysClearColor.a, 0u) << "zero at start";
    sysSetClearColor(10, 20, 30, 40);
    EXPECT_EQ(sysClearColor.r, 10u);
    EXPECT_EQ(sysClearColor.g, 20u);
    EXPECT_EQ(sysClearColor.b, 30u);
    EXPECT_EQ(sysClearColor.a, 40u);
    sysClearColorReset();
    EXPECT_EQ(sysClearColor.r, 0u);
    EXPECT_EQ(sysClearColor.g, 0u);
    EXPECT_EQ(sysClearColor.b, 0u);
    EXPECT_EQ(sysClearColor.a, 128u);
}

TEST(FrameTimeScale, DivideMultiplyAndReset) {
    c9Reset();
    EXPECT_FLOAT_EQ(sysFrameTimeDiv(3.0f), 3.0f) << "1.0 at start";
    sysSetFrameTimeScale(2.0f);
    EXPECT_FLOAT_EQ(sysFrameTimeDiv(3.0f), 1.5f);
    EXPECT_FLOAT_EQ(sysFrameTimeMul(3.0f), 6.0f);
    sysResetFrameTimeScale();
    EXPECT_FLOAT_EQ(sysFrameTimeScale(), 1.0f);
}

// --- random streams ---

TEST(RandomStreams, FirstStateFromOneIs131077InBothStreams) {
    c9Reset();
    EXPECT_EQ(sysRandomState(0), 1u);
    EXPECT_EQ(sysRandomState(1), 1u);
    sysRandom(100);
    EXPECT_EQ(sysRandomState(0), 131077u);
    EXPECT_EQ(sysRandomState(1), 1u) << "stream 1 is untouched by stream 0";
    sysRandomN(1, 100);
    EXPECT_EQ(sysRandomState(1), 131077u);
}

TEST(RandomStreams, ValuesFromTheFirstState) {
    // From s = 131077: u = 131077 / 2^32.
    struct Case {
        uint16_t n;
        uint32_t value;
    };
    // The result is n * u with the fraction dropped. For 65535 that is about 2.00005, giving 2;
    // for 1000 it is about 0.03, giving 0.
    const Case cases[] = {{65535, 2}, {1000, 0}, {1, 0}};
    for (const Case& c : cases) {
        c9Reset();
        EXPECT_EQ(sysRandom(c.n), c.value) << "n " << c.n;
    }
    c9Reset();
    EXPECT_FLOAT_EQ(sysRandomF(65536.0f), 131077.0f / 65536.0f);
}

TEST(RandomStreams, ZeroRangeLeavesTheStreamAndOneRangeAdvancesIt) {
    c9Reset();
    EXPECT_EQ(sysRandom(0), 0u);
    EXPECT_EQ(sysRandomState(0), 1u);
    EXPECT_EQ(sysRandomF(0.0f), 0.0f);
    EXPECT_EQ(sysRandomState(0), 1u);
    // A range of 1 can only answer 0 but still uses up a draw, unlike a range of 0, which leaves
    // the state at 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sysRandom(1), 0u);
    EXPECT_NE(sysRandomState(0), 1u);
}

TEST(RandomStreams, SeedingNeverStoresZero) {
    c9Reset();
    // A seed of 0 is stored as 1. The test of integer ranges checks the same rule, a state other
    // than 0, after each of its draws.
    sysRandomSeed(0, 0);
    EXPECT_EQ(sysRandomState(0), 1u);
    sysRandomSeed(1, 77);
    EXPECT_EQ(sysRandomState(1), 77u);
    EXPECT_EQ(sysRandomState(0), 1u);
    sysRandomSeedAll(0);
    EXPECT_EQ(sysRandomState(0), 1u);
    EXPECT_EQ(sysRandomState(1), 1u);
    sysRandomSeedAll(4401632u);
    EXPECT_EQ(sysRandomState(0), 4401632u);
    EXPECT_EQ(sysRandomState(1), 4401632u);
}

TEST(RandomStreams, SameSeedSameSequenceInEitherStream) {
    c9Reset();
    sysRandomSeedAll(12345);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(sysRandomN(0, 60000), sysRandomN(1, 60000)) << "draw " << i;
}

TEST(RandomStreams, IntegersStayBelowTheirRange) {
    c9Reset();
    const uint16_t ranges[] = {2, 3, 7, 1000, 65535};
    for (uint16_t n : ranges) {
        sysRandomSeed(0, 0xFFFFFFFFu);  // near the top of the state range
        for (int i = 0; i < 2000; ++i) {
            ASSERT_LT(sysRandom(n), n) << "n " << n;
            ASSERT_NE(sysRandomState(0), 0u);
        }
    }
}

TEST(RandomStreams, FloatsStayInTheirRangeAndNegativeGivesItself) {
    c9Reset();
    for (int i = 0; i < 2000; ++i) {
        const float v = sysRandomF(5.0f);
        ASSERT_GE(v, 0.0f);
        // The upper end is allowed here, while an integer draw has to stay below its range.
        ASSERT_LE(v, 5.0f);
    }
    EXPECT_EQ(sysRandomF(-2.0f), -2.0f);
    EXPECT_EQ(sysRandomFN(1, -0.5f), -0.5f);
}

}  // namespace

namespace {

TEST(LayoutAlpha, FadeInStopsAt255) {
    SysLayoutRecord r;
    sysLayoutRecordInit(&r);
    EXPECT_EQ(r.slot, -1);
    for (Layout2D* l : r.layouts) EXPECT_EQ(l, nullptr);
    // Counts only the calls that return 0. The seventh call clamps 280 to 255 and returns 1, so it
    // ends the loop uncounted.
    int calls = 0;
    while (!sysLayoutFadeIn(&r, 40) && calls < 100) ++calls;
    EXPECT_EQ(calls, 6) << "40 per call: 240 after six, clamped to 255 on the seventh";
    EXPECT_EQ(r.level, 255);
    EXPECT_EQ(sysLayoutFadeIn(&r, 40), 1);
    EXPECT_EQ(r.level, 255);
}

TEST(LayoutAlpha, PulseFadesInThenSwingsBetween51And255) {
    SysLayoutRecord r;
    sysLayoutRecordInit(&r);
    for (int i = 1; i <= 52; ++i) {
        sysLayoutPulse(&r);
        ASSERT_EQ(r.textAlpha, i) << "one step per call while fading in";
    }
    // Both start at the opposite end, so the first sample replaces them. The checks below accept a
    // turning point one short of 51 or 255.
    int lo = 255, hi = 0;
    for (int i = 0; i < 200; ++i) {
        sysLayoutPulse(&r);
        lo = std::min(lo, r.textAlpha);
        hi = std::max(hi, r.textAlpha);
    }
    EXPECT_GE(lo, 51);
    EXPECT_LE(hi, 255);
    EXPECT_LE(lo, 52) << "the pulse reaches its low end";
    EXPECT_GE(hi, 254) << "and its high end";
    sysLayoutRecordFree(&r);
    EXPECT_EQ(r.text, nullptr);
}

}  // namespace
