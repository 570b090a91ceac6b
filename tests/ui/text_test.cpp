// Text objects, the string reader, the glyph cache and the layout engines,
// over a tiny hand-drawn font.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "render/texture/texheader.h"
#include "ui/sprite.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

constexpr int kFont = 3;      // no kerning
constexpr int kKerned = 23;   // kerning "A" then "T" by -2
constexpr int kEightBit = 4;  // a 256-colour copy of the font

// Each test gets a reset program with the same small font stored in three slots. Texts made
// through make() are listed in made, and TearDown destroys them and then expects that no glyph
// page is alive. A test that creates a text by another call has to push it to made itself, and one
// that destroys a text early has to take it off the list, or the page count or the teardown goes
// wrong.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        heap = memGetCurrentHeap();
        sprReset2D();
        sprTextSystemReset(language);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        // Each store gets its own heap copy, since f is a local that ends with SetUp. A failed
        // assertion here also keeps the test body from running against a missing font.
        ASSERT_EQ(sprTextFontStore(kFont, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_EQ(sprTextFontStore(kKerned, fixture::heapCopy(f), uint32_t(f.size())), 1);
        const std::vector<uint8_t> e = fixture::latinFont(256);
        ASSERT_EQ(sprTextFontStore(kEightBit, fixture::heapCopy(e), uint32_t(e.size())), 1);
    }
    void TearDown() override {
        for (Text2D* t : made) sprTextDestroy(t);
        EXPECT_EQ(sprGlyphPageLiveCount(), 0) << "every page went with its last glyph";
    }
    // A null result goes back to the caller without being listed, so a refused creation leaves
    // nothing for TearDown to destroy. When colours is given it points to eight bytes, two RGBA
    // colours one after the other.
    Text2D* make(const char* s, int font = kFont, int mode = 0, const uint8_t* colours = nullptr) {
        Text2D* t = sprTextCreateModeManual(font, nullptr, s, mode, colours);
        if (t) made.push_back(t);
        return t;
    }
    // The list is in string order, so an index counts characters, spaces included, while control
    // codes take no place in it. The vector holds plain pointers into the text: take a new one
    // after a string change that rebuilds the glyphs.
    static std::vector<GlyphRecord*> glyphs(const Text2D* t) {
        std::vector<GlyphRecord*> v;
        for (GlyphRecord* g = t->glyphRuns; g; g = g->next) v.push_back(g);
        return v;
    }
    // Corner 0 is the top left, 1 the top right, 2 the bottom left and 3 the bottom right; each
    // holds x, then y.
    static float left(const GlyphRecord* g) { return g->corners[0][0]; }
    static float top(const GlyphRecord* g) { return g->corners[0][1]; }
    int heap = 0;
    // SetUp passes this to the text system, so a derived fixture has to choose its value before
    // SetUp runs.
    uint32_t language = 0;
    std::vector<Text2D*> made;
};

// Text language 5 measures character by character, without an object.
class TextChars : public Text {
protected:
    // The constructor runs before SetUp, which is why the language is set here and not in the test
    // bodies.
    TextChars() { language = 5; }
};

// --- the reader ---

TEST_F(Text, TheReaderPacksCharactersAndReadsCodes) {
    // A character's code is its UTF-8 bytes packed with the first byte highest, not its Unicode
    // number: C3 A9 gives 0xC3A9, not 0xE9. The length is the bytes consumed, and the end still
    // counts as 1. The literals are split after \x11 where the next letter is a hex digit, because
    // the escape would otherwise swallow it.
    struct Case {
        const char* s;
        uint32_t kind, control, code;
        int length;
    } const kCases[] = {
        {"A", TEXT_UNIT_CHAR, 0, 0x41, 1},
        {"\xC3\xA9", TEXT_UNIT_CHAR, 0, 0xC3A9, 2},
        {"\xE3\x80\x81", TEXT_UNIT_CHAR, 0, 0xE38081, 3},
        {"\xF0\x9F\x98\x80", TEXT_UNIT_CHAR, 0, 0xF09F9880, 4},
        {"", TEXT_UNIT_CONTROL, TEXT_CTRL_END, 0, 1},
        {"\n", TEXT_UNIT_CONTROL, TEXT_CTRL_NEWLINE, 0, 1},
        {"\r", TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 0, 1},
        {"\t\x14", TEXT_UNIT_CONTROL, TEXT_CTRL_TAB, 0, 2},
        {"\x11" "c00ff0080", TEXT_UNIT_CONTROL, TEXT_CTRL_COLOUR, 0, 10},
        {"\x11" "matl", TEXT_UNIT_CONTROL, TEXT_CTRL_FONT, 0, 5},
        {"\x11" "wfe", TEXT_UNIT_CONTROL, TEXT_CTRL_SPACING, 0, 4},
        {"\x11" "j\x05", TEXT_UNIT_CONTROL, TEXT_CTRL_INSERT, 0, 3},
        // Stray bytes and unknown letters take one byte; a cut code or sequence ends the text.
        {"\x01" "A", TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 0, 1},
        {"\x11" "zA", TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 0, 1},
        {"\x80", TEXT_UNIT_CHAR, 0, 0x80, 1},
        {"\xC3", TEXT_UNIT_CONTROL, TEXT_CTRL_END, 0, 1},
        {"\x11" "c00ff", TEXT_UNIT_CONTROL, TEXT_CTRL_END, 0, 1},
        {"\t", TEXT_UNIT_CONTROL, TEXT_CTRL_END, 0, 1},
        {"\x11", TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 0, 1},
    };
    for (const Case& c : kCases) {
        // The cursor is a global that keeps its last result, so it is reset to stop one case from
        // passing on what the case before left there.
        sprTextCursorReset();
        EXPECT_EQ(sprTextReadChar(c.s), c.length) << c.s;
        EXPECT_EQ(sprTextCursor.kind, c.kind) << c.s;
        if (c.kind == TEXT_UNIT_CHAR) EXPECT_EQ(sprTextCursor.code, c.code) << c.s;
        else EXPECT_EQ(sprTextCursor.control, c.control) << c.s;
    }
    // The byte after the tab is read as signed: 0xEC is 236, and 236 - 256 = -20.
    sprTextReadChar("\t\xEC");
    EXPECT_EQ(sprTextCursor.param, -20);
    // The digits go in pairs: "12" is 0x12, "Ab" is 0 and b, so 0x0b, and "zZ" and "00" are both
    // 0.
    sprTextReadChar("\x11" "c12AbzZ00");
    const uint8_t expect[4] = {0x12, 0x0b, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(sprTextCursor.colour, expect, 4), 0) << "upper case and other letters count as 0";
    sprTextReadChar("\x11" "matl");
    EXPECT_EQ(sprTextCursor.font, 2);
    // Two hex digits make one signed byte here as well: fe is 254, and 254 - 256 = -2.
    sprTextReadChar("\x11" "wfe");
    EXPECT_EQ(sprTextCursor.spacing, -2);
}

// A provider is handed just the code's argument byte, so the text it answers with has to come from
// a global.
const char* gAnswer = "xyz";
// The argument byte serves as the length of the answer: \x02 inserts "xy" and \x01 inserts "x".
void provider(const uint8_t* arg) { sprTextSetInsert(gAnswer, uint8_t(*arg)); }

TEST_F(Text, InsertedTextsAreExpandedInPlace) {
    // The letter after \x11 picks the provider: l asks slot 2 and j asks slot 0, which is left
    // empty here.
    sprTextSetProvider(2, provider);
    Text2D* t = make("a\x11" "l\x02" "b\x11" "j\x01" "c");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(sprTextGetString(t), "axybc") << "slot 0 has no provider: nothing goes in";
    EXPECT_EQ(t->glyphCount, 5);
    // The expanded copy never equals the raw string: set again, rebuilt again.
    sprTextSetString(t, "a\x11" "l\x02");
    EXPECT_STREQ(sprTextGetString(t), "axy");
    // Cleared by hand, so that the 255 below can come from nothing but the second call with the
    // same raw string.
    t->dirty = 0;
    sprTextSetString(t, "a\x11" "l\x02");
    EXPECT_EQ(t->dirty, 255);
    sprTextSetProvider(7, provider);  // no slot 7: ignored
    // With the providers gone the l code puts in nothing, and "a" is all that remains.
    sprTextProvidersReset();
    sprTextSetString(t, "a\x11" "l\x02");
    EXPECT_STREQ(sprTextGetString(t), "a");
}

// A provider that answers longer the second time is cut to the first answer's room.
int gCalls;
// The answer depends on how often it has been called, two characters first and six from then on,
// so gCalls has to be set to 0 before each string that is to see the short answer first.
void growing(const uint8_t*) { sprTextSetInsert("abcdef", uint8_t(++gCalls == 1 ? 2 : 6)); }
TEST_F(Text, AProviderAnsweringLongerIsCut) {
    gCalls = 0;
    sprTextSetProvider(0, growing);
    Text2D* t = make("<\x11" "j\x00" ">");
    ASSERT_NE(t, nullptr);
    // The code's argument byte is a NUL here, so the string ends inside the code.
    EXPECT_STREQ(sprTextGetString(t), "<");
    gCalls = 0;
    sprTextSetString(t, "<\x11" "j!>");
    // The first answer sets the room: "<", two inserted characters and ">" make 4. The second
    // answer has six characters, of which "abc" fills the 3 places after "<", so the closing ">"
    // is lost as well.
    EXPECT_STREQ(sprTextGetString(t), "<abc") << "the room of the first answer plus the rest";
}

TEST_F(Text, CharacterAdvancesAndTheirLengths) {
    // Starts at a value that no check below expects, so an advance that was never written shows
    // up.
    uint8_t adv = 9;
    EXPECT_EQ(sprTextCharAdvance(kFont, "AB", &adv), 1);
    EXPECT_EQ(adv, 5);
    EXPECT_EQ(sprTextCharAdvance(kFont, " ", &adv), 1);
    EXPECT_EQ(adv, 3);
    EXPECT_EQ(sprTextCharAdvanceY(kFont, "A", &adv), 1);
    EXPECT_EQ(adv, 8);
    EXPECT_EQ(sprTextCharAdvance(kFont, "", &adv), 0) << "the end";
    EXPECT_EQ(adv, 0);
    EXPECT_EQ(sprTextCharAdvance(kFont, "\n", &adv), 1) << "a code: its length, no advance";
    EXPECT_EQ(adv, 0);
    // The length follows the bytes in the string even when the font lacks the character: three
    // bytes are consumed, though the advance is that of the 4 wide replacement glyph.
    EXPECT_EQ(sprTextCharAdvance(kFont, "\xE3\x81\x82", &adv), 3) << "the replacement glyph's advance";
    EXPECT_EQ(adv, 4);
    EXPECT_EQ(sprTextCharAdvance(5, "A", &adv), 0) << "not loaded";
    sprTextSetProvider(0, provider);
    // gAnswer is shared with the other provider test, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure and let the restore run.
    gAnswer = "T";
    // The 3 is the size of the code itself, \x11, j and the argument, not the length of the
    // inserted "T"; the advance of 5 is the T's.
    EXPECT_EQ(sprTextCharAdvance(kFont, "\x11" "j\x01", &adv), 3) << "an inserted text's first character";
    EXPECT_EQ(adv, 5);
    gAnswer = "xyz";
}

// --- objects ---

TEST_F(Text, CreationRefusesMissingFontsAndStrings) {
    EXPECT_EQ(sprTextCreateManual(5, nullptr, "A"), nullptr) << "not loaded";
    EXPECT_EQ(sprTextCreateManual(kFont, nullptr, nullptr), nullptr);
    const float pos[3] = {10.0f, 20.0f, 30.0f};
    Text2D* t = sprTextCreateAt(kFont, pos, "AB");
    ASSERT_NE(t, nullptr);
    // This text did not come from make(), so it is listed by hand for TearDown.
    made.push_back(t);
    EXPECT_NE(t->updateNode, nullptr);
    EXPECT_NE(t->drawNode, nullptr);
    EXPECT_EQ(t->position[0], 10.0f);
    // The third coordinate of the position is the one read back as Z.
    EXPECT_EQ(sprTextGetZ(t), 30.0f);
    EXPECT_EQ(t->dirty, 255);
    EXPECT_EQ(t->box[0], TEXT_UNBOUNDED);
    EXPECT_EQ(t->lineStartRule, 1);
    EXPECT_EQ(sprTextGetMode(nullptr), 3);
    EXPECT_EQ(sprTextGetZ(nullptr), 0.0f);
    const uint8_t colours[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    // A style that the font can't carry doesn't refuse the text: it is created all the same and
    // falls back to mode 0.
    EXPECT_EQ(make("A", kEightBit, 1, colours)->mode, 0) << "styles need a 16-colour font";
    EXPECT_EQ(make("A", kFont, 2, colours)->mode, 2);
}

TEST_F(Text, SettersMarkOnlyChanges) {
    Text2D* t = make("AB");
    // A new text has all its dirty bits set, so they are cleared first. The three setters below
    // then pass the values that the text already holds.
    t->dirty = 0;
    sprTextSetPosition(t, 0.0f, 0.0f);
    sprTextSetBrightness(t, 1.0f);
    sprTextSetAlignH(t, 0);
    EXPECT_EQ(t->dirty, 0);
    sprTextSetPosition(t, 3.0f, 0.0f);
    EXPECT_EQ(t->dirty, TEXT_DIRTY_POSITION);
    sprTextSetAlpha(t, 7);
    // The bits add up: marking the colour keeps the position mark that was set before it.
    EXPECT_EQ(t->dirty, TEXT_DIRTY_POSITION | TEXT_DIRTY_COLOUR);
    sprTextSetFitWidth(t);
    // Fitting to the width is stored in the alignment field itself, and clearing it brings the
    // alignment back to 0.
    EXPECT_EQ(t->align, TEXT_ALIGN_NO_WRAP);
    sprTextClearFitWidth(t);
    EXPECT_EQ(t->align, 0);
    EXPECT_TRUE(t->dirty & TEXT_DIRTY_LAYOUT);
    // Brightness is held within 0 to 1: 1.5 is stored as 1 and -1 as 0.
    sprTextSetBrightness(t, 1.5f);
    EXPECT_EQ(t->brightness, 1.0f);
    sprTextSetBrightness(t, -1.0f);
    EXPECT_EQ(t->brightness, 0.0f);
    // The same string again: nothing rebuilt.
    t->dirty = 0;
    // The same first record after the call shows that the glyph list was left standing, not
    // rebuilt with equal contents.
    GlyphRecord* first = t->glyphRuns;
    sprTextSetString(t, "AB");
    EXPECT_EQ(t->glyphRuns, first);
    EXPECT_EQ(t->dirty, 0);
    sprTextSetString(t, "BA");
    EXPECT_EQ(t->dirty, 255);
    EXPECT_EQ(sprTextSetMode(t, 0, nullptr), nullptr) << "nothing changed";
    EXPECT_EQ(sprTextSetMode(t, 1, nullptr), nullptr) << "a style without colours";
}

TEST_F(Text, TheBoxIsRaisedToOneCell) {
    Text2D* t = make("A");
    // The font's cell is 6 by 8, so a box of 2 by 3 is raised on both sides. The rectangle's
    // entries 2 and 3 are the width and the height.
    sprTextSetBox(t, 2.0f, 3.0f);
    float r[4];
    sprTextGetRect(t, r);
    EXPECT_EQ(r[2], 6.0f);
    EXPECT_EQ(r[3], 8.0f);
    // The unbounded value is kept as it is and not raised to a cell, and each side is handled by
    // itself.
    sprTextSetBox(t, TEXT_UNBOUNDED, 100.0f);
    sprTextGetRect(t, r);
    EXPECT_EQ(r[2], TEXT_UNBOUNDED);
    EXPECT_EQ(r[3], 100.0f);
    const float scale[2] = {2.0f, 3.0f};
    // Slot 40 shares the font of kFont at a scale of 2 by 3, so its cell becomes 6 * 2 = 12 by 8 *
    // 3 = 24, and that is the new least box.
    ASSERT_EQ(sprTextFontAliasSetScaled(kFont, 40, "dbl", scale), 1);
    Text2D* a = make("A", 40);
    ASSERT_NE(a, nullptr);
    sprTextSetBox(a, 1.0f, 1.0f);
    sprTextGetRect(a, r);
    EXPECT_EQ(r[2], 12.0f) << "the cell times the alias's scale";
    EXPECT_EQ(r[3], 24.0f);
    uint16_t cell[2];
    sprTextGetCellSize(a, cell);
    EXPECT_EQ(cell[0], 12);
    EXPECT_EQ(cell[1], 24);
    const float half[2] = {0.5f, 1.0f};
    sprTextSetScale(a, half);
    // 0.5 * 2 = 1 across and 1 * 3 = 3 down: a scale set on the text never replaces the alias's
    // own.
    EXPECT_EQ(a->scale[0], 1.0f) << "the alias's scale times the given one";
    EXPECT_EQ(a->scale[1], 3.0f);
}

TEST_F(Text, AColourCodeColoursTheCharactersAfterIt) {
    // The code holds four bytes as hex pairs, 00 ff 00 80, in RGBA order. It makes no glyph of its
    // own, so B is glyph 1.
    Text2D* t = make("A\x11" "c00ff0080B");
    const uint8_t red[4] = {255, 0, 0, 255};
    sprTextSetColour(t, red);
    sprTextUpdateShown(t);
    const std::vector<GlyphRecord*> g = glyphs(t);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(std::memcmp(g[0]->colour, red, 4), 0);
    const uint8_t green[4] = {0, 255, 0, 0x80};
    EXPECT_EQ(std::memcmp(g[1]->colour, green, 4), 0);
    // The console colours are halves of the byte values, rounded up: 0x80 gives 0x40, and 255
    // gives 128 instead of 127.
    EXPECT_EQ(g[1]->console[3], 0x40);
    EXPECT_EQ(g[0]->console[0], 128) << "255 halves to 128";
    sprTextSetBrightness(t, 0.5f);
    sprTextUpdateShown(t);
    // Brightness scales the alpha and drops the fraction, 255 * 0.5 = 127.5 to 127. It also
    // reaches the glyph whose colour came from a code: 128 * 0.5 = 64.
    EXPECT_EQ(g[0]->colour[3], 127);
    EXPECT_EQ(g[1]->colour[3], 64);
}

TEST_F(Text, PictureGlyphsAreWhiteWithTheTextsAlpha) {
    // The range is given in the reader's packed form, so 0xEE8080 is the byte sequence EE 80 80 in
    // the string below. Both ends are the same, which makes it a range of one character.
    sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, 0xEE8080, 0xEE8080, 0);
    Text2D* t = make("A\xEE\x80\x80");
    const uint8_t blue[4] = {0, 0, 255, 200};
    sprTextSetColour(t, blue);
    sprTextUpdateShown(t);
    const std::vector<GlyphRecord*> g = glyphs(t);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1]->flags, CODE_FLAG_PICTURE);
    const uint8_t white[4] = {255, 255, 255, 200};
    // The picture glyph takes just the alpha of 200 from the text's colour. The letter beside it
    // keeps the blue.
    EXPECT_EQ(std::memcmp(g[1]->colour, white, 4), 0);
    EXPECT_EQ(std::memcmp(g[0]->colour, blue, 4), 0);
}

// --- the glyph cache ---

TEST_F(Text, Style0SharesCellsAcrossColours) {
    Text2D* a = make("AB");
    Text2D* b = make("BA");
    const uint8_t red[4] = {255, 0, 0, 255};
    sprTextSetColour(b, red);
    // The A is glyph 0 in "AB" and glyph 1 in "BA". Both records point to one cell, which counts 2
    // references, and the red set on b does not split it.
    EXPECT_EQ(glyphs(a)[0]->cell, glyphs(b)[1]->cell);
    EXPECT_EQ(glyphs(a)[0]->cell->refCount, 2);
    EXPECT_EQ(sprGlyphPageLiveCount(), 1);
    // Outlines of two keys: two pages of the same font and style.
    const uint8_t k1[8] = {255, 255, 255, 255, 0, 0, 0, 255}, k2[8] = {255, 0, 0, 255, 0, 0, 0, 255};
    Text2D* c = make("A", kFont, 2, k1);
    Text2D* d = make("A", kFont, 2, k2);
    EXPECT_NE(glyphs(c)[0]->cell->page, glyphs(d)[0]->cell->page);
    // One page for style 0, shared by a and b, plus one for each outline key.
    EXPECT_EQ(sprGlyphPageLiveCount(), 3);
    // Page numbers come in blocks of GLYPH_PAGES_PER_STYLE, one block for each font and style,
    // with three styles to a font. Font 3 in style 2 takes block 3 * 3 + 2 = 11 past the base, and
    // its second page is the next number in that block.
    const uint32_t base = (kFont * 3 + 2 + GLYPH_TEXTURE_BASE) * GLYPH_PAGES_PER_STYLE;
    EXPECT_EQ(sprGlyphPageNumber(glyphs(c)[0]->cell->page), base);
    EXPECT_EQ(sprGlyphPageNumber(glyphs(d)[0]->cell->page), base + 1);
    // A private-use code asked for in style 2 lands in style 0.
    Text2D* e = make("\xEE\x80\x80", kFont, 2, k1);
    EXPECT_EQ(glyphs(e)[0]->cell->page->style, GLYPH_STYLE_PLAIN);
    EXPECT_EQ(sprGlyphPageNumber(glyphs(e)[0]->cell->page), (kFont * 3 + GLYPH_TEXTURE_BASE) * GLYPH_PAGES_PER_STYLE);
}

TEST_F(Text, AFreedPagesNumberIsTakenAgain) {
    const uint8_t k1[8] = {1, 1, 1, 1, 0, 0, 0, 255}, k2[8] = {2, 2, 2, 2, 0, 0, 0, 255}, k3[8] = {3, 3, 3, 3, 0, 0, 0, 255};
    Text2D* a = make("A", kFont, 1, k1);
    Text2D* b = make("A", kFont, 1, k2);
    const uint32_t second = sprGlyphPageNumber(glyphs(b)[0]->cell->page);
    sprTextDestroy(b);
    // b is the second text made, so it sits at index 1. It has to leave the list here, or TearDown
    // would destroy it a second time.
    made.erase(made.begin() + 1);
    EXPECT_EQ(sprGlyphPageLiveCount(), 1);
    Text2D* c = make("A", kFont, 1, k3);
    // A's page holds the first number of the block, and the freed second number is the lowest one
    // open, so the new key's page gets that and not a third.
    EXPECT_EQ(sprGlyphPageNumber(glyphs(c)[0]->cell->page), second);
    EXPECT_EQ(glyphs(a)[0]->cell->page->next, glyphs(c)[0]->cell->page) << "the list stays sorted";
}

TEST_F(Text, ShadowAndOutlineStampsAroundTheGlyph) {
    // A one-pixel glyph shows the stamps whole; a glyph over a stamp takes the levels above 8.
    const std::vector<fixture::FontGlyphDef> dot = {{0x2E, 2, {"f0", "00"}}, {0x3A, 2, {"f8", "00"}}};
    // The glyph rows are hex digits, one 4-bit pixel each, in a font two rows high.
    const std::vector<uint8_t> f = fixture::buildFont(dot, 2);
    ASSERT_EQ(sprTextFontStore(7, fixture::heapCopy(f), uint32_t(f.size())), 1);
    const uint8_t key[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    // In a styled picture the digits 0 to 7 are glyph levels, 8 is a stamp alone, and 8 plus a
    // level is a glyph pixel lying over a stamp.
    struct Case {
        int style;
        std::vector<std::string> picture;  // the cell's 4-bit texels, rows of the draw size
    } const kCases[] = {
        {0, {"f0", "00"}},
        // The font's level 15 is the styled pages' top glyph level 7.
        {1, {"000000", "000000", "007880", "008880", "008800", "000000"}},
        {2, {"088800", "888880", "887880", "888880", "088800", "000000"}},
    };
    for (const Case& c : kCases) {
        Text2D* t = make(".", 7, c.style, key);
        const GlyphCell* cell = glyphs(t)[0]->cell;
        ASSERT_NE(cell, nullptr);
        const uint8_t* px = texGetPixelData(cell->pageTexture);
        // uv packs x in the low 16 bits and y in the high 16, both in sixteenths of a texel, so
        // dividing by 16 gives the cell's corner in page pixels.
        const int x0 = int(cell->uv[0] & 0xffff) / 16, y0 = int(cell->uv[0] >> 16) / 16;
        ASSERT_EQ(cell->drawHeight, int(c.picture.size()));
        // drawWidth counts bytes, and a byte holds two 4-bit pixels.
        ASSERT_EQ(2 * cell->drawWidth, int(c.picture[0].size()));
        for (int y = 0; y < cell->drawHeight; y++) {
            std::string row;
            for (int x = 0; x < 2 * cell->drawWidth; x++) {
                // A page row is 64 bytes, or 128 pixels, so x is halved to find the byte and its
                // lowest bit picks the nibble.
                const uint8_t b = px[(y0 + y) * 64 + (x0 + x) / 2];
                row += "0123456789abcdef"[(x0 + x) & 1 ? b >> 4 : b & 0x0f];  // the first pixel in the low nibble
            }
            EXPECT_EQ(row, c.picture[size_t(y)]) << "style " << c.style << " row " << y;
        }
    }
    // The colon has two lit pixels side by side, so each lies under the outline of the other. The
    // dot above could not show that case.
    Text2D* t = make(":", 7, 2, key);
    const GlyphCell* cell = glyphs(t)[0]->cell;
    const uint8_t* px = texGetPixelData(cell->pageTexture);
    const int x0 = int(cell->uv[0] & 0xffff) / 16, y0 = int(cell->uv[0] >> 16) / 16;
    // The outline shifts the glyph by two pixels right and down, so its two pixels are 2 and 3 of
    // row 2. They share this byte because the cell starts on an even pixel.
    const uint8_t b = px[(y0 + 2) * 64 + (x0 + 2) / 2];
    EXPECT_EQ(b & 0x0f, 8 + 7) << "level 7 over the second pixel's outline";
    EXPECT_EQ(b >> 4, 8 + 4) << "level 8 of 15 is 4 of 7, over the first pixel's outline";
    // Sixteen entries of four RGBA bytes, so entry n begins at 4 * n and its alpha is at 4 * n +
    // 3. Alpha runs to 128 here, not to 255.
    uint8_t pal[64];
    sprGlyphStylePalette(sprTextFontPalette(7), key, pal);
    EXPECT_EQ(pal[4 * 7 + 3], 128) << "the top glyph level is the font's top entry";
    EXPECT_EQ(pal[4 * 8 + 3], 127) << "the second colour's alpha halved";
    EXPECT_EQ(pal[4 * 15 + 0], 255) << "level 7 over the outline at full alpha is the fill";
    const int a1 = pal[4 * 1 + 3];
    EXPECT_EQ(a1, 17) << "level 1 of 7 is the font's entry 2 of 15";
    // Over a black stamp the glyph's colour is dimmed by its own alpha: 255 * 17 / 128 = 33.9, cut
    // to 33.
    EXPECT_EQ(pal[4 * 9 + 0], int(255.0f * float(a1) / 128.0f)) << "level 1 over black";
    EXPECT_EQ(pal[4 * 9 + 3], a1);
}

TEST_F(Text, ATallGlyphTakesTwoCellsDown) {
    // Twenty rows in a font whose line is 8 high, so the glyph is far taller than the 10 row cell
    // and fills two of them exactly.
    std::vector<std::string> tall(20, "ff");
    const std::vector<fixture::FontGlyphDef> g = {{0x41, 2, tall}, {0x42, 2, {"ff"}}};
    const std::vector<uint8_t> f = fixture::buildFont(g, 8);
    ASSERT_EQ(sprTextFontStore(8, fixture::heapCopy(f), uint32_t(f.size())), 1);
    Text2D* t = make("AB", 8);
    const GlyphCell* a = glyphs(t)[0]->cell;
    ASSERT_NE(a, nullptr);
    const GlyphStyleList* l = a->page->owner;
    EXPECT_EQ(l->cellHeight, 10);
    EXPECT_EQ(a->cellsDown, 2);
    // Cells are numbered along the rows, so the one below cell 0 is at index columns. It has no
    // code, so no lookup can take it for a glyph, but its reference count of 1 keeps it from being
    // handed out.
    const GlyphCell& below = a->page->cells[l->columns];
    EXPECT_EQ(below.code, 0u);
    EXPECT_EQ(below.refCount, 1);
    EXPECT_EQ(glyphs(t)[1]->cell, &a->page->cells[1]) << "B takes the next free cell";
    // A glyph taller than a page is refused, not written past it.
    std::vector<std::string> huge(200, "f");
    const std::vector<fixture::FontGlyphDef> h = {{0x41, 2, huge}};
    const std::vector<uint8_t> hf = fixture::buildFont(h, 8);
    ASSERT_EQ(sprTextFontStore(9, fixture::heapCopy(hf), uint32_t(hf.size())), 1);
    Text2D* u = make("A", 9);
    // The record stays in the list with a null cell and still counts as visible after the update,
    // so code that walks the glyphs has to check cell before using it.
    EXPECT_EQ(glyphs(u)[0]->cell, nullptr);
    sprTextUpdateShown(u);
    EXPECT_EQ(u->visibleGlyphs, 1);
}

// --- layout ---

TEST_F(Text, LinesCountAndLinesRead) {
    EXPECT_EQ(sprTextCountLines(kFont, "ab\ncd", 100), 2);
    char line[16];
    EXPECT_EQ(sprTextGetLine(kFont, "ab\ncd", line, sizeof line, 2, 100), nullptr);
    ASSERT_NE(sprTextGetLine(kFont, "AB\nBA", line, sizeof line, 1, 100), nullptr);
    EXPECT_STREQ(line, "BA");
    ASSERT_NE(sprTextGetLine(kFont, "AB\nBA", line, sizeof line, 0, 100), nullptr);
    EXPECT_STREQ(line, "AB");
    // Room for one character and the terminating NUL.
    char small[2];
    ASSERT_NE(sprTextGetLine(kFont, "ABAB", small, sizeof small, 0, 100), nullptr);
    EXPECT_STREQ(small, "A") << "cut to the room given";
    ASSERT_NE(sprTextGetLine(kFont, "AB", small, sizeof small, 0, 100), nullptr);
    EXPECT_STREQ(small, "A") << "a line as long as the room leaves room for the end";
    EXPECT_EQ(sprTextGetLine(kFont, "AB", small, 0, 0, 100), nullptr);
    EXPECT_EQ(sprTextCountLines(5, "AB", 100), 0) << "not loaded";
    // The widest line counts: 5 + 5 + 3 + 5 + 5 = 23 for "AB AB", against 5 for "A".
    EXPECT_EQ(sprTextMeasureWidth(kFont, "AB AB\nA"), 23.0f);
    // At 12 the first word (10) fits, the space is dropped at the break and the second word starts
    // line two: 2 * 8 = 16.
    EXPECT_EQ(sprTextMeasureHeight(kFont, "AB AB", 12.0f), 16.0f);
    EXPECT_EQ(sprTextMeasureHeight(kFont, "", 12.0f), 8.0f) << "an empty text is one empty line";
    EXPECT_EQ(sprTextLiveCount(), 0) << "the measures' objects are gone";
}

TEST_F(TextChars, LinesBreakBeforeTheCharacterPastTheLimit) {
    // A, B and T are 5 wide, the space 3, the replacement glyph 4; cells 8 high.
    struct Case {
        const char* string;
        uint16_t limit;
        int lines;
    } kCases[] = {
        {"AB", 10, 1},     // exactly at the limit stays on the line
        {"AB", 9, 2},
        {"ABAB", 10, 2},
        {"AB AB", 12, 3},  // no word breaks: "AB", " A", "B"
        {"ab\ncd", 100, 2},
        {"", 100, 1},
        {"AB\n", 100, 2},
    };
    for (const Case& c : kCases) EXPECT_EQ(sprTextCountLines(kFont, c.string, c.limit), c.lines) << c.string;
    // The same text and width give 16 in the word engine. Here the space isn't dropped: "AB" is
    // 10, " A" is 8 and B would make 13, so it takes a third line and 3 * 8 = 24.
    EXPECT_EQ(sprTextMeasureHeight(kFont, "AB AB", 12.0f), 24.0f);
    EXPECT_EQ(sprTextMeasureHeight(kFont, "", 12.0f), 8.0f);
    EXPECT_EQ(sprTextMeasureWidth(kFont, "AB AB\nA"), 23.0f);
    EXPECT_EQ(sprTextMeasureWidth(kFont, "A\nAB"), 10.0f) << "the widest line, not the last";
    EXPECT_EQ(sprTextMeasureWidth(kFont, "ab"), 8.0f) << "missing letters take the replacement glyph's advance";
    EXPECT_EQ(sprTextCountLines(5, "AB", 100), 0) << "not loaded";
    EXPECT_EQ(sprTextMeasureWidth(5, "AB"), 0.0f);
    // A null string measures 0, while an empty one still has the height of one line.
    EXPECT_EQ(sprTextMeasureHeight(kFont, nullptr, 12.0f), 0.0f);
    EXPECT_EQ(sprTextLiveCount(), 0);
}

TEST_F(TextChars, PenMovesSpacingAndKerningMeasure) {
    // The byte after the tab moves the pen and adds to the width: 5 + 20 + 5 = 30. In the next
    // check 5 - 10 + 5 = 0.
    EXPECT_EQ(sprTextMeasureWidth(kFont, "A\x09\x14" "B"), 30.0f) << "a pen move of 20";
    EXPECT_EQ(sprTextMeasureWidth(kFont, "A\x09\xf6" "B"), 0.0f) << "a pen move of -10";
    // 5 + (2 + 5) + (2 + 5) = 19: the spacing goes before both Bs, the first one included.
    EXPECT_EQ(sprTextMeasureWidth(kFont, "A\x11w02BB"), 19.0f) << "2 before each character after the code";
    EXPECT_EQ(sprTextMeasureWidth(kKerned, "AT"), 8.0f) << "5 less 2, then 5";
    EXPECT_EQ(sprTextMeasureWidth(kKerned, "A\x11" "c00ff0080" "T"), 8.0f) << "a colour code keeps the pair";
    EXPECT_EQ(sprTextMeasureWidth(kKerned, "A T"), 13.0f) << "the space drops the pair";
    EXPECT_EQ(sprTextMeasureWidth(kFont, "AT"), 10.0f);
    // 5 + (5 - 2) + 5 = 13 is exactly the limit, so the line fits only because kerning is counted
    // before the break is decided.
    EXPECT_EQ(sprTextCountLines(kKerned, "ATA", 13), 1) << "kerned to 13";
    // 5 + 20 + 5 = 30 is past 29: the pen move counts towards the limit and sends B to the next
    // line.
    EXPECT_EQ(sprTextCountLines(kFont, "A\x09\x14" "B", 29), 2);
}

TEST_F(TextChars, TheWantedLinesBytesAreCopied) {
    char line[32];
    struct Case {
        const char* string;
        int line;
        uint16_t limit;
        const char* want;  // null: no such line
    } kCases[] = {
        {"ABAB", 0, 10, "AB"},
        {"ABAB", 1, 10, "AB"},
        {"ABAB", 2, 10, nullptr},
        {"AB\nBA", 0, 100, "AB"},
        {"AB\nBA", 1, 100, "BA"},
        {"ab\ncd", 2, 100, nullptr},
        {"A\x11" "c00ff0080" "B", 0, 100, "A\x11" "c00ff0080" "B"},
        {"AB\x11" "c00ff0080" "BA", 1, 10, "BA"},  // the code ends the first line
        {"AB\x11" "c00ff0080" "BA", 0, 10, "AB\x11" "c00ff0080"},
        {"", 0, 100, ""},
    };
    for (const Case& c : kCases) {
        // The buffer is filled first, so a missing terminator or the remains of an earlier case
        // can't pass for a correct line.
        std::memset(line, 'x', sizeof line);
        char* got = sprTextGetLine(kFont, c.string, line, sizeof line, c.line, c.limit);
        if (!c.want) {
            EXPECT_EQ(got, nullptr) << c.string << " line " << c.line;
            continue;
        }
        ASSERT_EQ(got, line) << c.string << " line " << c.line;
        EXPECT_STREQ(line, c.want) << c.string << " line " << c.line;
    }
    char small[2];
    ASSERT_NE(sprTextGetLine(kFont, "ABAB", small, sizeof small, 1, 10), nullptr);
    EXPECT_STREQ(small, "A") << "cut to the room given";
    EXPECT_EQ(sprTextGetLine(kFont, "AB", line, sizeof line, -1, 100), nullptr);
    EXPECT_EQ(sprTextGetLine(5, "AB", line, sizeof line, 0, 100), nullptr) << "not loaded";
}

TEST(TextStart, TheMenuCoreTakesTheGamesTextLanguage) {
    // Language 5 is the one measured by character and 0 is not, so both kinds are started from a
    // clean reset.
    for (uint32_t language : {5u, 0u}) {
        c9Reset();
        memInit();
        sysSetLanguage(SYS_LANG_TEXT, language);
        // The voice language differs from both text languages, so reading the wrong setting would
        // fail the check below.
        sysSetLanguage(SYS_LANG_VOICE, 3);
        mnCoreInit();
        EXPECT_EQ(sprTextLanguage(), language);
        EXPECT_EQ(sprTextFontCount(), SPR_FONT_SLOTS) << "the font table stands after the reset";
    }
}

TEST_F(Text, TheBreakSpaceIsDropped) {
    // "AB" is 10 wide: a box of 11 holds it and not the space after it.
    Text2D* t = make("AB BA");
    sprTextSetBox(t, 11.0f, TEXT_UNBOUNDED);
    sprTextRelayout(t);
    // sprTextLines and sprTextWidth are globals that tell of the latest layout, so they have to be
    // read before another text is laid out.
    EXPECT_EQ(sprTextLines, 2);
    const std::vector<GlyphRecord*> g = glyphs(t);
    // A dropped space keeps its record, so the indices still match the string: the second word
    // starts at glyph 3.
    EXPECT_EQ(g[2]->dropped, 1);
    EXPECT_EQ(left(g[3]), 0.0f) << "the second word starts its line";
    EXPECT_EQ(top(g[3]), 8.0f);
    EXPECT_EQ(sprTextWidth, 10.0f);
}

TEST_F(Text, JustifySharesTheWidthAndWithoutSpacesAlignsLeft) {
    // Words of 10, 5 and 10 with two spaces of 3: 25 of words in a box of 45.
    Text2D* t = make("AB A BA");
    sprTextSetBox(t, 45.0f, TEXT_UNBOUNDED);
    sprTextSetAlignH(t, TEXT_ALIGN_JUSTIFY);
    sprTextRelayout(t);
    const std::vector<GlyphRecord*> g = glyphs(t);
    // The spare width is 45 - 25 = 20, shared by two gaps, so each is 10 in place of the space's
    // 3. The last word then starts at 10 + 10 + 5 + 10 = 35.
    EXPECT_EQ(left(g[3]), 20.0f) << "10 of the first word and a gap of 10";
    EXPECT_EQ(left(g[5]), 35.0f);
    Text2D* u = make("ABAB");
    sprTextSetBox(u, 45.0f, TEXT_UNBOUNDED);
    sprTextSetAlignH(u, TEXT_ALIGN_JUSTIFY);
    sprTextRelayout(u);
    EXPECT_EQ(left(glyphs(u)[0]), 0.0f) << "no space run: left";
    // The text is 20 wide: centred in 30 it starts at (30 - 20) / 2 = 5, and at the right at 30 -
    // 20 = 10. An unbounded box has no width to align in, so both start at 0.
    struct Case {
        uint8_t align;
        float box, first;
    } const kCases[] = {{TEXT_ALIGN_CENTRE, 30.0f, 5.0f}, {TEXT_ALIGN_RIGHT, 30.0f, 10.0f},
                        {TEXT_ALIGN_CENTRE, TEXT_UNBOUNDED, 0.0f}, {TEXT_ALIGN_RIGHT, TEXT_UNBOUNDED, 0.0f}};
    for (const Case& c : kCases) {
        sprTextSetBox(u, c.box, TEXT_UNBOUNDED);
        sprTextSetAlignH(u, c.align);
        sprTextRelayout(u);
        EXPECT_EQ(left(glyphs(u)[0]), c.first) << int(c.align) << " in " << c.box;
    }
}

TEST_F(Text, NoWrapSqueezesToTheBox) {
    Text2D* t = make("ABABABAB");  // 40 wide
    sprTextSetBox(t, 20.0f, TEXT_UNBOUNDED);
    sprTextSetFitWidth(t);
    sprTextRelayout(t);
    EXPECT_EQ(sprTextLines, 1);
    const std::vector<GlyphRecord*> g = glyphs(t);
    // The factor is 20 / 40 = 0.5, which turns the advance of 5 into 2.5 and puts glyph 7 at 7 *
    // 2.5 = 17.5.
    EXPECT_EQ(left(g[1]), 2.5f) << "half width";
    EXPECT_EQ(left(g[7]), 17.5f);
    sprTextClearFitWidth(t);
    sprTextRelayout(t);
    // With the fit cleared the word is 40 wide in a box of 20 and simply runs over.
    EXPECT_EQ(sprTextLines, 1) << "one word never breaks in the word engine";
}

TEST_F(Text, AGlyphsQuadIsItsCellsTexels) {
    Text2D* t = make("AB");
    sprTextSetScale(t, nullptr);
    sprTextRelayout(t);
    // The record is kept through the relayouts below: a change of scale moves its corners in place
    // and does not rebuild the list.
    const GlyphRecord* a = glyphs(t)[0];
    // The quad is 6 wide although the advance is 5, so neighbouring quads overlap by a pixel.
    EXPECT_EQ(a->corners[1][0] - a->corners[0][0], 6.0f) << "three bytes of 4-bit texels";
    EXPECT_EQ(a->corners[2][1] - a->corners[0][1], 8.0f);
    EXPECT_EQ(a->corners[3][0], a->corners[1][0]);
    EXPECT_EQ(a->corners[3][1], a->corners[2][1]);
    const float two[2] = {2.0f, 3.0f};
    sprTextSetScale(t, two);
    sprTextRelayout(t);
    EXPECT_EQ(a->corners[1][0] - a->corners[0][0], 12.0f);
    EXPECT_EQ(a->corners[2][1] - a->corners[0][1], 24.0f);
    EXPECT_EQ(left(glyphs(t)[1]), 10.0f) << "the advance times the scale";
    // An 8-bit font's cells are pixels: the cell width, the margin and two.
    Text2D* e = make("A", kEightBit);
    // cellWidth is in bytes: 8 pixels take 8 bytes in the 256-colour font and 4 in the 16-colour
    // one.
    EXPECT_EQ(glyphs(e)[0]->cell->page->owner->cellWidth, 6 + 2);
    EXPECT_EQ(glyphs(t)[0]->cell->page->owner->cellWidth, (6 + 2) / 2);
}

TEST_F(Text, TabsMoveThePen) {
    Text2D* t = make("A\t\x14" "B" "\t\xEC" "A");
    sprTextRelayout(t);
    const std::vector<GlyphRecord*> g = glyphs(t);
    // The A's 5 plus 20 gives 25. B then brings the pen to 30, and -20 takes it back to 10, left
    // of the B.
    EXPECT_EQ(left(g[1]), 25.0f);
    EXPECT_EQ(left(g[2]), 10.0f) << "236 is -20";
}

TEST_F(Text, KerningMovesTheNextLetter) {
    Text2D* t = make("AT", kKerned);
    sprTextRelayout(t);
    EXPECT_EQ(left(glyphs(t)[1]), 3.0f) << "5 less 2";
    EXPECT_EQ(sprTextKernPair(kKerned, "AT"), -2.0f);
    EXPECT_EQ(sprTextKernPair(kFont, "AT"), 0.0f);
    // In this layout the first character after the code is not moved, so a single B still stands
    // at 5, and the spacing shows from the second B on: 5 + 5 - 2 = 8. The character measure
    // differs, as it counts the spacing before the first one too.
    Text2D* u = make("A\x11" "wfeB");
    sprTextRelayout(u);
    EXPECT_EQ(left(glyphs(u)[1]), 5.0f);
    Text2D* v = make("A\x11" "wfeBB");
    sprTextRelayout(v);
    EXPECT_EQ(left(glyphs(v)[2]), 8.0f) << "letter spacing -2 after the code";
}

TEST_F(Text, GlyphsOutsideTheClipBoxAreHidden) {
    Text2D* t = make("A");
    // The values stand on both sides of each edge: -320 and 256 are still inside, and one unit
    // further hides the glyph.
    for (float x : {-321.0f, -320.0f, 256.0f, 257.0f}) {
        sprTextSetPosition(t, x, 0.0f);
        sprTextRelayout(t);
        const bool in = x >= -320.0f && x <= 256.0f;
        EXPECT_EQ(glyphs(t)[0]->inClip, in ? 1 : 0) << x;
        EXPECT_EQ(t->visibleGlyphs, in ? 1 : 0) << x;
    }
    sprTextSetPosition(t, 0.0f, -289.0f);
    sprTextRelayout(t);
    EXPECT_EQ(t->visibleGlyphs, 0);
}

TEST_F(Text, TheRevealRaisesOneGlyphAtATime) {
    Text2D* t = make("AB");
    // The second argument is how long each glyph waits for the one before it, in updates, and the
    // third is how much the alpha rises at each update.
    sprTextStartReveal(t, 4, 32);
    std::vector<int> a, b;
    // Each update is one step. A glyph goes 0, 32, 64 and then straight to 255, and the second
    // begins its 0 four updates after the first. Both are full by the eighth, so nine updates also
    // see the reveal switch itself off.
    for (int frame = 0; frame < 9; frame++) {
        sprTextUpdateShown(t);
        a.push_back(glyphs(t)[0]->colour[3]);
        b.push_back(glyphs(t)[1]->colour[3]);
    }
    EXPECT_EQ(a, (std::vector<int>{0, 32, 64, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(b, (std::vector<int>{0, 0, 0, 0, 0, 32, 64, 255, 255}));
    EXPECT_EQ(t->revealOn, 0);
    sprTextStartReveal(t, 4, 32);
    sprTextSetString(t, "BA");
    EXPECT_STREQ(sprTextGetString(t), "AB") << "no new string while the reveal runs";
}

TEST_F(Text, TheCharacterEngineKeepsAClosingMarkWithItsCharacter) {
    // Each glyph 5 wide; the full stop may not start a line.
    const std::vector<fixture::FontGlyphDef> g = {
        {0x41, 5, {"ff"}}, {0xE38082, 5, {"ff"}, 2}};
    const std::vector<uint8_t> f = fixture::buildFont(g, 8);
    ASSERT_EQ(sprTextFontStore(10, fixture::heapCopy(f), uint32_t(f.size())), 1);
    Text2D* t = make("AAA\xE3\x80\x82", 10);
    sprTextSetLayoutMode(t, TEXT_LAYOUT_CHARS);
    // Three glyphs take 15 of the 16, so the mark is the one that would wrap. It can't start a
    // line, so the break moves back by one and the third A goes down with it.
    sprTextSetBox(t, 16.0f, TEXT_UNBOUNDED);
    sprTextRelayout(t);
    const std::vector<GlyphRecord*> r = glyphs(t);
    EXPECT_EQ(sprTextLines, 2);
    EXPECT_EQ(top(r[2]), 8.0f) << "the third A moves down with the mark";
    EXPECT_EQ(left(r[2]), 0.0f);
    EXPECT_EQ(left(r[3]), 5.0f);
    // The rule belongs to the text and is on from creation, so it has to be switched off to see
    // the plain break.
    sprTextSetLineStartRule(t, 0);
    sprTextRelayout(t);
    EXPECT_EQ(top(r[2]), 0.0f);
    EXPECT_EQ(top(r[3]), 8.0f) << "without the rule the mark starts the line";
    // A character exactly at the limit stays on the line.
    sprTextSetBox(t, 15.0f, TEXT_UNBOUNDED);
    sprTextRelayout(t);
    EXPECT_EQ(top(r[2]), 0.0f);
    // Without wrapping one line, squeezed to the box.
    sprTextSetBox(t, 10.0f, TEXT_UNBOUNDED);
    sprTextSetFitWidth(t);
    sprTextRelayout(t);
    EXPECT_EQ(sprTextLines, 1);
    EXPECT_EQ(top(r[3]), 0.0f);
    EXPECT_EQ(left(r[2]), 5.0f) << "20 wide in 10: half";
}

TEST_F(Text, TheUpdateQueuesVisibleTexts) {
    const float pos[3] = {0.0f, 0.0f, 10.0f};
    Text2D* t = sprTextCreateAt(kFont, pos, "AB");
    made.push_back(t);
    sprTextUpdate(t);
    // One update does the whole job: it lays the text out, clears the marks, counts pages and
    // visible glyphs, sizes the packet and queues the draw node.
    EXPECT_EQ(t->dirty, 0);
    EXPECT_EQ(t->pageCount, 1);
    EXPECT_EQ(t->visibleGlyphs, 2);
    // Both letters lie on one page, so the packet is sized for that page and two glyphs.
    EXPECT_EQ(t->packetSize, sprGroupPacketSize(1, 1, 2));
    EXPECT_EQ(t->drawNode->queued, 1);
    sprTextSetVisible(t, 0);
    EXPECT_EQ(sprTextIsVisible(t), 0);
}

}  // namespace
