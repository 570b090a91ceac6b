// The competition entry board and its runner driven through pad 0's command
// words: the board laid out per format, placing and freeing teams, a board
// that is not full refusing the confirm, the random fill (players first, on
// free cells only), the gate of the big cups' layouts and the transfer into
// the competition, which a back makes too.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/cuprules.h"
#include "matchui/menus/entryboard.h"
#include "matchui/menus/entryrunner.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "modes/competition/competition.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/task.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/reset.h"
#include "ui/resqueue.h"
#include "ui/dialog.h"
#include "ui/msgwindow.h"
#include "ui/softkbd.h"
#include "ui/teamselect.h"
#include "save/save.h"
#include "matchui/menus/padsides.h"
#include <cstring>
#include "ui/ui.h"
#include "database/dbtest.h"
#include "matchui/menus/emblemslots.h"
#include "matchui/menus/entryboardart.h"
#include "pack.h"
#include "support/emblematlas.h"
#include "support/fixturefont.h"
#include "ui/cursor.h"
#include "ui/emblem.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "uilayout.h"

namespace {

class EntryBoard : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        mmRulesScreensReset();
        mmCompFlowsReset();
        cmpInterimSetModeBlock(nullptr);
        cmpClearModeBlock();
        sysRandomSeedAll(7);
    }
    void TearDown() override {
        mmEntryFree();
        mnResQueueClear();
        cmpInterimSetModeBlock(nullptr);
        mtGameModeWord = 0;
    }
    // The rules screens' current values the board reads.
    static void cup(int teams, int users, int groups, int kind = CUP_FREE_KIND) {
        mtGameModeWord = 2;
        mmCupRulesList.items[CUP_1_KIND].value = uint16_t(kind);
        mmCupRulesList.items[CUP_3_GROUPS].value = uint16_t(groups);
        mmCupRulesList.items[CUP_6_TEAMS].value = uint16_t(teams);
        mmCupRulesList.items[CUP_7_USERS].value = uint16_t(users);
        mmEntryReset();
        mmEntryBuild();
    }
    static void league(int teams, int users, int kind = 0) {
        mtGameModeWord = 1;
        mmLeagueRulesList.items[LG_1_KIND].value = uint16_t(kind);
        mmLeagueRulesList.items[LG_5_TEAMS].value = uint16_t(teams);
        mmLeagueRulesList.items[LG_6_USERS].value = uint16_t(users);
        mmEntryReset();
        mmEntryBuild();
    }
    // One frame with pad 0's key: the command words, and the flags the
    // grid's pad handlers set for the same key.
    static uint32_t press(uint32_t button, uint32_t dir = 0) {
        mdslButton[0] = button;
        mdslDirRepeat[0] = dir;
        uint8_t flags = 0;
        if (button == MDSL_CONFIRM) flags |= MN_TS_PAD_DECIDE;
        if (button == MDSL_BACK) flags |= MN_TS_PAD_CANCEL;
        if (dir == MDSL_UP) flags |= MN_TS_PAD_UP;
        if (dir == MDSL_DOWN) flags |= MN_TS_PAD_DOWN;
        if (dir == MDSL_LEFT) flags |= MN_TS_PAD_LEFT;
        if (dir == MDSL_RIGHT) flags |= MN_TS_PAD_RIGHT;
        mnTsPadFlags[0] = flags;
        const uint32_t r = mmEntryStep();
        mdslButton[0] = mdslDirRepeat[0] = 0;
        mnTsPadFlags[0] = 0;
        return r;
    }
    // The grid's cursor of the current record put on a team, then decide.
    static uint32_t pick(uint32_t team) {
        TeamSelectWork* g = mmEntryGrid();
        EXPECT_TRUE(g != nullptr);
        if (!g) return 0;
        mnTsSetCurrentSide(g, mmEntry.current);
        EXPECT_EQ(mnTsMoveCursorToCode(g, mmEntry.current, team), 1) << "team " << team << " is in the grid";
        return press(MDSL_CONFIRM);
    }
    // The teams the grid offers.
    static int gridTeams() {
        int n = 0;
        while (mmEntryGridCode(n) != ENTRY_NO_SLOT) n++;
        return n;
    }
    static uint32_t mode() { return mmEntry.cursor[mmEntry.current].mode; }
    static int cellsWithTeams() {
        int n = 0;
        for (auto& c : mmEntry.cells)
            for (const EntryCell& x : c) n += x.team != ENTRY_OPEN && x.team != ENTRY_NO_SLOT;
        return n;
    }
    uint32_t runner() {
        const uint32_t r = mmCompSetupRunner();
        sysFadeStep();
        return r;
    }
};

TEST_F(EntryBoard, TheBoardIsLaidOutForItsFormatAndCount) {
    struct Case {
        bool isCup;
        int teams, groups;
        int columns;
        int perColumn[8];
    };
    const Case kCases[] = {
        {true, 6, 0, 1, {6}},
        {true, 8, 0, 1, {8}},
        {true, 13, 0, 2, {6, 7}},
        {true, 32, 0, 2, {16, 16}},
        {true, 12, 1, 8, {2, 2, 2, 2, 1, 1, 1, 1}},
        {true, 32, 1, 8, {4, 4, 4, 4, 4, 4, 4, 4}},
        {false, 18, 0, 2, {10, 8}},
        {false, 2, 0, 2, {2, 0}},
    };
    for (const Case& c : kCases) {
        if (c.isCup) cup(c.teams, 1, c.groups);
        else league(c.teams, 1);
        EXPECT_EQ(mmEntryColumns(), c.columns) << c.teams;
        for (int col = 0; col < c.columns; col++) {
            int n = 0;
            for (int r = 0; r < ENTRY_ROWS; r++) n += mmEntryCellExists(col, r);
            EXPECT_EQ(n, c.perColumn[col]) << "teams " << c.teams << " column " << col;
        }
        EXPECT_EQ(mmEntryOpenCells(), c.teams);
        EXPECT_EQ(mmEntry.availableCount, gridTeams()) << "every team of the grid is offered";
    }
}

TEST_F(EntryBoard, AnUnfilledBoardRefusesTheConfirmAndAFullOneIsDone) {
    cup(4, 1, 0);
    pick(0);  // team 0 from the grid, held
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_TEAM));
    ASSERT_EQ(mode(), ENTRY_MODE_BOARD);
    press(MDSL_CONFIRM);  // onto the first open cell
    EXPECT_EQ(int(mmEntry.entered), 1);
    EXPECT_EQ(mmEntry.cells[0][0].team, 0);
    EXPECT_EQ(mmEntry.cells[0][0].player, 1u) << "the first team placed is player 1's";
    EXPECT_EQ(mmEntry.availableCount, gridTeams() - 1);
    // Down the board to the rows below it, then the confirm row refuses.
    mmEntry.cursor[0].mode = ENTRY_MODE_CONFIRM;
    EXPECT_EQ(press(MDSL_CONFIRM), 0u) << "three places are open";
    EXPECT_EQ(mode(), ENTRY_MODE_CONFIRM);
    EXPECT_EQ(press(MDSL_B11), 0u);  // random fill
    EXPECT_TRUE(mmEntryIsFull());
    EXPECT_EQ(cellsWithTeams(), 4);
    EXPECT_EQ(press(MDSL_CONFIRM), 2u);
}

TEST_F(EntryBoard, BackDropsWhatIsHeldAndLeavesOnlyFromAnEmptyBoard) {
    league(4, 1);
    pick(0);  // team 0 held
    EXPECT_EQ(press(MDSL_BACK), 0u) << "a back while placing only drops the team";
    EXPECT_EQ(int(mmEntry.held), int(ENTRY_HELD_NONE));
    EXPECT_EQ(int(mmEntry.gridMark[0]), 0) << "its mark in the grid goes";
    EXPECT_EQ(mmEntryGrid()->regions[0].marks[0], 0);
    press(MDSL_CONFIRM);
    press(MDSL_CONFIRM);
    ASSERT_EQ(int(mmEntry.entered), 1);
    press(MDSL_B9);  // browsing, on the board's first open cell
    ASSERT_EQ(mode(), ENTRY_MODE_BOARD);
    press(0, MDSL_UP);
    ASSERT_EQ(mmEntry.cursor[0].row, 0u);
    EXPECT_EQ(press(MDSL_BACK), 0u) << "a filled cell is freed";
    EXPECT_EQ(int(mmEntry.entered), 0);
    EXPECT_EQ(mmEntry.cells[0][0].team, ENTRY_OPEN);
    EXPECT_EQ(mmEntry.cells[0][0].player, 0u);
    EXPECT_EQ(mmEntry.availableCount, gridTeams());
    EXPECT_EQ(mmEntryGrid()->regions[0].marks[0], 0) << "the freed team is selectable again";
    EXPECT_EQ(press(MDSL_BACK), 1u) << "an empty board is left";
}

TEST_F(EntryBoard, RandomFillSeatsEveryPlayerOnARandomCellAndFillsTheRest) {
    std::set<int> firstPlaces;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        sysRandomSeedAll(seed * 0x9E3779B1u);  // seeds spread over the range
        cup(16, 3, 1);
        mmEntryRandomFill();
        EXPECT_TRUE(mmEntryIsFull()) << seed;
        EXPECT_EQ(mmEntry.availableCount, gridTeams() - 16);
        std::set<uint32_t> teams;
        int seats[4] = {};
        for (int c = 0; c < ENTRY_COLUMNS; c++)
            for (int r = 0; r < ENTRY_ROWS; r++) {
                const EntryCell& x = mmEntry.cells[c][r];
                if (x.team == ENTRY_NO_SLOT) continue;
                teams.insert(x.team);
                if (x.player >= 1 && x.player <= 3) seats[x.player]++;
                if (x.player == 1) firstPlaces.insert(c * ENTRY_ROWS + r);
                EXPECT_LE(x.player, 3u);
            }
        EXPECT_EQ(teams.size(), 16u) << "no team twice";
        for (int p = 1; p <= 3; p++) EXPECT_EQ(seats[p], 1) << "player " << p << " seed " << seed;
        EXPECT_EQ(mmEntry.nextPlayer, ENTRY_ALL_PLACED);
    }
    EXPECT_GT(firstPlaces.size(), 3u) << "player 1's cell is drawn, not the first in order";
}

TEST_F(EntryBoard, RandomDrawsLandOnFreeCellsOnlyAndStopWhenNoneIsLeft) {
    cup(4, 2, 0);
    // Three places taken by the computer, so one player has no cell and one place is free.
    for (int r = 0; r < 3; r++) mmEntry.cells[0][r] = EntryCell{uint16_t(10 + r), 0, 0};
    mmEntry.entered = 3;
    mmEntry.nextPlayer = 0;
    mmEntryRandomFill();
    EXPECT_EQ(mmEntry.cells[0][3].player, 1u) << "the one free cell";
    EXPECT_NE(mmEntry.cells[0][3].team, ENTRY_OPEN);
    EXPECT_TRUE(mmEntryIsFull());
    // A full board with a player still unseated: the fill ends at once.
    cup(4, 2, 0);
    for (int r = 0; r < 4; r++) mmEntry.cells[0][r] = EntryCell{uint16_t(20 + r), 0, 0};
    mmEntry.entered = 4;
    mmEntry.nextPlayer = 0;
    mmEntryRandomFill();
    for (int r = 0; r < 4; r++) EXPECT_EQ(mmEntry.cells[0][r].team, 20 + r);
    // A held team dropped at random goes to the only open cell.
    cup(4, 1, 0);
    for (int r = 0; r < 3; r++) mmEntry.cells[0][r] = EntryCell{uint16_t(30 + r), 0, r == 1 ? 1u : 0u};
    mmEntry.entered = 3;
    mmEntry.nextPlayer = ENTRY_ALL_PLACED;
    pick(5);
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_TEAM));
    press(MDSL_B11);
    EXPECT_EQ(mmEntry.cells[0][3].team, 5);
    EXPECT_EQ(mode(), ENTRY_MODE_CONFIRM);
}

TEST_F(EntryBoard, PickingTwoFilledCellsSwapsThem) {
    league(4, 1);
    mmEntryRandomFill();
    const EntryCell a = mmEntry.cells[0][0], b = mmEntry.cells[0][2];
    mmEntry.cursor[0] = EntryCursor{0, 0, 0, ENTRY_MODE_BOARD};
    press(MDSL_CONFIRM);
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_CELL));
    press(0, MDSL_DOWN);
    press(0, MDSL_DOWN);
    press(MDSL_CONFIRM);
    EXPECT_EQ(mmEntry.cells[0][0].team, b.team);
    EXPECT_EQ(mmEntry.cells[0][0].player, b.player);
    EXPECT_EQ(mmEntry.cells[0][2].team, a.team);
    EXPECT_EQ(int(mmEntry.held), int(ENTRY_HELD_NONE));
}

TEST_F(EntryBoard, TheTransferTakesGroupsOneToFourThenFiveToEight) {
    cup(16, 1, 1);
    mmEntryRandomFill();
    mmEntryApplyCup();
    EXPECT_EQ(cmpGetParticipantCount(), 16);
    // Two rows of eight groups: groups 1-4's rows first.
    const int order[16][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                              {4, 0}, {5, 0}, {6, 0}, {7, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    for (int i = 0; i < 16; i++) {
        const EntryCell& x = mmEntry.cells[order[i][0]][order[i][1]];
        EXPECT_EQ(cmpGetSeasonTeamId(i), x.team) << i;
        EXPECT_EQ(cmpGetSeasonTeamUser(i), x.player) << i;
    }
    EXPECT_EQ(cmpCountManagedTeams(), 1);
}

TEST_F(EntryBoard, ABigCupWaitsForItsLayoutAndSixteenTeamsOpenAtOnce) {
    cup(24, 1, 0);
    EXPECT_EQ(mmCompSetupGateLayout(), 0x10238u);
    const uint32_t heaps[3] = {MN_RES_NO_HEAP, MN_RES_NO_HEAP, MN_RES_NO_HEAP};
    ASSERT_EQ(mnResQueueAdd(MN_RES_LAYOUT_FILE, 0x10238, 0, heaps), 1);
    for (int i = 0; i < 5; i++) EXPECT_EQ(runner(), 0u);
    EXPECT_EQ(mmCompSetupRunnerState, 0u) << "the layout is still queued";
    mnResQueueClear();
    runner();
    EXPECT_EQ(mmCompSetupRunnerState, 1u);
    EXPECT_EQ(mmEntry.participants, 24);
    mmEntryFree();
    mmCompFlowsReset();
    cup(16, 1, 0);
    EXPECT_EQ(mmCompSetupGateLayout(), 0u);
    runner();
    EXPECT_EQ(mmCompSetupRunnerState, 1u) << "no gate: open on the first frame";
    cup(24, 1, 1);
    EXPECT_EQ(mmCompSetupGateLayout(), 0u) << "groups have no big board";
}

TEST_F(EntryBoard, BackingOutStillWritesTheParticipantsAndTheNextEntryStartsAfresh) {
    cup(8, 1, 0);
    cmpSetParticipantCount(0);
    uint32_t r = 0;
    for (int i = 0; i < 5 && mmCompSetupRunnerState != 2; i++) runner();
    ASSERT_EQ(mmCompSetupRunnerState, 2u);
    mdslButton[0] = MDSL_BACK;  // an empty board: back leaves the grid's rows, and the screen
    mnTsPadFlags[0] = MN_TS_PAD_CANCEL;
    runner();
    mdslButton[0] = 0;
    mnTsPadFlags[0] = 0;
    for (int i = 0; i < 200 && !r; i++) r = runner();
    EXPECT_EQ(r, 1u);
    EXPECT_EQ(cmpGetParticipantCount(), 8);
    runner();
    EXPECT_EQ(int(mmEntry.entered), 0);
    EXPECT_EQ(mmEntryOpenCells(), 8);
}

TEST_F(EntryBoard, TheInfoLineNamesThePlayerOrTheComputer) {
    league(4, 1);
    mmEntry.cells[0][0] = EntryCell{3, 0, 1};
    mmEntry.cells[0][1] = EntryCell{4, 0, 0};
    mmEntry.entered = 2;
    mmEntry.cursor[0] = EntryCursor{0, 0, 0, ENTRY_MODE_BOARD};
    char line[160];
    mmEntryInfoLine(line, sizeof line);
    EXPECT_NE(std::string(line).find(" : "), std::string::npos) << line;
    mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT] = 'A';
    mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT + 2] = 'l';
    mmEntryInfoLine(line, sizeof line);
    EXPECT_NE(std::string(line).find("(Al)"), std::string::npos) << line;
    char tiny[6];
    mmEntryInfoLine(tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny).size(), 5u) << "bounded by its room";
    mmEntry.cursor[0].row = 2;
    mmEntryInfoLine(line, sizeof line);
    EXPECT_STREQ(line, "") << "an open cell";
}

// The board's cursor: sideways in one column walks its rows round, up and
// down in two columns leave the board while browsing and wrap while placing.
TEST_F(EntryBoard, TheBoardCursorMovesOverTheExistingCells) {
    cup(6, 1, 0);  // one column of six
    mmEntry.cursor[0] = EntryCursor{0, 0, 0, ENTRY_MODE_BOARD};
    press(0, MDSL_LEFT);
    EXPECT_EQ(mmEntry.cursor[0].row, 5u) << "round to the last";
    press(0, MDSL_RIGHT);
    EXPECT_EQ(mmEntry.cursor[0].row, 0u);
    press(0, MDSL_RIGHT);
    EXPECT_EQ(mmEntry.cursor[0].row, 1u);
    press(0, MDSL_DOWN);
    EXPECT_EQ(mode(), ENTRY_MODE_PLAYERS) << "one column: down leaves the board, not full";
    cup(13, 1, 0);  // columns of six and seven
    mmEntry.cursor[0] = EntryCursor{1, 6, 0, ENTRY_MODE_BOARD};
    press(0, MDSL_RIGHT);
    EXPECT_EQ(mmEntry.cursor[0].column, 0u) << "round to the first column";
    EXPECT_EQ(mmEntry.cursor[0].row, 5u) << "its nearest existing cell";
    press(0, MDSL_LEFT);
    EXPECT_EQ(mmEntry.cursor[0].column, 1u);
    press(0, MDSL_UP);
    EXPECT_EQ(mmEntry.cursor[0].row, 4u);
    mmEntry.cursor[0].row = 0;
    press(0, MDSL_UP);
    EXPECT_EQ(mode(), ENTRY_MODE_PLAYERS) << "browsing: up past the first row leaves";
    EXPECT_EQ(mmEntry.cursor[0].row, 6u) << "at the column's last row";
    // Placing, the rows wrap instead.
    cup(13, 1, 0);
    pick(0);  // a team held, the board's first open cell
    ASSERT_EQ(int(mmEntry.current), 1);
    press(0, MDSL_UP);
    EXPECT_EQ(mode(), ENTRY_MODE_BOARD);
    EXPECT_EQ(mmEntry.cursor[1].row, 5u) << "round to the column's last existing row";
    press(0, MDSL_DOWN);
    EXPECT_EQ(mmEntry.cursor[1].row, 0u);
    // The player row: up goes to the board's lowest cell of the column, down to its first.
    cup(13, 1, 0);
    mmEntry.cursor[0] = EntryCursor{1, 0, 0, ENTRY_MODE_PLAYERS};
    press(0, MDSL_UP);
    EXPECT_EQ(mode(), ENTRY_MODE_BOARD);
    EXPECT_EQ(mmEntry.cursor[0].row, 6u);
    mmEntry.cursor[0].mode = ENTRY_MODE_PLAYERS;
    press(0, MDSL_DOWN);
    EXPECT_EQ(mmEntry.cursor[0].row, 0u);
    EXPECT_EQ(mode(), ENTRY_MODE_BOARD);
}

// The player row asks each player in turn, then waits on the row again.
TEST_F(EntryBoard, ThePlayerRowAsksEachPlayerAndComesBack) {
    league(6, 3);
    mmEntry.cursor[0].mode = ENTRY_MODE_PLAYERS;
    EXPECT_EQ(press(MDSL_CONFIRM), 0u);
    EXPECT_EQ(mmEntry.setupPlayer, 1);
    ASSERT_TRUE(mmEntryQuestionWindow() != nullptr);
    EXPECT_EQ(mnDlgIsShown(mmEntryQuestionWindow()), 1) << "the question's frame is shown";
    press(0, MDSL_UP);
    EXPECT_EQ(mmEntry.setupChoice, 2) << "round over the three answers";
    press(0, MDSL_DOWN);
    EXPECT_EQ(mmEntry.setupChoice, 0);
    press(MDSL_BACK);
    EXPECT_EQ(mmEntry.setupPlayer, 2) << "back skips the player";
    press(0, MDSL_UP);
    EXPECT_EQ(press(MDSL_CONFIRM), 0u);  // the third answer skips him too
    EXPECT_EQ(mmEntry.setupPlayer, 3);
    press(MDSL_BACK);
    EXPECT_EQ(mmEntry.setupPlayer, 0) << "after the third player";
    EXPECT_EQ(mode(), ENTRY_MODE_PLAYERS);
    EXPECT_EQ(press(MDSL_BACK), 1u) << "an empty board: back leaves";
}

// A player's record goes with his team: name, pad configuration and control block.
TEST_F(EntryBoard, ThePlayersRecordsGoWithTheirTeams) {
    league(4, 1);
    mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT] = 'J';
    mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT + 2] = 'o';
    mmEntry.profiles[0][ENTRY_PROFILE_CONFIG_AT] = 0x5a;
    mmEntry.profiles[0][1] = 0x33;
    mmEntry.cells[0][0] = EntryCell{40, 0, 0};
    mmEntry.cells[0][1] = EntryCell{41, 0, 1};
    mmEntry.entered = 2;
    mmEntryApplyLeague();
    EXPECT_EQ(cmpGetParticipantCount(), 4);
    EXPECT_EQ(cmpGetSeasonTeamId(0), 40u);
    EXPECT_EQ(cmpGetSeasonTeamId(1), 41u);
    EXPECT_EQ(cmpGetSeasonTeamUser(1), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(cmpGetUserName(1)), "Jo");
    EXPECT_EQ(cmpGetUserConfigOf(1)[0], 0x5a);
    EXPECT_EQ(cmpGetUserControl(1)[1], 0x33);
    EXPECT_EQ(cmpGetUserName(0)[0], 0) << "a computer team has no record";
}

// The grid is the team selection's: a team on the board is greyed in it (its
// cell attribute 1) until it leaves the board, a decide while a team is held
// is refused, and a cell picked on the board takes the grid's next decide.
TEST_F(EntryBoard, TheGridGreysTheTeamsOnTheBoardAndFillsAPickedCell) {
    league(4, 2);
    TeamSelectWork* g = mmEntryGrid();
    ASSERT_TRUE(g != nullptr);
    EXPECT_GT(gridTeams(), 150) << "the grid holds the nations and the clubs";
    pick(21);  // the second row's second team
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_TEAM));
    EXPECT_EQ(mmEntry.cursor[0].heldCode, 21u);
    press(MDSL_CONFIRM);  // onto the first open cell
    ASSERT_EQ(mmEntry.cells[0][0].team, 21);
    EXPECT_EQ(g->regions[1].marks[1], 1) << "greyed while on the board";
    // Back in the grid, a decide on the greyed team is refused by the grid itself.
    ASSERT_EQ(mode(), ENTRY_MODE_GRID) << "browsing goes on where it was";
    mnTsMoveCursorToCode(g, 0, 21);
    press(MDSL_CONFIRM);
    EXPECT_EQ(int(mmEntry.held), int(ENTRY_HELD_NONE));
    // Back on it un-decides it: off the board, selectable again.
    EXPECT_EQ(press(MDSL_BACK), 0u);
    EXPECT_EQ(mmEntry.cells[0][0].team, ENTRY_OPEN);
    EXPECT_EQ(int(mmEntry.entered), 0);
    EXPECT_EQ(g->regions[1].marks[1], 0);
    // A picked open cell goes to the grid at its first row; the decide fills that cell.
    mmEntry.cursor[0] = EntryCursor{0, 2, 0, ENTRY_MODE_BOARD};
    g->sides[1] = g->sides[0];
    g->sides[1].region = 11;
    g->sides[1].cell = 5;
    press(MDSL_CONFIRM);
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_CELL));
    ASSERT_EQ(mode(), ENTRY_MODE_GRID);
    EXPECT_EQ(g->currentSide, 1) << "the placing record's side of the grid";
    EXPECT_EQ(g->sides[1].cell, 0);
    EXPECT_EQ(mnTsGetRegion(g), 0);
    EXPECT_EQ(mnTsIsCursorOnItem(g), 0) << "on the rows";
    pick(70);
    EXPECT_EQ(mmEntry.cells[0][2].team, 70);
    EXPECT_EQ(mmEntry.cells[0][2].player, 1u) << "an open cell takes the next player";
    EXPECT_EQ(int(mmEntry.held), int(ENTRY_HELD_NONE));
    // Holding a team, a decide on another is refused.
    mmEntry.cursor[0].mode = ENTRY_MODE_GRID;
    pick(71);
    ASSERT_EQ(int(mmEntry.held), int(ENTRY_HELD_TEAM));
    mnTsMoveCursorToCode(g, 1, 72);
    press(MDSL_CONFIRM);
    EXPECT_EQ(mmEntry.cursor[0].heldCode, 71u) << "the held team stays held";
}

TEST_F(EntryBoard, TheFreeFormatNeverGreysATeam) {
    cup(8, 1, 0, CUP_FREE_KIND);
    pick(3);
    press(MDSL_CONFIRM);
    ASSERT_EQ(mmEntry.cells[0][0].team, 3);
    EXPECT_EQ(mmEntryGrid()->regions[0].marks[3], 0);
    mmEntryRandomFill();
    for (const TsRegion& r : mmEntryGrid()->regions)
        for (int32_t m : r.marks) EXPECT_EQ(m, 0);
    cup(8, 1, 0, 0);  // a fixed kind greys what it places
    mmEntryRandomFill();
    int greyed = 0;
    for (const TsRegion& r : mmEntryGrid()->regions)
        for (int32_t m : r.marks) greyed += m == 1;
    EXPECT_EQ(greyed, 8);
}

// A stored profile: the save service's operation 70 restores it into the
// screen's buffer; valid, it becomes the player's record, else he is asked again.
TEST_F(EntryBoard, AStoredProfileIsLoadedOnlyWhenValid) {
    league(6, 2);
    mmEntry.cursor[0].mode = ENTRY_MODE_PLAYERS;
    press(MDSL_CONFIRM);
    ASSERT_EQ(mmEntry.setupPlayer, 1);
    mmPadSideSavedValid[0] = 0;
    EXPECT_EQ(press(MDSL_CONFIRM), 0u);  // choice 0: a stored profile
    EXPECT_EQ(svInterimLastOperation(), 70u);
    EXPECT_EQ(svInterimKeepButtonGuide(), 1) << "the button guide kept through it";
    EXPECT_EQ(press(0), 0u) << "the screen stays";
    EXPECT_EQ(mmEntry.setupPlayer, 1) << "nothing valid restored: asked again";
    uint8_t* buffer = mmEntryProfileBuffer();
    ASSERT_EQ(buffer, mmEntry.loaded);
    for (int i = 0; i < ENTRY_PROFILE_BYTES; i++) buffer[i] = uint8_t(i + 1);
    mmPadSideSavedValid[0] = 1;
    press(MDSL_CONFIRM);
    EXPECT_EQ(press(0), 0u);
    EXPECT_EQ(mmEntry.setupPlayer, 2);
    EXPECT_EQ(std::memcmp(mmEntry.profiles[0], buffer, ENTRY_PROFILE_BYTES), 0);
    EXPECT_NE(mmEntry.profiles[1][1], 2) << "player 2's record untouched";
    mmPadSideSavedValid[0] = 0;
}

// Frames until the name editor is open on its first text.
void openEditor() {
    for (int i = 0; i < 6 && !((txtEdit.flags & TXT_EDIT_OPEN) && std::strcmp(txtEdit.text, "default") == 0); i++) {
        mdslButton[0] = mdslDirRepeat[0] = 0;
        mmEntryStep();
        for (int k = 0; k < 50 && !fileQueuesIdle(); k++) fileQueueStep();
    }
}

// A name: the keyboard editor opens on "default"; its text becomes the
// player's UTF-16 name, a cancelled editor keeps the old one.
TEST_F(EntryBoard, TheNameEditorNamesThePlayer) {
    league(6, 2);
    mmEntry.cursor[0].mode = ENTRY_MODE_PLAYERS;
    press(MDSL_CONFIRM);
    press(0, MDSL_DOWN);
    press(MDSL_CONFIRM);  // choice 1: a name
    openEditor();
    ASSERT_TRUE(txtEdit.flags & TXT_EDIT_OPEN);
    EXPECT_STREQ(txtEdit.text, "default");
    EXPECT_EQ(txtEdit.maxChars, 15);
    std::strcpy(txtEdit.text, "Z\xc3\xa9no");  // a name with a letter past ASCII
    txtEdit.result = TXT_EDIT_DONE;
    EXPECT_EQ(press(0), 0u) << "the screen stays";
    EXPECT_EQ(mmEntry.setupPlayer, 2);
    const uint8_t* name = mmEntry.profiles[0] + ENTRY_PROFILE_NAME_AT;
    EXPECT_EQ(name[0], 'Z');
    EXPECT_EQ(name[2] | name[3] << 8, 0xe9);
    EXPECT_EQ(name[6], 'o');
    EXPECT_EQ(name[8] | name[9], 0) << "terminated";
    // Player 2 cancels: his name stays as it was.
    mmEntry.profiles[1][ENTRY_PROFILE_NAME_AT] = 'Q';
    press(0, MDSL_DOWN);
    press(MDSL_CONFIRM);
    openEditor();
    ASSERT_TRUE(txtEdit.flags & TXT_EDIT_OPEN);
    std::strcpy(txtEdit.text, "Other");
    txtEdit.result = TXT_EDIT_CANCELLED;
    press(0);
    EXPECT_EQ(mmEntry.setupPlayer, 0) << "the set-up is over";
    EXPECT_EQ(mmEntry.profiles[1][ENTRY_PROFILE_NAME_AT], 'Q');
    // The name reaches the competition in its byte form.
    mmEntry.cells[0][0] = EntryCell{40, 0, 1};
    mmEntry.entered = 1;
    mmEntryApplyLeague();
    EXPECT_STREQ(reinterpret_cast<const char*>(cmpGetUserName(0)), "Z\xc3\xa9no");
}

// The help opens from every row on button 13 with its four pages; the board
// takes no input while it is open.
TEST_F(EntryBoard, TheHelpOpensFromEveryRowAndHoldsTheBoardWhileOpen) {
    for (uint32_t m : {ENTRY_MODE_GRID, ENTRY_MODE_BOARD, ENTRY_MODE_CONFIRM, ENTRY_MODE_PLAYERS}) {
        league(4, 1);
        mmEntry.cursor[0].mode = m;
        EXPECT_EQ(press(MDSL_B13), 0u);
        ASSERT_TRUE(mnHelpIsOpen()) << "mode " << m;
        EXPECT_EQ(press(MDSL_B11), 0u);
        EXPECT_EQ(int(mmEntry.entered), 0) << "no random fill under the help, mode " << m;
        mnHelpCloseNow();
        for (int i = 0; i < 300 && mnHelpIsOpen(); i++) {
            taskRunUpdateList();
            taskRunDrawList();
            sysFadeStep();
        }
        ASSERT_FALSE(mnHelpIsOpen());
    }
    mmEntry.cursor[0].mode = ENTRY_MODE_CONFIRM;
    press(MDSL_B11);
    EXPECT_TRUE(mmEntryIsFull()) << "the board takes input again";
}

// The cup item that carries on a competition fills the board from it: the
// season teams in the transfer's order with their players and records, a
// player the competition does not seat on the first computer cell, and the
// cursor on the confirm row.
TEST_F(EntryBoard, TheCupFromACompetitionFillsTheBoardFromIt) {
    for (int i = 0; i < 8; i++) cmpSetSeasonTeam(uint32_t(100 + i), i);
    cmpSetSeasonTeamUser(3, 1);
    cmpSetSeasonTeamUser(5, 9);  // past the player count: the computer's
    const uint8_t name[CMP_USER_NAME_BYTES] = {'K', 'i', 'm'};
    cmpSetUserName(3, name);
    uint8_t config[CMP_USER_CONFIG_BYTES] = {};
    config[0] = 0x77;
    cmpSetUserConfig(3, config);
    matchSubKind = 2;
    cup(8, 2, 0, 0);  // a fixed kind, which greys the teams it holds
    matchSubKind = 0;
    for (int r = 0; r < 8; r++) EXPECT_EQ(mmEntry.cells[0][r].team, 100 + r) << r;
    EXPECT_EQ(mmEntry.cells[0][3].player, 1u);
    EXPECT_EQ(mmEntry.cells[0][5].player, 0u);
    EXPECT_EQ(mmEntry.cells[0][0].player, 2u) << "player 2 on the first computer cell";
    EXPECT_EQ(mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT], 'K');
    EXPECT_EQ(mmEntry.profiles[0][ENTRY_PROFILE_NAME_AT + 4], 'm');
    EXPECT_EQ(mmEntry.profiles[0][ENTRY_PROFILE_CONFIG_AT], 0x77);
    EXPECT_EQ(int(mmEntry.entered), 8);
    EXPECT_EQ(mode(), ENTRY_MODE_CONFIRM);
    EXPECT_EQ(mmEntry.availableCount, gridTeams() - 8);
    EXPECT_EQ(mmEntryGrid()->regions[11].marks[16], 1) << "team 100 greyed in its category";
    EXPECT_EQ(press(MDSL_CONFIRM), 2u) << "a full board confirms";
    // A new cup starts from an empty board.
    cup(8, 2, 0);
    EXPECT_EQ(int(mmEntry.entered), 0);
}

// The grid's frame with nothing pressed reports nothing: the screen stays;
// back on the grid's rows with an empty board leaves it.
TEST_F(EntryBoard, TheGridLeavesOnlyOnItsBack) {
    cup(8, 1, 0);
    for (int i = 0; i < 3; i++) EXPECT_EQ(press(0), 0u);
    EXPECT_EQ(press(0, MDSL_RIGHT), 0u) << "a move of the grid's cursor";
    EXPECT_EQ(press(MDSL_BACK), 1u);
}

TEST_F(EntryBoard, AGroupsCupFromACompetitionSetsItsParticipantsFirst) {
    for (int i = 0; i < 12; i++) cmpSetSeasonTeam(uint32_t(120 + i), i);
    cmpSetParticipantCount(0);
    matchSubKind = 2;
    cup(12, 1, 1, 0);
    matchSubKind = 0;
    EXPECT_EQ(cmpGetParticipantCount(), 12) << "set before the board is read";
    EXPECT_EQ(mmEntry.cells[0][0].team, 120);
    EXPECT_EQ(mmEntry.cells[1][0].team, 121) << "groups 1-4 row by row";
    EXPECT_EQ(mmEntry.cells[0][1].team, 124);
    EXPECT_EQ(mmEntry.cells[4][0].team, 128) << "then groups 5-8";
    EXPECT_EQ(int(mmEntry.entered), 12);
}

// The board drawn with its pictures: the teams' emblems from the shared
// emblem slots and the plates' layout with the players' markers.
class EntryBoardDrawn : public EntryBoard {
protected:
    void SetUp() override {
        EntryBoard::SetUp();
        // The cells' texts are in the small font.
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(25, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_GT(startDatabase(nullptr), 0);
        ASSERT_TRUE(fixture::storeEmblemAtlases());
        sprEmblemInit();
        mmEmblemSlots = EmblemSlots{};
        for (const UiLayout& l : uiLayouts()) {
            if (l.fileId != ENTRY_PLATE_LAYOUT) continue;
            const PackBytes b = uiLayoutFile(l);
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
        }
    }
    void TearDown() override {
        EntryBoard::TearDown();
        EXPECT_EQ(mmEmblemSlots.list, nullptr) << "the board's free gives the emblems back";
        EXPECT_EQ(mmEmblemSlots.group, nullptr);
        EXPECT_EQ(sprEmblemListLiveCount(), 0);
        sprLayoutReset();
    }
    static Sprite2D* emblemOf(int c, int r) {
        const int slot = mmEntryCellEmblemSlot(c, r);
        return slot >= 0 ? mmEmblemSlots.slots[slot] : nullptr;
    }
    static void redraw() {
        mmEntryRedraw();
        mmRedrawBits = 0;
    }
    static std::string markerText(int c, int r) {
        const Text2D* t = mmEntryCellMarkerText(c, r);
        return t ? sprTextGetString(t) : "";
    }
};

// Each cell shows its team's emblem (hidden while the cell is open) and,
// for a player's cell, the player's marker in that player's colour with his
// number; a freed cell loses both.
TEST_F(EntryBoardDrawn, CellsShowTheirTeamsEmblemAndTheirPlayersMarker) {
    league(4, 2);
    redraw();
    std::set<int> slots;
    for (int r = 0; r < 4; r++) {
        Sprite2D* e = emblemOf(0, r);
        ASSERT_NE(e, nullptr) << "row " << r;
        EXPECT_FALSE(e->visible) << "an open cell shows no emblem, row " << r;
        EXPECT_EQ(mmEntryCellMarker(0, r), nullptr);
        slots.insert(mmEntryCellEmblemSlot(0, r));
    }
    EXPECT_EQ(slots.size(), 4u) << "a slot of its own for each cell";
    EXPECT_EQ(mmEntryCellEmblemSlot(1, 0), -1) << "a cell that does not exist has no slot";

    const uint32_t first = mmEntryGridCode(0), second = mmEntryGridCode(1), third = mmEntryGridCode(2);
    pick(first);
    press(MDSL_CONFIRM);  // onto the first open cell: player 1's
    pick(second);
    press(MDSL_CONFIRM);  // player 2's
    pick(third);
    press(MDSL_CONFIRM);  // the computer's
    ASSERT_EQ(mmEntry.cells[0][0].team, first);
    ASSERT_EQ(mmEntry.cells[0][1].player, 2u);
    ASSERT_EQ(mmEntry.cells[0][2].player, 0u);
    redraw();
    const uint32_t teams[3] = {first, second, third};
    for (int r = 0; r < 3; r++) {
        Sprite2D* e = emblemOf(0, r);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->visible) << "row " << r;
        const uint32_t number = sprEmblemListGetTeamTexNumber(mmEmblemSlots.list, teams[r], 0, nullptr);
        ASSERT_NE(number, 0u) << "the team's small picture is in the list";
        EXPECT_EQ(e->texture, sprTexFind(number)) << "row " << r;
        EXPECT_FLOAT_EQ(e->corners[3].x, ENTRY_EMBLEM_W) << "the cell's size, not the picture's";
        EXPECT_FLOAT_EQ(e->corners[3].y, ENTRY_EMBLEM_H);
    }
    EXPECT_FALSE(emblemOf(0, 3)->visible);
    ASSERT_NE(mmEntryCellMarker(0, 0), nullptr);
    ASSERT_NE(mmEntryCellMarker(0, 1), nullptr);
    EXPECT_EQ(mmEntryCellMarker(0, 0)->sequenceIndex, ENTRY_MARKER_SEQ0);
    EXPECT_EQ(mmEntryCellMarker(0, 1)->sequenceIndex, ENTRY_MARKER_SEQ0 + 1) << "each player his colour";
    EXPECT_EQ(markerText(0, 0), "P1");
    EXPECT_EQ(markerText(0, 1), "P2");
    EXPECT_EQ(mmEntryCellMarker(0, 2), nullptr) << "the computer's team has no marker";

    // Back on player 2's cell frees it: its emblem goes, and its marker.
    mmEntry.cursor[0] = EntryCursor{0, 1, 0, ENTRY_MODE_BOARD};
    press(MDSL_BACK);
    ASSERT_EQ(mmEntry.cells[0][1].team, ENTRY_OPEN);
    redraw();
    EXPECT_FALSE(emblemOf(0, 1)->visible);
    EXPECT_EQ(mmEntryCellMarker(0, 1), nullptr);
    EXPECT_TRUE(emblemOf(0, 0)->visible) << "the others keep theirs";
    EXPECT_EQ(markerText(0, 0), "P1");
}

// The biggest board uses 32 of the 33 slots, one per cell, and a random
// fill shows an emblem on every cell and a marker on each player's, the
// fifth player's in the first player's colour again.
TEST_F(EntryBoardDrawn, AFullBoardOfThirtyTwoShowsAnEmblemOnEveryCell) {
    cup(32, 5, 0);
    std::set<int> slots;
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < 16; r++) slots.insert(mmEntryCellEmblemSlot(c, r));
    EXPECT_EQ(slots.size(), 32u);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), 31);
    press(MDSL_B11);
    ASSERT_TRUE(mmEntryIsFull());
    redraw();
    int markers = 0;
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < 16; r++) {
            EXPECT_TRUE(emblemOf(c, r)->visible) << c << "," << r;
            if (mmEntry.cells[c][r].player) {
                markers++;
                const uint32_t n = mmEntry.cells[c][r].player;
                EXPECT_EQ(markerText(c, r), "P" + std::to_string(n));
                ASSERT_NE(mmEntryCellMarker(c, r), nullptr);
                EXPECT_EQ(mmEntryCellMarker(c, r)->sequenceIndex, ENTRY_MARKER_SEQ0 + int((n - 1) % 4)) << "player " << n;
            } else {
                EXPECT_EQ(mmEntryCellMarker(c, r), nullptr);
            }
        }
    EXPECT_EQ(markers, 5);
}

// Each drawn cell's pieces sit on its plate: the emblem at the left end in
// the cell's size, the name after it, a player's marker at the right end
// with his number on it, and a long name squeezed short of the marker, or
// of the plate's end on the computer's cell.
TEST_F(EntryBoardDrawn, TheEmblemNameAndMarkerSitOnTheCellsPlate) {
    league(4, 1);
    uint32_t longest = mmEntryGridCode(0);
    for (int i = 0; mmEntryGridCode(i) != ENTRY_NO_SLOT; i++) {
        const char* n = dbGetTeamName(mmEntryGridCode(i), 0, 0);
        if (n && std::strlen(n) > std::strlen(dbGetTeamName(longest, 0, 0))) longest = mmEntryGridCode(i);
    }
    mmEntry.cells[0][1] = EntryCell{uint16_t(longest), 0, 1};
    mmEntry.cells[0][2] = EntryCell{uint16_t(longest), 0, 0};
    mmEntry.entered = 2;
    redraw();
    float names[3] = {};  // each row's name: its right end
    for (int r = 0; r < 3; r++) {
        float at[2];
        entryBoardCellAt(ENTRY_LEAGUE, 0, r, at);
        const float left = at[0] + ENTRY_PLATE_DX, top = at[1] + ENTRY_PLATE_DY;
        const float right = left + ENTRY_PLATE_W, bottom = top + ENTRY_PLATE_H;
        const Layout2D* plate = mmEntryCellPlate(0, r);
        ASSERT_NE(plate, nullptr) << "row " << r;
        EXPECT_FLOAT_EQ(plate->position[0], left);
        EXPECT_FLOAT_EQ(plate->position[1], top);
        EXPECT_EQ(plate->sequenceIndex, r == 0 ? ENTRY_PLATE_OPEN_SEQ : ENTRY_PLATE_TAKEN_SEQ) << "row " << r;
        Text2D* name = mmEntryCellText(0, r);
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->position[0], at[0] + ENTRY_NAME_INDENT) << "after the emblem";
        EXPECT_FLOAT_EQ(name->position[1], at[1]);
        names[r] = name->position[0] + sprTextGetWidth(name);
        const Sprite2D* e = emblemOf(0, r);
        ASSERT_NE(e, nullptr);
        float ep[4];
        sprGetPosition(e, ep);
        EXPECT_GE(ep[0], left);
        EXPECT_GE(ep[1], top);
        EXPECT_FLOAT_EQ(ep[0], float(int16_t(at[0] + ENTRY_EMBLEM_DX))) << "at the plate's left end";
        EXPECT_FLOAT_EQ(ep[1], float(int16_t(at[1] + ENTRY_EMBLEM_DY)));
        EXPECT_LE(ep[0] + ENTRY_EMBLEM_W, name->position[0]) << "the emblem ends before the name";
        EXPECT_LE(ep[1] + ENTRY_EMBLEM_H, bottom);
        EXPECT_LE(names[r], right) << "the name ends on its plate, row " << r;
    }
    const Layout2D* marker = mmEntryCellMarker(0, 1);
    ASSERT_NE(marker, nullptr);
    float at[2];
    entryBoardCellAt(ENTRY_LEAGUE, 0, 1, at);
    const float mx = marker->position[0], my = marker->position[1];
    EXPECT_LE(mx + ENTRY_MARKER_W, at[0] + ENTRY_PLATE_DX + ENTRY_PLATE_W) << "the marker ends on the plate";
    EXPECT_GE(my, at[1] + ENTRY_PLATE_DY);
    EXPECT_LE(my + ENTRY_MARKER_H, at[1] + ENTRY_PLATE_DY + ENTRY_PLATE_H);
    EXPECT_LE(names[1], mx) << "the player's long name stops short of his marker";
    const Text2D* number = mmEntryCellMarkerText(0, 1);
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->position[0], mx);
    EXPECT_LT(number->position[0], mx + ENTRY_MARKER_W);
    EXPECT_FLOAT_EQ(number->position[1], at[1]);
    EXPECT_EQ(mmEntryCellMarker(0, ENTRY_ROWS), nullptr) << "past the board";
    EXPECT_EQ(mmEntryCellEmblemSlot(ENTRY_COLUMNS, 0), -1);
}

// A name too long for its room is squeezed to it, less room beside a
// player's marker; a short one keeps the cells' scale.
TEST_F(EntryBoardDrawn, ALongNameIsSqueezedToItsRoom) {
    const float at[3] = {0.0f, 0.0f, 1200.0f};  // x, y, depth
    Text2D* shortName = sprTextCreateAt(25, at, "Ab");
    Text2D* longName = sprTextCreateAt(25, at, "Abcdefghij Abcdefghij Abcdefghij Abcdefghij Abcdefghij");
    ASSERT_NE(shortName, nullptr);
    ASSERT_NE(longName, nullptr);
    mmEntryFitName(shortName, 0);
    const float cellScale = shortName->scale[0];
    EXPECT_GT(cellScale, 0.0f);
    mmEntryFitName(shortName, 1);
    EXPECT_FLOAT_EQ(shortName->scale[0], cellScale) << "a short name is not squeezed";
    const float plateRoom = ENTRY_PLATE_DX + ENTRY_PLATE_W - ENTRY_NAME_INDENT;
    const float markerRoom = ENTRY_MARKER_DX - ENTRY_NAME_INDENT;
    mmEntryFitName(longName, 0);
    const float plateWidth = sprTextGetWidth(longName);
    EXPECT_LE(plateWidth, plateRoom);
    EXPECT_GT(plateWidth, markerRoom) << "without a marker the name keeps the plate's room";
    EXPECT_LT(longName->scale[0], cellScale);
    EXPECT_FLOAT_EQ(longName->scale[1], cellScale) << "only narrower, not lower";
    mmEntryFitName(longName, 1);
    EXPECT_LE(sprTextGetWidth(longName), markerRoom) << "short of the marker";
    EXPECT_GT(sprTextGetWidth(longName), markerRoom - 8.0f) << "squeezed to the room, not below it";
    sprTextDestroy(shortName);
    sprTextDestroy(longName);
}

// The grid's cursor is the current record's: on the grid's rows it shows
// while the record is in the grid and not while the board, the confirm row
// or the player row has the input, which show their own.
TEST_F(EntryBoardDrawn, TheGridsRowCursorShowsOnlyWhileTheGridHasTheInput) {
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId != MN_TS_LAYOUT) continue;
        const PackBytes b = uiLayoutFile(l);
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
    }
    league(20, 1);
    TeamSelectWork* g = mmEntryGrid();
    ASSERT_NE(g, nullptr);
    auto frame = [](uint32_t button) {
        press(button);
        taskRunUpdateList();
        taskRunDrawList();
    };
    frame(0);
    ASSERT_EQ(g->teamLevel, 0) << "the grid opens on its rows";
    EXPECT_EQ(g->regionCursor->visible, 1) << "the grid has the input";
    frame(MDSL_B9);
    ASSERT_EQ(mode(), ENTRY_MODE_BOARD);
    EXPECT_EQ(g->regionCursor->visible, 0) << "on the board";
    frame(MDSL_B9);
    ASSERT_EQ(mode(), ENTRY_MODE_GRID);
    EXPECT_EQ(g->regionCursor->visible, 1) << "back in the grid";
    frame(MDSL_B11);
    ASSERT_EQ(mode(), ENTRY_MODE_CONFIRM);
    EXPECT_EQ(g->regionCursor->visible, 0) << "on the confirm row after the random fill";
    frame(0);
    EXPECT_EQ(g->regionCursor->visible, 0) << "and there it stays hidden";
    frame(MDSL_B12);
    ASSERT_EQ(mode(), ENTRY_MODE_GRID);
    EXPECT_EQ(g->regionCursor->visible, 1) << "the cleared board sends the input to the grid";
    for (const TsSide& side : g->sides) EXPECT_EQ(side.cursorShown, &side == &g->sides[0] ? 1 : 0);
}

}  // namespace
