#include "match/camera/records/clock.h"

#include "match/core/frame.h"
#include "match/core/match.h"

MatchClock recClock;

namespace {
constexpr uint32_t kHalfSeconds = 150;   // real seconds of a half at length setting 0
constexpr uint32_t kExtraSeconds = 50;   // and of an extra-time period
constexpr float kUnitsPerSetting = 18.0f;

// A frame rate never set reads as 60 (the divides below need one).
uint32_t rate() { return mtFramesPerSecond ? mtFramesPerSecond : 60u; }
uint32_t lengthFactor() { return uint32_t(mtMatchLength) + 1; }
uint32_t firstMinute(int period) { return period < 2 ? 45u * uint32_t(period) : 15u * uint32_t(period + 4); }
}  // namespace

uint32_t recGetPeriodTicks(int period) {
    return rate() * lengthFactor() * (period < 2 ? kHalfSeconds : kExtraSeconds);
}

int recStartPeriod(int period) {
    recClock.periodFirstMinute = uint8_t(firstMinute(period));
    recClock.unitsPerTick = kUnitsPerSetting / float(lengthFactor());
    recClock.periodTicks = recGetPeriodTicks(period);
    mtRemainingTicks = recClock.periodTicks;
    mtAddedTicks = int16_t(rate() * 2);
    // The first half starts a new match; the first extra-time period marks
    // the match as gone to extra time for the minute after play.
    if (period == 0) recClock.extraTimeFlag = 0;
    if (period == 2) recClock.extraTimeFlag = 1;
    return 0;
}

uint32_t recGetPeriodGameTime() {
    const uint32_t played = recClock.periodTicks - mtRemainingTicks;
    return uint32_t(float(played) * recClock.unitsPerTick);
}

int32_t recGetMatchMinute() {
    if (!mtRegularTimeOver && mtRemainingTicks != 0)
        return uint8_t(recGetPeriodGameTime() / (rate() * 60) + recClock.periodFirstMinute);
    static constexpr uint8_t kEndMinute[4] = {45, 90, 105, 120};
    if (mtPeriod < 4) return kEndMinute[mtPeriod];
    return recClock.extraTimeFlag ? 120 : 90;
}

int recGetClockDisplay(int* outMinute, int* outSecond) {
    const uint32_t f = rate();
    const uint32_t u = recGetPeriodGameTime() + 1;
    int minute = int(u / (f * 60)), second = int((u % (f * 60)) / f);
    if (mtRemainingTicks == 0) {
        if (mtPeriod < 2) minute--, second = 59;
        else second = 0;
    }
    if (outMinute) *outMinute = minute;
    if (outSecond) *outSecond = second;
    return mtPeriod;
}

uint32_t recGetTicksPerMinute(int period) {
    if (period >= 4) return 15;
    return recGetPeriodTicks(period) / (period < 2 ? 45u : 15u);
}

uint32_t recGetMatchTick(int period, uint32_t remaining) {
    return recGetTicksPerMinute(period) * firstMinute(period) + recGetPeriodTicks(period) - remaining;
}

uint32_t recGetMatchClock() { return recGetMatchTick(mtPeriod, mtRemainingTicks); }

int taiPeriodHasEndTick() { return mtClockRunning ? 1 : 0; }
