/*
 * Checks the date and time as packed decimal digits, the language index chosen from the locale
 * variables, and the logarithm and power in double precision. The clock cases feed fixed times
 * through hostClockOverride and then drop it to read the real clock. The locale cases rewrite the
 * process environment, so they save it first and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/clock.h"
#include "platform/win32/clock.h"
#include "support/reset.h"

// Each byte holds two decimal digits, so 59 is 0x59. The year keeps its last two digits, 2005 as
// 0x05, but 2100 gives 0x99 and not 0x00.
TEST(Clock, LocalTimeInConsoleBcd) {
    c9Reset();
    struct Case {
        HostDateTime t;
        ClockBCD expect;
    } const kCases[] = {
        {{2005, 12, 31, 23, 59, 59}, {0, 0x59, 0x59, 0x23, 0xee, 0x31, 0x12, 0x05}},
        {{2100, 1, 2, 3, 4, 5}, {0, 0x05, 0x04, 0x03, 0xee, 0x02, 0x01, 0x99}},
        {{1999, 7, 9, 0, 0, 0}, {0, 0x00, 0x00, 0x00, 0xee, 0x09, 0x07, 0x99}},
        {{2026, 10, 1, 12, 30, 7}, {0, 0x07, 0x30, 0x12, 0xee, 0x01, 0x10, 0x26}},
    };
    for (const Case& c : kCases) {
        hostClockOverride = &c.t;
        ClockBCD out;
        out.unused = 0xee;  // left as it was
        EXPECT_EQ(pcGetClockBCD(&out), 1);
        EXPECT_EQ(std::memcmp(&out, &c.expect, sizeof out), 0) << c.t.year << "-" << c.t.month << "-" << c.t.day;
    }
    // The override points into the local table, so it has to go before the table does.
    hostClockOverride = nullptr;
    ClockBCD now;
    pcGetClockBCD(&now);
    // Packed digits sort like the numbers they spell, so a plain comparison works.
    EXPECT_GE(now.year, 0x26) << "the real clock reads a year of this century";
    EXPECT_LE(now.month, 0x12);
}

TEST(Clock, LocaleGivesTheLanguageIndex) {
    struct Case {
        const char* lcAll;
        const char* lang;
        int expect;
    } const kCases[] = {
        {"de_DE.UTF-8", nullptr, 4},   // 0x0407
        {"en_US.UTF-8", nullptr, 1},   // 0x0409
        {"it_IT", nullptr, 1},         // 0x0410
        {"ja_JP.UTF-8", nullptr, 0},
        {"fr_CA", nullptr, 2},
        {"es_MX", nullptr, 3},
        {"nl_BE", nullptr, 6},
        {"pt_BR", nullptr, 7},
        {"de_AT@euro", nullptr, 4},
        {nullptr, "pt_PT.UTF-8", 7},   // LANG when LC_ALL is unset
        {"", "fr_FR", 2},              // an empty LC_ALL does not count
        {"C", "de_DE", 1},
        {nullptr, nullptr, 1},
        {"xx_YY", nullptr, 1},
    };
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // setenv may invalidate what getenv returned, so the text is copied; saved then just tells set
    // from unset.
    std::string keep[3];
    for (int i = 0; i < 3; i++) keep[i] = saved[i] ? saved[i] : "";
    // Cleared so that a value from the developer's shell cannot decide a case.
    unsetenv("LC_MESSAGES");
    for (const Case& c : kCases) {
        if (c.lcAll) setenv("LC_ALL", c.lcAll, 1); else unsetenv("LC_ALL");
        if (c.lang) setenv("LANG", c.lang, 1); else unsetenv("LANG");
        EXPECT_EQ(pcGetLocaleLanguage(), c.expect) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; i++) {
        if (saved[i]) setenv(names[i], keep[i].c_str(), 1); else unsetenv(names[i]);
    }
}

TEST(Clock, MathInDoublePrecision) {
    EXPECT_DOUBLE_EQ(pcLog10(1000.0f), 3.0);
    EXPECT_DOUBLE_EQ(pcLog10(0.5f), std::log10(0.5));
    EXPECT_TRUE(std::isinf(pcLog10(0.0f)));
    EXPECT_DOUBLE_EQ(pcPow(2.0f, 10.0f), 1024.0);
    // 0.1f widened to double is not 0.1, so the expected value is built from the widened factors.
    EXPECT_DOUBLE_EQ(pcPow(0.1f, 2.0f), static_cast<double>(0.1f) * static_cast<double>(0.1f));
    EXPECT_DOUBLE_EQ(pcPow(9.0f, 0.5f), 3.0);
}
