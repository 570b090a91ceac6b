// Puts the match clock at a game minute: the clock of the period that holds
// the minute, started and run to the middle of that minute (minute 120 is the
// end of the second extra-time period). The period byte is left as the test
// set it.
#pragma once
#include <cstdint>

#include "match/camera/records/clock.h"
#include "match/core/frame.h"
#include "match/core/match.h"

inline void setMatchMinute(int minute) {
    const int period = minute < 45 ? 0 : minute < 90 ? 1 : minute < 105 ? 2 : 3;
    recStartPeriod(period);
    mtRegularTimeOver = 0;
    if (minute >= 120) {
        mtRemainingTicks = 0;
        mtRegularTimeOver = 1;
        return;
    }
    const uint32_t t = recGetTicksPerMinute(period);
    mtRemainingTicks = recClock.periodTicks - (uint32_t(minute - recClock.periodFirstMinute) * t + t / 2);
}
