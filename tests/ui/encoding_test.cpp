// UTF-8, 16-bit and Shift-JIS conversions over the code-page tables, into
// sized destinations.
#include "ui/encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads up to the first zero unit, so a converter must have terminated its output before this is
// called, and units behind the terminator go unseen.
std::u16string units(const uint16_t* s) { return std::u16string(reinterpret_cast<const char16_t*>(s)); }
// The converters take a bare pointer, so the zero added here marks the end. Callers use
// z(...).data() inside the call itself, because the temporary vector is destroyed at the end of
// that full expression.
std::vector<uint16_t> z(std::u16string s) {
    std::vector<uint16_t> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

// The characters the Unicode-side tables cover (of Latin-1 only the
// multiplication sign is mapped).
bool covered(uint16_t u) {
    // Both ends are inclusive. The second range takes in U+2160, which 0x8754 decodes to but which
    // converts back to 0, so the loop over the table has to leave out lead 0x87 separately.
    const uint16_t ranges[][2] = {{0x0391, 0x0451}, {0x2010, 0x2312}, {0x2500, 0x25EF},
                                  {0x3000, 0x30FE}, {0x4E00, 0x9FA0}, {0xFF00, 0xFFE5}};
    for (const auto& r : ranges)
        if (u >= r[0] && u <= r[1]) return true;
    return u == 0xD7;
}

TEST(Encoding, ShiftJisCodesBothWays) {
    struct Case {
        uint32_t sjis;
        uint16_t unicode;
        uint32_t back;  // what the character converts back to
    } const kCases[] = {
        {0x82A0, 0x3042, 0x82A0}, {0xB1, 0xFF71, 0xB1},     {0x41, 0x41, 0x41},
        {0x8160, 0xFF5E, 0x8160}, {0x815F, 0xFF3C, 0x815F}, {0xF040, 0xE000, 0xF040},
        {0xF9FC, 0xE9BC, 0xF9FC}, {0xED95, 0xFA11, 0xED95}, {0x8754, 0x2160, 0},
        {0x889F, 0x4E9C, 0x889F}, {0x8140, 0x3000, 0x8140}, {0x817E, 0x00D7, 0x817E},
    };
    // Only 0x8754 has a back value other than its own code. The two private-use rows fit unicode =
    // 0xE000 + (sjis - 0xF040): 0xF9FC - 0xF040 is 0x9BC, giving U+E9BC.
    for (const Case& c : kCases) {
        EXPECT_EQ(mnSjisToUnicode(c.sjis), c.unicode) << std::hex << c.sjis;
        EXPECT_EQ(mnUnicodeToSjis(c.unicode), c.back) << std::hex << c.unicode << ": row 0x87 has no way back";
    }
    for (uint32_t none : {0x8740u, 0xA0u, 0x80u, 0x8040u, 0x8041u, 0x81FDu, 0x813Fu, 0xEAA5u, 0xEB40u, 0xFA40u, 0x10000u})
        EXPECT_EQ(mnSjisToUnicode(none), 0) << std::hex << none;
    EXPECT_EQ(mnUnicodeToSjis(0xE9BD), 0xF9FCu) << "every private-use code above U+E9BC";
    EXPECT_EQ(mnUnicodeToSjis(0xF8FF), 0xF9FCu);
    EXPECT_EQ(mnUnicodeToSjis(0x2016), 0x8161u);
    // 0x8160 decodes to U+FF5E above, so U+301C shares its code, and a trip through Shift-JIS
    // turns it into U+FF5E.
    EXPECT_EQ(mnUnicodeToSjis(0x301C), 0x8160u);
    EXPECT_EQ(mnUnicodeToSjis(0x203E), 0x7Eu);
    EXPECT_EQ(mnUnicodeToSjis(0x00E9), 0u) << "of Latin-1 only the multiplication sign";
    EXPECT_EQ(mnUnicodeToSjis(0xAC00), 0u);
    // Every table entry inside the ranges the way back covers comes back to
    // its character, row 0x87 aside.
    for (uint32_t lead = 0x81; lead <= 0xEA; lead++) {
        // 0xA0 to 0xDF do not lead a two-byte code; half-width katakana such as 0xB1 are single
        // bytes there.
        if (lead > 0x9F && lead < 0xE0) continue;
        for (uint32_t trail = 0x40; trail <= 0xFC; trail++) {
            const uint32_t code = lead << 8 | trail;
            const uint16_t u = mnSjisToUnicode(code);
            if (!u || lead == 0x87 || !covered(u)) continue;
            // Characters are compared, not codes, so where two codes give the same character,
            // coming back as the other code still passes.
            EXPECT_EQ(mnSjisToUnicode(mnUnicodeToSjis(u)), u) << std::hex << code;
        }
    }
}

TEST(Encoding, Utf8AndUtf16) {
    uint16_t u[16];
    char s[16];
    EXPECT_EQ(mnUtf8ToUtf16("abc", u, 16), u);
    EXPECT_EQ(units(u), u"abc");
    mnUtf8ToUtf16("\xC3\xA9", u, 16);
    EXPECT_EQ(units(u), u"\u00E9");
    EXPECT_EQ(mnUtf16ToUtf8(z(u"\u00E9").data(), s, 16), s);
    EXPECT_STREQ(s, "\xC3\xA9");
    // U+07FF is the last character that fits in two UTF-8 bytes, while U+3042 needs three, so one
    // string covers lengths one to three.
    mnUtf16ToUtf8(z(u"a\u3042\u07FF").data(), s, 16);
    EXPECT_STREQ(s, "a\xE3\x81\x82\xDF\xBF");
    mnUtf8ToUtf16("\xEF\xBB\xBFx\xEF\xBB\xBFy", u, 16);
    EXPECT_EQ(units(u), u"xy") << "byte-order marks dropped";
    // Literals are split before "b" because b is a hex digit and would otherwise join the \x
    // escape. A bad sequence in mid-string costs one '?', while one cut off by the NUL adds
    // nothing.
    struct Case {
        const char* in;
        std::u16string want;
        const char* why;
    } const kCases[] = {
        {"a\xC3", u"a", "cut inside a sequence: stops at its NUL"},
        {"a\xE3\x81", u"a", "cut inside a three-byte sequence"},
        {"a\x80" "b", u"a?b", "a stray continuation byte"},
        {"a\xC3" "b", u"a?b", "a lead without its continuation"},
        {"a\xF0\x9F\x98\x80" "b", u"a?b", "past 16 bits: one ?"},
        {"\xFF", u"?", "a byte no sequence starts with"},
    };
    for (const Case& c : kCases) {
        std::vector<char> exact(c.in, c.in + std::strlen(c.in) + 1);  // nothing readable past the NUL
        mnUtf8ToUtf16(exact.data(), u, 16);
        EXPECT_EQ(units(u), c.want) << c.why;
    }
}

TEST(Encoding, ShiftJisStrings) {
    uint16_t u[16];
    char s[16];
    // 0x82 takes 0xA0 as its trail byte, which leaves 0xB1 to be read alone as U+FF71.
    mnSjisToUtf16("a\x82\xA0\xB1", u, 16);
    EXPECT_EQ(units(u), u"a\u3042\uFF71");
    mnUtf16ToSjis(z(u"a\u3042\uFF71").data(), s, 16);
    EXPECT_STREQ(s, "a\x82\xA0\xB1");
    mnSjisToUtf16("a\x82", u, 16);
    EXPECT_EQ(units(u), u"a") << "a lead byte at the end";
    // 0x87 0x40 is consumed as a pair and gives one '?', and 0xA0 gives the other.
    mnSjisToUtf16("\x87\x40\xA0z", u, 16);
    EXPECT_EQ(units(u), u"??z") << "codes without a character";
    mnUtf16ToSjis(z(u"\u00E9\uAC00b").data(), s, 16);
    EXPECT_STREQ(s, "??b");
    EXPECT_STREQ(mnUtf8ToSjis("abc", s, 16), "abc");
    EXPECT_STREQ(mnSjisToUtf8("abc", s, 16), "abc");
    mnUtf8ToSjis("\xE3\x81\x82\xE3\x81\x84", s, 16);  // two hiragana
    EXPECT_STREQ(s, "\x82\xA0\x82\xA2");
    mnSjisToUtf8("\x82\xA0\x82\xA2", s, 16);
    EXPECT_STREQ(s, "\xE3\x81\x82\xE3\x81\x84");
    EXPECT_EQ(mnUtf8Length("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"), 3) << "a three-character Japanese word";
    EXPECT_EQ(mnUtf8Length(""), 0);
    EXPECT_EQ(mnUtf8Length("a\xC3\xA9"), 2);
}

TEST(Encoding, DestinationsAreCutWholeAndTerminated) {
    char s[8];
    std::memset(s, 'z', sizeof s);
    // The room counts the terminator: "ab", three bytes and the NUL need 6, so 4 stops after "ab"
    // and the 6 passed below fits exactly.
    mnUtf16ToUtf8(z(u"ab\u3042").data(), s, 4);
    EXPECT_STREQ(s, "ab") << "the three-byte character does not fit in 4";
    EXPECT_EQ(s[4], 'z') << "nothing past the room";
    mnUtf16ToUtf8(z(u"ab\u3042").data(), s, 6);
    EXPECT_STREQ(s, "ab\xE3\x81\x82");
    std::memset(s, 'z', sizeof s);
    mnUtf16ToSjis(z(u"a\u3042").data(), s, 3);
    EXPECT_STREQ(s, "a") << "a two-byte code is not split";
    EXPECT_EQ(s[3], 'z');
    uint16_t u[4] = {9, 9, 9, 9};
    mnUtf8ToUtf16("abcdef", u, 3);
    EXPECT_EQ(units(u), u"ab");
    EXPECT_EQ(u[3], 9);
    mnSjisToUtf16("abcdef", u, 3);
    EXPECT_EQ(units(u), u"ab");
    mnUtf8ToSjis("abcdef", s, 4);
    EXPECT_STREQ(s, "abc");
    // The two-byte code grows to three bytes, which with the NUL fill the room of 4, so "abc" is
    // dropped.
    mnSjisToUtf8("\x82\xA0" "abc", s, 4);
    EXPECT_STREQ(s, "\xE3\x81\x82");
    // No room at all: nothing written.
    char none = 'z';
    mnUtf16ToUtf8(z(u"a").data(), &none, 0);
    EXPECT_EQ(none, 'z');
    mnUtf16ToSjis(z(u"a").data(), &none, 0);
    EXPECT_EQ(none, 'z');
    uint16_t noUnit = 9;
    mnUtf8ToUtf16("a", &noUnit, 0);
    EXPECT_EQ(noUnit, 9);
    mnSjisToUtf16("a", &noUnit, 0);
    EXPECT_EQ(noUnit, 9);
    // A long input goes through the 512-unit buffer: 511 characters at most.
    std::string longText(700, 'x');
    // 800 bytes would hold the 700 characters, so the cut comes from the buffer between the two
    // conversions, whose last unit goes to the terminator.
    std::vector<char> out(800);
    mnUtf8ToSjis(longText.c_str(), out.data(), out.size());
    EXPECT_EQ(std::strlen(out.data()), size_t(MN_CONVERT_UNITS - 1));
}
}  // namespace
