// The glyph cache's page texels: a glyph placed in a block that a released
// glyph held leaves nothing of the old glyph beside it, where the filter at
// the new glyph's edge would draw it as a stray mark.
#include "ui/glyphcache.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

constexpr int kFont = 3;
constexpr uint32_t kBox = 0x10, kB = 0x42, kT = 0x54;  // the fixture's narrow box, wide "B" and "T"

// Non-zero bytes of a block inside its cell's drawn rectangle.
int drawnBytes(const std::vector<uint8_t>& block, int pitch, int w, int h) {
    int n = 0;
    for (size_t i = 0; i < block.size(); i++) n += int(i) % pitch < w && int(i) / pitch < h && block[i] != 0;
    return n;
}

// The bytes of the page block the cell starts, row by row.
std::vector<uint8_t> blockBytes(const GlyphCell* c, int* pitch, int* drawW, int* drawH) {
    const GlyphStyleList* l = c->page->owner;
    const GlyphCacheFont* f = &sprGlyphCache[kFont];
    const int index = int(c - c->page->cells);
    const int pagePitch = f->pageKind == GLYPH_PAGE_4BIT ? f->pageWidth / 2 : f->pageWidth;
    const int x0 = index % l->columns * l->cellWidth, y0 = index / l->columns * l->cellHeight;
    *pitch = c->cellsAcross * l->cellWidth;
    *drawW = c->drawWidth;
    *drawH = c->drawHeight;
    const int rows = c->cellsDown * l->cellHeight;
    const uint8_t* texels = texGetPixelData(c->pageTexture);
    std::vector<uint8_t> out;
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < *pitch; x++) out.push_back(texels[(y0 + y) * pagePitch + x0 + x]);
    return out;
}

struct Case {
    const char* name;
    int colours;  // 16: a 4-bit page, 256: an 8-bit one
    int style;
};
constexpr Case kCases[] = {
    {"4-bit plain", 16, GLYPH_STYLE_PLAIN},
    {"4-bit shadow", 16, GLYPH_STYLE_SHADOW},
    {"4-bit outline", 16, GLYPH_STYLE_OUTLINE},
    {"8-bit plain", 256, GLYPH_STYLE_PLAIN},
};

TEST(GlyphCache, AGlyphInAReleasedBlockLeavesNothingOfTheOldGlyphBesideIt) {
    const uint8_t key[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    for (const Case& k : kCases) {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> file = fixture::latinFont(k.colours);
        ASSERT_TRUE(sprTextFontStore(kFont, fixture::heapCopy(file), uint32_t(file.size()))) << k.name;
        // "T" keeps the page alive while "B" goes and the narrow box takes its block.
        GlyphCell* keep = sprGlyphGet(kFont, kT, k.style, key);
        GlyphCell* wide = sprGlyphGet(kFont, kB, k.style, key);
        ASSERT_NE(keep, nullptr) << k.name;
        ASSERT_NE(wide, nullptr) << k.name;
        ASSERT_EQ(wide->page, keep->page) << k.name << ": one page while it has room";
        int pitch = 0, w = 0, h = 0;
        const std::vector<uint8_t> kept = blockBytes(keep, &pitch, &w, &h);
        EXPECT_GT(drawnBytes(kept, pitch, w, h), 0) << k.name << ": \"T\" is drawn in its own block";
        const std::vector<uint8_t> before = blockBytes(wide, &pitch, &w, &h);
        sprGlyphRelease(wide);
        GlyphCell* narrow = sprGlyphGet(kFont, kBox, k.style, key);
        ASSERT_NE(narrow, nullptr) << k.name;
        EXPECT_EQ(narrow->page, keep->page) << k.name;
        ASSERT_EQ(narrow, wide) << k.name << ": the box takes the first free block, the one \"B\" left";
        const std::vector<uint8_t> after = blockBytes(narrow, &pitch, &w, &h);
        ASSERT_LT(w, pitch) << k.name << ": the block is wider than the box";
        int oldLeft = 0, boxTexels = 0, outside = 0;
        for (size_t i = 0; i < after.size(); i++) {
            const int x = int(i) % pitch, y = int(i) / pitch;
            if (x < w && y < h) {
                boxTexels += after[i] != 0;
            } else {
                outside += after[i] != 0;
                oldLeft += after[i] != 0 && after[i] == before[i];
            }
        }
        EXPECT_GT(boxTexels, 0) << k.name << ": the box is drawn";
        if (k.style == GLYPH_STYLE_PLAIN) {
            // The box's own texels, a 4-bit byte's first pixel in its low nibble.
            const char* const kRows[] = {"ffff", "f00f", "f00f", "f00f", "f00f", "f00f", "ffff", "0000"};
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    const uint8_t want = k.colours == 16
                                             ? uint8_t(fixture::texel(kRows[y][2 * x]) | fixture::texel(kRows[y][2 * x + 1]) << 4)
                                             : fixture::texel(kRows[y][x]);
                    EXPECT_EQ(after[size_t(y * pitch + x)], want) << k.name << " at " << x << ", " << y;
                }
        }
        EXPECT_EQ(outside, 0) << k.name << ": texels past the box's edge, " << oldLeft << " of them the old \"B\"'s";
        sprGlyphRelease(narrow);
        sprGlyphRelease(keep);
        EXPECT_EQ(sprGlyphPageLiveCount(), 0) << k.name;
    }
}

}  // namespace
