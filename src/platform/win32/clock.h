// Local date and time in the console clock layout, the game's language index
// from the user's locale, and two floating-point functions.
#pragma once
#include <cstdint>

// Console real-time-clock record: every time byte two BCD digits, 0x99 when out of range.
struct ClockBCD {
    uint8_t status;  // always 0
    uint8_t second, minute, hour;
    uint8_t unused;  // left as it was
    uint8_t day, month;
    uint8_t year;    // year - 2000
};
static_assert(sizeof(ClockBCD) == 8);

int pcGetClockBCD(ClockBCD* out);  // returns 1
int pcGetLocaleLanguage();         // 0..7
double pcLog10(float x);
double pcPow(float x, float y);
