/*
 * Turns the C library's clock and the locale variables of the environment into a plain date record
 * and a four-digit language id. Both time calls share one conversion from the library's
 * broken-down time, and the local one first honours a fixed time set through the override pointer.
 * The locale call takes the first variable that is set and not empty, splits it into language and
 * territory, and looks the pair up in a table.
 */
#include "platform/host/clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

const HostDateTime* hostClockOverride;

namespace {

// The C library counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes
// year 2024, month 1.
void fromTm(const std::tm& t, HostDateTime* out) {
    *out = HostDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Language ids by language and (optional) territory; the first row of a
// language without a territory is its default.
struct LocaleRow {
    const char* lang;
    const char* territory;
    uint16_t id;
};
constexpr LocaleRow kLocales[] = {
    {"de", "AT", 0x0c07}, {"de", "CH", 0x0807}, {"de", "", 0x0407},
    {"en", "GB", 0x0809}, {"en", "AU", 0x0c09}, {"en", "CA", 0x1009}, {"en", "", 0x0409},
    {"es", "MX", 0x080a}, {"es", "", 0x0c0a},
    {"fr", "BE", 0x080c}, {"fr", "CA", 0x0c0c}, {"fr", "CH", 0x100c}, {"fr", "", 0x040c},
    {"it", "CH", 0x0810}, {"it", "", 0x0410},
    {"ja", "", 0x0411},
    {"nl", "BE", 0x0813}, {"nl", "", 0x0413},
    {"pt", "PT", 0x0816}, {"pt", "", 0x0416},
    {"ko", "", 0x0412}, {"zh", "", 0x0804}, {"ru", "", 0x0419}, {"pl", "", 0x0415}, {"sv", "", 0x041d},
};

uint16_t languageIdOf(const char* locale) {
    // "de_DE.UTF-8@euro": language up to '_', territory up to '.' or '@'.
    char lang[8] = {}, territory[8] = {};
    size_t i = 0, n = 0;
    while (locale[i] && locale[i] != '_' && locale[i] != '.' && locale[i] != '@' && n + 1 < sizeof lang)
        lang[n++] = locale[i++];
    if (locale[i] == '_') {
        i++;
        n = 0;
        while (locale[i] && locale[i] != '.' && locale[i] != '@' && n + 1 < sizeof territory)
            territory[n++] = locale[i++];
    }
    // The first match wins, so a language's territory rows must stand before its row without one:
    // fr_CA stops at 0x0c0c, while fr_FR falls through to 0x040c.
    for (const LocaleRow& r : kLocales)
        if (std::strcmp(r.lang, lang) == 0 && (!r.territory[0] || std::strcmp(r.territory, territory) == 0))
            return r.id;
    return 0x0409;
}

}  // namespace

void hostLocalTime(HostDateTime* out) {
    if (hostClockOverride) {
        *out = *hostClockOverride;
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    fromTm(t, out);
}

void hostUtcFromSeconds(int64_t secondsSince1970, HostDateTime* out) {
    std::time_t s = static_cast<std::time_t>(secondsSince1970);
    std::tm t{};
    // gmtime_r gives null when the year does not fit its field; the epoch then fills out.
    if (!gmtime_r(&s, &t)) {
        *out = HostDateTime{1970, 1, 1, 0, 0, 0};
        return;
    }
    fromTm(t, out);
}

size_t hostLocaleLanguageText(char* out, size_t size) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* locale = "C";
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    int len = std::snprintf(out, size, "%04x", languageIdOf(locale));
    // snprintf returns the length it wanted, so a buffer of fewer than five bytes yields 0 rather
    // than a cut id.
    return len > 0 && static_cast<size_t>(len) < size ? static_cast<size_t>(len) : 0;
}
