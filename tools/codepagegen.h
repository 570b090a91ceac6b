// The character-set tables of the program's constant data, asked of the C
// library's converters at build time: code page 932 (Shift-JIS) both ways and
// Windows-1252 to Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One lookup table: its name and first index, 16-bit entries (0 = none).
struct CodepageTable {
    const char* name;
    uint32_t first;  ///< the code of entry 0
    std::vector<uint16_t> entries;
};

constexpr int CP_SJIS_TRAILS = 189;  ///< trail bytes 0x40..0xFC per lead byte

// Builds every table; false with a line in err when the converter is missing
// or answers other than code page 932 (0x82A0 must be U+3042, 0x8160 U+FF5E).
bool codepageBuild(std::vector<CodepageTable>& tables, std::string& err);
// False with the line in err unless 0x82A0 is U+3042 and 0x8160 U+FF5E.
bool codepageVerify(const std::vector<CodepageTable>& tables, std::string& err);
// A table by name, or null.
const CodepageTable* codepageFind(const std::vector<CodepageTable>& tables, const char* name);
// Shift-JIS code to Unicode and back through the tables (0 = none).
uint16_t codepageSjisToUnicode(const std::vector<CodepageTable>& tables, uint16_t sjis);
uint16_t codepageUnicodeToSjis(const std::vector<CodepageTable>& tables, uint16_t unicode);
// The tables as C++ constant data.
std::string codepageSource(const std::vector<CodepageTable>& tables);
