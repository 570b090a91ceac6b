// Emblem textures: which source texel lands where, the cleared rows, 4-bit
// nibble order and the palette, and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

class EmblemTexture : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        for (int i = 0; i < 256; i++) {
            pal[4 * i] = uint8_t(i);
            pal[4 * i + 1] = uint8_t(255 - i);
            pal[4 * i + 2] = 7;
            pal[4 * i + 3] = 255;
        }
    }
    std::vector<uint8_t> texels(uint32_t id) {
        std::vector<uint8_t> out(64 * 64);
        EXPECT_EQ(sprTexCopyRect(sprTexFind(id), out.data(), nullptr), 64u * 64u);
        return out;
    }
    uint8_t pal[1024];
};

// Source texel value = its column for rows 8..55, 200 elsewhere: the output
// shows which column each texel came from and that no other row leaked in.
TEST_F(EmblemTexture, EightBitKeepsMiddleRowsAndStretchesColumns) {
    std::vector<uint8_t> src(64 * 64, 200);
    for (int y = 8; y < 56; y++)
        for (int x = 0; x < 64; x++) src[y * 64 + x] = uint8_t(x + (y == 8 ? 100 : 0));
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31000), 1);
    TexEntry* e = sprTexFind(31000);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprTexKind(e), TEXK_8BIT);
    EXPECT_EQ(sprTexWidth(e), 64);
    EXPECT_EQ(sprTexHeight(e), 64);
    const std::vector<uint8_t> t = texels(31000);
    struct Case { int x, column; } cases[] = {{0, 2}, {1, 2}, {15, 16}, {16, 17}, {17, 17}, {32, 32}, {63, 61}};
    for (const Case& c : cases) {
        EXPECT_EQ(t[0 * 64 + c.x], c.column + 100) << c.x;  // row 0 is source row 8
        EXPECT_EQ(t[47 * 64 + c.x], c.column) << c.x;       // row 47 is source row 55
    }
    for (int y = 48; y < 64; y++)
        for (int x = 0; x < 64; x++) ASSERT_EQ(t[y * 64 + x], 0) << x << "," << y;
    uint8_t back[1024];
    ASSERT_EQ(sprTexGetPalette(e, back), 1024u);
    EXPECT_EQ(std::memcmp(back, pal, 1024), 0);
}

TEST_F(EmblemTexture, FourBitReadsLowNibbleFirstAndTakesSixteenColours) {
    std::vector<uint8_t> src(64 * 32, 0);
    // Source row 8: column 2 is 3, column 3 is 9 (byte 1, low then high).
    src[8 * 32 + 1] = 0x93;
    src[9 * 32 + 31] = 0x50;  // row 9, column 62 is 0, column 63 is 5
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_4BIT, 31001), 1);
    const std::vector<uint8_t> t = texels(31001);
    EXPECT_EQ(t[0], 3);
    EXPECT_EQ(t[1], 3);
    EXPECT_EQ(t[2], 9);  // 2 x 0.9375 = 1.875: column 3
    EXPECT_EQ(t[64 + 63], 0);  // column 61 of row 9
    uint8_t back[1024];
    ASSERT_EQ(sprTexGetPalette(sprTexFind(31001), back), 1024u);
    EXPECT_EQ(std::memcmp(back, pal, 64), 0);
    for (int i = 64; i < 1024; i++) ASSERT_EQ(back[i], 0) << i;  // only 16 colours copied
}

TEST_F(EmblemTexture, RefusesNullsOtherKindsAndAnIdInUse) {
    std::vector<uint8_t> src(64 * 64, 1);
    EXPECT_EQ(sprEmblemTexture(nullptr, pal, TEXK_8BIT, 31002), 0);
    EXPECT_EQ(sprEmblemTexture(src.data(), nullptr, TEXK_8BIT, 31002), 0);
    EXPECT_EQ(sprEmblemTexture(src.data(), pal, TEXK_16BIT, 31002), 0);
    EXPECT_EQ(sprTexFind(31002), nullptr);
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31002), 1);
    EXPECT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31002), 0);
}

}  // namespace
