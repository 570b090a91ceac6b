// Emblem textures: which source texel lands where, the cleared rows, 4-bit
// nibble order and the palette, and the refusals; merged emblems over a
// two-colour composite picture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/atlas.h"
#include "ui/emblem.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

// Builds emblem textures from hand-made texels and reads them back, so that each output texel
// reveals which source texel it came from. Plain textures take source rows 8 to 55 and stretch 60
// columns to 64. Merged ones draw a reduced emblem over a two-colour picture from an atlas
// assembled in memory, for which a second fixture extends the first. Texture ids differ between
// the tests, and an id already in use is refused.
class EmblemTexture : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprReset2D();
        // Every entry differs in its first two bytes, so a shifted or shortened palette copy shows
        // in the comparison.
        for (int i = 0; i < 256; i++) {
            pal[4 * i] = uint8_t(i);
            pal[4 * i + 1] = uint8_t(255 - i);
            pal[4 * i + 2] = 7;
            pal[4 * i + 3] = 255;
        }
    }
    // Returns the whole texture at one byte per texel, also for a 4-bit source; the null argument
    // leaves the palette out.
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
    // Row 8 gets 100 added so that the first output row can be told from the others, which hold
    // only their column.
    for (int y = 8; y < 56; y++)
        for (int x = 0; x < 64; x++) src[y * 64 + x] = uint8_t(x + (y == 8 ? 100 : 0));
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31000), 1);
    TexEntry* e = sprTexFind(31000);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprTexKind(e), TEXK_8BIT);
    EXPECT_EQ(sprTexWidth(e), 64);
    EXPECT_EQ(sprTexHeight(e), 64);
    const std::vector<uint8_t> t = texels(31000);
    // The source column is 2 + x * 60 / 64, cut down: x = 15 gives 16.06 and so 16, x = 17 gives
    // 17.94 and so 17, and x = 63 gives 61.06 and so 61. Columns 0, 1, 62 and 63 are not read.
    struct Case { int x, column; } cases[] = {{0, 2}, {1, 2}, {15, 16}, {16, 17}, {17, 17}, {32, 32}, {63, 61}};
    for (const Case& c : cases) {
        EXPECT_EQ(t[0 * 64 + c.x], c.column + 100) << c.x;  // row 0 is source row 8
        EXPECT_EQ(t[47 * 64 + c.x], c.column) << c.x;       // row 47 is source row 55
    }
    // The 48 rows taken fill only the upper part, and the remaining 16 must be cleared instead of
    // showing the 200s.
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
    // Colour just outside the columns that are read: the last output column takes 61, so the 5
    // must not appear.
    src[9 * 32 + 31] = 0x50;  // row 9, column 62 is 0, column 63 is 5
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_4BIT, 31001), 1);
    const std::vector<uint8_t> t = texels(31001);
    EXPECT_EQ(t[0], 3);
    EXPECT_EQ(t[1], 3);
    EXPECT_EQ(t[2], 9);  // 2 x 0.9375 = 1.875: column 3
    EXPECT_EQ(t[64 + 63], 0);  // column 61 of row 9
    uint8_t back[1024];
    ASSERT_EQ(sprTexGetPalette(sprTexFind(31001), back), 1024u);
    // 16 colours of 4 bytes are 64 bytes.
    EXPECT_EQ(std::memcmp(back, pal, 64), 0);
    for (int i = 64; i < 1024; i++) ASSERT_EQ(back[i], 0) << i;  // only 16 colours copied
}

TEST_F(EmblemTexture, RefusesNullsOtherKindsAndAnIdInUse) {
    std::vector<uint8_t> src(64 * 64, 1);
    EXPECT_EQ(sprEmblemTexture(nullptr, pal, TEXK_8BIT, 31002), 0);
    EXPECT_EQ(sprEmblemTexture(src.data(), nullptr, TEXK_8BIT, 31002), 0);
    EXPECT_EQ(sprEmblemTexture(src.data(), pal, TEXK_16BIT, 31002), 0);
    // A refused call must leave no texture behind under the id, and the valid call below can then
    // still use it.
    EXPECT_EQ(sprTexFind(31002), nullptr);
    ASSERT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31002), 1);
    EXPECT_EQ(sprEmblemTexture(src.data(), pal, TEXK_8BIT, 31002), 0);
}

// Writes v at byte offset at, lowest byte first: 0x1234 becomes 34 12 00 00. The vector must
// already reach at + 4.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}

// An atlas of cell x cell pictures whose table 2 holds codes 1 (blank) and 3:
// texel 1 in rows 0..31, 2 below, and 7 (no colour) in column 63.
std::vector<uint8_t> compositeAtlas(uint8_t cell) {
    const uint32_t bytes = uint32_t(cell) * cell;
    std::vector<uint8_t> blank(bytes, 0), three(bytes);
    // Column 63 and rows from 32 exist only in a 64 x 64 cell, so a 32 x 32 atlas holds nothing
    // but 1 in this picture.
    for (uint32_t y = 0; y < cell; y++)
        for (uint32_t x = 0; x < cell; x++) three[y * cell + x] = x == 63u ? 7 : y < 32 ? 1 : 2;
    std::vector<uint8_t> packed[2];
    const std::vector<uint8_t>* images[2] = {&blank, &three};
    for (int i = 0; i < 2; i++) {
        // n goes in as the room available and comes back as the packed size, which is why the
        // buffer is cut to n afterwards.
        uLongf n = compressBound(uLong(bytes));
        packed[i].resize(n);
        compress2(packed[i].data(), &n, images[i]->data(), uLong(bytes), 9);
        packed[i].resize(n);
    }
    // Offsets in the file: a 12-byte header, three 12-byte tables up to 48, a 1024-byte palette up
    // to 1072, two 8-byte entries up to 1088, then the packed images.
    const uint32_t tables = 12, palette = 48, entries = palette + 1024, image = entries + 16;
    std::vector<uint8_t> f(image + packed[0].size() + packed[1].size(), 0);
    put32(f, 0, bytes);
    f[4] = f[5] = f[6] = f[7] = cell;
    put32(f, 8, tables);
    for (int t = 0; t < 3; t++) {
        // Only table 2 has entries, two of them; all three tables point to the same palette and
        // entry list.
        f[tables + 12 * t] = t == 2 ? 2 : 0;
        put32(f, tables + 12 * t + 4, palette);
        put32(f, tables + 12 * t + 8, entries);
    }
    uint32_t at = image;
    for (int i = 0; i < 2; i++) {
        const uint32_t e = entries + 8 * i;
        f[e] = i == 0 ? 1 : 3;
        // The packed size has just 16 bits in an entry, low byte first, which is ample for these
        // flat images.
        f[e + 2] = uint8_t(packed[i].size());
        f[e + 3] = uint8_t(packed[i].size() >> 8);
        put32(f, e + 4, at);
        std::memcpy(f.data() + at, packed[i].data(), packed[i].size());
        at += uint32_t(packed[i].size());
    }
    return f;
}

// Adds to the plain fixture an atlas of 64 x 64 pictures in slot 2, and an emblem that is clear
// apart from one opaque and one half-clear texel. Against that background every visible emblem
// texel can be traced to its source.
class MergedEmblem : public EmblemTexture {
protected:
    void SetUp() override {
        EmblemTexture::SetUp();
        sprAtlasInit(3, sprAtlasShipped);
        store(2, 64);
        std::memset(emblemPal, 0, sizeof emblemPal);
        const uint8_t opaque[4] = {204, 100, 44, 255}, half[4] = {240, 240, 240, 128};
        // Palette entries are 4 bytes, so offset 8 is index 2 and offset 12 is index 3.
        std::memcpy(emblemPal + 8, opaque, 4);  // index 1 stays clear
        std::memcpy(emblemPal + 12, half, 4);
        emblem.assign(64 * 64, 1);
        emblem[0] = 2;            // drawn at (0, 0) of the emblem: texture (8, 0)
        // The emblem is read at 4/3 steps: column 5 gives 6.67, cut to 6, and row 10 gives 13.33,
        // cut to 13. It is drawn 8 columns in, so the texel lands at column 13.
        emblem[13 * 64 + 6] = 3;  // read for (5, 10): texture (13, 10)
    }
    // Copies the built atlas into a memAlloc block and stores it in the slot; cell is the side of
    // its pictures.
    void store(int slot, uint8_t cell) {
        const std::vector<uint8_t> f = compositeAtlas(cell);
        auto* p = static_cast<uint8_t*>(memAlloc(f.size()));
        std::memcpy(p, f.data(), f.size());
        ASSERT_EQ(sprAtlasStore(slot, p, uint32_t(f.size())), 1);
    }
    std::vector<uint16_t> texels16(uint32_t id) {
        std::vector<uint16_t> out(64 * 64);
        EXPECT_EQ(sprTexCopyRect(sprTexFind(id), out.data(), nullptr), 64u * 64u * 2u);
        return out;
    }
    // Packs 5 bits each for red, green and blue from the lowest bit up, with alpha in bit 15.
    // Arguments are already reduced to 0..31, so 200 is passed as 200 / 8 = 25.
    static uint16_t rgb(int r, int g, int b, bool alpha) { return uint16_t(r | g << 5 | b << 10 | (alpha ? 0x8000 : 0)); }
    uint8_t emblemPal[1024];
    std::vector<uint8_t> emblem;
    // c1 keeps its alpha (255 becomes 128); c2's 1 halves to 0.
    const uint8_t colours[2][4] = {{0, 200, 0, 255}, {248, 0, 0, 1}};
};

TEST_F(MergedEmblem, EmblemBlendsOverTheTwoColourPicture) {
    ASSERT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 2, 3, colours, 31100), 1);
    TexEntry* e = sprTexFind(31100);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprTexKind(e), TEXK_16BIT);
    EXPECT_EQ(sprTexWidth(e), 64);
    EXPECT_EQ(sprTexHeight(e), 64);
    const std::vector<uint16_t> t = texels16(31100);
    // The picture's rows are read at 4/3 steps too: row 23 gives 30.67, still in the upper colour,
    // and row 24 gives exactly 32, the first row of the lower one. The emblem covers columns 8 to
    // 55, which is 48 texels.
    struct Case { int x, y; uint16_t want; const char* what; } cases[] = {
        {0, 0, rgb(0, 25, 0, true), "left of the emblem: colour 1"},
        {7, 23, rgb(0, 25, 0, true), "row 23 reads picture row 30"},
        {7, 24, rgb(31, 0, 0, false), "row 24 reads picture row 32: colour 2, its alpha halved to 0"},
        {20, 0, rgb(0, 25, 0, true), "a clear emblem texel leaves the picture"},
        {8, 0, rgb(25, 12, 5, true), "an opaque emblem texel replaces it"},
        {13, 10, rgb(15, 27, 15, true), "half alpha: (200 x 127 + 240 x 128) / 255 green"},
        {63, 5, 0, "picture texel 7 has no colour"},
        {56, 0, rgb(0, 25, 0, true), "the emblem ends at column 55"},
    };
    for (const Case& c : cases) EXPECT_EQ(t[c.y * 64 + c.x], c.want) << c.what;
    for (int y = 48; y < 64; y++)
        for (int x = 0; x < 64; x++) ASSERT_EQ(t[y * 64 + x], 0) << x << "," << y;
}

TEST_F(MergedEmblem, EmblemRowsAndColumnsAreReadAtFourThirds) {
    // A 4-bit emblem whose only coloured texel is (62, 62): it shows at the
    // last emblem texel (47, 47) only when the 48 are read at 4/3 steps.
    std::vector<uint8_t> four(64 * 32, 0x11);
    four[62 * 32 + 31] = 0x12;  // column 62 is the low nibble
    ASSERT_EQ(sprEmblemTextureMerged(four.data(), emblemPal, TEXK_4BIT, 2, 3, colours, 31101), 1);
    const std::vector<uint16_t> t = texels16(31101);
    // Emblem texel 47 reads 47 x 4 / 3 = 62.67, cut to 62, while 46 reads 61. Only this corner
    // therefore shows the coloured texel, and its neighbours keep the picture's second colour.
    EXPECT_EQ(t[47 * 64 + 55], rgb(25, 12, 5, true));
    EXPECT_EQ(t[46 * 64 + 55], rgb(31, 0, 0, false));
    EXPECT_EQ(t[47 * 64 + 54], rgb(31, 0, 0, false));
}

TEST_F(MergedEmblem, AnAbsentCodeShowsTheFirstPicture) {
    ASSERT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 2, 9, colours, 31102), 1);
    const std::vector<uint16_t> t = texels16(31102);
    EXPECT_EQ(t[0], 0) << "code 1 is blank";
    // The emblem is still drawn over the blank picture.
    EXPECT_EQ(t[8], rgb(25, 12, 5, true));
}

TEST_F(MergedEmblem, Refusals) {
    EXPECT_EQ(sprEmblemTextureMerged(nullptr, emblemPal, TEXK_8BIT, 2, 3, colours, 31103), 0);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), nullptr, TEXK_8BIT, 2, 3, colours, 31103), 0);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 2, 3, nullptr, 31103), 0);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_16BIT, 2, 3, colours, 31103), 0);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 1, 3, colours, 31103), 0) << "not loaded";
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 9, 3, colours, 31103), 0);
    // Slot 1 has to stay empty until here, because an earlier check relies on it not being loaded.
    // Filled with 32 x 32 pictures, it is refused for its cell size instead.
    store(1, 32);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 1, 3, colours, 31103), 0) << "32 x 32";
    // None of the refusals may have claimed the id; the valid call that follows needs it free.
    EXPECT_EQ(sprTexFind(31103), nullptr);
    ASSERT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 2, 3, colours, 31103), 1);
    EXPECT_EQ(sprEmblemTextureMerged(emblem.data(), emblemPal, TEXK_8BIT, 2, 3, colours, 31103), 0) << "id in use";
}

}  // namespace
