// The match settings screen driven through the pad-command words: the rows
// kept in the stored bytes, the penalties and weather rules, the stadium
// list past its hidden rows, its region and home keys, and what a confirm
// writes into the match set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "matchui/menus/screens.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/officials.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/text.h"
#include "ui/sprite.h"
#include "ui/easyhelp.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Byte offsets into block 0 for the cases that store a byte directly: the stadium, at offset 13 of
// the record, is block0[733].
constexpr int kS = 720, kO = 792;  // the match settings record and the game options in block 0

// Drives the settings screen one frame at a time with nothing but the menu pad words. Database
// blocks 0 and 3 are pointed at the static arrays below, so a test sets the stored bytes, opens
// the screen, presses keys and then reads the list, the text parts or the match set-up. A new
// stored byte or unlock needs another load before the rows show it.
class MatchSettings : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        // The option list's font, so that its rows hold their texts, and its layout.
        const std::vector<uint8_t> f = fixture::latinFont();
        // The font goes in as a heap copy because f is destroyed when SetUp returns.
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, OPT_LAYOUT}));
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The old pointer must be read before the block is redirected, since TearDown puts it
        // back.
        saved = dbBlocks.block[0];
        // The array is static and outlives a test, so it is cleared here; otherwise settings and
        // unlock bits from one test would show up in the next.
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        saved3 = dbBlocks.block[3];
        dbStadiumNameDefaults(block3);  // the stadium names
        dbBlocks.block[3] = block3;
        mtGameModeWord = 0;
        mmMenuPad = 0;
        // The home key test gives teams 3 and 9 their grounds by these ids, so both places must
        // change together.
        mtMatchSetup.teamId[0] = 3;
        mtMatchSetup.teamId[1] = 9;
        // The screen's words come from the generated packs.
        std::set<int> registered;
        // Several groups can share a langRow. The set lets each row through once, so that no pack
        // id is registered twice.
        packs.clear();
        for (const UiTextGroupRow& g : uiGroups()) {
            if (!registered.insert(g.langRow).second) continue;
            // Kept in a member so that the bytes last for the whole test and not just for this
            // loop.
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    std::vector<PackBytes> packs;
    // Runs after the test body even when a fatal assertion cut it short, so the blocks, the game
    // mode and the list are put back here and not at the end of each test.
    void TearDown() override {
        dbBlocks.block[0] = saved;
        dbBlocks.block[3] = saved3;
        mtGameModeWord = 0;
        mmOptListFree(&mmMatchSettingsList);
        sprLayoutReset();
    }
    // A text part of the screen: its string, and whether it is shown.
    static std::string textOf(int part) {
        // A missing part or a null string reads as "", because building a std::string from a null
        // pointer is undefined.
        const char* t = mmTextParts[part] ? sprTextGetString(sprLayoutPartText(mmTextParts[part])) : nullptr;
        return t ? t : "";
    }
    static bool shown(int part) { return mmTextParts[part] && sprTextIsVisible(sprLayoutPartText(mmTextParts[part])) != 0; }
    // Rows count from 1 here: row 1 reads MM_TEXT_LABEL0 itself and row 3 the part two after it.
    // Row 0 must not be passed, as it would read the part before the labels.
    static std::string label(int row) { return textOf(MM_TEXT_LABEL0 + row - 1); }
    static std::string value(int row) { return textOf(MM_TEXT_VALUE0 + row - 1); }
    // The screen closed without an answer, so that the next opens afresh.
    static void closeScreen() {
        mmOptListFree(&mmMatchSettingsList);
        mmMatchSettingsReset();
    }
    // Bytes written through this pointer reach the rows at the next load, so tests write them
    // before open() or mmMatchSettingsLoad().
    static uint8_t* S() { return dbGetMatchSettingsRecord(); }
    static uint8_t* O() { return dbGetGameOptions(); }
    static void unlock(int flag) {
        // The unlock flags' bits in the unlock word.
        constexpr uint8_t kBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
        // Flag 8 has bit 2 and sets 0x04 in byte 0; flag 0 has bit 16 and sets 0x01 in byte 2.
        // Bits already set are kept, so unlocks add up. The flag must be 0 to 17.
        block0[kBit[flag] / 8] = uint8_t(block0[kBit[flag] / 8] | 1 << (kBit[flag] % 8));
    }
    // One frame of the screen with these words on the menu pad.
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        // The words are set for exactly one call and cleared after it, so a key never carries over
        // into the next frame. Two presses of a key therefore take two calls.
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmMatchSettingsScreen();
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // Two empty frames bring the screen to state 2, where the tests start pressing keys. The
    // asserts are fatal only to this helper: after a failure the test body still goes on.
    static void open() {
        ASSERT_EQ(frame(), 0u) << "open: no answer yet";
        ASSERT_EQ(frame(), 0u) << "uncovering: no answer yet";
        ASSERT_EQ(mmMatchSettingsState, 2u);
    }
    // The cursor onto a record of page 0 by pressing down.
    static void cursorTo(int record) {
        // The limit of 30 presses ends the loop when a row cannot be reached, for instance a
        // greyed one, and the assert then reports it. The comparison is with the row on the page,
        // so on page 1 the caller passes the record less 13.
        for (int i = 0; i < 30 && mmMatchSettingsList.row != record; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmMatchSettingsList.row, record);
    }
    // A reference, so a test can also write a value straight into the row. That bypasses the keys
    // and their rules, which is how the stadium row is put at any starting point.
    static OptionItem& item(int k) { return mmMatchSettingsList.items[k]; }
    // Confirm on row 0 and run the screen to its answer.
    static uint32_t confirm() {
        // The cursor has to be on row 0 first, because a confirm on another row only takes it
        // home. The answer may come some frames after the key, so up to four empty frames are run;
        // 0 means that none came.
        for (int i = 0; i < 30 && mmMatchSettingsList.row != 0; i++) frame(MDSL_UP);
        frame(0, MDSL_CONFIRM);
        uint32_t r = 0;
        for (int i = 0; i < 4 && !r; i++) r = frame();
        return r;
    }
    // Static because the static helpers, such as unlock(), write to it without a fixture object.
    static uint8_t block0[1024];
    static uint8_t block3[2170];
    uint8_t* saved = nullptr;
    uint8_t* saved3 = nullptr;
};
uint8_t MatchSettings::block0[1024];
uint8_t MatchSettings::block3[2170];

TEST_F(MatchSettings, LoadTakesTheStoredBytesAndClampsThoseOutOfRange) {
    // `where` is kS or kO, the area of block 0 that holds the byte, and `record` is the row that
    // must show it. The two orders differ: record 12, the stadium, is stored at offset 13.
    struct Case {
        int record, where, offset;
        uint8_t stored;
        uint16_t loaded;
    };
    // A value past the row's range loads as its maximum: level 5 as 4 while nothing is unlocked,
    // stadium 200 as 35, and support 9 as 4.
    const Case kCases[] = {
        {MS_1_SHORT_LOAD, kS, 15, 1, 1}, {MS_2_LEVEL, kS, 1, 3, 3},      {MS_2_LEVEL, kS, 1, 5, 4},
        {MS_5_SUBSTITUTIONS, kS, 5, 6, 6}, {MS_7_REFEREE, kS, 16, 10, 10}, {MS_8_MATCH_TIME, kS, 0, 4, 4},
        {MS_12_STADIUM, kS, 13, 20, 20}, {MS_12_STADIUM, kS, 13, 200, 35}, {MS_13_OPTION0, kO, 0, 1, 1},
        {MS_14_BALL, kO, 1, 7, 7},       {MS_16_CONDITION0, kS, 3, 5, 5}, {MS_18_SWITCHING, kS, 14, 2, 2},
        {MS_20_SUPPORT1, kS, 12, 9, 4},
    };
    for (const Case& c : kCases) {
        // Clearing first leaves the byte under test as the only one set, and also keeps the unlock
        // bits at zero, on which the level's limit of 4 depends.
        std::memset(block0, 0, sizeof block0);
        block0[c.where + c.offset] = c.stored;
        mmMatchSettingsLoad();
        EXPECT_EQ(item(c.record).value, c.loaded) << "record " << c.record << " stored " << int(c.stored);
        // The committed value has to start equal to the shown one, since nothing has been changed
        // yet.
        EXPECT_EQ(item(c.record).committedValue, c.loaded) << "record " << c.record;
    }
    EXPECT_EQ(mmMatchSettingsList.lastPage, 1);
    // Row 0 and the 20 settings make 21 used records, spread over pages 0 and 1. The items after
    // them must be both locked and unused.
    EXPECT_FLOAT_EQ(mmMatchSettingsList.usedCount, 21.0f);
    for (int k = MS_RECORDS; k < OPT_ITEMS; k++) EXPECT_TRUE(item(k).locked && !item(k).used) << k;
}

TEST_F(MatchSettings, UnlocksDecideTheLockedRowsTheHiddenStadiumsAndTheLevelRange) {
    mmMatchSettingsLoad();
    EXPECT_TRUE(item(MS_14_BALL).locked);
    EXPECT_TRUE(item(MS_15_OPTION2).locked);
    EXPECT_EQ(mmStadiumTable[34].hidden, 1);
    EXPECT_EQ(mmStadiumTable[18].hidden, 1);
    // The table has rows 0 to 35; without rows 18 and 34 that leaves 36 - 2 = 34.
    EXPECT_EQ(mmStadiumOfferedCount(), 34);
    EXPECT_EQ(item(MS_2_LEVEL).max, 4);
    // unlock() only sets bits in block 0. The locks, the hidden rows and the level's limit follow
    // from the load after it.
    for (int f : {4, 6, 8, 11, 13}) unlock(f);
    mmMatchSettingsLoad();
    EXPECT_FALSE(item(MS_14_BALL).locked);
    EXPECT_FALSE(item(MS_15_OPTION2).locked);
    EXPECT_EQ(mmStadiumOfferedCount(), 36);
    EXPECT_EQ(item(MS_2_LEVEL).max, 5);
}

TEST_F(MatchSettings, ExtraTimeTwoForcesAndGreysPenaltiesAndBackReleasesThem) {
    // Offset 6 holds record 3 and offset 7 record 4. Penalties are stored as 0 so that the 1 read
    // below can only come from the forcing.
    S()[6] = 2;
    S()[7] = 0;
    open();
    EXPECT_EQ(item(MS_4_PENALTIES).value, 1) << "record 3 stored as 2 forces record 4 at load";
    EXPECT_TRUE(item(MS_4_PENALTIES).locked);
    EXPECT_EQ(mmOptListRowColour(&mmMatchSettingsList, MS_4_PENALTIES), MM_COLOUR_DISABLED);
    cursorTo(MS_3_EXTRA_TIME);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(MS_3_EXTRA_TIME).value, 3);
    EXPECT_FALSE(item(MS_4_PENALTIES).locked) << "released once record 3 leaves 2";
    frame(MDSL_DOWN);
    EXPECT_EQ(mmMatchSettingsList.row, MS_4_PENALTIES);
    // Set to 0 while the row is free, so that the return of extra time to 2 is seen to force it to
    // 1 again.
    frame(MDSL_LEFT);
    EXPECT_EQ(item(MS_4_PENALTIES).value, 0);
    frame(MDSL_UP);
    frame(MDSL_LEFT);
    EXPECT_EQ(item(MS_3_EXTRA_TIME).value, 2);
    EXPECT_EQ(item(MS_4_PENALTIES).value, 1);
    EXPECT_TRUE(item(MS_4_PENALTIES).locked);
    frame(MDSL_DOWN);
    EXPECT_EQ(mmMatchSettingsList.row, MS_5_SUBSTITUTIONS) << "the cursor skips the greyed row";
}

TEST_F(MatchSettings, SnowOnlyInWinter) {
    // Season 1 is winter and weather 2 is snow. Outside winter a step passes over 2: from 1 right
    // gives 3, and from 3 left gives 1. In winter the same steps stop at 2. The last case is a
    // step that does not touch snow.
    struct Case {
        uint8_t season, weather;
        uint32_t dir;
        uint16_t after;
    };
    const Case kCases[] = {
        {0, 1, MDSL_RIGHT, 3}, {0, 3, MDSL_LEFT, 1}, {2, 1, MDSL_RIGHT, 3},
        {1, 1, MDSL_RIGHT, 2}, {1, 3, MDSL_LEFT, 2}, {0, 0, MDSL_RIGHT, 1},
    };
    for (const Case& c : kCases) {
        // The screen is still open from the case before and would not load the new bytes, so it is
        // closed first.
        closeScreen();
        S()[9] = c.season;
        S()[10] = c.weather;
        open();
        cursorTo(MS_11_WEATHER);
        frame(c.dir);
        EXPECT_EQ(item(MS_11_WEATHER).value, c.after) << "season " << int(c.season) << " weather " << int(c.weather);
    }
    // A stored snow outside winter is shown as rain.
    closeScreen();
    S()[9] = 0;
    S()[10] = 2;
    open();
    EXPECT_EQ(item(MS_11_WEATHER).value, 1);
}

TEST_F(MatchSettings, StadiumStepsPastHiddenRowsAndCountsTheOffered) {
    S()[13] = 17;
    open();
    cursorTo(MS_12_STADIUM);
    // 17 + 1 is the hidden row 18, so the step goes on to 19.
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(MS_12_STADIUM).value, 19) << "row 18 is hidden without its unlock";
    frame(MDSL_LEFT);
    EXPECT_EQ(item(MS_12_STADIUM).value, 17);
    // Places count only offered rows, from 1: rows 0 to 17 take places 1 to 18, row 18 takes none,
    // and row 19 gets 19.
    EXPECT_EQ(mmStadiumOfferedPlace(19), 19);
    EXPECT_EQ(textOf(MM_TEXT_STADIUM_COUNT), "18/34") << "its place among the 34 offered";
    // Down from 35 to 33: 34 is hidden too; and round the end.
    mmMatchSettingsList.items[MS_12_STADIUM].value = 35;
    frame(MDSL_LEFT);
    EXPECT_EQ(item(MS_12_STADIUM).value, 33);
    item(MS_12_STADIUM).value = 35;
    // The list wraps both ways: 35 goes on to 0, and the next press left returns to 35.
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(MS_12_STADIUM).value, 0);
    frame(MDSL_LEFT);
    EXPECT_EQ(item(MS_12_STADIUM).value, 35);
}

TEST_F(MatchSettings, RegionKeysJumpToTheNearestOfferedRowOfAnotherRegion) {
    struct Case {
        uint16_t from;
        // On (MDSL_B10) lands on the first offered row of the next region, back (MDSL_B9) on the
        // last offered row of the one before, with wrapping at both ends. So 5 back gives 35, 11
        // back gives 10, and 33 on skips the hidden 34 to reach 35.
        uint32_t button;
        uint16_t to;
    };
    // Regions: 0..10, 11..21, 22..23, 24..25, 26..33, 34..35 (34 hidden).
    const Case kCases[] = {
        {5, MDSL_B10, 11}, {5, MDSL_B9, 35}, {11, MDSL_B9, 10}, {21, MDSL_B10, 22},
        {33, MDSL_B10, 35}, {35, MDSL_B10, 0}, {26, MDSL_B9, 25}, {0, MDSL_B9, 35},
    };
    open();
    cursorTo(MS_12_STADIUM);
    for (const Case& c : kCases) {
        item(MS_12_STADIUM).value = c.from;
        frame(0, c.button);
        EXPECT_EQ(item(MS_12_STADIUM).value, c.to) << "from " << c.from << (c.button == MDSL_B9 ? " back" : " on");
    }
    // Row 0 is reached back from region 1 when the rest of region 0 is hidden.
    for (int r = 1; r <= 10; r++) mmStadiumTable[r].hidden = 1;
    // The search back from 11 passes ten hidden rows and must still try row 0 before it wraps
    // round to 35.
    item(MS_12_STADIUM).value = 11;
    frame(0, MDSL_B9);
    EXPECT_EQ(item(MS_12_STADIUM).value, 0);
    for (int r = 1; r <= 10; r++) mmStadiumTable[r].hidden = 0;
    // Elsewhere the keys change nothing.
    frame(MDSL_UP);
    // The cursor is now on the weather row, so the stadium value must stay at 5 although the
    // region key is pressed.
    item(MS_12_STADIUM).value = 5;
    frame(0, MDSL_B10);
    EXPECT_EQ(item(MS_12_STADIUM).value, 5);
}

TEST_F(MatchSettings, HomeKeyTogglesBetweenTheTwoHomeGroundsAndTheGuideSaysWhich) {
    // Team 3 plays at stadium record 7 (row 3), team 9 at record 23 (row 18, hidden until unlocked).
    dbDefaults.byteQ[3] = 7;
    dbDefaults.byteQ[9] = 23;
    open();
    cursorTo(MS_12_STADIUM);
    item(MS_12_STADIUM).value = 0;
    // From a row that is neither home, the key goes to side 0's ground first.
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 3) << "side 0's home first";
    EXPECT_EQ(mmGuidePreset, MS_GUIDE_NO_HOME) << "side 1's home row is hidden";
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 3) << "side 1's home is hidden: it stays on side 0's";
    closeScreen();
    // Flag 8 offers row 18. The screen is closed and opened again so that the load takes the
    // unlock in.
    unlock(8);
    open();
    cursorTo(MS_12_STADIUM);
    item(MS_12_STADIUM).value = 0;
    frame(0, MDSL_B11);
    // The guide names the home that the next press goes to: side 1's while on row 3, side 0's
    // while on row 18 or on a row that is no home.
    EXPECT_EQ(mmGuidePreset, MS_GUIDE_HOME1);
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 18) << "then side 1's";
    EXPECT_EQ(mmGuidePreset, MS_GUIDE_HOME0);
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 3) << "and back";
    item(MS_12_STADIUM).value = 7;
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmGuidePreset, MS_GUIDE_HOME0);
    frame(MDSL_UP);
    EXPECT_EQ(mmGuidePreset, MS_GUIDE_PLAIN);
    // Both home rows hidden: nothing happens.
    dbDefaults.byteQ[3] = 0;  // row 34, hidden
    dbDefaults.byteQ[9] = 0;
    frame(MDSL_DOWN);
    item(MS_12_STADIUM).value = 5;
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 5);
    // A home ground on row 0 (record 2).
    dbDefaults.byteQ[3] = 2;
    // Row 0 is a valid home, so a result of 0 must not be taken for "no home found".
    frame(0, MDSL_B11);
    EXPECT_EQ(item(MS_12_STADIUM).value, 0);
    // TearDown restores the two blocks but not dbDefaults, so the entries are cleared here.
    dbDefaults.byteQ[3] = dbDefaults.byteQ[9] = 0;
}

TEST_F(MatchSettings, PreviewShowsCapacityAndYearAndNothingAfterAZero) {
    struct Case {
        uint16_t row;
        const char* region;
        const char* capacity;
        const char* year;
    };
    const Case kCases[] = {
        {0, "Europe", "Capacity  : 115000", "Opened  : 1957"},   {11, "South America", "Capacity  : 83107", "Opened  : 1926"},
        {17, "South America", "Capacity  : 55000", "Opened  : 2004"}, {24, "Asia", "Capacity  : 58000", "Opened  : 1904"},
        {33, "Oceania", "Capacity  : 63700", "Opened  : 2001"},
        {35, "Special", "Capacity  : ", "Opened  : "},  // a zero shows nothing after the colon
    };
    open();
    cursorTo(MS_12_STADIUM);
    for (const Case& c : kCases) {
        item(MS_12_STADIUM).value = c.row;
        // Right then left returns to the same row even beside a hidden one or at the end: 17 goes
        // to 19 and back, 33 to 35 and back, 35 to 0 and back.
        frame(MDSL_RIGHT);  // there and back: the row redrawn
        frame(MDSL_LEFT);
        EXPECT_EQ(textOf(MM_TEXT_STADIUM_REGION), c.region) << "row " << c.row;
        EXPECT_EQ(textOf(MM_TEXT_STADIUM_CAPACITY), c.capacity) << "row " << c.row;
        EXPECT_EQ(textOf(MM_TEXT_STADIUM_YEAR), c.year) << "row " << c.row;
        EXPECT_TRUE(sprLayoutIsVisible(mmMatchSettingsList.slots[OPT_SLOT_STADIUM])) << "row " << c.row;
    }
    frame(MDSL_UP);
    EXPECT_FALSE(sprLayoutIsVisible(mmMatchSettingsList.slots[OPT_SLOT_STADIUM])) << "off the stadium row the preview goes";
    frame(MDSL_DOWN);
    EXPECT_TRUE(sprLayoutIsVisible(mmMatchSettingsList.slots[OPT_SLOT_STADIUM])) << "and comes back on it";
}

TEST_F(MatchSettings, TheHelpLineFollowsTheCursorAndAConfirmOnARowAnswersNothing) {
    open();
    EXPECT_STREQ(mnEasyHelp.text, sprTextGet(TextId(0xc80026))) << "row 0: the closing row's help";
    frame(MDSL_DOWN);
    EXPECT_STREQ(mnEasyHelp.text, sprTextGet(TextId(0xca0091)));
    cursorTo(MS_16_CONDITION0 - 13);  // page 1 is reached by the page key below
    frame(0, MDSL_B8);
    EXPECT_EQ(mmMatchSettingsList.page, 1);
    cursorTo(MS_16_CONDITION0 - 13);
    // Written as 4 and stepped to 5 with a key, so that the help line is refreshed by the screen
    // itself. Value 0 of this record has help 0xca0051, and value 5 has 0xca0056.
    item(MS_16_CONDITION0).value = 4;
    frame(MDSL_RIGHT);
    EXPECT_STREQ(mnEasyHelp.text, sprTextGet(TextId(0xca0056))) << "one help per value";
    // A value that the screen would not leave by chance: reading 0 afterwards proves that the
    // confirm wrote the result.
    mmScreenResult = 7;
    EXPECT_EQ(frame(0, MDSL_CONFIRM), 0u);
    EXPECT_EQ(mmMatchSettingsList.row, 0);
    EXPECT_EQ(mmScreenResult, 0) << "a confirm on a row only takes the cursor home";
    EXPECT_EQ(mmMatchSettingsState, 2u);
}

TEST_F(MatchSettings, HelpTextsFollowTheRecordAndValue) {
    mmMatchSettingsLoad();
    struct Case {
        int record;
        uint16_t value;
        uint32_t help;
    };
    // 0xca0071 is the shared help of the random choices, such as referee 10, stadium 35 and ball
    // 8. Row 0 with value 1 has no help, which reads as 0.
    const Case kCases[] = {
        {0, 0, 0xc80026},  {0, 1, 0},         {3, 1, 0xca0082},  {3, 3, 0xca005d},  {7, 3, 0xca0029},
        {7, 10, 0xca0071}, {9, 2, 0xca0071},  {11, 2, 0xca0070}, {12, 35, 0xca0071}, {12, 0, 0xca002e},
        {14, 8, 0xca0071}, {16, 0, 0xca0051}, {16, 5, 0xca0056}, {17, 3, 0xca005a}, {18, 2, 0xca0013},
        {20, 4, 0xca0071}, {20, 2, 0xca0050}, {5, 7, 0xca0008},  {2, 5, 0xca0077},  {15, 1, 0xca003f},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(mmMatchSettingsHelp(c.record, c.value), c.help) << "record " << c.record << " value " << c.value;
}

TEST_F(MatchSettings, ConfirmWritesTheStoredBytesAndTheMatchSetUp) {
    dbDefaults.byteQ[3] = dbDefaults.byteQ[9] = 0;
    // In the order of the stored bytes, not of the rows: s[0] is the match time (record 8), s[5]
    // the substitutions, s[6] extra time, s[13] the stadium and s[16] the referee.
    const uint8_t s[17] = {3, 2, 1, 4, 5, 6, 3, 1, 1, 0, 1, 1, 3, 9, 2, 1, 4};
    std::memcpy(S(), s, sizeof s);
    O()[0] = 1;
    O()[2] = 0;
    open();
    cursorTo(MS_8_MATCH_TIME);
    // Changed on the list after the load, so the 4 read back below shows that the confirm stores
    // the edited value and not the loaded one.
    frame(MDSL_RIGHT);  // 3 -> 4
    EXPECT_EQ(confirm(), 2u);
    EXPECT_EQ(S()[0], 4);
    EXPECT_EQ(mtMatchLength, 4);
    EXPECT_EQ(mtSetupLevelByte, 2);
    EXPECT_EQ(mtSetupByteA, 1);
    EXPECT_EQ(mtSetupByteB, 1) << "extra time 3";
    EXPECT_EQ(mtSetupRec4Byte, 1);
    EXPECT_EQ(mtSetupSubstitutions, 6);
    EXPECT_EQ(mtSetupSpareByte, 1);
    EXPECT_EQ(mtMatchSetup.night, 1);
    EXPECT_EQ(mtMatchSetup.winterMonth, 0);
    EXPECT_EQ(mtSetupWeather, 1);
    // The stored byte is a row of the list, while the set-up takes that row's stadium record.
    EXPECT_EQ(mtMatchSetup.stadium, mmStadiumTable[9].record);
    EXPECT_EQ(mtSetupOption0, 1);
    // Record 18 is stored as 2 and goes into the set-up one higher.
    EXPECT_EQ(mtSetupRec18Byte, 3);
    EXPECT_EQ(mtSetupOfficials[0], mtOfficialNarrowIds[4]);
    EXPECT_EQ(mtSetupRandomFlags, 0);
    EXPECT_EQ(mtSetupSide0Byte, 1);
    EXPECT_EQ(mtSetupSide1Byte, 3);
    // The supporter bytes are the ground's crowd bytes: the crowd's size class
    // (3 x 1 + 3 reads class 2) and with it its sound set and its chants.
    EXPECT_EQ(mtMatchSetup.crowd[0], 1);
    EXPECT_EQ(mtMatchSetup.crowd[1], 3);
    EXPECT_EQ(crowdClassOf(), 2);
}

TEST_F(MatchSettings, RandomRowsSetTheirFlagBitsAndTheStadiumRowWrites255) {
    // Together with the ball below, eight rows sit on their random choice: night 2, season 2,
    // weather 3, both supports 4, stadium 35, referee 10 and ball 8. Eight rows give eight bits,
    // hence 0xff.
    const uint8_t s[17] = {1, 1, 0, 0, 0, 3, 0, 0, 2, 2, 3, 4, 4, 35, 0, 0, 10};
    std::memcpy(S(), s, sizeof s);
    O()[1] = 8;
    mmMatchSettingsLoad();
    // The store is called without the screen, so the result is set by hand: 2 is a confirm and
    // lets it write, 1 is a back and does not.
    mmScreenResult = 2;
    mmStadiumTable[MM_STADIUM_RANDOM_ROW].hidden = 0;
    mtGameModeWord = 0;
    mmMatchSettingsStore();
    EXPECT_EQ(mtSetupRandomFlags, 0xff) << "every random row marks its bit";
    // In mode 0 the random stadium is replaced by a real one during the store, so the 255 mark
    // must not be left behind.
    EXPECT_NE(mtMatchSetup.stadium, MM_STADIUM_RANDOM) << "drawn at once";
    // Outside the random modes the store writes 255 and no bits.
    mtSetupRandomFlags = 0;
    // The flags were cleared just before, so the 0 read below cannot hide bits left by the first
    // store.
    mtGameModeWord = 1;
    mmScreenResult = 2;
    mmMatchSettingsStore();
    EXPECT_EQ(mtMatchSetup.stadium, MM_STADIUM_RANDOM);
    EXPECT_EQ(mtSetupRandomFlags, 0);
    // A back stores nothing.
    mtGameModeWord = 0;
    S()[0] = 1;
    mmMatchSettingsLoad();
    // The list now says 5 and the stored byte 1; with result 1 the byte must keep its 1.
    item(MS_8_MATCH_TIME).value = 5;
    mmScreenResult = 1;
    mmMatchSettingsStore();
    EXPECT_EQ(S()[0], 1);
}

TEST_F(MatchSettings, SetUpMatchTitleGreysMostRowsButStadiumAndBallStayEditable) {
    mtGameModeWord = 7;
    // Without an unlock the ball row is locked in any case, which would hide what this mode does
    // to it.
    unlock(13);
    open();
    EXPECT_EQ(item(0).value, 1);
    EXPECT_NE(textOf(MM_TEXT_TITLE).find("Set-up"), std::string::npos) << textOf(MM_TEXT_TITLE);
    for (int k : {1, 2, 3, 4, 5, 6, 8, 15}) EXPECT_TRUE(item(k).locked) << k;
    for (int k : {7, 9, 10, 11, 12, 13, 14}) EXPECT_FALSE(item(k).locked) << k;
    // From row 0 the cursor passes rows 1 to 6, all greyed, in one press.
    frame(MDSL_DOWN);
    EXPECT_EQ(mmMatchSettingsList.row, MS_7_REFEREE) << "the greyed rows are skipped";
}

TEST_F(MatchSettings, EveryRowReadsAndChangesOnTheList) {
    // All 18 flags are set so that no row stays locked for want of an unlock; a locked row would
    // be passed over below and the count of 20 would fall short.
    for (int f = 0; f < 18; f++) unlock(f);
    open();
    std::set<std::string> seen;
    for (int page = 0; page < 2; page++) {
        for (int row = 1; row <= OPT_LAST_ROW; row++) {
            // The list runs on over the pages, so the second page starts after the rows of the
            // first. It is not full, which is why the loop breaks at MS_RECORDS.
            const int k = page * OPT_ROWS_PER_PAGE + row;
            if (k >= MS_RECORDS) break;
            if (item(k).locked) continue;
            cursorTo(row);
            const std::string before = value(row);
            EXPECT_EQ(label(row), sprTextGet(TextId(mmMatchSettingsLabels[k - 1]))) << "record " << k;
            EXPECT_TRUE(shown(MM_TEXT_LABEL0 + row - 1) && shown(MM_TEXT_VALUE0 + row - 1)) << "record " << k;
            EXPECT_FALSE(before.empty()) << "record " << k;
            EXPECT_TRUE(mmArrowSlotIsVisible(0) || mmArrowSlotIsVisible(1)) << "record " << k << ": an arrow beside the value";
            const uint16_t v = item(k).value;
            // A row at its maximum that does not wrap can only go down; the others go up. Extra
            // time moves from 0 to 1 and not to 2, so the penalties row after it stays free.
            frame(v >= item(k).max && !item(k).wrap ? MDSL_LEFT : MDSL_RIGHT);
            EXPECT_NE(item(k).value, v) << "record " << k;
            EXPECT_NE(value(row), before) << "record " << k << " shows its new value";
            seen.insert(label(row));
        }
        frame(0, MDSL_B8);
    }
    // A set counts different labels, so two rows with the same label, or one row skipped, would
    // give less than 20.
    EXPECT_EQ(seen.size(), 20u) << "every row has its own label and was changed";
    // Back on row 0 leaves with result 1 and stores nothing.
    frame(0, MDSL_BACK);
    // The walk up makes sure of row 0 before the back that is expected to leave.
    for (int i = 0; i < 30 && mmMatchSettingsList.row != 0; i++) frame(MDSL_UP);
    frame(0, MDSL_BACK);
    uint32_t r = 0;
    for (int i = 0; i < 4 && !r; i++) r = frame();
    EXPECT_EQ(r, 1u);
    // The match time was changed on the list above, yet its stored byte is still the 0 from SetUp.
    EXPECT_EQ(S()[0], 0);
}

}  // namespace
