// The title menu's ways into the points shop, the extras and the music
// player, pressed through from the nine kinds, and back to the menu.
#include <gtest/gtest.h>

#include "database/database.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/musicplayer.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/pointshop.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/menus/trophyroom.h"
#include "matchui/unlocks.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/resqueue.h"
#include "ui/ui.h"

namespace {

class TitleExtras : public ::testing::Test {
protected:
    uint8_t block0[1024] = {};
    uint8_t* saved = nullptr;
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        ASSERT_TRUE(c9MenuLayoutsRegister({MM_TITLE_ITEM_LAYOUT}));
        saved = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        mmShopReset();
        mmExtrasReset();
        mmMusicPlayerReset();
        mmTrophyRoomReset();
    }
    void TearDown() override { dbBlocks.block[0] = saved; }
    static int frame(uint32_t dir = 0, uint32_t button = 0, uint32_t fresh = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        mdslDirPress[0] = fresh;
        const int r = mmTitleMenuStep(&PreMatchState);
        mdslDirRepeat[0] = mdslButton[0] = mdslDirPress[0] = 0;
        fileQueueStep();
        mnResQueueStep();
        sysFadeStep();
        return r;
    }
    static void settle(uint32_t state, int most = 300) {
        for (int i = 0; i < most && mmTitleState != state; i++) frame();
    }
    // From the nine kinds to the options' sub-menu item sub.
    static void toOptions(int sub) {
        settle(TM_2_INPUT);
        ASSERT_EQ(mmTitleState, TM_2_INPUT);
        while (matchKind != 6) frame(MDSL_DOWN);
        frame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmTitleLevel, 1u);
        while (matchSubKind != sub) frame(MDSL_DOWN);
    }
};

TEST_F(TitleExtras, ShopOpensFromTheOptionsAndItsBackReturnsToTheSubMenu) {
    toOptions(6);
    frame(0, MDSL_CONFIRM);
    for (int i = 0; i < 300 && mmShopWork.state != SHOP_2_LIST; i++) frame();
    ASSERT_EQ(mmShopWork.state, SHOP_2_LIST) << "the shop is up";
    EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU)) << "no flow was started";
    frame(0, MDSL_BACK);
    settle(TM_2_INPUT);
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    EXPECT_EQ(mmTitleLevel, 1u) << "back on the options' sub-menu";
    EXPECT_EQ(matchSubKind, 6);
    EXPECT_EQ(mmShopWork.state, SHOP_0_OPEN);
}

TEST_F(TitleExtras, TrophyRoomOpensFromTheExtrasAndGoesBackToTheirList) {
    toOptions(5);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleLevel, 2u);
    EXPECT_EQ(mmTitleThirdCount, 3u) << "trophy room, replay, credits: no tour, no music yet";
    frame(0, MDSL_CONFIRM);  // item 0
    for (int i = 0; i < 300 && mmExtrasState != EX_2_TROPHY_ROOM; i++) frame();
    ASSERT_EQ(mmExtrasState, EX_2_TROPHY_ROOM);
    for (int i = 0; i < 300 && mmTrophyWork.state != 2; i++) frame();
    frame(0, MDSL_BACK);
    settle(TM_2_INPUT);
    EXPECT_EQ(mmTitleState, TM_2_INPUT);
    EXPECT_EQ(mmTitleLevel, 2u) << "back on the extras' list";
}

// With unlock flag 2 and not 3 the fourth item is the music player: it runs
// at level 3 inside the menu and its leaving puts the list back.
TEST_F(TitleExtras, MusicPlayerRunsInsideTheMenuAtLevelThree) {
    mmSetExtraUnlocked(2, 1);
    toOptions(5);
    frame(0, MDSL_CONFIRM);
    ASSERT_EQ(mmTitleThirdCount, 4u);
    for (int i = 0; i < 3; i++) frame(MDSL_DOWN);
    ASSERT_EQ(matchSubItem, 3u);
    settle(TM_2_INPUT);
    for (int i = 0; i < 100 && mmTitleMusicState != MM_MUSIC_SETTLED; i++) frame();
    frame(0, MDSL_CONFIRM);
    EXPECT_EQ(mmTitleLevel, 3u);
    EXPECT_EQ(mmTitleState, TM_2_INPUT) << "the menu stays up";
    frame();
    frame(MDSL_RIGHT, 0, MDSL_PRESS_RIGHT);
    EXPECT_EQ(mmMusicPlayerWork.track, 1u);
    frame(0, MDSL_BACK);
    for (int i = 0; i < 20 && mmTitleLevel == 3; i++) frame();
    EXPECT_EQ(mmTitleLevel, 2u);
}

}  // namespace
