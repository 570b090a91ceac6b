// Mode five's settings screen driven through the pad-command words: the time
// row's steps and wraps, the record it keeps, the stadium drawn for the
// random row, a back that puts the record back, and the match set-up's
// defaults for each sub-kind.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/modefivesettings.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "matchui/modes/offlinematch.h"
#include "modes/modefive/settings.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Tests add a field's offset to these bases. From kS, +1 is the level, +8 the time of day, +9 the
// season and +10 the weather; from kO, +1 is the ball and +2 the second option. The weather, for
// instance, is block0[730].
constexpr int kS = 720, kO = 792;  // the match settings record and the game options in block 0

// The fixture runs the screen against its own copies of database blocks 0 and 3, and the helpers
// play the part of the main loop. A test normally sets the stores, calls open(), moves with
// cursorTo(), presses with frame() and ends with close(). The stores must be filled before open(),
// because the rows take their values from them when the screen loads.
class ModeFiveSettings : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        m5SettingsInterimReset();
        mmModeFiveSettingsReset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, OPT_LAYOUT}));
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The block pointers are global, so the old ones are kept here and put back in TearDown;
        // otherwise later tests would read this fixture's buffers.
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        saved3 = dbBlocks.block[3];
        dbStadiumNameDefaults(block3);
        dbBlocks.block[3] = block3;
        mtGameModeWord = 5;
        MatchFrameRate = 60;
        mmMenuPad = 0;
        mtMatchSetup.teamId[0] = 3;
        mtMatchSetup.teamId[1] = 9;
        // Several text groups can name the same language row. The set lets each row through once,
        // so an id such as 0x3000 + 19 = 0x3013 is not registered a second time.
        std::set<int> registered;
        packs.clear();
        for (const UiTextGroupRow& g : uiGroups()) {
            if (!registered.insert(g.langRow).second) continue;
            // The bytes go into a member because the registration gets a bare pointer to them, and
            // a local pack would be gone when SetUp returns.
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        dbBlocks.block[3] = saved3;
        mtGameModeWord = 0;
        mmOptListFree(&mmModeFiveSettingsList);
        mmModeFiveSettingsReset();
        m5SettingsInterimReset();
        sprLayoutReset();
    }
    // Row 0 has no value text, so row 1 uses MM_TEXT_VALUE0 itself and row 6 uses MM_TEXT_VALUE0 +
    // 5. Pass 1 or more. A missing part or string gives "", so a comparison fails instead of
    // reading through null.
    static std::string value(int row) {
        LayoutPart* p = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        const char* t = p ? sprTextGetString(sprLayoutPartText(p)) : nullptr;
        return t ? t : "";
    }
    // The table turns an unlock number into its bit in block 0, and the two orders differ. Unlock
    // 7 is bit 3, so it sets 0x08 in byte 0; unlock 0 is bit 16, so it sets 0x01 in byte 2. The
    // bit is ORed in, so earlier unlocks stay until block0 is cleared. The flag must be 0 to 17.
    static void unlock(int flag) {
        constexpr uint8_t kBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
        block0[kBit[flag] / 8] = uint8_t(block0[kBit[flag] / 8] | 1 << (kBit[flag] % 8));
    }
    // Runs one frame with pad 0's words set, then clears them, so a press lasts exactly one call.
    // The return value is the screen's answer: 0 while it runs, 1 after a back, 2 after a confirm.
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmModeFiveSettingsScreen();
        sysFadeStep();  // the draw list's fade
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // Runs idle frames until the screen reaches state 2, where it takes input. A failed ASSERT
    // returns from this helper only, not from the calling test.
    static void open() {
        for (int i = 0; i < 10 && mmModeFiveSettingsState != 2; i++) ASSERT_EQ(frame(), 0u) << "opening: no answer yet";
        ASSERT_EQ(mmModeFiveSettingsState, 2u);
    }
    // Presses only down, so a row above the cursor is reached by wrapping past the last one.
    // Thirty presses cover two trips round the 14 rows. A greyed row is passed over, so asking for
    // one uses up the presses and fails; unlock it first.
    static void cursorTo(int record) {
        for (int i = 0; i < 30 && mmModeFiveSettingsList.row != record; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmModeFiveSettingsList.row, record);
    }
    static OptionItem& item(int k) { return mmModeFiveSettingsList.items[k]; }
    // Back or confirm on row 0, then the screen run to its answer.
    static uint32_t close(uint32_t button) {
        // The button only closes the screen from the top row, so the cursor goes there first. The
        // answer comes in a later frame, and if none arrives within 200 the result is 0, which
        // matches neither expected answer.
        for (int i = 0; i < 30 && mmModeFiveSettingsList.row != 0; i++) frame(MDSL_UP);
        frame(0, button);
        uint32_t r = 0;
        for (int i = 0; i < 200 && !r; i++) r = frame();
        return r;
    }
    std::vector<PackBytes> packs;
    // Static so that the static helpers can reach them. Their contents therefore outlive a test,
    // which is why SetUp clears or refills them.
    static uint8_t block0[1024];
    static uint8_t block3[2170];
    uint8_t* saved = nullptr;
    uint8_t* saved3 = nullptr;
};
uint8_t ModeFiveSettings::block0[1024];
uint8_t ModeFiveSettings::block3[2170];

TEST_F(ModeFiveSettings, TimeRowStepsByATenthOrAWholeSecondAndWraps) {
    struct Case {
        uint16_t from;
        uint32_t dir, button;
        uint16_t to;
        const char* shown;
    };
    // At 60 frames a second a plain step is 6 frames and a step with B11 held is 60. Going down to
    // 0 or below wraps to 600, so 6 - 6 and 1 - 6 both give 600. Going above 600 wraps to 60, not
    // to the smallest step: 597 + 6 = 603 gives 60.
    const Case kCases[] = {
        {60, MDSL_LEFT, 0, 54, "0.9"},           {6, MDSL_LEFT, 0, 600, "10.0"},
        {600, MDSL_RIGHT, 0, 60, "1.0"},         {60, MDSL_RIGHT, 0, 66, "1.1"},
        {1, MDSL_LEFT, 0, 600, "10.0"},          {597, MDSL_RIGHT, 0, 60, "1.0"},
        {60, MDSL_RIGHT, MDSL_B11_HELD, 120, "2.0"}, {120, MDSL_LEFT, MDSL_B11_HELD, 60, "1.0"},
        {60, MDSL_LEFT, MDSL_B11_HELD, 600, "10.0"},
    };
    for (const Case& c : kCases) {
        m5SettingsRecord()->timeFrames = c.from;
        open();
        cursorTo(M5S_6_TIME);
        EXPECT_EQ(item(M5S_6_TIME).value, c.from);
        frame(c.dir, c.button);
        EXPECT_EQ(item(M5S_6_TIME).value, c.to) << "from " << c.from << " dir " << c.dir << " button " << c.button;
        // rfind with position 0 is a prefix test, so the row may show more text after the number.
        EXPECT_EQ(value(M5S_6_TIME).rfind(c.shown, 0), 0u) << value(M5S_6_TIME);
        EXPECT_EQ(mmModeFiveSettingsGuidePreset(), M5S_GUIDE_TIME);
        EXPECT_EQ(close(MDSL_CONFIRM), 2u);
        EXPECT_EQ(m5SettingsRecord()->timeFrames, c.to) << "stored on confirm";
    }
}

// Zero is replaced in two places, by the setter and again by the load, so each is tried alone.
TEST_F(ModeFiveSettings, ATimeOfZeroIsKeptAsOneSecond) {
    m5SettingsSetTime(0);
    EXPECT_EQ(m5SettingsRecord()->timeFrames, 60);
    m5SettingsRecord()->timeFrames = 0;  // a record that never went through the setter
    mmModeFiveSettingsLoad();
    EXPECT_EQ(item(M5S_6_TIME).value, 60);
}

// The three stores are the mode's own settings record, the match settings at kS and the game
// options at kO.
TEST_F(ModeFiveSettings, LoadReadsTheThreeStoresAndClampsTheLevel) {
    M5SettingsRecord& m = *m5SettingsRecord();
    m.switch0 = 1;
    m.choice0 = 1;
    m.condition = 4;
    // The record keeps a stadium's record number while the list item holds its table row, so the
    // load has to search the table to get back to 12.
    m.stadium = mmStadiumTable[12].record;
    block0[kS + 1] = 7;  // past the six levels: the fifth
    block0[kS + 8] = 1;
    block0[kS + 10] = 3;
    block0[kO + 1] = 6;
    mmModeFiveSettingsLoad();
    EXPECT_EQ(item(M5S_1_LEVEL).value, 4);
    EXPECT_EQ(item(M5S_1_LEVEL).max, 4);
    EXPECT_EQ(item(M5S_2_CONDITION).value, 4);
    EXPECT_EQ(item(M5S_3_SWITCH0).value, 1);
    EXPECT_EQ(item(M5S_4_SWITCH1).value, 0);
    EXPECT_EQ(item(M5S_5_CHOICE0).value, 1);
    EXPECT_EQ(item(M5S_8_TIME_OF_DAY).value, 1);
    EXPECT_EQ(item(M5S_10_WEATHER).value, 3);
    EXPECT_EQ(item(M5S_11_STADIUM).value, 12) << "the row whose record number is kept";
    EXPECT_EQ(item(M5S_12_BALL).value, 6);
    EXPECT_TRUE(item(M5S_11_STADIUM).locked) << "without unlock 7";
    EXPECT_TRUE(item(M5S_12_BALL).locked) << "without unlock 13";
    EXPECT_TRUE(item(M5S_13_OPTION2).locked) << "without unlock 4";
    // The load writes the hidden flags into the shared stadium table. Row 18 is hidden at this
    // point and shown again by the second load, once unlock 8 is set.
    EXPECT_EQ(mmStadiumTable[18].hidden, 1);
    EXPECT_EQ(mmStadiumTable[34].hidden, 0) << "row 34 stays offered here";
    EXPECT_FLOAT_EQ(mmModeFiveSettingsList.usedCount, 14.0f);
    // 4, 7 and 13 free the three greyed rows and 8 brings back stadium row 18, which leaves 11 to
    // account for the level's maximum rising from 4 to 5.
    for (int f : {4, 7, 8, 11, 13}) unlock(f);
    block0[kS + 1] = 5;
    mmModeFiveSettingsLoad();
    EXPECT_EQ(item(M5S_1_LEVEL).value, 5);
    EXPECT_EQ(item(M5S_1_LEVEL).max, 5);
    EXPECT_FALSE(item(M5S_11_STADIUM).locked || item(M5S_12_BALL).locked || item(M5S_13_OPTION2).locked);
    EXPECT_EQ(mmStadiumTable[18].hidden, 0);
}

TEST_F(ModeFiveSettings, ALockedStadiumRowIsSkippedAndCannotBeChanged) {
    m5SettingsRecord()->stadium = mmStadiumTable[3].record;
    open();
    // Fourteen presses are at least one full trip round the 14 rows, so the cursor has had to pass
    // the stadium row.
    for (int i = 0; i < 14; i++) {
        frame(MDSL_DOWN);
        EXPECT_NE(mmModeFiveSettingsList.row, M5S_11_STADIUM) << "the greyed row is passed over";
    }
    mmModeFiveSettingsList.row = M5S_11_STADIUM;  // even with the cursor on it
    frame(MDSL_RIGHT);
    frame(0, MDSL_B10);
    EXPECT_EQ(item(M5S_11_STADIUM).value, 3);
}

// From weather 1 in season 0, right gives 3 and left gives 1 again, with 2 skipped both ways.
// After the season row is moved to 1, the same press right from 1 stops at 2.
TEST_F(ModeFiveSettings, WeatherTwoOnlyInTheSecondSeason) {
    open();
    cursorTo(M5S_10_WEATHER);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(M5S_10_WEATHER).value, 1);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(M5S_10_WEATHER).value, 3) << "2 stepped past in season 0";
    frame(MDSL_LEFT);
    EXPECT_EQ(item(M5S_10_WEATHER).value, 1) << "and on the way back";
    cursorTo(M5S_9_SEASON);
    frame(MDSL_RIGHT);
    cursorTo(M5S_10_WEATHER);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(M5S_10_WEATHER).value, 2) << "offered in season 1";
}

// Only the condition and the second choice are changed on screen. The other values are loaded and
// must reach the match set-up as they were, so this covers the way from store to set-up as well as
// the edits.
TEST_F(ModeFiveSettings, ConfirmWritesTheStoresAndTheMatchSetUp) {
    for (int f : {4, 7, 8, 13}) unlock(f);
    block0[kS + 1] = 2;
    // Season 1 goes with the weather 2 set next, which is offered in that season only.
    block0[kS + 9] = 1;
    block0[kS + 10] = 2;
    block0[kO + 1] = 5;
    block0[kO + 2] = 1;
    m5SettingsRecord()->stadium = mmStadiumTable[20].record;
    open();
    cursorTo(M5S_2_CONDITION);
    frame(MDSL_RIGHT);
    cursorTo(M5S_7_CHOICE1);
    frame(MDSL_RIGHT);
    EXPECT_EQ(close(MDSL_CONFIRM), 2u);
    const M5SettingsRecord& m = *m5SettingsRecord();
    EXPECT_EQ(m.condition, 1u);
    EXPECT_EQ(m.choice1, 1u);
    EXPECT_EQ(m.stadium, mmStadiumTable[20].record);
    EXPECT_EQ(mtSetupLevelByte, 2);
    EXPECT_EQ(mtMatchSetup.stadium, mmStadiumTable[20].record);
    EXPECT_EQ(mtMatchSetup.winterMonth, 1);
    EXPECT_EQ(mtMatchSetup.night, 0);
    EXPECT_EQ(mtSetupWeather, 2);
    EXPECT_EQ(mtSetupBall, 5);
    EXPECT_EQ(mtSetupOption2, 1);
}

// The edits touch both kinds of store: the switch and the stadium belong to the mode's record, the
// time of day to block 0. All must read as they did before opening.
TEST_F(ModeFiveSettings, BackPutsTheRecordBackAndStoresNothing) {
    unlock(7);
    m5SettingsRecord()->stadium = mmStadiumTable[5].record;
    block0[kS + 8] = 0;
    open();
    cursorTo(M5S_3_SWITCH0);
    frame(MDSL_RIGHT);
    cursorTo(M5S_8_TIME_OF_DAY);
    frame(MDSL_RIGHT);
    cursorTo(M5S_11_STADIUM);
    frame(MDSL_RIGHT);
    // A marker set after opening, so any write to the set-up while closing would show.
    mtMatchSetup.stadium = 77;
    EXPECT_EQ(close(MDSL_BACK), 1u);
    EXPECT_EQ(m5SettingsRecord()->switch0, 0u);
    EXPECT_EQ(m5SettingsRecord()->stadium, mmStadiumTable[5].record);
    EXPECT_EQ(block0[kS + 8], 0);
    EXPECT_EQ(mtMatchSetup.stadium, 77) << "the match set-up untouched";
}

TEST_F(ModeFiveSettings, TheRandomStadiumIsDrawnAmongTheOfferedRowsOnly) {
    unlock(7);
    m5SettingsRecord()->stadium = MM_STADIUM_RANDOM;
    // With one row left to draw, every seed must give row 7. Running forty seeds keeps a draw that
    // ignored the hidden flags from passing by luck.
    for (int seed = 1; seed <= 40; seed++) {
        sysRandomSeedAll(uint32_t(seed));
        open();
        // The flags are changed only after open(), because the load sets hidden flags itself.
        ASSERT_EQ(item(M5S_11_STADIUM).value, MM_STADIUM_RANDOM_ROW);
        // Only rows 7 and 18 left, and 18 hidden without unlock 8.
        for (int r = 0; r < MM_STADIUM_RANDOM_ROW; r++)
            if (r != 7 && r != 18) mmStadiumTable[r].hidden = 1;
        ASSERT_EQ(close(MDSL_CONFIRM), 2u);
        EXPECT_EQ(mtMatchSetup.stadium, mmStadiumTable[7].record) << "seed " << seed;
        EXPECT_EQ(m5SettingsRecord()->stadium, MM_STADIUM_RANDOM) << "the random row stays chosen";
    }
}

TEST_F(ModeFiveSettings, SetUpDefaultsBySubKind) {
    struct Case {
        int32_t subKind;
        int extraUnlocked;
        int stadiumRow;  // -1: not written
        uint8_t side0Byte;
        uint16_t team0;
    };
    // Sub-kinds 3 and 4 read unlock 5 in opposite ways: 3 gets stadium row 9 while it is locked, 4
    // once it is unlocked, and both otherwise get row 34. Sub-kind 0 leaves the stadium and team
    // alone but still has the length, side byte and double step reset.
    const Case kCases[] = {
        {1, 0, 34, 0, 220}, {2, 0, 34, 0, 220}, {3, 0, 9, 3, 220}, {3, 1, 34, 0, 220},
        {4, 1, 9, 3, 220},  {4, 0, 34, 0, 220}, {0, 0, -1, 0, 3},
    };
    for (const Case& c : kCases) {
        // Unlocks only add bits, so without this the unlock from {3, 1} would still be set in {4,
        // 0}.
        std::memset(block0, 0, sizeof block0);
        if (c.extraUnlocked) unlock(5);
        // Each field starts at a value the defaults never give, so an unchanged field can be told
        // from a written one.
        mtMatchSetup.teamId[0] = 3;
        mtMatchSetup.stadium = 99;
        mtSetupSide0Byte = 2;
        mtMatchLength = 4;
        mtSideKitByte[1] = 5;
        mtSetupDoubleStep = 1;
        matchSubKind = c.subKind;
        mmModeFiveSetupDefaults();
        const std::string at = "sub-kind " + std::to_string(c.subKind) + (c.extraUnlocked ? " unlocked" : "");
        EXPECT_EQ(mtMatchSetup.stadium, c.stadiumRow < 0 ? 99 : mmStadiumTable[c.stadiumRow].record) << at;
        EXPECT_EQ(mtSetupSide0Byte, c.side0Byte) << at;
        EXPECT_EQ(mtMatchSetup.teamId[0], c.team0) << at;
        EXPECT_EQ(mtMatchLength, 1) << at;
        EXPECT_EQ(mtSetupDoubleStep, 0) << at;
        EXPECT_EQ(mtSideKitByte[1], c.subKind == 0 ? 0x3f : 0) << at;
    }
}

TEST_F(ModeFiveSettings, HelpTextsFollowTheRecordAndValue) {
    struct Case {
        int record;
        uint16_t value;
        uint32_t text;
    };
    // The condition's texts run on from a base: value 0 gives 0xca008a and value 5 gives 0xca008a
    // + 5 = 0xca008f. The time row has one text whatever its value, and a value past a row's
    // choices, such as 2 on a two-way switch, gives 0.
    const Case kCases[] = {
        {0, 0, 0xc80026},  {1, 3, 0xca0077},  {2, 0, 0xca008a},  {2, 5, 0xca008f},  {3, 0, 0xca0046},
        {3, 1, 0xca0046},  {4, 1, 0xca0047},  {5, 0, 0xca0048},  {6, 300, 0xca0049}, {7, 1, 0xca004a},
        {7, 2, 0},         {8, 1, 0xca002b},  {8, 2, 0xca0071},  {9, 0, 0xca002c},  {9, 2, 0xca0071},
        {9, 3, 0},         {10, 2, 0xca0070}, {10, 3, 0xca0071}, {11, 4, 0xca002e}, {11, 35, 0xca0071},
        {12, 7, 0xca0075}, {12, 8, 0xca0071}, {13, 0, 0xca003f}, {13, 1, 0xca003f}, {3, 2, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(mmModeFiveSettingsHelp(c.record, c.value), c.text) << "record " << c.record << " value " << c.value;
}

TEST_F(ModeFiveSettings, TheGuideFollowsTheCursorAndTheRandomRowReadsRandom) {
    // Without unlock 7 the cursor would pass over the stadium row and cursorTo would fail.
    for (int f : {7, 13}) unlock(f);
    m5SettingsRecord()->stadium = MM_STADIUM_RANDOM;
    block0[kO + 1] = 8;
    open();
    EXPECT_EQ(mmModeFiveSettingsGuidePreset(), M5S_GUIDE_PLAIN) << "the closing row";
    EXPECT_EQ(value(M5S_11_STADIUM), "Random");
    cursorTo(M5S_11_STADIUM);
    EXPECT_EQ(mmModeFiveSettingsGuidePreset(), M5S_GUIDE_HOME) << "side 0's home is offered and not current";
    cursorTo(M5S_12_BALL);
    EXPECT_EQ(mmModeFiveSettingsGuidePreset(), M5S_GUIDE_PLAIN);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(M5S_12_BALL).value, 0) << "the random ball is the last, then the first";
    frame(MDSL_LEFT);
    EXPECT_EQ(item(M5S_12_BALL).value, 8);
}

TEST_F(ModeFiveSettings, TheDrillPutsPadZeroAloneOnItsSide) {
    unlock(5);
    matchSubKind = 4;
    // Both start at 1 so that the zeros checked below must come from the set-up.
    mtMatchSetup.night = mtMatchSetup.winterMonth = 1;
    mmModeFiveSetupDefaults();
    EXPECT_EQ(mtMatchSetup.teamId[1], 219);
    EXPECT_EQ(mtMatchSetup.night, 0);
    EXPECT_EQ(mtMatchSetup.winterMonth, 0);
    EXPECT_EQ(cmpHumanSide, 1) << "pad 0 on the first side";
    EXPECT_EQ(PadControlRecords[0].padSlot, 0);
    // All four pad records get the same mode and assist setting, not just pad 0's.
    for (int n = 0; n < 4; n++) {
        EXPECT_EQ(PadControlRecords[n].controlMode, 9) << n;
        EXPECT_EQ(PadControlRecords[n].assistSetting, 0) << n;
    }
    // TearDown does not put the sub-kind back, so the test does it here.
    matchSubKind = 0;
}

// This test uses no fixture, so it resets the mode's state itself at both ends. The stack must
// refuse at both limits: a pop at depth 0 changes nothing, and a push onto M5_STEP_DEPTH steps
// returns 0 and leaves the depth as it was.
TEST(ModeFiveStepStack, PrepareThenPopPushesAndPopsOneStepAndRefusesPastItsDepth) {
    m5SettingsInterimReset();
    M5StepStack* s = m5StepStack();
    EXPECT_EQ(m5Prepare(2, 1, 0, 1), 1);
    EXPECT_EQ(s->depth, 1u);
    EXPECT_EQ(s->steps[0].kind, 2u);
    EXPECT_EQ(s->steps[0].argument, 1u);
    m5StepStackPop(s);
    EXPECT_EQ(s->depth, 0u);
    m5StepStackPop(s);
    EXPECT_EQ(s->depth, 0u) << "an empty stack stays empty";
    for (int i = 0; i < M5_STEP_DEPTH; i++) EXPECT_EQ(m5Prepare(1, 0, 0, 0), 1);
    EXPECT_EQ(m5Prepare(1, 0, 0, 0), 0);
    EXPECT_EQ(s->depth, uint32_t(M5_STEP_DEPTH));
    m5SettingsInterimReset();
}

}  // namespace
