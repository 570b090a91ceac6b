// The cup and league rules screens driven through the pad-command words: the
// dependent rules between kind, format and counts, the help line's figures,
// and what a confirm writes into the competition and what a back leaves.
#include <gtest/gtest.h>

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
#include "ui/easyhelp.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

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
        dbBlocks.block[0] = block0;
        mmMenuPad = 0;
        matchSubKind = 1;
        mmRulesScreensReset();
        cmpInterimSetModeBlock(nullptr);
        cmpClearModeBlock();
        std::set<int> registered;
        packs.clear();
        for (const UiTextGroupRow& g : uiGroups()) {
            if (!registered.insert(g.langRow).second) continue;
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mtGameModeWord = 0;
        mmOptListFree(&mmCupRulesList);
        mmOptListFree(&mmLeagueRulesList);
        cmpInterimSetModeBlock(nullptr);
        sprLayoutReset();
    }
    std::vector<PackBytes> packs;
    uint8_t* saved = nullptr;
    static uint8_t block0[1024];

    bool isCup = true;
    uint32_t step() { return isCup ? mmCupRulesScreen() : mmLeagueRulesScreen(); }
    OptionListState& list() { return isCup ? mmCupRulesList : mmLeagueRulesList; }
    OptionItem& item(int k) { return list().items[k]; }
    uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = step();
        sysFadeStep();  // the draw list's fade, which the black cover waits on
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    void open(bool cup) {
        isCup = cup;
        mtGameModeWord = cup ? 2 : 1;
        ASSERT_EQ(frame(), 0u);
        for (int i = 0; i < 60 && (isCup ? mmCupRulesState : mmLeagueRulesState) != 2; i++) frame();
        ASSERT_EQ(isCup ? mmCupRulesState : mmLeagueRulesState, 2u);
    }
    // The cursor onto a record of page 0 by pressing down (locked rows are skipped).
    void cursorTo(int record) {
        for (int i = 0; i < 30 && list().row != record; i++) frame(MDSL_DOWN);
        ASSERT_EQ(list().row, record);
    }
    void press(uint32_t dir, int times) {
        for (int i = 0; i < times; i++) frame(dir);
    }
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
    EXPECT_EQ(item(CUP_1_KIND).value, 1);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 16);
    EXPECT_EQ(item(CUP_6_TEAMS).max, 16);
    EXPECT_TRUE(item(CUP_6_TEAMS).locked);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 1);
    EXPECT_TRUE(item(CUP_3_GROUPS).locked);
    EXPECT_TRUE(item(CUP_4_BIT27).locked) << "groups lock record 4";
    EXPECT_FALSE(item(CUP_5_BIT26).locked);
    EXPECT_EQ(item(CUP_7_USERS).max, 16);
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);  // kind 0 wraps to the free kind 5
    EXPECT_EQ(item(CUP_1_KIND).value, CUP_FREE_KIND);
    EXPECT_FALSE(item(CUP_6_TEAMS).locked);
    EXPECT_FALSE(item(CUP_3_GROUPS).locked);
    EXPECT_FALSE(item(CUP_2_LEGS).locked);
    EXPECT_EQ(item(CUP_3_GROUPS).value, 0);
    EXPECT_EQ(item(CUP_6_TEAMS).min, CUP_PLAIN_MIN_TEAMS);
}

TEST_F(RulesScreens, CupTeamsInGroupsMoveByFourAndStopAtEight) {
    open(true);
    cursorTo(CUP_1_KIND);
    frame(MDSL_LEFT);  // the free kind
    cursorTo(CUP_3_GROUPS);
    frame(MDSL_RIGHT);
    ASSERT_EQ(item(CUP_3_GROUPS).value, 1);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 32);
    EXPECT_EQ(item(CUP_6_TEAMS).min, CUP_GROUP_MIN_TEAMS);
    cursorTo(CUP_6_TEAMS);
    press(MDSL_LEFT, 5);
    ASSERT_EQ(item(CUP_6_TEAMS).value, 12) << "32 down by whole groups";
    frame(MDSL_RIGHT);
    EXPECT_EQ(item(CUP_6_TEAMS).value, 16);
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
    press(MDSL_LEFT, 2);
    ASSERT_EQ(item(LG_5_TEAMS).value, 18);
    frame(MDSL_DOWN);
    press(MDSL_RIGHT, 2);
    ASSERT_EQ(item(LG_6_USERS).value, 3);
    EXPECT_TRUE(item(LG_4_BIT28).locked) << "more than one user team";
    EXPECT_EQ(item(LG_4_BIT28).value, 0);
    frame(MDSL_UP);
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
    frame(MDSL_LEFT);
    frame(MDSL_LEFT);
    cursorTo(LG_2_GROUP_FLAG);
    int figures[2] = {};
    EXPECT_EQ(mmLeagueRulesHelpFigures(figures), 1);
    EXPECT_EQ(figures[0], 38);
    EXPECT_EQ(figures[1], 19);
    EXPECT_EQ(mmLeagueRulesHelp(LG_5_TEAMS, 3), RULES_HELP_TEAMS);
    EXPECT_EQ(mmLeagueRulesHelp(LG_6_USERS, 0), RULES_HELP_USERS);
    EXPECT_EQ(mmCupRulesHelp(CUP_6_TEAMS, 0), RULES_HELP_TEAMS);
    EXPECT_EQ(mmCupRulesHelp(CUP_7_USERS, 0), RULES_HELP_USERS);
}

TEST_F(RulesScreens, LeagueKindsMapToCompetitionCodesAndBack) {
    struct Case {
        int kind, groupFlag, code;
    };
    const Case kCases[] = {{0, 1, 15}, {1, 1, 26}, {2, 1, 20}, {3, 1, 18}, {4, 1, 24}, {5, 1, 22}, {6, 0, 11}, {6, 1, 13}};
    for (const Case& c : kCases) {
        EXPECT_EQ(mmLeagueKindToCode(c.kind, c.groupFlag), c.code) << "kind " << c.kind;
        EXPECT_EQ(mmLeagueCodeToKind(c.code), c.kind) << "code " << c.code;
    }
    for (int code : {12, 14}) EXPECT_EQ(mmLeagueCodeToKind(code), 6);
    for (int code : {16, 17}) EXPECT_EQ(mmLeagueCodeToKind(code), 0);
    EXPECT_EQ(mmLeagueCodeToKind(19), 3);
    EXPECT_EQ(mmLeagueCodeToKind(27), 1);
}

TEST_F(RulesScreens, BackLeavesTheCompetitionTheOptionsAndTheTemplate) {
    block0[792 + 1] = 7;
    open(true);
    cursorTo(CUP_1_KIND);
    frame(MDSL_RIGHT);
    const uint32_t before = cmpGetRuleBits29to30() | cmpGetRuleBits0to2() << 4;
    EXPECT_EQ(finish(MDSL_BACK), 1u);
    EXPECT_EQ(mmScreenResult, 1);
    EXPECT_EQ(mmCupRulesTemplate[CUP_1_KIND].committedValue, 0) << "the template keeps kind 0";
    EXPECT_EQ(mmCupRulesTemplate[CUP_6_TEAMS].committedValue, 32);
    EXPECT_EQ(cmpGetRuleBits29to30() | cmpGetRuleBits0to2() << 4, before);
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
    EXPECT_EQ(cmpGetKindCode2(), 3);
    EXPECT_EQ(cmpGetKnockoutSize(0), 12);
    EXPECT_EQ(cmpGetTeamSlot(0, 11), 11);
    EXPECT_EQ(cmpGetTeamSlot(0, 12), 255);
    EXPECT_EQ(cmpGetRuleBits0to2(), 2);
    EXPECT_EQ(cmpGetRuleBits3to5(), 2);
    EXPECT_EQ(cmpGetRuleBit9(), 1);
    EXPECT_EQ(cmpGetSeasonTeamId(0), 64u);
    EXPECT_EQ(cmpGetSeasonTeamId(79), 143u) << "the competition keeps 80 season teams";
    EXPECT_EQ(cmpGetSeasonTeamId(80), CMP_NO_TEAM);
    // Groups in use while their first place is within the count, and one more.
    for (int g = 0; g < CMP_GROUPS; g++) EXPECT_EQ(cmpGetGroupUsed(g), g <= 4 ? 1 : 0) << "group " << g;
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
    press(MDSL_LEFT, 5);  // 12 teams
    ASSERT_EQ(finish(MDSL_CONFIRM), 2u);
    EXPECT_EQ(cmpGetKindCode2(), 7) << "free kind with groups";
    EXPECT_EQ(cmpGetGroupStageTeams(), 12);
    const int held[CMP_GROUPS] = {4, 4, 4, 0, 0, 0, 0, 0};
    for (int g = 0; g < CMP_GROUPS; g++) EXPECT_EQ(cmpGetGroupTeams(g), held[g]) << "group " << g;
    EXPECT_EQ(cmpGetTeamCountByte(), 32);
    EXPECT_EQ(cmpGetKnockoutSize(0), 0);
}

TEST_F(RulesScreens, LeagueConfirmWritesTypeGroupAndTeamCount) {
    open(false);
    cursorTo(LG_1_KIND);
    frame(MDSL_RIGHT);
    ASSERT_EQ(finish(MDSL_CONFIRM), 2u);
    EXPECT_EQ(cmpGetKindCode2(), 26);
    EXPECT_EQ(cmpGetLeagueNumber(), 6);
    EXPECT_EQ(cmpGetGroupTeams(0), 18);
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
    press(MDSL_RIGHT, 4);
    EXPECT_EQ(item(CUP_10_LEVEL).value, 4);
    press(MDSL_LEFT, 6);
    EXPECT_EQ(item(CUP_10_LEVEL).value, 0) << "no wrap";
}

}  // namespace
