// The match clock: period lengths by frame rate and length setting, the game
// minute while the clock runs and after the period's time is up, the overlay
// clock, ticks per minute and the match-wide tick stamp.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/camera/records/clock.h"
#include "match/core/frame.h"
#include "match/core/match.h"

namespace {

struct ClockTest : ::testing::Test {
    uint8_t savedRate = 0, savedLength = 0, savedPeriod = 0;
    void SetUp() override {
        savedRate = mtFramesPerSecond, savedLength = mtMatchLength, savedPeriod = mtPeriod;
        mtRegularTimeOver = 0;
    }
    void TearDown() override {
        mtFramesPerSecond = savedRate, mtMatchLength = savedLength, mtPeriod = savedPeriod;
        mtRegularTimeOver = 0;
        recClock.extraTimeFlag = 0;
    }
    static void start(int rate, int length, int period) {
        mtFramesPerSecond = uint8_t(rate);
        mtMatchLength = uint8_t(length);
        mtPeriod = uint8_t(period);
        EXPECT_EQ(recStartPeriod(period), 0);
        mtRegularTimeOver = 0;
    }
};

TEST_F(ClockTest, PeriodStartSetsLengthFirstMinuteAndAddedTime) {
    struct Row { int rate, length, period; uint32_t ticks; uint8_t first; };
    const Row rows[] = {
        {60, 0, 0, 9000, 0},   {60, 0, 1, 9000, 45},  {60, 0, 2, 3000, 90}, {60, 0, 3, 3000, 105},
        {50, 0, 0, 7500, 0},   {50, 0, 2, 2500, 90},  {60, 1, 1, 18000, 45}, {60, 5, 3, 18000, 105},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rate " << r.rate << " length " << r.length << " period " << r.period);
        mtRemainingTicks = 1;
        mtAddedTicks = 0;
        start(r.rate, r.length, r.period);
        EXPECT_EQ(recClock.periodTicks, r.ticks);
        EXPECT_EQ(mtRemainingTicks, r.ticks);
        EXPECT_EQ(recGetPeriodTicks(r.period), r.ticks);
        EXPECT_EQ(recClock.periodFirstMinute, r.first);
        EXPECT_FLOAT_EQ(recClock.unitsPerTick, 18.0f / float(r.length + 1));
        EXPECT_EQ(mtAddedTicks, r.rate * 2);
        EXPECT_EQ(recGetPeriodGameTime(), 0u);
        EXPECT_EQ(recGetMatchMinute(), r.first);
    }
}

// Whatever the length setting, a half is 45 game minutes and an extra-time
// period 15: the minute just before the end is the last one of the period.
TEST_F(ClockTest, MinuteRunsOverThePeriodAndStopsAtItsEnd) {
    struct Row { int rate, length, period; int32_t lastMinute, endMinute; };
    const Row rows[] = {
        {60, 0, 0, 44, 45}, {60, 0, 1, 89, 90}, {60, 0, 2, 104, 105}, {60, 0, 3, 119, 120},
        {50, 0, 1, 89, 90}, {60, 3, 0, 44, 45}, {60, 4, 1, 89, 90},   {50, 5, 2, 104, 105},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rate " << r.rate << " length " << r.length << " period " << r.period);
        start(r.rate, r.length, r.period);
        const uint32_t full = recClock.periodTicks;
        const uint32_t f = uint32_t(r.rate);
        mtRemainingTicks = full / 2;
        EXPECT_EQ(recGetMatchMinute(), (r.lastMinute + 1 + recClock.periodFirstMinute) / 2);
        mtRemainingTicks = 1;
        EXPECT_EQ(recGetMatchMinute(), r.lastMinute);
        // The last tick's game time is just short of the period's units.
        const uint32_t units = f * 60 * uint32_t(r.period < 2 ? 45 : 15);
        EXPECT_LT(recGetPeriodGameTime(), units);
        EXPECT_GE(recGetPeriodGameTime(), units - f * 60 / 10);
        mtRemainingTicks = 0;
        EXPECT_EQ(recGetMatchMinute(), r.endMinute);
        // Time up by the regular-time-over byte alone (ticks still left on a
        // peer's count) reads the end minute too.
        mtRemainingTicks = 5;
        mtRegularTimeOver = 1;
        EXPECT_EQ(recGetMatchMinute(), r.endMinute);
    }
}

TEST_F(ClockTest, SecondHalfStartsAtMinute45AndEndsAt90UntilTheNextPeriod) {
    start(60, 0, 1);
    EXPECT_EQ(recGetMatchMinute(), 45);
    mtRemainingTicks--;
    EXPECT_EQ(recGetMatchMinute(), 45);
    mtRemainingTicks = 0;
    mtRegularTimeOver = 1;
    for (int frame = 0; frame < 500; frame++) EXPECT_EQ(recGetMatchMinute(), 90);
    start(60, 0, 2);
    EXPECT_EQ(recGetMatchMinute(), 90);
}

TEST_F(ClockTest, AfterPlayTheMinuteFollowsTheExtraTimeFlag) {
    start(60, 0, 0);
    EXPECT_EQ(recClock.extraTimeFlag, 0);
    mtPeriod = 4;
    mtRemainingTicks = 0;
    EXPECT_EQ(recGetMatchMinute(), 90);
    EXPECT_EQ(recGetTicksPerMinute(4), 15u);
    EXPECT_EQ(recGetTicksPerMinute(7), 15u);
    start(60, 0, 2);
    EXPECT_EQ(recClock.extraTimeFlag, 1);
    start(60, 0, 3);
    EXPECT_EQ(recClock.extraTimeFlag, 1);
    mtPeriod = 4;
    mtRemainingTicks = 0;
    EXPECT_EQ(recGetMatchMinute(), 120);
    mtPeriod = 6;
    EXPECT_EQ(recGetMatchMinute(), 120);
    // The next match's first half clears it.
    start(60, 0, 0);
    EXPECT_EQ(recClock.extraTimeFlag, 0);
}

TEST_F(ClockTest, OverlayClockShowsMinuteAndSecondAndHoldsAtTheEnd) {
    struct Row { int rate, length, period; uint32_t played; int minute, second; };
    const Row rows[] = {
        {60, 0, 0, 0, 0, 0},         // kick-off
        {60, 0, 0, 200, 1, 0},       // one game minute of frames
        {60, 0, 0, 199, 0, 59},
        {60, 0, 1, 4500, 22, 30},    // half of a half
        {50, 0, 2, 1250, 7, 30},
        {60, 2, 0, 9000, 15, 0},     // a third of a longer half
        {60, 0, 0, 9000, 44, 59},    // a finished half
        {60, 0, 1, 9000, 44, 59},
        {60, 0, 2, 3000, 15, 0},     // a finished extra-time period
        {50, 1, 3, 5000, 15, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "period " << r.period << " played " << r.played);
        start(r.rate, r.length, r.period);
        mtRemainingTicks = recClock.periodTicks - r.played;
        int minute = -1, second = -1;
        EXPECT_EQ(recGetClockDisplay(&minute, &second), r.period);
        EXPECT_EQ(minute, r.minute);
        EXPECT_EQ(second, r.second);
    }
}

TEST_F(ClockTest, TicksPerMinuteByPeriodRateAndLength) {
    struct Row { int rate, length, period; uint32_t perMinute; };
    const Row rows[] = {
        {60, 1, 1, 400}, {50, 0, 1, 166}, {50, 0, 0, 166}, {60, 0, 0, 200}, {60, 0, 2, 200},
        {50, 0, 3, 166}, {60, 5, 0, 1200}, {60, 0, 4, 15}, {50, 3, 5, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rate " << r.rate << " length " << r.length << " period " << r.period);
        mtFramesPerSecond = uint8_t(r.rate);
        mtMatchLength = uint8_t(r.length);
        EXPECT_EQ(recGetTicksPerMinute(r.period), r.perMinute);
    }
}

// The stamp grows by one a frame within a period and carries on from one
// period into the next, so intervals measured across half-time stay right.
TEST_F(ClockTest, MatchTickStampsAreMatchWide) {
    mtFramesPerSecond = 60;
    mtMatchLength = 0;
    EXPECT_EQ(recGetMatchTick(0, 9000), 0u);
    EXPECT_EQ(recGetMatchTick(0, 8999), 1u);
    EXPECT_EQ(recGetMatchTick(0, 0), 9000u);
    EXPECT_EQ(recGetMatchTick(1, 9000), 9000u);
    EXPECT_EQ(recGetMatchTick(1, 500), 17500u);
    EXPECT_EQ(recGetMatchTick(1, 0), 18000u);
    EXPECT_EQ(recGetMatchTick(2, 3000), 18000u);
    EXPECT_EQ(recGetMatchTick(3, 3000), 21000u);
    EXPECT_EQ(recGetMatchTick(3, 0), 24000u);
    mtFramesPerSecond = 50;
    mtMatchLength = 1;
    // 333 frames a minute at this rate: the second half starts at 45 of them.
    EXPECT_EQ(recGetMatchTick(1, 15000), 333u * 45);
    EXPECT_EQ(recGetMatchTick(0, 15000 - 77), 77u);
}

// The clock's stamp of now is the match-wide tick of the running period and
// its remaining ticks: a wait measured from a stamp taken earlier (a player
// hurt before the stoppage) is the frames played since, across the half.
TEST_F(ClockTest, MatchClockStampsNowAcrossPeriods) {
    struct Row { int period; uint32_t remaining; uint32_t stamp; };
    const Row rows[] = {
        {0, 9000, 0}, {0, 1, 8999}, {0, 0, 9000}, {1, 9000, 9000}, {1, 0, 18000}, {2, 3000, 18000}, {3, 1, 23999},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "period " << r.period << " remaining " << r.remaining);
        start(60, 0, r.period);
        mtRemainingTicks = r.remaining;
        EXPECT_EQ(recGetMatchClock(), r.stamp);
        EXPECT_EQ(recGetMatchClock(), recGetMatchTick(r.period, r.remaining));
    }
    // Hurt 20 seconds before half-time, looked at 70 seconds into the second half.
    start(60, 0, 0);
    mtRemainingTicks = 60 * 20;
    const uint32_t hurt = recGetMatchClock();
    start(60, 0, 1);
    mtRemainingTicks = 9000 - 60 * 70;
    EXPECT_EQ(recGetMatchClock() - hurt, 60u * 90);
}

// The period has its end tick once its clock runs: not at its opening
// kick-off, where the clock stands until the kick.
TEST_F(ClockTest, PeriodHasEndTickOnceItsClockRuns) {
    const uint8_t saved = mtClockRunning;
    start(60, 0, 1);
    mtClockRunning = 0;
    EXPECT_EQ(taiPeriodHasEndTick(), 0);
    mtClockRunning = 1;
    EXPECT_EQ(taiPeriodHasEndTick(), 1);
    mtRemainingTicks = 0;  // time up: play goes on to the whistle with the period's end known
    EXPECT_EQ(taiPeriodHasEndTick(), 1);
    mtClockRunning = saved;
}

// A frame rate left at 0 counts as 60 rather than dividing by nothing.
TEST_F(ClockTest, UnsetFrameRateCountsAsSixty) {
    start(0, 0, 0);
    EXPECT_EQ(recClock.periodTicks, 9000u);
    mtRemainingTicks = 9000 - 200 * 10 - 100;
    EXPECT_EQ(recGetMatchMinute(), 10);
    int minute = 0, second = 0;
    recGetClockDisplay(&minute, &second);
    EXPECT_EQ(minute, 10);
    EXPECT_EQ(second, 30);
}

}  // namespace
