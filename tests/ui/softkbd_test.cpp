// The software keyboard: its limits on the text (bytes, characters, width,
// the field's character class), the grid's pages, tabs, buttons and cursor
// moves, the PC keys, the caret and the field it shows, built from the
// generated layout pack and font 23; and a name typed on the German layout
// through the keyboard's places, then one entered with pad moves on the grid.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/keyboard.h"
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "runtime/file.h"
#include "support/menuarchive.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/softkbdscreen.h"
#include "ui/cursor.h"
#include "ui/drawlayer.h"
#include "ui/keyinput.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/texreg.h"
#include "ui/textpack.h"
#include "ui/softkbd.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kRefused = TXT_SND_REFUSED;

class SoftKbd : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        spr2DEnableAll();
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 1000000000ull;
        std::string why;
        ASSERT_TRUE(c9SoftKbdDataLoad(why)) << why;
        txtEditInit();
        txtEditPlaceField(4);
        sndInterimReset();
    }
    void TearDown() override {
        txtEditReset();
        hostFakeClock = HostFakeClock{};
        sprLayoutReset();
    }
    // Opens a single-line field with the grid in use.
    static void open(int32_t filter = 0, int32_t maxBytes = 0, int32_t maxChars = 0, uint32_t lock = 0,
                     uint32_t password = 0, int32_t minChars = 0) {
        txtEditOpen(lock, filter, password, maxBytes, maxChars, minChars, nullptr);
        txtEditShowGrid(lock);
        sndInterimReset();
    }
    static std::string text() { return txtEdit.text; }
    static int heard(uint32_t id) {
        int n = 0;
        for (int i = 0; i < sndInterimRequestCount && i < SND_INTERIM_REQUESTS; i++) n += sndInterimRequests[i].soundId == id;
        return n;
    }
    static std::string field() { return sprTextGetString(txtEditObjects.field); }
    static void post(int32_t code, uint32_t repeat = 0) { txtInputPost(code, 0, repeat); }
    // The grid cursor to a cell by pad moves from where it is.
    static void moveTo(int col, int row) {
        while (txtEdit.gridRow != row) post(TXT_EV_PAD_DOWN);
        while (txtEdit.gridCol != col) post(TXT_EV_PAD_RIGHT);
    }
};

constexpr int32_t EV_SPACE = 12, EV_NEXT_PAGE = 13, EV_BACK = 14, EV_DECIDE = 15, EV_OK = 22;

TEST_F(SoftKbd, InsertionKeepsWithinTheByteCharacterAndWidthLimits) {
    // 16 bytes with 15 used: a two-byte character has no room, a one-byte one has.
    open(0, 16);
    txtEditSetText("abcdefghijklmno");
    EXPECT_EQ(txtEditInsert("\xC3\xA9"), -1);
    EXPECT_EQ(text(), "abcdefghijklmno");
    EXPECT_EQ(heard(kRefused), 1);
    EXPECT_EQ(txtEditInsert("p"), 0);
    EXPECT_EQ(text(), "abcdefghijklmnop");
    EXPECT_EQ(txtEditInsert("q"), -1) << "full";
    txtEditClose();

    // 8 characters with 6 used: two of a five-character phrase, at the caret.
    open(0, 0, 8);
    txtEditSetText("\xC3\xBC" "bcdef");
    txtEdit.caretCol = 1;
    EXPECT_EQ(txtEditInsert("Hello"), 0);
    EXPECT_EQ(text(), "\xC3\xBC" "Hebcdef");
    EXPECT_EQ(txtEdit.caretCol, 3);
    txtEditClose();

    // 208 pixels wide: typing stops at the first character past it.
    open();
    txtEditSetText(nullptr);
    txtEditSetMaxLen(208);
    int typed = 0;
    while (txtEditInsert("W") == 0) typed++;
    const int w = txtTextWidth(txtEdit.text, typed), one = txtTextWidth("W", 1);
    ASSERT_GT(one, 0);
    EXPECT_LE(w, 208);
    EXPECT_GT(w + one, 208);
    EXPECT_EQ(typed, txtUtf8Count(txtEdit.text));
    txtEditClose();

    // A limit past the buffer is the buffer's: 1023 bytes and the terminator.
    open(0, 5000);
    EXPECT_EQ(txtEdit.maxBytes, TXT_EDIT_MAX_BYTES);
    std::string many(1100, 'x');
    EXPECT_EQ(txtEditInsert(many.c_str()), 0);
    EXPECT_EQ(text().size(), size_t(TXT_EDIT_MAX_BYTES));
    EXPECT_EQ(txtEditInsert("y"), -1);
    // And a text set longer than the buffer is cut there, never inside a character.
    std::string wide;
    for (int i = 0; i < 600; i++) wide += "\xC3\xA9";
    txtEditSetText(wide.c_str());
    EXPECT_EQ(text().size(), size_t(1022));
    EXPECT_EQ(txtEdit.caretCol, 511);
}

TEST_F(SoftKbd, FilterModesRefuseTheirCharactersAndBlankTheirKeys) {
    struct Case {
        int32_t mode;
        const char* s;
        int rejects;
    } const kCases[] = {
        {0, "a b\xC3\xA9", 0}, {2, "Ab9.-_", 0}, {2, "a b", 1}, {2, "+", 1}, {2, "\xC3\xA9", 1}, {3, "ab!:#+*$%@", 0},
        {3, ",", 1}, {3, " ", 1}, {4, "12 3", 0}, {4, "1a", 1}, {5, "a\xC3\xA9", 0}, {6, "a b", 1}, {7, " ", 1},
    };
    for (const Case& c : kCases) {
        txtEdit.filterMode = c.mode;
        EXPECT_EQ(txtEditFilterRejects(c.s), c.rejects) << "mode " << c.mode << " " << testing::PrintToString(std::string(c.s));
    }
    // Mode 0 takes a space from the pad and the button.
    open(0);
    post(EV_SPACE);
    EXPECT_EQ(text(), " ");
    EXPECT_EQ(heard(TXT_SND_TYPED), 1);
    EXPECT_EQ(heard(kRefused), 0);
    txtEditClose();
    txtEditSetText(nullptr);
    EXPECT_EQ(text(), "");
    // Mode 2 blanks "+*!?", "#$%@" and ",": a press there refuses and types nothing.
    open(2);
    sndInterimReset();
    for (int cell = 0; cell < TXT_EDIT_CELLS; cell++) {
        const bool blank = (cell >= 26 && cell <= 29) || (cell >= 56 && cell <= 59) || cell == 73;
        EXPECT_EQ(txtEdit.blank[cell] != 0, blank) << "cell " << cell;
        if (blank) {
            EXPECT_STREQ(sprTextGetString(txtEditObjects.keys[cell]), " ") << cell;
        }
    }
    moveTo(12, 1);  // "+"
    post(EV_DECIDE);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(heard(kRefused), 1);
    post(EV_SPACE);
    EXPECT_EQ(heard(kRefused), 2) << "no space in this field";
    for (int32_t mode : {3, 5, 6, 7}) {
        txtEdit.filterMode = mode;
        EXPECT_EQ(txtEditSpace(), -1) << mode;
    }
    txtEdit.filterMode = 2;
    moveTo(1, 0);
    post(EV_DECIDE);
    EXPECT_EQ(text(), "A");
    EXPECT_EQ(heard(TXT_SND_TYPED), 1);
}

TEST_F(SoftKbd, BackOnAnEmptyFieldCancelsAndWithTextDeletes) {
    open();
    txtEditSetText("ab");
    post(EV_BACK);
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(txtEditUpdate(), TXT_EDIT_EDITING);
    post(EV_BACK);
    EXPECT_EQ(txtEdit.result, TXT_EDIT_EDITING) << "the last character taken back";
    post(EV_BACK);
    EXPECT_EQ(txtEditUpdate(), TXT_EDIT_CANCELLED);
    EXPECT_EQ(heard(TXT_SND_BACK), 3);
    // Backspace at column 0 of a single line does nothing.
    txtEditSetText("xy");
    txtEdit.caretCol = 0;
    EXPECT_EQ(txtEditBackspace(), 0);
    EXPECT_EQ(text(), "xy");
}

// The exit button cancels a single line; a multi-line field only hides the grid.
TEST_F(SoftKbd, TheExitButtonCancelsALineOrHidesTheGridOfAMultiLineField) {
    open();
    moveTo(TXT_EDIT_BUTTON_COLUMN, 4);
    post(EV_DECIDE);
    EXPECT_EQ(txtEdit.result, TXT_EDIT_CANCELLED);
    txtEditClose();
    txtEditSetFieldRect(-200, -100, 200, 200);
    txtEditOpenMultiLine(0, 0, 0, 0);
    txtEditShowGrid(0);
    moveTo(TXT_EDIT_BUTTON_COLUMN, 4);
    post(EV_DECIDE);
    EXPECT_EQ(txtEdit.result, TXT_EDIT_EDITING);
    EXPECT_FALSE(txtEdit.flags & TXT_EDIT_GRID_SHOWN);
    EXPECT_TRUE(sprTextIsVisible(txtEditObjects.caret));
    // The text read back is always terminated within the room given.
    txtEditSetText("abcdef");
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(txtEditGetText(out, sizeof out), 0);
    EXPECT_EQ(std::string(out), "abc");
}

TEST_F(SoftKbd, OkEnterAndTheEnterKeyFinishOnceTheMinimumIsMet) {
    open(0, 0, 0, 0, 0, 3);
    txtEditSetText("ab");
    post(EV_OK);
    EXPECT_EQ(txtEdit.result, TXT_EDIT_EDITING);
    EXPECT_EQ(heard(kRefused), 1);
    txtEditInsert("c");
    moveTo(TXT_EDIT_ENTER_CELL % 15 + 1, 4);  // the Enter key
    post(EV_DECIDE);
    EXPECT_EQ(txtEditUpdate(), TXT_EDIT_DONE);
}

TEST_F(SoftKbd, APcKeyOnThePhrasePageTurnsToPageZeroAndHidesTheGrid) {
    open();
    txtEditSetCharSet(TXT_EDIT_PHRASE_PAGE);
    ASSERT_EQ(txtEdit.page, uint32_t(TXT_EDIT_PHRASE_PAGE));
    EXPECT_TRUE(sprTextIsVisible(txtEditObjects.phrases[0]));
    txtInputPost(TXT_EV_PRESS, 'Q', 0);
    EXPECT_EQ(txtEdit.page, 0u);
    EXPECT_EQ(txtEditIsTyping(), 1);
    EXPECT_FALSE(txtEdit.flags & TXT_EDIT_GRID_SHOWN);
    EXPECT_FALSE(sprTextIsVisible(txtEditObjects.keys[0]));
    EXPECT_EQ(text(), "q");
    // Grid moves and page turns do nothing while typing; decide shows the grid.
    post(TXT_EV_PAD_RIGHT);
    EXPECT_EQ(txtEdit.gridCol, 1);
    post(EV_DECIDE);
    EXPECT_EQ(txtEditIsTyping(), 0);
    EXPECT_TRUE(txtEdit.flags & TXT_EDIT_GRID_SHOWN);
    EXPECT_TRUE(sprTextIsVisible(txtEditObjects.keys[0]));
    EXPECT_EQ(text(), "q") << "the decide that shows the grid types nothing";
    txtEditClose();
    EXPECT_EQ(txtEditIsTyping(), -1);
}

TEST_F(SoftKbd, LockedPagesRefuseEveryTurnButTheirOwnTab) {
    open(0, 0, 0, 1);
    post(EV_NEXT_PAGE);
    EXPECT_EQ(txtEdit.page, 0u);
    EXPECT_EQ(heard(kRefused), 1);
    moveTo(0, 2);  // the tab of page 2
    post(EV_DECIDE);
    EXPECT_EQ(txtEdit.page, 0u);
    EXPECT_EQ(heard(kRefused), 2);
    post(TXT_EV_PAD_DOWN, 0);
    post(TXT_EV_PAD_DOWN, 0);
    post(TXT_EV_PAD_DOWN, 0);  // back to row 0: its own tab
    post(EV_DECIDE);
    EXPECT_EQ(heard(kRefused), 2);
    EXPECT_EQ(heard(TXT_SND_DECIDE), 1);
}

TEST_F(SoftKbd, PageCycleSkipsDisabledPagesAndThePhrasesUnderADefaultText) {
    open();
    txtEditSetPageMask(1u << 1);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 5; i++) {
        post(EV_NEXT_PAGE);
        seen.push_back(txtEdit.page);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{2, 3, 4, 0, 2}));
    txtEditClose();
    txtEditSetPageMask(0);
    txtEditOpen(0, 0, 0, 0, 0, 0, "Calvora");
    txtEditShowGrid(0);
    txtEdit.page = 3;
    post(EV_NEXT_PAGE);
    EXPECT_EQ(txtEdit.page, 0u) << "a default text cycles four pages";
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.tabs[4])), "Default");
    // Its fifth tab restores it; F1 types no phrase.
    txtEditSetText("x");
    moveTo(0, 4);
    post(EV_DECIDE);
    EXPECT_EQ(text(), "Calvora");
    EXPECT_EQ(txtEditOnKey(112, 0), 0);
    EXPECT_EQ(text(), "Calvora");
    // Every page disabled: the page stays.
    txtEditSetPageMask(0x1F);
    post(EV_NEXT_PAGE);
    EXPECT_EQ(txtEdit.page, 0u);
    // A field without a default text has its phrase tab back.
    txtEditClose();
    open();
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.tabs[4])), "Phrases");
    EXPECT_EQ(std::string(txtEditPhraseIds[0] ? sprTextGet(txtEditPhraseIds[0]) : ""), "Nice to meet you!");
}

// What the grid shows: the keys of the page's table (a missing key blank),
// the phrases and their page number, the tabs' colours, the blank cells of
// the no-space modes, and a PC key on the symbol page turning to page 2.
TEST_F(SoftKbd, TheGridShowsKeysPhrasesAndTabsAsTheFieldAllows) {
    static const char* kKeys[TXT_EDIT_CELLS] = {"Q", nullptr, "Z"};
    static const char* const kPhrases[TXT_EDIT_PHRASES] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    txtEditSetPageTable(0, kKeys);
    txtEditSetPageTable(TXT_EDIT_PHRASE_PAGE, kPhrases);
    open();
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.keys[0])), "Q");
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.keys[1])), " ");
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.keys[2])), "Z");
    txtEditSetCharSet(TXT_EDIT_PHRASE_PAGE);
    for (int r = 0; r < TXT_EDIT_ROWS; r++) EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.phrases[r])), kPhrases[r]);
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.phraseNumber)), "1");
    txtEditPhraseNext();
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.phrases[0])), "p5");
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.phraseNumber)), "2");
    txtEditPhrasePrev();
    txtEditPhrasePrev();
    EXPECT_EQ(txtEdit.phrasePage, 1) << "back from the first wraps to the second";
    EXPECT_EQ(heard(TXT_SND_PAGE), 3);
    sndInterimReset();
    post(EV_DECIDE);  // the phrase under the cursor
    EXPECT_EQ(text(), "p5");
    EXPECT_EQ(heard(TXT_SND_TYPED), 1);
    txtEditHideGrid();
    txtEditShowPage();
    EXPECT_FALSE(sprTextIsVisible(txtEditObjects.phrases[0])) << "no phrases without the grid";
    txtEditShowGrid(0);
    txtEditSetCharSet(0);
    EXPECT_FALSE(sprTextIsVisible(txtEditObjects.phrases[0])) << "no phrases on a key page";
    EXPECT_TRUE(sprTextIsVisible(txtEditObjects.keys[0]));
    // A phrase page without its table shows blanks.
    txtEditSetPageTable(TXT_EDIT_PHRASE_PAGE, nullptr);
    txtEditSetCharSet(TXT_EDIT_PHRASE_PAGE);
    EXPECT_EQ(std::string(sprTextGetString(txtEditObjects.phrases[0])), " ");
    txtEditSetCharSet(1);
    // The current tab is blue, a disabled one colour 4, the others colour 2.
    txtEditSetPageMask(1u << 0);
    uint8_t c[4], want[4];
    sprTextGetColour(txtEditObjects.tabs[0], c);
    mnGetColor(4, want);
    EXPECT_EQ(std::vector<uint8_t>(c, c + 4), std::vector<uint8_t>(want, want + 4));
    sprTextGetColour(txtEditObjects.tabs[1], c);
    EXPECT_EQ(std::vector<uint8_t>(c, c + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    txtEditClose();
    txtEditSetPageMask(0);
    txtEditSetPageTable(9, nullptr);  // the defaults again
    // The no-space modes blank the last three keys of rows 4 and 5.
    txtEditSetText(nullptr);
    open(5);
    for (int cell : {57, 58, 59, 71, 72, 73}) EXPECT_TRUE(txtEdit.blank[cell]) << cell;
    EXPECT_FALSE(txtEdit.blank[56]);
    EXPECT_FALSE(txtEdit.blank[74]);
    txtEditSetCharSet(3);
    txtInputPost(TXT_EV_PRESS, 'A', 0);
    EXPECT_EQ(txtEdit.page, 2u);
    EXPECT_EQ(text(), "a");
}

TEST_F(SoftKbd, PlacementSixPutsTheFieldAboveTheGrid) {
    float grid[4], field[4];
    ASSERT_TRUE(txtEditGetAnchors(6, grid, field));
    txtEditPlaceField(6);
    EXPECT_FLOAT_EQ(txtEdit.keyboardX, grid[0]);
    EXPECT_FLOAT_EQ(txtEdit.keyboardY, grid[1]);
    EXPECT_FLOAT_EQ(txtEdit.fieldX, grid[0] + 36.0f);
    EXPECT_FLOAT_EQ(txtEdit.fieldY, grid[1] - 24.0f + 4.0f);
    txtEditPlaceField(3);
    ASSERT_TRUE(txtEditGetAnchors(3, grid, field));
    EXPECT_FLOAT_EQ(txtEdit.fieldX, field[0] + 36.0f);
    EXPECT_FLOAT_EQ(txtEdit.fieldY, field[1] + 4.0f);
    EXPECT_EQ(txtEdit.fieldPlaced, 1u);
    EXPECT_GT(txtEdit.fieldW, 0.0f);
}

// The editor's nine layouts and its texts go with the reset, its input
// handler too; a new start builds them again.
TEST_F(SoftKbd, ResetDestroysEveryObjectAndRemovesTheHandler) {
    const int layouts = sprLayoutLiveCount(), texts = sprTextLiveCount();
    open();
    EXPECT_EQ(txtKeyState.handler, &txtEditOnInput);
    txtEditReset();
    EXPECT_EQ(sprLayoutLiveCount(), layouts - TXT_EDIT_LAYOUTS);
    EXPECT_LT(sprTextLiveCount(), texts - TXT_EDIT_CELLS);
    EXPECT_EQ(txtKeyState.handler, nullptr);
    EXPECT_EQ(txtEditObjects.field, nullptr);
    txtEditInit();
    EXPECT_EQ(sprLayoutLiveCount(), layouts);
    EXPECT_EQ(sprTextLiveCount(), texts);
}

TEST_F(SoftKbd, GridMovesWrapAndThePhrasePageHasThreeColumns) {
    open();
    post(TXT_EV_PAD_UP);
    EXPECT_EQ(txtEdit.gridRow, 4);
    post(TXT_EV_PAD_DOWN);
    EXPECT_EQ(txtEdit.gridRow, 0);
    post(TXT_EV_PAD_LEFT);
    EXPECT_EQ(txtEdit.gridCol, 0);
    post(TXT_EV_PAD_LEFT);
    EXPECT_EQ(txtEdit.gridCol, 16);
    post(TXT_EV_PAD_RIGHT);
    EXPECT_EQ(txtEdit.gridCol, 0);
    EXPECT_EQ(heard(TXT_SND_MOVE), 5);
    txtEditSetCharSet(TXT_EDIT_PHRASE_PAGE);
    const int right[] = {1, 16, 0}, left[] = {16, 1, 0};
    for (int want : right) {
        post(TXT_EV_PAD_RIGHT);
        EXPECT_EQ(txtEdit.gridCol, want);
    }
    for (int want : left) {
        post(TXT_EV_PAD_LEFT);
        EXPECT_EQ(txtEdit.gridCol, want);
    }
    // The cursor sits on the cell: a key column's step is its group's width.
    txtEditSetCharSet(0);
    moveTo(7, 2);
    SprRect a{}, b{};
    mnCmncsrGetRect(txtEditObjects.cursor, &a);
    post(TXT_EV_PAD_RIGHT);
    mnCmncsrGetRect(txtEditObjects.cursor, &b);
    EXPECT_GT(b.x, a.x);
    EXPECT_FLOAT_EQ(b.y, a.y);
    post(TXT_EV_PAD_DOWN);
    mnCmncsrGetRect(txtEditObjects.cursor, &a);
    EXPECT_FLOAT_EQ(a.y - b.y, 24.0f) << "one key row";
}

TEST_F(SoftKbd, APasswordShowsOneStarACharacterOnEveryPage) {
    open(0, 0, 0, 0, 1);
    txtEditInsert("abc");
    EXPECT_EQ(field(), "***");
    txtEditSetCharSet(2);
    txtEditInsert("\xC3\x89");
    EXPECT_EQ(field(), "****");
    EXPECT_EQ(text(), "abc\xC3\x89");
    // The caret follows the stars.
    float r[4];
    sprTextGetRect(txtEditObjects.caret, r);
    EXPECT_FLOAT_EQ(r[0], txtEdit.fieldX + float(txtTextWidth("****", 4)));
}

TEST_F(SoftKbd, TheCaretScrollsALongSingleLineOneCharacterAtATime) {
    open();
    std::string s(60, 'M');
    txtEditInsert(s.c_str());
    const int shown = txtUtf8Count(field().c_str());
    ASSERT_LT(shown, 60) << "the field is narrower than the text";
    EXPECT_GT(txtEdit.firstVisible, 0);
    txtEditHome();
    EXPECT_EQ(txtEdit.firstVisible, 0);
    for (int i = 0; i < 60; i++) txtEditCaretRight();
    const int first = txtEdit.firstVisible;
    txtEditCaretLeft();
    EXPECT_EQ(txtEdit.firstVisible, first) << "inside the field no scroll";
    // Left onto the first shown character shows one more before it.
    txtEdit.caretCol = first + 1;
    txtEditPlaceCaret();
    txtEditCaretLeft();
    EXPECT_EQ(txtEdit.caretCol, first);
    EXPECT_EQ(txtEdit.firstVisible, first - 1);
    // The left edge sound once a press, not on every repeat.
    txtEditHome();
    sndInterimReset();
    txtInputPost(19, 0, 0);
    txtInputPost(19, 0, 1);
    txtInputPost(19, 0, 1);
    EXPECT_EQ(heard(kRefused), 1);
}

TEST_F(SoftKbd, MultiLineWrapsAndRefusesAnEnterAtALineStartOrOnTheLastLine) {
    txtEditSetFieldRect(-200, -100, 100, 200);
    txtEditOpenMultiLine(0, 0, 0, 0);
    ASSERT_GE(txtEdit.visibleLines, 3);
    const int lines = txtEdit.visibleLines;
    txtEditHideGrid();
    EXPECT_EQ(txtEditEnter(), -1) << "at column 0";
    txtEditInsert("ab");
    EXPECT_EQ(txtEditEnter(), 0);
    EXPECT_EQ(text(), "ab\n");
    EXPECT_EQ(txtEdit.caretLine, 1);
    EXPECT_EQ(txtEdit.caretCol, 0);
    // A long word wraps at the field's width.
    std::string word(40, 'W');
    txtEditInsert(word.c_str());
    int32_t col = 0, line = 0;
    txtWrapPosition(txtEdit.text, int(txtEdit.fieldW), 3, &col, &line);
    EXPECT_EQ(line, 1);
    txtWrapPosition(txtEdit.text, int(txtEdit.fieldW), 3 + 39, &col, &line);
    EXPECT_GT(line, 1);
    EXPECT_LE(txtWrapLineCount(int(txtEdit.fieldW)), lines) << "what falls below the field is dropped";
    sprTextRelayout(txtEditObjects.field);
    EXPECT_EQ(sprTextLines, txtWrapLineCount(int(txtEdit.fieldW))) << "the field shows the caret's lines";
    EXPECT_EQ(txtWrapIndex(txtEdit.text, int(txtEdit.fieldW), 0, 1), 3);
    // Before an existing line break Enter is refused.
    txtEdit.caretLine = 0;
    txtEdit.caretCol = 2;
    EXPECT_EQ(txtEditEnter(), -1);
    // Before a line break and after it, with room for more lines.
    txtEditSetText("ab\ncd");
    txtEdit.caretLine = 0;
    txtEdit.caretCol = 2;
    EXPECT_EQ(txtEditEnter(), -1);
    EXPECT_EQ(text(), "ab\ncd");
    txtEdit.caretLine = 1;
    txtEdit.caretCol = 2;
    EXPECT_EQ(txtEditEnter(), 0);
    EXPECT_EQ(text(), "ab\ncd\n");
    EXPECT_EQ(txtEdit.result, TXT_EDIT_EDITING) << "Enter in a multi-line field breaks the line";
    // Right at the end of the text stays there, with the edge sound once.
    txtEditEnd();
    sndInterimReset();
    const int32_t endCol = txtEdit.caretCol, endLine = txtEdit.caretLine;
    EXPECT_EQ(txtEditCaretRight(), -1);
    EXPECT_EQ(txtEditCaretRight(), 0);
    EXPECT_EQ(txtEdit.caretCol, endCol);
    EXPECT_EQ(txtEdit.caretLine, endLine);
    EXPECT_EQ(heard(kRefused), 1);
    EXPECT_EQ(txtWrapIndex(txtEdit.text, int(txtEdit.fieldW), 0, 0), 0);
    EXPECT_EQ(txtWrapIndex(txtEdit.text, int(txtEdit.fieldW), 9, 0), 2) << "past a line's end: its line break";
    // With the grid hidden the pad's directions move the caret; each new
    // press of a direction may sound its edge once more.
    txtEditSetText("ab");
    txtEditHome();
    txtEdit.caretLine = 0;
    sndInterimReset();
    post(TXT_EV_PAD_LEFT, 0);
    post(TXT_EV_PAD_LEFT, 1);
    EXPECT_EQ(heard(kRefused), 1);
    post(TXT_EV_PAD_LEFT, 0);
    EXPECT_EQ(heard(kRefused), 2);
    post(TXT_EV_PAD_RIGHT, 0);
    EXPECT_EQ(txtEdit.caretCol, 1);
    EXPECT_EQ(txtEdit.gridCol, 1) << "the grid cursor stays";
    // OK finishes a multi-line field.
    txtEditOkCmd();
    EXPECT_EQ(txtEdit.result, TXT_EDIT_DONE);
}

TEST_F(SoftKbd, PcKeysRunTheirCommandsAndADeadKeyBeforeSpaceTypesTheAccent) {
    open();
    hostKeyboardSetLayoutIndex(TXT_LAYOUT_SPANISH);
    txtEditOnKey(222, 0);  // acute, pending
    txtEditOnKey(32, 0);
    EXPECT_EQ(text(), "\xC2\xB4");
    txtEditOnKey(222, 0);
    txtEditOnKey('E', 0);
    EXPECT_EQ(text(), "\xC2\xB4\xC3\xA9");
    txtEditOnKey(222, 0);
    txtEditOnKey('T', 0);
    EXPECT_EQ(text(), "\xC2\xB4\xC3\xA9\xC2\xB4t");
    txtEditOnKey(36, 0);  // Home
    EXPECT_EQ(txtEdit.caretCol, 0);
    txtEditOnKey(46, 0);  // Delete
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4t");
    txtEditOnKey(35, 0);  // End
    txtEditOnKey(8, 0);
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4");
    txtEditOnKey(106, 0);  // keypad *
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*");
    txtEditSetPageTable(TXT_EDIT_PHRASE_PAGE, nullptr);
    static const char* const kPhrases[TXT_EDIT_PHRASES] = {"Hi", "Bye"};
    txtEditSetPageTable(TXT_EDIT_PHRASE_PAGE, kPhrases);
    txtEditOnKey(113, 0);  // F2
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*Bye");
    txtEditOnKey(112, 0);  // F1
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*ByeHi");
    EXPECT_EQ(txtEditOnKey(114, 0), 0) << "F3: no phrase there";
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*ByeHi");
    EXPECT_EQ(txtEditInsert(""), 0) << "nothing to insert";
    EXPECT_EQ(txtEditOnKey(9, 0), 0) << "Tab does nothing";
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*ByeHi");
    // Shift with Left or Right leaves the caret.
    const int32_t at = txtEdit.caretCol;
    hostKeyboardKey(16, true);
    EXPECT_EQ(txtEditOnKey(37, 0), 0);
    hostKeyboardKey(16, false);
    EXPECT_EQ(txtEdit.caretCol, at);
    // An accent font 23 cannot show is dropped without a sound.
    ASSERT_EQ(txtFontHasGlyphs("A\xC3\xA9"), 1);
    ASSERT_EQ(txtFontHasGlyphs("\xEF\xBF\xA0"), 0) << "the full-width cent is not in the font";
    sndInterimReset();
    txtKeyState.deadKey = 0xA2;
    EXPECT_EQ(txtKeyFlushDead(), 0);
    EXPECT_EQ(txtKeyState.deadKey, 0);
    EXPECT_EQ(text(), "\xC3\xA9\xC2\xB4*ByeHi");
    EXPECT_EQ(heard(kRefused), 0);
    txtEditOnKey(27, 0);  // Esc
    EXPECT_EQ(txtEdit.result, TXT_EDIT_CANCELLED);
}

// The Japanese layout: kana under the kana lock (small with Shift, katakana
// on page 1), the kana-page key and the half-width key turn the pages.
TEST_F(SoftKbd, JapaneseKanaAndThePageKeys) {
    open();
    hostKeyboardSetLayoutIndex(TXT_LAYOUT_JAPANESE);
    txtEditSetKanaLock(1);
    txtEditOnKey('3', 0);  // a
    EXPECT_EQ(text(), "\xE3\x81\x82");
    hostKeyboardKey(16, true);
    txtEditOnKey('3', 0);  // small a
    txtEditOnKey('Q', 0);  // ta, which Shift leaves
    hostKeyboardKey(16, false);
    EXPECT_EQ(text(), "\xE3\x81\x82\xE3\x81\x81\xE3\x81\x9F");
    txtEditSetText(nullptr);
    txtEditSetCharSet(1);
    txtEditSetKanaLock(1);
    txtEditOnKey('3', 0);  // katakana a
    txtEditOnKey('J', 0);  // ma
    txtEditOnKey(221, 0);  // mu, whose katakana lies past the gap in the codes
    EXPECT_EQ(text(), "\xE3\x82\xA2\xE3\x83\x9E\xE3\x83\xA0");
    txtEditSetText(nullptr);
    txtEditSetKanaLock(0);
    txtEditOnKey(189, 0);  // "-" as the long vowel mark
    EXPECT_EQ(text(), "\xE3\x83\xBC");
    // 244 turns page 1 to page 2 and back to 0; 242 gives page 0, with Shift page 1.
    txtEditOnKey(244, 0);
    EXPECT_EQ(txtEdit.page, 2u);
    txtEditOnKey(244, 0);
    EXPECT_EQ(txtEdit.page, 0u);
    hostKeyboardKey(16, true);
    txtEditOnKey(242, 0);
    hostKeyboardKey(16, false);
    EXPECT_EQ(txtEdit.page, 1u);
    txtEditSetCharSet(3);
    txtEditOnKey(242, 0);
    EXPECT_EQ(txtEdit.page, 0u);
    txtEditSetCharSet(3);
    const std::string before = text();
    txtEditOnKey('A', 0);
    EXPECT_EQ(text(), before) << "the symbol page types nothing on this layout";
    // Elsewhere 244 is the grave-accent key.
    hostKeyboardSetLayoutIndex(TXT_LAYOUT_US);
    txtEditSetText(nullptr);
    txtEditOnKey(244, 0);
    EXPECT_EQ(text(), "`");
}

TEST_F(SoftKbd, KeyLabelsConvertFromWindows1252) {
    struct Case {
        const char* in;
        const char* out;
    } const kCases[] = {
        {"A", "A"}, {"\x80", "\xE2\x82\xAC"}, {"\xA3", "\xEF\xBF\xA1"}, {"\xA2", "\xEF\xBF\xA0"}, {"\xB7", "\xE3\x83\xBB"},
        {"\r", "\xEE\x82\xB7"}, {"\xFC", "\xC3\xBC"}, {"a\x81" "b", "a"}, {"\x9C", "\xC5\x93"},
    };
    for (const Case& c : kCases) {
        char out[16];
        txtCp1252ToUtf8(c.in, out, sizeof out);
        EXPECT_EQ(std::string(out), std::string(c.out)) << testing::PrintToString(std::string(c.in));
    }
    char tiny[3];
    txtCp1252ToUtf8("\xFC\xFC", tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny), "\xC3\xBC") << "never past the room given";
}

TEST_F(SoftKbd, TheDefaultPagesFollowTheTextLanguage) {
    struct Case {
        uint32_t language, page;
        int cell;
        const char* key;
    } const kCases[] = {
        {0, 0, 0, "A"},     {0, 0, 74, "\r"},     {0, 3, 12, "\xD7"},   {2, 1, 44, "\xDF"},   {2, 2, 44, " "},
        {9, 2, 56, "\xDF"}, {4, 1, 28, "\xA1"},   {4, 1, 29, "\xBF"},   {1, 2, 39, "\x8C"},   {1, 2, 53, "\x9F"},
        {3, 2, 30, "\xE0"}, {3, 1, 44, " "},      {1, 1, 74, "\r"},     {4, 2, 74, "\r"},
    };
    for (const Case& c : kCases) {
        const char* const* t = txtEditDefaultKeys(c.page, c.language);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(std::string(t[c.cell]), std::string(c.key)) << "language " << c.language << " page " << c.page << " cell " << c.cell;
    }
    EXPECT_EQ(txtEditDefaultKeys(4, 0), nullptr);
}

// Typed on the German layout through the keyboard's places, as the window
// would deliver the keys, and read back as UTF-8; then a name entered with
// pad moves on the grid.
TEST_F(SoftKbd, MullerTypedOnTheGermanLayoutThenANameEnteredOnTheGrid) {
    hostKeyboardSetLayoutIndex(TXT_LAYOUT_GERMAN);
    txtEditOpen(0, 0, 0, 16, 0, 1, nullptr);
    txtKeyClear();
    auto frame = [] {
        HostMsg m;
        while (hostPeekMessage(&m)) txtKeyOnMessage(m.message, m.wParam);
        hostFakeClock.nowNs += 16666667ull;
        return txtEditUpdate();
    };
    frame();
    // Usage codes: Shift, then the places of M, U-diaeresis, L, L, E, R.
    auto tap = [&](uint32_t usage, bool shift) {
        if (shift) hostHeadlessKey(225, true);
        frame();
        hostHeadlessKey(usage, true);
        frame();
        hostHeadlessKey(usage, false);
        frame();
        if (shift) hostHeadlessKey(225, false);
        frame();
    };
    tap(16, true);
    for (uint32_t u : {47u, 15u, 15u, 8u, 21u}) tap(u, false);
    char name[32];
    txtEditGetText(name, sizeof name);
    EXPECT_EQ(std::string(name), "M\xC3\xBCller");
    EXPECT_EQ(txtEditIsTyping(), 1);
    hostHeadlessKey(40, true);  // Enter
    frame();
    hostHeadlessKey(40, false);
    EXPECT_EQ(frame(), TXT_EDIT_DONE);
    txtEditClose();

    // With pad 0's buttons, read by the editor's own poll: decide shows the
    // grid if the keyboard hid it; "Ada" from page 0, then OK on the buttons.
    auto press = [](uint32_t buttons) {
        padRecords[0] = PadRecord{};
        padRecords[0].pressed = padRecords[0].repeat = buttons;
        txtEditUpdate();
        padRecords[0] = PadRecord{};
        return txtEditUpdate();
    };
    constexpr uint32_t kUp = 0x0010, kRight = 0x0020, kDown = 0x0040, kLeft = 0x0080, kDecide = 0x4000;
    auto padTo = [&](int col, int row) {
        while (txtEdit.gridRow != row) press(txtEdit.gridRow < row ? kDown : kUp);
        while (txtEdit.gridCol != col) press(kRight);
    };
    txtEditSetText(nullptr);
    txtEditOpen(0, 0, 0, 16, 0, 1, nullptr);
    if (!(txtEdit.flags & TXT_EDIT_GRID_SHOWN)) press(kDecide);
    ASSERT_TRUE(txtEdit.flags & TXT_EDIT_GRID_SHOWN);
    press(kDecide);  // "A" under the cursor at column 1, row 0
    padTo(4, 2);     // "d"
    press(kDecide);
    for (int i = 0; i < 3; i++) press(kLeft);  // "a"
    press(kDecide);
    padTo(TXT_EDIT_BUTTON_COLUMN, 0);  // OK
    EXPECT_EQ(press(kDecide), TXT_EDIT_DONE);
    txtEditGetText(name, sizeof name);
    EXPECT_STREQ(name, "Ada");
}

}  // namespace

namespace {

// The keyboard's files come through the file queues from the data folder's
// archives: its layout pack, its texts of language row 25 and its texture
// pack of menu data row 240; unloading lets them go.
TEST(SoftKbdLoad, ItsThreeFilesArriveThroughTheQueuesAndGoOnUnload) {
    C9Files files;
    files[TXT_EDIT_LAYOUT] = uiLayoutPackFile(uiLayoutPacks()[0]);
    files[mnLangFileId(TXT_EDIT_TEXT_ROW)] = uiTextPack(TXT_EDIT_TEXT_ROW, 0);
    PackBytes textures;
    std::string why;
    ASSERT_TRUE(uiMenuRowPack(TXT_EDIT_TEXTURE_ROW, "/usr/share/fonts/truetype", textures, why)) << why;
    files[mnMenuFileId(TXT_EDIT_TEXTURE_ROW)] = textures;
    c9MountMenuFiles(files);
    mnCoreInit();
    txtEditLoadReset();
    int polls = 0;
    while (!txtEditLoad() && polls < 1000) polls += c9RunQueue(1);
    EXPECT_LT(polls, 1000) << "the load ends";
    EXPECT_GT(polls, 0) << "the files were not at hand at once";
    EXPECT_EQ(txtEdit.loadStep, 0u);
    EXPECT_NE(sprLayoutDefFind(sprLayoutPackMemberId(TXT_EDIT_LAYOUT, 0)), nullptr);
    ASSERT_NE(sprTextGet(0x1f60006), nullptr);
    EXPECT_EQ(std::string(sprTextGet(0x1f60006)), "OK");
    EXPECT_NE(sprTexPackFind(mnMenuFileId(TXT_EDIT_TEXTURE_ROW)), nullptr);
    txtEditUnload();
    EXPECT_EQ(sprLayoutPackFind(TXT_EDIT_LAYOUT), nullptr);
    EXPECT_EQ(sprTextGet(0x1f60006), nullptr);
    EXPECT_EQ(sprTexPackFind(mnMenuFileId(TXT_EDIT_TEXTURE_ROW)), nullptr);
    sprLayoutReset();
    sprResPackReset();
}

}  // namespace
