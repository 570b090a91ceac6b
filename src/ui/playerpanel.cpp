// Player data panel: the ability block's field rules and the value looks.
#include "ui/playerpanel.h"

#include <cstdint>
#include <cstdio>

namespace {
struct Field {
    uint8_t word, shift, bits;
};
constexpr uint8_t kAbilityBits = 7, kGradeBits = 3;
// Items 0..29 of the ability block: 0..25 are 0..99 values, 26..29 grades.
constexpr Field kAbilities[MN_PDP_ABILITIES] = {
    {0, 16, 7}, {0, 23, 7},
    {1, 0, 7}, {1, 7, 7}, {1, 14, 7}, {1, 21, 7},
    {2, 0, 7}, {2, 7, 7}, {2, 14, 7}, {2, 21, 7},
    {3, 0, 7}, {3, 7, 7}, {3, 14, 7}, {3, 21, 7},
    {4, 0, 7}, {4, 7, 7}, {4, 14, 7}, {4, 21, 7},
    {5, 0, 7}, {5, 7, 7}, {5, 14, 7},
    {6, 0, 7}, {6, 7, 7}, {6, 14, 7}, {6, 21, 7},
    {7, 0, kAbilityBits}, {7, 7, kGradeBits}, {7, 10, kGradeBits}, {7, 13, kGradeBits}, {7, 16, kGradeBits},
};
// Special abilities: one bit each.
constexpr Field kSpecials[MN_PDP_SPECIALS] = {
    {4, 28, 1}, {4, 29, 1}, {4, 30, 1}, {4, 31, 1}, {5, 28, 1}, {5, 29, 1}, {5, 30, 1}, {5, 31, 1},
    {6, 28, 1}, {6, 29, 1}, {6, 30, 1}, {6, 31, 1}, {7, 21, 1}, {7, 22, 1}, {7, 23, 1}, {7, 24, 1},
    {7, 25, 1}, {7, 26, 1}, {7, 27, 1}, {7, 28, 1}, {7, 29, 1}, {7, 30, 1}, {7, 31, 1},
};
constexpr Field kFlags[MN_PDP_FLAGS] = {
    {3, 29, 1}, {3, 28, 1}, {2, 31, 1}, {2, 30, 1}, {2, 29, 1}, {2, 28, 1},
    {1, 31, 1}, {1, 30, 1}, {1, 29, 1}, {1, 28, 1}, {0, 31, 1}, {0, 30, 1},
};

int read(const uint32_t* block, const Field* table, int count, int index) {
    if (!block || index < 0 || index >= count) return 0;
    const Field& f = table[index];
    return int((block[f.word] >> f.shift) & ((1u << f.bits) - 1u));
}

constexpr int kTopValue = 99;
constexpr int kGrades = 8;
constexpr int kColourTop = 9, kColourHigh = 8, kColourGood = 7;
}  // namespace

int mnPdpGetAbility(const uint32_t* b, int i) { return read(b, kAbilities, MN_PDP_ABILITIES, i); }
int mnPdpGetSpecial(const uint32_t* b, int i) { return read(b, kSpecials, MN_PDP_SPECIALS, i); }
int mnPdpGetFlag(const uint32_t* b, int i) { return read(b, kFlags, MN_PDP_FLAGS, i); }

PdpValueLook mnPdpValueLook(int kind, int v) {
    PdpValueLook look{{0}, -1, 0.0f};
    switch (kind) {
    case MN_PDP_VALUE_0_99:
        v = v < 0 ? 0 : v > kTopValue ? kTopValue : v;
        std::snprintf(look.text, sizeof look.text, "%d", v);
        look.highlight = v >= 95 ? kColourTop : v >= 90 ? kColourHigh : v >= 80 ? kColourGood : -1;
        look.bar = float(v) * (1.0f / float(kTopValue));
        break;
    case MN_PDP_VALUE_GRADES8: {
        v = v < 0 ? 0 : v > kGrades ? kGrades : v;
        const int shown = v + 1;
        std::snprintf(look.text, sizeof look.text, "%d", shown);
        if (shown >= kGrades) {
            look.highlight = kColourTop;
            look.bar = 1.0f;
        } else if (shown == kGrades - 1) {
            look.highlight = kColourHigh;
            look.bar = 0.875f;
        } else {
            look.bar = float(shown) * 0.125f;
        }
        break;
    }
    case MN_PDP_VALUE_GRADE: {
        v = v < 0 ? 0 : v > 2 ? 2 : v;
        static const char* const kLetters[] = {"C", "B", "A"};
        std::snprintf(look.text, sizeof look.text, "%s", kLetters[v]);
        static const int kColours[] = {-1, kColourGood, kColourTop};
        look.highlight = kColours[v];
        break;
    }
    default:
        break;
    }
    return look;
}

PdpArrowLook mnPdpChangeArrow(int column0, int column1) {
    PdpArrowLook a{0, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const int d = column1 - column0;
    if (d == 0) return a;
    struct Band {
        int from;  // the band holds d >= from (checked in order)
        uint8_t colour[4];
        uint16_t u;
    };
    static const Band kBands[] = {
        {10, {248, 64, 116, 255}, 0},
        {1, {255, 242, 0, 255}, 0},
        {-9, {115, 115, 115, 255}, 11},
        {INT32_MIN, {0, 0, 0, 255}, 11},
    };
    for (const Band& b : kBands) {
        if (d < b.from) continue;
        a.shown = 1;
        for (int i = 0; i < 4; i++) a.colour[i] = b.colour[i];
        a.texel[0] = b.u;
        a.texel[1] = 42;
        a.texel[2] = 11;
        a.texel[3] = 12;
        break;
    }
    return a;
}
