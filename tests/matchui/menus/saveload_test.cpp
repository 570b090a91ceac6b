// The save and load screen, the options' file list and the data reload,
// driven through pad 0's command words on the save service's least body:
// the switch kept only by a confirm, the operations the rows and the direct
// kinds run, the reload's start kind and header.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "database/database.h"
#include "database/language.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/datareload.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/modefiveflow.h"
#include "matchui/menus/options.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/saveload.h"
#include "matchui/menus/support.h"
#include "modes/modefive/settings.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "save/filelist.h"
#include "save/save.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/header.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

constexpr int kO = 792;  // the game options in block 0

// Every test drives mmSaveLoadScreen one frame at a time through frame(), with pad 0's command
// words as the only input. The game options live in a block the fixture owns, so a test can set
// the switch beforehand and read back what the screen wrote.
class SaveLoad : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        // The panel's bold menu font and the header's layout.
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_HEADER_MAIN_DEF}));
        spr2DEnableAll();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The screens' words come from the generated packs.
        std::set<int> registered;
        for (const UiTextGroupRow& g : uiGroups()) {
            // Several text groups can name the same language row; the set lets the first one
            // register the pack and skips the rest, so row 2 is registered once, as 0x3002.
            if (!registered.insert(g.langRow).second) continue;
            // The bytes are kept in the fixture, not in a local, because the registration is
            // handed a pointer to them.
            packs.push_back(uiTextPack(g.langRow, 0));
            ASSERT_NE(sprResPackRegister(0x3000 + uint32_t(g.langRow), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
        // The real block pointer is kept for TearDown, and the zeroed block goes in before the
        // save service and the screen are reset, so whatever they touch in block 0 from here on is
        // the fixture's.
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        svInterimSystemDataReset();
        mmSaveLoadReset();
        mmDataReloadReset();
        svFileListReset();
        mmModeFiveFlowReset();
        m5SettingsInterimReset();
        mtGameModeWord = 6;
        // Item 0 is the screen with its list; 1 to 3 are the direct kinds, which a test sets
        // itself before its first frame.
        matchSubItem = 0;
        PreMatchState = PMS_13_OPTIONS;
    }
    void TearDown() override {
        // Puts the pointer back, so that code run after this test does not go on using the
        // fixture's block.
        dbBlocks.block[0] = saved;
        mmPanelClose();
        mnHeaderRelease();
        sprLayoutReset();
        mtGameModeWord = 0;
        matchSubItem = 0;
        matchSubKind = 0;
        svInterimSystemDataReset();
    }
    // Runs one frame with the given direction and button on pad 0 and returns the screen's answer,
    // which is 1 once it has closed. The words are cleared afterwards, so a press lasts one frame
    // and a plain frame() is a frame without input.
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmSaveLoadScreen();
        mdslDirRepeat[0] = mdslButton[0] = 0;
        sysFadeStep();  // the draw list's fade
        return r;
    }
    // Steps without input until state 2, where the list takes its input. The count keeps a screen
    // that never gets there from hanging the test. An ASSERT leaves only the function it stands
    // in, which must return void, hence the separate helper.
    static void open() {
        for (int i = 0; i < 10 && mmSaveLoadState != 2; i++) ASSERT_EQ(frame(), 0u);
        ASSERT_EQ(mmSaveLoadState, 2u);
    }
    // Frames until the screen has closed; false when it did not.
    static bool runToClose() {
        for (int i = 0; i < 300; i++)
            if (frame() == 1) return true;
        return false;
    }
    // Gives a started operation up to 20 frames without input to finish, then requires that it
    // has.
    static void runOperation() {
        for (int i = 0; i < 20 && mmSaveLoadRunning(); i++) frame();
        ASSERT_FALSE(mmSaveLoadRunning());
    }
    // The stored option itself, not the row's value: the row can differ from it until the change
    // is written.
    static uint8_t& autoSave() { return block0[kO + SL_AUTO_SAVE_BYTE]; }
    std::vector<PackBytes> packs;
    // Static because the static helpers reach it without a fixture object; SetUp therefore zeroes
    // it, or one test's switch would carry into the next.
    static uint8_t block0[1024];
    uint8_t* saved = nullptr;
};
uint8_t SaveLoad::block0[1024];

TEST_F(SaveLoad, BackDiscardsAChangedSwitchAndConfirmKeepsIt) {
    autoSave() = 1;
    open();
    EXPECT_STREQ(mmPanelRowText(SL_1_AUTO_SAVE), "Auto-save");
    frame(MDSL_DOWN);
    ASSERT_EQ(mmSaveLoadCursor, SL_1_AUTO_SAVE);
    // Either direction flips the switch: right takes it from 1 to 0 here, and left does the same
    // in the second half.
    frame(MDSL_RIGHT);
    EXPECT_EQ(mmSaveLoadRows[SL_1_AUTO_SAVE].value, 0);
    frame(0, MDSL_BACK);
    EXPECT_EQ(mmSaveLoadCursor, SL_0_CLOSE) << "back on a row goes to the closing row first";
    EXPECT_EQ(mmSaveLoadState, 2u);
    frame(0, MDSL_BACK);
    ASSERT_TRUE(runToClose());
    EXPECT_EQ(autoSave(), 1) << "the change was discarded";
    EXPECT_EQ(mmSaveLoadRows[SL_1_AUTO_SAVE].value, 1);
    EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU) << "the flow starts again at the title";

    // The close above left the flow at the title, so the options state is set again before the
    // screen is opened a second time.
    PreMatchState = PMS_13_OPTIONS;
    open();
    frame(MDSL_DOWN);
    frame(MDSL_LEFT);
    // The confirm has to fall on the closing row, so the cursor goes back up from the switch
    // first.
    frame(MDSL_UP);
    frame(0, MDSL_CONFIRM);
    ASSERT_TRUE(runToClose());
    EXPECT_EQ(autoSave(), 0) << "a confirm on the closing row keeps it";
}

// Saves with the switch at 1, then confirms it at 0 without saving. The 1 seen after the load can
// then have come only from the saved data, not from the live option.
TEST_F(SaveLoad, TheRowsRunSaveAndLoadAndTheSwitchShowsWhatTheLoadBrought) {
    autoSave() = 0;
    open();
    frame(MDSL_DOWN);
    frame(MDSL_RIGHT);  // on
    frame(MDSL_DOWN);
    ASSERT_EQ(mmSaveLoadCursor, SL_2_SAVE);
    frame(0, MDSL_CONFIRM);
    EXPECT_TRUE(mmSaveLoadRunning());
    EXPECT_STREQ(mmPanelRowText(SL_1_AUTO_SAVE), "") << "the list is hidden while it runs";
    runOperation();
    EXPECT_EQ(svInterimLastOperation(), SL_OP_SAVE);
    EXPECT_EQ(autoSave(), 1) << "the switch was written before the save";
    EXPECT_EQ(svGetResult(), 1);
    EXPECT_STREQ(mmPanelRowText(SL_1_AUTO_SAVE), "Auto-save") << "shown again";
    // Off again without a save, then the load brings back the saved one.
    frame(MDSL_UP);
    frame(MDSL_LEFT);
    frame(MDSL_UP);
    frame(0, MDSL_CONFIRM);
    ASSERT_TRUE(runToClose());
    ASSERT_EQ(autoSave(), 0);
    PreMatchState = PMS_13_OPTIONS;
    open();
    EXPECT_EQ(mmSaveLoadRows[SL_1_AUTO_SAVE].value, 0);
    for (int i = 0; i < 3; i++) frame(MDSL_DOWN);
    ASSERT_EQ(mmSaveLoadCursor, SL_3_LOAD);
    frame(0, MDSL_CONFIRM);
    runOperation();
    EXPECT_EQ(svInterimLastOperation(), SL_OP_LOAD);
    EXPECT_EQ(svGetResult(), 5) << "a load answers 5";
    EXPECT_EQ(autoSave(), 1);
    EXPECT_EQ(mmSaveLoadRows[SL_1_AUTO_SAVE].value, 1) << "re-read from the options";
    EXPECT_EQ(mmSaveLoadRows[SL_1_AUTO_SAVE].committedValue, 1);
}

TEST_F(SaveLoad, TheValueColumnShowsTheSwitchAndTheOperations) {
    autoSave() = 0;
    open();
    EXPECT_STREQ(mmPanelRowValueText(SL_1_AUTO_SAVE), "Off");
    EXPECT_STREQ(mmPanelRowValueText(SL_2_SAVE), "Save");
    EXPECT_STREQ(mmPanelRowValueText(SL_3_LOAD), "Load");
    EXPECT_STREQ(mmPanelRowText(SL_0_CLOSE), "OK");
    // The text follows the row's value at once; no confirm is given here.
    frame(MDSL_DOWN);
    frame(MDSL_RIGHT);
    EXPECT_STREQ(mmPanelRowValueText(SL_1_AUTO_SAVE), "On");
}

// The menu's close saves the system data when a save is due, behind the
// cover, which it waits for; the edit mode and the direct kinds save nothing
// of their own there.
TEST_F(SaveLoad, ClosingTheMenuRunsTheAutomaticSaveBehindTheCover) {
    struct Case {
        uint32_t mode, kind, operation;
    };
    // With a save due, closing the list in the main menu runs operation 44, while the edit mode
    // runs none. Direct kind 1 must end with its own 43, which a further automatic save would have
    // replaced as the last operation.
    const Case kCases[] = {
        {SYS_MODE_4_MAIN_MENU, 0, 44},
        {SYS_MODE_6_EDIT, 0, 0},
        {SYS_MODE_4_MAIN_MENU, 1, 43},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
        // Each case starts from a reset service, panel and screen, so an operation left by the
        // case before cannot pass for this one's. The mode and the kind are set before the first
        // frame.
        svInterimSystemDataReset();
        svInterimSetAutoSaveDue(1);
        svRequest(0, 0);  // no operation asked yet
        mmPanelClose();
        mmSaveLoadReset();
        sysModeSet(0, c.mode);
        matchSubItem = c.kind;
        frame();
        // Only the list needs a press to close: it opens with the cursor on the closing row, so
        // one back is enough. A direct kind goes on by itself.
        if (c.kind == 0) {
            open();
            frame(0, MDSL_BACK);
        }
        EXPECT_EQ(frame(), 0u) << "the cover takes its frames";
        ASSERT_TRUE(runToClose());
        EXPECT_EQ(svInterimLastOperation(), c.operation);
        EXPECT_FALSE(mmPanelIsOpen()) << "freed";
    }
    svInterimSetAutoSaveDue(0);
}

TEST_F(SaveLoad, DirectKindsRunTheirOperationWithNoList) {
    for (uint32_t kind = 1; kind <= 3; kind++) {
        mmPanelClose();
        mmSaveLoadReset();
        matchSubItem = kind;
        PreMatchState = PMS_13_OPTIONS;
        // A single frame must reach state 2, whereas open() allows the list up to ten.
        frame();
        EXPECT_EQ(mmSaveLoadState, 2u) << "kind " << kind << ": the cover is not waited for";
        EXPECT_FALSE(mmPanelIsOpen()) << "kind " << kind;
        ASSERT_TRUE(runToClose()) << "kind " << kind;
        // The table starts at kind 1, so kind 3 reads entry 2.
        EXPECT_EQ(svInterimLastOperation(), mmSaveLoadDirectOps[kind - 1]) << "kind " << kind;
        EXPECT_FALSE(mmPanelIsOpen()) << "kind " << kind << ": no list was ever shown";
        EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU);
    }
}

// Kind 2 runs its operation directly only in the main menu; in this mode the same item opens the
// list and starts nothing.
TEST_F(SaveLoad, OutsideTheMainMenuADirectKindShowsTheMenu) {
    sysModeSet(0, SYS_MODE_7_MENU);
    matchSubItem = 2;
    open();
    EXPECT_TRUE(mmPanelIsOpen());
    EXPECT_EQ(svInterimLastOperation(), 0u);
}

TEST_F(SaveLoad, OptionsWithoutTheirScreenGoBackToTheTitle) {
    for (int32_t sub : {5, 6}) {
        PreMatchState = PMS_13_OPTIONS;
        matchSubKind = sub;
        mmOptionsStep();
        EXPECT_EQ(PreMatchState, PMS_0_TITLE_MENU) << "sub-kind " << sub;
    }
}

// The screen works over two calls: the first sets the header and the guide, the second starts the
// language load and moves on to step 2.
TEST_F(SaveLoad, ReloadChoosesTheStartKindAndHeaderByTheItem) {
    struct Case {
        uint32_t item;
        int kind;
        uint32_t header;
    };
    for (const Case& c : {Case{0, DB_LANG_TEXT, MM_RELOAD_HEADER_TEXT}, Case{1, DB_LANG_COMMENTARY, MM_RELOAD_HEADER_VOICE}}) {
        mmDataReloadReset();
        matchSubItem = c.item;
        // Set to idle first, so the kind checked below must have been set by the screen.
        dbLangKind = DB_LANG_IDLE;
        mmDataReloadScreen();
        MnHeaderSave h{};
        mnHeaderSave(&h);
        EXPECT_EQ(h.titleId, int64_t(c.header)) << "item " << c.item;
        EXPECT_EQ(mmGuidePreset, MM_RELOAD_GUIDE);
        mmDataReloadScreen();
        EXPECT_EQ(dbLangKind, c.kind) << "item " << c.item;
        EXPECT_EQ(mmDataReloadStep, 2u);
    }
}

// The load is called until it answers 1. It queues its resources on the first call, stays at 0
// while the queue is pending, and returns to step 0 when done, so the next call queues afresh.
TEST_F(SaveLoad, DbMenuDataLoadStartsAgainAfterItFinished) {
    EXPECT_EQ(mmDbMenuDataLoad(), 0);
    EXPECT_EQ(mmDbMenuDataStep, 1u);
    EXPECT_EQ(mnResQueuePendingCount(), 2) << "the pictures and the layout queued";
    EXPECT_EQ(mmDbMenuDataLoad(), 0) << "waits for the queue";
    mnResQueueClear();  // the queue done
    // The load also waits on a file request, so the file queues are stepped until idle, at most 50
    // times.
    for (int i = 0; i < 50 && !fileQueuesIdle(); i++) fileQueueStep();  // the language pack's request
    ASSERT_EQ(mmDbMenuDataLoad(), 1);
    EXPECT_EQ(mmDbMenuDataStep, 0u);
    EXPECT_EQ(mmDbMenuDataLoad(), 0) << "a new load from its first step";
    EXPECT_EQ(mmDbMenuDataStep, 1u);
    EXPECT_EQ(mmDbMenuDataUnload(), 1);
    EXPECT_EQ(mmGuidePreset, 27);
}

TEST(ModeFiveFlow, ThePracticeStartsAtTheSidesWithPadZeroOnTheFirstSide) {
    c9Reset();
    mmModeFiveFlowReset();
    m5SettingsInterimReset();
    // Every pad starts on the second side except pad 3, which is absent. The flow must move pad 0
    // to the first side and pad 1 to the middle, and leave the absent pad absent.
    for (PadSideRecord& r : mmPadSides) r.side = MM_SIDE_SECOND;
    mmPadSides[3].side = MM_SIDE_ABSENT;
    matchSubKind = 0;
    mmModeFiveFlow();
    EXPECT_EQ(mmModeFiveSub, 2u);
    EXPECT_EQ(mmPadSides[0].side, MM_SIDE_FIRST);
    EXPECT_EQ(mmPadSides[1].side, MM_SIDE_MIDDLE);
    EXPECT_EQ(mmPadSides[3].side, MM_SIDE_ABSENT);
    EXPECT_EQ(cmpHumanSide, 1);
    EXPECT_EQ(m5StepStack()->depth, 0u) << "the practice pushes no step of its own";
}

TEST(ModeFiveFlow, AChallengeWithoutScreensStartsItsSubModeAndLeavesForTheMatch) {
    c9Reset();
    mmModeFiveFlowReset();
    m5SettingsInterimReset();
    matchSubKind = 3;  // without unlock 5 the second item
    PreMatchState = PMS_12_MODE_FIVE;
    // The flow may take up to three calls; the loop stops as soon as it leaves the mode 5 state,
    // so it is not stepped again after handing over to the match.
    for (int i = 0; i < 3 && PreMatchState == PMS_12_MODE_FIVE; i++) mmModeFiveFlow();
    EXPECT_EQ(PreMatchState, PMS_3_MATCH);
    ASSERT_EQ(m5StepStack()->depth, 1u);
    EXPECT_EQ(m5StepStack()->steps[0].kind, 4u);
    EXPECT_EQ(mtMatchSetup.teamId[0], 220) << "the drill's own teams, set by its defaults";
    // The challenge leaves a step on the shared stack, and this test has no fixture to clear it
    // afterwards.
    m5SettingsInterimReset();
}

}  // namespace
