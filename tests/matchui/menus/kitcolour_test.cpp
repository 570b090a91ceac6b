// The kits' colour science: differences and scores, the classes of the
// palette and of colours near it, and the clash table's replacements.
#include "matchui/menus/kitcolour.h"

#include <gtest/gtest.h>

namespace {
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16 | 0xffu << 24; }

TEST(KitColour, DifferenceAndScoreOfColourPairs) {
    struct Case {
        uint32_t a, b;
        float rawAtLeast, rawAtMost;
        float score;  // -1: only in 0..100
    };
    const Case cases[] = {
        {rgb(0, 0, 0), rgb(255, 255, 255), 100.0f, 120.0f, 100.0f},  // black lies at L -16
        {rgb(200, 20, 20), rgb(200, 20, 20), 0.0f, 0.0f, 0.0f},
        {rgb(200, 20, 20), rgb(205, 22, 20), 0.0f, 5.0f, 0.0f},
        {rgb(255, 0, 0), rgb(0, 0, 255), 100.0f, 400.0f, 100.0f},
        {rgb(128, 128, 128), rgb(170, 170, 170), 10.0f, 40.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const float raw = mmKitColourDistance(c.a, c.b, 1);
        EXPECT_GE(raw, c.rawAtLeast) << std::hex << c.a << " " << c.b;
        EXPECT_LE(raw, c.rawAtMost) << std::hex << c.a << " " << c.b;
        const float s = mmKitColourDistance(c.a, c.b, 0);
        if (c.score >= 0) {
            EXPECT_EQ(s, c.score) << std::hex << c.a << " " << c.b;
        }
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 100.0f);
        EXPECT_EQ(mmKitColourDistance(c.b, c.a, 1), raw) << "the difference is symmetric";
    }
    // Between the two ends the score rises with the difference.
    const float e = mmKitColourDistance(rgb(40, 40, 40), rgb(150, 150, 150), 1);
    ASSERT_GT(e, 30.0f);
    ASSERT_LT(e, 100.0f);
    EXPECT_NEAR(mmKitColourDistance(rgb(40, 40, 40), rgb(150, 150, 150), 0), (70.0f - (100.0f - e)) * 1.4285f, 0.001f);
}

TEST(KitColour, PaletteEntriesFallIntoTheirClasses) {
    struct Case {
        int entry, cls;
    };
    const Case cases[] = {{0, 0},   {1, 3},   {4, 3},   {6, 6},   {9, 7},   {12, 11}, {16, 16}, {21, 21}, {27, 26},
                          {29, 28}, {31, 31}, {36, 36}, {39, 37}, {41, 41}, {44, 43}, {47, 46}, {51, 51}, {53, 53},
                          {56, 56}, {59, 58}, {61, 61}, {64, 62}, {66, 66}, {69, 67}, {70, 70}, {71, 71}};
    for (const Case& c : cases) EXPECT_EQ(mmKitColourClass(mmKitPaletteColour(c.entry)), c.cls) << "entry " << c.entry;
    EXPECT_EQ(mmKitPaletteColour(72), 0u);
    EXPECT_EQ(mmKitPaletteColour(-1), 0u);
    EXPECT_EQ(mmKitPaletteColour(36), rgb(233, 19, 19));
    EXPECT_EQ(mmKitColourClass(rgb(250, 250, 250)), 0) << "near white is white";
}

TEST(KitColour, ConflictingClassesTakeTheAlternativesOrTheReplacement) {
    struct Case {
        int own, other, alt1, alt2, useAlts, result;
    };
    const Case cases[] = {
        {0, 3, 0, 0, 1, 3},     // white and grey can be told apart
        {0, 0, 3, 36, 1, 36},   // white against white: the second alternative
        {0, 0, 3, 0, 1, 3},     // the second clashes too: the first
        {0, 0, 0, 71, 1, 3},    // both clash: white's replacement
        {0, 0, 36, 36, 0, 3},   // alternatives not used
        {36, 37, 0, 0, 1, 0},
        {36, 41, 46, 48, 0, 66},
        {5, 5, 0, 0, 1, 5},     // an entry that is no class conflicts with nothing
        {71, 51, 53, 56, 1, 46},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mmKitConflictReplace(c.own, c.other, c.alt1, c.alt2, c.useAlts), c.result)
            << c.own << " against " << c.other;
    EXPECT_EQ(mmKitClassesConflict(4, 17), 1);
    EXPECT_EQ(mmKitClassesConflict(17, 4), 0) << "the table is read from the own class";
}
}  // namespace
