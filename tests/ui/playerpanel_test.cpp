// Player data panel rules: the ability block's fields, the value looks by
// kind and the change arrow's four bands.
#include "ui/playerpanel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PlayerPanel, AbilityFieldsReadTheirOwnBitsOnly) {
    struct Case {
        int index, word, shift, bits;
    };
    const Case kCases[] = {
        {0, 0, 16, 7}, {1, 0, 23, 7}, {2, 1, 0, 7}, {5, 1, 21, 7}, {6, 2, 0, 7}, {13, 3, 21, 7},
        {17, 4, 21, 7}, {18, 5, 0, 7}, {20, 5, 14, 7}, {21, 6, 0, 7}, {24, 6, 21, 7}, {25, 7, 0, 7},
        {26, 7, 7, 3}, {27, 7, 10, 3}, {28, 7, 13, 3}, {29, 7, 16, 3},
    };
    for (const Case& c : kCases) {
        uint32_t block[MN_PDP_BLOCK_WORDS] = {};
        const uint32_t all = (1u << c.bits) - 1u;
        block[c.word] = all << c.shift;
        EXPECT_EQ(mnPdpGetAbility(block, c.index), int(all)) << c.index;
        for (int other = 0; other < MN_PDP_ABILITIES; other++) {
            if (other != c.index) {
                EXPECT_EQ(mnPdpGetAbility(block, other), 0) << c.index << " seen by " << other;
            }
        }
        std::memset(block, 0xff, sizeof block);
        block[c.word] &= ~(all << c.shift);
        EXPECT_EQ(mnPdpGetAbility(block, c.index), 0) << c.index << " reads no neighbour";
    }
    uint32_t block[MN_PDP_BLOCK_WORDS];
    std::memset(block, 0xff, sizeof block);
    EXPECT_EQ(mnPdpGetAbility(block, 30), 0);
    EXPECT_EQ(mnPdpGetAbility(block, -1), 0);
    EXPECT_EQ(mnPdpGetAbility(nullptr, 0), 0);
}

TEST(PlayerPanel, SpecialsAndFlagsAreSingleBitsInTheirOrder) {
    struct Case {
        bool special;
        int index, word, bit;
    };
    const Case kCases[] = {
        {true, 0, 4, 28}, {true, 3, 4, 31}, {true, 4, 5, 28}, {true, 5, 5, 29}, {true, 7, 5, 31}, {true, 8, 6, 28}, {true, 11, 6, 31}, {true, 12, 7, 21},
        {true, 14, 7, 23}, {true, 15, 7, 24}, {true, 16, 7, 25}, {true, 22, 7, 31},
        {false, 0, 3, 29}, {false, 1, 3, 28}, {false, 2, 2, 31}, {false, 5, 2, 28}, {false, 6, 1, 31},
        {false, 9, 1, 28}, {false, 10, 0, 31}, {false, 11, 0, 30},
    };
    for (const Case& c : kCases) {
        uint32_t block[MN_PDP_BLOCK_WORDS] = {};
        block[c.word] = 1u << c.bit;
        const int count = c.special ? MN_PDP_SPECIALS : MN_PDP_FLAGS;
        for (int i = 0; i < count; i++) {
            const int got = c.special ? mnPdpGetSpecial(block, i) : mnPdpGetFlag(block, i);
            EXPECT_EQ(got, i == c.index ? 1 : 0) << (c.special ? "special " : "flag ") << c.index << " at " << i;
        }
        std::memset(block, 0xff, sizeof block);
        block[c.word] &= ~(1u << c.bit);
        EXPECT_EQ(c.special ? mnPdpGetSpecial(block, c.index) : mnPdpGetFlag(block, c.index), 0)
            << c.index << " reads no neighbour";
    }
    uint32_t ones[MN_PDP_BLOCK_WORDS];
    std::memset(ones, 0xff, sizeof ones);
    EXPECT_EQ(mnPdpGetSpecial(ones, 23), 0);
    EXPECT_EQ(mnPdpGetFlag(ones, 12), 0);
    EXPECT_EQ(mnPdpGetFlag(nullptr, 0), 0);
}

TEST(PlayerPanel, ValueLooks) {
    struct Case {
        int kind, value;
        const char* text;
        int highlight;
        float bar;
    };
    const Case kCases[] = {
        {MN_PDP_VALUE_0_99, 95, "95", 9, 95.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 94, "94", 8, 94.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 90, "90", 8, 90.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 89, "89", 7, 89.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 80, "80", 7, 80.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 79, "79", -1, 79.0f / 99.0f},
        {MN_PDP_VALUE_0_99, 127, "99", 9, 1.0f},
        {MN_PDP_VALUE_0_99, -4, "0", -1, 0.0f},
        {MN_PDP_VALUE_GRADES8, 7, "8", 9, 1.0f},
        {MN_PDP_VALUE_GRADES8, 6, "7", 8, 0.875f},
        {MN_PDP_VALUE_GRADES8, 5, "6", -1, 0.75f},
        {MN_PDP_VALUE_GRADES8, 0, "1", -1, 0.125f},
        {MN_PDP_VALUE_GRADES8, 8, "9", 9, 1.0f},
        {MN_PDP_VALUE_GRADES8, 40, "9", 9, 1.0f},
        {MN_PDP_VALUE_GRADE, 0, "C", -1, 0.0f},
        {MN_PDP_VALUE_GRADE, 1, "B", 7, 0.0f},
        {MN_PDP_VALUE_GRADE, 2, "A", 9, 0.0f},
        {MN_PDP_VALUE_GRADE, 9, "A", 9, 0.0f},
        {MN_PDP_VALUE_GRADE, -1, "C", -1, 0.0f},
    };
    for (const Case& c : kCases) {
        const PdpValueLook l = mnPdpValueLook(c.kind, c.value);
        EXPECT_STREQ(l.text, c.text) << c.kind << " " << c.value;
        EXPECT_EQ(l.highlight, c.highlight) << c.kind << " " << c.value;
        EXPECT_FLOAT_EQ(l.bar, c.bar) << c.kind << " " << c.value;
    }
    EXPECT_STREQ(mnPdpValueLook(5, 3).text, "") << "other kinds are drawn by the row";
}

TEST(PlayerPanel, ChangeArrowBands) {
    struct Case {
        int a, b, shown;
        uint8_t r;
        uint16_t u;
    };
    const Case kCases[] = {
        {50, 50, 0, 0, 0},   {50, 60, 1, 248, 0}, {50, 59, 1, 255, 0}, {50, 51, 1, 255, 0},
        {50, 49, 1, 115, 11}, {50, 41, 1, 115, 11}, {50, 40, 1, 0, 11},  {99, 0, 1, 0, 11},
    };
    for (const Case& c : kCases) {
        const PdpArrowLook l = mnPdpChangeArrow(c.a, c.b);
        EXPECT_EQ(l.shown, c.shown) << c.a << " to " << c.b;
        if (!c.shown) continue;
        EXPECT_EQ(l.colour[0], c.r) << c.a << " to " << c.b;
        EXPECT_EQ(l.colour[3], 255);
        EXPECT_EQ(l.texel[0], c.u) << c.a << " to " << c.b;
        EXPECT_EQ(l.texel[1], 42);
        EXPECT_EQ(l.texel[2], 11);
        EXPECT_EQ(l.texel[3], 12);
    }
    EXPECT_EQ(mnPdpChangeArrow(50, 60).colour[1], 64);
    EXPECT_EQ(mnPdpChangeArrow(50, 59).colour[1], 242);
}

}  // namespace
