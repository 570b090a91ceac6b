// Wall-clock time and the user's locale.
#pragma once
#include <cstddef>
#include <cstdint>

struct HostDateTime {
    int year, month, day, hour, minute, second;  // month 1-12, day 1-31
};
void hostLocalTime(HostDateTime* out);
void hostUtcFromSeconds(int64_t secondsSince1970, HostDateTime* out);

// The user's language as a four-digit hexadecimal language id ("0407" for
// German, Germany), taken from LC_ALL, LC_MESSAGES, then LANG; "0409" for the
// plain C locale or one not in the table. Returns the text's length.
size_t hostLocaleLanguageText(char* out, size_t size);

// Tests set a fixed local time here; null reads the real clock.
extern const HostDateTime* hostClockOverride;
