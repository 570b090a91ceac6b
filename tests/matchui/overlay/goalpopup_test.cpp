// The game as a player watches it, headless, with the default data folder:
// a preset pairing played by the computer on both sides until the first
// goal. The score pop-up slides in after it, holds and fades out, and the
// scoreboard then shows the new score beside the running clock.
#include <gtest/gtest.h>

#include <string>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "matchui/overlay/scoreboard.h"
#include "matchui/overlay/scorepopup.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/list.h"
#include "runtime/modestack.h"
#include "runtime/task.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

// What the watcher saw, frame by frame, on the overlay's task list.
struct Watch {
    bool popupSeen, held, fadedOut, ended;
    int goals[2];       // the score when the pop-up came
    int framesAfter;    // frames since the pop-up ended, until the scoreboard is back
    std::string board[2];  // the scoreboard's score texts then
    int boardStep;
    int ends;  // the ends-changed byte then: the left side of the board
    std::string minutesAfter;
};
Watch gWatch;
TaskRecord* gWatcher;

constexpr int kLookAfter = 3000;  // the scoreboard is back within the restart after the goal

int32_t watch(void*) {
    Watch& w = gWatch;
    const int step = hudScorePopupStep();
    const int goals = recGetTeamScore(0, 0) + recGetTeamScore(1, 0);
    // The half-time card shows the score too; the first goal's pop-up is the one after a goal.
    if (!w.popupSeen && step >= 1 && goals > 0) {
        w.popupSeen = true;
        w.goals[0] = recGetTeamScore(0, 0);
        w.goals[1] = recGetTeamScore(1, 0);
    }
    if (!w.popupSeen) return 0;
    if (step == 4 && hudScorePopupVisible()) w.held = true;
    if (w.held && step >= 5) w.fadedOut = true;
    if (step == -1) w.ended = true;
    if (!w.ended || w.framesAfter >= kLookAfter) return 0;
    w.framesAfter++;
    w.boardStep = hudScoreboardShownStep();
    if (w.boardStep == 8 && w.framesAfter < kLookAfter) return 0;
    for (int n = 0; n < 2; n++)
        if (const char* s = hudScoreboardText(n)) w.board[n] = s;
    if (const char* m = hudScoreboardText(3)) w.minutesAfter = m;
    w.ends = mtEndSwap ? 1 : 0;
    w.framesAfter = kLookAfter;
    pcPlatform.leaveLoop = 1;  // seen what a player sees after the goal
    return 0;
}

// Its record outside the game's heaps: the match empties its heap between
// the halves, and a record made in it would be stepped after that.
TaskRecord gWatchTask;
void startWatching(uint32_t mode) {
    // Back at the main menu the match is over: nothing more to watch.
    if (mode == SYS_MODE_4_MAIN_MENU && gWatcher) pcPlatform.leaveLoop = 1;
    if (mode != SYS_MODE_8_OFFLINE_MATCH || gWatcher) return;
    gWatchTask = TaskRecord{TASK_INIT, nullptr, watch, nullptr, nullptr, 0, {}};
    listNodeInit(&gWatchTask.node, &gWatchTask);
    gWatcher = &gWatchTask;
    taskAddUpdate(gWatcher);
}

}  // namespace

TEST(GoalPopup, SlidesInAfterTheFirstGoalAndTheScoreboardShowsIt) {
    C9_LONG_CLAIM();
    // The pairings are searched for a match with a goal, the first first
    // (once the keepers went down to low shots, none of the first ten's
    // shortest matches had one).
    const uint16_t pairings[][2] = {{0, 1}, {1, 0}, {7, 3}, {2, 5}, {3, 7}, {5, 2}, {4, 6}, {6, 4}, {8, 9}, {9, 8},
                                    {10, 11}, {11, 10}, {12, 14}, {14, 12}, {13, 15}, {15, 13}};
    for (const auto& pairing : pairings) {
        c9Reset();
        gWatch = Watch{};
        gWatcher = nullptr;
        pcLaunch.dataDir = c9BuildPath("/dat");
        pcPictureSeen = false;  // headless, as the program sets it
        hostGfxSetDiscardPixels(true);
        // The shortest match, the computer on both sides.
        mmPreset = MmPresetPairing{1, pairing[0], pairing[1], 0, 0};
        pcLaunch.frameLimit = 60000;  // the whole match and more
        // Nobody at the pads: the half-time menu is left for the second half
        // as a player would, and the screens of the match before are gone.
        hudResultReset();
        hudMenuAuto = PostMatchAuto{60, 1, 0};  // the second half, then away
        sysModeObserver = startWatching;
        const int code = WinMain(nullptr, nullptr, "", 10);
        sysModeObserver = nullptr;
        hudMenuAuto = PostMatchAuto{};
        if (gWatcher) taskUnlink(gWatcher);
        ASSERT_EQ(code, 0);
        ASSERT_NE(gWatcher, nullptr) << "the match was entered";
        if (gWatch.popupSeen) break;
    }
    ASSERT_TRUE(gWatch.popupSeen) << "no goal in any of the matches";
    EXPECT_EQ(gWatch.goals[0] + gWatch.goals[1], 1) << "the pop-up of the first goal";
    EXPECT_TRUE(gWatch.held) << "it slid in and held";
    EXPECT_TRUE(gWatch.fadedOut) << "it went on to fade out";
    ASSERT_TRUE(gWatch.ended);
    // The left side is side 0 until the change of ends.
    const int left = gWatch.ends;
    EXPECT_EQ(gWatch.board[0] + "-" + gWatch.board[1],
              std::to_string(gWatch.goals[left]) + "-" + std::to_string(gWatch.goals[left ^ 1]));
    EXPECT_NE(gWatch.boardStep, 8) << "the scoreboard is back on screen";
    EXPECT_NE(gWatch.minutesAfter, "") << "with its clock";
}
