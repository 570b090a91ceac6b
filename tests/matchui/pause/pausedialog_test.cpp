// The quit dialog over the pause menu: three choices starting on cancel in
// an ordinary match, two starting on no otherwise; yes leaves the match for
// the main menu, restart asks for request 5, back answers no; a message-only
// dialog closes by itself after fifteen seconds. The practice items hand
// their codes to the running sub-mode; the set-up store writes the side into
// the player's season record and says so.
#include "matchui/pause/pausedialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "modes/competition/competition.h"
#include "modes/modefive/attempt.h"
#include "modes/modefive/modefive.h"
#include "modes/teamsetup/teamsetup.h"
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
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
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
    // The code the attempt control of a sub-mode was given: sub-modes 4 and
    // 3 keep it in their contexts as a menu notice.
    static uint32_t codeSeen(uint32_t sub) {
        if (sub == 4) return m5GetSubMode4Context()->menuCode;
        if (sub == 3) return m5GetSubMode3Context()->menuCode;
        return m5AttemptCode;
    }
    // Reopens the pause menu in game mode g, and in mode five's sub-mode sub.
    static void reopen(uint32_t g, uint32_t sub) {
        if (hudPauseDialog) hudDialogFree(hudPauseDialog);
        if (mnPauseWork) mnPauseClose(-1);
        hudPauseDialogReset();
        mtGameModeWord = g;
        mtMode5 = Mode5Words{};
        mtMode5SetSubMode(sub);
        m5InterimSetSubMode(sub, 0);
        m5AttemptCode = M5_ATTEMPT_NONE;
        *m5GetSubMode4Context() = M5SubMode4Context{M5_SUB4_PHASE_MENU, 0};
        *m5GetSubMode3Context() = M5SubMode3Context{};
        PauseFlags.state = 1;
        PauseFlags.pad = 0;
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
        sndInterimReset();
    }
    // A replay to go back to: recording on and its newest frame filled.
    static void replayRecorded(bool on) {
        mtReplayRecording = on ? 1 : 0;
        rpCursor.frame = 1;
        rpRing.frames[0].ballX = on ? 100 : RP_EMPTY_X;
    }
    // The routine the menu's list binds to a label.
    static PauseItemRoutine routineOf(uint32_t label) {
        const PauseItemListEntry& l = hudPauseList(pauseGetKind(), 0);
        for (int i = 0; i < l.count; i++)
            if (l.rows[i].label == label) return l.rows[i].routine;
        return nullptr;
    }
    void TearDown() override {
        if (hudPauseDialog) hudDialogFree(hudPauseDialog);
        if (mnPauseWork) mnPauseClose(-1);
        PauseFlags.resultActive = 0;
        cmpInterimSetPlayerTeam(255, nullptr);
        mtGameModeWord = 0;
        m5InterimSetSubMode(0, 0);
        replayRecorded(false);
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
    // Down walks 2, 0, 1, 2 and up walks back, one choice a press.
    const int kDownWalk[] = {0, 1, 2}, kUpWalk[] = {1, 0, 2};
    for (int want : kDownWalk) {
        press(kDown);
        EXPECT_EQ(hudPauseDialog->cursor, want) << "down, wrapping to the first";
        EXPECT_EQ(hudPauseDialog->window->option, want);
    }
    for (int want : kUpWalk) {
        press(kUp);
        EXPECT_EQ(hudPauseDialog->cursor, want) << "up, wrapping to the last";
        EXPECT_EQ(hudPauseDialog->window->option, want);
    }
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
    EXPECT_EQ(mtMatchRunning, 0) << "the match stops running on the way out";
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
    EXPECT_EQ(mtMatchRunning, 1) << "a restart keeps the match running";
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

// Retry hands code 1 to the running sub-mode's attempt and leaves the
// pause; the goalkeeper practices also send the end-of-attempt command.
TEST_F(QuitDialog, RetryAsksTheRunningSubMode) {
    struct Case {
        uint32_t sub;
        int kind;
        bool replay;
        bool allowed;
        bool endCommand;
    } const kCases[] = {
        {2, 6, true, true, true},    {2, 6, false, false, false},  // needs a replay to go back to
        {1, 6, true, true, true},    {1, 6, false, false, false},  // without its record, as the menu greys it
        {5, 9, true, true, true},    {4, 7, false, true, false},   {3, 10, false, true, false},
    };
    for (const Case& c : kCases) {
        replayRecorded(c.replay);
        reopen(5, c.sub);
        ASSERT_EQ(pauseGetKind(), c.kind);
        if (c.kind == 6 || c.kind == 9) {
            const int row = mnPauseFindItem(PAUSE_T_RETRY);
            ASSERT_GE(row, 0);
            EXPECT_EQ(mnPauseWork->disabled[row], c.allowed ? 0 : 1) << "greyed as refused, sub-mode " << c.sub;
        }
        const PauseItemRoutine retry = routineOf(PAUSE_T_RETRY);
        ASSERT_EQ(retry, hudPauseItemRetry) << "sub-mode " << c.sub;
        const int32_t result = retry(0, kDecide, PADEV_PRESS, -1);
        EXPECT_EQ(codeSeen(c.sub), c.allowed ? M5_ATTEMPT_RETRY : M5_ATTEMPT_NONE) << "sub-mode " << c.sub;
        EXPECT_EQ(result, c.allowed ? PADEV_REMOVE_STOP : PADEV_CONSUMED) << "sub-mode " << c.sub;
        EXPECT_EQ(mnPauseWork == nullptr, c.allowed) << "the pause closes only on a retry, sub-mode " << c.sub;
        EXPECT_EQ(played(0x8c008005), !c.allowed) << "sub-mode " << c.sub;
        EXPECT_EQ(played(0x82000002), c.endCommand) << "sub-mode " << c.sub;
    }
}

// Sub-mode 1's own test: its state word 4 or 5, read only while it runs.
TEST(PauseItemTests, RetryOfTheFirstPracticeByItsState) {
    c9Reset();
    mtGameModeWord = 5;
    mtMode5SetSubMode(1);
    for (uint32_t state = 0; state < 8; state++) {
        mtM5Sub1State = state;
        EXPECT_EQ(hudPauseCanRetrySub1(), state == 4 || state == 5 ? 1 : 0) << "state " << state;
    }
    mtM5Sub1State = 4;
    mtMode5SetSubMode(2);
    EXPECT_EQ(hudPauseCanRetrySub1(), 0) << "another sub-mode running";
    mtM5Sub1State = 0;
    mtGameModeWord = 0;
}

// The end item asks yes or no; yes ends the attempt of its own sub-mode and
// leaves the pause, no (or back) stays in the menu.
TEST_F(QuitDialog, EndPracticeAsksThenEndsTheAttempt) {
    struct Case {
        uint32_t sub;
        uint32_t label;
        PauseItemRoutine routine;
        bool endCommand;
    } const kCases[] = {
        {2, PAUSE_T_END_A, hudPauseItemEndPracticeA, true},
        {5, PAUSE_T_END_A_SHOOTOUT, hudPauseItemEndPracticeA, true},
        {4, PAUSE_T_END_B, hudPauseItemEndPracticeB, false},
        {3, PAUSE_T_END_B, hudPauseItemEndPracticeB, false},
    };
    for (const Case& c : kCases) {
        for (const bool yes : {false, true}) {
            reopen(5, c.sub);
            const PauseItemRoutine end = routineOf(c.label);
            ASSERT_EQ(end, c.routine) << "sub-mode " << c.sub;
            end(0, kDecide, PADEV_PRESS, -1);
            ASSERT_NE(hudPauseDialog, nullptr);
            EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_TWO) << "sub-mode " << c.sub;
            EXPECT_EQ(hudPauseDialog->cursor, 1) << "starts on no";
            for (int i = 0; i < 120 && mnDlgGetStatus(hudPauseDialog->window) != MN_DLG_OPEN; i++) taskRunUpdateList();
            if (yes) {
                press(kUp);
                press(kDecide);
            } else {
                press(kBack);
            }
            closeOut();
            EXPECT_EQ(hudPauseDialog, nullptr);
            EXPECT_EQ(codeSeen(c.sub), yes ? M5_ATTEMPT_END : M5_ATTEMPT_NONE) << "sub-mode " << c.sub << " yes " << yes;
            EXPECT_EQ(mnPauseWork == nullptr, yes) << "sub-mode " << c.sub << " yes " << yes;
            EXPECT_EQ(played(0x82000002), yes && c.endCommand) << "sub-mode " << c.sub << " yes " << yes;
            EXPECT_EQ(played(yes ? 0x84008400 : 0x84008401), true);
        }
    }
}

// Quitting a practice tells its attempt: the shoot-out practice ends it,
// the others quit it, the free practice has none. The match is marked
// abandoned and its cue byte cleared.
TEST_F(QuitDialog, QuitInAPracticeTellsTheAttempt) {
    struct Case {
        uint32_t sub;
        uint8_t code;
    } const kCases[] = {{0, M5_ATTEMPT_NONE}, {2, M5_ATTEMPT_QUIT}, {4, M5_ATTEMPT_QUIT},
                        {3, M5_ATTEMPT_QUIT}, {5, M5_ATTEMPT_END}};
    for (const Case& c : kCases) {
        reopen(5, c.sub);
        mtMatchAbandoned = 0;
        mtSetCueByte(7);
        MatchExitFlag = 0;
        hudPauseItemQuit(0, kDecide, PADEV_PRESS, -1);
        ASSERT_NE(hudPauseDialog, nullptr);
        ASSERT_EQ(hudPauseDialog->style, PAUSE_DLG_TWO);
        for (int i = 0; i < 120 && mnDlgGetStatus(hudPauseDialog->window) != MN_DLG_OPEN; i++) taskRunUpdateList();
        press(kUp);
        press(kDecide);
        closeOut();
        EXPECT_EQ(codeSeen(c.sub), c.code) << "sub-mode " << c.sub;
        EXPECT_EQ(mtMatchAbandoned, 1) << "sub-mode " << c.sub;
        EXPECT_EQ(mtCueByte, 0) << "sub-mode " << c.sub;
        EXPECT_EQ(MatchExitFlag, 1) << "sub-mode " << c.sub;
    }
    // Cancelling leaves both bytes alone.
    reopen(0, 0);
    mtMatchAbandoned = 0;
    mtSetCueByte(7);
    openQuit();
    press(kDecide);  // on cancel
    closeOut();
    EXPECT_EQ(mtMatchAbandoned, 0);
    EXPECT_EQ(mtCueByte, 7);
}

// Storing the set-up: yes writes the pad's side into the player's season
// record from byte 76 and shows a notice that returns to the menu; no, or no
// record, stores nothing.
TEST_F(QuitDialog, SaveSetupStoresTheSideIntoTheSeasonRecord) {
    enum Answer { NO, YES, YES_WITHOUT_RECORD };
    // The side stored: the first pad's, else side 0 when a pad owns it, else side 1.
    struct Case {
        Answer answer;
        uint8_t firstPadTeam, side0Owner;
        int side;
    } const kCases[] = {{NO, 1, 255, 1},  {YES, 1, 255, 1}, {YES, 0, 255, 0},
                        {YES, 255, 0, 0}, {YES, 255, 255, 1}, {YES_WITHOUT_RECORD, 1, 255, 1}};
    for (const Case& c : kCases) {
        const Answer answer = c.answer;
        reopen(2, 0);  // a competition match: two choices
        std::vector<uint8_t> season(CMP_SEASON_RECORD_BYTES, 0xEE);
        cmpInterimSetPlayerTeam(3, answer == YES_WITHOUT_RECORD ? nullptr : season.data());
        PadControlRecords[0].team = c.firstPadTeam;
        ControllerChainHead[0] = c.side0Owner;
        mtMatchSetup.teamId[0] = 0x0456;
        mtMatchSetup.teamId[1] = 0x0123;
        for (int sd = 0; sd < 2; sd++) {
            for (int i = 0; i < 32; i++) mtTeamBlock[sd].roster[i] = uint8_t(31 - i + 40 * sd);
            uint8_t* rec = tsSideSetupRecord(sd);
            for (int i = 0; i < TS_STRATEGY_SLOT_BYTES * 3; i++) rec[TS_SIDE_SLOTS + i] = uint8_t(i * 7 + 1 + sd);
        }
        const int cursor = mnPauseWork->cursor;
        EXPECT_EQ(hudPauseItemSaveSetup(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(hudPauseDialog, nullptr);
        ASSERT_NE(hudPauseDialogWork, nullptr);
        EXPECT_EQ(hudPauseDialog->cursor, 1) << "starts on no";
        for (int i = 0; i < 120 && mnDlgGetStatus(hudPauseDialog->window) != MN_DLG_OPEN; i++) taskRunUpdateList();
        if (answer == NO) {
            press(kDecide);
        } else {
            press(kUp);
            press(kDecide);
        }
        for (int i = 0; i < 120 && hudPauseDialog && hudPauseDialog->style != PAUSE_DLG_MESSAGE; i++)
            taskRunUpdateList();
        EXPECT_EQ(hudPauseDialogWork, nullptr) << "the work goes with the question";
        if (answer == YES) {
            ASSERT_NE(hudPauseDialog, nullptr);
            EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_MESSAGE) << "the notice";
            EXPECT_EQ(season[CMP_SEASON_SETUP - 1], 0xEE) << "nothing before byte 76";
            const uint16_t id = mtMatchSetup.teamId[c.side];
            EXPECT_EQ(season[CMP_SEASON_SETUP], id & 255) << "the side's team id, side " << c.side;
            EXPECT_EQ(season[CMP_SEASON_SETUP + 1], id >> 8);
            for (int i = 0; i < 32; i++)
                ASSERT_EQ(season[CMP_SEASON_SETUP + 6 + i], uint8_t(31 - i + 40 * c.side)) << "roster place " << i;
            for (int i = 0; i < TS_STRATEGY_SLOT_BYTES * 3; i++)
                ASSERT_EQ(season[CMP_SEASON_SETUP + 114 + i], uint8_t(i * 7 + 1 + c.side)) << "strategy byte " << i;
            EXPECT_EQ(season[CMP_SEASON_SETUP + TS_TEAM_RECORD_BYTES], 0xEE) << "nothing past the team record";
            for (int b : {2, 5, 38, 113}) EXPECT_EQ(season[CMP_SEASON_SETUP + b], 0xEE) << "byte " << b << " between the parts";
            for (int i = 0; i < 120 && mnDlgGetStatus(hudPauseDialog->window) != MN_DLG_OPEN; i++)
                taskRunUpdateList();
            press(kBack);  // back closes the notice too
            closeOut();
        } else {
            closeOut();
            EXPECT_EQ(std::count(season.begin(), season.end(), 0xEE), CMP_SEASON_RECORD_BYTES) << "nothing stored";
            EXPECT_EQ(played(0x8c008005), answer == YES_WITHOUT_RECORD);
        }
        EXPECT_EQ(hudPauseDialog, nullptr);
        ASSERT_NE(mnPauseWork, nullptr) << "back in the pause menu";
        press(kDown);
        EXPECT_NE(mnPauseWork->cursor, cursor) << "the menu's handlers are resumed, answer " << int(answer);
    }
    ControllerChainHead[0] = 255;
}

// The set-up store writes match sides 0 and 1 only, and nowhere without a record.
TEST(PauseItemTests, TheSetupStoreWritesOnlyTheTwoMatchSides) {
    c9Reset();
    std::vector<uint8_t> record(TS_TEAM_RECORD_BYTES, 0xEE);
    for (int side : {-1, 2, 3}) tsStoreSideSetup(side, record.data());
    EXPECT_EQ(std::count(record.begin(), record.end(), 0xEE), TS_TEAM_RECORD_BYTES);
    tsStoreSideSetup(0, nullptr);
    mtMatchSetup.teamId[1] = 0x0102;
    tsStoreSideSetup(1, record.data());
    EXPECT_EQ(record[0], 0x02);
    EXPECT_EQ(record[1], 0x01);
}

// Each attempt control hands its code only to its own sub-mode while it runs.
TEST(PauseItemTests, AttemptControlsReachOnlyTheirRunningSubMode) {
    c9Reset();
    mtGameModeWord = 5;
    const struct {
        void (*control)(uint8_t);
        uint32_t first, last;
    } kControls[] = {{m5AttemptSub12, 1, 2}, {m5AttemptSub5, 5, 5}};
    for (const auto& c : kControls)
        for (uint32_t sub = 0; sub <= 6; sub++) {
            m5InterimSetSubMode(sub, 0);
            m5AttemptCode = M5_ATTEMPT_NONE;
            c.control(M5_ATTEMPT_END);
            EXPECT_EQ(m5AttemptCode, sub >= c.first && sub <= c.last ? M5_ATTEMPT_END : M5_ATTEMPT_NONE)
                << "control of " << c.first << " with sub-mode " << sub;
        }
    m5InterimSetSubMode(5, 0);
    mtGameModeWord = 0;
    m5AttemptSub5(M5_ATTEMPT_QUIT);
    EXPECT_EQ(m5AttemptCode, M5_ATTEMPT_NONE) << "outside mode five nothing runs";
    m5InterimSetSubMode(0, 0);
}

}  // namespace
