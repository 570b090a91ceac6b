/*
 * Reads the host's local time into a packed BCD record, maps the locale's language id to the
 * game's language index, and offers a logarithm and a power function that take floats and compute
 * in double. The functions share no state and can be called in any order.
 */
#include "platform/win32/clock.h"

#include <cmath>
#include <cstdio>

#include "platform/host/clock.h"

namespace {

uint8_t toBCD(int v) {
    if (v < 0 || v > 99) return 0x99;
    // Tens go into the high nibble and ones into the low: 37 gives 0x37, where the plain byte
    // would be 0x25.
    return static_cast<uint8_t>((v / 10) << 4 | v % 10);
}

// Game language index by primary language id (low byte of the locale's id).
struct LangRow {
    uint8_t primary;
    uint8_t index;
};
constexpr LangRow kLanguages[] = {
    {0x11, 0},  // Japanese
    {0x0c, 2},  // French
    {0x0a, 3},  // Spanish
    {0x07, 4},  // German
    {0x13, 6},  // Dutch
    {0x16, 7},  // Portuguese
};

}  // namespace

int pcGetClockBCD(ClockBCD* out) {
    HostDateTime t;
    hostLocalTime(&t);
    out->status = 0;
    out->second = toBCD(t.second);
    out->minute = toBCD(t.minute);
    out->hour = toBCD(t.hour);
    out->day = toBCD(t.day);
    out->month = toBCD(t.month);
    // 2024 stores 0x24; a year before 2000 or after 2099 is outside toBCD's range and stores 0x99.
    out->year = toBCD(t.year - 2000);
    return 1;
}

int pcGetLocaleLanguage() {
    char text[16];
    unsigned id = 0;
    // The text is read as hexadecimal. No text, or text that does not start as a number, gives 1,
    // the same answer as a language missing from the table.
    if (hostLocaleLanguageText(text, sizeof text) == 0 || std::sscanf(text, "%x", &id) != 1) return 1;
    for (const LangRow& r : kLanguages)
        if (r.primary == (id & 0xff)) return r.index;
    return 1;
}

double pcLog10(float x) { return std::log10(static_cast<double>(x)); }
double pcPow(float x, float y) { return std::pow(static_cast<double>(x), static_cast<double>(y)); }
