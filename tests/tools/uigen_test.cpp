// The 2D content generator and its checker: the generated fonts and text
// packs pass, and each kind of damage is named.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstring>
#include <set>

#include "dataids.h"
#include "uicheck.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/menufileid.h"
#include "ui/texnames.h"

namespace {
// Directory handed to uiGenerate for its lettering fonts. A machine without usable fonts here
// stops the generating tests at their first assertion, with the generator's own message in err.
const std::string kFontDir = "/usr/share/fonts/truetype";

// Generation runs once for the whole suite and its result is shared through files_. The tests read
// that vector and take working copies from archives(), so damage done in one test does not reach
// the next and their order does not matter.
class UiGen : public ::testing::Test {
protected:
    // The vector is allocated before generation is asserted, so TearDownTestSuite has a valid
    // pointer to delete even when uiGenerate fails halfway.
    static void SetUpTestSuite() {
        std::string err;
        files_ = new std::vector<UiFile>;
        ASSERT_TRUE(uiGenerate(kFontDir, *files_, err)) << err;
    }
    static void TearDownTestSuite() {
        delete files_;
        files_ = nullptr;
    }
    // Builds the checker's input by sorting the flat file list by language and then by file id.
    // Key 0 holds the files shared by every language; letters such as 'e' and 'f' hold the
    // language archives. The bytes are copied, so a caller may alter the result freely.
    static UiArchives archives() {
        UiArchives a;
        for (const UiFile& f : *files_) a[f.lang][f.fileId] = f.bytes;
        return a;
    }
    // A substring match, so an expected text may be just the telling part of a report line and
    // need not carry its prefix or tail.
    static bool anyContains(const std::vector<std::string>& lines, const std::string& what) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }
    static std::vector<UiFile>* files_;
};
std::vector<UiFile>* UiGen::files_ = nullptr;

// Reads a little-endian word. Each byte is widened to unsigned before its shift, so a top byte of
// 0x80 or more does not run into the sign of an int. There is no range check: at + 3 must lie
// inside b.
uint32_t rd32(const PackBytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// The entry offset of the first non-empty range of a font file.
size_t firstEntry(const PackBytes& f) {
    // The word at 4 is the offset of the range table. Its rows are 8 bytes: a 16-bit count first,
    // and the offset of the range's glyph entries at +4. Several damages below write at fixed
    // distances from the offset returned here.
    const uint32_t ranges = rd32(f, 4);
    for (int r = 0; r < UI_FONT_RANGES; r++)
        if (f[ranges + 8 * r] | f[ranges + 8 * r + 1]) return rd32(f, ranges + 8 * r + 4);
    // Offset 0 is the file's own header, so it stands for a font whose ranges are all empty.
    return 0;
}

// The baseline for the damage table: with untouched content both report lists must be empty,
// otherwise a line expected from some damage might have been there already. Damaged content is
// reported in problems, absent files mainly in missing.
TEST_F(UiGen, GeneratedContentPassesWithEveryFontAndPackInPlace) {
    const UiCheckReport r = uiCheck(archives());
    EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
    // Everything the screens read is written.
    EXPECT_TRUE(r.missing.empty()) << joined(r.missing);
}

TEST_F(UiGen, FontsHoldTheirCellsGreyLevelsAndAllRanges) {
    const UiArchives a = archives();
    for (const UiFontRow& row : uiFonts()) {
        // find instead of at, so that an absent font fails with its number in the message rather
        // than with an exception.
        const auto f = a.at(0).find(row.fileId);
        ASSERT_NE(f, a.at(0).end()) << "font " << row.number;
        UiFont font;
        std::string err;
        ASSERT_TRUE(uiParseFont(f->second, font, err)) << "font " << row.number << ": " << err;
        EXPECT_EQ(font.cellHeight, row.cell) << "font " << row.number;
        EXPECT_EQ(font.palette, row.palette) << "font " << row.number;
        // The ramp runs from transparent to opaque white on the 0..128 scale.
        EXPECT_EQ(font.paletteRgba[3], 0) << "font " << row.number;
        // Alpha is the fourth byte of a palette entry, so the last entry's alpha lies at (palette
        // - 1) * 4 + 3: byte 1023 for the fonts of 256 entries.
        EXPECT_EQ(font.paletteRgba[size_t(row.palette - 1) * 4 + 3], 128) << "font " << row.number;
        EXPECT_GT(font.glyphs.size(), 400u) << "font " << row.number;
        // "A" has ink; the space has none.
        bool inkA = false, inkSpace = false;
        // Texel 0 is the transparent palette entry, so ink means at least one other value. Both
        // flags start false, so a font with no glyph for 'A' fails the check after the loop.
        for (const UiGlyph& g : font.glyphs) {
            const bool ink = std::any_of(g.texels.begin(), g.texels.end(), [](uint8_t t) { return t != 0; });
            if (g.code == 'A') inkA = ink;
            if (g.code == ' ') inkSpace = ink;
        }
        EXPECT_TRUE(inkA) << "font " << row.number;
        EXPECT_FALSE(inkSpace) << "font " << row.number;
    }
    // Three rows pinned by value, since the loop above compares the files with whatever the table
    // says. The damage \"font 23 a cell taller\" also leans on the first: it writes 17 as one more
    // than this 16.
    EXPECT_EQ(uiFontRow(23)->cell, 16);
    EXPECT_EQ(uiFontRow(31)->palette, 256);
    EXPECT_EQ(uiFontRow(26)->palette, 256);
}

// The output must depend on nothing but its inputs. Anything that varies between runs, such as a
// time stamp or the iteration order of a hashed container, would show here as soon as it reached
// the bytes.
TEST_F(UiGen, TwoRunsWriteIdenticalBytes) {
    std::vector<UiFile> again;
    std::string err;
    ASSERT_TRUE(uiGenerate(kFontDir, again, err)) << err;
    EXPECT_EQ(uiBundleWrite(again), uiBundleWrite(*files_));
}

// The reader must accept exactly the bytes the writer made: a shorter bundle and a longer one are
// both refused.
TEST_F(UiGen, BundleRoundTripsAndRefusesDamage) {
    const PackBytes b = uiBundleWrite(*files_);
    std::vector<UiFile> back;
    ASSERT_TRUE(uiBundleRead(b, back));
    ASSERT_EQ(back.size(), files_->size());
    // One file from the middle of the list stands for the rest. A reader that lost its place in an
    // earlier file would deliver another id or other bytes here.
    EXPECT_EQ(back[5].fileId, (*files_)[5].fileId);
    EXPECT_EQ(back[5].bytes, (*files_)[5].bytes);
    // The cuts leave nothing at all, less than one 32-bit word, a few bytes of the beginning, and
    // everything but the final byte. The last one shows that the size of the final file is checked
    // too.
    for (size_t cut : {size_t(0), size_t(3), size_t(9), b.size() - 1}) {
        std::vector<UiFile> part;
        EXPECT_FALSE(uiBundleRead(PackBytes(b.begin(), b.begin() + cut), part)) << "cut at " << cut;
    }
    PackBytes longer = b;
    longer.push_back(0);
    std::vector<UiFile> extra;
    EXPECT_FALSE(uiBundleRead(longer, extra)) << "bytes after the last file";
}

// Each kind of damage and the words that must name it.
struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They work on
    // the archives passed in and on the free helpers such as font() and layout().
    void (*apply)(UiArchives&);
    // Part of the line the checker must report. It is compared word for word, so a change of
    // wording in the checker needs the same change here.
    const char* named;
    // Chooses the report list that is searched: missing when true, problems when false. Taking a
    // file away does not settle it: the French pack 0x30002 is erased, yet it is expected in
    // problems, because a language data row names it.
    bool inMissing;
};
// Returns a reference into the archives, so writing through it damages the file in place. The
// number must be one that uiFontRow knows, as its result is dereferenced at once.
PackBytes& font(UiArchives& a, int n) { return a[0][uiFontRow(n)->fileId]; }
// A text pack of one group from {item, alternative, text} rows.
struct Item {
    uint16_t item, alt;
    std::string text;
};
// Builds the group block by hand so that it can hold texts the generator would not write. An
// 8-byte header has the item count at 0 and the group at 4; 12-byte rows follow, then the texts,
// each ended by a zero byte. Count and alternative are stored in one byte, text offsets in two, so
// the inputs must stay small.
PackBytes groupPack(uint16_t group, const std::vector<Item>& items) {
    PackBytes g(8 + 12 * items.size(), 0);
    g[0] = static_cast<uint8_t>(items.size());
    g[4] = static_cast<uint8_t>(group);
    g[5] = static_cast<uint8_t>(group >> 8);
    for (size_t i = 0; i < items.size(); i++) {
        // The text's offset is the block's size before the text is appended. With two items the
        // rows end at 8 + 24 = 32, so \"Pause %d\" starts at 32, and the next text, after its 8
        // characters and the zero, at 41.
        const size_t e = 8 + 12 * i, at = g.size();
        g[e] = static_cast<uint8_t>(items[i].item);
        g[e + 1] = static_cast<uint8_t>(items[i].item >> 8);
        g[e + 2] = static_cast<uint8_t>(items[i].alt);
        g[e + 8] = static_cast<uint8_t>(at);
        g[e + 9] = static_cast<uint8_t>(at >> 8);
        g.insert(g.end(), items[i].text.begin(), items[i].text.end());
        g.push_back(0);
    }
    // The pack's own header: one block, the offset table at 8, and in it the single offset 12,
    // which is where the packed block is appended.
    PackBytes p = {1, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0};
    const PackBytes b = packBlock(g, 1);
    p.insert(p.end(), b.begin(), b.end());
    return p;
}
// A layout pack of one member.
PackBytes layoutPack(const PackBytes& member) {
    // The same twelve-byte header as in groupPack, with the packed member at 12. The member's
    // bytes are taken as they are, so a layout cut short can be wrapped in a pack that itself
    // unpacks.
    PackBytes p = {1, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0};
    const PackBytes b = packBlock(member, 1);
    p.insert(p.end(), b.begin(), b.end());
    return p;
}
// Returns a copy, so a damage may edit the layout without touching the table the other tests read.
// The id has to be in the table: an unknown one gives a layout without states or sequences, and
// callers index into those directly.
UiLayout layout(uint32_t id) {
    for (const UiLayout& l : uiLayouts())
        if (l.fileId == id) return l;
    return {};
}
// Each row makes one change to a fresh copy of the content and names the line it must cause. A
// change may cause further lines as well; the test looks for the named one among them.
const Damage kDamage[] = {
    {"font 23 taken away", [](UiArchives& a) { a[0].erase(uiFontRow(23)->fileId); }, "font 23 \"wkm\"", true},
    {"font 25 cut short", [](UiArchives& a) { font(a, 25).resize(100); }, "font 25", false},
    {"a glyph's packed size one short",
     [](UiArchives& a) {
         PackBytes& f = font(a, 1);
         // Byte 4 of a glyph entry is the low byte of its packed size. The stored data is
         // untouched, but the inflater is now given one byte too few. The first entry belongs to
         // the space, hence glyph 0x20 in the expected line.
         f[firstEntry(f) + 4]--;
     },
     "font 1 (file 0x101d3): glyph 0x20 image does not inflate", false},
    {"two glyphs swapped",
     [](UiArchives& a) {
         PackBytes& f = font(a, 3);
         const size_t e = firstEntry(f);
         // Whole entries change places, so each glyph still agrees with its own data and the order
         // of the codes is what remains to complain about.
         std::swap_ranges(f.begin() + e, f.begin() + e + UI_FONT_GLYPH_BYTES, f.begin() + e + UI_FONT_GLYPH_BYTES);
     },
     "font 3 (file 0x101d8): range 0 not sorted", false},
    {"a glyph wider than its row bytes",
     [](UiArchives& a) {
         PackBytes& f = font(a, 7);
         // The width grows by four while the row bytes stay as they were, so the entry's sizes
         // contradict each other.
         f[firstEntry(f) + 10] += 4;
     },
     "font 7 (file 0x101db): glyph 0x20 sizes", false},
    {"a palette of 17 entries", [](UiArchives& a) { font(a, 12)[12] = 17; }, "font 12 (file 0x101de): palette of 17", false},
    {"font 23 a cell taller", [](UiArchives& a) { font(a, 23)[3] = 17; }, "font 23", false},
    {"the CJK font without its CJK glyphs", [](UiArchives& a) { font(a, 25) = font(a, 24); }, "no glyph in font 23 or 25", false},
    {"the French always-loaded pack taken away", [](UiArchives& a) { a['f'].erase(0x30002); },
     "f_text: language data row 1 names file 0x30002", false},
    {"the keyboard's pack emptied in the last archive", [](UiArchives& a) { a['j'][0x3012b] = uiTextPack(0, 0); },
     "j_text: text 0x206000d is in no pack", false},
    {"the small atlas taken away", [](UiArchives& a) { a[0].erase(0x101D0); }, "atlas \"flag_2020\" (file 0x101d0)", true},
    {"the large atlas in 32 x 32 cells", [](UiArchives& a) { a[0][0x101D2] = a[0][0x101D0]; },
     "the composites need 64 x 64 cells", false},
    {"a club shield fewer",
     [](UiArchives& a) {
         PackBytes& f = a[0][0x101D0];
         // The word at 8 is the offset of the atlas's table records, which are 12 bytes long and
         // start with a picture count. At +12 is therefore the count of table 1, which drops from
         // 173 to 172.
         f[rd32(f, 8) + 12]--;
     },
     "table 1 holds 172 pictures, the emblem lists count 173", false},
    {"a picture's packed size one short",
     [](UiArchives& a) {
         PackBytes& f = a[0][0x101D2];
         // The word at +8 of a table record is the offset of its picture entries. Here it is
         // record 0, so e is the first picture of table 0, with the low byte of its packed size at
         // +2.
         const size_t e = rd32(f, rd32(f, 8) + 8);
         f[e + 2]--;
     },
     "table 0 picture 0 does not inflate to 4096 bytes", false},
    {"two composite patterns swapped",
     [](UiArchives& a) {
         PackBytes& f = a[0][0x101D2];
         // Table 2's record starts at 2 * 12 = 24, so its entry offset is at 32. Entries are 8
         // bytes; swapping the first two puts code 0 second and breaks the ascending order.
         const size_t e = rd32(f, rd32(f, 8) + 32);
         std::swap_ranges(f.begin() + e, f.begin() + e + 8, f.begin() + e + 8);
     },
     "table 2 not sorted at code 0", false},
    {"a picture of fewer bytes than its texture", [](UiArchives& a) { a[0][0x101D0][1] = 1; },
     "does not hold its texture", false},
    {"the German common textures taken away", [](UiArchives& a) { a['g'].erase(0x30000); }, "g_text: menu data row 0 (file 0x30000)", true},
    {"the common window sheet a quarter of its size",
     [](UiArchives& a) {
         // The plate in the expected line starts at x 95, beyond the right edge of a sheet 64
         // wide. The pack is valid apart from its contents, so the checker gets as far as the
         // plates.
         a['e'][0x30000] = uiTexturePack({uiGameTexture32(20000, 64, 64, std::vector<uint8_t>(64 * 64 * 4, 0))}, {"common_wind"});
     },
     "e_text: texture pack 0x30000: plate kind 4 (95, 24, 9, 9) of texture 20000 lies outside its 64 x 64 texture", false},
    {"the common window sheet blank",
     [](UiArchives& a) {
         // The sheet keeps its full 256 x 128, so the plates lie inside it; with all texels zero
         // they have no ink.
         a['i'][0x30000] = uiTexturePack({uiGameTexture32(20000, 256, 128, std::vector<uint8_t>(256 * 128 * 4, 0))}, {"common_wind"});
     },
     "i_text: texture pack 0x30000: plate kind 1 (71, 24, 1, 7) of texture 20000 is empty", false},
    {"the button icons missing from the pack",
     [](UiArchives& a) {
         // The sheet is filled with 128, so its plates count as drawn. The pack holds this one
         // texture, and the icons' texture 20002 is therefore not found.
         a['s'][0x30000] = uiTexturePack({uiGameTexture32(20000, 256, 128, std::vector<uint8_t>(256 * 128 * 4, 128))}, {"common_wind"});
     },
     "button icon 0 (46, 1, 14, 15) of texture 20002: the pack has no such texture", false},
    {"the window sheet a texel taller",
     [](UiArchives& a) {
         a['e'][0x30000] = uiTexturePack({uiGameTexture32(20000, 256, 129, std::vector<uint8_t>(256 * 129 * 4, 128))}, {"common_wind"});
     },
     "texture 20000 is 256 x 129, not a power of two", false},
    {"position icons drawn a texel wide of their cells",
     [](UiArchives& a) {
         // A fully filled texture leaves no clear texel between the icons. The first icon starts
         // at 1, 1, so row 0 and column 0 belong to the gap that must stay empty.
         a['g'][0x30000] = uiTexturePack({uiGameTexture32(20001, 128, 128, std::vector<uint8_t>(128 * 128 * 4, 128))}, {"position"});
     },
     "position icon (1, 1, 28, 15) of texture 20001 has ink in the gap round it", false},
    {"a texture under another name",
     [](UiArchives& a) {
         a['f'][0x30000] = uiTexturePack({uiGameTexture32(20001, 8, 8, std::vector<uint8_t>(8 * 8 * 4, 128))}, {"common_wind"});
     },
     "texture 20001 is named \"common_wind\", the built-in table says \"position\"", false},
    {"a texture whose size word disagrees",
     [](UiArchives& a) {
         PackBytes t = uiGameTexture32(20000, 8, 8, std::vector<uint8_t>(8 * 8 * 4, 128));
         // The word at 8 holds the texture's whole size. For 8 x 8 that is 64 + 256 = 320, and
         // raising it to 321 makes it disagree with the member's real length.
         t[8]++;
         a['j'][0x30000] = uiTexturePack({t}, {"common_wind"});
     },
     "j_text: texture pack 0x30000: member 0 (texture 20000) sizes disagree", false},
    {"the arrows taken away", [](UiArchives& a) { a[0].erase(0x1001A); }, "layout 0x1001a (arrows)", true},
    {"an arrow blink a step short",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001A);
         // The sequence drops from 46 steps to 45. The screen counts the blink by itself, so the
         // file's length has to match that count exactly.
         l.seqs[2].steps.pop_back();
         a[0][0x1001A] = uiLayoutFile(l);
     },
     "layout 0x1001a (arrows): sequence 2 has 45 steps, the screen counts 46", false},
    {"the easy help's clip without its second slot",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001C);
         l.states[1].slots.pop_back();
         a[0][0x1001C] = uiLayoutFile(l);
     },
     "layout 0x1001c (easy help): sequence 1 has no slot 1", false},
    {"the header's title part under another id",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001E);
         l.states[0].texts[0].partId = 3;
         a[0][0x1001E] = uiLayoutFile(l);
     },
     "layout 0x1001e (screen header): sequence 0 has no text part 0", false},
    {"now loading with four sequences",
     [](UiArchives& a) {
         UiLayout l = layout(0x10020);
         l.seqs.pop_back();
         a[0][0x10020] = uiLayoutFile(l);
     },
     "layout 0x10020 (now loading): 4 sequences, the screen plays 5", false},
    {"a texture name no table knows",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001D);
         // Two letters exchanged: the name is still well formed and can only be caught by looking
         // it up.
         l.textures[0] = "common_wnid";
         a[0][0x1001D] = uiLayoutFile(l);
     },
     "texture name \"common_wnid\" is not a built-in name", false},
    {"a font name no font has",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001F);
         l.fonts[0] = "wkz";
         a[0][0x1001F] = uiLayoutFile(l);
     },
     "layout 0x1001f (header styles 3-5 and 7): font name \"wkz\" is no font's", false},
    {"a step past the states",
     [](UiArchives& a) {
         UiLayout l = layout(0x1001B);
         // A step's first is the index of the state it plays. This layout has 4 states, so 0 to 3
         // are valid and 9 is past them.
         l.seqs[1].steps[0].first = 9;
         a[0][0x1001B] = uiLayoutFile(l);
     },
     "layout 0x1001b (header style 6): sequence 1 step 0 plays state 9 of 4", false},
    {"the team grid's second block without region 13's emblem slot",
     [](UiArchives& a) {
         UiLayout l = layout(0x102C2);
         auto& slots = l.states[2].slots;
         // Removed by id and not by position, so the row keeps meaning region 13 if the slots are
         // ever listed in another order.
         slots.erase(std::remove_if(slots.begin(), slots.end(), [](const UiLayoutSlot& k) { return k.id == 13; }), slots.end());
         a[0][0x102C2] = uiLayoutFile(l);
     },
     "layout 0x102c2 (team selection grid): sequence 2 has no slot 13", false},
    {"the team grid's panel of styles 1 and 2 without its title",
     [](UiArchives& a) {
         UiLayout l = layout(0x102C2);
         l.states[13].texts[0].partId = 8;
         a[0][0x102C2] = uiLayoutFile(l);
     },
     "layout 0x102c2 (team selection grid): sequence 13 has no text part 10", false},
    {"the team grid a sequence short",
     [](UiArchives& a) {
         UiLayout l = layout(0x102C2);
         l.seqs.pop_back();
         a[0][0x102C2] = uiLayoutFile(l);
     },
     "layout 0x102c2 (team selection grid): 13 sequences, the screen plays 14", false},
    {"the keyboard's second cursor frame a step short",
     [](UiArchives& a) {
         UiLayoutPack p = uiLayoutPacks()[0];
         // p is a copy of the pack, edited and then written out again. The sequence falls from 5
         // steps to 4, while the screen selects among 5.
         p.members[0].seqs[4].steps.pop_back();
         a[0][0x10300] = uiLayoutPackFile(p);
     },
     "layout pack 0x10300 (software keyboard): member 0: sequence 4 has 4 steps, the screen selects 5", false},
    {"the keyboard's last key text gone",
     [](UiArchives& a) {
         UiLayoutPack p = uiLayoutPacks()[0];
         // A sequence does not hold texts itself: its step names a state, and the state holds
         // them. Part 81 is the key in the last row and column, 7 + 4 * 15 + 14.
         auto& texts = p.members[0].states[p.members[0].seqs[5].steps[0].first].texts;
         texts.erase(std::remove_if(texts.begin(), texts.end(), [](const UiLayoutText& t) { return t.partId == 81; }), texts.end());
         a[0][0x10300] = uiLayoutPackFile(p);
     },
     "member 0: sequence 5 has no text part 81", false},
    {"a keyboard cursor step without its size part",
     [](UiArchives& a) {
         UiLayoutPack p = uiLayoutPacks()[0];
         // This is the state from which the cursor's size is read for the letter keys. Its step
         // stays in place, so the sequence's length is right and the absent slot is what gets
         // named.
         p.members[0].states[p.members[0].seqs[3].steps[2].first].slots.clear();
         a[0][0x10300] = uiLayoutPackFile(p);
     },
     "member 0: sequence 3 step 2 has no slot 0", false},
    {"the keyboard pack without members", [](UiArchives& a) { a[0][0x10300] = PackBytes{0, 0, 0, 0, 8, 0, 0, 0}; },
     "layout pack 0x10300 (software keyboard): 0 members, the screen registers 1", false},
    {"the keyboard pack taken away", [](UiArchives& a) { a[0].erase(0x10300); }, "layout pack 0x10300 (software keyboard)", true},
    {"the main menu's pack without its third cover",
     [](UiArchives& a) {
         const uint32_t id = mnMenuFileIdAt(234, 2);
         std::vector<PackBytes> keep;
         std::vector<std::string> names;
         // The pack keeps four textures and leaves out 20241. They carry their built-in names, so
         // the check of names against the table finds nothing in them.
         for (uint32_t t : {20039u, 20159u, 20239u, 20240u})
             keep.push_back(uiGameTexture32(t, 8, 8, std::vector<uint8_t>(8 * 8 * 4, 128))), names.push_back(sprTexBuiltinName(t));
         a['g'][id] = uiTexturePack(keep, names);
     },
     "lacks texture 20241", false},
    {"an empty row's pack taken away", [](UiArchives& a) { a['s'].erase(mnMenuFileIdAt(5, 4)); },
     "s_text: menu data row 5 (file 0x3000a)", true},
    {"the overlay's cards drawn over their gap",
     [](UiArchives& a) {
         a['e'][mnMenuFileIdAt(2, 0)] = uiTexturePack({uiGameTexture32(20160, 128, 64, std::vector<uint8_t>(128 * 64 * 4, 128))}, {"menu_20160"});
     },
     "card kind 1 (76, 33, 10, 15) of texture 20160 has ink in the gap round it", false},
    {"a keyboard pack whose member is cut short",
     [](UiArchives& a) {
         // The layout is cut before it is packed. The block then unpacks without trouble and the
         // parser of the member has to refuse it; the expected text stops after \"member 0: \" and
         // leaves the reason open.
         PackBytes m = uiLayoutFile(layout(0x1001A));
         m.resize(40);
         a[0][0x10300] = layoutPack(m);
     },
     "layout pack 0x10300 (software keyboard): member 0: ", false},
    {"a keyboard pack whose member table runs past its end",
     [](UiArchives& a) { a[0][0x10300] = PackBytes{9, 0, 0, 0, 8, 0, 0, 0}; },
     "layout pack 0x10300 (software keyboard): member table past the end", false},
    {"a layout cut short", [](UiArchives& a) { a[0][0x1001D].resize(60); }, "layout 0x1001d (button-guide bar): ", false},
    {"a glyph code twice",
     [](UiArchives& a) {
         PackBytes& f = font(a, 5);
         const size_t e = firstEntry(f);
         // The first four bytes of an entry are its code. Copying them onto the second entry gives
         // two equal codes, so the order has to be strictly ascending, not merely never falling.
         std::copy(f.begin() + e, f.begin() + e + 4, f.begin() + e + UI_FONT_GLYPH_BYTES);
     },
     "font 5 (file 0x101da): range 0 not sorted at code 0x20", false},
    {"an atlas whose table records lie past its end", [](UiArchives& a) { a[0][0x101D2][10] = 0x7F; },
     "atlas \"flag_4040\" (file 0x101d2): table records past the end", false},
    {"a text with a number its English lacks",
     [](UiArchives& a) {
         // The English wording of this item is \"Paused by Player 1\", without a format. The
         // shorter form 0x79 is supplied as well, so the row does not also raise the complaint
         // about an absent shorter form.
         a['g'][0x30003] = groupPack(0x64, {{0x71, 0x79, "Pause %d"}, {0x79, 0, "1P Pause"}});
     },
     "g_text: text 0x640071 has other formats than its English", false},
    {"a text with a string its English lacks",
     [](UiArchives& a) { a['g'][0x30003] = groupPack(0x64, {{0x72, 0x7A, "Pause %s"}, {0x7A, 0, "2P"}}); },
     "g_text: text 0x640072 has other formats than its English", false},
    {"a shorter form missing from its group",
     [](UiArchives& a) { a['i'][0x30003] = groupPack(0x64, {{0x71, 0x79, "Paused by Player 1"}}); },
     "i_text: text 0x640071's shorter form 0x79 is not in its group", false},
    {"a text that is not UTF-8",
     [](UiArchives& a) { a['s'][0x30002] = groupPack(0x6C, {{0x71, 0, "Casa\xC3"}}); },
     "s_text: text 0x6c0071 is not UTF-8", false},
    {"a text with a character no font draws",
     [](UiArchives& a) { a['e'][0x30002] = groupPack(0x6C, {{0x72, 0, "Away \xE2\x98\x83"}}); },
     "text 0x6c0072: U+2603 has no glyph in font 23 or 25", false},
    {"a language row's file missing", [](UiArchives& a) { a['s'].erase(mnLangFileIdAt(12, 4)); },
     "s_text: language data row 12", false},
};

// Applies one damage at a time to a fresh copy and runs the full check. On failure the whole list
// is printed, which shows the line the checker reported instead.
TEST_F(UiGen, EachDamageIsNamed) {
    for (const Damage& d : kDamage) {
        UiArchives a = archives();
        d.apply(a);
        const UiCheckReport r = uiCheck(a);
        const std::vector<std::string>& lines = d.inMissing ? r.missing : r.problems;
        EXPECT_TRUE(anyContains(lines, d.named)) << d.what << ": wanted \"" << d.named << "\" among\n" << joined(lines);
        if (!d.inMissing) {
            EXPECT_FALSE(r.problems.empty()) << d.what;
        }
    }
}

TEST_F(UiGen, AtlasesHoldTheEmblemListsPicturesNoTwoAlike) {
    const UiArchives a = archives();
    for (const UiAtlasRow& row : uiAtlases()) {
        UiAtlas atlas;
        std::string err;
        ASSERT_TRUE(uiParseAtlas(a.at(0).at(row.fileId), atlas, err)) << row.name << ": " << err;
        EXPECT_EQ(atlas.cellW, row.cell);
        EXPECT_EQ(atlas.texW, row.cell);
        // Pictures hold one byte per texel, so a cell of 32 takes 1024 bytes and a cell of 64
        // takes 4096.
        EXPECT_EQ(atlas.pictureBytes, uint32_t(row.cell * row.cell));
        const size_t counts[3] = {111, 173, 12};
        for (int t = 0; t < 3; t++) {
            ASSERT_EQ(atlas.tables[t].pictures.size(), counts[t]) << row.name << " table " << t;
            // A set of the pictures' texels: two equal pictures fall together and make it smaller
            // than the count.
            std::set<std::vector<uint8_t>> distinct;
            for (const auto& p : atlas.tables[t].pictures) distinct.insert(p.second);
            EXPECT_EQ(distinct.size(), counts[t]) << row.name << " table " << t << ": two pictures alike";
            // Bytes 3 and 7 are the alphas of palette entries 0 and 1.
            EXPECT_EQ(atlas.tables[t].palette[3], 0) << "entry 0 is clear";
            EXPECT_EQ(atlas.tables[t].palette[7], 128) << "the colours are opaque";
        }
        // The patterns use their two colours, each somewhere but in the plain one.
        for (const auto& [code, px] : atlas.tables[2].pictures) {
            // Code 0 is the plain pattern and must not use colour 2; the others must use it
            // somewhere. Texel 0 may not occur in either kind, since entry 0 is clear and would
            // leave a hole in the emblem.
            const bool second = std::count(px.begin(), px.end(), 2) > 0;
            EXPECT_EQ(second, code != 0) << row.name << " pattern " << code;
            EXPECT_EQ(std::count(px.begin(), px.end(), 0), 0) << "patterns fill the picture";
        }
    }
}

TEST(UiLayout, FilesHoldTheirRowsInFixedPoint) {
    const UiLayout l = layout(0x1001A);
    const PackBytes f = uiLayoutFile(l);
    UiLayoutInfo info;
    std::string err;
    ASSERT_TRUE(uiParseLayout(f, info, err)) << err;
    EXPECT_EQ(info.textures, std::vector<std::string>{"common_wind"});
    EXPECT_TRUE(info.fonts.empty());
    ASSERT_EQ(info.states.size(), 8u);
    ASSERT_EQ(info.seqStates.size(), 4u);
    // Arrow kind 1 is bright for 23 steps, then dim.
    EXPECT_EQ(info.seqStates[1][0], 2);
    EXPECT_EQ(info.seqStates[1][22], 2);
    EXPECT_EQ(info.seqStates[1][23], 3);
    EXPECT_EQ(info.seqStates[1][45], 3);
    // State 0's strip: x -5.5 is -88 in 1/16 pixel; u of texel 11 on the 256-wide sheet is 11 x 4096 / 256.
    const uint32_t states = rd32(f, rd32(f, 4) + 4), s0 = rd32(f, states), part = rd32(f, rd32(f, s0 + 12));
    // part was reached by following offsets from the header: the word at 4 leads to the state
    // record, its word at +4 to the table of states, and a state's word at +12 to the table of its
    // drawn parts.
    EXPECT_EQ(f[part + 4], 4) << "a four-vertex strip";
    EXPECT_EQ(f[part + 9], 128) << "the bright state opaque";
    // Corner positions and texture coordinates are separate arrays. A position takes 6 bytes and a
    // coordinate pair 4, so the third corner, the top-right one, is at +12 in the first and at +8
    // in the second.
    const uint32_t verts = rd32(f, part + 16), uvs = rd32(f, part + 20);
    // The two bytes are joined as an int and narrowed to 16 bits to recover the sign: 0xFFA8 is
    // 65448 as an int and -88 after the cast.
    EXPECT_EQ(static_cast<int16_t>(f[verts] | f[verts + 1] << 8), -88);
    EXPECT_EQ(static_cast<int16_t>(f[verts + 12] | f[verts + 13] << 8), 88) << "the top-right corner's x";
    EXPECT_EQ(static_cast<int16_t>(f[verts + 14] | f[verts + 15] << 8), -96) << "the top-right corner's y";
    EXPECT_EQ(f[uvs + 8] | f[uvs + 9] << 8, 11 * 4096 / 256) << "the top-right corner's u";
    // The sheet is 128 high, so v is scaled by 128 where u is scaled by 256: 42 * 4096 / 128 =
    // 1344.
    EXPECT_EQ(f[uvs + 2] | f[uvs + 3] << 8, 42 * 4096 / 128) << "the top-left corner's v";
    // Every step one frame, and the blink wraps.
    for (size_t q = 0; q < 4; q++) {
        EXPECT_EQ(info.seqOnce[q], 0) << "sequence " << q;
        EXPECT_TRUE(std::all_of(info.seqFrames[q].begin(), info.seqFrames[q].end(), [](uint16_t n) { return n == 1; }))
            << "sequence " << q;
    }
    // A colour list declared but not there, and a step of no frames, are refused.
    struct ByteDamage {
        const char* what;
        // An absolute byte offset in the file, worked out from the offsets the file itself holds.
        size_t at;
        const char* named;
    };
    // The same walk for the sequences: the word at 8 leads to their record and its word at +4 to
    // their table. A sequence's word at +4 is the offset of its steps, and a step's frame count is
    // at +2.
    const uint32_t seq0 = rd32(f, rd32(f, rd32(f, 8) + 4));
    const ByteDamage kBytes[] = {{"colour flag", part + 2, "drawn part 0's strip past the end"},
                              {"step frames", rd32(f, seq0 + 4) + 2, "sequence 0 step 0 lasts no frames"}};
    for (const ByteDamage& d : kBytes) {
        PackBytes bad = f;
        // The first letter of the label picks the value: \"colour flag\" gets 1, the other row 0,
        // which turns its frame count of 1 into 0. A new or renamed row has to keep to this.
        bad[d.at] = d.what[0] == 'c' ? 1 : 0;
        UiLayoutInfo out;
        EXPECT_FALSE(uiParseLayout(bad, out, err)) << d.what;
        EXPECT_NE(err.find(d.named), std::string::npos) << d.what << ": " << err;
    }
    // The dim state's alpha.
    const uint32_t s1 = rd32(f, states + 4), part1 = rd32(f, rd32(f, s1 + 12));
    // State 1's first part is found by the same offsets as state 0's, one word further in the
    // table of states. Its alpha must be below the 128 asserted for the bright one.
    EXPECT_LT(f[part1 + 9], 128);
}

TEST_F(UiGen, AWholeLayoutPackPasses) {
    UiArchives a = archives();
    // A further member no screen looks into needs only to parse, sequences or none.
    UiLayoutPack p = uiLayoutPacks()[0];
    // The added member names one texture and is otherwise empty, the least a member can be and
    // still parse.
    p.members.push_back(UiLayout{0, {"common_wind"}, {}, {}, {}});
    a[0][0x10300] = uiLayoutPackFile(p);
    const UiCheckReport r = uiCheck(a);
    // Searches for lines about layout packs rather than asking for an empty report, which keeps
    // the test to its own subject.
    EXPECT_FALSE(anyContains(r.problems, "layout pack")) << joined(r.problems);
    EXPECT_FALSE(anyContains(r.missing, "layout pack")) << joined(r.missing);
    // Every member is read: a broken second one is named.
    PackBytes f = a[0][0x10300];
    // The member table starts at 8 with one word for each member, so the second member's offset is
    // at 12. In the packed block the unpacked size is the word at +8.
    const size_t second = rd32(f, 12);
    f[second + 8]++;  // its unpacked size one more than it inflates to
    // f is a copy, so the changed bytes must be put back before the next check.
    a[0][0x10300] = f;
    const UiCheckReport broken = uiCheck(a);
    EXPECT_TRUE(anyContains(broken.problems, "layout pack 0x10300 (software keyboard): member 1: does not unpack"))
        << joined(broken.problems);
}

TEST_F(UiGen, InkAboveAnIconOnTheTopRowIsNamed) {
    // One texel of row 0 over the overlay's first mark, whose cell starts on row 1.
    UiArchives a = archives();
    const uint32_t id = mnMenuFileIdAt(2, 0);
    std::vector<UiTexture> textures;
    std::string err;
    ASSERT_TRUE(uiParseTexturePack(a['e'][id], textures, err)) << err;
    std::vector<PackBytes> packed;
    std::vector<std::string> names;
    for (UiTexture& t : textures) {
        // Texel 5 of row 0, alpha byte. Mark 0 covers columns 1 to 15 from row 1 down, so this
        // texel lies in the gap directly above it.
        if (t.number == 20160) t.rgba[5 * 4 + 3] = 128;
        // All textures are packed again with their own numbers, sizes and names, so the pack
        // differs from the generated one in a single texel.
        packed.push_back(uiGameTexture32(t.number, t.width, t.height, t.rgba));
        names.push_back(t.name);
    }
    a['e'][id] = uiTexturePack(packed, names);
    const UiCheckReport r = uiCheck(a);
    EXPECT_TRUE(anyContains(r.problems, "mark 0 (1, 1, 15, 15) of texture 20160 has ink in the gap round it")) << joined(r.problems);
    // Exactly one line: unpacking and packing again must not add a problem of its own, and the one
    // texel must not be blamed on a neighbouring mark.
    EXPECT_EQ(r.problems.size(), 1u) << joined(r.problems);
}

TEST(UiLayout, TheScreensLayoutsAreOnePerFile) {
    std::set<uint32_t> ids;
    for (const UiLayout& l : uiLayouts()) {
        // insert reports false for an id already in the set, so two layouts that would write the
        // same file are caught here and not hidden by the set comparison at the end.
        EXPECT_TRUE(ids.insert(l.fileId).second) << std::hex << l.fileId;
        UiLayoutInfo info;
        std::string err;
        EXPECT_TRUE(uiParseLayout(uiLayoutFile(l), info, err)) << std::hex << l.fileId << ": " << err;
    }
    // The full list of layout ids, compared for equality below. A layout added to the generator or
    // removed from it needs the same change here.
    std::set<uint32_t> expected{0x1001A, 0x1001B, 0x1001C, 0x1001D, 0x1001E, 0x1001F, 0x10020, 0x10289, 0x102C2, 0x102D9};
    for (uint32_t id = 0x101F5; id <= 0x10201; id++) expected.insert(id);  // the overlay's styles and common layout
    expected.insert(0x10242);  // the controlled-player panels
    expected.insert(0x10203);  // the pause screens
    expected.insert(0x10204);  // the replay control panel
    expected.insert(0x10205);  // the result screen
    expected.insert(0x10202);  // the online result screen, with the points panel
    expected.insert(0x102C4);  // the settings screens' option list
    expected.insert(0x102C7);  // the sound options opened from a match
    expected.insert(0x102C8);  // the side selection screen
    expected.insert(0x102DA);  // the title menu's item plates
    expected.insert(0x10241);  // the entry board's cell plates
    // Sixteen ids, 0x10231 to 0x10240, for the sixteen sizes from 17 to 32 teams.
    for (uint32_t id = 0x10231; id <= 0x10240; id++) expected.insert(id);  // its trees of 17 to 32 teams
    // The pre-match caption panels, one layout per overlay style family.
    expected.insert(0x100b6);
    for (uint32_t id = 0x100d4; id <= 0x100da; id++) expected.insert(id);
    for (uint32_t id = 0x100e8; id <= 0x100ee; id++) expected.insert(id);
    EXPECT_EQ(ids, expected);
}

// The slot or text box with an id in a layout state.
const UiLayoutSlot* slotOf(const UiLayoutState& s, uint16_t id) {
    for (const UiLayoutSlot& k : s.slots)
        if (k.id == id) return &k;
    return nullptr;
}
// Returns a pointer into the state, or nullptr when no text has the id. The state must outlive the
// pointer, and with a repeated id the first one listed is returned.
const UiLayoutText* textOf(const UiLayoutState& s, uint16_t id) {
    for (const UiLayoutText& t : s.texts)
        if (t.partId == id) return &t;
    return nullptr;
}
// Goes from a sequence and a step to the state that step plays. The result refers into l, so l
// must be a named layout and not a temporary. The indices are used as given, so callers first make
// sure the sequence and the step exist.
const UiLayoutState& stateOf(const UiLayout& l, int seq, int step = 0) { return l.states[l.seqs[seq].steps[step].first]; }

// The chart reads its corners as geometry slots 1, 3, 5, 4, 2 for axes 0..4:
// all at one distance from the centre, axis 0 straight above it, the rest
// following clockwise, each label beyond its corner.
// The title menu's item plate by its step: out of sight at the two ends,
// idle and settled at 40, lit with a gold edge through the current loop,
// the same three quads at every step.
TEST(UiLayout, TitleItemPlatesEnterLightUpAndGiveWayByTheirSteps) {
    const UiLayout* items = nullptr;
    // The vector is held in a local because items keeps pointing into it after the loop.
    const std::vector<UiLayout> all = uiLayouts();
    for (const UiLayout& l : all)
        if (l.fileId == 0x102DA) items = &l;
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->seqs.size(), 1u);
    ASSERT_EQ(items->seqs[0].steps.size(), 121u);
    // The return type is written out as a reference. Without it the lambda would return a copy of
    // the state, and references such as idle below would outlive what they refer to.
    auto plate = [&](int step) -> const UiLayoutState& { return stateOf(*items, 0, step); };
    // The three quads are asserted for all 121 steps first, since the checks below index quads 0
    // and 1 directly.
    for (int s = 0; s <= 120; s++) ASSERT_EQ(plate(s).quads.size(), 3u) << s;
    EXPECT_EQ(plate(0).quads[0].a, 0) << "entering from nothing";
    EXPECT_EQ(plate(120).quads[0].a, 0) << "gone under the sub-menu";
    EXPECT_LT(plate(0).quads[0].x, plate(40).quads[0].x) << "sliding in from the left";
    const UiLayoutQuad& idle = plate(40).quads[0];
    // Three steps from the stretch in which the item is current. They are compared with the idle
    // plate and not with fixed colours, so the shades may change as long as lit stays brighter and
    // more opaque.
    for (int s : {45, 70, 95}) {
        const UiLayoutQuad& lit = plate(s).quads[0];
        EXPECT_GT(lit.b, idle.b) << s;
        EXPECT_GT(lit.a, idle.a) << s;
        EXPECT_GT(plate(s).quads[1].a, 0) << "the gold edge " << s;
    }
    EXPECT_EQ(plate(40).quads[1].a, 0) << "no edge while idle";
    EXPECT_NE(plate(45).quads[1].a, plate(70).quads[1].a) << "the edge pulses";
    EXPECT_EQ(plate(100).quads[1].a, 0) << "left: idle again";
}

TEST(UiLayout, RatingChartCornersGoClockwiseFromTheTop) {
    const UiLayout* chart = nullptr;
    const std::vector<UiLayout> all = uiLayouts();
    for (const UiLayout& l : all)
        if (l.fileId == 0x10289) chart = &l;
    ASSERT_NE(chart, nullptr);
    const UiLayoutState& geo = stateOf(*chart, 2);
    const UiLayoutSlot* centre = slotOf(geo, 0);
    ASSERT_NE(centre, nullptr);
    const uint16_t axisSlot[5] = {1, 3, 5, 4, 2};
    // The start value of lastAngle is below any real angle, so the first corner is not wrapped.
    // radius is taken from axis 0 and the later corners are measured against it.
    double lastAngle = -1e9, radius = -1;
    for (int k = 0; k < 5; k++) {
        const UiLayoutSlot* corner = slotOf(geo, axisSlot[k]);
        ASSERT_NE(corner, nullptr) << k;
        const double dx = corner->x - centre->x, dy = corner->y - centre->y;
        const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx) * 180.0 / 3.14159265358979;
        if (k == 0) {
            EXPECT_NEAR(dx, 0.0, 0.01) << "axis 0 straight above";
            EXPECT_LT(dy, 0.0);
            radius = r;
        }
        EXPECT_NEAR(r, radius, 0.01) << k;
        // atan2 gives -180 to 180 degrees, and with y pointing down the angle grows clockwise. The
        // corners come out as -90, -18, 54, 126 and -162; the last is smaller than the one before,
        // so 360 is added and it becomes 198, again 72 further.
        const double unwrapped = a < lastAngle ? a + 360.0 : a;
        if (k) {
            EXPECT_NEAR(unwrapped - lastAngle, 72.0, 0.01) << "clockwise on the screen, y down: " << k;
        }
        lastAngle = unwrapped;
        // Labels are in another sequence than the corners, and there the part id is the axis
        // number itself, without the reordering of axisSlot.
        const UiLayoutText* label = textOf(stateOf(*chart, 1), uint16_t(k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->textId, UI_RATING_AXIS_TEXT + uint32_t(k));
    }
}

TEST(UiLayout, TheKeyboardCursorLandsOnEveryKeyItMoves) {
    const UiLayout l = uiLayoutPacks()[0].members[0];
    // Sequence 5 holds the key texts, the reference against which the computed cursor positions
    // are measured.
    const UiLayoutState& keys = stateOf(l, 5);
    // The editor: size from part 0 of frame 3's step 2, origin from part 1 of
    // frame 4's step (column - 1) / 5 + 2, moved by the column in its group
    // times that part's width and by the row times its height.
    const UiLayoutSlot* size = slotOf(stateOf(l, 3, 2), 0);
    ASSERT_NE(size, nullptr);
    for (int row = 0; row < 5; row++)
        for (int col = 1; col <= 15; col++) {
            // Columns fall into three groups of five with an origin each: 1 to 5 use step 2, 6 to
            // 10 step 3, 11 to 15 step 4.
            const UiLayoutSlot* origin = slotOf(stateOf(l, 4, (col - 1) / 5 + 2), 1);
            // Letter keys are numbered row by row from 7, fifteen to a row: row 0 column 1 is 7,
            // row 4 column 15 is 81.
            const UiLayoutText* key = textOf(keys, static_cast<uint16_t>(7 + row * 15 + col - 1));
            ASSERT_NE(origin, nullptr);
            ASSERT_NE(key, nullptr) << "row " << row << " column " << col;
            // Column 8 is the third of its group: (8 - 1) % 5 = 2 widths to the right of the
            // origin of step 3. A gap between groups therefore has to be in the origins, not in
            // the widths.
            EXPECT_FLOAT_EQ(((col - 1) % 5) * origin->w + origin->x, key->x) << "row " << row << " column " << col;
            EXPECT_FLOAT_EQ(row * origin->h + origin->y, key->y) << "row " << row << " column " << col;
            EXPECT_FLOAT_EQ(size->w, key->w);
            EXPECT_FLOAT_EQ(size->h, key->h);
        }
    // The tab and button columns: steps 0 and 1 of both frames.
    for (int step = 0; step < 2; step++) {
        const UiLayoutSlot* origin = slotOf(stateOf(l, 4, step), 1);
        // The topmost key of each side column: part 0 for step 0 and part 87 for step 1.
        const UiLayoutText* first = textOf(keys, step ? 87 : 0);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(origin->x, first->x) << "step " << step;
        EXPECT_FLOAT_EQ(slotOf(stateOf(l, 3, step), 0)->w, first->w) << "step " << step;
    }
    // Every placement keeps the grid and its field on the screen.
    for (uint16_t n = 1; n <= 22; n++) {
        // Sequence 8 lists the 22 places where the keyboard can appear. Coordinates are measured
        // from the middle of the screen, so the limits are half of 512 x 448 to each side.
        const UiLayoutSlot* a = slotOf(stateOf(l, 8), n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_GE(a->x, -256) << n;
        EXPECT_LE(a->x + a->w, 256) << n;
        EXPECT_GE(a->y, -224) << n;
        EXPECT_LE(a->y + a->h, 224) << n;
    }
}

TEST(UiLayout, TeamGridBlocksHoldTheirEmblemsAndPanelsTheirGrid) {
    const UiLayout l = layout(0x102C2);
    ASSERT_EQ(l.seqs.size(), 14u);
    // Style by style: the background's anchors and the blocks placed on them.
    struct Style {
        int background;
        std::vector<std::pair<uint16_t, int>> anchorBlock;  ///< anchor slot, block sequence
    } const kStyles[] = {{0, {{0, 1}, {1, 2}, {2, 3}}}, {4, {{23, 5}, {24, 6}}}, {7, {{43, 8}, {44, 9}, {45, 10}}}};
    for (const Style& st : kStyles) {
        // Starts again for each style, since the styles' backgrounds are separate screens and
        // their blocks do not share space.
        float lastBottom = -1e9f;
        for (const auto& [anchor, seq] : st.anchorBlock) {
            const UiLayoutSlot* a = slotOf(stateOf(l, st.background), anchor);
            ASSERT_NE(a, nullptr) << "anchor " << anchor;
            // The anchors are listed from top to bottom, and each must begin at or below the end
            // of the one before. A new anchor has to be inserted at its place in that order.
            EXPECT_GE(a->y, lastBottom) << "anchor " << anchor << " overlaps the block above";
            lastBottom = a->y + a->h;
            // The block's emblems lie inside its anchor's box, and no two meet.
            const UiLayoutState& b = stateOf(l, seq);
            for (const UiLayoutSlot& e : b.slots) {
                EXPECT_GE(e.x, 0) << "sequence " << seq << " slot " << e.id;
                // A block's slots are measured from the corner of its anchor, so they are compared
                // with the anchor's width and height and not with its position.
                EXPECT_LE(e.x + e.w, a->w) << "sequence " << seq << " slot " << e.id;
                EXPECT_LE(e.y + e.h, a->h) << "sequence " << seq << " slot " << e.id;
                for (const UiLayoutSlot& o : b.slots) {
                    if (o.id == e.id) continue;
                    // Two boxes are apart when one lies wholly to the side of, above or below the
                    // other. The comparison includes equality, so emblems may touch: one 36 wide
                    // at x 0 and the next at x 36 pass.
                    EXPECT_TRUE(o.x >= e.x + e.w || e.x >= o.x + o.w || o.y >= e.y + e.h || e.y >= o.y + o.h)
                        << "slots " << e.id << " and " << o.id;
                }
            }
        }
    }
    // The team level's grid: 5 x 4 emblems of 36 for style 0, 4 x 5 for the others.
    const UiLayoutSlot* g0 = slotOf(stateOf(l, 12), 71);
    const UiLayoutSlot* g1 = slotOf(stateOf(l, 13), 73);
    ASSERT_NE(g0, nullptr);
    ASSERT_NE(g1, nullptr);
    EXPECT_FLOAT_EQ(g0->w, 5 * 36.0f);
    EXPECT_FLOAT_EQ(g0->h, 4 * 36.0f);
    EXPECT_FLOAT_EQ(g1->w, 4 * 36.0f);
    EXPECT_FLOAT_EQ(g1->h, 5 * 36.0f);
}

TEST(UiTexture, RowPacksNeedTheLetteringFontOnlyWhenTheyDrawSomething) {
    PackBytes pack;
    std::string err;
    // Row 5 holds nothing yet: an empty pack, no font read.
    ASSERT_TRUE(uiMenuRowPack(5, "/nonexistent", pack, err)) << err;
    std::vector<UiTexture> textures;
    // An empty row still yields a real pack with no members, which a reader must accept. As the
    // font directory does not exist, success also shows that no font was opened.
    ASSERT_TRUE(uiParseTexturePack(pack, textures, err)) << err;
    EXPECT_TRUE(textures.empty());
    // The main menu's pictures are lettered, and say which font they lack.
    err.clear();
    // err was cleared just before, so the message examined next can only come from this call.
    EXPECT_FALSE(uiMenuRowPack(234, "/nonexistent", pack, err));
    EXPECT_NE(err.find("cannot open font /nonexistent/dejavu/"), std::string::npos) << err;
}

TEST(UiTexture, HeadersFollowTheGameTextureRules) {
    struct Case {
        int w, h;
        // bufferWidth is read back from byte 24 and uploadWidth from byte 44; they differ for
        // widths that are not a multiple of 64. expW and expH are powers of two.
        uint8_t bufferWidth, uploadWidth, expW, expH;
        uint16_t pages;
    } const kCases[] = {
        {64, 64, 1, 1, 6, 6, 2},     // 64 blocks, two pages
        {128, 128, 2, 2, 7, 7, 8},   // 256 blocks
        {256, 128, 4, 4, 8, 7, 16},
        {20, 20, 1, 2, 5, 5, 1},     // not a multiple of 64: one more upload column; 16 blocks
        {1, 1, 1, 2, 1, 1, 1},
        {8, 8, 1, 2, 3, 3, 1},
    };
    for (const Case& c : kCases) {
        const PackBytes t = uiGameTexture32(777, c.w, c.h, std::vector<uint8_t>(size_t(c.w) * c.h * 4, 9));
        // A header of 64 bytes and then four bytes for each texel, with no padding even for odd
        // sizes such as 1 x 1.
        ASSERT_EQ(t.size(), 64 + size_t(c.w) * c.h * 4) << c.w << "x" << c.h;
        EXPECT_EQ(rd32(t, 0), 0x29857294u);
        EXPECT_EQ(rd32(t, 4), 1u);
        EXPECT_EQ(rd32(t, 8), t.size());
        EXPECT_EQ(rd32(t, 12), 777u);
        EXPECT_EQ(t[16] | t[17] << 8, 64) << "pixels after the header";
        EXPECT_EQ(t[18] | t[19] << 8, 0) << "no palette";
        EXPECT_EQ(t[24], c.bufferWidth) << c.w << "x" << c.h;
        EXPECT_EQ(t[25], 0) << "32-bit texels";
        // The exponent is that of the next power of two at or above the size: 20 gives 5, as 32 is
        // the first that holds it. A size of 1 gives 1, not 0.
        EXPECT_EQ(t[26], c.expW) << c.w << "x" << c.h;
        EXPECT_EQ(t[27], c.expH) << c.w << "x" << c.h;
        // The pixel data counted in units of 16 bytes: 1024 for 64 x 64, and 0 for 1 x 1, whose 4
        // bytes do not fill a unit.
        EXPECT_EQ(rd32(t, 32), uint32_t(c.w * c.h * 4 / 16));
        EXPECT_EQ(t[44], c.uploadWidth) << c.w << "x" << c.h;
        EXPECT_EQ(t[46] | t[47] << 8, c.pages) << c.w << "x" << c.h;
        EXPECT_EQ(t[64], 9);
    }
}

TEST(UiArchive, FilesReadBackAndDamageIsRefused) {
    // The empty file in the middle shows that ids follow the position in the archive: archive 3
    // gives 0x30000 and 0x30002, and 0x30001 is left out without moving the last file up.
    const PackBytes afs = packAfs({{1, 2, 3}, {}, {4}});
    std::map<uint32_t, PackBytes> files;
    ASSERT_TRUE(uiReadArchive(afs, 3, files));
    EXPECT_EQ(files.size(), 2u) << "an empty file is no file";
    EXPECT_EQ(files[0x30000], (PackBytes{1, 2, 3}));
    EXPECT_EQ(files[0x30002], (PackBytes{4}));
    struct Case {
        const char* what;
        // Byte 6 belongs to the count word at 4 and raises it far beyond the three files. Byte 19
        // is the top byte of a word in the file table, and 0x40 there points more than a gigabyte
        // into an archive of a few bytes.
        size_t at;
        uint8_t value;
    } const kCases[] = {{"not an archive", 0, 'X'}, {"more files than its table", 6, 0x40}, {"a file past the end", 19, 0x40}};
    for (const Case& c : kCases) {
        PackBytes bad = afs;
        bad[c.at] = c.value;
        std::map<uint32_t, PackBytes> out;
        EXPECT_FALSE(uiReadArchive(bad, 3, out)) << c.what;
    }
    std::map<uint32_t, PackBytes> out;
    EXPECT_FALSE(uiReadArchive(PackBytes(7, 0), 3, out));
}

TEST(UiTexture, PacksRoundTripWithTheirNames) {
    // The two sizes, 4 x 2 and 2 x 4, have equal byte counts, so a reader that confused width and
    // height would still find the data long enough and is caught by the checks of b.
    const PackBytes a = uiGameTexture32(20001, 4, 2, std::vector<uint8_t>(32, 128));
    const PackBytes b = uiGameTexture32(20002, 2, 4, std::vector<uint8_t>(32, 64));
    std::vector<UiTexture> back;
    std::string err;
    ASSERT_TRUE(uiParseTexturePack(uiTexturePack({a, b}, {"position", "common_footer"}), back, err)) << err;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].number, 20001u);
    EXPECT_EQ(back[0].name, "position");
    EXPECT_EQ(back[1].width, 2);
    EXPECT_EQ(back[1].height, 4);
    EXPECT_EQ(back[1].rgba[3], 64);
    PackBytes cut = uiTexturePack({a}, {"position"});
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(uiParseTexturePack(cut, back, err)) << "a member cut short";
    // Each table pointing past the end.
    for (size_t at : {size_t(4), size_t(8)}) {
        PackBytes bad = uiTexturePack({a}, {"position"});
        // The words at 4 and 8 are the offsets of the pack's two tables. Setting the third byte
        // adds 0x10000, far past this small pack.
        bad[at + 2] = 1;
        EXPECT_FALSE(uiParseTexturePack(bad, back, err)) << "table at " << at;
        EXPECT_NE(err.find("table past the end"), std::string::npos) << err;
    }
}

TEST(UiText, PacksHoldEveryRowWithItsShorterForm) {
    for (int lang = 0; lang < 5; lang++)
        for (const UiTextGroupRow& g : uiGroups()) {
            std::map<uint32_t, std::string> texts;
            std::map<uint32_t, uint16_t> alts;
            std::string err;
            ASSERT_TRUE(uiParseTextPack(uiTextPack(g.langRow, lang), texts, alts, err)) << err;
            for (const UiTextRow& row : uiTexts()) {
                // The upper half of a text id is its group and the lower half the item, so
                // 0x640071 is item 0x71 of group 0x64. Rows of other groups are checked on their
                // own turn of the loop.
                if (row.id >> 16 != g.group) continue;
                // Asserted before the lookups below, because operator[] would insert an empty text
                // for an absent id.
                ASSERT_TRUE(texts.count(row.id)) << std::hex << row.id;
                EXPECT_EQ(texts[row.id], uiTextWording(row, lang)) << std::hex << row.id;
                EXPECT_EQ(alts[row.id], row.alt) << std::hex << row.id;
            }
        }
    // The example rows: a shorter form in the same group, and none.
    std::map<uint32_t, std::string> texts;
    std::map<uint32_t, uint16_t> alts;
    std::string err;
    ASSERT_TRUE(uiParseTextPack(uiTextPack(2, 0), texts, alts, err)) << err;
    EXPECT_EQ(texts[0x640071], "Paused by Player 1");
    EXPECT_EQ(alts[0x640071], 0x79);
    EXPECT_EQ(texts[0x640079], "1P Pause");
    EXPECT_EQ(alts[0x660080], 0);
    EXPECT_EQ(texts.count(0x6c0071), 0u) << "group 0x6c is on row 1, not 2";
}

TEST(UiText, DamagedPacksAreRefused) {
    const PackBytes good = uiTextPack(1, 0);
    // The damages raise an offset or count by 0x7000, and this bound guarantees that a raised
    // offset lies past the end of the pack.
    ASSERT_LT(good.size(), 0x7000u);
    struct Case {
        const char* what;
        // A function and not a number, since some of the fields have to be found through offsets
        // in the undamaged pack.
        size_t (*at)(const PackBytes&);
        const char* named;
    } const kCases[] = {
        {"more groups than the table holds", [](const PackBytes&) { return size_t(0); }, "group table past the end"},
        {"a group block past the end", [](const PackBytes&) { return size_t(8); }, "group block 0 does not unpack"},
        {"a stored size past the end", [](const PackBytes& p) { return size_t(rd32(p, 8) + 4); },
         "group block 0 does not unpack"},
        {"the last group's unpacked size one more",
         [](const PackBytes& p) { return size_t(rd32(p, 8 + 4 * (rd32(p, 0) - 1)) + 8); }, "does not unpack"},
    };
    for (const Case& c : kCases) {
        PackBytes bad = good;
        const size_t at = c.at(good);
        // Raise the 16-bit field there by 0x7000 (past the whole file), or by one for a size.
        const bool byOne = std::strstr(c.what, "one more") != nullptr;
        // The label decides the kind of damage: with \"one more\" in it the low byte goes up by
        // one, otherwise the high byte by 0x70, which is 0x7000 for the field. The other byte is
        // written back unchanged.
        bad[at] = static_cast<uint8_t>(bad[at] + (byOne ? 1 : 0));
        bad[at + 1] = static_cast<uint8_t>(bad[at + 1] + (byOne ? 0 : 0x70));
        std::map<uint32_t, std::string> texts;
        std::map<uint32_t, uint16_t> alts;
        std::string err;
        EXPECT_FALSE(uiParseTextPack(bad, texts, alts, err)) << c.what;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
    }
    std::map<uint32_t, std::string> texts;
    std::map<uint32_t, uint16_t> alts;
    std::string err;
    EXPECT_FALSE(uiParseTextPack(PackBytes(7, 0), texts, alts, err));
    // A block claiming far more bytes than deflate makes of its stored ones
    // (here 3 GB) is refused before anything that size is set aside.
    PackBytes huge = good;
    const size_t block = rd32(good, 8);
    // The block's unpacked size is the little-endian word at +8, so these four bytes make
    // 0xC0000000.
    huge[block + 8] = 0, huge[block + 9] = 0, huge[block + 10] = 0, huge[block + 11] = 0xC0;
    EXPECT_FALSE(uiParseTextPack(huge, texts, alts, err));
    EXPECT_NE(err.find("group block 0 does not unpack"), std::string::npos) << err;
}

TEST(UiText, EveryGroupOfARowHasARowAndNoGroupTwoRows) {
    for (const UiTextRow& row : uiTexts()) {
        int rows = 0;
        // Adds up the matches as 0 or 1. A total of 0 would mean a text that no pack carries, and
        // 2 a group that is assigned to two language rows.
        for (const UiTextGroupRow& g : uiGroups()) rows += g.group == row.id >> 16;
        EXPECT_EQ(rows, 1) << std::hex << row.id;
    }
}

// A text id written by two rows would letter one of them with the other's
// words, whichever the group file puts first.
TEST(UiText, NoTextIdHasTwoRows) {
    std::map<uint32_t, const char*> seen;
    for (const UiTextRow& row : uiTexts()) {
        // emplace leaves an existing entry alone and returns it, so on a repeated id the message
        // can show the earlier wording beside the new one.
        const auto [at, fresh] = seen.emplace(row.id, row.english);
        EXPECT_TRUE(fresh) << std::hex << row.id << ": \"" << at->second << "\" and \"" << row.english << "\"";
    }
}

TEST(UiCodes, Utf8PacksBigEndianAndDecodesOnlyWholeSequences) {
    struct Case {
        // The code is the character's UTF-8 bytes read as one number, first byte highest: U+00E9
        // is C3 A9, so 0xC3A9. The cases include the edges between lengths: 0x7FF is the last of
        // two bytes, 0x800 the first of three, 0x10000 the first of four.
        uint32_t cp, code;
    } const kCases[] = {{0x41, 0x41}, {0xE9, 0xC3A9}, {0xBF, 0xC2BF}, {0x7FF, 0xDFBF}, {0x800, 0xE0A080},
                        {0xE000, 0xEE8080}, {0xE0B7, 0xEE82B7}, {0x3042, 0xE38182}, {0x10000, 0xF0908080}};
    for (const Case& c : kCases) {
        EXPECT_EQ(uiPackUtf8(c.cp), c.code) << std::hex << c.cp;
        std::string s;
        // Takes the code apart again from the top byte down. Zero bytes are leading ones and are
        // skipped, since no byte of these sequences is zero.
        for (int sh = 24; sh >= 0; sh -= 8)
            if (c.code >> sh & 0xFF) s.push_back(static_cast<char>(c.code >> sh & 0xFF));
        std::vector<uint32_t> back;
        ASSERT_TRUE(uiDecodeUtf8(s, back)) << std::hex << c.cp;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], c.cp);
    }
    // In turn: a two-byte sequence without its second byte, a three-byte one without its third, a
    // continuation byte on its own, a lead byte followed by plain ASCII, and a byte that UTF-8
    // does not use.
    for (const char* bad : {"\xC3", "\xE3\x81", "\x80", "\xC3\x41", "\xFF\x80\x80"}) {
        std::vector<uint32_t> out;
        EXPECT_FALSE(uiDecodeUtf8(bad, out)) << "broken sequence";
    }
}

TEST(UiCodes, LatinSetHoldsWindows1252AndLatinExtendedAAndTheIcons) {
    // The set has to come back sorted in ascending order, as binary_search relies on it here and
    // for the CJK set below.
    const std::vector<uint32_t> set = uiFontLatinSet();
    for (uint32_t cp : {0x20u, 0x7Eu, 0x20ACu, 0x2122u, 0x0192u, 0x02DCu, 0xA0u, 0xFFu, 0x100u, 0x17Fu, 0xE000u, 0xE0B7u})
        EXPECT_TRUE(std::binary_search(set.begin(), set.end(), cp)) << std::hex << cp;
    // Just outside the ranges: the control codes 0x7F, 0x81 and 0x9F, the first character after
    // Latin Extended-A, the first after the last icon, and a kana that belongs to the other set.
    for (uint32_t cp : {0x7Fu, 0x81u, 0x9Fu, 0x180u, 0xE0B8u, 0x3042u})
        EXPECT_FALSE(std::binary_search(set.begin(), set.end(), cp)) << std::hex << cp;
    // The two texts supply U+C885, U+B8CC, U+958B and U+59CB. The kana and punctuation also
    // expected below are in neither text, so the function has to add them by itself.
    const std::vector<uint32_t> cjk = uiFontCjkSet({"\xEC\xA2\x85\xEB\xA3\x8C", "PK\xE9\x96\x8B\xE5\xA7\x8B"});
    for (uint32_t cp : {0x3042u, 0x30FCu, 0xFF5Eu, 0x3001u, 0xC885u, 0xB8CCu, 0x958Bu, 0x59CBu})
        EXPECT_TRUE(std::binary_search(cjk.begin(), cjk.end(), cp)) << std::hex << cp;
    EXPECT_FALSE(std::binary_search(cjk.begin(), cjk.end(), uint32_t('P'))) << "Latin stays out of the CJK set";
    EXPECT_FALSE(std::binary_search(cjk.begin(), cjk.end(), 0xAC00u)) << "only the Hangul the texts use";
}

TEST(DataIds, OverlappingRowsAreNamed) {
    struct Case {
        // A row covers count ids from first, so 0x100 with 4 ends at 0x103 and a row starting at
        // 0x104 is its neighbour.
        DataIdRow a, b;
        bool overlap;
    } const kCases[] = {
        {{0x100, 4, "x", ""}, {0x104, 1, "y", ""}, false},  // adjacent
        {{0x104, 1, "x", ""}, {0x100, 4, "y", ""}, false},
        {{0x100, 4, "x", ""}, {0x103, 1, "y", ""}, true},   // last id shared
        {{0x103, 2, "x", ""}, {0x100, 4, "y", ""}, true},   // first id shared
        {{0x100, 8, "x", ""}, {0x102, 2, "y", ""}, true},   // inside
        {{0x100, 1, "x", ""}, {0x100, 1, "y", ""}, true},
    };
    for (const Case& c : kCases) {
        // The cases include rows in descending order, so the overlap must be found whichever of
        // the two starts lower.
        const DataIdRow rows[2] = {c.a, c.b};
        const std::string line = dataIdOverlap(rows, 2);
        EXPECT_EQ(!line.empty(), c.overlap) << std::hex << c.a.first << " and " << c.b.first;
        if (c.overlap) {
            EXPECT_NE(line.find("(x)"), std::string::npos) << line;
        }
    }
    const DataIdRow named[2] = {{0x100, 4, "x", ""}, {0x103, 2, "y", ""}};
    EXPECT_EQ(dataIdOverlap(named, 2), "ids 0x100-0x103 (x) and 0x103-0x104 (y) overlap");
    // The real table has to pass its own check; two writers claiming one id would be named here.
    EXPECT_EQ(dataIdOverlap(dataIdRows, dataIdRowCount), "");
    EXPECT_STREQ(dataIdFind(0x10015)->writer, "uigen");
    // An id between those of the two atlases, 0x101D0 and 0x101D2. A gap inside the table must
    // give nullptr, not the nearest row.
    EXPECT_EQ(dataIdFind(0x101D1), nullptr);
    EXPECT_EQ(dataIdFind(0x101F0), nullptr);
    EXPECT_NE(dataIdFind(0x3012E), nullptr);
    // The last menu data row's pack ends the language archive's ids.
    EXPECT_NE(dataIdFind(0x3012F), nullptr);
    EXPECT_EQ(dataIdFind(0x30130), nullptr);
}

// The other direction from the checks of the table itself: starting from the files really
// generated, each id must be registered, and to this generator. It runs the generator on its own,
// as it is not part of the UiGen fixture.
TEST(DataIds, EveryGeneratedFileHasItsRow) {
    std::vector<UiFile> files;
    std::string err;
    ASSERT_TRUE(uiGenerate(kFontDir, files, err)) << err;
    for (const UiFile& f : files) {
        const DataIdRow* row = dataIdFind(f.fileId);
        ASSERT_NE(row, nullptr) << std::hex << f.fileId;
        EXPECT_STREQ(row->writer, "uigen");
    }
}
}  // namespace
