// Play again: the result screen keeps the teams it was set up for; the
// rematch rebuild releases the finished match, sets the next one up with
// the same teams or the ones chosen meanwhile, and decides from the stadium,
// the conditions and the teams what the match-flow shell loads again.
#include <gtest/gtest.h>

#include "commentary/lifecycle.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/squad.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pauseflags.h"
#include "matchui/result/rematch.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "net/transport/transport.h"
#include "render/scenefx.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/objmodel.h"
#include "runtime/task.h"
#include "support/reset.h"
#include "ui/ui.h"

#include <cstring>

namespace {

struct Rematch : ::testing::Test {
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        mtTeamBlockReset();
    }
    void TearDown() override {
        mtTeamBlockReset();
        c9Reset();
    }
    // Runs the rebuild to its end; the number of calls it took.
    static int rebuild() {
        hudRematchReset();
        int calls = 0;
        while (calls < 60) {
            calls++;
            if (hudRematchStep()) return calls;
        }
        return -1;
    }
};

}  // namespace

TEST_F(Rematch, TheResultScreenKeepsItsTeamsAndWhichWereEditTeams) {
    struct Case { uint16_t a, b; uint8_t edit0, edit1; };
    const Case kCases[] = {
        {3, 7, 0, 0},
        {242, 7, 1, 0},
        {3, 243, 0, 1},
        {242, 243, 1, 1},
        {243, 242, 0, 0},  // each side has its own edit team
    };
    for (const Case& c : kCases) {
        hudResultKept = ResultKeptRecord{9, 9, 1, 1, 1};
        mtMatchSetup.teamId[0] = c.a;
        mtMatchSetup.teamId[1] = c.b;
        hudResultKeepTeams();
        EXPECT_EQ(hudResultKept.teamId[0], c.a);
        EXPECT_EQ(hudResultKept.teamId[1], c.b);
        EXPECT_EQ(hudResultKept.editTeam[0], c.edit0) << c.a << "-" << c.b;
        EXPECT_EQ(hudResultKept.editTeam[1], c.edit1) << c.a << "-" << c.b;
        EXPECT_EQ(hudResultKept.editReloaded, 0);
    }
}

// What the next match keeps: unchanged teams and conditions keep the kits
// and the stadium; new teams or an edit team build the kits again; a
// stadium drawn anew has the shell load the stadium again.
TEST_F(Rematch, TheRebuildKeepsWhatTheNextMatchSharesWithTheLast) {
    struct Case {
        const char* what;
        uint16_t played[2], next[2];
        uint8_t teamsChanged;
        int stadiumDrawn;  ///< the stadium the options draw for the next match, -1 the same
        uint32_t kitRebuild;
        uint8_t conditionsKept, stadiumKept;
        uint32_t mode = 0;  ///< the game mode; 7 keeps its match options as they were
    };
    const Case kCases[] = {
        {"the same teams", {3, 7}, {3, 7}, 0, -1, 0, 1, 1},
        {"new teams", {3, 7}, {5, 7}, 1, -1, 1, 1, 1},
        {"an edit team played", {242, 7}, {242, 7}, 0, -1, 1, 1, 1},
        {"the other edit team", {3, 243}, {3, 243}, 0, -1, 1, 1, 1},
        {"another stadium", {3, 7}, {3, 7}, 0, 4, 0, 0, 0},
        {"new teams at another stadium", {3, 7}, {5, 7}, 1, 4, 0, 0, 0},
        {"game mode 7 draws no options again", {3, 7}, {3, 7}, 0, 4, 0, 1, 1, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        memInit();
        mnCoreInit();
        mtGameModeWord = c.mode;
        mtMatchSetup.teamId[0] = c.played[0];
        mtMatchSetup.teamId[1] = c.played[1];
        mtMatchSetup.stadium = 1;
        mtApplyMatchOptionsByMode();  // the finished match's stadium and conditions
        hudResultKeepTeams();
        StadiumLoadedFlag = 1;
        // What the team selection and the options leave for the next match.
        mtMatchSetup.teamId[0] = c.next[0];
        mtMatchSetup.teamId[1] = c.next[1];
        ResultState.teamsChanged = c.teamsChanged;
        ResultState.conditionsKept = 1 - c.stadiumKept;
        if (c.stadiumDrawn >= 0) mtMatchSetup.stadium = uint8_t(c.stadiumDrawn);
        mtSetPeriod(1);
        fxSetEnabled(1);
        objSetSceneActive(1);
        cmtStart();
        const int calls = rebuild();
        ASSERT_GT(calls, 0) << "the rebuild ends headless";
        EXPECT_EQ(RematchState.kitRebuild, c.kitRebuild);
        EXPECT_EQ(ResultState.conditionsKept, c.conditionsKept);
        EXPECT_EQ(StadiumLoadedFlag, c.stadiumKept);
        EXPECT_EQ(mtMatchSetup.teamId[0], c.next[0]) << "the next match's teams";
        EXPECT_EQ(mtMatchSetup.teamId[1], c.next[1]);
        EXPECT_EQ(mtSceneOptions.stadium, c.stadiumDrawn >= 0 && c.mode != 7 ? uint8_t(c.stadiumDrawn) : 1);
        EXPECT_EQ(mtPeriod, 0) << "the next match starts in its first half";
        EXPECT_EQ(fxIsEnabled(), 0) << "the effects stay off until the match flow switches them on";
        EXPECT_EQ(objGetSceneActive(), 0);
        EXPECT_EQ(cmtRunning(), 0) << "the commentary of the finished match is stopped";
        // Called again the rebuild stays finished.
        EXPECT_EQ(hudRematchStep(), 1);
    }
}

// Change teams is offered after a single match offline (game modes 0, 7 and
// 8) once it is over, not at a break, and never online.
TEST_F(Rematch, ChangeTeamsIsOfferedAtTheEndOfAnOfflineSingleMatch) {
    for (SquadParamRecord& r : mtSquad) r.usable = 1;  // two full sides: no substitution is due
    struct Case { uint32_t mode; int online; uint8_t outcome; uint8_t quit; int offered; };
    const Case kCases[] = {
        {0, 0, 0, 0, 1},  {7, 0, 1, 0, 1},  {8, 0, 255, 0, 1}, {0, 0, 5, 0, 0}, {0, 0, 4, 0, 0},
        {7, 0, 6, 0, 0},  {0, 0, 5, 2, 1},  {0, 1, 0, 0, 0},   {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0},
        {5, 0, 0, 0, 0},  {14, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        netInterimSetActive(c.online);
        PeriodEndOutcome = c.outcome;
        ResultState.quitState = c.quit;
        ResultState.nextMatch = HUD_NEXT_MATCH_NONE;
        EXPECT_EQ(hudTeamChangeOffered(), c.offered)
            << "mode " << c.mode << " online " << c.online << " outcome " << int(c.outcome) << " quit " << int(c.quit);
        // The sub-screen follows the same test: it opens its grids, or
        // hands back to the menu at once; neither ends the result screen.
        EXPECT_EQ(hudTeamSelectStep(), c.offered ? 0 : 1);
        EXPECT_EQ(ResultState.nextMatch, HUD_NEXT_MATCH_NONE);
    }
    netInterimSetActive(0);
    ResultState.quitState = 0;
    std::memset(mtSquad, 0, sizeof mtSquad);
}

// With the teams to be chosen the rebuild releases the match and leaves the
// teams to the menus: nothing is set up for them here, and the stadium goes
// (the menus take its heap).
TEST_F(Rematch, ChangeTeamsReleasesTheMatchAndLeavesTheTeamsToTheMenus) {
    mtGameModeWord = 0;
    mtMatchSetup.teamId[0] = 3;
    mtMatchSetup.teamId[1] = 7;
    hudResultKeepTeams();
    StadiumLoadedFlag = 1;
    ResultState.nextMatch = HUD_NEXT_MATCH_CHOOSE_TEAMS;
    mtSetPeriod(1);
    fxSetEnabled(1);
    ASSERT_GT(rebuild(), 0);
    EXPECT_EQ(StadiumLoadedFlag, 0);
    EXPECT_EQ(ResultState.conditionsKept, 0);
    EXPECT_EQ(mmPrepareNewTeamsCalls, 0u) << "the menus prepare the new teams";
    EXPECT_EQ(mtMatchSetup.teamId[0], 3) << "the played teams stay for the team selection's cursors";
    EXPECT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(mtPeriod, 0);
    EXPECT_EQ(fxIsEnabled(), 0);
}

// The result task's hand-over after the rebuild: play again to the
// match-flow shell (mode 10 for game mode 7), change teams to the main menu,
// told to open on the team selection; the next-match flag is spent.
TEST_F(Rematch, TheResultTaskHandsTheNextMatchToTheShellOrTheMenus) {
    struct Case { uint8_t next; uint32_t mode; uint32_t toMode; uint8_t onEntry; };
    const Case kCases[] = {
        {HUD_NEXT_MATCH_NONE, 0, SYS_MODE_5_MATCH_SHELL, 0},
        {HUD_NEXT_MATCH_NONE, 7, SYS_MODE_10_MATCH, 0},
        {HUD_NEXT_MATCH_CHOOSE_TEAMS, 0, SYS_MODE_4_MAIN_MENU, 1},
        {HUD_NEXT_MATCH_CHOOSE_TEAMS, 7, SYS_MODE_4_MAIN_MENU, 1},
    };
    for (const Case& c : kCases) {
        c9Reset();
        memInit();
        mnCoreInit();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        resScreenStart = [] {};
        resScreenFrame = [] { return int32_t(2); };
        sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
        mtGameModeWord = c.mode;
        MatchExitFlag = 0;
        resStart();
        ResultState.nextMatch = c.next;
        PeriodEndOutcome = 0;
        PauseFlags.resultActive = 1;
        int frames = 0;
        while (resIsRunning() && frames < 30) {
            taskListRun(mnTaskListA());
            frames++;
        }
        EXPECT_EQ(resIsRunning(), 0) << "next " << int(c.next) << " mode " << c.mode;
        EXPECT_EQ(sysModeGet(0), c.toMode) << "next " << int(c.next) << " mode " << c.mode;
        EXPECT_EQ(mmTeamSelectOnEntry, c.onEntry);
        EXPECT_EQ(ResultState.nextMatch, HUD_NEXT_MATCH_NONE);
        EXPECT_EQ(OfflineMatchState, 0u);
        std::memset(mtSquad, 0, sizeof mtSquad);
    }
}

// Files on the way hold the rebuild where it waits for them: before the
// tear-down, inside it (the sound's stop), and after the set-up; once they
// are in, it goes on to its end.
TEST_F(Rematch, TheRebuildWaitsForTheFilesOnTheWay) {
    struct Case { const char* what; uint32_t step; uint32_t teardownStep; };
    const Case kCases[] = {
        {"before the tear-down", 1, 0},
        {"the tear-down's sound stop", 2, 2},
        {"after the set-up", 3, 0},
    };
    static uint8_t buffer[64];
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        memInit();
        mnCoreInit();
        mtMatchSetup.teamId[0] = 3;
        mtMatchSetup.teamId[1] = 7;
        hudResultKeepTeams();
        hudRematchReset();
        int calls = 0;
        while (RematchState.step != c.step && calls++ < 20) ASSERT_EQ(hudRematchStep(), 0);
        ASSERT_EQ(RematchState.step, c.step);
        ASSERT_NE(fileRequestSimple(0x10021, nullptr, buffer, sizeof buffer), 0);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(hudRematchStep(), 0);
            EXPECT_EQ(RematchState.step, c.step);
            if (c.teardownStep) {
                EXPECT_EQ(RematchState.teardownStep, c.teardownStep);
            }
        }
        while (!fileQueuesIdle()) fileQueueStep();
        calls = 0;
        while (!hudRematchStep() && calls < 20) calls++;
        EXPECT_LT(calls, 20) << "goes on once the files are in";
    }
}
