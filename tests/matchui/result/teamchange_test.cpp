// Change teams inside the result screen, driven through the grids' pad
// flags and the kit screen's command words: who chooses for which side,
// the random pick, the edit teams' read, the kit screen's back and confirm,
// and what the rematch is left with.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "database/database.h"
#include "database/team.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamtablesprite.h"
#include "runtime/file.h"
#include "database/dbtest.h"
#include "match/scenes/programs/periodendscene.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/result/rematch.h"
#include "matchui/result/restask.h"
#include "matchui/result/teamchange.h"
#include "matchui/menupages.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pauseflags.h"
#include "ui/btnguide.h"
#include "ui/padev.h"
#include "ui/nowloading.h"
#include "matchui/unlocks.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "save/save.h"
#include "support/emblematlas.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/dialog.h"
#include "ui/dialogwin.h"
#include "ui/emblem.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"
#include "uigen.h"
#include "ui/teamselect.h"
#include "ui/ui.h"
#include "ui/winframe.h"

namespace {

constexpr uint32_t kChartLayout = 0x10289;

constexpr int kMenuTextRow = 19;  ///< the menus' texts the kit screen shows

class TeamChange : public ::testing::Test {
protected:
    PackBytes menuTexts;
    bool keepSelection = false;  ///< the set-up leaves the selection as the reset left it
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        dbTeamTableInit();
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_TS_LAYOUT, kChartLayout}));
        menuTexts = uiTextPack(kMenuTextRow, 0);
        ASSERT_TRUE(sprResPackRegister(mnLangFileId(kMenuTextRow), menuTexts.data(), uint32_t(menuTexts.size()),
                                       memGetCurrentHeap()));
        mtGameModeWord = 0;
        for (SquadParamRecord& r : mtSquad) r.usable = 1;  // full sides: the match is over
        PeriodEndOutcome = 0;
        mtMatchSetup.teamId[0] = 3;
        mtMatchSetup.teamId[1] = 7;
        hudResultKeepTeams();
        if (!keepSelection) hudTeamSelectReset();
        mmMenuPad = 0;
        mmMenuPadSide1 = 1;
    }
    void TearDown() override {
        sprResPackReset();
        c9Reset();
    }

    // The pads that hold a side; the others are free.
    static void padsOnSides(int side0Pad, int side1Pad) {
        for (PadControlRecord& r : PadControlRecords) r.padSlot = 255, r.team = 255;
        if (side0Pad >= 0) PadControlRecords[0].padSlot = uint8_t(side0Pad), PadControlRecords[0].team = 0;
        if (side1Pad >= 0) PadControlRecords[1].padSlot = uint8_t(side1Pad), PadControlRecords[1].team = 1;
        cmpHumanSide = side0Pad >= 0 && side1Pad >= 0 ? 3 : 1;
    }
    // One frame with these grid flags on a pad; the steps it went to, in order.
    static inline std::vector<uint32_t> steps;
    static int32_t frame(int pad = 0, uint8_t flags = 0) {
        mnTsPadFlags[pad] = flags;
        const int32_t r = hudTeamSelectStep();
        for (uint8_t& f : mnTsPadFlags) f = 0;
        if (hudTeamSelect && (steps.empty() || steps.back() != hudTeamSelect->step)) steps.push_back(hudTeamSelect->step);
        return r;
    }
    static void open() {
        for (int i = 0; i < 3 && hudTeamSelect == nullptr; i++) ASSERT_EQ(frame(), 0);
        ASSERT_NE(hudTeamSelect, nullptr);
        ASSERT_EQ(frame(), 0);
        ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_2_UPDATE));
    }
    // The grid of a side at the team level, its cursor on a team.
    static void cursorOn(int side, uint32_t code) {
        TeamSelectWork* g = hudTeamSelect->side[side].grid;
        ASSERT_NE(g, nullptr);
        g->teamLevel = 1;
        ASSERT_EQ(mnTsMoveCursorToCode(g, 0, code), 1) << code;
    }
    static void decide(int side, uint32_t code, int pad = 0) {
        cursorOn(side, code);
        ASSERT_EQ(frame(pad, MN_TS_PAD_DECIDE), 0);
    }
    static int32_t state(int side) { return hudTeamSelect->side[side].state; }
    // The kit screen's frames with the confirm (or back) on pad 0; the selection's answer.
    static int32_t kitScreen(uint32_t button) {
        for (int i = 0; i < 8; i++) {
            mdslButton[0] = hudTeamSelect && hudTeamSelect->step == TSEL_STEP_5_PREVIEW ? button : 0;
            const int32_t r = frame();
            mdslButton[0] = 0;
            if (r) return r;
            if (hudTeamSelect && hudTeamSelect->step == TSEL_STEP_1_CURSORS) return 0;
        }
        return -1;
    }
};

}  // namespace

// With one pad the pad chooses side 0, then side 1; back on side 1's grid
// returns to side 0's choice; the confirmed pairing through the kit screen
// is the rematch's.
TEST_F(TeamChange, OnePadChoosesBothSidesInTurnAndBackReturnsToTheFirst) {
    padsOnSides(0, -1);
    open();
    EXPECT_EQ(state(0), TSEL_1_CHOOSING);
    EXPECT_EQ(state(1), TSEL_0_NOT_CONTROLLED);
    EXPECT_EQ(hudTeamSelect->side[1].pad, 0) << "side 1 is chosen by side 0's pad";
    decide(0, 12);
    EXPECT_EQ(mtMatchSetup.teamId[0], 12);
    ASSERT_EQ(state(0), TSEL_2_CHOOSING_OTHER);
    // Side 1's grid, region level: back goes to side 0's own choice.
    hudTeamSelect->side[1].grid->teamLevel = 0;
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(state(0), TSEL_1_CHOOSING);
    EXPECT_EQ(state(1), TSEL_0_NOT_CONTROLLED);
    decide(0, 14);
    ASSERT_EQ(state(0), TSEL_2_CHOOSING_OTHER);
    decide(1, 70);
    EXPECT_EQ(mtMatchSetup.teamId[1], 70);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_4_PREPARE)) << "no edit team: no read";
    steps.clear();
    EXPECT_EQ(kitScreen(MDSL_CONFIRM), 9) << "play again";
    EXPECT_EQ(steps, (std::vector<uint32_t>{TSEL_STEP_5_PREVIEW, TSEL_STEP_7_COVER, TSEL_STEP_8_FINISH}))
        << "the now-loading covers the screen before the next match";
    EXPECT_EQ(ResultState.teamsChanged, 1);
    EXPECT_EQ(mtMatchSetup.teamId[0], 14);
    EXPECT_EQ(mtMatchSetup.teamId[1], 70);
    EXPECT_EQ(hudTeamSelect, nullptr) << "the work is given back";
}

// Two pads choose at once: the first to decide waits, the second's decide
// ends the choice; back while waiting chooses again.
TEST_F(TeamChange, TwoPadsChooseAtOnceAndTheFirstDecidedWaits) {
    padsOnSides(0, 1);
    open();
    EXPECT_EQ(state(0), TSEL_1_CHOOSING);
    EXPECT_EQ(state(1), TSEL_1_CHOOSING);
    EXPECT_EQ(hudTeamSelect->side[1].pad, 1);
    decide(0, 12, 0);
    ASSERT_EQ(state(0), TSEL_3_WAITING);
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(state(0), TSEL_1_CHOOSING) << "back while waiting";
    decide(0, 12, 0);
    ASSERT_EQ(state(0), TSEL_3_WAITING);
    decide(1, 90, 1);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_4_PREPARE));
    EXPECT_EQ(mtMatchSetup.teamId[0], 12);
    EXPECT_EQ(mtMatchSetup.teamId[1], 90);
}

// Back out of side 0's own grid leaves the selection for the menu with the
// teams that played put back.
TEST_F(TeamChange, BackingOutPutsThePlayedTeamsBack) {
    padsOnSides(0, -1);
    open();
    cursorOn(0, 30);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(mtMatchSetup.teamId[0], 30) << "the cursor's team is the side's while it moves";
    hudTeamSelect->side[0].grid->teamLevel = 0;
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(frame(), 1) << "back to the post-match menu";
    EXPECT_EQ(mtMatchSetup.teamId[0], 3);
    EXPECT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(ResultState.teamsChanged, 0);
}

// Backing out of the kit screen puts the squad records and kit bytes of
// before it back and returns to choosing.
TEST_F(TeamChange, BackFromTheKitScreenRestoresSquadsAndKits) {
    padsOnSides(0, -1);
    open();
    decide(0, 12);
    decide(1, 70);
    KitSelection[0] = 0;
    KitSelection[1] = 63;
    mtSquad[5].usable = 1;
    mtSquad[5].maxStamina = 1234;
    ASSERT_EQ(frame(), 0);  // prepare: the copies are taken
    ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_5_PREVIEW));
    for (int side = 0; side < 2; side++)
        EXPECT_EQ(mnTsIsShown(hudTeamSelect->side[side].grid), 0) << "the kit screen hides grid " << side;
    mtSquad[5].maxStamina = 99;
    KitSelection[0] = 63;
    KitSelection[1] = 0;
    EXPECT_EQ(kitScreen(MDSL_BACK), 0);
    ASSERT_NE(hudTeamSelect, nullptr);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_1_CURSORS));
    EXPECT_EQ(mtSquad[5].maxStamina, 1234u);
    for (int side = 0; side < 2; side++)
        EXPECT_EQ(mnTsIsShown(hudTeamSelect->side[side].grid), 1) << "back shows grid " << side << " again";
    EXPECT_EQ(KitSelection[0], 0);
    EXPECT_EQ(KitSelection[1], 63);
    EXPECT_EQ(ResultState.teamsChanged, 0);
}

// The edit teams are read by the save operation the pair asks for; a read
// that comes in makes them the sides' edit teams, any other answer puts
// the side's played team back and returns to choosing.
TEST_F(TeamChange, TheEditTeamsAreReadByThePairsOperation) {
    struct Case {
        const char* what;
        uint32_t code0, code1;
        int32_t answer;
        uint32_t operation;
        uint16_t team0, team1;
        uint32_t step;
    };
    const Case kCases[] = {
        {"both edit teams", 234, 234, 5, 34, 242, 243, TSEL_STEP_4_PREPARE},
        {"side 0's with a first-group team", 234, 20, 5, 35, 242, 20, TSEL_STEP_4_PREPARE},
        {"side 0's with a club", 234, 70, 5, 36, 242, 70, TSEL_STEP_4_PREPARE},
        {"side 1's with a club", 70, 234, 5, 37, 70, 243, TSEL_STEP_4_PREPARE},
        {"side 1's with a first-group team", 20, 234, 5, 38, 20, 243, TSEL_STEP_4_PREPARE},
        {"a read that failed", 234, 70, 2, 36, 3, 70, TSEL_STEP_1_CURSORS},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        padsOnSides(0, -1);
        open();
        svInterimSetResult(c.answer);
        decide(0, c.code0);
        decide(1, c.code1);
        ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_3_LOAD_EDIT));
        ASSERT_EQ(frame(), 0);
        EXPECT_EQ(svInterimLastOperation(), c.operation);
        ASSERT_EQ(frame(), 0);
        EXPECT_EQ(hudTeamSelect->step, c.step);
        EXPECT_EQ(mtMatchSetup.teamId[0], c.team0);
        EXPECT_EQ(mtMatchSetup.teamId[1], c.team1);
        EXPECT_EQ(hudResultKept.editTeam[0], c.answer == 5 && c.code0 == 234 ? 1 : 0);
        EXPECT_EQ(hudResultKept.editTeam[1], c.answer == 5 && c.code1 == 234 ? 1 : 0);
        TearDown();
    }
}

// The edit team that played, read again, is marked so that play again
// with it is refused; another edit team is not.
TEST_F(TeamChange, ReadingThePlayedEditTeamAgainIsMarked) {
    for (uint16_t played : {uint16_t(242), uint16_t(5)}) {
        SetUp();
        mtMatchSetup.teamId[0] = played;
        hudResultKeepTeams();
        padsOnSides(0, -1);
        open();
        svInterimSetResult(5);
        decide(0, 234);
        decide(1, 70);
        ASSERT_EQ(frame(), 0);
        ASSERT_EQ(frame(), 0);
        EXPECT_EQ(hudResultKept.editReloaded, played == 242 ? 1 : 0) << played;
        TearDown();
    }
}

// The random pick draws from the cursor's row (or the group of the header
// it is on) and never the other side's decided team, until the button is
// let go.
TEST_F(TeamChange, TheRandomPickStaysInItsRowAndNeverTakesTheOtherSidesTeam) {
    padsOnSides(0, -1);
    open();
    decide(0, 12);
    ASSERT_EQ(state(0), TSEL_2_CHOOSING_OTHER);
    cursorOn(1, 5);
    std::set<uint16_t> seen;
    for (int f = 0; f < 300; f++) {
        hudTeamSelectRandomKey(0, 11, 1, 0);
        ASSERT_EQ(frame(), 0);
        seen.insert(mtMatchSetup.teamId[1]);
    }
    EXPECT_EQ(seen.count(12), 0u) << "side 0 decided on 12";
    EXPECT_GE(seen.size(), 10u) << "the picks wander over the row";
    for (uint16_t t : seen) EXPECT_LT(t, 20) << "row 0 holds teams 0..19";
    EXPECT_EQ(hudTeamSelect->side[1].randomCategory, 0);
    hudTeamSelectRandomKey(0, 11, 3, 0);
    EXPECT_EQ(hudTeamSelect->side[1].randomCategory, TSEL_RANDOM_UNDECIDED) << "let go";
    // Without a press nothing is drawn.
    const uint16_t before = mtMatchSetup.teamId[1];
    for (int f = 0; f < 20; f++) ASSERT_EQ(frame(), 0);
    EXPECT_EQ(mtMatchSetup.teamId[1], before);
}

// Rows 1 and 3 end with the extra teams only once they are unlocked.
TEST_F(TeamChange, LockedExtraTeamsStayOffTheirRows) {
    ASSERT_GT(startDatabase(nullptr), 0);  // the unlocks live in its system block
    struct Case { uint32_t unlocked; uint8_t row1, row3; };
    const Case kCases[] = {{0, 12, 12}, {0x7f, 17, 14}, {0x01, 12, 13}, {0x04, 13, 12}};
    for (const Case& c : kCases) {
        SystemUnlocks u{};
        ASSERT_TRUE(mmUnlocksRead(&u));
        u.extraTeams = c.unlocked;
        ASSERT_TRUE(mmUnlocksWrite(u));
        RematchSideRecord s{};
        hudTeamSelectRows(s);
        EXPECT_EQ(s.counts[1], c.row1) << std::hex << c.unlocked;
        EXPECT_EQ(s.counts[3], c.row3) << std::hex << c.unlocked;
        EXPECT_EQ(s.codes[0][19], 19);
        EXPECT_EQ(s.counts[23], 1);
        EXPECT_EQ(s.codes[23][0], TSEL_EDIT_CODE);
        for (int row : {5, 9, 18, 22, 24}) EXPECT_EQ(s.counts[row], 0) << row;
        for (int i = 12; i < s.counts[1]; i++) EXPECT_TRUE(mmIsExtraTeamUnlocked(s.codes[1][i])) << s.codes[1][i];
    }
}

// Without a pad on either side the first pad chooses both teams in turn.
TEST_F(TeamChange, WithoutPadsTheFirstPadChoosesBoth) {
    padsOnSides(-1, -1);
    open();
    for (int side = 0; side < 2; side++) EXPECT_EQ(hudTeamSelect->side[side].pad, 0) << side;
    EXPECT_EQ(state(0), TSEL_1_CHOOSING);
    EXPECT_EQ(state(1), TSEL_0_NOT_CONTROLLED);
    decide(0, 12);
    EXPECT_EQ(state(0), TSEL_2_CHOOSING_OTHER);
    // A side without a pad of its own, side 0's, with side 1 holding one.
    SetUp();
    padsOnSides(-1, 2);
    open();
    EXPECT_EQ(hudTeamSelect->side[0].pad, 2) << "side 0 is chosen by side 1's pad";
    EXPECT_EQ(state(0), TSEL_0_NOT_CONTROLLED);
    EXPECT_EQ(state(1), TSEL_1_CHOOSING);
    decide(1, 70, 2);
    EXPECT_EQ(state(1), TSEL_2_CHOOSING_OTHER);
    decide(0, 20, 2);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_4_PREPARE));
    EXPECT_EQ(mtMatchSetup.teamId[0], 20);
    EXPECT_EQ(mtMatchSetup.teamId[1], 70);
}

// The grids' rows: the teams, names and pictures of each region.
TEST_F(TeamChange, TheGridsRowsHoldTheirTeamsAndPictures) {
    padsOnSides(0, -1);
    open();
    struct Row { int row; uint32_t first, last; int32_t picture; };
    const Row kRows[] = {
        {0, 0, 19, 20087},    {1, 20, 31, 20086},   {2, 32, 38, 20083},   {3, 39, 50, 20084},
        {4, 51, 56, 20085},   {10, 64, 83, 20088},  {11, 84, 103, 20089}, {12, 104, 121, 20090},
        {13, 122, 141, 20091}, {14, 142, 159, 20092}, {15, 160, 179, 20093}, {16, 180, 198, 20094},
        {17, 199, 201, 20095}, {23, 234, 234, 20238},
    };
    for (int side = 0; side < 2; side++) {
        const TeamSelectWork* g = hudTeamSelect->side[side].grid;
        for (const Row& r : kRows) {
            const TsRegion& region = g->regions[r.row];
            EXPECT_EQ(region.emblemTexture, r.picture) << "row " << r.row;
            int n = 0;
            for (uint32_t t = r.first; t <= r.last; t++) EXPECT_EQ(region.codes[n++], t) << "row " << r.row;
            if (n < MN_TS_CELLS) {
                EXPECT_EQ(region.codes[n], MN_TS_EMPTY) << "row " << r.row << " ends";
            }
        }
        for (int row : {5, 9, 18, 22, 24}) EXPECT_EQ(g->regions[row].emblemTexture, -1) << "row " << row << " is not set";
    }
}

// A quit asked while the grids are up hides the overlay and fades the
// screen; a random pick asked for no side does nothing.
TEST_F(TeamChange, AQuitFadesTheScreenAndOddSidesAreRefused) {
    padsOnSides(0, -1);
    open();
    ResultState.quitState = 2;
    int frames = 0;
    sysFade(1, 255);  // a dark screen to come back from
    sysFadeStep();
    while (ResultState.quitState == 2 && frames++ < 200) {
        ASSERT_EQ(frame(), 0);
        sysFadeStep();  // the draw list's fade
    }
    EXPECT_GT(frames, 1) << "the fade takes its frames";
    EXPECT_EQ(ResultState.quitState, 1) << "the fade ends";
    const uint16_t before[2] = {mtMatchSetup.teamId[0], mtMatchSetup.teamId[1]};
    for (int side : {-1, 2, 7}) {
        hudTeamSelect->side[0].randomRequest = hudTeamSelect->side[1].randomRequest = 1;
        hudTeamSelectRandom(side);
    }
    EXPECT_EQ(mtMatchSetup.teamId[0], before[0]);
    EXPECT_EQ(mtMatchSetup.teamId[1], before[1]);
    EXPECT_EQ(hudTeamSelect->side[0].randomCategory, TSEL_RANDOM_UNDECIDED);
}

// With a pad on each side the read is asked with the pad of the side that
// chose the edit team, side 0's when both did.
TEST_F(TeamChange, TheEditReadIsAskedWithTheChoosingSidesPad) {
    struct Case { uint32_t code0, code1; uint32_t pad; };
    const Case kCases[] = {{234, 20, 4}, {20, 234, 6}, {234, 234, 4}};
    for (const Case& c : kCases) {
        SetUp();
        padsOnSides(4, 6);
        open();
        svInterimSetResult(5);
        decide(0, c.code0, 4);
        decide(1, c.code1, 6);
        ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_3_LOAD_EDIT));
        ASSERT_EQ(frame(), 0);
        EXPECT_EQ(svInterimLastArgument(), c.pad) << c.code0 << " v " << c.code1;
        TearDown();
    }
}

// The score board follows the cursors with the shown teams' club emblems,
// each side's replaced when its code changes, none on a row header; backing
// out lets the list go.
TEST_F(TeamChange, TheShownTeamsEmblemsFollowTheCursorsAndGoAtTheEnd) {
    ASSERT_TRUE(fixture::storeEmblemAtlases());
    sprEmblemInit();
    padsOnSides(0, -1);
    open();
    EmblemList* list = hudTeamSelect->emblems;
    ASSERT_NE(list, nullptr);
    auto shows = [list](uint32_t team) { return sprEmblemListGetTeamTexNumber(list, team, 1, nullptr) != 0; };
    EXPECT_EQ(sprEmblemListCount(list), 0) << "both cursors start on their row headers";
    cursorOn(0, 3);
    cursorOn(1, 7);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(sprEmblemListCount(list), 2);
    EXPECT_TRUE(shows(3));
    EXPECT_TRUE(shows(7));
    EXPECT_EQ(hudTeamSelect->emblemCode[0], 3);
    EXPECT_EQ(hudTeamSelect->emblemCode[1], 7);

    cursorOn(0, 30);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(sprEmblemListCount(list), 2) << "side 0's team replaced, not added";
    EXPECT_TRUE(shows(30));
    EXPECT_FALSE(shows(3));
    EXPECT_TRUE(shows(7));
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(sprEmblemListCount(list), 2) << "an unchanged code changes nothing";

    cursorOn(0, TSEL_EDIT_CODE);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(hudTeamSelect->emblemCode[0], TSEL_EDIT_CODE);
    EXPECT_EQ(sprEmblemListCount(list), 1) << "the edit team shows no emblem";
    EXPECT_FALSE(shows(30));
    EXPECT_TRUE(shows(7));
    cursorOn(0, 30);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(sprEmblemListCount(list), 2);

    hudTeamSelect->side[0].grid->teamLevel = 0;  // a row header
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(hudTeamSelect->emblemCode[0], TSEL_NONE);
    EXPECT_EQ(sprEmblemListCount(list), 1) << "a header frees its side's entry";
    EXPECT_FALSE(shows(30));

    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(sprEmblemListLiveCount(), 0) << "the list goes with the screen";
}

// The chart stands in a window frame of its own rectangle: opened with the
// screen, hidden with the chart while the kit screen runs, shown again on
// the way back, and freed with the screen.
TEST_F(TeamChange, TheChartsFrameOpensHidesWithTheChartAndGoesWithTheScreen) {
    const int before = mnDlgLiveCount();
    padsOnSides(0, -1);
    open();
    MnDialog* f = hudTeamSelect->frame;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(mnDlgLiveCount(), before + 1);
    EXPECT_EQ(mnFrameGetStyle(&f->frame), MN_FRAME_STYLES - 1) << "style 23: the framework's last, a frame without fill";
    EXPECT_FLOAT_EQ(mnFrameGetDepth(&f->frame), TSEL_FRAME_DEPTH);
    for (int i = 0; i < MN_FRAME_STEPS + 2; i++) ASSERT_EQ(frame(), 0);
    EXPECT_EQ(mnDlgIsShown(f), 1);
    SprRect shown{};
    ASSERT_NE(mnDlgGetShownRect(f, &shown), nullptr);
    EXPECT_FLOAT_EQ(shown.x, TSEL_FRAME_RECT[0]) << "the whole rectangle, though the window holds no text";
    EXPECT_FLOAT_EQ(shown.y, TSEL_FRAME_RECT[1]);
    EXPECT_FLOAT_EQ(shown.w, TSEL_FRAME_RECT[2]);
    EXPECT_FLOAT_EQ(shown.h, TSEL_FRAME_RECT[3]);
    decide(0, 12);
    decide(1, 70);
    ASSERT_EQ(frame(), 0);  // prepare: the kit screen opens
    ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_5_PREVIEW));
    EXPECT_EQ(mnDlgIsShown(f), 0) << "hidden under the kit screen";
    EXPECT_EQ(kitScreen(MDSL_BACK), 0);
    ASSERT_NE(hudTeamSelect, nullptr);
    ASSERT_EQ(frame(), 0);
    EXPECT_EQ(mnDlgIsShown(f), 1) << "back with the grids";
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(mnDlgLiveCount(), before) << "freed with the screen";
}

namespace {
// A press on a pad through the pad events, as the dialog's keys take it.
void press(int pad, int button, int kind) {
    mnPadEvSend(pad, button, kind);
    taskRunUpdateList();
}
// Frames until the question's window has closed and its close routine ran.
void untilQuestionGone() {
    for (int f = 0; f < 30 && hudPauseDialog; f++) {
        taskRunUpdateList();
        taskRunDrawList();
    }
}
bool guideHas(uint32_t button) {
    for (const BtnGuideEntry& e : mnBtnGuideEntries)
        if (e.button == button) return true;
    return false;
}
}  // namespace

// While the result screen quits, back from a side's own choice asks first,
// with the pad that backed: no goes on choosing with the random pick's guide
// back and the result's own pad restored; yes covers the screen and leaves
// with the teams that played. Not quitting, back asks nothing; with the
// other side waiting it does nothing at all.
TEST_F(TeamChange, QuittingBackAsksFirstAndOnlyYesLeaves) {
    std::vector<PackBytes> packs;
    for (int row : {1, 11}) {  // the guide's and the question's words
        packs.push_back(uiTextPack(row, 0));
        ASSERT_TRUE(sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                       memGetCurrentHeap()));
    }
    PauseFlags.resultActive = 1;  // the result task runs: a question of two choices
    padsOnSides(2, -1);
    open();
    ASSERT_TRUE(guideHas(11));
    PauseFlags.pad = 5;  // the pad that decided in the result's menu
    ResultState.quitState = 1;
    cursorOn(0, 30);
    hudTeamSelect->side[0].grid->teamLevel = 0;
    ASSERT_EQ(frame(2, MN_TS_PAD_CANCEL), 0);
    ASSERT_NE(hudPauseDialog, nullptr) << "asked first";
    EXPECT_EQ(hudTeamSelect->quitDialog, hudPauseDialog);
    EXPECT_EQ(PauseFlags.pad, 2) << "the question answers the pad that backed";
    EXPECT_EQ(hudPauseDialog->style, PAUSE_DLG_TWO);
    EXPECT_EQ(hudPauseDialog->cursor, 1) << "on no";
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_2_UPDATE));
    for (int f = 0; f < 5; f++) ASSERT_EQ(frame(), 0);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_2_UPDATE)) << "nothing leaves while it asks";

    mnBtnGuideRemove(11);
    press(2, PAD_BUTTON_CANCEL, PADEV_PRESS);  // no
    EXPECT_EQ(hudTeamSelect->quitAnsweredNo, 1);
    EXPECT_TRUE(guideHas(11)) << "the random pick's guide again";
    untilQuestionGone();
    ASSERT_EQ(hudPauseDialog, nullptr);
    EXPECT_EQ(hudTeamSelect->quitDialog, nullptr);
    EXPECT_EQ(PauseFlags.pad, 5) << "the result's pad restored";
    for (int f = 0; f < 3; f++) ASSERT_EQ(frame(), 0);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_2_UPDATE));
    EXPECT_EQ(state(0), TSEL_1_CHOOSING) << "choosing on";

    ASSERT_EQ(frame(2, MN_TS_PAD_CANCEL), 0);
    ASSERT_NE(hudPauseDialog, nullptr) << "asked again";
    EXPECT_EQ(hudTeamSelect->quitAnsweredNo, 0);
    press(2, 0, 1);  // up onto yes
    ASSERT_EQ(hudPauseDialog->cursor, 0);
    mnNowloadingMainInit();  // the cover takes its frames
    press(2, PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_7_COVER));
    EXPECT_EQ(hudTeamSelect->side[0].handlers[0], 0) << "the random pick's keys go";
    int32_t r = 0;
    int frames = 0;
    for (; frames < 200 && !r; frames++) {
        r = frame();
        taskRunUpdateList();
        taskRunDrawList();
        sysFadeStep();
    }
    EXPECT_EQ(r, 8) << "the result screen is left";
    EXPECT_EQ(mnNowloadingGetState(), 0) << "under the now-loading, after " << frames << " frames";
    EXPECT_EQ(hudPauseDialog, nullptr);
    EXPECT_EQ(PauseFlags.pad, 5);
    EXPECT_EQ(mtMatchSetup.teamId[0], 3) << "the teams that played";
    EXPECT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(ResultState.teamsChanged, 0);

    // Asked only while quitting.
    ResultState.quitState = 0;
    SetUp();
    padsOnSides(2, -1);
    open();
    hudTeamSelectQuitAsk(2);
    EXPECT_EQ(hudPauseDialog, nullptr) << "not quitting";
    ResultState.quitState = 1;
    PauseFlags.pad = 5;
    hudTeamSelectQuitAsk(0);
    ASSERT_NE(hudPauseDialog, nullptr);
    EXPECT_EQ(PauseFlags.pad, 0) << "pad 0 asks too";
    press(0, PAD_BUTTON_CANCEL, PADEV_PRESS);
    untilQuestionGone();
    EXPECT_EQ(PauseFlags.pad, 5);
    ResultState.quitState = 0;
    // With the other side waiting, back from the own grid does nothing.
    SetUp();
    padsOnSides(0, 1);
    open();
    ResultState.quitState = 1;
    decide(1, 12, 1);
    ASSERT_EQ(state(1), TSEL_3_WAITING);
    hudTeamSelect->side[0].grid->teamLevel = 0;
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);
    EXPECT_EQ(hudPauseDialog, nullptr);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_2_UPDATE));
    EXPECT_EQ(state(1), TSEL_3_WAITING);
    ResultState.quitState = 0;
    PauseFlags = PauseFlagsRecord{};
}

// The cache of team table sprites: four teams in the order they came, the
// same team held once; a fifth lets go of the first team neither side
// plays and each let-go closes the gap behind it. Every team taken in is
// let go again, the whole cache at the end of the screen.
TEST_F(TeamChange, TheTableSpriteCacheHoldsFourAndLetsGoOfATeamNeitherSidePlays) {
    fileQueueInit(0);
    ASSERT_GT(startDatabase(&generatedDatabase()), 0);
    mtTeamTableSpriteReset();
    const uint16_t simple[] = {3, 7, 10, 11, 12, 13};
    for (uint16_t t : simple) dbGetTeamKit(t, 0)->valid = 1;  // a simple kit: a table sprite to load
    padsOnSides(0, -1);
    open();
    auto cache = [] {
        std::vector<uint16_t> v;
        for (uint16_t t : hudTeamSelect->spriteTeams) v.push_back(t);
        return v;
    };
    const uint16_t N = TSEL_NONE;
    EXPECT_EQ(cache(), (std::vector<uint16_t>{N, N, N, N})) << "empty on entry";
    for (uint16_t t : {10, 3, 11, 7}) EXPECT_EQ(hudTeamSpriteAdd(t), 1) << t;
    EXPECT_EQ(hudTeamSpriteAdd(3), 1);
    EXPECT_EQ(hudTeamSpriteAdd(10), 1);
    EXPECT_EQ(cache(), (std::vector<uint16_t>{10, 3, 11, 7}));
    EXPECT_EQ(mtTeamTableSpriteHeld(3), 1) << "held once";
    EXPECT_EQ(mtTeamTableSpriteHeld(10), 1);
    ASSERT_EQ(mtMatchSetup.teamId[0], 3);
    ASSERT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(hudTeamSpriteAdd(12), 1);
    EXPECT_EQ(cache(), (std::vector<uint16_t>{3, 11, 7, 12})) << "10 went: neither side plays it";
    EXPECT_EQ(mtTeamTableSpriteHeld(10), 0);
    EXPECT_EQ(hudTeamSpriteAdd(13), 1);
    EXPECT_EQ(cache(), (std::vector<uint16_t>{3, 7, 12, 13})) << "3 stays, 11 goes";
    hudTeamSpriteRelease(7);
    EXPECT_EQ(cache(), (std::vector<uint16_t>{3, 12, 13, N}));
    EXPECT_EQ(mtTeamTableSpriteHeld(7), 0);
    hudTeamSpriteRelease(99);  // not held: nothing
    EXPECT_EQ(cache(), (std::vector<uint16_t>{3, 12, 13, N}));
    ASSERT_EQ(frame(0, MN_TS_PAD_CANCEL), 0);  // back: the screen ends
    EXPECT_EQ(frame(), 1);
    for (uint16_t t : simple) EXPECT_EQ(mtTeamTableSpriteHeld(t), 0) << t;
    // Only a team with a simple kit has a table sprite to load.
    EXPECT_EQ(mtLoadTeamTableSprite(10, 0), 1);
    EXPECT_EQ(mtTeamTableSpriteHeld(10), 1);
    mtReleaseTeamTableSprite(10);
    dbGetTeamKit(70, 0)->valid = 0;
    EXPECT_EQ(mtLoadTeamTableSprite(70, 0), 0);
    EXPECT_EQ(mtTeamTableSpriteHeld(70), 0);
    EXPECT_EQ(mtLoadTeamTableSprite(202, 0), 0) << "past the teams";
    mtReleaseTeamTableSprite(202);
    EXPECT_EQ(mtTeamTableSpriteHeld(202), 0);
}

// The kit screen shows the pairing by both teams' table sprites: they are
// taken in before it opens; backing out lets the edit teams' go (they are
// read again with the edit teams) and keeps the others.
TEST_F(TeamChange, TheKitScreenHoldsBothTeamsSpritesAndBackLetsTheEditTeamsGo) {
    padsOnSides(0, -1);
    open();
    svInterimSetResult(5);
    decide(0, 234);
    decide(1, 20);
    ASSERT_EQ(frame(), 0);
    ASSERT_EQ(frame(), 0);
    ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_4_PREPARE));
    ASSERT_EQ(frame(), 0);
    ASSERT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_5_PREVIEW));
    EXPECT_EQ(hudTeamSelect->spriteTeams[0], 242);
    EXPECT_EQ(hudTeamSelect->spriteTeams[1], 20);
    EXPECT_EQ(kitScreen(MDSL_BACK), 0);
    EXPECT_EQ(hudTeamSelect->spriteTeams[0], 20) << "the edit team's went";
    EXPECT_EQ(hudTeamSelect->spriteTeams[1], TSEL_NONE);
}

// A selection left open when everything is reset (a test's reset, the heap
// and the pad lists gone) is forgotten: the next one starts from its first
// step on grids of its own, the teams that played under its cursors.
TEST_F(TeamChange, ASelectionLeftOpenIsForgottenWithTheReset) {
    padsOnSides(0, -1);
    open();
    cursorOn(0, 30);
    ASSERT_EQ(frame(), 0);
    TearDown();
    EXPECT_EQ(hudTeamSelect, nullptr);
    keepSelection = true;
    SetUp();
    padsOnSides(0, -1);
    ASSERT_EQ(frame(), 0);
    ASSERT_NE(hudTeamSelect, nullptr);
    EXPECT_EQ(hudTeamSelect->step, uint32_t(TSEL_STEP_1_CURSORS)) << "from the start";
    EXPECT_EQ(hudTeamSelect->side[0].shown, 3);
    EXPECT_EQ(hudTeamSelect->side[1].shown, 7);
}
