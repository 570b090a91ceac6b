// The points shop driven by the pad-command words: the list's seven-item
// window and its offset, the refusals by price, the special players' pages
// and the last one that sets unlock flag 0, the extra teams, the confirm
// panel's purchase and the switches kept only on a confirm.
#include "matchui/menus/pointshop.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/panel.h"
#include "matchui/unlocks.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

class Shop : public ::testing::Test {
protected:
    uint8_t block0[1024] = {};
    uint8_t* saved = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(f), uint32_t(f.size())), 1);
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        mmShopReset();
    }
    void TearDown() override { dbBlocks.block[0] = saved; }
    static void setPoints(int32_t p) {
        SystemUnlocks u{};
        ASSERT_TRUE(mmUnlocksRead(&u));
        u.points = p;
        mmUnlocksWrite(u);
    }
    static int32_t pointsLeft() {
        SystemUnlocks u{};
        mmUnlocksRead(&u);
        return u.points;
    }
    // One frame with these command words on pad 0; the screen's answer.
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmShopScreen();
        mdslDirRepeat[0] = mdslButton[0] = 0;
        sysFadeStep();
        return r;
    }
    static void open() {
        for (int i = 0; i < 100 && mmShopWork.state != SHOP_2_LIST; i++) frame();
        ASSERT_EQ(mmShopWork.state, SHOP_2_LIST);
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    static void downTo(int row) {
        while (mmShopWork.row < row) frame(MDSL_DOWN);
    }
};

// Down through all 21 rows: the window row counts to 6, then the offset to
// 11 and no further; up again the window row falls first, then the offset.
TEST_F(Shop, ListScrollsPastTheSeventhItemAndTheOffsetNeverPassesEleven) {
    open();
    int mostOffset = 0;
    for (int i = 0; i < 30; i++) {
        frame(MDSL_DOWN);
        const ShopWork& w = mmShopWork;
        if (w.row >= MM_SHOP_FIRST_ITEM) {
            EXPECT_EQ(w.row, MM_SHOP_FIRST_ITEM + w.offset + w.windowRow) << i;
        }
        EXPECT_LE(w.offset, MM_SHOP_OFFSET_LAST);
        if (w.offset > mostOffset) mostOffset = w.offset;
        if (w.row == 9) {
            EXPECT_EQ(w.offset, 0) << "the seventh item still in the first window";
        }
        if (w.row == 10) {
            EXPECT_EQ(w.offset, 1) << "the eighth item scrolls";
        }
    }
    EXPECT_EQ(mmShopWork.row, 20);
    EXPECT_EQ(mostOffset, MM_SHOP_OFFSET_LAST);
    EXPECT_EQ(mmShopWork.windowRow, MM_SHOP_WINDOW_LAST);
    frame(MDSL_UP);
    EXPECT_EQ(mmShopWork.row, 19);
    EXPECT_EQ(mmShopWork.windowRow, 5) << "going up, the window row moves first";
    EXPECT_EQ(mmShopWork.offset, MM_SHOP_OFFSET_LAST);
    // Back on a list row puts the cursor on the closing row and the window at its top.
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmShopWork.row, 0);
    EXPECT_EQ(mmShopWork.offset, 0);
    EXPECT_EQ(mmShopWork.windowRow, 0);
}

// The panel lists the window's items: the first item on top at offset 0,
// the eighth once the offset is 1.
TEST_F(Shop, PanelShowsTheItemsOfTheWindow) {
    open();
    EXPECT_EQ(std::string(mmPanelRowValueText(4)), "150") << "the first item on top";
    downTo(10);
    frame();
    EXPECT_EQ(std::string(mmPanelRowValueText(4)), "1000") << "row 4's price at the window's top";
    EXPECT_EQ(std::string(mmPanelRowValueText(10)), "500") << "row 10's price at the window's bottom";
}

TEST_F(Shop, SpecialPlayersNeedOneHundredFiftyPointsAndBuyingOneSpendsThem) {
    struct Case {
        int32_t points;
        bool opens;
    };
    const Case kCases[] = {{149, false}, {150, true}};
    for (const Case& c : kCases) {
        mmShopReset();
        sndInterimReset();
        setPoints(c.points);
        open();
        downTo(MM_SHOP_ROW_SPECIAL);
        frame(0, MDSL_CONFIRM);
        EXPECT_EQ(mmShopWork.sub == SHOP_SUB_SPECIALS, c.opens) << c.points;
        EXPECT_EQ(played(MM_SOUND_REFUSED), !c.opens) << c.points;
        EXPECT_EQ(mmShopWork.state, SHOP_2_LIST) << "a refusal keeps the shop open";
        if (!c.opens) continue;
        frame(0, MDSL_CONFIRM);  // player 0 under the cursor: the panel
        ASSERT_EQ(mmShopWork.panel, 1);
        frame(0, MDSL_BACK);  // the panel goes, nothing bought, the sub-screen stays
        EXPECT_EQ(mmShopWork.panel, 0);
        EXPECT_EQ(mmHasSpecialPlayer(0), 0);
        EXPECT_EQ(pointsLeft(), 150);
        EXPECT_EQ(mmShopWork.sub, SHOP_SUB_SPECIALS);
        frame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmShopWork.panel, 1);
        frame(0, MDSL_CONFIRM);
        EXPECT_EQ(mmHasSpecialPlayer(0), 1);
        EXPECT_EQ(pointsLeft(), 0);
        EXPECT_EQ(mmShopWork.panel, 0);
        EXPECT_EQ(mmShopWork.sub, SHOP_SUB_SPECIALS) << "one of 128: the sub-screen stays";
        // Bought already, and no points left: both refuse.
        sndInterimReset();
        frame(0, MDSL_CONFIRM);
        EXPECT_EQ(mmShopWork.panel, 0);
        EXPECT_TRUE(played(MM_SOUND_REFUSED));
    }
}

TEST_F(Shop, TheHundredTwentyEighthPlayerSetsUnlockFlagZeroAndClosesTheSubScreen) {
    for (int n = 0; n < MM_SHOP_SPECIALS; n++)
        if (n != 127) mmSetSpecialPlayer(n);
    setPoints(1000);
    open();
    EXPECT_EQ(mmIsExtraUnlocked(0), 0);
    downTo(MM_SHOP_ROW_SPECIAL);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmShopWork.sub, SHOP_SUB_SPECIALS);
    frame(0, MDSL_B7);  // previous page from the first: the thirteenth
    ASSERT_EQ(mmShopWork.page, 12);
    frame(MDSL_RIGHT);
    frame(MDSL_DOWN);
    frame(MDSL_DOWN);
    ASSERT_EQ(mmShopSpecialAt(mmShopWork.page, mmShopWork.cell), 127);
    frame(0, MDSL_CONFIRM);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmIsExtraUnlocked(0), 1);
    EXPECT_EQ(mmShopWork.sub, SHOP_SUB_NONE) << "all bought: back on the list";
    EXPECT_EQ(pointsLeft(), 850);
    EXPECT_EQ(mmShopCanBuy(MM_SHOP_ROW_SPECIAL), 0) << "the row is bought";
}

// Page 13 holds players 120..127 and two empty cells the cursor never takes.
TEST_F(Shop, ThirteenthPageShowsEightPlayersAndTwoEmptyCells) {
    for (int cell = 0; cell < MM_SHOP_PAGE_CELLS; cell++)
        EXPECT_EQ(mmShopSpecialAt(12, cell), cell < 8 ? 120 + cell : -1) << cell;
    EXPECT_EQ(mmShopSpecialAt(0, 9), 9);
    EXPECT_EQ(mmShopSpecialAt(13, 0), -1);
    setPoints(5000);
    open();
    downTo(MM_SHOP_ROW_SPECIAL);
    frame(0, MDSL_CONFIRM);
    // On page 12, the last cell of the right column is player 129's place: a
    // cursor there goes to the first cell on the page turn.
    for (int i = 0; i < 4; i++) frame(MDSL_DOWN);
    frame(MDSL_RIGHT);
    ASSERT_EQ(mmShopWork.cell, 9);
    frame(0, MDSL_B7);
    EXPECT_EQ(mmShopWork.page, 12);
    EXPECT_EQ(mmShopWork.cell, 0);
    EXPECT_EQ(std::string(mmPanelSubtitleText()), "13/13");
    // Down the right column: 125, 126, 127 and round again, never the empty cells.
    frame(MDSL_RIGHT);
    const int8_t expect[] = {6, 7, 5, 6};
    for (int8_t e : expect) {
        frame(MDSL_DOWN);
        EXPECT_EQ(mmShopWork.cell, e);
    }
    frame(MDSL_LEFT);
    frame(MDSL_DOWN);
    frame(MDSL_DOWN);
    frame(MDSL_DOWN);  // left column row 4: player 124
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmShopWork.cell, 4) << "the cell across is empty: the cursor stays";
    frame(0, MDSL_B8);
    EXPECT_EQ(mmShopWork.page, 0) << "next page from the last wraps";
}

TEST_F(Shop, SeventhExtraTeamSetsUnlockFlagOne) {
    SystemUnlocks u{};
    mmUnlocksRead(&u);
    u.extraTeams = 0x3f;
    u.points = 2500;
    mmUnlocksWrite(u);
    open();
    downTo(MM_SHOP_ROW_TEAMS);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmShopWork.sub, SHOP_SUB_TEAMS);
    sndInterimReset();
    frame(0, MDSL_CONFIRM);  // the first club is bought: refused
    EXPECT_TRUE(played(MM_SOUND_REFUSED));
    EXPECT_EQ(mmShopWork.panel, 0);
    frame(MDSL_LEFT);  // wraps to the seventh
    EXPECT_EQ(mmShopWork.cell, 6);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmShopWork.panel, 1);
    frame(0, MDSL_BACK);  // back in the panel: the row of seven again
    EXPECT_EQ(mmShopWork.panel, 0);
    EXPECT_EQ(mmShopWork.sub, SHOP_SUB_TEAMS);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmShopWork.panel, 1);
    frame(0, MDSL_CONFIRM);
    mmUnlocksRead(&u);
    EXPECT_EQ(u.extraTeams, 0x7fu);
    EXPECT_EQ(u.points, 1500);
    EXPECT_EQ(mmIsExtraUnlocked(1), 1);
    EXPECT_EQ(mmShopWork.sub, SHOP_SUB_NONE);
}

// Every row's price, as the shop asks it: a point short refuses, the price buys.
TEST_F(Shop, EachRowIsRefusedAPointShortOfItsPrice) {
    const int32_t kPrices[MM_SHOP_ROWS] = {0,    0,    0,    150,  1000, 100,  100,  500,  500,  500, 500,
                                           2000, 1500, 1500, 1500, 2000, 3000, 3000, 3000, 2000, 10000};
    for (int row = 0; row < MM_SHOP_ROWS; row++) {
        setPoints(kPrices[row] - 1);
        EXPECT_EQ(mmShopCanBuy(row), row < MM_SHOP_FIRST_ITEM ? 1 : 0) << row;
        setPoints(kPrices[row]);
        EXPECT_EQ(mmShopCanBuy(row), 1) << row;
    }
}

// A plain row's panel: confirm buys (flag r - 3, price off), back keeps the points.
TEST_F(Shop, ConfirmPanelBuysTheRowsFlagAndBackLeavesIt) {
    setPoints(600);
    open();
    downTo(7);  // 500 points, unlock flag 4
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmShopWork.panel, 1);
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmIsExtraUnlocked(4), 0);
    EXPECT_EQ(pointsLeft(), 600);
    EXPECT_EQ(mmShopWork.subState, 0);
    frame(0, MDSL_CONFIRM);
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmIsExtraUnlocked(4), 1);
    EXPECT_EQ(pointsLeft(), 100);
    EXPECT_EQ(mmShopCanBuy(7), 0);
    EXPECT_EQ(mmShopCanBuy(5), 1) << "100 points buy a 100-point row";
    EXPECT_EQ(mmShopCanBuy(6), 1);
    EXPECT_EQ(mmShopCanBuy(8), 0);
    EXPECT_EQ(mmShopCanBuy(-1), 0);
    EXPECT_EQ(mmShopCanBuy(MM_SHOP_ROWS), 0);
}

// The switches flip on their rows; a confirm on the closing row keeps them,
// a back from it forgets them.
TEST_F(Shop, SwitchesAreKeptOnlyOnAConfirm) {
    for (uint32_t button : {uint32_t(MDSL_BACK), uint32_t(MDSL_CONFIRM)}) {
        mmShopReset();
        SystemUnlocks u{};
        mmUnlocksRead(&u);
        u.pointsNotice = 0;
        u.secondSwitch = 1;
        mmUnlocksWrite(u);
        open();
        frame(MDSL_DOWN);
        frame(MDSL_RIGHT);
        frame(MDSL_DOWN);
        frame(MDSL_LEFT);
        EXPECT_EQ(mmShopWork.switches[0], 1u);
        EXPECT_EQ(mmShopWork.switches[1], 0u);
        frame(0, MDSL_CONFIRM);  // a switch row's confirm goes to the closing row
        ASSERT_EQ(mmShopWork.row, 0);
        uint32_t result = frame(0, button);
        for (int i = 0; i < 200 && !result; i++) result = frame();
        EXPECT_EQ(result, button == MDSL_CONFIRM ? 2u : 1u);
        EXPECT_EQ(mmScreenResult, result);
        mmUnlocksRead(&u);
        EXPECT_EQ(u.pointsNotice, button == MDSL_CONFIRM ? 1u : 0u);
        EXPECT_EQ(u.secondSwitch, button == MDSL_CONFIRM ? 0u : 1u);
        EXPECT_EQ(mmShopWork.state, SHOP_0_OPEN) << "opens afresh next time";
        EXPECT_EQ(mmPanelIsOpen(), 0);
    }
}

}  // namespace
