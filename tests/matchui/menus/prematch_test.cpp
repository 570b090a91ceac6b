// The title menu and the pre-match flow, driven through the pad-command
// words: the items' settling, the cursor's wrap and skips, the confirm held
// back while the music switches, the flow each choice starts, the side moves
// and the team selection's save operations and random picks.
#include <gtest/gtest.h>

#include <set>

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/entryrunner.h"
#include "save/save.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/support.h"
#include "matchui/menus/titlemenu.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/archive.h"
#include "support/emblematlas.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/atlas.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/teamselect.h"
#include "database/team.h"
#include "ui/nowloading.h"
#include "ui/ui.h"
#include "matchui/unlocks.h"
#include "database/database.h"

namespace {

class PreMatch : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The items' plates, in as the data folder gives them in the game.
        ASSERT_TRUE(c9MenuLayoutsRegister({MM_TITLE_ITEM_LAYOUT}));
    }
    // One frame of the title menu with these command words on pad 0.
    static int titleFrame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const int r = mmTitleMenuStep(&PreMatchState);
        mdslDirRepeat[0] = mdslButton[0] = 0;
        sysFadeStep();  // the draw list's fade
        return r;
    }
    // Opens the title menu on a fresh entry; the frames its opening took.
    static int openTitle() {
        int frames = 0;
        while (mmTitleState != TM_2_INPUT && frames < 200) {
            titleFrame();
            frames++;
        }
        return frames;
    }
};

TEST_F(PreMatch, TitleItemsSettleAtStepFortyAndTheCursorWrapsOverTheNineKinds) {
    openTitle();
    ASSERT_EQ(mmTitleState, TM_2_INPUT);
    for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++)
        EXPECT_GE(mmTitleItemStep[i], MM_TITLE_SETTLED_STEP) << "item " << i;
    EXPECT_EQ(mmTitleItemState[0], TM_ITEM_CURRENT) << "the first kind is current";
    EXPECT_EQ(mmTitleItemState[1], TM_ITEM_IDLE);
    EXPECT_EQ(mmTitleItemStep[1], MM_TITLE_SETTLED_STEP) << "idle items hold step 40";
    struct Move {
        uint32_t dir;
        uint32_t kind;
    };
    const Move moves[] = {{MDSL_UP, 8}, {MDSL_UP, 7}, {MDSL_DOWN, 8}, {MDSL_DOWN, 0}, {MDSL_DOWN, 1}};
    for (const Move& m : moves) {
        titleFrame(m.dir);
        EXPECT_EQ(matchKind, m.kind);
    }
    titleFrame();  // the items' animation steps before the next input
    EXPECT_EQ(mmTitleItemState[1], TM_ITEM_BECOMING);
    EXPECT_EQ(mmTitleItemState[0], TM_ITEM_LEAVING);
    EXPECT_EQ(mmTitleItemState[9], mmTitleItemState[0]) << "the tenth item follows the first";
}

// The items' plates play their items' steps on the title layout: the
// current kind's plate in its loop, the others settled; opening a sub-menu
// they give way (100-120) and stay hidden until it closes.
TEST_F(PreMatch, ItemPlatesPlayTheirStepsAndGiveWayToTheSubMenu) {
    openTitle();
    ASSERT_EQ(mmTitleState, TM_2_INPUT);
    titleFrame();
    for (int i = 0; i < MM_TITLE_KINDS; i++) {
        Layout2D* l = mmTitleItemLayout(i);
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(sprLayoutGetStep(l), mmTitleItemStep[i]) << i;
        EXPECT_EQ(sprLayoutIsVisible(l), 1) << i;
        // Each plate on its kind's row, one panel row below the one before.
        float at[4], before[4];
        sprLayoutGetPosition(l, at);
        if (i) {
            sprLayoutGetPosition(mmTitleItemLayout(i - 1), before);
            EXPECT_FLOAT_EQ(at[1] - before[1], 20.0f) << i;
            EXPECT_FLOAT_EQ(at[0], before[0]) << i;
        }
    }
    EXPECT_GT(sprLayoutGetStep(mmTitleItemLayout(0)), MM_TITLE_SETTLED_STEP) << "the current kind's loop";
    EXPECT_EQ(sprLayoutGetStep(mmTitleItemLayout(1)), MM_TITLE_SETTLED_STEP);
    titleFrame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 1u);
    int frames = 0;
    while (sprLayoutIsVisible(mmTitleItemLayout(3)) && frames < 40) {
        const int step = sprLayoutGetStep(mmTitleItemLayout(3));
        if (frames) {
            EXPECT_GE(step, 100) << "giving way";
        }
        titleFrame();
        frames++;
    }
    // The layout's last step is the one a plate has gone at.
    const int last = sprLayoutGetStepCount(mmTitleItemLayout(3)) - 1;
    EXPECT_EQ(last, MM_TITLE_GONE_STEP);
    EXPECT_EQ(frames, last - 100) << "the confirm's frame, steps 101-119, then hidden";
    for (int i = 0; i < MM_TITLE_KINDS; i++) EXPECT_EQ(sprLayoutIsVisible(mmTitleItemLayout(i)), 0) << i;
    titleFrame(0, MDSL_BACK);
    titleFrame();
    EXPECT_EQ(mmTitleLevel, 0u);
    for (int i = 0; i < MM_TITLE_KINDS; i++) EXPECT_EQ(sprLayoutIsVisible(mmTitleItemLayout(i)), 1) << i;
    EXPECT_GE(sprLayoutGetStep(mmTitleItemLayout(0)), 45) << "the current kind loops again";
    // Into a flow: the plates go with the menu; the layout the loader had in stays.
    titleFrame(0, MDSL_CONFIRM);
    titleFrame(0, MDSL_CONFIRM);
    int r = 0;
    for (int i = 0; i < 10 && r != 2; i++) r = titleFrame();
    ASSERT_EQ(r, 2);
    for (int i = 0; i < MM_TITLE_KINDS; i++) EXPECT_EQ(mmTitleItemLayout(i), nullptr) << i;
    EXPECT_NE(sprLayoutDefFind(MM_TITLE_ITEM_LAYOUT), nullptr);
    // Back from the flow the menu reopens on the sub-menu: the plates give way again.
    ASSERT_EQ(titleReturnFlag, 1u);
    for (int i = 0; i < 40; i++) titleFrame();
    ASSERT_EQ(mmTitleState, TM_2_INPUT);
    EXPECT_EQ(mmTitleLevel, 1u);
    for (int i = 0; i < MM_TITLE_KINDS; i++) {
        ASSERT_NE(mmTitleItemLayout(i), nullptr) << i;
        EXPECT_EQ(sprLayoutIsVisible(mmTitleItemLayout(i)), 0) << i;
    }
}

// Back in the main menu after a match (a fresh entry), the sub-menu the
// flow left open is not lettered over the nine kinds while they enter.
TEST_F(PreMatch, AFreshEntryAfterAFlowLettersTheNineKindsFromItsFirstFrame) {
    openTitle();
    titleFrame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 1u);
    titleFrame(0, MDSL_CONFIRM);
    int r = 0;
    for (int i = 0; i < 10 && r != 2; i++) r = titleFrame();
    ASSERT_EQ(r, 2);
    titleReturnFlag = 0;  // the main menu entered afresh after the match
    PreMatchState = PMS_0_TITLE_MENU;
    // The level picks what the panel letters on each redraw.
    for (int f = 0; f < 60; f++) {
        titleFrame();
        ASSERT_EQ(mmTitleLevel, 0u) << "frame " << f;
    }
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
}

TEST_F(PreMatch, OptionsSubMenuSkipsItemsOneThreeAndEight) {
    openTitle();
    matchKind = 6;
    titleFrame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 1u);
    EXPECT_EQ(matchSubKind, 0);
    std::vector<int32_t> seen;
    for (int i = 0; i < 8; i++) {
        titleFrame(MDSL_DOWN);
        seen.push_back(matchSubKind);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 4, 5, 6, 7, 9, 0, 2}));
    titleFrame(MDSL_UP);
    EXPECT_EQ(matchSubKind, 0);
    titleFrame(MDSL_UP);
    EXPECT_EQ(matchSubKind, 9) << "up from the first wraps to the last shown item";
}

// The title's build puts the save service's operation word back to 36 and
// forgets the pad records a load had restored, for all eight pads.
TEST_F(PreMatch, TheBuildResetsTheSaveOperationWordAndTheRestoredPadRecords) {
    svInterimSystemDataReset();
    for (int n = 0; n < MM_PADS; n++) {
        mmPadSideSavedSetValid(n, 1);
        mmPadConfigSavedSetValid(n, 1);
    }
    ASSERT_EQ(svInterimOperationWord(), 0u);
    titleFrame();
    EXPECT_EQ(svInterimOperationWord(), 36u);
    for (int n = 0; n < MM_PADS; n++) {
        EXPECT_EQ(mmPadSideSavedIsValid(n), 0u) << "pad " << n;
        EXPECT_EQ(mmPadConfigSavedValid[n], 0u) << "pad " << n;
    }
}

TEST_F(PreMatch, ConfirmInTheSubMenuWaitsWhileTheMusicSwitches) {
    openTitle();
    titleFrame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 1u);
    mmTitleMusicState = 2;  // switching to the extras music
    titleFrame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmTitleState, TM_2_INPUT) << "the confirm is ignored";
    mmTitleMusicState = MM_MUSIC_SETTLED;
    titleFrame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmTitleState, TM_4_START_FLOW);
    EXPECT_EQ(titleReturnFlag, 1u);
    int r = 0;
    for (int i = 0; i < 10 && r != 2; i++) r = titleFrame();
    EXPECT_EQ(r, 2);
    EXPECT_EQ(PreMatchState, PMS_1_SELECT_FLOW);
}

TEST_F(PreMatch, EditOnlineAndQuitNeverSetThePreMatchState) {
    struct Case {
        uint32_t kind;
        uint32_t state;
    };
    const Case cases[] = {{5, TM_3_LEAVE}, {7, TM_7_ONLINE_GATE}, {8, TM_100_QUIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mmTitleMenuReset();
        PreMatchState = PMS_0_TITLE_MENU;
        openTitle();
        matchKind = c.kind;
        titleFrame(0, MDSL_CONFIRM);
        EXPECT_EQ(mmTitleState, c.state);
        for (int i = 0; i < 5; i++) titleFrame();
        EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU);
    }
    // The quit question's "no" brings the menu back.
    titleFrame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
}

// The online kind's gate: unchanged system data goes on at once; changed
// data asks the save service (operation 47 under button guide 26, both
// operation flags 1) and goes on only when the save finished (result 6).
TEST_F(PreMatch, OnlineGateOffersToSaveChangedSystemDataFirst) {
    struct Case {
        int changed;
        int32_t result;
        uint32_t state;
        uint32_t returnFlag;
    };
    const Case cases[] = {{0, 1, TM_3_LEAVE, 0}, {1, 6, TM_3_LEAVE, 0}, {1, 1, TM_2_INPUT, 1}, {1, 0, TM_2_INPUT, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "changed " << c.changed << " result " << c.result);
        mmTitleMenuReset();
        openTitle();
        svInterimSetSystemDataChanged(c.changed);
        svInterimSetResult(c.result);
        svRequest(0, 0);  // no operation asked yet in this case
        svSetOpFlags(0, 0);
        mmGuidePreset = 255;
        titleReturnFlag = 1;
        matchKind = 7;
        titleFrame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmTitleState, TM_7_ONLINE_GATE);
        titleFrame();
        uint32_t flags[2];
        svInterimOpFlags(flags);
        if (c.changed) {
            EXPECT_EQ(mmTitleState, TM_7_ONLINE_GATE) << "waits for the save service";
            EXPECT_EQ(svInterimLastOperation(), 47u);
            EXPECT_EQ(svInterimLastArgument(), 0u);
            EXPECT_EQ(mmGuidePreset, 26);
            EXPECT_EQ(flags[0], 1u);
            EXPECT_EQ(flags[1], 1u);
            titleFrame();
        } else {
            EXPECT_EQ(svInterimLastOperation(), 0u) << "nothing to save";
            EXPECT_EQ(flags[1], 0u);
        }
        EXPECT_EQ(mmTitleState, c.state);
        EXPECT_EQ(titleReturnFlag, c.returnFlag);
        if (c.state != TM_2_INPUT) continue;
        // Back at the input the gate starts afresh: the data saved meanwhile goes on at once.
        svInterimSetSystemDataChanged(0);
        svRequest(0, 0);
        titleFrame(0, MDSL_CONFIRM);
        titleFrame();
        EXPECT_EQ(svInterimLastOperation(), 0u);
        EXPECT_EQ(mmTitleState, TM_3_LEAVE);
    }
}

TEST_F(PreMatch, IdleThreeMinutesAtLevelZeroReturnsToTheAttractLoop) {
    openTitle();
    const uint32_t frames = 60 * MM_IDLE_MINUTES_SECONDS;
    for (uint32_t f = 0; f + 1 < frames; f++) titleFrame();
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    titleFrame(MDSL_DOWN);  // a command starts the count again
    for (uint32_t f = 0; f + 1 < frames; f++) titleFrame();
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    titleFrame();
    EXPECT_EQ(mmTitleState, TM_5_IDLE);
    // The screen fades to black over some 42 frames before the attract loop.
    int fading = 0;
    while (mmMainMenuSubState != MM_MAIN_5_TO_TITLE && fading < 100) {
        titleFrame();
        fading++;
    }
    EXPECT_EQ(mmMainMenuSubState, MM_MAIN_5_TO_TITLE);
    EXPECT_EQ(mtGameModeWord, 255u);
    EXPECT_GE(fading, 42);
    EXPECT_LE(fading, 46);
    EXPECT_EQ(mmTitleCloseCover(), TM_COVER_FADE_IDLE);
    EXPECT_EQ(sysFadeState.mode, 1u);
    EXPECT_EQ(sysFadeState.level, 255) << "black";
}

// The title menu's close covers the screen before it lets go of the menu,
// by the road taken: a press on the kinds (edit mode, online) shows the
// backdrop's picture on the loading screen, the credits fade to black, the
// stadium tour takes the plain loading screen, every other road covers with
// the backdrop's cover picture; the close answers only once it is covered.
TEST_F(PreMatch, CloseCoversTheScreenByTheRoadTaken) {
    struct Case {
        uint32_t kind;
        int32_t sub;
        uint32_t item;
        uint16_t level;
        int tourUnlocked;
        uint8_t cover;
    };
    const Case cases[] = {
        {5, 0, 0, 0, 0, TM_COVER_LOADING_BACKDROP},  // edit mode, from the kinds
        {7, 0, 0, 0, 0, TM_COVER_LOADING_BACKDROP},  // online
        {0, 0, 0, 1, 0, TM_COVER_BACKDROP},          // the single match
        {4, 0, 0, 1, 0, TM_COVER_BACKDROP},          // the challenge's first entry
        {4, 2, 1, 2, 0, TM_COVER_BACKDROP},
        {6, 5, 2, 2, 0, TM_COVER_FADE_CREDITS},
        {6, 5, 3, 2, 1, TM_COVER_LOADING_PLAIN},     // the stadium tour
        {6, 5, 0, 2, 1, TM_COVER_BACKDROP},          // the trophy room
        {6, 6, 0, 1, 0, TM_COVER_BACKDROP},          // the points shop
        {6, 0, 2, 2, 0, TM_COVER_BACKDROP},          // the options' third level: not the credits
        {6, 0, 3, 2, 1, TM_COVER_BACKDROP},          // nor the tour
    };
    // The system block the unlock flags live in.
    alignas(4) static uint8_t block0[1024];
    uint8_t* saved = dbBlocks.block[0];
    dbBlocks.block[0] = block0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " item " << c.sub << "/" << c.item);
        mmTitleMenuReset();
        mnScreenCoverFree();
        sysFadeReset();
        openTitle();
        ASSERT_EQ(mmTitleState, TM_2_INPUT);
        mmSetExtraUnlocked(3, c.tourUnlocked);
        ASSERT_EQ(mmIsExtraUnlocked(3), c.tourUnlocked);
        matchKind = c.kind;
        matchSubKind = c.sub;
        matchSubItem = c.item;
        mmTitleLevel = c.level;
        mmSetBackdrop(c.level ? MM_BACKDROP_2_SEQ5 : MM_BACKDROP_1_MAIN);
        const uint32_t picture = mmBackdropCoverPicture();
        int frames = 0;
        while (mmTitleClose() != 1 && frames < 100) {
            sysFadeStep();
            frames++;
        }
        EXPECT_EQ(mmTitleCloseCover(), c.cover);
        EXPECT_EQ(mmTitleItemLayout(0), nullptr) << "the items go with the close";
        switch (c.cover) {
            case TM_COVER_BACKDROP:
                EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_COVERED);
                // The picture when it is in (none here), else black.
                EXPECT_EQ(mnScreenCoverGetPicture(), picture && sprTexFind(picture) ? picture : MN_PICTURE_BLACK);
                EXPECT_GE(frames, 5) << "the cover takes its frames";
                EXPECT_EQ(mmBackdropKind, MM_BACKDROP_2_SEQ5) << "kept for the screen that follows";
                break;
            case TM_COVER_FADE_CREDITS:
                EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE);
                EXPECT_EQ(sysFadeState.mode, 1u);
                EXPECT_EQ(sysFadeState.level, 255);
                EXPECT_GE(frames, 8);
                EXPECT_LE(frames, 10);
                break;
            case TM_COVER_LOADING_BACKDROP:
                EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE);
                EXPECT_EQ(mmBackdropKind, MM_BACKDROP_NONE) << "the main backdrop goes with the menu";
                break;
            default: EXPECT_EQ(mnScreenCoverGetState(), MN_COVER_NONE); break;
        }
    }
    dbBlocks.block[0] = saved;
    mnScreenCoverFree();
}

TEST_F(PreMatch, KindAndSubKindChooseTheGameModeWordAndTheFlow) {
    struct Case {
        uint32_t kind;
        int32_t sub;
        uint32_t wordBefore;
        uint32_t word;
        uint32_t state;
    };
    const Case cases[] = {
        {0, 0, 9, 0, PMS_5_SINGLE_MATCH},  {0, 1, 9, 0, PMS_7_TWO_PADS},    {0, 2, 9, 0, PMS_7_TWO_PADS},
        {0, 3, 9, 7, PMS_5_SINGLE_MATCH},  {0, -1, 7, 7, PMS_5_SINGLE_MATCH}, {0, 4, 2, 2, PMS_9_CUP},
        {1, 0, 0, 4, PMS_11_CAREER},       {2, 1, 0, 1, PMS_10_LEAGUE},      {3, 2, 0, 2, PMS_9_CUP},
        {4, 3, 0, 5, PMS_12_MODE_FIVE},    {6, 5, 0, 6, PMS_13_OPTIONS},     {5, 0, 3, 3, PMS_1_SELECT_FLOW},
        {8, 0, 6, 6, PMS_13_OPTIONS},      {5, 1, 0, 0, PMS_7_TWO_PADS},     {7, 2, 7, 7, PMS_7_TWO_PADS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " sub " << c.sub << " word " << c.wordBefore);
        matchKind = c.kind;
        matchSubKind = c.sub;
        mtGameModeWord = c.wordBefore;
        PreMatchState = PMS_1_SELECT_FLOW;
        pendingSaveAtEntry = 0;
        mmPreMatchSelectFlow();
        EXPECT_EQ(mtGameModeWord, c.word);
        EXPECT_EQ(PreMatchState, c.state);
        pendingSaveAtEntry = 1;
        mmPreMatchSelectFlow();
        EXPECT_EQ(PreMatchState, PMS_4_PENDING_SAVE) << "a save at entry comes first";
    }
}

// A new league, cup or career league runs its own flow from the title menu
// (its first screen opens); a back from that screen reopens the title menu
// on the kind's sub-menu, and the flow's next entry starts afresh.
TEST_F(PreMatch, NewCompetitionsRunTheirFlowAndABackReopensTheTitleMenu) {
    struct Case {
        uint32_t kind;
        uint32_t gameModeWord;
        const uint32_t* screenState;
    };
    const Case cases[] = {{2, 1, &mmLeagueRulesState}, {3, 2, &mmCupRulesState}, {1, 4, nullptr}};
    ASSERT_TRUE(c9MenuLayoutsRegister({OPT_LAYOUT}));  // the rules screens' option list
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        mmTitleMenuReset();
        mmCompFlowsReset();
        PreMatchState = PMS_0_TITLE_MENU;
        openTitle();
        ASSERT_EQ(mmTitleState, TM_2_INPUT);
        matchKind = c.kind;
        titleFrame(0, MDSL_CONFIRM);
        matchSubKind = 0;
        titleFrame(0, MDSL_CONFIRM);
        for (int i = 0; i < 30 && mtGameModeWord != c.gameModeWord; i++) titleFrame();  // through the close's cover
        EXPECT_EQ(mtGameModeWord, c.gameModeWord) << "the flow's game mode";
        EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU) << "the flow runs inside the title menu's state";
        if (c.screenState) {
            for (int i = 0; i < 60 && *c.screenState != 2; i++) titleFrame();
            ASSERT_EQ(*c.screenState, 2u) << "the rules screen takes input";
        } else {
            for (int i = 0; i < 30 && mmSideScreenState < 2; i++) titleFrame();
        }
        for (int i = 0; i < 300 && mmTitleState != TM_2_INPUT; i++) titleFrame(0, i % 2 ? 0 : MDSL_BACK);
        EXPECT_EQ(mmTitleState, TM_2_INPUT);
        EXPECT_EQ(mmTitleLevel, 1u) << "the sub-menu of the kind";
        EXPECT_EQ(matchKind, c.kind);
    }
    mtGameModeWord = 0;
}

TEST_F(PreMatch, BackOnTheSideScreenReturnsToTheTitleMenuWithTheSidesOfTheEntry) {
    for (PadSideRecord& r : mmPadSides) r.side = MM_SIDE_ABSENT;
    mmPadSides[0].side = MM_SIDE_FIRST;
    PreMatchState = PMS_5_SINGLE_MATCH;
    mmPreMatchStep();  // the screen opens
    mdslDirRepeat[0] = MDSL_RIGHT;
    mmPreMatchStep();
    mdslDirRepeat[0] = 0;
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_MIDDLE) << "right from the first side goes to the middle";
    mdslButton[0] = MDSL_BACK;
    mmPreMatchStep();
    mdslButton[0] = 0;
    for (int i = 0; i < 3; i++) mmPreMatchStep();
    EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU);
    EXPECT_EQ(mmSingleMatchSub, 0u);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST) << "back puts the sides of the entry back";
}

TEST_F(PreMatch, SideMovesFollowTheTableAndTheLeaderRules) {
    struct Case {
        const char* what;
        int8_t start[3];  // pads 0..2 (the others absent)
        int pad;
        int right;
        int8_t pad0, pad1, pad2;
    };
    const Case cases[] = {
        {"middle to the first side", {0, 0, 0}, 0, 0, -1, 0, 0},
        {"middle to the second side", {0, 0, 0}, 0, 1, 1, 0, 0},
        {"-1 to -2 with another leader", {-1, -1, 0}, 0, 0, -2, -1, 0},
        {"-2 becomes -3 without a leader", {-1, 0, 0}, 0, 0, -3, 0, 0},
        {"-3 cycles back to -1", {-3, 0, 0}, 0, 0, -1, 0, 0},
        {"right from the first side to the middle", {-2, -1, 0}, 0, 1, 0, -1, 0},
        {"2 needs a leader: 1 to 3 alone", {0, 1, 0}, 1, 1, 0, 3, 0},
        {"a pad joins the side its captain leads", {0, 3, 2}, 0, 1, 1, 3, 2},
        {"two kind 3 on a side: the moved one becomes 1", {0, 2, 3}, 1, 1, 0, 1, 3},
        {"an absent pad to 11 falls back without a leader", {0, 0, 10}, 2, 1, 0, 0, 10},
        {"an absent pad placed beside a leader", {0, 1, 10}, 2, 1, 0, 1, 11},
        {"the middle pad leaves: the helper without a leader goes", {-1, -2, 0}, 0, 1, 0, 0, 0},
        {"the captain of the first side to the middle", {-3, 0, 0}, 0, 1, 0, 0, 0},
        {"an absent pad on the first side back to absent", {-1, 0, -11}, 2, 1, -1, 0, 10},
        {"an absent pad on the second side back to absent", {0, 1, 11}, 2, 0, 0, 1, 10},
        {"no left past an absent pad on the first side", {-1, 0, -11}, 2, 0, -1, 0, -11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (PadSideRecord& r : mmPadSides) r.side = MM_SIDE_ABSENT;
        for (int i = 0; i < 3; i++) mmPadSides[i].side = c.start[i];
        if (c.right) mmSideMoveRight(c.pad);
        else mmSideMoveLeft(c.pad);
        EXPECT_EQ(mmPadSides[0].side, c.pad0);
        EXPECT_EQ(mmPadSides[1].side, c.pad1);
        EXPECT_EQ(mmPadSides[2].side, c.pad2);
    }
    mmSideLockSet(1);
    for (PadSideRecord& r : mmPadSides) r.side = 0;
    mmSideMoveLeft(0);
    mmSideMoveRight(1);
    EXPECT_EQ(mmPadSides[0].side, 0) << "the lock holds every pad where it is";
    EXPECT_EQ(mmPadSides[1].side, 0);
}

}  // namespace

namespace {

TEST(TeamSelection, EditTeamOperationsByTheTwoTeams) {
    c9Reset();
    struct Case {
        uint32_t mode;
        uint16_t t0, t1;
        uint32_t op;
    };
    const Case cases[] = {{0, 234, 234, 34}, {0, 234, 63, 35}, {0, 234, 64, 36}, {0, 64, 234, 37},
                          {0, 63, 234, 38},  {0, 12, 70, 0},   {5, 234, 234, 39}, {5, 12, 12, 0}};
    for (const Case& c : cases) {
        mtGameModeWord = c.mode;
        EXPECT_EQ(mmTeamSelectEditOp(c.t0, c.t1), c.op) << c.t0 << " v " << c.t1 << " in mode " << c.mode;
    }
}

class TeamScreen : public PreMatch {
protected:
    void SetUp() override {
        PreMatch::SetUp();
        dbTeamTableInit();  // the team names
        cmpHumanSide = 1;
    }
    static uint32_t frame(uint32_t button = 0, uint8_t gridFlags = 0) {
        mdslButton[0] = button;
        mnTsPadFlags[0] = gridFlags;
        const uint32_t r = mmTeamSelectScreen();
        mdslButton[0] = 0;
        mnTsPadFlags[0] = 0;
        return r;
    }
    // Side `side`'s grid on team `team`, at the team level.
    static void cursorOn(int side, uint32_t team) {
        TeamSelectWork* g = mmTeamSelectGrid(side);
        ASSERT_NE(g, nullptr);
        g->teamLevel = 1;
        ASSERT_EQ(mnTsMoveCursorToCode(g, 0, team), 1);
    }
};

TEST_F(TeamScreen, SideZeroPicksThenSideOneWhoseHeldRandomNeverTakesSideZerosTeam) {
    frame();
    frame();
    ASSERT_EQ(mmTeamSelectState, 2u);
    EXPECT_EQ(mmTeamSelectMode, 0u) << "one human side: side 0 picks first";
    cursorOn(0, 12);
    frame(0, MN_TS_PAD_DECIDE);
    EXPECT_EQ(mtMatchSetup.teamId[0], 12);
    ASSERT_EQ(mmTeamSelectMode, 1u) << "side 1 picks next";
    cursorOn(1, 5);
    // A press starts the random picks within the row; holding goes on.
    std::vector<uint16_t> teams;
    std::vector<uint32_t> changes;
    uint16_t last = mtMatchSetup.teamId[1];
    for (uint32_t f = 0; f < 400; f++) {
        frame(f == 0 ? MDSL_B11 : MDSL_B11_HELD);
        const uint16_t t = mtMatchSetup.teamId[1];
        teams.push_back(t);
        if (f == 0 || t != last) changes.push_back(f);
        last = t;
    }
    std::set<uint16_t> seen(teams.begin(), teams.end());
    EXPECT_EQ(seen.count(12), 0u) << "side 0 decided on 12";
    EXPECT_GE(seen.size(), 10u) << "the picks wander over the row";
    for (uint16_t t : seen) EXPECT_LT(t, 20) << "only teams of the cursor's row";
    for (size_t i = 1; i < changes.size(); i++) EXPECT_EQ((changes[i] - changes[0]) % 4, 0u) << "a pick every 4 frames";
    // Back on side 1 returns to side 0, which keeps its choice under the cursor.
    frame(0, MN_TS_PAD_CANCEL);
    TeamSelectWork* g1 = mmTeamSelectGrid(1);
    g1->teamLevel = 0;
    frame(0, MN_TS_PAD_CANCEL);
    EXPECT_EQ(mmTeamSelectMode, 0u);
    EXPECT_EQ(mnTsGetCursorCode(mmTeamSelectGrid(0)), 12u);
}

// Back from the kit screen: the grids are undecided again with each cursor
// on its side's team, the edit team on the edit row, a team the grid lacks on team 0.
TEST_F(TeamScreen, BackFromTheNextScreenPutsTheCursorsOnTheChosenTeams) {
    struct Case { uint16_t team0, team1; int editRow0; uint32_t code0, code1; };
    const Case cases[] = {
        {12, 5, 0, 12, 5},
        {242, 17, 1, 0, 17},
        {30, 243, 0, 30, 0},
        {1000, 40, 0, 0, 40},  // no such team
    };
    for (const Case& c : cases) {
        mmScreensReset();
        mmScreenResult = 1;
        mtMatchSetup.teamId[0] = c.team0;
        mtMatchSetup.teamId[1] = c.team1;
        for (int i = 0; i < 4 && mmTeamSelectState != 2; i++) frame();
        ASSERT_EQ(mmTeamSelectState, 2u) << c.team0;
        TeamSelectWork* g0 = mmTeamSelectGrid(0);
        TeamSelectWork* g1 = mmTeamSelectGrid(1);
        if (c.editRow0) {
            EXPECT_EQ(mnTsGetRegion(g0), 23) << "the edit row";
        } else {
            EXPECT_EQ(mnTsGetCursorCode(g0), c.code0) << c.team0;
        }
        if (c.team1 == 243) {
            EXPECT_EQ(mnTsGetRegion(g1), 23) << "the edit row";
        } else {
            EXPECT_EQ(mnTsGetCursorCode(g1), c.code1) << c.team1;
        }
        EXPECT_EQ(mmTeamSelectMode, 0u) << "side 0 picks first again";
        mmTeamSelectFree();
    }
}

TEST_F(TeamScreen, TheEditTeamOnBothSidesSchedulesItsReadAndBecomesTheTwoEditTeams) {
    frame();
    frame();
    cursorOn(0, 234);
    frame(0, MN_TS_PAD_DECIDE);
    cursorOn(1, 234);
    frame(0, MN_TS_PAD_DECIDE);
    uint32_t r = 0;
    for (int i = 0; i < 5 && !r; i++) r = frame();
    EXPECT_EQ(r, 2u);
    EXPECT_EQ(mmPendingSaveOp, 34u);
    EXPECT_EQ(mtMatchSetup.teamId[0], 242);
    EXPECT_EQ(mtMatchSetup.teamId[1], 243);
}

}  // namespace

namespace {
TEST_F(TeamScreen, InModeFiveSideOneCountsAsDecidedAndCopiesSideZero) {
    mtGameModeWord = 5;
    frame();
    frame();
    mtMatchSetup.teamId[1] = 40;
    cursorOn(0, 12);
    frame(0, MN_TS_PAD_DECIDE);
    uint32_t r = 0;
    for (int i = 0; i < 5 && !r; i++) r = frame();
    EXPECT_EQ(r, 2u) << "side 0's choice ends the screen";
    EXPECT_EQ(mtMatchSetup.teamId[0], 12);
    EXPECT_EQ(mtMatchSetup.teamId[1], 12);
    EXPECT_EQ(mmPendingSaveOp, 0u);
}
}  // namespace

// After change teams the main menu's set-up opens the single match's team
// selection itself: game mode 7 keeps its set-up flow, any other mode plays
// a plain single match; without the request the title menu comes first.
TEST_F(PreMatch, ChangeTeamsOpensTheSingleMatchTeamSelectionAtTheMenusSetUp) {
    struct Case { uint8_t request; uint32_t mode; uint32_t state; uint32_t sub; uint32_t modeAfter; int32_t subKind; };
    const Case kCases[] = {
        {1, 0, PMS_5_SINGLE_MATCH, 1, 0, 0},
        {1, 7, PMS_5_SINGLE_MATCH, 1, 7, 3},
        {1, 8, PMS_5_SINGLE_MATCH, 1, 0, 0},
        {0, 0, PMS_0_TITLE_MENU, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        mmMainMenuReset();
        mmSetPreMatchState(PMS_0_TITLE_MENU);
        mtGameModeWord = c.mode;
        matchSubKind = 5;
        mmTeamSelectOnEntry = c.request;
        mmMainMenuSubState = MM_MAIN_1_SETUP;
        mmMainMenuRun();
        ASSERT_EQ(mmMainMenuSubState, MM_MAIN_2_RUN) << "the set-up ran";
        EXPECT_EQ(PreMatchState, c.state) << "mode " << c.mode << " request " << int(c.request);
        EXPECT_EQ(mmSingleMatchSub, c.sub);
        EXPECT_EQ(mtGameModeWord, c.modeAfter);
        if (c.request) {
            EXPECT_EQ(matchSubKind, c.subKind);
        }
        EXPECT_EQ(mmTeamSelectOnEntry, 0) << "the request is spent";
    }
    mtGameModeWord = 0;
}

// The grid's team cells are emblem pictures: the screen asks for both
// emblem atlases and builds the grid once they are in; an atlas missing from
// the archive leaves the cells to their stand-in picture rather than the
// screen waiting for ever.
class TeamScreenAtlases : public ::testing::Test {
protected:
    void open(bool withFiles) {
        std::vector<PackBytes> vol(0x1D3);
        if (withFiles)
            for (int slot = 1; slot <= 2; slot++) {
                const std::vector<uint8_t>& f = fixture::emblemAtlasFile(slot - 1);
                ASSERT_FALSE(f.empty());
                vol[sprAtlasShipped[slot].fileId & 0xffff] = PackBytes(f.begin(), f.end());
            }
        c9ResetWithData();
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        mnCoreInit();
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        dbTeamTableInit();
        cmpHumanSide = 1;
        sprAtlasInit(3, sprAtlasShipped);  // the boot's emblem step
    }
};

TEST_F(TeamScreenAtlases, TheGridWaitsForBothEmblemAtlasesAndNotForAMissingOne) {
    for (bool withFiles : {true, false}) {
        SCOPED_TRACE(withFiles ? "atlases in the archive" : "no atlas files");
        open(withFiles);
        mmScreensReset();
        EXPECT_EQ(mmTeamSelectScreen(), 0u);
        EXPECT_EQ(mmTeamSelectState, 0u) << "the atlases were only asked for";
        EXPECT_EQ(mmTeamSelectGrid(0), nullptr) << "no grid before the pictures";
        for (int f = 0; f < 1000 && mmTeamSelectState == 0; f++) {
            sndKitServer();
            fileQueueStep();
            mmTeamSelectScreen();
        }
        ASSERT_EQ(mmTeamSelectState, 1u);
        EXPECT_NE(mmTeamSelectGrid(0), nullptr);
        EXPECT_EQ(sprAtlasIsLoaded(1), withFiles ? 1 : 0);
        EXPECT_EQ(sprAtlasIsLoaded(2), withFiles ? 1 : 0);
        // Opened again after a match freed them: asked for again.
        if (!withFiles) continue;
        sprAtlasFree(1);
        sprAtlasFree(2);
        mmTeamSelectState = 0;  // where the screen leaves itself after its result
        mmTeamSelectScreen();
        EXPECT_EQ(mmTeamSelectState, 0u);
        c9RunQueue();
        mmTeamSelectScreen();
        EXPECT_EQ(mmTeamSelectState, 1u);
        EXPECT_EQ(sprAtlasIsLoaded(1) + sprAtlasIsLoaded(2), 2);
    }
}

namespace {
// Every category is the grid row of its number, so that a random pick on a
// row stays within that row's teams: the fifth category (51..56) and the
// ones after the gap in the clubs.
TEST_F(TeamScreen, CategoriesAreTheRowsOfTheirNumberAndRandomPicksStayInTheRow) {
    frame();
    frame();
    TeamSelectWork* g = mmTeamSelectGrid(0);
    ASSERT_NE(g, nullptr);
    struct Row {
        int row;
        uint32_t first, last;
        int32_t picture;
    };
    const Row rows[] = {{0, 0, 19, 20087},    {1, 20, 31, 20086},    {2, 32, 38, 20083},    {3, 39, 50, 20084},
                        {4, 51, 56, 20085},   {10, 64, 83, 20088},   {11, 84, 103, 20089},  {12, 104, 121, 20090},
                        {13, 122, 141, 20091}, {14, 142, 159, 20092}, {15, 160, 179, 20093}, {16, 180, 198, 20094},
                        {17, 199, 201, 20095}, {23, 234, 234, 20238}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const uint32_t count = r.last - r.first + 1;
        for (uint32_t i = 0; i < count; i++) EXPECT_EQ(g->regions[r.row].codes[i], r.first + i) << "cell " << i;
        if (count < MN_TS_CELLS) {
            EXPECT_EQ(g->regions[r.row].codes[count], MN_TS_EMPTY);
        }
        EXPECT_EQ(g->regions[r.row].emblemTexture, r.picture);
    }
    for (int empty : {5, 9, 18, 22, 24}) EXPECT_EQ(g->regions[empty].codes[0], MN_TS_EMPTY) << empty;
    for (uint32_t start : {51u, 142u}) {
        SCOPED_TRACE(start);
        cursorOn(0, start);
        frame();  // the screen notes the cursor's row
        const uint32_t row = uint32_t(mnTsGetRegion(g));
        std::set<uint16_t> seen;
        for (uint32_t f = 0; f < 200; f++) {
            frame(f == 0 ? MDSL_B11 : MDSL_B11_HELD);
            seen.insert(mtMatchSetup.teamId[0]);
            EXPECT_EQ(uint32_t(mnTsGetRegion(g)), row) << "frame " << f;
        }
        EXPECT_GE(seen.size(), 3u) << "the picks wander over the row";
        for (uint16_t t : seen) {
            EXPECT_GE(t, start);
            EXPECT_LT(t, start + 18);
        }
    }
}
}  // namespace

namespace {
// The unlocked extra teams follow their category's own teams, in order.
TEST_F(TeamScreen, UnlockedExtraTeamsFollowTheirCategory) {
    static uint8_t block0[1024];
    uint8_t* const saved = dbBlocks.block[0];
    dbBlocks.block[0] = block0;
    for (uint32_t t : {59u, 61u, 63u, 58u}) mmSetExtraTeamUnlocked(t);
    frame();
    frame();
    dbBlocks.block[0] = saved;
    TeamSelectWork* g = mmTeamSelectGrid(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->regions[1].codes[11], 31u);
    EXPECT_EQ(g->regions[1].codes[12], 59u);
    EXPECT_EQ(g->regions[1].codes[13], 61u);
    EXPECT_EQ(g->regions[1].codes[14], 63u);
    EXPECT_EQ(g->regions[1].codes[15], MN_TS_EMPTY);
    EXPECT_EQ(g->regions[3].codes[12], 58u);
    EXPECT_EQ(g->regions[3].codes[13], MN_TS_EMPTY);
    EXPECT_EQ(g->regions[0].codes[19], 19u);
}
}  // namespace
