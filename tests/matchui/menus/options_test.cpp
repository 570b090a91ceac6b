// The title menu's options items reached by pressing buttons: the button
// configuration (through the save data file list), the sound options and the
// display settings open in the options state of the pre-match flow and go
// back to the title menu when left.
#include <gtest/gtest.h>

#include <cstring>

#include "database/database.h"
#include "matchui/menus/btncfg.h"
#include "matchui/menus/displayset.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/options.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/soundopts.h"
#include "matchui/menus/titlemenu.h"
#include "platform/win32/settings.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "save/filelist.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/ui.h"

namespace {

// The test writes this to matchKind before the first confirm, so no direction presses are needed
// to reach the options entry.
constexpr uint32_t kOptionsKind = 6;

// Every frame goes through mmPreMatchStep, so a screen opens and closes by the flow's own state
// changes and is never called directly.
class OptionsRoute : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        ASSERT_TRUE(c9MenuLayoutsRegister({MM_TITLE_ITEM_LAYOUT}));
        mmSoundOptionsReset();
        mmDisplayReset();
        mmBtnCfgReset();
        mmOptionsReset();
        svInterimFileListReset();
        pcSettingsDefaults();
        // TearDown puts this pointer back, so that later tests do not find system block 0 pointing
        // at the fixture's buffer.
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        mmMenuPad = 0;
        PreMatchState = PMS_0_TITLE_MENU;
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        sprLayoutReset();
    }
    // The pad words are cleared after the step, so a press lasts one frame and the waiting loops
    // run without input.
    static void frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        mmPreMatchStep();
        sysFadeStep();  // the draw list's fade
        mdslDirRepeat[0] = mdslButton[0] = 0;
    }
    static void openTitle() {
        for (int i = 0; i < 300 && mmTitleState != TM_2_INPUT; i++) frame();
        ASSERT_EQ(mmTitleState, TM_2_INPUT);
    }
    // Shared by all tests of the fixture, hence cleared in each SetUp.
    static uint8_t block0[1024];
    uint8_t* saved = nullptr;
};
uint8_t OptionsRoute::block0[1024];

TEST_F(OptionsRoute, EachOptionsItemOpensItsScreenAndBackReturnsToTheTitle) {
    struct Case {
        int32_t sub;
        // The waiting step differs by screen: 2 for the button configuration and the sound
        // options, 3 for the display settings.
        bool (*up)();  // the screen waits for input
        const char* name;
    };
    const Case cases[] = {
        {MM_OPT_2_FILE_LIST, [] { return mmBtnCfgDriverStep == 2; }, "button configuration"},
        {MM_OPT_4_SOUND, [] { return mmSoundOpts.state == 2; }, "sound options"},
        {MM_OPT_7_DISPLAY, [] { return mmDisplayWork.state == 3; }, "display settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed EXPECT does not end the loop, so each case sets its own start again.
        mmTitleMenuReset();
        PreMatchState = PMS_0_TITLE_MENU;
        openTitle();
        matchKind = kOptionsKind;
        frame(0, MDSL_CONFIRM);
        ASSERT_EQ(mmTitleLevel, 1u);
        // Set only once level 1 is reached, for the second confirm to act on.
        matchSubKind = c.sub;
        frame(0, MDSL_CONFIRM);
        bool opened = false;
        for (int i = 0; i < 300 && !opened; i++) {
            frame();
            // PMS_13_OPTIONS is the same for all three cases, so the screen's own step must also
            // show which one is open and ready for the back press.
            opened = PreMatchState == PMS_13_OPTIONS && c.up();
        }
        ASSERT_TRUE(opened) << "the screen opens in the options state";
        frame(0, MDSL_BACK);
        for (int i = 0; i < 300 && PreMatchState != PMS_0_TITLE_MENU; i++) frame();
        EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU)) << "back leads to the title menu";
        EXPECT_FALSE(c.up()) << "the screen has closed";
    }
}

}  // namespace
