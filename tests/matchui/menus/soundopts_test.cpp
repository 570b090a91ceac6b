// The sound options screen driven through the pad-command words: the preview
// heard in the driver and undone on back, row 3's exchanged values, the output
// mode row hidden and skipped outside the main menu, the arrows at the limits,
// and the loader that opens the screen from the pause menu.
#include <gtest/gtest.h>

#include <cstring>

#include "database/database.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/soundopts.h"
#include "matchui/menus/subloaders.h"
#include "matchui/menus/support.h"
#include "matchui/pauseflags.h"
#include "net/online/menuseams.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "sound/driver/drvclient.h"
#include "sound/request.h"
#include "sound/sound.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "ui/resqueue.h"
#include "ui/ui.h"

namespace {

constexpr int kSoundBytes = 777;  // the sound options in system block 0
constexpr int kVoiceLevelWord = 7, kScaleWord = 9;

class SoundOptions : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        mmSoundOptionsReset();
        mmSubLoadersReset();
        onlInterimMenuSeamsReset();
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        const uint8_t defaults[7] = {0, 3, 15, 15, 15, 0, 0};
        std::memcpy(options(), defaults, sizeof defaults);
        mmMenuPad = 0;
        PauseFlags = PauseFlagsRecord{};
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        // The boot's driver configuration: the three kinds' scales at 100 %.
        for (int k = 0; k < 3; k++) sndSetConfigWord(kScaleWord + k, 100);
        sndSetVoiceVolume(15);
        full = sndConfigWord(kVoiceLevelWord);
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mmSoundOptionsReset();
    }
    static uint8_t* options() { return block0 + kSoundBytes; }
    static uint32_t frame(uint32_t dir = 0, uint32_t button = 0) {
        mdslDirRepeat[0] = dir;
        mdslButton[0] = button;
        const uint32_t r = mmSoundOptionsScreen();
        sysFadeStep();  // the draw list's fade
        mdslDirRepeat[0] = mdslButton[0] = 0;
        return r;
    }
    // Built and uncovered, waiting for input.
    static void open() {
        for (int i = 0; i < 200 && mmSoundOpts.state != 2; i++) frame();
        ASSERT_EQ(mmSoundOpts.state, 2u);
    }
    static void down(int row) {
        for (int i = 0; i < 10 && mmSoundOpts.cursor != row; i++) frame(MDSL_DOWN);
        ASSERT_EQ(mmSoundOpts.cursor, row);
    }
    // Runs the close to its end; in the main menu the flow goes back to the title.
    static void runClose() {
        for (int i = 0; i < 400 && mmSoundOpts.state != 0; i++) frame();
        ASSERT_EQ(mmSoundOpts.state, 0u);
    }
    static uint8_t block0[1024];
    uint8_t* saved = nullptr;
    int32_t full = 0;
};
uint8_t SoundOptions::block0[1024];

TEST_F(SoundOptions, VoiceVolumeIsHeardWhileMovedAndRestoredOnBack) {
    open();
    down(SO_ROW_4_VOICE);
    for (int i = 0; i < 12; i++) frame(MDSL_LEFT);
    EXPECT_EQ(mmSoundOpts.rows[SO_ROW_4_VOICE].value, 3);
    sndSetVoiceVolume(3);
    const int32_t three = sndConfigWord(kVoiceLevelWord);
    sndSetVoiceVolume(0);
    frame(MDSL_RIGHT);  // 4, then back to 3: the driver follows each step
    frame(MDSL_LEFT);
    EXPECT_EQ(sndConfigWord(kVoiceLevelWord), three) << "the preview is heard at once";
    EXPECT_NE(three, full);
    frame(0, MDSL_BACK);  // back on a row: the cursor to row 0
    EXPECT_EQ(mmSoundOpts.cursor, SO_ROW_0_TITLE);
    frame(0, MDSL_BACK);  // back on row 0 closes
    runClose();
    EXPECT_EQ(sndConfigWord(kVoiceLevelWord), full) << "back restores the stored level in the driver";
    EXPECT_EQ(options()[SO_BYTE_2_VOICE], 15) << "back stores nothing";
    EXPECT_EQ(PreMatchState, uint32_t(PMS_0_TITLE_MENU)) << "the main menu's flow starts again";
}

TEST_F(SoundOptions, ConfirmStoresTheRowsWithRowThreeExchanged) {
    struct Case {
        int presses;     // right presses on row 3 from value 0
        uint16_t shown;  // the row's value
        uint8_t stored;  // byte 6
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 2, 1}, {3, 0, 0}};
    for (const Case& c : cases) {
        mmSoundOptionsReset();
        options()[SO_BYTE_6_CHOICE] = 0;
        open();
        down(SO_ROW_3_CHOICE);
        for (int i = 0; i < c.presses; i++) frame(MDSL_RIGHT);
        EXPECT_EQ(mmSoundOpts.rows[SO_ROW_3_CHOICE].value, c.shown) << c.presses << " presses";
        frame(0, MDSL_CONFIRM);  // on a row: the cursor goes to row 0
        EXPECT_EQ(mmSoundOpts.cursor, SO_ROW_0_TITLE);
        frame(0, MDSL_CONFIRM);
        runClose();
        EXPECT_EQ(options()[SO_BYTE_6_CHOICE], c.stored) << c.presses << " presses";
    }
    // And the load reads byte 6 = 2 as the row's value 1.
    mmSoundOptionsReset();
    options()[SO_BYTE_6_CHOICE] = 2;
    open();
    EXPECT_EQ(mmSoundOpts.rows[SO_ROW_3_CHOICE].value, 1);
}

TEST_F(SoundOptions, OutsideTheMainMenuRowOneIsHiddenAndSkipped) {
    struct Case {
        uint32_t mode;
        int afterDown;  // the cursor after one press down from row 0
    };
    const Case cases[] = {{SYS_MODE_4_MAIN_MENU, 1}, {SYS_MODE_5_MATCH_SHELL, 1}, {SYS_MODE_8_OFFLINE_MATCH, 2},
                          {SYS_MODE_14_MODE_FIVE, 2}};
    for (const Case& c : cases) {
        mmSoundOptionsReset();
        sysModeSet(0, c.mode);
        open();
        frame(MDSL_DOWN);
        EXPECT_EQ(mmSoundOpts.cursor, c.afterDown) << "mode " << c.mode;
        frame(MDSL_UP);
        EXPECT_EQ(mmSoundOpts.cursor, 0) << "mode " << c.mode << ": up from there lands on row 0";
        // Rows below a skipped row 1 stand one place higher.
        EXPECT_EQ(mmSoundOptionsRowIndex(SO_ROW_4_VOICE), c.afterDown == 2 ? 3 : 4) << "mode " << c.mode;
        mmSoundOptionsReset();
    }
}

TEST_F(SoundOptions, ArrowsHideAtTheLimitsOfTheRowsThatDoNotWrap) {
    options()[SO_BYTE_1_CHOICE] = 0;
    options()[SO_BYTE_0_OUTPUT] = 0;
    options()[SO_BYTE_4_STREAM_B] = 15;
    open();
    EXPECT_EQ(mmSoundOptionsArrowsShown(SO_ROW_0_TITLE), 0u) << "row 0 has none";
    EXPECT_EQ(mmSoundOptionsArrowsShown(SO_ROW_1_OUTPUT), 3u) << "row 1 wraps: both at 0";
    EXPECT_EQ(mmSoundOptionsArrowsShown(SO_ROW_2_CHOICE), 2u) << "row 2 at 0: no left arrow";
    EXPECT_EQ(mmSoundOptionsArrowsShown(SO_ROW_6_STREAM_B), 1u) << "row 6 at 15: no right arrow";
    down(SO_ROW_2_CHOICE);
    frame(MDSL_LEFT);
    EXPECT_EQ(mmSoundOpts.rows[SO_ROW_2_CHOICE].value, 0) << "row 2 stops at its minimum";
    down(SO_ROW_1_OUTPUT);
}

TEST_F(SoundOptions, StoredBytesPastTheirRangeReadAsTheLastValue) {
    options()[SO_BYTE_2_VOICE] = 200;
    options()[SO_BYTE_6_CHOICE] = 9;
    open();
    EXPECT_EQ(mmSoundOpts.rows[SO_ROW_4_VOICE].value, 15);
    EXPECT_EQ(mmSoundOpts.rows[SO_ROW_3_CHOICE].value, 2);
}

// The loader reads its packs and layouts through the menu's file queue, from
// the generated menu files.
class SoundOptionsLoader : public SoundOptions {
protected:
    void SetUp() override {
        c9MountMenuFiles(c9WithMenuLayouts({}));
        SoundOptions::SetUp();
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    }
    // One frame of the loader with the pausing pad's button, and the frame's services.
    static int frame(uint32_t button) {
        mdslButton[3] = button;
        const int done = mmSubSoundOptions();
        mdslButton[3] = 0;
        sysFadeStep();  // the draw list's fade
        mnResQueueStep();
        sndKitServer();
        fileQueueStep();
        return done;
    }
    // Runs the loader to its answer, backing out once the screen takes input.
    static int runBackingOut(bool* sawScreen, bool* padTaken) {
        int done = 0;
        for (int i = 0; i < 2000 && !done; i++) {
            const bool up = mmSubSoundOptionsStep == 5 && mmSoundOpts.state == 2;
            if (up && sawScreen) *sawScreen = true;
            if (up && padTaken) *padTaken = *padTaken || mmMenuPad == 3;
            done = frame(up ? MDSL_BACK : 0);
        }
        return done;
    }
};

TEST_F(SoundOptionsLoader, OpenedFromThePauseMenuItReturnsToIt) {
    PauseFlags.state = 1;
    PauseFlags.pad = 3;  // pad 3 paused the match: it operates the menu
    bool sawScreen = false, padTaken = false;
    EXPECT_EQ(runBackingOut(&sawScreen, &padTaken), 1) << "the loader answers 1 once the screen has closed";
    EXPECT_TRUE(sawScreen) << "the screen ran inside the loader";
    EXPECT_TRUE(padTaken) << "the pausing pad operated the menu";
    EXPECT_EQ(mmMenuPad, 0) << "and gave it back";
    EXPECT_EQ(mmSubSoundOptionsStep, 0u) << "the next open starts afresh";
    EXPECT_EQ(sysGroupSlotGetGroup(MM_SUB_GROUP_SLOT), -1) << "data-group slot 4 cleared on the way out";
    EXPECT_EQ(mmSoundOpts.state, 0u);
    EXPECT_EQ(mnResQueueIdle(), 1);
    EXPECT_EQ(runBackingOut(nullptr, nullptr), 1) << "a second open runs the same way";
}

// In a match nothing but the loader steps the menu resource queue (the
// main menu steps it in its own mode): frames without that step still
// bring the screen up and close it.
TEST_F(SoundOptionsLoader, InAMatchTheLoaderStepsTheMenuResourceQueueItself) {
    PauseFlags.state = 1;
    PauseFlags.pad = 3;
    auto bare = [](uint32_t button) {
        mdslButton[3] = button;
        const int done = mmSubSoundOptions();
        mdslButton[3] = 0;
        sysFadeStep();
        sndKitServer();
        fileQueueStep();
        return done;
    };
    int done = 0;
    bool sawScreen = false;
    for (int i = 0; i < 2000 && !done; i++) {
        const bool up = mmSubSoundOptionsStep == 5 && mmSoundOpts.state == 2;
        sawScreen = sawScreen || up;
        done = bare(up ? MDSL_BACK : 0);
    }
    EXPECT_TRUE(sawScreen) << "the packs and layouts came in";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mnResQueueIdle(), 1);
}

TEST_F(SoundOptionsLoader, OnlineTheExitJobsUnloadTheScreenWhenTheConnectionEnds) {
    sysModeSet(0, SYS_MODE_15_ONLINE);
    PauseFlags.state = 1;
    PauseFlags.pad = 3;
    // A whole visit leaves no job behind.
    EXPECT_EQ(runBackingOut(nullptr, nullptr), 1);
    EXPECT_EQ(netInterimRunExitJobs(), 0) << "the loader and the screen cancelled their jobs";
    // The connection ends while the screen is open.
    for (int i = 0; i < 2000 && !(mmSubSoundOptionsStep == 5 && mmSoundOpts.state == 2); i++) frame(0);
    ASSERT_EQ(mmSubSoundOptionsStep, 5u);
    EXPECT_EQ(netInterimRunExitJobs(), 2) << "the loader's job and the screen's";
    EXPECT_EQ(mmSubSoundOptionsStep, 0u) << "the loader starts again from step 0 next time";
    EXPECT_EQ(mnResQueueIdle(), 1) << "its packs and layouts were let go";
}

// The side selection's loader: in the mode-5 shell it leaves the data groups
// alone; in a match it hides the match and rebinds the pads afterwards.
TEST_F(SoundOptionsLoader, TheSideSelectionLoaderRunsTheSideScreenAndReturns) {
    for (uint32_t mode : {uint32_t(SYS_MODE_5_MATCH_SHELL), uint32_t(SYS_MODE_8_OFFLINE_MATCH)}) {
        SCOPED_TRACE(mode);
        sysModeSet(0, mode);
        mmSubLoadersReset();
        int done = 0, frames = 0;
        for (; frames < 3000 && !done; frames++) {
            // Back on the side screen once it takes input.
            mdslButton[0] = mmSubSideSelectStep == 5 && frames % 10 == 0 ? MDSL_BACK : 0;
            done = mmSubSideSelect();
            mdslButton[0] = 0;
            sysFadeStep();
            mnResQueueStep();
            sndKitServer();
            fileQueueStep();
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(mmSubSideSelectStep, 0u);
        EXPECT_EQ(mnResQueueIdle(), 1);
    }
}

}  // namespace
