// The kerning tables of the Latin fonts, program data made at build time
// from the source fonts' own kerning at each font's size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int KERN_SLOTS = 58;  ///< "A"-"Z", "a"-"z", '"', "'", ",", ".", "?", and the inverted question mark

struct KernPair {
    uint32_t next;  ///< the following character's code (packed UTF-8)
    int amount;     ///< whole pixels, -7..2
};
struct KernTable {
    int font;
    std::vector<KernPair> slots[KERN_SLOTS];  ///< empty = no list
};

// The character code that selects each slot.
uint32_t kernSlotCode(int slot);
// The fonts that carry kerning.
extern const int kernFonts[];
extern const int kernFontCount;

// Builds the tables from the font files in fontDir; false with a line in err.
bool kernBuild(const std::string& fontDir, std::vector<KernTable>& out, std::string& err);
// The tables as C++ constant data.
std::string kernSource(const std::vector<KernTable>& tables);
