// The competition rules screen driven through the pad-command words: the
// prize row in the competition menus, the level row's range, the choice
// dialog after a confirm in the main menu, and the template a back keeps.
#include <gtest/gtest.h>

#include "ui/font.h"
#include "ui/ui.h"

#include "ui/dialog.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/comprules.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "modes/competition/competition.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/nowloading.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Fixture that runs the screen one call at a time: a test writes a direction or button word, steps
// the screen, then reads the shared list, state and template the screen leaves behind. Game mode,
// unlock bits and argument are set before open(), since the tests read rows and locks only from an
// opened list. Between two visits in one test the list is freed and the screen reset, then opened
// again.
class CompRules : public ::testing::Test {
protected:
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
        // The real block pointer is kept so that TearDown can put it back; the test block stands
        // in only while a test runs.
        saved = dbBlocks.block[0];
        // The block is static and outlives a single test, so without this clear an unlock set by
        // one test would still be there in the next.
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        mmMenuPad = 0;
        mmCompRulesReset();
        cmpInterimSetModeBlock(nullptr);
        cmpClearModeBlock();
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mmOptListFree(&mmCompRulesList);
        mmCompRulesReset();
        cmpInterimSetModeBlock(nullptr);
        sprLayoutReset();
    }
    uint8_t* saved = nullptr;
    static uint8_t block0[1024];
    // Sets one unlock flag in the test block. The table turns the flag number into a bit position:
    // flag 17 is bit 15, so byte 1 gets 0x80, and flag 11 is bit 6, so byte 0 gets 0x40. The flag
    // must be 0 to 17, and the OR keeps flags set earlier.
    static void unlock(int flag) {
        constexpr uint8_t kBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
        block0[kBit[flag] / 8] = uint8_t(block0[kBit[flag] / 8] | 1 << (kBit[flag] % 8));
    }
    uint32_t argument = 0;
    // One screen step with the given pad words. They are cleared again afterwards, so a press
    // lasts a single frame. The result is 0 while the screen is open, 1 after a back and 2 after a
    // confirm.
    uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmCompRulesScreen(argument);
        sysFadeStep();
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // Steps idle frames until the list state is reached, 60 at most, so a screen that never opens
    // fails the test instead of hanging it. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void open() {
        ASSERT_EQ(frame(), 0u);
        for (int i = 0; i < 60 && mmCompRulesState != CR_2_LIST; i++) frame();
        ASSERT_EQ(mmCompRulesState, CR_2_LIST);
    }
    static OptionItem& item(int k) { return mmCompRulesList.items[k]; }
    // Only presses down, so tests visit records from the top towards the bottom. The limit of 30
    // presses turns a record that cannot be reached into a failure.
    void cursorTo(int record) {
        for (int i = 0; i < 30 && mmCompRulesList.row != record; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmCompRulesList.row, record);
    }
    // Idles until the screen answers. After 200 frames without an answer it returns 0, which
    // matches neither back nor confirm and so fails the caller's check.
    uint32_t runOut() {
        uint32_t r = 0;
        for (int i = 0; i < 200 && !r; i++) r = frame();
        return r;
    }
};
uint8_t CompRules::block0[1024];

TEST_F(CompRules, InTheCompetitionMenusThePrizeRowShowsTheAmountAndCannotChange) {
    sysModeSet(0, SYS_MODE_7_MENU);
    struct Case {
        int index;
        const char* shown;
    };
    // With the prize unlock given, the lock seen below can come only from the competition menus
    // and not from a missing unlock.
    unlock(17);
    // The row's own range is 0 to 4. Index 7 lies past it and still has to show an amount, 10000.
    const Case kCases[] = {{1, "8000"}, {4, "50000"}, {7, "10000"}};
    for (const Case& c : kCases) {
        cmpSetPrizeMoney(c.index);
        mmCompRulesReset();
        open();
        EXPECT_TRUE(item(CR_2_PRIZE).locked);
        char text[16];
        mmCompRulesValueText(CR_2_PRIZE, text, sizeof text);
        EXPECT_STREQ(text, c.shown) << "index " << c.index;
        EXPECT_EQ(item(0).value, 1) << "the competition menus' title";
        mmOptListFree(&mmCompRulesList);
    }
    // 12345 matches no prize, and the answer is 5, one past the row's last index 4.
    EXPECT_EQ(mmCompRulesPrizeIndex(12345), 5) << "an amount outside the five";
}

TEST_F(CompRules, WithoutTheSixLevelUnlockTheLevelRowOffersFiveAndStops) {
    open();
    EXPECT_EQ(item(CR_4_LEVEL).max, 4);
    EXPECT_TRUE(item(CR_2_PRIZE).locked) << "no prize unlock";
    char text[16];
    mmCompRulesValueText(CR_2_PRIZE, text, sizeof text);
    EXPECT_STREQ(text, "  -");
    cursorTo(CR_4_LEVEL);
    // The level starts at 2, so five presses go 3, 4 and then stay at 4: the row does not wrap.
    for (int i = 0; i < 5; i++) frame(MDSL_RIGHT);
    EXPECT_EQ(item(CR_4_LEVEL).value, 4);
    mmOptListFree(&mmCompRulesList);
    mmCompRulesReset();
    // The flag is set before the second opening, and the range is read again only after it: 0 to 5
    // now, six levels.
    unlock(11);
    open();
    EXPECT_EQ(item(CR_4_LEVEL).max, 5);
}

TEST_F(CompRules, BackingOutOfTheChoiceReturnsToTheListAndConfirmStoresTheAnswer) {
    open();
    cursorTo(CR_3_MATCH_TIME);
    frame(MDSL_RIGHT);
    // On a row, confirm only moves the cursor to row 0; the second confirm, pressed there, opens
    // the question.
    frame(0, MDSL_CONFIRM);  // to the closing row
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmCompRulesState, CR_5_CHOICE);
    ASSERT_TRUE(mmCompRulesChoiceWindow() != nullptr);
    EXPECT_EQ(mnDlgIsShown(mmCompRulesChoiceWindow()), 1) << "the question's frame is shown";
    frame(MDSL_DOWN);
    EXPECT_EQ(mmCompRulesChoice, 1);
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmCompRulesState, CR_2_LIST);
    EXPECT_EQ(mmCompRulesList.row, 0) << "the cursor where it was";
    EXPECT_EQ(item(CR_3_MATCH_TIME).value, 2) << "the edited values stay";
    // One confirm is enough this time, because the back left the cursor on row 0.
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmCompRulesState, CR_5_CHOICE);
    // The answer starts again at 0, although it stood at 1 when the question was left.
    EXPECT_EQ(mmCompRulesChoice, 0);
    frame(MDSL_UP);
    EXPECT_EQ(mmCompRulesChoice, 2) << "up from the first wraps to the last";
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(runOut(), 2u);
    EXPECT_EQ(cmpGetStartChoice(), 2);
    EXPECT_EQ(cmpGetRuleBits0to2(), 2);
    // The match time went from 1 to 2 before the back from the question, and the later confirm
    // still carries that edit into the template.
    EXPECT_EQ(mmCompRulesTemplate[CR_3_MATCH_TIME].committedValue, 2);
}

TEST_F(CompRules, ABackFromTheListKeepsTheTemplateAndTheCompetition) {
    open();
    cursorTo(CR_3_MATCH_TIME);
    frame(MDSL_RIGHT);
    // The cursor stands on a row, so back is pressed twice. From a fresh opening, with the cursor
    // on row 0, one press closes the screen.
    frame(0, MDSL_BACK);
    frame(0, MDSL_BACK);
    EXPECT_EQ(runOut(), 1u);
    EXPECT_EQ(mmCompRulesTemplate[CR_3_MATCH_TIME].committedValue, 1);
    EXPECT_EQ(cmpGetRuleBits0to2(), 0);
    // A new visit reads the template, so the edited 2 is gone and the row shows 1 again.
    open();
    EXPECT_EQ(item(CR_3_MATCH_TIME).value, 1);
}

TEST_F(CompRules, HelpFollowsRecordAndValue) {
    EXPECT_EQ(mmCompRulesHelp(0, 0), 0xc80026u);
    EXPECT_EQ(mmCompRulesHelp(0, 1), 0xca0089u);
    EXPECT_EQ(mmCompRulesHelp(8, 7), 0xca0075u);
    // Ball value 8 is the random ball and has a help text of its own, apart from the one for value
    // 7.
    EXPECT_EQ(mmCompRulesHelp(8, 8), 0xca0071u);
    EXPECT_EQ(mmCompRulesHelp(4, 5), 0xca0086u);
    EXPECT_EQ(mmCompRulesHelp(9, 2), 0u) << "past the record's values";
}

TEST_F(CompRules, AFreshStartOpensOnTheTemplateAndTheUnlocksFreeTheirRows) {
    struct Rec {
        int value, max, wrap, locked;
    };
    // Fields are value, max, wrap and locked. Record 2, the prize, is {0, 4, 1, 1}: it starts on
    // the first of five amounts, wraps and is locked without its unlock. Record 4, the level,
    // starts at 2 and is the free row with more than two values that does not wrap.
    const Rec kFresh[CR_RECORDS] = {{0, 1, 0, 0}, {2, 2, 1, 0}, {0, 4, 1, 1}, {1, 5, 1, 0}, {2, 4, 0, 0},
                                    {0, 1, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 0}, {0, 8, 1, 1}, {0, 1, 1, 1}};
    open();
    for (int k = 0; k < CR_RECORDS; k++) {
        EXPECT_EQ(item(k).value, kFresh[k].value) << "record " << k;
        EXPECT_EQ(item(k).max, kFresh[k].max) << "record " << k;
        EXPECT_EQ(item(k).wrap, kFresh[k].wrap) << "record " << k;
        EXPECT_EQ(item(k).locked, kFresh[k].locked) << "record " << k;
        EXPECT_EQ(item(k).used, 1) << "record " << k;
    }
    EXPECT_FLOAT_EQ(mmCompRulesList.usedCount, float(CR_RECORDS));
    mmOptListFree(&mmCompRulesList);
    mmCompRulesReset();
    // Flags 4, 13 and 17 together free the prize, ball and second option rows, which were locked
    // in the first visit.
    for (int f : {4, 13, 17}) unlock(f);
    open();
    for (int k : {CR_2_PRIZE, CR_8_BALL, CR_9_OPTION2}) EXPECT_EQ(item(k).locked, 0) << "record " << k;
    char text[16];
    mmCompRulesValueText(CR_2_PRIZE, text, sizeof text);
    // The prize value is still 0. Only the lock made it show a dash before; now the first amount
    // appears.
    EXPECT_STREQ(text, "5000");
}

TEST_F(CompRules, AConfirmStoresThePrizeTheBitsAndTheOptions) {
    for (int f : {4, 13, 17}) unlock(f);
    open();
    // Records are visited in rising order, because cursorTo only moves down.
    cursorTo(CR_2_PRIZE);
    frame(MDSL_RIGHT);
    frame(MDSL_RIGHT);  // 12000
    cursorTo(CR_5_BIT26);
    frame(MDSL_RIGHT);
    cursorTo(CR_8_BALL);
    // Left from value 0 wraps to the last ball value, 8.
    frame(MDSL_LEFT);  // the random ball
    frame(MDSL_DOWN);
    frame(MDSL_RIGHT);
    frame(0, MDSL_CONFIRM);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmCompRulesState, CR_5_CHOICE);
    frame(MDSL_DOWN);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(runOut(), 2u);
    EXPECT_EQ(cmpGetPrizeMoney(), 12000u);
    EXPECT_EQ(cmpGetRuleBit26(), 1);
    // The ball value lands in two places, the competition's ball choice and game option byte 1, so
    // both are checked for 8.
    EXPECT_EQ(cmpGetBallChoice(), 8);
    EXPECT_EQ(cmpGetRuleBit13(), 1);
    EXPECT_EQ(cmpGetRuleBits3to5(), 2);
    EXPECT_EQ(cmpGetRuleBits23to25(), 2);
    EXPECT_EQ(dbGetGameOptions()[1], 8);
    EXPECT_EQ(dbGetGameOptions()[2], 1);
    EXPECT_EQ(cmpGetStartChoice(), 1);
    EXPECT_EQ(mmCompRulesTemplate[CR_8_BALL].committedValue, 8);
    EXPECT_EQ(mmCompRulesTemplate[0].committedValue, 0);
}

TEST_F(CompRules, InTheCompetitionMenusAConfirmAsksNothingAndArgumentOneFixesTheLevel) {
    sysModeSet(0, SYS_MODE_7_MENU);
    // The values differ from a fresh start (level 3 not 2, match time 5 not 1, ball 4 not 0), so a
    // row that matches must have read them from the competition or the options.
    cmpSetRuleBits3to5(3);
    cmpSetRuleBits0to2(5);
    dbGetGameOptions()[1] = 4;
    // Set beforehand so that the check after the confirm can tell a kept answer from one
    // overwritten by the screen.
    cmpSetStartChoice(2);
    argument = 1;
    open();
    EXPECT_EQ(item(CR_4_LEVEL).value, 3);
    EXPECT_EQ(item(CR_3_MATCH_TIME).value, 5);
    EXPECT_EQ(item(CR_8_BALL).value, 4);
    EXPECT_TRUE(item(CR_4_LEVEL).locked) << "argument 1";
    EXPECT_EQ(item(CR_4_LEVEL).committedValue, 3);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(runOut(), 2u);
    EXPECT_EQ(cmpGetStartChoice(), 2) << "no question outside the main menu";
    EXPECT_EQ(cmpGetRuleBits0to2(), 5);
    EXPECT_EQ(mmCompRulesHelp(2, 4), 0xca0084u);
    EXPECT_EQ(mmCompRulesHelp(5, 1), 0xca0076u);
    EXPECT_EQ(mmCompRulesHelp(5, 0), 0xca0076u);
}

// With the level fixed (argument 1) its button glyphs take the text's
// colour while the screen is open and get their picture flag back on the
// close; argument 0 leaves them alone.
TEST_F(CompRules, AFixedLevelDimsItsButtonGlyphsWhileTheScreenIsOpen) {
    sprCodeFlagsReset();
    sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, 0xEE81BB, 0xEE81BF, 0);  // as the boot marks them
    // Non-zero while the glyph is drawn as a picture, zero once it takes the text's colour.
    auto picture = [](uint32_t code) { return sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, code) & CODE_FLAG_PICTURE; };
    sysModeSet(0, SYS_MODE_7_MENU);
    for (uint32_t arg : {0u, 1u}) {
        argument = arg;
        open();
        // Compares two truths: with argument 0 the flag must still be set, with argument 1 it must
        // be gone.
        EXPECT_EQ(picture(0xEE81BE) == 0, arg == 1) << "argument " << arg;
        EXPECT_EQ(picture(0xEE81BF) == 0, arg == 1) << "argument " << arg;
        // This code lies in the same marked range as the other two, so it shows that the screen
        // clears single codes and not the whole range.
        EXPECT_TRUE(picture(0xEE81BD)) << "only the two";
        frame(0, MDSL_BACK);
        EXPECT_EQ(runOut(), 1u);
        EXPECT_TRUE(picture(0xEE81BE)) << "given back on the close, argument " << arg;
        EXPECT_TRUE(picture(0xEE81BF));
    }
    // The flag table is shared state, so the marks made above are taken out again for later tests.
    sprCodeFlagsReset();
}

}  // namespace
