// The quit dialog over the pause menu: three choices starting on cancel in
// an ordinary match, two starting on no otherwise; yes leaves the match for
// the main menu, restart asks for request 5, back answers no; a message-only
// dialog closes by itself after fifteen seconds.
#include "matchui/pause/pausedialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/control/padcontrol.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/dialog.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr int kDecide = 5, kBack = 6, kUp = 0, kDown = 1;

class QuitDialog : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        mnDlgInterimReset();
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        MatchExitFlag = QuitToMainMenuFlag = 0;
        MatchFrameRate = 60;
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    void TearDown() override {
        if (hudPauseDialog) hudDialogFree(hudPauseDialog);
        if (mnPauseWork) mnPauseClose(-1);
        PauseFlags.resultActive = 0;
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    // Up and down answer the auto-repeat events as well as the first press.
    static void press(int button) {
        mnPadEvSend(0, button, button == kUp || button == kDown ? PADEV_REPEAT : PADEV_PRESS);
        taskRunUpdateList();
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    // Opens the quit item as the menu's decide key would.
    static void openQuit() {
        hudPauseItemQuit(0, kDecide, PADEV_PRESS, -1);
        taskRunUpdateList();
    }
};

TEST_F(QuitDialog, OrdinaryMatchOffersThreeChoicesFromCancel) {
    openQuit();
    ASSERT_NE(hudPauseDialog, nullptr);
    EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_THREE);
    EXPECT_EQ(hudPauseDialog->cursor, 2) << "on cancel";
    EXPECT_EQ(mnDlgInterimOption(hudPauseDialog->window), 2);
    EXPECT_EQ(mnDlgInterimPage(hudPauseDialog->window)->options[2].textId, 0x6c0028u);
    press(kDown);
    EXPECT_EQ(hudPauseDialog->cursor, 0) << "down wraps to the first";
    press(kUp);
    EXPECT_EQ(hudPauseDialog->cursor, 2) << "up wraps to the last";
    // Cancel: the dialog goes, the menu stays and its keys work again.
    press(kDecide);
    frames(3);
    EXPECT_EQ(hudPauseDialog, nullptr);
    ASSERT_NE(mnPauseWork, nullptr) << "no stays in the pause menu";
    EXPECT_EQ(MatchExitFlag, 0);
    const int cursor = mnPauseWork->cursor;
    press(kDown);
    EXPECT_NE(mnPauseWork->cursor, cursor) << "the menu's handlers are resumed";
}

TEST_F(QuitDialog, YesLeavesTheMatchForTheMainMenu) {
    openQuit();
    press(kDown);  // the quit choice
    sndInterimReset();
    press(kDecide);
    EXPECT_TRUE(played(0x84008400));
    EXPECT_EQ(QuitToMainMenuFlag, 1);
    frames(3);
    EXPECT_EQ(hudPauseDialog, nullptr);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
    EXPECT_EQ(MatchExitFlag, 1);
    EXPECT_EQ(PauseFlags.state, 2);
    EXPECT_TRUE(played(0x82000002));
    EXPECT_EQ(hudRestartRequest, 0);
}

TEST_F(QuitDialog, RestartAsksForRequestFive) {
    openQuit();
    press(kUp);  // from cancel to restart
    ASSERT_EQ(hudPauseDialog->cursor, 1);
    press(kDecide);
    EXPECT_EQ(hudRestartRequest, 5);
    frames(3);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
    EXPECT_EQ(MatchExitFlag, 0) << "the match is not left";
    EXPECT_EQ(QuitToMainMenuFlag, 0);
    EXPECT_FALSE(played(0x82000002)) << "with the restart asked for, the end-of-attempt command stays unsent";
}

TEST_F(QuitDialog, TwoChoicesOnceTheMatchHasFinishedAndBackAnswersNo) {
    PauseFlags.resultActive = 1;
    openQuit();
    ASSERT_NE(hudPauseDialog, nullptr);
    EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_TWO);
    EXPECT_EQ(hudPauseDialog->cursor, 1) << "on no";
    EXPECT_EQ(mnDlgInterimPage(hudPauseDialog->window)->lines[0].textId, 0xc0039u);
    press(kUp);
    ASSERT_EQ(hudPauseDialog->cursor, 0) << "on yes";
    sndInterimReset();
    press(kBack);
    EXPECT_TRUE(played(0x84008401));
    frames(3);
    EXPECT_EQ(hudPauseDialog, nullptr);
    EXPECT_NE(mnPauseWork, nullptr) << "back is no whatever the cursor";
    EXPECT_EQ(QuitToMainMenuFlag, 0);
    EXPECT_EQ(MatchExitFlag, 0);
}

int gYes;
int32_t countYes(int, int, int, int32_t) {
    gYes++;
    return PADEV_CONSUMED;
}
int gClosed;
void noteClose(int32_t) {
    gClosed++;
    hudDialogFree(hudPauseDialog);
}

TEST_F(QuitDialog, MessageOnlyClosesAfterFifteenSeconds) {
    gYes = gClosed = 0;
    PauseDialog* d = hudDialogOpen(0xc003b, countYes, nullptr, noteClose);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->style, PAUSE_DLG_MESSAGE);
    press(kBack);
    press(kDecide);
    EXPECT_EQ(gYes, 2) << "both keys run the one routine";
    frames(15 * 60 - 3);
    EXPECT_EQ(gClosed, 0) << "still open one frame before";
    frames(3);
    EXPECT_EQ(gClosed, 1);
    EXPECT_EQ(hudPauseDialog, nullptr);
}

}  // namespace
