// The match clock: frames of play turned into game minutes. The counted
// fields (period, frame rate, length setting, remaining ticks, added ticks and
// the regular-time-over byte that stops the clock) are the match core's
// globals; the period start writes the rest here and every reader derives
// the minute, the overlay clock or a match-wide tick stamp from them.
#pragma once
#include <cstdint>

struct MatchClock {
    uint8_t periodFirstMinute;  // 0, 45, 90 or 105
    uint32_t periodTicks;       // the current period's full length in frames
    float unitsPerTick;         // clock units a frame adds: 18 / (k + 1)
    uint8_t extraTimeFlag;      // set once the match goes to extra time
};
extern MatchClock recClock;

// Starts the clock for a period: its first minute, its length and a
// starting added time of two seconds. Returns 0.
int recStartPeriod(int period);
// The game time played in the current period, F units a game second.
uint32_t recGetPeriodGameTime();
// The game minute 0..120; once the period's time is up, its end minute.
int32_t recGetMatchMinute();
// The overlay clock within the period (a finished half shows 44:59, a
// finished extra-time period 15:00). Returns the period.
int recGetClockDisplay(int* outMinute, int* outSecond);
uint32_t recGetTicksPerMinute(int period);  // frames per game minute of the period
uint32_t recGetPeriodTicks(int period);     // a period's full length in frames
// A match-wide tick stamp at the rate of the period, for measuring intervals.
uint32_t recGetMatchTick(int period, uint32_t remaining);
// The match-wide tick stamp of now: the current period and its remaining
// ticks (the injury check measures a treatment's wait from it).
uint32_t recGetMatchClock();
// 1 once the running period has its end tick: its clock runs (the period's
// kick-off has been taken); 0 while the clock stands.
int taiPeriodHasEndTick();
