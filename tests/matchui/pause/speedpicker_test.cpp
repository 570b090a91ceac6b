// The pause's game speed and drill pickers and the drill's restart: the
// speed is written only on accept (the double-step byte and the game
// options' byte), left and right pass their events on; the drill picker
// restarts play only with another drill, once the match core is ready.
#include "matchui/pause/speedpicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "matchui/menupages.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/fade.h"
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

// Button numbers as mnPadEvSend and the pickers' routines take them. The four directions come
// first, and press() sends just those as repeats.
constexpr int kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kDecide = 5, kBack = 6;
constexpr uint32_t kDecideSound = 0x84008400, kBackSound = 0x84008401, kValueSound = 0x8400f803;
constexpr FileId kPackPause = 0x10773, kPackPractice = 0x10774;

// Each test starts with the pause menu open, one pad on side 0 and speed, drill and sound records
// cleared. The screens keep their state in globals, so whatever a test changes must be undone in
// SetUp or TearDown or it reaches the next one.
class Pickers : public ::testing::Test {
protected:
    // The order matters: memory comes up before the text packs, which are registered with the
    // current heap, and the menu opens last, once its layout, texts, pad record and game options
    // are in place.
    void SetUp() override {
        c9Reset();
        hudDrillChangedByte = 0;
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        const PackBytes pause = fixture::packFile(
            {fixture::groupFile(0x0c, {{0x14, 0, "SPEED"}, {0x1f, 0, "NORMAL"}, {0x20, 0, "FAST"}})});
        std::vector<fixture::Item> drills{{0x05, 0, "DRILLS"}};
        // The labels carry their own index, ids from 6 up, so a row's text tells which drill it
        // shows: d = 4 gives id 10 and "D4".
        for (uint16_t d = 0; d < DRILLS; d++) drills.push_back({uint16_t(6 + d), 0, "D" + std::to_string(d)});
        const PackBytes practice = fixture::packFile({fixture::groupFile(0x0d, drills)});
        ASSERT_NE(sprResPackRegister(kPackPause, pause.data(), uint32_t(pause.size()), memGetCurrentHeap()), nullptr);
        ASSERT_NE(sprResPackRegister(kPackPractice, practice.data(), uint32_t(practice.size()), memGetCurrentHeap()),
                  nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        // The record ties pad 0 to side 0; press() sends its events for this same pad.
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        MatchFrameRate = 60;
        mtDoubleStepByte = 0;
        mtSpeedChangedByte = 0;
        // System block 0 without a database: the game options only.
        static uint8_t block0[1024];
        // The block pointer is swapped before the options are written through dbGetGameOptions().
        // The buffer is static and keeps its bytes from test to test, hence the explicit clearing
        // of the speed byte.
        savedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = block0;
        dbGetGameOptions()[GAME_OPTIONS_SPEED] = 0;
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    void TearDown() override {
        // A drill restart closes the pause menu by itself, so it is closed here only if it still
        // stands. The two passes that follow run before the block pointer goes back, so closing
        // tasks still see the test's own options.
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
        // The mode words are globals that the tests set directly; cleared here, a drill test
        // cannot leave mode 5 to the next one.
        mtGameModeWord = 0;
        mtMode5 = Mode5Words{};
        dbBlocks.block[0] = savedBlock;
    }
    uint8_t* savedBlock = nullptr;
    static void frames(int n) {
        // One pass of the update list stands for one frame. The fade is not stepped here, which
        // lets the drill tests hold a restart back until they call sysFadeStep themselves.
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static void press(int button) {
        // Directions go out as repeats and the other buttons as single presses, the same event
        // kinds the tests pass when they call a routine directly.
        const bool repeats = button == kUp || button == kDown || button == kLeft || button == kRight;
        mnPadEvSend(0, button, repeats ? PADEV_REPEAT : PADEV_PRESS);
        taskRunUpdateList();
    }
    // Searches every request since the last sndInterimReset, so a test resets just before the step
    // whose sound it wants to prove.
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    // The cast is unchecked: the caller names the work type of the screen it has just opened. The
    // pointer may be used while the window closes, but not after settle(), when the work is gone.
    template <class W>
    static W* work() {
        return static_cast<W*>(hudPauseScreenWork);
    }
    // Runs the screen's window until it stands open.
    static void openWindow(MnDialog* d) {
        // A failed ASSERT leaves only this helper, not the calling test. The loop is capped at 120
        // passes so that a window that does not open gives a failure instead of a hang.
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 120 && mnDlgGetStatus(d) != MN_DLG_OPEN; i++) taskRunUpdateList();
        ASSERT_EQ(mnDlgGetStatus(d), MN_DLG_OPEN);
        EXPECT_EQ(mnDlgIsShown(d), 1) << "the window is seen";
    }
    static const char* optionText(MnDialog* d, int row) {
        // The lowest bit of shownPage picks one of the dialog's two pages, so the text read is
        // that of the page on show. Content that is not a label gives null, which EXPECT_STREQ
        // reports as a mismatch.
        const MnContent& e = d->pages[d->shownPage & 1].rows[row].label;
        return e.kind == MN_CONTENT_LABEL ? sprLabelGetString(static_cast<const Widget2D*>(e.object)) : nullptr;
    }
    // Until the screen has gone (its window closed, its work freed).
    static void settle() {
        // Gives up after 120 passes without reporting it, so the tests check hudPauseScreenWork
        // themselves afterwards.
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) taskRunUpdateList();
        frames(2);
    }
};

TEST_F(Pickers, SpeedOpensOnTheSpeedInForce) {
    // Mode 0 takes the speed from the double-step byte and mode 5 from the options' byte. The two
    // bytes are set opposite in each case, so reading the wrong one shows: mode 5 with bytes 0 and
    // 1 must give 1.
    struct Case {
        uint32_t mode;
        uint8_t doubleStep, optionsByte;
        uint32_t value;
    } const kCases[] = {{0, 0, 1, 0}, {0, 1, 0, 1}, {5, 0, 1, 1}, {5, 1, 0, 0}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        mtDoubleStepByte = c.doubleStep;
        dbGetGameOptions()[GAME_OPTIONS_SPEED] = c.optionsByte;
        ASSERT_EQ(hudSpeedOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        auto* w = work<SpeedScreenWork>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->value, c.value) << c.mode << " " << int(c.doubleStep);
        openWindow(w->window);
        EXPECT_STREQ(optionText(w->window, 0), c.value ? "FAST" : "NORMAL");
        press(kBack);
        settle();
        ASSERT_EQ(hudPauseScreenWork, nullptr);
        EXPECT_EQ(mtDoubleStepByte, c.doubleStep) << "cancel writes nothing";
        EXPECT_EQ(dbGetGameOptions()[GAME_OPTIONS_SPEED], c.optionsByte);
        EXPECT_EQ(mtSpeedChangedByte, 0);
    }
}

TEST_F(Pickers, SpeedIsWrittenOnlyOnAccept) {
    ASSERT_EQ(hudSpeedOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<SpeedScreenWork>();
    ASSERT_NE(w, nullptr);
    openWindow(w->window);
    // Index of the layout in the pause page that holds the menu's rows; it is hidden while the
    // picker is open and must be visible again once the picker has gone.
    const int rowsLayout = 5;
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, rowsLayout)), 0) << "the menu's rows give way";
    sndInterimReset();
    // Called directly because press() drops the return value, and the pass result is what is being
    // tested.
    EXPECT_EQ(hudSpeedToggle(0, kRight, PADEV_REPEAT, -1), PADEV_PASS) << "the event goes on";
    EXPECT_TRUE(played(kValueSound));
    EXPECT_EQ(w->value, 1u);
    EXPECT_STREQ(optionText(w->window, 0), "FAST");
    // There are only two speeds, so either direction flips the value: 1 to 0 with left, then 0 to
    // 1 with right.
    press(kLeft);
    EXPECT_EQ(w->value, 0u);
    press(kRight);
    EXPECT_EQ(w->value, 1u);
    EXPECT_EQ(mtDoubleStepByte, 0) << "nothing written while choosing";
    EXPECT_EQ(dbGetGameOptions()[GAME_OPTIONS_SPEED], 0);
    const int cursor = mnPauseWork->cursor;
    press(kDown);
    EXPECT_EQ(mnPauseWork->cursor, cursor) << "up and down are not bound, the menu's are held";
    sndInterimReset();
    // Accept writes both stores whatever the mode, then raises the changed byte. Up to here both
    // stores still held 0 while the work's value was already 1.
    press(kDecide);
    EXPECT_TRUE(played(kDecideSound));
    EXPECT_EQ(mtDoubleStepByte, 1);
    EXPECT_EQ(dbGetGameOptions()[GAME_OPTIONS_SPEED], 1);
    EXPECT_EQ(mtSpeedChangedByte, 1);
    // The work can still be read here because the screen lives on until its window has closed.
    press(kLeft);
    EXPECT_EQ(w->value, 1u) << "the keys went with the answer";
    EXPECT_EQ(mnDlgGetStatus(w->window), MN_DLG_CLOSING) << "the screen stays while its window closes";
    sndInterimReset();
    // Calling the routines directly bypasses the key bindings, so this proves that the routines
    // themselves check for a closing picker. The absent back sound shows that cancel stopped
    // before doing anything.
    EXPECT_EQ(hudSpeedToggle(0, kRight, PADEV_REPEAT, -1), PADEV_PASS);
    EXPECT_EQ(hudSpeedCancel(0, kBack, PADEV_PRESS, -1), PADEV_PASS);
    EXPECT_EQ(w->value, 1u) << "a closing picker takes no more answers";
    EXPECT_FALSE(played(kBackSound));
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, rowsLayout)), 1) << "the menu is back";
    EXPECT_EQ(mnDlgLiveCount(), 0) << "the window is freed";
    press(kDown);
    EXPECT_NE(mnPauseWork->cursor, cursor) << "the menu's keys work again";
}

TEST_F(Pickers, DrillAcceptedUnmovedRestartsNothing) {
    mtGameModeWord = 5;
    mtMode5.subMode = 0;
    mtMode5.subKind = 2;
    // A marker value: a restart would write another situation over it, as the corner drills do
    // with 4.
    mtSetSeqState(SEQ_1_SITUATION, 1);
    ASSERT_EQ(hudDrillOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<DrillScreenWork>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->choice, 2);
    EXPECT_EQ(w->initial, 2);
    openWindow(w->window);
    EXPECT_EQ(w->window->option, 2) << "the window's cursor on the drill in force";
    EXPECT_STREQ(optionText(w->window, 4), "D4");
    // Down and up again, then decide: the same drill.
    press(kDown);
    // The choice goes 2, 3, 2. Accept compares the final choice with the initial one, so having
    // moved in between does not count as a change.
    press(kUp);
    press(kDecide);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    ASSERT_NE(mnPauseWork, nullptr) << "back in the pause menu";
    EXPECT_EQ(mtMode5.subKind, 2u);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "play not restarted";
    EXPECT_EQ(hudDrillChangedByte, 0) << "nor the drill changed";
}

TEST_F(Pickers, OutsideADrillThePickerStartsOnTheFirst) {
    mtGameModeWord = 5;
    mtMode5.subMode = 1;  // the drill number reads 5
    ASSERT_EQ(hudDrillOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<DrillScreenWork>();
    ASSERT_NE(w, nullptr);
    // The choices run from 0 to 4, so a drill number of 5 matches no row and the picker falls back
    // to the first.
    EXPECT_EQ(w->choice, 0);
    EXPECT_EQ(w->initial, 0);
    openWindow(w->window);
    press(kBack);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
}

TEST_F(Pickers, DrillMovesWrapAndCancelKeepsTheDrill) {
    mtGameModeWord = 5;
    mtMode5.subMode = 0;
    mtMode5.subKind = 0;
    ASSERT_EQ(hudDrillOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<DrillScreenWork>();
    ASSERT_NE(w, nullptr);
    openWindow(w->window);
    // From 0, up wraps to 4 and down from 4 wraps to 0. The last step leaves the choice at 1, so
    // that the return to 0 on back can be seen.
    struct Step {
        int button, choice;
    } const kSteps[] = {{kUp, 4}, {kUp, 3}, {kDown, 4}, {kDown, 0}, {kDown, 1}};
    for (const Step& s : kSteps) {
        press(s.button);
        EXPECT_EQ(w->choice, s.choice);
        EXPECT_EQ(w->window->option, s.choice);
    }
    sndInterimReset();
    press(kBack);
    EXPECT_TRUE(played(kBackSound));
    EXPECT_EQ(w->choice, 0) << "back puts the first choice back";
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_NE(mnPauseWork, nullptr);
    EXPECT_EQ(mtMode5.subKind, 0u);
}

TEST_F(Pickers, AnotherDrillRestartsPlayOnceTheFadeAllows) {
    mtGameModeWord = 5;
    mtMode5.subMode = 0;
    mtMode5.subKind = 0;
    ASSERT_EQ(hudDrillOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<DrillScreenWork>();
    ASSERT_NE(w, nullptr);
    openWindow(w->window);
    press(kDown);
    press(kDown);
    press(kDown);  // drill 3: the corner on the -z side
    press(kDecide);
    EXPECT_NE(hudPauseScreenWork, nullptr) << "waits while the match core is not ready";
    EXPECT_NE(mnPauseWork, nullptr);
    // A decided picker takes no more moves, nor a back that would undo it.
    EXPECT_EQ(hudDrillDown(0, kDown, PADEV_REPEAT, -1), PADEV_PASS);
    EXPECT_EQ(hudDrillCancel(0, kBack, PADEV_PRESS, -1), PADEV_PASS);
    EXPECT_EQ(w->choice, 3);
    // From here the fade advances along with the tasks, which lets the waiting picker restart play
    // and free its work. The cap of 300 ends the wait if it does not.
    for (int i = 0; i < 300 && hudPauseScreenWork; i++) {
        sysFadeStep();
        taskRunUpdateList();
    }
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(mtMode5.subKind, 3u) << "the drill in force";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 4) << "a corner";
    frames(3);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
    EXPECT_EQ(hudDrillChangedByte, 1) << "the drill changed";
}

TEST_F(Pickers, RestartDrillRestartsTheDrillInForce) {
    mtGameModeWord = 5;
    mtMode5.subMode = 0;
    mtMode5.subKind = 4;
    mtSetSeqState(SEQ_1_SITUATION, 1);
    sndInterimReset();
    // No picker opens for this item, so it returns a different result from the two openers, and
    // the wait below watches the situation instead of the screen's work.
    EXPECT_EQ(hudPauseItemRestartDrill(0, kDecide, PADEV_PRESS, -1), PADEV_REMOVE_STOP);
    EXPECT_TRUE(played(kDecideSound));
    frames(1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "not before the fade allows";
    for (int i = 0; i < 300 && mtGetSeqState(SEQ_1_SITUATION) != 4; i++) {
        sysFadeStep();
        taskRunUpdateList();
    }
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 4);
    EXPECT_EQ(mtMode5.subKind, 4u);
    frames(3);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
}

TEST_F(Pickers, SpeedWithoutTheSystemDataReadsOneStepAndWritesTheByteAlone) {
    // With no block there are no options to read or write, so this test leaves dbGetGameOptions()
    // alone. TearDown puts the saved pointer back.
    dbBlocks.block[0] = nullptr;
    mtGameModeWord = 5;
    mtDoubleStepByte = 1;
    ASSERT_EQ(hudSpeedOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
    auto* w = work<SpeedScreenWork>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->value, 0u) << "mode five reads the options, absent: one step";
    openWindow(w->window);
    press(kRight);
    press(kDecide);
    // The byte was already 1 before the accept, so it is the changed byte on the next line that
    // proves the write took place.
    EXPECT_EQ(mtDoubleStepByte, 1);
    EXPECT_EQ(mtSpeedChangedByte, 1);
    settle();
    EXPECT_EQ(hudPauseScreenWork, nullptr);
}

// Needs no fixture, since it only reads the item tables.
TEST(PickerRows, TheItemsOpenTheirScreens) {
    struct Case {
        uint32_t label;
        PauseItemRoutine routine;
    } const kCases[] = {{PAUSE_T_SPEED, hudSpeedOpen},
                        {PAUSE_T_DRILL, hudDrillOpen},
                        {PAUSE_T_RESTART_DRILL, hudPauseItemRestartDrill}};
    for (const Case& c : kCases) {
        // An item may stand in several lists and must carry the same routine in each. The count
        // guards against a label found nowhere, which would otherwise pass without one comparison.
        int found = 0;
        for (int list = 0; list < PAUSE_LISTS; list++)
            for (int r = 0; r < PauseItemListIndex[list].count; r++)
                if (PauseItemListIndex[list].rows[r].label == c.label) {
                    EXPECT_EQ(PauseItemListIndex[list].rows[r].routine, c.routine) << list;
                    found++;
                }
        EXPECT_GT(found, 0) << std::hex << c.label;
    }
}

}  // namespace
