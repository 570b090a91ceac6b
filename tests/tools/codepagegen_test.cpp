// The character-set tables asked of the C library at build time.
#include "codepagegen.h"

#include <gtest/gtest.h>

namespace {
class Codepages : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running, so no test looks into
    // half-built tables.
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(codepageBuild(tables, err)) << err;
    }
    // GoogleTest makes a new fixture for each test, so these are built afresh and nothing a test
    // does to them reaches another.
    std::vector<CodepageTable> tables;
};

TEST_F(Codepages, ShiftJisToUnicodeIsCodePage932sWithOnlyTheChosenRow87Codes) {
    struct Case {
        // A Unicode value of 0 stands for a code with no mapping. Many rows come in pairs, the
        // last mapped code beside the first unmapped one, so a table one entry too long or too
        // short is caught.
        uint16_t sjis, unicode;
    } const kCases[] = {
        {0x0041, 0x0041}, {0x82A0, 0x3042}, {0x8160, 0xFF5E}, {0x815F, 0xFF3C}, {0x8140, 0x3000}, {0x889F, 0x4E9C},
        {0x8754, 0x2160}, {0x875C, 0x2168}, {0x8793, 0x222E}, {0x8798, 0x221F}, {0x8799, 0x22BF},
        {0x8740, 0x0000}, {0x875D, 0x0000}, {0x8790, 0x0000},  // the rest of row 0x87
        {0x84BE, 0x2542}, {0x84BF, 0x0000},                    // the last box-drawing code, then none
        {0x857F, 0x0000}, {0x8540, 0x0000},                    // rows 0x85 and 0x86 are not mapped
        {0xEAA4, 0x7199}, {0xEAA5, 0x0000},                    // the table's last code, and past it
        {0x817F, 0x0000}, {0x813F, 0x0000},                    // trail bytes outside the table
        {0x81FC, 0x25EF}, {0x81FD, 0x0000},                    // the last trail byte, and past it
        {0xE040, 0x6F3E}, {0x9FFC, 0x6ECC},                    // the first code of the second table, the last of the first
        {0x00A1, 0xFF61}, {0x00DF, 0xFF9F}, {0x00A0, 0x0000},
    };
    for (const Case& c : kCases) EXPECT_EQ(codepageSjisToUnicode(tables, c.sjis), c.unicode) << std::hex << c.sjis;
}

TEST_F(Codepages, UnicodeToShiftJisIsTheInverseWithTheExtras) {
    struct Case {
        // The map back is not one to one: U+FF5E and U+301C both give 0x8160, while the forward
        // table gives U+FF5E alone. In the other direction 0x8754 reads as U+2160, yet U+2160 has
        // no code to return to.
        uint16_t unicode, sjis;
    } const kCases[] = {
        {0x3042, 0x82A0}, {0xFF5E, 0x8160}, {0x301C, 0x8160}, {0x2016, 0x8161}, {0x203E, 0x007E},
        {0x00D7, 0x817E}, {0x00E9, 0x0000}, {0x00A7, 0x0000},  // of Latin-1 only the multiplication sign
        {0x2160, 0x0000}, {0x222E, 0x0000},                    // row 0x87 is not mapped back
        {0xFF61, 0x00A1}, {0xFF9F, 0x00DF}, {0x0391, 0x839F}, {0x0451, 0x8476}, {0x4E9C, 0x889F},
        {0x2500, 0x849F}, {0x0041, 0x0041}, {0xFFE5, 0x818F}, {0xAC00, 0x0000},
    };
    for (const Case& c : kCases) EXPECT_EQ(codepageUnicodeToSjis(tables, c.unicode), c.sjis) << std::hex << c.unicode;
}

TEST_F(Codepages, TablesHaveTheirSizes) {
    struct Case {
        const char* name;
        uint32_t first;
        // Lead bytes 0x81 to 0x9F are 31 rows, and trail bytes 0x40 to 0xFC are 189 places, which
        // makes 5859 entries. The second table has ten full rows from 0xE0, then row 0xEA as far
        // as trail byte 0xA4, 101 more, for 1991.
        size_t count;
    } const kCases[] = {
        {"mnSjisLead81", 0x8140, 31 * 189}, {"mnSjisLeadE0", 0xE040, 10 * 189 + 0xA4 - 0x40 + 1},
        {"mnSjisKana", 0xA0, 64},           {"mnUnicodeGreekCyrillic", 0x391, 0x451 - 0x391 + 1},
        {"mnUnicodeIdeographs", 0x4E00, 0x9FA0 - 0x4E00 + 1}, {"mnUnicodeFullWidth", 0xFF00, 0xE6},
        {"mnUnicodeLatin1", 0x80, 128},     {"txtCp1252Unicode", 0, 256},
    };
    for (const Case& c : kCases) {
        const CodepageTable* t = codepageFind(tables, c.name);
        // A missing table must end the test here, as the next lines read through the pointer.
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->first, c.first) << c.name;
        EXPECT_EQ(t->entries.size(), c.count) << c.name;
    }
}

TEST_F(Codepages, Windows1252MapsItsUpperHalfAndLeavesTheHoles) {
    const CodepageTable* t = codepageFind(tables, "txtCp1252Unicode");
    ASSERT_NE(t, nullptr);
    struct Case {
        uint8_t byte;
        uint16_t unicode;
    } const kCases[] = {{0x41, 0x41}, {0x80, 0x20AC}, {0x81, 0}, {0x8A, 0x160}, {0x99, 0x2122}, {0x9F, 0x178},
                        {0xA0, 0xA0}, {0xE9, 0xE9}, {0x00, 0}};
    // The table starts at 0 and has 256 entries, so the byte itself is the index. It is cast to
    // int because a uint8_t would print as a character.
    for (const Case& c : kCases) EXPECT_EQ(t->entries[c.byte], c.unicode) << std::hex << int(c.byte);
}

TEST_F(Codepages, AConverterThatIsNotCodePage932sStopsTheBuild) {
    std::string err;
    // The unaltered tables pass first, so a failure below is down to the one entry changed.
    EXPECT_TRUE(codepageVerify(tables, err));
    struct Case {
        uint16_t sjis, unicode;
        // U+3041 is simply a wrong letter, while U+301C is the wave dash that other Shift-JIS
        // converters give for 0x8160. The second is the likelier mix-up, since most other codes
        // would still agree.
        const char* named;
    } const kCases[] = {{0x82A0, 0x3041, "0x82A0 to U+3041"}, {0x8160, 0x301C, "0x8160 to U+301C"}};
    for (const Case& c : kCases) {
        std::vector<CodepageTable> bad = tables;
        for (CodepageTable& t : bad)
            if (std::string(t.name) == "mnSjisLead81") t.entries[size_t((c.sjis >> 8) - 0x81) * 189 + (c.sjis & 0xFF) - 0x40] = c.unicode;
        EXPECT_FALSE(codepageVerify(bad, err)) << std::hex << c.sjis;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        // The message must give the values wanted as well as the one found, so that a stopped
        // build explains itself.
        EXPECT_NE(err.find("not U+3042 and U+FF5E"), std::string::npos) << err;
    }
}

TEST_F(Codepages, SourceDeclaresEveryTableWithItsEntries) {
    const std::string src = codepageSource(tables);
    for (const CodepageTable& t : tables)
        EXPECT_NE(src.find(std::string("const uint16_t ") + t.name + "[" + std::to_string(t.entries.size()) + "]"),
                  std::string::npos)
            << t.name;
    EXPECT_NE(src.find("0x3042,"), std::string::npos);
    // 5859 is 31 rows of 189, and the first entry, for 0x8140, is U+3000. The match includes the
    // line break and indent, so a change of layout in the writer fails here too.
    EXPECT_NE(src.find("mnSjisLead81[5859] = {\n    0x3000, 0x3001,"), std::string::npos) << "the first entries";
    std::vector<CodepageTable> again;
    std::string err;
    ASSERT_TRUE(codepageBuild(again, err));
    EXPECT_EQ(codepageSource(again), src) << "two builds write the same tables";
}
}  // namespace
