// The numbered fonts: the table, files checked whole, aliases, glyph search
// with fallback and replacement, code flag sets, kerning.
#include "ui/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/archive.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "uigen.h"

namespace {

// Each test starts with empty slots and the shipped table installed. The heap current after
// memInit is remembered, so tests can compare its live block count before and after a load to see
// who freed what.
class Font : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        heap = memGetCurrentHeap();
        sprTextFontsInstall();
    }
    // A font's load-done with the file in a heap block, as the file layer hands it over.
    static void arrive(int font, const std::vector<uint8_t>& file) {
        // The font number travels as raw bytes in the request's caller area, which is where the
        // load-done reads it back. The heap copy changes hands here: the callee keeps it in the
        // slot or frees it, so tests do not free it themselves.
        FileDone d{};
        std::memcpy(d.caller, &font, sizeof font);
        d.data = fixture::heapCopy(file);
        d.dataSize = uint32_t(file.size());
        sprTextFontOnLoad(&d);
    }
    int heap = 0;
};

TEST_F(Font, TheShippedTableNamesItsFilesAndFallback) {
    EXPECT_EQ(sprTextFontCount(), 32);
    EXPECT_EQ(sprTextFonts.fonts[0].fileId, FONT_NO_FILE);
    EXPECT_EQ(sprTextFonts.fonts[23].fileId, 0x10015u);
    EXPECT_EQ(sprTextFonts.fonts[25].fileId, 0x10014u);
    ASSERT_NE(sprTextFonts.fonts[23].fallbacks, nullptr);
    // A fallback list is an array of font numbers closed by FONT_LIST_END, and a null pointer
    // means the font has none. Font 23 is the one font with a list, and it holds just 25.
    EXPECT_EQ(sprTextFonts.fonts[23].fallbacks[0], 25u);
    EXPECT_EQ(sprTextFonts.fonts[23].fallbacks[1], FONT_LIST_END);
    for (int i = 0; i < 32; i++) {
        EXPECT_EQ(sprTextFontSlot(i)->index, uint32_t(i));
        if (i != 23) {
            EXPECT_EQ(sprTextFonts.fonts[i].fallbacks, nullptr) << i;
        }
    }
    EXPECT_EQ(sprTextFontFindByName("wkb"), 25);
    EXPECT_EQ(sprTextFontFindByName("bll"), 31);
    EXPECT_EQ(sprTextFontFindByName("zzz"), 0) << "a miss reads as font 0, which has no file";
    EXPECT_EQ(sprTextFontSlot(32), nullptr);
    EXPECT_EQ(sprTextFontSlot(-1), nullptr);
}

TEST_F(Font, AnAliasLoadsIntoTheRealSlot) {
    const float scale[2] = {2.0f, 3.0f};
    // Alias numbers lie at or above the table's count of 32, so 40 cannot hide a real font. Loads
    // and lookups given 40 are resolved to slot 23, which is why both numbers report loaded after
    // one arrival.
    ASSERT_EQ(sprTextFontAliasSetScaled(23, 40, "big", scale), 1);
    arrive(40, fixture::latinFont());
    EXPECT_EQ(sprTextFontIsLoaded(23), 1);
    EXPECT_EQ(sprTextFontIsLoaded(40), 1);
    EXPECT_EQ(sprTextFontSlot(40), sprTextFontSlot(23));
    EXPECT_EQ(sprTextFontCellWidth(40), 6);
    EXPECT_EQ(sprTextFontCellHeight(40), 8);
    EXPECT_EQ(sprTextFontFindByName("big"), 40) << "an alias's name before the table's";
    const FontAlias* a = sprTextFontAliasFind(40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, FONT_ALIAS_SCALED);
    EXPECT_EQ(a->scaleY, 3.0f);
    // The search goes by alias number, not by target, so the real font 23 finds nothing although
    // alias 40 points to it.
    EXPECT_EQ(sprTextFontAliasFind(23), nullptr);
}

TEST_F(Font, AliasesRefusedAndTheNinth) {
    EXPECT_EQ(sprTextFontAliasSet(FONT_ALIAS_PLAIN, 5, 5, nullptr, nullptr), 0) << "the font itself";
    EXPECT_EQ(sprTextFontAliasSet(FONT_ALIAS_PLAIN, 5, 31, nullptr, nullptr), 0) << "below the count";
    EXPECT_EQ(sprTextFontAliasSet(FONT_ALIAS_PLAIN, 32, 40, nullptr, nullptr), 0) << "no such font";
    // Two inputs are adjusted rather than refused: a scaled alias with a null scale is stored as
    // plain, and the name is cut to three characters.
    ASSERT_EQ(sprTextFontAliasSet(FONT_ALIAS_SCALED, 5, 40, "abcdef", nullptr), 1);
    EXPECT_EQ(sprTextFontAliasFind(40)->kind, FONT_ALIAS_PLAIN) << "scaled without a scale";
    EXPECT_STREQ(sprTextFontAliasFind(40)->name, "abc");
    // Number 40 already holds the first entry, so counting from 1 fills the other seven with 41 to
    // 47 and leaves no room for 60.
    for (int i = 1; i < FONT_ALIASES; i++) EXPECT_EQ(sprTextFontAliasSet(FONT_ALIAS_PLAIN, 5, 40 + i, nullptr, nullptr), 1);
    EXPECT_EQ(sprTextFontAliasSet(FONT_ALIAS_PLAIN, 5, 60, nullptr, nullptr), 0) << "eight entries";
}

TEST_F(Font, Font23FallsBackTo25ElseTheReplacementGlyph) {
    arrive(23, fixture::latinFont());
    // Font 25 has a glyph font 23 lacks.
    const std::vector<fixture::FontGlyphDef> wide = {{0xE38182, 8, {"ffffffff", "f000000f"}}};
    const uint32_t kana = 0xE38182;
    // On a miss the two searches differ: the font search returns null, while the index search
    // returns the font that was asked for. sprTextFontGetGlyph still yields a glyph then, the
    // replacement, so its caller cannot take a non-null result as proof that the code exists.
    EXPECT_EQ(sprTextFontFindGlyphFont(23, kana), nullptr);
    EXPECT_EQ(sprTextFontGlyphFontIndex(23, kana), 23);
    const FontGlyph* r = sprTextFontGetGlyph(sprTextFontSlot(23), kana);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, 0x10u) << "the first glyph of the first range";
    arrive(25, fixture::buildFont(wide, 8));
    EXPECT_EQ(sprTextFontFindGlyphFont(23, kana), sprTextFontSlot(25));
    EXPECT_EQ(sprTextFontGlyphFontIndex(23, kana), 25);
    ASSERT_NE(sprTextFontGetGlyph(sprTextFontSlot(23), kana), nullptr);
    EXPECT_EQ(sprTextFontGetGlyph(sprTextFontSlot(23), kana)->advanceX, 8);
    EXPECT_EQ(sprTextFontGetGlyph(sprTextFontSlot(23), 'A')->code, 0x41u) << "its own first";
    // Fallback runs one way. Font 25 lacks 'A' and does not look in 23, so it answers with its own
    // first glyph, which here is the kana.
    EXPECT_EQ(sprTextFontGetGlyph(sprTextFontSlot(25), 'A')->code, kana) << "25 has no fallback";
}

TEST_F(Font, ASlotClearedByTheHeapCodeStillFindsItsOwnGlyphs) {
    // The heap tests empty the slots whole; a font stored again after that
    // looks its glyphs up as its own number, not font 0's.
    for (SprFontSlot& s : sprFontSlots) s = SprFontSlot{};
    const std::vector<uint8_t> f = fixture::latinFont();
    // Clearing the slots also wiped the index that the table had given them. The store has to put
    // 27 back, or the glyph search would go to font 0, which has no file.
    ASSERT_EQ(sprTextFontStore(27, fixture::heapCopy(f), uint32_t(f.size())), 1);
    const FontGlyph* g = sprTextFontGetGlyph(sprTextFontSlot(27), 'B');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->code, 0x42u);
}

TEST_F(Font, GlyphsAreFoundInEveryRange) {
    arrive(3, fixture::latinFont());
    // These codes come from several ranges of the fixture, up to the three-byte 0xEE8080. The
    // misses below sit just beside range ends, such as 0x43 after "B" and 0x53 before "T", where
    // an off-by-one in the range search would show.
    for (uint32_t code : {0x10u, 0x20u, 0x41u, 0x42u, 0x54u, 0xEE8080u}) {
        const FontGlyph* g = sprTextFontFindGlyphIn(3, code);
        ASSERT_NE(g, nullptr) << std::hex << code;
        EXPECT_EQ(g->code, code);
    }
    for (uint32_t code : {0x0u, 0x43u, 0x53u, 0x55u, 0xFFFFFFFFu, 0xEE8081u})
        EXPECT_EQ(sprTextFontFindGlyphIn(3, code), nullptr) << std::hex << code;
    EXPECT_EQ(sprTextFontFindGlyphIn(4, 0x41), nullptr) << "not loaded";
}

TEST_F(Font, DamagedFilesAreRefusedWhole) {
    const std::vector<uint8_t> good = fixture::latinFont();
    ASSERT_TRUE(sprTextFontCheck(good.data(), good.size()));
    ASSERT_TRUE(sprTextFontCheck(fixture::latinFont(256).data(), fixture::latinFont(256).size()));
    // Byte offsets into the fixture file: entries comes to 16 + 432 + 64 = 512. As the cases use
    // them, a range holds its count at +0 and its entry offset at +4; a glyph entry holds its
    // image length at +4 and image offset at +12, and the next entry's code follows at +16.
    const uint32_t range0 = 16, entries = 16 + 54 * 8 + 64;
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
        int bytes;
    } const kCases[] = {
        {"palette size 17", 12, 17, 2},
        {"palette past the end", 8, uint32_t(good.size()) - 8, 4},
        {"range table past the end", 4, uint32_t(good.size()) - 100, 4},
        {"range entries past the end", range0 + 4, uint32_t(good.size()) - 20, 4},
        {"range count past the end", range0, 5000, 2},
        {"image past the end", entries + 12, uint32_t(good.size()) - 2, 4},
        {"image length past the end", entries + 4, 0xFFFF, 2},
        {"codes out of order", entries + 16, 0x05, 4},
        {"offset wrapping", entries + 12, 0xFFFFFFF0u, 4},
    };
    // Each case patches one field of a good file, and bytes is that field's width. Copying 2 bytes
    // of the 32-bit value takes its low half on a little-endian machine. The wrapping case matters
    // because 0xFFFFFFF0 plus a length can overflow 32 bits to a small number that looks as if it
    // lies inside the file.
    for (const Case& c : kCases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, &c.value, size_t(c.bytes));
        EXPECT_FALSE(sprTextFontCheck(bad.data(), bad.size())) << c.what;
    }
    // 13 bytes end in the middle of the two-byte palette size at offset 12, so the size has to be
    // checked before the header is read.
    for (size_t n : {size_t(0), size_t(13), good.size() - 1}) EXPECT_FALSE(sprTextFontCheck(good.data(), n)) << n;
    EXPECT_FALSE(sprTextFontCheck(nullptr, 100));
    // A refused file is freed and leaves the slot empty.
    const uint32_t live = memGetHeapLiveCount(heap);
    std::vector<uint8_t> bad = good;
    bad[12] = 3;
    arrive(7, bad);
    EXPECT_EQ(sprTextFontIsLoaded(7), 0);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
}

TEST_F(Font, ReleaseKeepsResidentFontsAndFreesTheRest) {
    const uint32_t live = memGetHeapLiveCount(heap);
    EXPECT_EQ(sprTextFontSetResident(23), 0) << "not loaded";
    arrive(23, fixture::latinFont());
    arrive(24, fixture::latinFont());
    // Two requests for one font can both finish. The slot keeps the copy it has and the late one
    // is freed, so three arrivals leave two blocks.
    arrive(23, fixture::latinFont());  // a second copy crossing the first: freed
    EXPECT_EQ(memGetHeapLiveCount(heap), live + 2);
    EXPECT_EQ(sprTextFontSetResident(23), 1);
    // Non-zero means the font stayed because it is resident. sprTextFontFree below ignores that
    // mark and empties the slot anyway.
    EXPECT_NE(sprTextFontRelease(23), 0);
    EXPECT_EQ(sprTextFontIsLoaded(23), 1);
    EXPECT_EQ(sprTextFontRelease(24), 0);
    EXPECT_EQ(sprTextFontIsLoaded(24), 0);
    sprTextFontFree(23);
    EXPECT_EQ(sprTextFontIsLoaded(23), 0);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    // The heap code's view is the same slot.
    arrive(9, fixture::latinFont());
    EXPECT_EQ(sprFontIsLoaded(9), 1);
    EXPECT_EQ(sprFontGetBuffer(9), sprTextFontSlot(9)->data);
    EXPECT_EQ(sprFontGetWord68(9), uint32_t(fixture::latinFont().size()));
}

TEST_F(Font, CodeFlagSetsAddRemoveAndCombine) {
    // The arguments are font, first code, last code (inclusive) and bit number. A node is kept per
    // code, so this range makes three, and bit 0 reads back as the value 1.
    sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, 0xEE8080, 0xEE8082, 0);
    EXPECT_EQ(sprCodeFlagsNodeCount(), 3);
    sprCodeFlagsRemove(CODE_FLAGS_ALL_FONTS, 0xEE8081, 0xEE8081, 0);
    EXPECT_EQ(sprCodeFlagsNodeCount(), 2);
    EXPECT_EQ(sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, 0xEE8080), 1);
    EXPECT_EQ(sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, 0xEE8081), 0);
    EXPECT_EQ(sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, 0xEE8082), 1);
    sprCodeFlagsRemove(CODE_FLAGS_ALL_FONTS, 0xEE8080, 0xEE8082, 0);
    EXPECT_EQ(sprCodeFlagsNodeCount(), 0);
    EXPECT_EQ(sprCodeFlagsSetCount(), 0) << "an empty set is freed";

    // A font's own bits with the all-fonts bits; nodes kept in order whatever the adding order.
    sprCodeFlagsAdd(7, 0x45, 0x46, 3);
    sprCodeFlagsAdd(7, 0x41, 0x43, 1);
    sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, 0x42, 0x42, 0);
    // Bit 1 from font 7's set gives 2 and bit 0 from the all-fonts set gives 1, together 3.
    EXPECT_EQ(sprCodeFlagsGet(7, 0x42), 0x03);
    EXPECT_EQ(sprCodeFlagsGet(7, 0x46), 0x08);
    EXPECT_EQ(sprCodeFlagsGet(7, 0x44), 0);
    EXPECT_EQ(sprCodeFlagsGet(8, 0x42), 0x01) << "a font without a set";
    EXPECT_EQ(sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, 0x41), 0) << "the all-fonts set alone";
    sprCodeFlagsAdd(7, 0x42, 0x42, 5);
    // Six nodes exist before this. Codes 0x41 and 0x43 lose their last bit and are freed; 0x42
    // keeps bit 5, and 0x45 and 0x46 keep bit 3. With the all-fonts node that leaves four, and
    // 0x42 reads 0x20 | 0x01 = 0x21.
    sprCodeFlagsRemove(7, 0x41, 0x46, 1);
    EXPECT_EQ(sprCodeFlagsGet(7, 0x42), 0x21) << "the other bit keeps the node";
    EXPECT_EQ(sprCodeFlagsNodeCount(), 4);
    sprCodeFlagsAdd(7, 0x10, 0x05, 1);
    EXPECT_EQ(sprCodeFlagsNodeCount(), 4) << "an empty range";
    sprCodeFlagsAdd(7, 0x10, 0x10, 8);
    EXPECT_EQ(sprCodeFlagsNodeCount(), 4) << "no bit 8";
}

TEST_F(Font, CodeFlagsStopAtThePoolsEnd) {
    sprCodeFlagsAdd(3, 0xFFFFFFF0u, 0xFFFFFFFFu, 2);  // the top code does not wrap the loop
    EXPECT_EQ(sprCodeFlagsGet(3, 0xFFFFFFFFu), 4);
    // The first call used 16 nodes, so this one gets CODE_FLAG_NODES - 16 and its last stored code
    // is CODE_FLAG_NODES - 17. Adding has to stop when the pool is empty, not walk on through some
    // four billion codes.
    sprCodeFlagsAdd(3, 0, 0xFFFFFFFEu, 2);
    EXPECT_EQ(sprCodeFlagsNodeCount(), CODE_FLAG_NODES);
    EXPECT_EQ(sprCodeFlagsGet(3, CODE_FLAG_NODES - 17), 4);
    EXPECT_EQ(sprCodeFlagsGet(3, CODE_FLAG_NODES), 0);
    sprCodeFlagsAdd(4, 1, 1, 0);
    EXPECT_EQ(sprCodeFlagsSetCount(), 1) << "a set without a node is not kept";
    sprCodeFlagsReset();
    // The loop runs once more than there are sets. Fonts 100 and up show that a set's key need not
    // be a font in the table.
    for (uint32_t k = 0; k <= CODE_FLAG_SETS; k++) sprCodeFlagsAdd(100 + k, 1, 1, 0);
    EXPECT_EQ(sprCodeFlagsSetCount(), CODE_FLAG_SETS);
    EXPECT_EQ(sprCodeFlagsGet(100 + CODE_FLAG_SETS, 1), 0) << "no seventeenth set";
}

TEST_F(Font, KerningATInFont23) {
    KernState k;
    // Phase 0 means no kerning table, 1 ready, and 2 a left-hand character waiting. sprKernNote
    // stores that character, and sprKernAmount looks up the pair and clears it, so a caller has to
    // note a character again before each lookup.
    sprKernBegin(&k, 23);
    EXPECT_EQ(k.phase, 1);
    sprKernNote(&k, 'A');
    EXPECT_EQ(k.phase, 2);
    EXPECT_EQ(sprKernAmount(&k, 'T'), -2.0f);
    EXPECT_EQ(k.phase, 1);
    EXPECT_EQ(sprKernAmount(&k, 'T'), 0.0f) << "nothing pending";
    sprKernNote(&k, 'A');
    EXPECT_EQ(sprKernAmount(&k, 'B'), 0.0f) << "no such pair";
    sprKernNote(&k, 'A');
    // Cancel returns 0 when it drops a waiting character and 1 when nothing was waiting.
    EXPECT_EQ(sprKernCancel(&k), 0);
    EXPECT_EQ(sprKernCancel(&k), 1);
    EXPECT_EQ(sprKernAmount(&k, 'T'), 0.0f);
    sprKernNote(&k, '-');
    EXPECT_EQ(k.phase, 1) << "no slot";

    const float scale[2] = {1.5f, 1.0f};
    ASSERT_EQ(sprTextFontAliasSetScaled(23, 50, "sca", scale), 1);
    // The alias uses font 23's table, and its first scale value is the horizontal one: -2 * 1.5 =
    // -3.
    sprKernBegin(&k, 50);
    sprKernNote(&k, 'A');
    EXPECT_EQ(sprKernAmount(&k, 'T'), -3.0f) << "times the alias's scale";
    sprKernBegin(&k, 3);
    EXPECT_EQ(k.phase, 0) << "font 3 has no table";
    sprKernNote(&k, 'A');
    EXPECT_EQ(sprKernAmount(&k, 'T'), 0.0f);
    sprKernBegin(&k, 99);
    EXPECT_EQ(k.phase, 0) << "no such alias";
}

TEST_F(Font, KerningSlotsByCharacter) {
    // Letters fill slots 0 to 51, capitals first, and six punctuation marks follow. 0xC2BF is the
    // UTF-8 of the inverted question mark; 0xC2BF20 shows that the whole code has to match, not
    // just its leading bytes.
    struct Case {
        uint32_t code;
        int slot;
    } const kCases[] = {{'A', 0}, {'Z', 25}, {'a', 26}, {'z', 51}, {'"', 52}, {'\'', 53},
                        {',', 54}, {'.', 55}, {'?', 56}, {0xC2BF, 57}, {0xC2BF20, -1}, {'-', -1}};
    for (const Case& c : kCases) EXPECT_EQ(sprKernSlotOf(c.code), c.slot) << std::hex << c.code;
}

TEST_F(Font, ATableAgainFreesTheLoadedFonts) {
    const uint32_t live = memGetHeapLiveCount(heap);
    arrive(23, fixture::latinFont());
    sprTextFontTableInit(32, sprTextFontsShipped);
    EXPECT_EQ(sprTextFontIsLoaded(23), 0);
    EXPECT_EQ(memGetHeapLiveCount(heap), live);
    sprTextFontTableInit(0, sprTextFontsShipped);
    EXPECT_EQ(sprTextFontCount(), 32) << "a zero count changes nothing";
    KernState k;
    sprKernBegin(&k, 23);
    // Passing the shipped table to sprTextFontTableInit does not bring the kerning back, although
    // font 23 has it after sprTextFontsInstall.
    EXPECT_EQ(k.phase, 0) << "the kerning went with the old table";
}

}  // namespace

namespace {

// The fonts as the generator writes them into the text archive, read back
// through the file layer by the font loader: the scoreboard's and the
// menus' fonts must arrive whole, not cut to a stored block's idea of them.
class FontFiles : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
    void boot(const std::vector<int>& fonts) {
        // A file's position in the archive is the low 16 bits of its id, so font 23's 0x10015 goes
        // to entry 0x15. Entries without a requested font stay empty.
        std::vector<PackBytes> vol(0x1F2);
        for (int n : fonts) {
            const UiFontRow* row = uiFontRow(n);
            ASSERT_NE(row, nullptr) << n;
            std::string err;
            PackBytes& f = vol[row->fileId & 0xffff];
            ASSERT_TRUE(uiFontBuild(*row, "/usr/share/fonts/truetype", {}, f, err)) << err;
            built[n] = f.size();
        }
        c9ResetWithData();
        // The archive has to be on disk before the mount, and the mount has to finish before a
        // font is requested. Heap 1 is selected last because it is the one both tests count.
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        memSelectHeap(1);
        sprTextFontsInstall();
    }
    size_t built[SPR_FONT_SLOTS] = {};
};

TEST_F(FontFiles, TheGeneratedFontsLoadWholeFromTheArchive) {
    boot({23, 24, 25});
    sprTextFontLoad(23);
    const LoadRecord rec{1, 1};
    sprTextFontLoadIn(24, &rec);  // the menus' resource loader names its heaps
    sprTextFontLoad(25);
    // The load calls above only queue their requests; the slots are filled while the queue runs.
    c9RunQueue();
    for (int n : {23, 24, 25}) {
        ASSERT_EQ(sprTextFontIsLoaded(n), 1) << "font " << n;
        // The stored size may exceed the built one, but a smaller value would mean the font was
        // cut.
        EXPECT_GE(sprTextFontSlot(n)->size, built[n]) << "font " << n;
        EXPECT_EQ(sprTextFontCellHeight(n), uiFontRow(n)->cell) << "font " << n;
        for (uint32_t code : {uint32_t('5'), uint32_t(':'), uint32_t('A')})
            EXPECT_NE(sprTextFontFindGlyphIn(n, code), nullptr) << "font " << n << " code " << code;
    }
    // The data lands in the heap it was asked for and goes with the font.
    const uint32_t live = memGetHeapLiveCount(1);
    sprTextFontFree(24);
    EXPECT_EQ(sprTextFontIsLoaded(24), 0);
    EXPECT_EQ(memGetHeapLiveCount(1), live - 1);
}

TEST_F(FontFiles, AMissingFontFileLeavesTheSlotEmpty) {
    boot({23});
    const uint32_t live = memGetHeapLiveCount(1);
    sprTextFontLoad(24);  // its file is empty in this archive
    c9RunQueue();
    EXPECT_EQ(sprTextFontIsLoaded(24), 0);
    EXPECT_EQ(memGetHeapLiveCount(1), live);
}

}  // namespace
