// The cup and league rules screens driven through the pad-command words: the
// dependent rules between kind, format and counts, the help line's figures,
// and what a confirm writes into the competition and what a back leaves.
#include <gtest/gtest.h>

#include "ui/font.h"
#include "ui/ui.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "modes/competition/competition.h"
#include "matchui/menus/compsetup.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/easyhelp.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Fixture for two screens that share one set of helpers: open() picks the cup or the league, and
// step(), list() and item() follow that choice, so open() has to come before them. A test then
// presses pad words frame by frame and reads the rows, the competition and the templates. A visit
// ends through finish(), which lets the screen answer, or through closeScreen(), which just drops
// it.
class RulesScreens : public ::testing::Test {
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
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        // The game options and unlock bits are read from this block, so a cleared one gives known
        // defaults: no unlocks and option bytes of 0.
        dbBlocks.block[0] = block0;
        mmMenuPad = 0;
        // 1 is the value for a new competition; the saved cup test sets 2 before it opens the
        // screen.
        matchSubKind = 1;
        mmRulesScreensReset();
        cmpInterimSetModeBlock(nullptr);
        cmpClearModeBlock();
        std::set<int> registered;
        packs.clear();
        for (const UiTextGroupRow& g : uiGroups()) {
            // Several text groups can name the same language row. The set lets a row through once,
            // so a pack is not built and registered twice under one number.
            if (!registered.insert(g.langRow).second) continue;
            // The pack bytes are kept in a member, so they live on after SetUp returns and through
            // the whole test.
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        // open() leaves the cup or league value here, so it is put back to 0 for tests that do not
        // use this fixture.
        mtGameModeWord = 0;
        mmOptListFree(&mmCupRulesList);
        mmOptListFree(&mmLeagueRulesList);
        cmpInterimSetModeBlock(nullptr);
        sprLayoutReset();
    }
    std::vector<PackBytes> packs;
    uint8_t* saved = nullptr;
    static uint8_t block0[1024];
    // Flag number to bit position through the table, then into a byte and a mask: flag 13 is bit
    // 4, so byte 0 gets 0x10, and flag 4 is bit 5, so it gets 0x20. Flags outside 0 to 17 have no
    // entry.
    static void unlock(int flag) {
        // The unlock flags' bits in the unlock word.
        constexpr uint8_t kBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
        block0[kBit[flag] / 8] = uint8_t(block0[kBit[flag] / 8] | 1 << (kBit[flag] % 8));
    }
    // The text a row shows, as opposed to the number its item holds. Value parts start at row 1,
    // hence the minus one: row 6 reads part MM_TEXT_VALUE0 + 5. Row 0 must not be asked for. A
    // missing part or text gives an empty string, so the comparison fails without a crash.
    static std::string valueText(int row) {
        LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        const char* t = part ? sprTextGetString(sprLayoutPartText(part)) : nullptr;
        return t ? t : "";
    }

    bool isCup = true;
    // Both screens answer alike, 0 while open, 1 for back and 2 for confirm, which is what lets
    // the helpers below serve either one.
    uint32_t step() { return isCup ? mmCupRulesScreen() : mmLeagueRulesScreen(); }
    OptionListState& list() { return isCup ? mmCupRulesList : mmLeagueRulesList; }
    OptionItem& item(int k) { return list().items[k]; }
    // Steps the chosen screen once and clears the pad words, so that the next idle frame does not
    // repeat the press.
    uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = step();
        sysFadeStep();  // the draw list's fade, which the black cover waits on
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // Sets the mode word (2 for the cup, 1 for the league) before the first step, then idles until
    // state 2, where the list takes input. Values set in the competition beforehand are what a
    // visit in the competition menus shows.
    void open(bool cup) {
        isCup = cup;
        mtGameModeWord = cup ? 2 : 1;
        ASSERT_EQ(frame(), 0u);
        for (int i = 0; i < 60 && (isCup ? mmCupRulesState : mmLeagueRulesState) != 2; i++) frame();
        ASSERT_EQ(isCup ? mmCupRulesState : mmLeagueRulesState, 2u);
    }
    // The cursor onto a record of page 0 by pressing down (locked rows are skipped).
    // The screen closed without an answer, so that the next opens afresh.
    void closeScreen() {
        // Freeing the list and zeroing the state skips the screen's own closing steps. Nothing is
        // written, and nothing the screen changed while it was open is put back; a test that needs
        // either uses finish().
        mmOptListFree(&list());
        (isCup ? mmCupRulesState : mmLeagueRulesState) = 0;
    }
    // A locked row can never be reached this way, so a test has to unlock it first, for example by
    // choosing the free kind. The 30 presses bound the search.
    void cursorTo(int record) {
        for (int i = 0; i < 30 && list().row != record; i++) frame(MDSL_DOWN);
        ASSERT_EQ(list().row, record);
    }
    void press(uint32_t dir, int times) {
        for (int i = 0; i < times; i++) frame(dir);
    }
    // Moves up to row 0, where a press closes the screen, presses the button and idles until the
    // answer comes. A result of 0 means no answer within 60 frames.
    uint32_t finish(uint32_t button) {
        for (int i = 0; i < 30 && list().row != 0; i++) frame(MDSL_UP);
        frame(0, button);
        uint32_t r = 0;
        for (int i = 0; i < 60 && !r; i++) r = frame();
        return r;
    }
};
uint8_t RulesScreens::block0[1024];

TEST_F(RulesScreens, CupKindOneLocksSixteenTeamsInGroupsAndTheFreeKindUnlocksThem) {
    open(true);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 32);
    EXPECT_TRUE(item(CUP_6_TEAMS).locked) << "kind 0 is a fixed kind";
    cursorTo(CUP_1_KIND);
    frame(MDSL_RIGHT);
    // Kind 1 brings its own shape: 16 teams, in groups, both rows locked. The range shrinks with
    // it, so the user teams cannot pass 16 either.
    EXPECT_EQ(item(CUP_1_KIND).value, 1);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 16);
    EXPECT_EQ(item(CUP_6_TEAMS).max, 16);
    EXPECT_TRUE(item(CUP_6_TEAMS).locked);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 1);
    EXPECT_TRUE(item(CUP_3_GROUPS).locked);
    EXPECT_TRUE(item(CUP_4_BIT27).locked) << "groups lock record 4";
    EXPECT_FALSE(item(CUP_5_BIT26).locked);
    EXPECT_EQ(item(CUP_7_USERS).max, 16);
    // From kind 1 the first left gives kind 0 and the second wraps to 5.
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);  // kind 0 wraps to the free kind 5
    EXPECT_EQ(item(CUP_1_KIND).value, CUP_FREE_KIND);
    EXPECT_FALSE(item(CUP_6_TEAMS).locked);
    EXPECT_FALSE(item(CUP_3_GROUPS).locked);
    EXPECT_FALSE(item(CUP_2_LEGS).locked);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 0);
    // Without groups the smaller plain minimum applies; the next test shows it change once groups
    // are switched on.
    EXPECT_EQ(item(CUP_6_TEAMS).min, CUP_PLAIN_MIN_TEAMS);
}

TEST_F(RulesScreens, CupTeamsInGroupsMoveByFourAndStopAtEight) {
    open(true);
    cursorTo(CUP_1_KIND);
    frame(MDSL_LEFT);  // the free kind
    cursorTo(CUP_3_GROUPS);
    frame(MDSL_RIGHT);
    ASSERT_EQ(item(CUP_3_GROUPS).value, 1);
    // Turning groups on keeps the 32 teams and changes only the minimum and the step.
    EXPECT_EQ(item(CUP_6_TEAMS).value, 32);
    EXPECT_EQ(item(CUP_6_TEAMS).min, CUP_GROUP_MIN_TEAMS);
    cursorTo(CUP_6_TEAMS);
    // Five steps of four: 28, 24, 20, 16, 12.
    press(MDSL_LEFT, 5);
    ASSERT_EQ(item(CUP_6_TEAMS).value, 12) << "32 down by whole groups";
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 16);
    // Two steps from 16, to 12 and then 8, which is the smallest count allowed in groups.
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 8);
    frame(MDSL_LEFT);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 8) << "the minimum with groups";
    EXPECT_EQ(item(CUP_7_USERS).max, 8);
}

TEST_F(RulesScreens, LeagueUserTeamsFollowTheTeamCountAndLockRecordFour) {
    open(false);
    cursorTo(LG_1_KIND);
    frame(MDSL_LEFT);  // kind 0 wraps to the free kind 6
    ASSERT_EQ(item(LG_1_KIND).value, LG_FREE_KIND);
    EXPECT_FALSE(item(LG_5_TEAMS).locked);
    cursorTo(LG_5_TEAMS);
    // League teams move one at a time, from 20 to 18, unlike cup teams in groups.
    press(MDSL_LEFT, 2);
    ASSERT_EQ(item(LG_5_TEAMS).value, 18);
    // The row just below the teams is the user teams, so one press is enough.
    frame(MDSL_DOWN);
    press(MDSL_RIGHT, 2);
    // User teams rise from 1 to 3. With more than one, record 4 drops to 0 and locks.
    ASSERT_EQ(item(LG_6_USERS).value, 3);
    EXPECT_TRUE(item(LG_4_BIT28).locked) << "more than one user team";
    EXPECT_EQ(item(LG_4_BIT28).value, 0);
    frame(MDSL_UP);
    // 18 less 16 leaves 2 teams. The 3 user teams no longer fit and are cut to 2, which is still
    // more than one, so record 4 stays locked.
    press(MDSL_LEFT, 16);
    EXPECT_EQ(item(LG_5_TEAMS).value, 2);
    EXPECT_EQ(item(LG_6_USERS).value, 2) << "cut to the team count";
    EXPECT_EQ(item(LG_6_USERS).max, 2);
    EXPECT_TRUE(item(LG_4_BIT28).locked);
    // One user team again unlocks it.
    frame(MDSL_DOWN);
    frame(MDSL_LEFT);
    EXPECT_EQ(item(LG_6_USERS).value, 1);
    EXPECT_FALSE(item(LG_4_BIT28).locked);
}

TEST_F(RulesScreens, LeagueFixedKindsLockTheirRowsAndTheGroupRowHelpCountsMatchdays) {
    open(false);
    EXPECT_TRUE(item(LG_5_TEAMS).locked);
    EXPECT_TRUE(item(LG_2_GROUP_FLAG).locked);
    EXPECT_EQ(item(LG_3_BITS29).value, 1) << "a fixed kind sets record 3";
    cursorTo(LG_1_KIND);
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(LG_5_TEAMS).value, 18) << "kind 1 has 18 teams";
    // Back over kind 0 to the free kind 6. The group row is locked under a fixed kind and the
    // cursor would skip it.
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);
    cursorTo(LG_2_GROUP_FLAG);
    int figures[2] = {};
    // With 20 teams the figures are 38 and 19: 19 opponents met twice, or once. The function
    // returns 1 and fills both.
    EXPECT_EQ(mmLeagueRulesHelpFigures(figures), 1);
    EXPECT_EQ(figures[0], 38);
    EXPECT_EQ(figures[1], 19);
    // The help for the count rows does not depend on the value passed in, so 3 and 0 are as good
    // as real counts.
    EXPECT_EQ(mmLeagueRulesHelp(LG_5_TEAMS, 3), RULES_HELP_TEAMS);
    EXPECT_EQ(mmLeagueRulesHelp(LG_6_USERS, 0), RULES_HELP_USERS);
    EXPECT_EQ(mmCupRulesHelp(CUP_6_TEAMS, 0), RULES_HELP_TEAMS);
    EXPECT_EQ(mmCupRulesHelp(CUP_7_USERS, 0), RULES_HELP_USERS);
}

TEST_F(RulesScreens, LeagueKindsMapToCompetitionCodesAndBack) {
    struct Case {
        int kind, groupFlag, code;
    };
    // Fixed kinds 0 to 5 have one code each here. The free kind 6 uses the group flag to choose:
    // 11 without it, 13 with it.
    const Case kCases[] = {{0, 1, 15}, {1, 1, 26}, {2, 1, 20}, {3, 1, 18}, {4, 1, 24}, {5, 1, 22}, {6, 0, 11}, {6, 1, 13}};
    for (const Case& c : kCases) {
        EXPECT_EQ(mmLeagueKindToCode(c.kind, c.groupFlag), c.code) << "kind " << c.kind;
        EXPECT_EQ(mmLeagueCodeToKind(c.code), c.kind) << "code " << c.code;
    }
    // The way back is wider than the way out: codes that the table above does not produce still
    // have to find a kind, such as 12 and 14 for the free kind.
    for (int code : {12, 14}) EXPECT_EQ(mmLeagueCodeToKind(code), 6);
    for (int code : {16, 17}) EXPECT_EQ(mmLeagueCodeToKind(code), 0);
    EXPECT_EQ(mmLeagueCodeToKind(19), 3);
    EXPECT_EQ(mmLeagueCodeToKind(27), 1);
}

TEST_F(RulesScreens, BackLeavesTheCompetitionTheOptionsAndTheTemplate) {
    // Game option byte 1 gets a value the screen would not write by itself here, so a stray write
    // on the way out would show.
    block0[792 + 1] = 7;
    open(true);
    cursorTo(CUP_1_KIND);
    frame(MDSL_RIGHT);
    // Two fields folded into one number to compare them together. The first needs two bits, so
    // shifting the second by four keeps them apart.
    const uint32_t before = cmpGetRuleBits29to30() | cmpGetRuleBits0to2() << 4;
    EXPECT_EQ(finish(MDSL_BACK), 1u);
    EXPECT_EQ(int(mmScreenResult), 1);
    EXPECT_EQ(mmCupRulesTemplate[CUP_1_KIND].committedValue, 0) << "the template keeps kind 0";
    EXPECT_EQ(mmCupRulesTemplate[CUP_6_TEAMS].committedValue, 32);
    EXPECT_EQ(cmpGetRuleBits29to30() | cmpGetRuleBits0to2() << 4, before);
    // The mode block was cleared in SetUp, so sizes of 0 show that the back wrote no teams.
    EXPECT_EQ(cmpGetKnockoutSize(0), 0);
    EXPECT_EQ(cmpCountGroupTeams(), 0);
    EXPECT_EQ(dbGetGameOptions()[1], 7);
    // The next opening starts from the template again.
    open(true);
    EXPECT_EQ(item(CUP_1_KIND).value, 0);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 32);
}

TEST_F(RulesScreens, CupConfirmWritesGroupsKindAndOptionsAndKeepsTheTemplate) {
    open(true);
    cursorTo(CUP_1_KIND);
    press(MDSL_RIGHT, 3);  // kind 3: twelve teams, no groups
    ASSERT_EQ(item(CUP_6_TEAMS).value, 12);
    cursorTo(9);
    frame(MDSL_RIGHT);  // match time 2
    EXPECT_EQ(finish(MDSL_CONFIRM), 2u);
    // For a fixed cup kind the code stored is the kind itself, 3.
    EXPECT_EQ(cmpGetKindCode2(), 3);
    EXPECT_EQ(cmpGetKnockoutSize(0), 12);
    // Slots 0 to 11 hold their own number, and the first one past the twelve teams reads 255,
    // which marks it as empty.
    EXPECT_EQ(cmpGetTeamSlot(0, 11), 11);
    EXPECT_EQ(cmpGetTeamSlot(0, 12), 255);
    EXPECT_EQ(cmpGetRuleBits0to2(), 2);
    EXPECT_EQ(cmpGetRuleBits3to5(), 2);
    EXPECT_EQ(cmpGetRuleBit9(), 1);
    // A new cup fills its season teams with ids counting up from 64, so entry 79 is 64 + 79 = 143.
    // Entry 80 is past the end and gives no team.
    EXPECT_EQ(cmpGetSeasonTeamId(0), 64u);
    EXPECT_EQ(cmpGetSeasonTeamId(79), 143u) << "the competition keeps 80 season teams";
    EXPECT_EQ(cmpGetSeasonTeamId(80), CMP_NO_TEAM);
    // Groups in use while their first place is within the count, and one more.
    for (int g = 0; g < CMP_GROUPS; g++) EXPECT_EQ(cmpGetGroupUsed(g), g <= 4 ? 1 : 0) << "group " << g;
    // Option byte 0 started as 0 in the cleared block, so the 1 must come from record 17, which
    // the test left at its first value.
    EXPECT_EQ(dbGetGameOptions()[0], 1) << "record 17";
    EXPECT_EQ(mmCupRulesTemplate[CUP_1_KIND].committedValue, 3);
    EXPECT_EQ(mmCupRulesTemplate[9].committedValue, 2);
    open(true);
    EXPECT_EQ(item(CUP_1_KIND).value, 3) << "the next visit opens on the confirmed values";
    EXPECT_EQ(mmCupRulesGetValue(CUP_6_TEAMS), 12);
}

TEST_F(RulesScreens, CupInGroupsFillsGroupsOfFourAndTheFreeKindTakesItsCode) {
    open(true);
    cursorTo(CUP_1_KIND);
    frame(MDSL_LEFT);
    cursorTo(CUP_3_GROUPS);
    frame(MDSL_RIGHT);
    cursorTo(CUP_6_TEAMS);
    // 32 down by fours, five times, is 12.
    press(MDSL_LEFT, 5);  // 12 teams
    ASSERT_EQ(finish(MDSL_CONFIRM), 2u);
    // The free kind is 5 on its row, but with groups on the confirm stores 7.
    EXPECT_EQ(cmpGetKindCode2(), 7) << "free kind with groups";
    EXPECT_EQ(cmpGetGroupStageTeams(), 12);
    // Teams fill groups in order, four to a group: 12 teams make three full groups and leave five
    // empty.
    const int held[CMP_GROUPS] = {4, 4, 4, 0, 0, 0, 0, 0};
    for (int g = 0; g < CMP_GROUPS; g++) EXPECT_EQ(cmpGetGroupTeams(g), held[g]) << "group " << g;
    // This byte reads 32 although twelve teams were chosen. The chosen count is in the group stage
    // teams.
    EXPECT_EQ(cmpGetTeamCountByte(), 32);
    // The teams went into groups, so the first knockout round stays empty.
    EXPECT_EQ(cmpGetKnockoutSize(0), 0);
}

TEST_F(RulesScreens, LeagueConfirmWritesTypeGroupAndTeamCount) {
    open(false);
    cursorTo(LG_1_KIND);
    frame(MDSL_RIGHT);
    ASSERT_EQ(finish(MDSL_CONFIRM), 2u);
    // League kind 1 with its group flag set is code 26, as in the mapping test, and has 18 teams.
    EXPECT_EQ(cmpGetKindCode2(), 26);
    EXPECT_EQ(cmpGetLeagueNumber(), 6);
    EXPECT_EQ(cmpGetGroupTeams(0), 18);
    // Record 2 is 1 under a fixed kind, so the group's used value becomes 2. Reading it back takes
    // the one off again.
    EXPECT_EQ(cmpGetGroupUsed(0), 2) << "record 2 plus one";
    EXPECT_EQ(cmpGetTeamCountByte(), 18);
    EXPECT_EQ(cmpGetRuleBits29to30(), 1);
    EXPECT_EQ(mmLeagueRulesGetValue(LG_5_TEAMS), 18);
}

TEST_F(RulesScreens, WithoutTheSixLevelUnlockTheLevelRowStopsAtFive) {
    open(true);
    EXPECT_EQ(item(CUP_10_LEVEL).max, 4);
    EXPECT_EQ(item(CUP_10_LEVEL).wrap, 0);
    EXPECT_TRUE(item(CUP_15_BALL).locked);
    EXPECT_TRUE(item(CUP_16_OPTION2).locked);
    cursorTo(CUP_10_LEVEL);
    // From 2 the level reaches 4 after two presses; the other two must leave it there.
    press(MDSL_RIGHT, 4);
    EXPECT_EQ(item(CUP_10_LEVEL).value, 4);
    // Four presses reach 0 and two more must not wrap to the top.
    press(MDSL_LEFT, 6);
    EXPECT_EQ(item(CUP_10_LEVEL).value, 0) << "no wrap";
}

// A fresh start's records: value, range, lock and wrap of each, both screens.
TEST_F(RulesScreens, AFreshStartOpensOnTheInitialRecords) {
    struct Rec {
        int value, min, max, locked, wrap;
    };
    // Fields are value, min, max, locked and wrap. Record 6 is {32, 8, 32, 1, 0}: 32 teams from a
    // range of 8 to 32, locked because kind 0 is fixed, and stopping at its ends.
    const Rec kCup[CUP_RECORDS] = {
        {0, 0, 1, 0, 0},  {0, 0, 5, 0, 1},  {0, 0, 2, 1, 1},  {1, 0, 1, 1, 1}, {0, 0, 1, 1, 1},
        {0, 0, 1, 0, 1},  {32, 8, 32, 1, 0}, {1, 1, 32, 0, 0}, {2, 0, 2, 0, 1}, {1, 0, 5, 0, 1},
        {2, 0, 4, 0, 0},  {1, 0, 1, 0, 1},  {1, 0, 1, 0, 1},  {1, 0, 1, 0, 1}, {0, 0, 1, 0, 1},
        {0, 0, 8, 1, 1},  {0, 0, 1, 1, 1},  {1, 0, 1, 0, 1},  {0, 0, 2, 0, 1}, {1, 0, 1, 0, 1},
    };
    // The same fields for the league. Record 5 is {20, 2, 20, 1, 0}, and record 6 allows 1 to 20
    // user teams, its upper limit being the team count.
    const Rec kLeague[LG_RECORDS] = {
        {0, 0, 1, 0, 0},   {0, 0, 6, 0, 1},  {1, 0, 1, 1, 1}, {1, 0, 2, 1, 1}, {1, 0, 1, 0, 1},
        {20, 2, 20, 1, 0}, {1, 1, 20, 0, 0}, {2, 0, 2, 0, 1}, {1, 0, 5, 0, 1}, {2, 0, 4, 0, 0},
        {1, 0, 1, 1, 1},   {1, 0, 1, 1, 1},  {1, 0, 1, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 8, 1, 1},
        {0, 0, 1, 1, 1},   {0, 0, 1, 0, 1},  {0, 0, 2, 0, 1}, {1, 0, 1, 0, 1},
    };
    for (int screen = 0; screen < 2; screen++) {
        open(screen == 0);
        const Rec* want = screen == 0 ? &kCup[0] : &kLeague[0];
        const int n = screen == 0 ? int(CUP_RECORDS) : int(LG_RECORDS);
        for (int k = 0; k < n; k++) {
            // Adds the screen and record to any failure in this pass, since the comparisons below
            // do not name them.
            SCOPED_TRACE(testing::Message() << (screen == 0 ? "cup" : "league") << " record " << k);
            EXPECT_EQ(item(k).value, want[k].value);
            EXPECT_EQ(item(k).committedValue, want[k].value);
            EXPECT_EQ(item(k).min, want[k].min);
            EXPECT_EQ(item(k).max, want[k].max);
            EXPECT_EQ(item(k).locked, want[k].locked);
            EXPECT_EQ(item(k).wrap, want[k].wrap);
            EXPECT_EQ(item(k).used, 1);
        }
        EXPECT_FLOAT_EQ(list().usedCount, float(n));
        // Page numbers start at 0, so a last page of 1 means the records are spread over two
        // pages.
        EXPECT_EQ(list().lastPage, 1);
        closeScreen();
    }
    EXPECT_EQ(mmCupRulesHelp(CUP_15_BALL, 8), 0xca0071u) << "the random ball";
    EXPECT_EQ(mmLeagueRulesHelp(LG_14_BALL, 8), 0xca0071u);
    EXPECT_EQ(mmLeagueRulesHelp(LG_14_BALL, 7), 0xca0075u);
}

TEST_F(RulesScreens, TheUnlocksFreeTheBallRowsAndTheSixthLevel) {
    // Flags 13 and 4 belong to the ball and second option rows, flag 11 to the sixth level. They
    // are set before either screen opens.
    unlock(13);
    unlock(4);
    unlock(11);
    open(true);
    EXPECT_FALSE(item(CUP_15_BALL).locked);
    EXPECT_FALSE(item(CUP_16_OPTION2).locked);
    EXPECT_EQ(item(CUP_10_LEVEL).max, 5);
    closeScreen();
    open(false);
    EXPECT_FALSE(item(LG_14_BALL).locked);
    EXPECT_FALSE(item(LG_15_OPTION2).locked);
    EXPECT_EQ(item(LG_9_LEVEL).max, 5);
}

TEST_F(RulesScreens, TheCountsShowAsFiguresOnTheirRows) {
    open(true);
    EXPECT_EQ(valueText(CUP_6_TEAMS), "32");
    EXPECT_EQ(valueText(CUP_7_USERS), "1");
    cursorTo(CUP_1_KIND);
    frame(MDSL_RIGHT);
    // The shown figure follows the new kind at once, without the cursor having to visit the teams
    // row.
    EXPECT_EQ(valueText(CUP_6_TEAMS), "16");
    closeScreen();
    open(false);
    EXPECT_EQ(valueText(LG_5_TEAMS), "20");
}

// Inside a running competition the screens read its values and lock what
// it cannot change; without bit 9 the match rules are locked too.
TEST_F(RulesScreens, InTheCompetitionMenusTheValuesComeFromTheCompetitionAndLock) {
    // Values that a fresh start would not show: kind 3, 12 teams, match time 4 and legs 2, so
    // matching rows must come from the competition.
    cmpSetCompType(3);
    cmpSetKnockoutSize(0, 12);
    cmpSetRuleBits29to30(2);
    cmpSetRuleBits0to2(4);
    cmpSetRuleBit27(1);
    cmpSetRuleBits18to21(2);
    // Two season teams are given users, and the user teams row then shows 2.
    cmpSetSeasonTeamUser(0, 1);
    cmpSetSeasonTeamUser(5, 2);
    sysModeSet(0, SYS_MODE_7_MENU);
    open(true);
    EXPECT_EQ(item(0).value, 1) << "the competition menus' title";
    EXPECT_EQ(item(CUP_1_KIND).value, 3);
    EXPECT_EQ(item(CUP_2_LEGS).value, 2);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 0);
    EXPECT_EQ(item(CUP_4_BIT27).value, 1);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 12);
    EXPECT_EQ(item(CUP_7_USERS).value, 2);
    EXPECT_EQ(item(9).value, 4);
    EXPECT_EQ(item(18).value, 2);
    // The shape of the cup and, with bit 9 still 0, the match rules 9 to 11 are locked. The rows
    // in the next line stay free even in a running cup.
    for (int k : {1, 2, 3, 4, 6, 7, 12, 19, 9, 10, 11}) EXPECT_TRUE(item(k).locked) << "cup record " << k;
    for (int k : {5, 8, 13, 14, 17, 18}) EXPECT_FALSE(item(k).locked) << "cup record " << k;
    EXPECT_EQ(item(CUP_1_KIND).committedValue, 3);
    closeScreen();
    // Only bit 9 changes between the two visits, so freeing rows 9 to 11 is due to it alone.
    cmpSetRuleBit9(1);
    open(true);
    for (int k : {9, 10, 11}) EXPECT_FALSE(item(k).locked) << "bit 9 set: cup record " << k;
    closeScreen();
    cmpSetCompType(26);
    // The used value is one more than record 2, so 1 here opens the group flag row at 0.
    cmpSetGroupUsed(0, 1);
    cmpSetGroupTeams(0, 18);
    // Cleared again after the cup visit above, so that the league is also checked with its match
    // rules locked.
    cmpSetRuleBit9(0);
    open(false);
    EXPECT_EQ(item(LG_1_KIND).value, 1);
    EXPECT_EQ(item(LG_2_GROUP_FLAG).value, 0);
    EXPECT_EQ(item(LG_5_TEAMS).value, 18);
    for (int k : {1, 2, 3, 4, 5, 6, 10, 18, 8, 9, 11, 13}) EXPECT_TRUE(item(k).locked) << "league record " << k;
    for (int k : {7, 12, 16, 17}) EXPECT_FALSE(item(k).locked) << "league record " << k;
}

// A running cup without bit 9 shows its two locked-rule button glyphs in
// the text's colour (their picture flag off) until the screen closes; with
// bit 9, or in the main menu, they keep it.
TEST_F(RulesScreens, ARunningCupsLockedRulesDimTheirButtonGlyphsUntilTheClose) {
    sprCodeFlagsReset();
    sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, 0xEE81BB, 0xEE81BF, 0);  // as the boot marks them
    auto picture = [](uint32_t code) { return sprCodeFlagsGet(CODE_FLAGS_ALL_FONTS, code) & CODE_FLAG_PICTURE; };
    sysModeSet(0, SYS_MODE_7_MENU);
    cmpSetRuleBit9(1);
    open(true);
    EXPECT_TRUE(picture(0xEE81BE)) << "bit 9 set: the rules are open";
    // Nothing was dimmed in this visit, so dropping the screen is enough. The next one has flags
    // to give back and must close through finish().
    closeScreen();
    cmpSetRuleBit9(0);
    open(true);
    EXPECT_FALSE(picture(0xEE81BE));
    EXPECT_FALSE(picture(0xEE81BF));
    EXPECT_TRUE(picture(0xEE81BD)) << "only the two";
    EXPECT_EQ(finish(MDSL_BACK), 1u);
    EXPECT_TRUE(picture(0xEE81BE)) << "given back on the close";
    EXPECT_TRUE(picture(0xEE81BF));
    // Bit 9 is still 0 here, so the glyphs keep their flag because of the main menu and not
    // because the rules are open.
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    open(true);
    EXPECT_TRUE(picture(0xEE81BE)) << "a new cup locks nothing of the kind";
    closeScreen();
    sprCodeFlagsReset();
}

// The cup in the save: its values are read and its shape locked, and a
// confirm keeps the competition's season teams.
TEST_F(RulesScreens, TheSavedCupKeepsItsShapeAndItsTeams) {
    // Code 7 is the free kind with groups, so the screen must show kind 5 with the group row on.
    // The 16 teams sit in four groups of four.
    cmpSetCompType(7);
    cmpSetGroupStageTeams(16);
    for (int g = 0; g < 4; g++) {
        cmpSetGroupUsed(g, 1);
        cmpSetGroupTeams(g, 4);
    }
    // A confirm for a new cup would put team 64 in entry 0. With 99 there, the check at the end
    // can tell a kept team from a refilled one.
    cmpSetSeasonTeam(99, 0);
    // Has to be set before open(), so that the cup is taken from the save and not as a new one.
    matchSubKind = 2;
    open(true);
    EXPECT_EQ(item(CUP_1_KIND).value, CUP_FREE_KIND);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 1);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 16);
    for (int k : {1, 2, 3, 6}) EXPECT_TRUE(item(k).locked) << "record " << k;
    EXPECT_EQ(finish(MDSL_CONFIRM), 2u);
    EXPECT_EQ(cmpGetSeasonTeamId(0), 99u) << "not a new cup: the teams stay";
    EXPECT_EQ(cmpGetKindCode2(), 7);
}

}  // namespace
