// Texel operations: whole pixel blocks, the index offset rule of blits and
// pastes with mirroring and clipping, shrinking, duplicates and conversion
// between the four kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texel.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "support/reset.h"

namespace {

// Packs red into the lowest byte and alpha into the highest, so rgba(1, 2, 3, 4) is 0x04030201. On
// a little-endian machine a memcpy of the word then lays the bytes out as r, g, b, a, the order
// the pixel and palette checks below rely on.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// Keeps two lists for the textures of a test: made owns the memory, and registered holds the ones
// also handed to the registry. A texture in registered must be in made as well, because releasing
// it from the registry is not what frees its block here. Results of texDuplicate and texConvert
// come in through keep.
class Texels : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
    void TearDown() override {
        // The registry lets go of its textures while their memory still exists; freeing the blocks
        // first would leave it holding dangling pointers. The registry itself is shut down last.
        for (void* t : registered) TexRelease(t);
        for (void* t : made) memFree(t);
        texRegistryTerm();
    }
    // The extra argument counts mip levels beyond level 0: an 8 x 8 8-bit texture with extra 2
    // holds 64 + 16 + 4 pixel bytes. Number 0 serves for textures that are not registered.
    void* make(int kind, int w, int h, uint32_t number = 0, int extra = 0) {
        void* t = texCreateMip(nullptr, number, kind, w, h, extra);
        EXPECT_NE(t, nullptr);
        made.push_back(t);
        return t;
    }
    // Takes ownership of a texture made by the code under test. Null passes through unrecorded, so
    // the caller's ASSERT_NE can report the failure and TearDown has nothing to free.
    void* keep(void* t) {
        if (t) made.push_back(t);
        return t;
    }
    void add(void* t) {
        TexAdd(t);
        registered.push_back(t);
    }
    // Texel (x, y) of level 0 of an indexed texture.
    static int at(const void* t, int x, int y) {
        // A 4-bit row takes (width + 1) / 2 bytes, with the even column in the low nibble and the
        // odd one in the high nibble. At width 8, texel (5, 1) is the high nibble of byte 1 * 4 +
        // 2 = 6. Anything that is not 8-bit is read this way, so direct-colour textures go through
        // word instead.
        const GameTextureHeader g = texHeaderRead(t);
        const uint8_t* px = texGetPixelData(t);
        if (texGetKind(t) == TEXK_8BIT) return px[y * g.width + x];
        const uint8_t b = px[y * ((g.width + 1) / 2) + x / 2];
        return (x & 1) ? b >> 4 : b & 15;
    }
    // The inverse of at, leaving the neighbouring nibble as it was. For a 4-bit texture v must be
    // 0 to 15: on an even column a larger value would spill into the high nibble.
    static void set(void* t, int x, int y, int v) {
        const GameTextureHeader g = texHeaderRead(t);
        uint8_t* px = texGetPixelData(t);
        if (texGetKind(t) == TEXK_8BIT) {
            px[y * g.width + x] = uint8_t(v);
            return;
        }
        uint8_t& b = px[y * ((g.width + 1) / 2) + x / 2];
        b = (x & 1) ? uint8_t((b & 0x0f) | v << 4) : uint8_t((b & 0xf0) | v);
    }
    static uint32_t word(const void* t, int i) {
        uint32_t v;
        std::memcpy(&v, texGetPixelData(t) + 4 * i, 4);
        return v;
    }
    // Looks the entry up by logical index through texGetPaletteEntry rather than stepping through
    // the raw palette data. It gives 0 both for a missing entry and for one whose four bytes are
    // zero.
    static uint32_t entry(void* t, uint32_t i) {
        uint32_t v = 0;
        if (const uint8_t* e = texGetPaletteEntry(t, i)) std::memcpy(&v, e, 4);
        return v;
    }
    // Registered with nothing pending, so a later mark shows.
    void* watched(int kind, int w, int h, uint32_t number, int extra = 0) {
        void* t = make(kind, w, h, number, extra);
        add(t);
        texFlushPending();
        return t;
    }
    // Reads bit 0 of the object's pending flags, before giving back the reference that texObjFind
    // took. The number must belong to a registered texture, since the found object is used without
    // a null check.
    bool pixelsMarked(uint32_t number) {
        TexObject* o = texObjFind(number);
        const bool m = o->pendingFlags & 1;
        texObjRelease(o);
        return m;
    }
    std::vector<void*> made, registered;
};

TEST_F(Texels, BlitIndexOffsetRule) {
    struct Case {
        int kind, offset, source, before, after;
        const char* what;
    };
    // With an offset of 0 or more, index 0 leaves the destination alone and other indices have the
    // offset added: 5 + 16 = 21, while 250 + 16 = 266 is stored as 10. A negative offset switches
    // both rules off and copies the index, zero included.
    const Case cases[] = {
        {TEXK_8BIT, 16, 5, 7, 21, "index 5 shifted by 16"},
        {TEXK_8BIT, 16, 0, 7, 7, "index 0 is transparent"},
        {TEXK_8BIT, 0, 0, 7, 7, "offset 0 still keeps index 0"},
        {TEXK_8BIT, 16, 250, 7, 10, "8-bit wraps at 256"},
        {TEXK_8BIT, -1, 0, 7, 0, "a negative offset writes index 0"},
        {TEXK_8BIT, -1, 5, 7, 5, "a negative offset writes unchanged"},
        {TEXK_4BIT, 3, 5, 7, 8, "4-bit shifted"},
        {TEXK_4BIT, 3, 0, 7, 7, "4-bit index 0 transparent"},
        {TEXK_4BIT, -1, 0, 7, 0, "4-bit raw"},
    };
    for (const Case& c : cases) {
        void* src = make(c.kind, 8, 8);
        void* dst = make(c.kind, 8, 8);
        for (int x = 0; x < 8; x++) {
            set(src, x, 2, c.source);
            set(dst, x, 5, c.before);
        }
        // One row, 8 wide, from source row 2 goes to destination row 5. Using different rows shows
        // that the source and destination positions are applied separately.
        const TexRect r{0, 2, 8, 1};
        texBlitIndexed(dst, src, c.offset, 0, 5, &r);
        for (int x = 0; x < 8; x++) EXPECT_EQ(at(dst, x, 5), c.after) << c.what << " column " << x;
        EXPECT_EQ(at(dst, 0, 4), 0) << c.what << ": the row above is untouched";
    }
}

TEST_F(Texels, BlitMirrorsAndClips) {
    void* src = make(TEXK_8BIT, 8, 8);
    void* dst = watched(TEXK_8BIT, 16, 8, 77);
    for (int x = 0; x < 8; x++) set(src, x, 0, x + 1);
    const TexRect mirrored{0, 0, -8, 1};
    // A negative width mirrors, and the picture then extends left from the destination x. With x =
    // 8 and width -8, source column 0 lands on column 7 and source column 7 on column 0, while
    // column 8 stays untouched.
    texBlitIndexedRaw(dst, src, 8, 3, &mirrored);
    for (int k = 0; k < 8; k++) EXPECT_EQ(at(dst, 8 - k - 1, 3), k + 1) << "source column " << k;
    EXPECT_EQ(at(dst, 8, 3), 0);
    EXPECT_TRUE(pixelsMarked(77));
    // Past the destination's right and bottom edges and the source's too.
    const TexRect past{4, 6, 8, 4};
    // Only source row 7 is filled, so it can be told from row 6. The rectangle asks for source
    // columns 4 to 11 and rows 6 to 9; what exists is columns 4 to 7 and rows 6 and 7, which land
    // on destination columns 12 to 15 and rows 6 and 7.
    for (int x = 0; x < 8; x++) set(src, x, 7, 9);
    texBlitIndexedRaw(dst, src, 12, 6, &past);
    EXPECT_EQ(at(dst, 13, 7), 9) << "source row 7 lands on the last row";
    EXPECT_EQ(at(dst, 15, 7), 9);
    EXPECT_EQ(at(dst, 12, 7), 9);
    EXPECT_EQ(at(dst, 11, 7), 0) << "left of the destination x";
    // Source rows past its bottom write nothing, though their rows fit.
    const TexRect below{0, 6, 8, 4};
    texBlitIndexedRaw(dst, src, 0, 0, &below);
    EXPECT_EQ(at(dst, 0, 1), 9) << "source row 7";
    EXPECT_EQ(at(dst, 0, 2), 0) << "no source row 8";
    // Neither a null rectangle nor a null destination has a result to check; the calls just have
    // to return.
    texBlitIndexedRaw(dst, src, 0, 0, nullptr);
    texBlitIndexedRaw(nullptr, src, 0, 0, &below);
}

TEST_F(Texels, BlitWalksEveryLevelBothHold) {
    void* src = make(TEXK_8BIT, 8, 8, 0, 1);
    void* dst = make(TEXK_8BIT, 8, 8, 0, 1);
    // Level 0 takes 8 * 8 = 64 bytes, so level 1, 4 x 4, starts at byte 64 and is 16 bytes long.
    // Filling that level alone shows that the blit reaches it.
    uint8_t* srcLevel1 = texGetPixelData(src) + 64;
    std::memset(srcLevel1, 4, 16);
    const TexRect r{0, 0, 8, 8};
    texBlitIndexedRaw(dst, src, 0, 0, &r);
    const uint8_t* dstLevel1 = texGetPixelData(dst) + 64;
    for (int i = 0; i < 16; i++) EXPECT_EQ(dstLevel1[i], 4) << "level 1 byte " << i;
    // A destination with fewer levels takes only its own.
    void* single = make(TEXK_8BIT, 8, 8);
    // These 16 bytes lie just past the 64 pixel bytes of a texture with one level. They are saved
    // to show that the source's level 1 is not written over whatever follows.
    std::vector<uint8_t> after(texGetPixelData(single) + 64, texGetPixelData(single) + 64 + 16);
    texBlitIndexedRaw(single, src, 0, 0, &r);
    EXPECT_EQ(std::vector<uint8_t>(texGetPixelData(single) + 64, texGetPixelData(single) + 80), after);
}

TEST_F(Texels, FourBitBlitMovesWholeBytes) {
    void* src = make(TEXK_4BIT, 8, 2);
    void* dst = make(TEXK_4BIT, 8, 2);
    for (int x = 0; x < 8; x++) set(src, x, 0, x + 1);
    // Source columns 2 to 5 and destination columns 4 to 7 both start on an even column, so source
    // bytes 1 and 2 map straight onto destination bytes 2 and 3 with no nibble shifting. The
    // values moved are 3, 4, 5 and 6.
    const TexRect r{2, 0, 4, 1};
    texBlitIndexed(dst, src, 0, 4, 1, &r);
    const int want[8] = {0, 0, 0, 0, 3, 4, 5, 6};
    for (int x = 0; x < 8; x++) EXPECT_EQ(at(dst, x, 1), want[x]) << "column " << x;
}

TEST_F(Texels, PasteClipsAndReadsEachFormat) {
    void* src = make(TEXK_4BIT, 8, 2);
    void* dst = watched(TEXK_8BIT, 8, 4, 78);
    for (int x = 0; x < 8; x++) set(src, x, 0, x + 1);
    for (int x = 0; x < 8; x++) set(src, x, 1, 0);
    // At x = -4 the first four source columns fall off the left edge, so destination column 0
    // shows source column 4: index 5 plus offset 10 gives 15. The source ends after four more
    // columns, which leaves columns 4 to 7 at zero.
    texPasteIndexed(dst, src, -4, 2, 10);
    for (int x = 0; x < 4; x++) EXPECT_EQ(at(dst, x, 2), x + 5 + 10) << "first four source columns dropped";
    for (int x = 4; x < 8; x++) EXPECT_EQ(at(dst, x, 2), 0);
    EXPECT_TRUE(pixelsMarked(78));
    // Onto a 4-bit destination at an odd column: the high nibble first.
    void* four = make(TEXK_4BIT, 8, 2);
    // Source column 0 sits in a low nibble and lands on column 5, a high one, so each index has to
    // change nibble. Columns 5 to 7 take 1, 2 and 3, and the rest is clipped on the right.
    texPasteIndexed(four, src, 5, 0, -1);
    EXPECT_EQ(at(four, 4, 0), 0);
    EXPECT_EQ(at(four, 5, 0), 1);
    EXPECT_EQ(at(four, 6, 0), 2);
    EXPECT_EQ(at(four, 7, 0), 3);
    EXPECT_EQ(at(four, 5, 1), 0);
}

TEST_F(Texels, MaskedPasteByStoredAlpha) {
    void* src = make(TEXK_8BIT, 4, 1);
    void* dst = make(TEXK_8BIT, 4, 1);
    for (int x = 0; x < 4; x++) set(src, x, 0, x);
    for (int x = 0; x < 4; x++) set(dst, x, 0, 99);
    // Stored slots: 0 and 2 opaque, 1 and 3 clear.
    uint8_t* pal = texGetPaletteData(src);
    // Alpha is the fourth byte of an entry. A value of 1 is enough to show, so the mask asks for
    // non-zero alpha rather than for a threshold. Here the entry's alpha decides what is written,
    // not index 0 as in the plain paste.
    pal[0 * 4 + 3] = 128;
    pal[2 * 4 + 3] = 1;
    texPasteIndexedMasked(dst, src, 0, 0, 4);
    EXPECT_EQ(at(dst, 0, 0), 4) << "index 0 written when its entry shows";
    EXPECT_EQ(at(dst, 1, 0), 99);
    EXPECT_EQ(at(dst, 2, 0), 6);
    EXPECT_EQ(at(dst, 3, 0), 99);
    texPasteIndexedMasked(dst, src, 0, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), 0) << "offset 0 writes a showing index 0 as it is";
    EXPECT_EQ(at(dst, 1, 0), 99);
    // A negative offset passes over the mask too: columns 1 and 3, kept at 99 until now, take
    // their source indices.
    texPasteIndexedMasked(dst, src, 0, 0, -1);
    for (int x = 0; x < 4; x++) EXPECT_EQ(at(dst, x, 0), x) << "a negative offset writes all";
}

TEST_F(Texels, ShrinkSamplesColumnsAndRows) {
    void* src = make(TEXK_8BIT, 256, 8);
    void* dst = watched(TEXK_8BIT, 64, 2, 79);
    for (int x = 0; x < 256; x++) {
        set(src, x, 0, x);
        set(src, x, 4, 255 - x);
    }
    // Both directions shrink by 4, but columns are sampled from the middle of each group and rows
    // from its start. Destination column x reads source column 4x + 2, giving 2, 6, 10 and finally
    // 254; destination row 1 reads source row 4, where column 2 holds 255 - 2 = 253.
    texShrinkIndexed(dst, src);
    EXPECT_EQ(at(dst, 0, 0), 2);
    EXPECT_EQ(at(dst, 1, 0), 6);
    EXPECT_EQ(at(dst, 2, 0), 10);
    EXPECT_EQ(at(dst, 63, 0), 254);
    EXPECT_EQ(at(dst, 0, 1), 253) << "row 4";
    EXPECT_TRUE(pixelsMarked(79));
    // A 4-bit source gives the nibble of the destination column's parity.
    void* four = make(TEXK_4BIT, 8, 2);
    void* half = make(TEXK_4BIT, 4, 1);
    for (int x = 0; x < 8; x++) set(four, x, 0, x + 1);
    texShrinkIndexed(half, four);
    // Halving picks source columns 1, 3, 5 and 7, which are bytes 0 to 3. The destination column's
    // parity then chooses the nibble: column 0 takes the low half of byte 0, which is 1, and
    // column 1 the high half of byte 1, which is 4.
    const int want[4] = {1, 4, 5, 8};
    for (int x = 0; x < 4; x++) EXPECT_EQ(at(half, x, 0), want[x]) << "column " << x;
    // A destination 0 wide does nothing.
    void* none = watched(TEXK_8BIT, 0, 2, 80);
    texShrinkIndexed(none, src);
    EXPECT_FALSE(pixelsMarked(80));
    texMarkTexelsDirty(80);
    EXPECT_TRUE(pixelsMarked(80)) << "a mark would show";
}

TEST_F(Texels, WholeBlocks) {
    void* a = make(TEXK_8BIT, 8, 8, 81, 1);
    // texLevelBytes counts level 0 alone, and texPixelBytes adds the smaller levels: 64 + 16 = 80.
    EXPECT_EQ(texLevelBytes(a), 64u);
    EXPECT_EQ(texPixelBytes(a), 80u);
    EXPECT_EQ(texLevelBytes(make(TEXK_4BIT, 8, 8)), 32u);
    EXPECT_EQ(texLevelBytes(make(TEXK_32BIT, 8, 8)), 256u);
    EXPECT_EQ(texLevelBytes(nullptr), 0u);
    EXPECT_EQ(texPixelBytes(nullptr), 0u);
    for (uint32_t i = 0; i < 80; i++) texGetPixelData(a)[i] = uint8_t(i + 1);
    // The buffer holds exactly level 0, so texGetPixels must stop at 64 bytes although the texture
    // has 80.
    std::vector<uint8_t> out(64, 0xEE);
    EXPECT_EQ(texGetPixels(a, out.data()), out.data());
    EXPECT_EQ(out[63], 64);
    EXPECT_EQ(texGetPixels(nullptr, out.data()), nullptr);
    EXPECT_EQ(texGetPixels(a, nullptr), nullptr);
    // With no buffer given, the clone is a fresh block that the caller has to return with memFree.
    uint8_t* clone = texClonePixels(a, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(std::memcmp(clone, texGetPixelData(a), 64), 0);
    memFree(clone);
    EXPECT_EQ(texClonePixels(nullptr, nullptr), nullptr);

    // Copies only from the same kind and size, every level.
    void* b = watched(TEXK_8BIT, 8, 8, 82, 1);
    texCopyPixels(b, a);
    EXPECT_EQ(std::memcmp(texGetPixelData(b), texGetPixelData(a), 80), 0);
    EXPECT_TRUE(pixelsMarked(82));
    struct Refused {
        int kind, w, h, extra;
        const char* what;
    };
    const Refused refused[] = {
        {TEXK_4BIT, 8, 8, 1, "another kind"}, {TEXK_8BIT, 16, 8, 1, "wider"},
        {TEXK_8BIT, 8, 4, 1, "shorter"},      {TEXK_8BIT, 8, 8, 0, "fewer levels"},
    };
    for (const Refused& r : refused) {
        void* big = make(TEXK_8BIT, 16, 16, 0, 2);
        void* src = make(r.kind, r.w, r.h, 0, r.extra);
        // Filled with 3 so that any copy would show in the first byte of big, which is still zero
        // from its creation.
        std::memset(texGetPixelData(src), 3, texPixelBytes(src));
        texCopyPixels(big, src);
        EXPECT_EQ(texGetPixelData(big)[0], 0) << r.what;
    }
    texCopyPixels(nullptr, a);
    texCopyPixels(b, nullptr);
    texClearPixels(b);
    for (uint32_t i = 0; i < 80; i++) EXPECT_EQ(texGetPixelData(b)[i], 0) << i;
    // The image brings the palette.
    texGetPaletteData(a)[4] = 9;
    // The pixels of b were cleared just above, so both the palette byte and the pixel byte 2 can
    // only have come from this call.
    texCopyImage(b, a);
    EXPECT_EQ(texGetPaletteData(b)[4], 9);
    EXPECT_EQ(texGetPixelData(b)[1], 2);
}

TEST_F(Texels, RowRectangles) {
    void* t = make(TEXK_4BIT, 8, 4);
    for (int i = 0; i < 16; i++) texGetPixelData(t)[i] = uint8_t(i + 1);
    std::vector<uint8_t> out(16, 0xEE);
    TexRowRect r{3, 1, 3, 3};
    // The last field of the rectangle is an end row, not a height: 1 and 3 mean rows 1 and 2.
    // Output rows are placed by source row number, so the two bytes for row 0 stay untouched. A
    // source row is 4 bytes, so row 1 gives bytes 5 and 6, holding 6 and 7, and row 2 gives bytes
    // 9 and 10, holding 10 and 11.
    EXPECT_EQ(texGetPixelsRect(t, out.data(), &r), out.data());
    EXPECT_EQ(r.x, 2) << "rounded down to even";
    EXPECT_EQ(r.w, 4) << "rounded up to even";
    // Row y at out + 2 y: bytes 1 and 2 of rows 1 and 2.
    const uint8_t want[8] = {0xEE, 0xEE, 6, 7, 10, 11, 0xEE, 0xEE};
    for (int i = 0; i < 8; i++) EXPECT_EQ(out[i], want[i]) << "byte " << i;

    void* wide = make(TEXK_32BIT, 4, 2);
    for (int i = 0; i < 8; i++) std::memcpy(texGetPixelData(wide) + 4 * i, &i, 4);
    std::vector<uint32_t> words(8, 0xEEEEEEEE);
    TexRowRect beyond{2, -1, 4, 5};
    // The output pitch follows the requested width of 4 words, not the clipped width of 2. Row 1
    // therefore starts at words[4], and words 2 and 3 are a gap that is left alone.
    texGetPixelsRect(wide, reinterpret_cast<uint8_t*>(words.data()), &beyond);
    // Columns 2 and 3 of rows 0 and 1 only; nothing outside is read.
    EXPECT_EQ(words[0], 2u);
    EXPECT_EQ(words[1], 3u);
    EXPECT_EQ(words[2], 0xEEEEEEEEu);
    EXPECT_EQ(words[4], 6u);
    EXPECT_EQ(words[5], 7u);
    std::vector<uint8_t> all(32);
    EXPECT_EQ(texGetPixelsRect(t, all.data(), nullptr), all.data());
    EXPECT_EQ(all[15], 16);
}

TEST_F(Texels, MipLevelCopy) {
    void* src = make(TEXK_8BIT, 8, 8, 0, 2);  // 64 + 16 + 4 bytes
    for (uint32_t i = 0; i < 84; i++) texGetPixelData(src)[i] = uint8_t(i);
    texGetPaletteData(src)[0] = 42;
    void* dst = make(TEXK_8BIT, 4, 4, 83, 1);  // 16 + 4 bytes
    // The copy starts at source byte 64 and fills all 20 pixel bytes of the destination, so its
    // level 1 receives what was the source's level 2.
    texCopyMipLevel(dst, src, 1);
    for (uint32_t i = 0; i < 20; i++) EXPECT_EQ(texGetPixelData(dst)[i], 64 + i) << i;
    EXPECT_EQ(texGetPaletteData(dst)[0], 42);
    // Level 2 leaves 4 bytes: too few for 20.
    void* refused = make(TEXK_8BIT, 4, 4, 0, 1);
    texCopyMipLevel(refused, src, 2);
    EXPECT_EQ(texGetPixelData(refused)[0], 0);
    EXPECT_EQ(texGetPaletteData(refused)[0], 0);
    void* last = make(TEXK_8BIT, 2, 2);
    texCopyMipLevel(last, src, 2);
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(texGetPixelData(last)[i], 80 + i) << "level 2 starts at 64 + 16";
    // A source without a palette leaves the destination's alone.
    void* wide = make(TEXK_32BIT, 4, 4);
    std::memset(texGetPixelData(wide), 7, 64);
    void* kept = make(TEXK_8BIT, 4, 4);
    // The kinds are not compared here: the first 16 bytes of the 32-bit pixels go over as they
    // are.
    texCopyMipLevel(kept, wide, 0);
    EXPECT_EQ(texGetPixelData(kept)[0], 7);
    EXPECT_EQ(texGetPaletteData(kept)[0], 0);
}

TEST_F(Texels, Duplicate) {
    void* src = make(TEXK_8BIT, 8, 8, 2001);
    texGetPixelData(src)[5] = 55;
    add(src);
    EXPECT_EQ(texDuplicate(2001, 2001), nullptr) << "the same number";
    EXPECT_EQ(texDuplicate(2002, 2003), nullptr) << "not registered";
    void* other = make(TEXK_8BIT, 4, 4, 2004);
    add(other);
    EXPECT_EQ(texDuplicate(2001, 2004), nullptr) << "the new number is taken";
    // Header bytes 60 and 61 belong to one texture's upload, so the duplicate must start with both
    // at zero instead of inheriting this value.
    static_cast<uint8_t*>(src)[61] = 5;  // flags of the source's upload
    auto* copy = static_cast<uint8_t*>(keep(texDuplicate(2001, 2005)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(copy) % 16, 0u);
    EXPECT_EQ(texHeaderRead(copy).number, 2005u);
    EXPECT_EQ(copy[60], 0);
    EXPECT_EQ(copy[61], 0);
    EXPECT_EQ(texGetPixelData(copy)[5], 55);
    EXPECT_EQ(texHeaderRead(copy).totalSize, texHeaderRead(src).totalSize);
}

TEST_F(Texels, ConvertThirtyTwoToPalettes) {
    void* src = make(TEXK_32BIT, 17, 1, 3001);
    for (int i = 0; i < 17; i++) {
        const uint32_t c = rgba(uint8_t(i * 10), 1, 2, 128);
        std::memcpy(texGetPixelData(src) + 4 * i, &c, 4);
    }
    add(src);
    // A refused conversion leaves the new number free, and the next call uses 3002 again.
    EXPECT_EQ(texConvert(3001, 3002, TEXK_4BIT), nullptr) << "17 colours";
    void* eight = keep(texConvert(3001, 3002, TEXK_8BIT));
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(texGetKind(eight), TEXK_8BIT);
    EXPECT_EQ(texHeaderRead(eight).number, 3002u);
    for (int i = 0; i < 17; i++) {
        EXPECT_EQ(at(eight, i, 0), i);
        EXPECT_EQ(entry(eight, uint32_t(i)), rgba(uint8_t(i * 10), 1, 2, 128)) << "logical " << i;
    }

    // 16 colours, repeated, in order of first appearance.
    void* sixteen = make(TEXK_32BIT, 8, 4, 3003);
    for (int i = 0; i < 32; i++) {
        // Since 7 and 16 share no factor, the first 16 pixels have 16 different reds, in the order
        // 200, 193, 186, 195 and so on, and the next 16 repeat them. That order is not sorted, so
        // the palette checks tell first appearance from sorting.
        const uint32_t c = rgba(uint8_t(200 - (i * 7) % 16), 0, 0, 128);
        std::memcpy(texGetPixelData(sixteen) + 4 * i, &c, 4);
    }
    add(sixteen);
    void* four = keep(texConvert(3003, 3004, TEXK_4BIT));
    ASSERT_NE(four, nullptr);
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(entry(four, uint32_t(i)), rgba(uint8_t(200 - (i * 7) % 16), 0, 0, 128)) << "entry " << i;
        EXPECT_EQ(at(four, i % 8, i / 8), i);
    }
    EXPECT_EQ(at(four, 0, 2), 0) << "the colours repeat";
}

TEST_F(Texels, ConvertBetweenIndexedKinds) {
    void* eight = make(TEXK_8BIT, 4, 2, 3101);
    for (uint32_t i = 0; i < 256; i++) {
        const uint32_t c = rgba(uint8_t(i), uint8_t(255 - i), 0, 128);
        std::memcpy(texGetPaletteEntry(eight, i), &c, 4);
    }
    // The indices 15 down to 8 all fit in 4 bits. Had they been renumbered by first appearance,
    // the first texel would be 0 instead of 15.
    for (int i = 0; i < 8; i++) set(eight, i % 4, i / 4, 15 - i);
    add(eight);
    void* four = keep(texConvert(3101, 3102, TEXK_4BIT));
    ASSERT_NE(four, nullptr);
    for (int i = 0; i < 8; i++) EXPECT_EQ(at(four, i % 4, i / 4), 15 - i) << "indices kept";
    for (uint32_t i = 0; i < 16; i++) EXPECT_EQ(entry(four, i), entry(eight, i)) << "logical " << i;

    // An index past 15 goes through the colours.
    set(eight, 0, 0, 200);
    void* through = keep(texConvert(3101, 3103, TEXK_4BIT));
    ASSERT_NE(through, nullptr);
    // One index too large renumbers the whole picture: 200 comes first and becomes 0, and the next
    // texel, 14, becomes 1.
    EXPECT_EQ(at(through, 0, 0), 0);
    EXPECT_EQ(entry(through, 0), entry(eight, 200));
    EXPECT_EQ(entry(through, 1), entry(eight, 14));

    // 4-bit widened: its 16 entries become logical 0..15.
    add(four);
    void* back = keep(texConvert(3102, 3104, TEXK_8BIT));
    ASSERT_NE(back, nullptr);
    for (int i = 0; i < 8; i++) EXPECT_EQ(at(back, i % 4, i / 4), 15 - i);
    for (uint32_t i = 0; i < 16; i++) EXPECT_EQ(entry(back, i), entry(four, i)) << "logical " << i;
    EXPECT_EQ(entry(back, 16), 0u);
    EXPECT_EQ(entry(back, 200), 0u);

    // The same kind is a copy.
    void* same = keep(texConvert(3101, 3105, TEXK_8BIT));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(at(same, 0, 0), 200);
    EXPECT_EQ(entry(same, 200), entry(eight, 200));
    EXPECT_EQ(texConvert(3101, 3101, TEXK_4BIT), nullptr) << "the number is taken";
    EXPECT_EQ(texConvert(3101, 3107, 0), nullptr) << "a known kind to no kind";
    EXPECT_EQ(texConvert(3999, 3106, TEXK_4BIT), nullptr) << "not registered";
}

TEST_F(Texels, ConvertDirectColours) {
    void* wide = make(TEXK_32BIT, 2, 1, 3201);
    const uint32_t c0 = rgba(0xFF, 0x80, 0x08, 128), c1 = rgba(0x17, 0x00, 0xF0, 0);
    std::memcpy(texGetPixelData(wide), &c0, 4);
    std::memcpy(texGetPixelData(wide) + 4, &c1, 4);
    add(wide);
    void* packed = keep(texConvert(3201, 3202, TEXK_16BIT));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(texHeaderRead(packed).paletteOffset, 64);
    uint16_t p[2];
    std::memcpy(p, texGetPixelData(packed), 4);
    // Each channel loses its low 3 bits: 0xFF becomes 0x1F, 0x80 becomes 0x10 and 0x08 becomes
    // 0x01. Red sits lowest, and alpha 128 sets bit 15 while alpha 0 leaves it clear.
    EXPECT_EQ(p[0], 0x1F | 0x10 << 5 | 0x01 << 10 | 0x8000);
    EXPECT_EQ(p[1], 0x02 | 0x00 << 5 | 0x1E << 10);
    add(packed);
    void* again = keep(texConvert(3202, 3203, TEXK_32BIT));
    ASSERT_NE(again, nullptr);
    // Widening shifts the five bits back up and fills with zeros, so 0xFF returns as 0xF8 and 0x17
    // as 0x10. Alpha comes back as 128 or 0.
    EXPECT_EQ(word(again, 0), rgba(0xF8, 0x80, 0x08, 128)) << "no bit replication";
    EXPECT_EQ(word(again, 1), rgba(0x10, 0x00, 0xF0, 0));

    void* four = make(TEXK_4BIT, 2, 1, 3204);
    const uint32_t red = rgba(200, 0, 0, 128);
    std::memcpy(texGetPaletteEntry(four, 3), &red, 4);
    set(four, 1, 0, 3);
    add(four);
    void* colours = keep(texConvert(3204, 3205, TEXK_32BIT));
    ASSERT_NE(colours, nullptr);
    // Texel 0 has index 0, whose palette entry was left at zero; texel 1 resolves through entry 3
    // to the red stored there.
    EXPECT_EQ(word(colours, 0), 0u);
    EXPECT_EQ(word(colours, 1), red);
    EXPECT_EQ(texConvert(3204, 3206, 7), nullptr) << "no such kind";
}

}  // namespace
