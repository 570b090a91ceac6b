// The competition rules screen driven through the pad-command words: its
// rows and defaults, the level range by unlock or competition flag, the
// locked rows, the load from a running competition, what leaving and
// applying write, and the kept defaults of the next opening.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/optlist.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/support.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "modes/competition/rules.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/easyhelp.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Byte offset of the 32-bit settings word inside the competition's mode block.
constexpr uint32_t kSettingsWordAt = CMP_SETTINGS_WORD_AT;

// Drives the real screen step with made-up pad words and looks at the list, the settings word and
// the option bytes. Two static buffers stand for the database block and the competition block, so
// a test can set a field before the screen opens and read it back after it closes.
class CompRules : public ::testing::Test {
protected:
    // Starts each test from the main menu with no unlocks, zeroed options and no competition
    // block. Tests that need a competition attach modeBlock themselves. cmpRulesReset is needed
    // because applied rows are kept as defaults and would otherwise carry over from an earlier
    // test.
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, OPT_LAYOUT}));
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The old pointer is kept before the swap, so TearDown can hand the database block back.
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        std::memset(modeBlock, 0, sizeof modeBlock);
        cmpInterimSetModeBlock(nullptr);
        mtGameModeWord = 1;
        mmMenuPad = 0;
        cmpRulesReset();
        // The screen's words come from the generated packs.
        std::set<int> registered;
        packs.clear();
        // Several text groups can lie in one language row, so the set lets each row's pack be
        // built and registered once, under its own id.
        for (const UiTextGroupRow& g : uiGroups()) {
            if (!registered.insert(g.langRow).second) continue;
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    // A member and not a local of SetUp, so that the registered bytes stay alive for the whole
    // test.
    std::vector<PackBytes> packs;
    // The list is freed first and the layouts are reset last. The block pointer is put back here
    // as well, which covers a test that pointed it elsewhere.
    void TearDown() override {
        mmOptListFree(&rulesList);
        cmpRulesReset();
        cmpInterimSetModeBlock(nullptr);
        dbBlocks.block[0] = saved;
        mtGameModeWord = 0;
        sprLayoutReset();
    }
    // Copied with memcpy because the offset lies in a byte array, where reading through a uint32_t
    // pointer would break the aliasing rules.
    static uint32_t settingsWord() {
        uint32_t w;
        std::memcpy(&w, modeBlock + kSettingsWordAt, 4);
        return w;
    }
    static void setSettingsWord(uint32_t w) { std::memcpy(modeBlock + kSettingsWordAt, &w, 4); }
    static uint8_t* O() { return dbGetGameOptions(); }
    static OptionItem& item(int k) { return rulesList.items[k]; }
    // One frame of play: the press is set, the screen steps once, then the fade steps. Both pad
    // words are cleared at the end, so a press lasts a single frame. Without the fade step the
    // screen would wait on its cover and never reach state 2 or give an answer.
    static int frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const int r = cmpRulesScreenStep();
        sysFadeStep();  // the draw list's fade, which the black cover waits on
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // The first frame takes the state from 0 to 1, and up to 40 more uncover the screen to state
    // 2, where tests start pressing. A failed ASSERT here leaves only this helper; the calling
    // test goes on.
    static void open() {
        ASSERT_EQ(frame(), 0) << "open: no answer yet";
        ASSERT_EQ(rulesState, 1) << "then the screen is uncovered";
        for (int i = 0; i < 40 && rulesState != 2; i++) ASSERT_EQ(frame(), 0) << "uncovering: no answer yet";
        ASSERT_EQ(rulesState, 2);
    }
    // Presses down only, at most 30 times, so a cursor that gets stuck fails the ASSERT and does
    // not loop forever.
    static void cursorTo(int r) {
        for (int i = 0; i < 30 && rulesList.row != r; i++) frame(MDSL_DOWN);
        ASSERT_EQ(rulesList.row, r);
    }
    // Back or confirm on row 0, then the frames of the cover until the answer.
    static int leave(uint32_t button) {
        // The cursor must be on row 0 first, since confirm on another row only jumps back there.
        // The press itself starts the cover, so its answer is dropped and the exit code is awaited
        // for up to 200 frames. A result of 0 means the screen never left.
        for (int i = 0; i < 30 && rulesList.row != 0; i++) frame(MDSL_UP);
        frame(0, button);
        int r = 0;
        for (int i = 0; i < 200 && !r; i++) r = frame();
        return r;
    }
    // Row 0 has no value text, so row r uses part r - 1 and r must be at least 1. A missing part
    // or string reads as empty, which makes a comparison fail without a crash.
    static std::string valueText(int r) {
        LayoutPart* p = mmTextParts[MM_TEXT_VALUE0 + r - 1];
        const char* t = p ? sprTextGetString(sprLayoutPartText(p)) : nullptr;
        return t ? t : "";
    }
    // Static so that the static helpers can reach them. They are shared by all tests of the
    // fixture, which is why SetUp clears both.
    static uint8_t block0[1024];
    static uint8_t modeBlock[CMP_MODE_BLOCK_BYTES];
    uint8_t* saved = nullptr;
};
uint8_t CompRules::block0[1024];
uint8_t CompRules::modeBlock[CMP_MODE_BLOCK_BYTES];

// The nine rows as a fresh program opens them from the main menu.
TEST_F(CompRules, FreshDefaultsFillTheNineRows) {
    // Each entry is the starting value, the range and whether the row wraps. The level row, for
    // example, starts at 2 in 0 to 4 and is the one row with a choice that stops at its ends.
    struct Row {
        int value, min, max, wraps;
    } const kRows[RULES_ROWS] = {{0, 0, 0, 0}, {2, 0, 2, 1}, {1, 0, 5, 1}, {2, 0, 4, 0}, {0, 0, 1, 1},
                                 {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 0, 8, 1}, {0, 0, 1, 1}};
    // Unlocks 4 and 13 free the last switch and the ball row, so every row can be expected
    // unlocked. Unlock 11 stays off, which keeps the level's highest value at 4.
    for (int f : {4, 13}) mmSetExtraUnlocked(f, 1);
    cmpRulesInitRows();
    for (int k = 0; k < RULES_ROWS; k++) {
        EXPECT_EQ(item(k).used, 1) << "row " << k << " shown from its default";
        EXPECT_EQ(item(k).committedMax, kRows[k].max) << "row " << k;
        EXPECT_EQ(item(k).wrap, kRows[k].wraps) << "row " << k;
    }
    // Building the rows sets their ranges and defaults; loading then fills in the current values.
    // The checks before this call look only at what the first step provides.
    cmpRulesLoadCurrent();
    for (int k = 0; k < RULES_ROWS; k++) {
        const OptionItem& it = item(k);
        EXPECT_EQ(it.committedValue, kRows[k].value) << "row " << k;
        EXPECT_EQ(it.value, kRows[k].value) << "row " << k;
        EXPECT_EQ(it.min, kRows[k].min) << "row " << k;
        EXPECT_EQ(it.max, kRows[k].max) << "row " << k;
        EXPECT_EQ(it.wrap, kRows[k].wraps) << "row " << k;
        EXPECT_EQ(it.locked, 0) << "row " << k;
        EXPECT_EQ(it.used, 1) << "row " << k;
    }
    for (int k = RULES_ROWS; k < OPT_ITEMS; k++) EXPECT_EQ(item(k).used, 0) << "row " << k;
    EXPECT_FLOAT_EQ(rulesList.usedCount, 9.0f);
    // Outside the main menu the closing row names the competition menus' title.
    sysModeSet(0, SYS_MODE_7_MENU);
    cmpRulesInitRows();
    EXPECT_EQ(item(RULES_0_CLOSE).committedValue, 1);
}

// Every cell of the help table: a row's help up to its last value, 0 past it.
TEST_F(CompRules, HelpTableFillsEachRowUpToItsLastValue) {
    // The last value with help is not always the row's highest value. The level row has help up to
    // 5 although its range ends at 4 without unlock 11, and the ball's value 8 has a help text of
    // its own, handled apart in the loop.
    struct Row {
        uint32_t help;
        int last;
    } const kRows[RULES_ROWS] = {{0xc80026, 1}, {0xca0091, 2}, {0xca0021, 5}, {0xca0022, 5}, {0xca0076, 1},
                                 {0xca0044, 1}, {0xca0040, 1}, {0xca0075, 7}, {0xca003f, 1}};
    for (int r = 0; r < RULES_ROWS; r++)
        for (int v = 0; v < RULES_HELP_VALUES; v++) {
            const uint32_t want = r == RULES_7_BALL && v == 8 ? 0xca0071u : v <= kRows[r].last ? kRows[r].help : 0u;
            EXPECT_EQ(cmpRulesHelp(r, v), want) << "row " << r << " value " << v;
        }
}

// The value texts of each row, one per value.
TEST_F(CompRules, ChoiceListsByRow) {
    const std::vector<uint32_t> kLists[RULES_ROWS] = {
        {0x200e4, 0x6c0019},
        {0x6c000b, 0x6c000a, 0x200e0},
        {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010},
        {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028},
        {0x2008f, 0x20090},
        {0x6c000b, 0x6c000a},
        {0x6c000b, 0x6c000a},
        {0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec, 0x200ed, 0x200c5, 0x200c6, 0x200b4},
        {0x6c000b, 0x6c000a},
    };
    // The count is asserted before the entries are compared, because the loop indexes the returned
    // array and a shorter list would be read past its end. The level row shows its five-entry list
    // here, as no unlock is set.
    for (int r = 0; r < RULES_ROWS; r++) {
        ASSERT_EQ(cmpRulesChoiceCount(r), int(kLists[r].size())) << "row " << r;
        const uint32_t* c = cmpRulesChoices(r);
        ASSERT_NE(c, nullptr);
        for (size_t v = 0; v < kLists[r].size(); v++) EXPECT_EQ(c[v], kLists[r][v]) << "row " << r << " value " << v;
    }
    EXPECT_EQ(cmpRulesChoices(-1), nullptr);
    EXPECT_EQ(cmpRulesChoices(RULES_ROWS), nullptr);
    EXPECT_EQ(cmpRulesChoiceCount(RULES_ROWS), 0);
}

// Spot checks written out as plain numbers, including what the loop above cannot reach: a negative
// row or value, row 9 and value 9 all have to answer 0.
TEST_F(CompRules, HelpTableByRowAndValue) {
    struct Case {
        int row, value;
        uint32_t help;
    } const kCases[] = {{0, 0, 0xc80026}, {1, 2, 0xca0091}, {1, 3, 0},        {2, 5, 0xca0021}, {2, 6, 0},
                        {3, 5, 0xca0022}, {4, 1, 0xca0076}, {4, 2, 0},        {5, 0, 0xca0044}, {6, 1, 0xca0040},
                        {7, 7, 0xca0075}, {7, 8, 0xca0071}, {8, 1, 0xca003f}, {8, 2, 0},        {9, 0, 0},
                        {-1, 0, 0},       {7, 9, 0},        {7, -1, 0}};
    for (const Case& c : kCases) EXPECT_EQ(cmpRulesHelp(c.row, c.value), c.help) << "row " << c.row << " value " << c.value;
}

// Five levels without unlock 11 (stopping at the ends), six with it; outside
// the main menu the competition's flag decides.
TEST_F(CompRules, LevelRowOffersFiveOrSixChoices) {
    // Unlock and flag are set against each other in every case, so a screen that reads the wrong
    // one for its mode gets the opposite count.
    struct Case {
        uint32_t mode;
        int unlock11, flag;
        int max, choices;
    } const kCases[] = {
        {SYS_MODE_4_MAIN_MENU, 0, 1, 4, 5},
        {SYS_MODE_4_MAIN_MENU, 1, 0, 5, 6},
        {SYS_MODE_7_MENU, 1, 0, 4, 5},
        {SYS_MODE_7_MENU, 0, 1, 5, 6},
    };
    cmpInterimSetModeBlock(modeBlock);
    for (const Case& c : kCases) {
        sysModeSet(0, c.mode);
        mmSetExtraUnlocked(11, c.unlock11);
        // The competition's flag is bit 6 of byte 24 in the block. It is rewritten for each case,
        // so no setting is left from the one before.
        modeBlock[12 + 12] = uint8_t(c.flag << 6);
        cmpRulesInitRows();
        cmpRulesLoadCurrent();
        EXPECT_EQ(item(RULES_3_LEVEL).max, c.max) << "mode " << c.mode << " unlock " << c.unlock11;
        EXPECT_EQ(cmpRulesChoiceCount(RULES_3_LEVEL), c.choices);
        // The six-level row has a list of its own with a different first text, so the sixth level
        // is not simply added to the five-level list.
        EXPECT_EQ(cmpRulesChoices(RULES_3_LEVEL)[0], c.choices == 6 ? 0x12c004au : 0x12c0024u);
        EXPECT_EQ(item(RULES_3_LEVEL).wrap, 0);
    }
    // On the list the five-level row stops at its last value.
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    // The last case left the competition menus selected. The flag is still on in the block, but
    // the main menu goes by the unlock, which is off.
    mmSetExtraUnlocked(11, 0);
    open();
    cursorTo(RULES_3_LEVEL);
    // From the default of 2, two presses reach 4 and the other four change nothing. With no higher
    // value left, only the left arrow is shown.
    for (int i = 0; i < 6; i++) frame(MDSL_RIGHT);
    EXPECT_EQ(item(RULES_3_LEVEL).value, 4);
    EXPECT_EQ(mmOptListArrowsShown(&rulesList), uint32_t(OPT_ARROW_LEFT));
}

// The ball row without unlock 13 and the last switch without unlock 4 are
// shown but cannot change, and show no arrows.
TEST_F(CompRules, LockedRowsWithoutTheirUnlocks) {
    // The block is zeroed, so both unlocks are missing. The label index is one less than the row,
    // because row 0 has no entry in that list.
    open();
    EXPECT_EQ(item(RULES_7_BALL).locked, 1);
    EXPECT_EQ(item(RULES_8_OPTION2).locked, 1);
    EXPECT_EQ(item(RULES_7_BALL).used, 1);
    EXPECT_EQ(mmOptListLabelShown(&rulesList, RULES_7_BALL - 1), 1);
    EXPECT_EQ(item(RULES_6_KITS).locked, 0);
    // The rows take their locks when the screen opens, so the list is freed and the state reset
    // before opening again with unlock 13 set.
    mmOptListFree(&rulesList);
    cmpRulesReset();
    mmSetExtraUnlocked(13, 1);
    open();
    EXPECT_EQ(item(RULES_7_BALL).locked, 0);
    EXPECT_EQ(item(RULES_8_OPTION2).locked, 1);
    cursorTo(RULES_7_BALL);
    EXPECT_EQ(mmOptListArrowsShown(&rulesList), uint32_t(OPT_ARROW_LEFT | OPT_ARROW_RIGHT));
    // The ball row starts at 0, so one press to the left goes round to its last value, 8.
    frame(MDSL_LEFT);
    EXPECT_EQ(item(RULES_7_BALL).value, 8) << "the ball row wraps";
    EXPECT_TRUE(sprLayoutIsVisible(rulesList.slots[OPT_SLOT_BALL])) << "the ball's picture beside its row";
    frame(MDSL_UP);
    EXPECT_FALSE(sprLayoutIsVisible(rulesList.slots[OPT_SLOT_BALL])) << "off its row the picture goes";
}

// From the competition menus every row starts from the competition's fields.
TEST_F(CompRules, CompetitionMenusLoadTheSettingsWordAndOptions) {
    sysModeSet(0, SYS_MODE_7_MENU);
    cmpInterimSetModeBlock(modeBlock);
    // extra 1, match time 4, level 3, groups 1, switch 8 on, kits off.
    setSettingsWord(1u << 23 | 4u | 3u << 3 | 1u << 26 | 1u << 8);
    // The ball row and the last switch load from option bytes 1 and 2, not from the settings word:
    // bits 14 to 17 of the word are 0 here, yet the ball row must read 6.
    O()[1] = 6;
    O()[2] = 1;
    cmpRulesInitRows();
    cmpRulesLoadCurrent();
    const int kWant[RULES_ROWS] = {1, 1, 4, 3, 1, 1, 0, 6, 1};
    for (int k = 0; k < RULES_ROWS; k++) {
        EXPECT_EQ(item(k).value, kWant[k]) << "row " << k;
        EXPECT_EQ(item(k).committedValue, kWant[k]) << "row " << k;
    }
    // Without a competition block the rows read 0, and without the game
    // options the two option rows too.
    cmpInterimSetModeBlock(nullptr);
    // Taking the database block away removes the game options and the unlocks together. Loading
    // must then give 0 and not follow a null pointer.
    dbBlocks.block[0] = nullptr;
    cmpRulesInitRows();
    cmpRulesLoadCurrent();
    EXPECT_EQ(item(RULES_2_MATCH_TIME).value, 0);
    EXPECT_EQ(item(RULES_1_EXTRA).value, 0);
    EXPECT_EQ(item(RULES_7_BALL).value, 0);
    EXPECT_EQ(item(RULES_8_OPTION2).value, 0);
    dbBlocks.block[0] = block0;
}

// The competition block is attached although nothing should be written, so a stray write would be
// seen. The pattern 0xa5a5a5a5 mixes set and clear bits, so that both setting and clearing can
// show. The match time is really changed from 1 to 2 first, otherwise there would be nothing to
// discard.
TEST_F(CompRules, BackWritesNothingAndKeepsTheDefaults) {
    cmpInterimSetModeBlock(modeBlock);
    setSettingsWord(0xa5a5a5a5u);
    O()[1] = 3;
    open();
    cursorTo(RULES_2_MATCH_TIME);
    frame(MDSL_RIGHT);
    ASSERT_EQ(item(RULES_2_MATCH_TIME).value, 2);
    EXPECT_EQ(leave(MDSL_BACK), RULES_EXIT_BACK);
    EXPECT_EQ(rulesState, 0) << "ready for the next opening";
    EXPECT_EQ(settingsWord(), 0xa5a5a5a5u);
    EXPECT_EQ(O()[1], 3);
    EXPECT_EQ(rulesDefaultRows[RULES_2_MATCH_TIME].committedValue, 1);
}

// Applying writes every field into its bits, leaving the other bits, and
// the next opening from the main menu starts from the applied rows.
TEST_F(CompRules, ApplyWritesTheFieldsAndTheNextOpeningStartsFromThem) {
    // Unlock 11 is needed because the test raises the level to 5, and 4 and 13 because locked rows
    // would ignore the presses.
    for (int f : {4, 11, 13}) mmSetExtraUnlocked(f, 1);
    cmpInterimSetModeBlock(modeBlock);
    // Bits 6, 9 and 31 belong to none of the fields written here. The field at 23 starts at 7, so
    // storing 1 has to clear its upper two bits and not merely add to them.
    constexpr uint32_t kOtherBits = 1u << 6 | 1u << 9 | 1u << 31;
    setSettingsWord(kOtherBits | 7u << 23);
    open();
    struct Step {
        int row, presses;
        uint32_t dir;
    } const kSteps[] = {{1, 2, MDSL_RIGHT}, {2, 3, MDSL_RIGHT}, {3, 3, MDSL_RIGHT}, {4, 1, MDSL_RIGHT},
                        {5, 1, MDSL_RIGHT}, {6, 1, MDSL_RIGHT}, {7, 2, MDSL_LEFT},  {8, 1, MDSL_RIGHT}};
    // Rows are visited in rising order because cursorTo moves down. Some rows wrap on the way: row
    // 1 goes 2, 0, 1 with two presses, row 6 goes 1, 0, and the ball row goes 0, 8, 7 to the left.
    // Row 3 stops at 2 + 3 = 5.
    for (const Step& s : kSteps) {
        cursorTo(s.row);
        for (int i = 0; i < s.presses; i++) frame(s.dir);
    }
    const int kWant[RULES_ROWS] = {0, 1, 4, 5, 1, 1, 0, 7, 1};
    for (int k = 1; k < RULES_ROWS; k++) ASSERT_EQ(item(k).value, kWant[k]) << "row " << k;
    EXPECT_EQ(leave(MDSL_CONFIRM), RULES_EXIT_APPLY);
    // The ball choice ends up in two places, bits 14 to 17 of the word and option byte 1, and the
    // two have to agree.
    const uint32_t w = settingsWord();
    EXPECT_EQ(w & 7u, 4u);
    EXPECT_EQ(w >> 3 & 7u, 5u);
    EXPECT_EQ(w >> 8 & 1u, 1u);
    EXPECT_EQ(w >> 12 & 1u, 0u);
    EXPECT_EQ(w >> 13 & 1u, 1u);
    EXPECT_EQ(w >> 14 & 15u, 7u);
    EXPECT_EQ(w >> 23 & 7u, 1u) << "the old field replaced";
    EXPECT_EQ(w >> 26 & 1u, 1u);
    EXPECT_EQ(w & kOtherBits, kOtherBits) << "bits of other fields stay";
    EXPECT_EQ(O()[1], 7);
    EXPECT_EQ(O()[2], 1);
    for (int k = 1; k < RULES_ROWS; k++) EXPECT_EQ(rulesDefaultRows[k].committedValue, kWant[k]) << "row " << k;
    EXPECT_EQ(rulesDefaultRows[RULES_3_LEVEL].committedMax, 5);
    // The next opening from the main menu offers them, the competition aside.
    setSettingsWord(0);
    // The settings word was just cleared, so match time 4 or level 5 can only come from the rows
    // kept when the last visit was applied.
    open();
    for (int k = 1; k < RULES_ROWS; k++) EXPECT_EQ(item(k).value, kWant[k]) << "row " << k;
}

// Cursor moves ask for the cursor's redraw, value changes for the values';
// the redraw clears the word and the help follows the cursor's row and value.
TEST_F(CompRules, InputCodesAskForTheirRedrawAndTheHelpFollows) {
    // Input and redraw are called one by one from here on. A whole screen step would run both and
    // clear the redraw word before it could be checked.
    open();
    mdslDirRepeat[0] = MDSL_DOWN;
    EXPECT_EQ(cmpRulesInput(), 0);
    EXPECT_EQ(rulesRedrawFlags, uint32_t(RULES_REDRAW_CURSOR));
    mdslDirRepeat[0] = MDSL_RIGHT;
    // Cleared by hand because no redraw has run since the cursor moved; its flag would otherwise
    // still be in the word beside the new one.
    rulesRedrawFlags = 0;
    EXPECT_EQ(cmpRulesInput(), 0);
    EXPECT_EQ(rulesRedrawFlags, uint32_t(RULES_REDRAW_VALUES));
    mdslDirRepeat[0] = 0;
    cmpRulesRedraw();
    EXPECT_EQ(rulesRedrawFlags, 0u);
    EXPECT_EQ(rulesList.row, 1);
    EXPECT_EQ(item(1).value, 0) << "row 1 wrapped from 2 to 0";
    // Value 0 of row 1 is the first entry of that row's choice list, 0x6c000b. The screen text is
    // compared with the same id looked up directly.
    EXPECT_EQ(valueText(1), sprTextGet(TextId(0x6c000b)));
    EXPECT_STREQ(mnEasyHelp.text, sprTextGet(TextId(0xca0091)));
    // Confirm on a row returns to row 0 without leaving.
    mdslButton[0] = MDSL_CONFIRM;
    EXPECT_EQ(cmpRulesInput(), 0);
    EXPECT_EQ(rulesList.row, 0);
    EXPECT_EQ(rulesRedrawFlags, uint32_t(RULES_REDRAW_CURSOR));
    // The cursor is on row 0 now, so both buttons answer with their exit codes. The same confirm
    // press only moved the cursor a moment ago.
    mdslButton[0] = MDSL_BACK;
    EXPECT_EQ(cmpRulesInput(), int(RULES_EXIT_BACK));
    mdslButton[0] = MDSL_CONFIRM;
    EXPECT_EQ(cmpRulesInput(), int(RULES_EXIT_APPLY));
    mdslButton[0] = 0;
}

// The accessors of the settings word replace exactly their field.
TEST_F(CompRules, SettingsWordAccessorsReplaceTheirFieldOnly) {
    // Each case pairs a getter and a setter with the place of their field. Shift 23 with width 3,
    // for example, gives the mask 7 << 23 = 0x3800000.
    struct Case {
        int (*get)();
        void (*set)(int);
        int shift, width;
    } const kCases[] = {{cmpGetRuleBits0to2, cmpSetRuleBits0to2, 0, 3},   {cmpGetRuleBits3to5, cmpSetRuleBits3to5, 3, 3},
                        {cmpGetRuleBit8, cmpSetRuleBit8, 8, 1},           {cmpGetRuleBit12, cmpSetRuleBit12, 12, 1},
                        {cmpGetRuleBits23to25, cmpSetRuleBits23to25, 23, 3}, {cmpGetRuleBit26, cmpSetRuleBit26, 26, 1}};
    cmpInterimSetModeBlock(modeBlock);
    for (const Case& c : kCases) {
        const uint32_t field = ((1u << c.width) - 1) << c.shift;
        // Writing 0 into a word of all ones shows any bit cleared outside the field; writing 0xff
        // into an empty word shows any bit set outside it. A three-bit field keeps 0xff & 7 = 7.
        setSettingsWord(0xffffffffu);
        c.set(0);
        EXPECT_EQ(settingsWord(), ~field) << "shift " << c.shift;
        EXPECT_EQ(c.get(), 0);
        setSettingsWord(0);
        c.set(0xff);
        EXPECT_EQ(settingsWord(), field) << "a value past the field is cut to it";
        EXPECT_EQ(c.get(), (1 << c.width) - 1);
    }
    setSettingsWord(0);
    // The ball choice has four bits, so 9 fits although the row stops at 8. With bit 13 directly
    // below it the word becomes 0x24000 + 0x2000 = 0x26000, which shows that neither setter
    // disturbs the other.
    cmpSetBallChoice(9);
    cmpSetRuleBit13(1);
    EXPECT_EQ(settingsWord(), 9u << 14 | 1u << 13);
    cmpInterimSetModeBlock(nullptr);
    cmpSetRuleBits0to2(3);
    EXPECT_EQ(cmpGetRuleBits0to2(), 0) << "no block: nothing is kept";
}

}  // namespace
