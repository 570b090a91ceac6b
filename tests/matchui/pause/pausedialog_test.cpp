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
#include "support/textpackfile.h"
#include "ui/dialog.h"
#include "ui/dialogwin.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr int kDecide = 5, kBack = 6, kUp = 0, kDown = 1;
constexpr FileId kPackCommon = 0x10770, kPackPause = 0x10771, kPackGame = 0x10772;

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
        // The dialog's texts, each its own word so a row shows which it holds.
        const PackBytes common = fixture::packFile(
            {fixture::groupFile(0x6c, {{0x06, 0, "YES"}, {0x07, 0, "NO"}, {0x28, 0, "CANCEL"}, {0x5a, 0, "QUIT"}})});
        const PackBytes pause = fixture::packFile(
            {fixture::groupFile(0x0c, {{0x38, 0, "CUP LOSS"}, {0x39, 0, "SURE"}, {0x3b, 0, "NOTICE"}})});
        const PackBytes game = fixture::packFile({fixture::groupFile(0x0a, {{0x5e, 0, "RESTART"}})});
        ASSERT_NE(sprResPackRegister(kPackCommon, common.data(), uint32_t(common.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackPause, pause.data(), uint32_t(pause.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackGame, game.data(), uint32_t(game.size()), memGetCurrentHeap()), nullptr);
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
    // Opens the quit item as the menu's decide key would, and runs the
    // window until it stands open.
    static void openQuit() {
        hudPauseItemQuit(0, kDecide, PADEV_PRESS, -1);
        taskRunUpdateList();
        ASSERT_NE(hudPauseDialog, nullptr);
        ASSERT_NE(hudPauseDialog->window, nullptr);
        for (int i = 0; i < 120 && mnDlgGetStatus(hudPauseDialog->window) != MN_DLG_OPEN; i++) taskRunUpdateList();
        ASSERT_EQ(mnDlgGetStatus(hudPauseDialog->window), MN_DLG_OPEN);
        EXPECT_EQ(mnDlgIsShown(hudPauseDialog->window), 1) << "the window is seen";
    }
    // Runs the window's closing until the dialog has gone, then the frames
    // the menu needs to act on its answer.
    static void closeOut() {
        for (int i = 0; i < 120 && hudPauseDialog; i++) taskRunUpdateList();
        frames(3);
    }
    static MnDlgPage& shown() {
        MnDialog* w = hudPauseDialog->window;
        return w->pages[w->shownPage & 1];
    }
    static const char* text(const MnContent& e) {
        return e.kind == MN_CONTENT_LABEL ? sprLabelGetString(static_cast<const Widget2D*>(e.object)) : nullptr;
    }
};

TEST_F(QuitDialog, OrdinaryMatchOffersThreeChoicesFromCancel) {
    openQuit();
    ASSERT_NE(hudPauseDialog, nullptr);
    EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_THREE);
    EXPECT_EQ(hudPauseDialog->cursor, 2) << "on cancel";
    EXPECT_EQ(hudPauseDialog->window->option, 2) << "the window's cursor row";
    ASSERT_EQ(shown().optionCount, 3);
    EXPECT_STREQ(text(shown().rows[0].label), "QUIT");
    EXPECT_STREQ(text(shown().rows[1].label), "RESTART");
    EXPECT_STREQ(text(shown().rows[2].label), "CANCEL");
    EXPECT_EQ(shown().lineCount, 0) << "the three choices say it all";
    press(kDown);
    EXPECT_EQ(hudPauseDialog->cursor, 0) << "down wraps to the first";
    EXPECT_EQ(hudPauseDialog->window->option, 0);
    press(kUp);
    EXPECT_EQ(hudPauseDialog->cursor, 2) << "up wraps to the last";
    EXPECT_EQ(hudPauseDialog->window->option, 2);
    // Cancel: the dialog goes, the menu stays and its keys work again.
    press(kDecide);
    closeOut();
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
    closeOut();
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
    closeOut();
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
    ASSERT_EQ(shown().optionCount, 2);
    EXPECT_STREQ(text(shown().rows[0].label), "YES");
    EXPECT_STREQ(text(shown().rows[1].label), "NO");
    EXPECT_STREQ(text(shown().lines[0]), "SURE");
    EXPECT_EQ(hudPauseDialog->window->option, 1);
    press(kUp);
    ASSERT_EQ(hudPauseDialog->cursor, 0) << "on yes";
    sndInterimReset();
    press(kBack);
    EXPECT_TRUE(played(0x84008401));
    closeOut();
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
    ASSERT_NE(d->window, nullptr);
    const MnDlgPage& loaded = d->window->pages[(d->window->shownPage & 1) ^ 1];
    EXPECT_STREQ(text(loaded.lines[0]), "NOTICE") << "the page is loaded behind the shown one until it opens";
    EXPECT_EQ(loaded.optionCount, 0) << "a message has no choices";
    press(kBack);
    press(kDecide);
    EXPECT_EQ(gYes, 2) << "both keys run the one routine";
    // The timer counts the frames the dialog has run.
    for (int i = 0; i < 15 * 60 && d->timer < 15 * 60 - 1; i++) taskRunUpdateList();
    ASSERT_EQ(d->timer, 15 * 60 - 1);
    EXPECT_EQ(mnDlgGetStatus(d->window), MN_DLG_OPEN) << "still open one frame before";
    EXPECT_EQ(gClosed, 0);
    frames(1);
    EXPECT_EQ(mnDlgGetStatus(d->window), MN_DLG_CLOSING) << "the window starts closing on the last frame";
    for (int i = 0; i < 120 && !gClosed; i++) taskRunUpdateList();
    EXPECT_EQ(gClosed, 1) << "the close routine runs once the window has shut";
    EXPECT_EQ(hudPauseDialog, nullptr);
}

}  // namespace
