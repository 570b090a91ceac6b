// Composite flag tables: the reset, layer access and colour addresses.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/flagtex.h"

namespace {

TEST(FlagTex, InitResetsLayersAndMakesColoursOpaque) {
    std::memset(flagLayers, 7, sizeof flagLayers);
    for (auto& f : flagColours)
        for (auto& g : f)
            for (uint16_t& c : g) c = 0x1234;
    flagTexInit();
    for (int f = 0; f < FLAG_COUNT; f++) {
        EXPECT_EQ(flagGetLayer(f, 0), 1) << "flag " << f;
        for (int l = 1; l < FLAG_LAYERS; l++) EXPECT_EQ(flagGetLayer(f, l), 0) << "flag " << f << " layer " << l;
        for (int g = 0; g < FLAG_COLOUR_GROUPS; g++)
            for (int i = 0; i < FLAG_COLOURS; i++)
                EXPECT_EQ(*flagGetColourPtr(f, g, i), 0x9234) << f << "," << g << "," << i;  // the colour kept
    }
}

TEST(FlagTex, LayersAndColoursByIndex) {
    flagTexInit();
    flagSetLayer(4, 3, 9);
    flagSetLayer(8, 7, 2);
    EXPECT_EQ(flagGetLayer(4, 3), 9);
    EXPECT_EQ(flagGetLayer(8, 7), 2);
    EXPECT_EQ(flagGetLayer(3, 3), 0);
    // Each (flag, group, index) has its own colour, in table order.
    EXPECT_EQ(flagGetColourPtr(1, 0, 0) - flagGetColourPtr(0, 0, 0), FLAG_COLOUR_GROUPS * FLAG_COLOURS);
    EXPECT_EQ(flagGetColourPtr(0, 1, 0) - flagGetColourPtr(0, 0, 0), FLAG_COLOURS);
    *flagGetColourPtr(2, 3, 8) = 0x801f;
    EXPECT_EQ(flagColours[2][3][8], 0x801f);
}

TEST(FlagTex, IndexesOutsideTheTablesTouchNothing) {
    flagTexInit();
    uint8_t before[FLAG_COUNT][FLAG_LAYERS];
    std::memcpy(before, flagLayers, sizeof before);
    const int bad[][2] = {{-1, 0}, {9, 0}, {0, -1}, {0, 8}, {100, 100}};
    for (const auto& b : bad) {
        flagSetLayer(b[0], b[1], 5);
        EXPECT_EQ(flagGetLayer(b[0], b[1]), 0) << b[0] << "," << b[1];
    }
    EXPECT_EQ(std::memcmp(before, flagLayers, sizeof before), 0);
    EXPECT_EQ(flagGetColourPtr(9, 0, 0), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, 4, 0), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, 0, 9), nullptr);
    EXPECT_EQ(flagGetColourPtr(0, -1, 0), nullptr);
}

}  // namespace
