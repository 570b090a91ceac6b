// The result screen: the score board worked out from the match's goals and
// how the match ended, the minute routines of the statistics pages, the
// post-match menu's item lists by situation, its cursor and its refusals,
// and the menu's run over the generated result layout to its choice code.
#include "matchui/result/resultview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "database/dbtest.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "match/core/camreads.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/menupages.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/result/restask.h"
#include "matchui/result/roundticker.h"
#include "matchui/result/statpages.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/spritescene.h"
#include "support/subneed.h"
#include "ui/btnguide.h"
#include "ui/drawlayer.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

ResultBoardInput match(int16_t a, int16_t b) {
    ResultBoardInput in{};
    in.final = 1;
    in.endKind = 1;
    in.goals[0] = a;
    in.goals[1] = b;
    in.periodGoals[0][0] = 1;
    in.periodGoals[1][0] = int16_t(a - 1);
    in.periodGoals[1][1] = b;
    return in;
}

TEST(ResultBoard, ScoresPeriodsAndShootOutByHowTheMatchEnded) {
    ResultBoard b = hudResultBoardMake(match(2, 1));
    EXPECT_EQ(b.heading, 0xb000du);
    EXPECT_EQ(b.score[0], 2);
    EXPECT_EQ(b.score[1], 1);
    EXPECT_EQ(b.cells[1][0], 1);
    EXPECT_EQ(b.cells[1][1], 1);
    EXPECT_EQ(b.cells[2][0], HUD_CELL_BLANK);
    EXPECT_EQ(b.cells[3][1], HUD_CELL_BLANK);
    EXPECT_EQ(b.step, 0);
    EXPECT_EQ(b.shootout[0], HUD_CELL_BLANK);

    // Half time: periods 1..3 blank.
    ResultBoardInput half = match(1, 0);
    half.final = 0;
    half.endKind = 0;
    half.sceneEndKind = 5;
    b = hudResultBoardMake(half);
    EXPECT_EQ(b.heading, 0xb000cu);
    for (int p = 1; p < 4; p++) EXPECT_EQ(b.cells[p][0], HUD_CELL_BLANK) << p;
    EXPECT_EQ(b.cells[0][0], 1);

    // The forced result: 3 for the winner, 0 for the loser, whatever the goals.
    ResultBoardInput forced = match(2, 5);
    forced.forced = 1;
    forced.forcedWinner = 1;
    b = hudResultBoardMake(forced);
    EXPECT_EQ(b.score[0], 3);
    EXPECT_EQ(b.score[1], 0);
    forced.forcedWinner = 0;
    b = hudResultBoardMake(forced);
    EXPECT_EQ(b.score[0], 0);
    EXPECT_EQ(b.score[1], 3);

    // A shoot-out straight after normal time: step 1 with the label; after extra time step 3 without.
    ResultBoardInput pk = match(1, 1);
    pk.endKind = 4;
    pk.shootoutGoals[0] = 4;
    pk.shootoutGoals[1] = 3;
    b = hudResultBoardMake(pk);
    EXPECT_EQ(b.step, 1);
    EXPECT_EQ(b.shootoutLabel, 0xa0068u);
    EXPECT_EQ(b.shootout[0], 4);
    EXPECT_EQ(b.shootout[1], 3);
    for (int p = 0; p < 4; p++) EXPECT_NE(b.cells[p][0], HUD_CELL_BLANK) << p;
    pk.endExtra = 1;
    b = hudResultBoardMake(pk);
    EXPECT_EQ(b.step, 3);
    EXPECT_EQ(b.shootoutLabel, 0u);
    EXPECT_EQ(b.shootout[1], 3);

    ResultBoardInput et = match(1, 1);
    et.endKind = 2;
    EXPECT_EQ(hudResultBoardMake(et).step, 2) << "after the first half of extra time";
    EXPECT_EQ(hudResultBoardMake(et).cells[3][0], HUD_CELL_BLANK);
    et.endKind = 3;
    EXPECT_EQ(hudResultBoardMake(et).step, 2);
    EXPECT_NE(hudResultBoardMake(et).cells[3][0], HUD_CELL_BLANK);

    ResultBoardInput straight = match(0, 0);
    straight.gameMode = 7;
    straight.shootoutGoals[0] = 5;
    b = hudResultBoardMake(straight);
    EXPECT_EQ(b.cells[0][0], HUD_CELL_BLANK);
    EXPECT_EQ(b.cells[0][1], HUD_CELL_BLANK);
    EXPECT_EQ(b.shootout[0], 5);
    EXPECT_EQ(b.shootoutLabel, 0xa0068u);
    EXPECT_EQ(b.step, 0);
}

TEST(ResultMinutes, PeriodDisplayAndSegmentOfMinuteBytes) {
    struct Case {
        uint8_t m;
        int period, display, segment;
    };
    const Case cases[] = {
        {0, 0, 0, 0},         {44, 0, 44, 2},           {45, 1, 45, 3},        {89, 1, 89, 5},
        {90, 2, 90, 6},       {104, 2, 104, 6},         {105, 3, 105, 7},      {45 | 128, 0, 45, 2},
        {59 | 128, 1, 45, 3}, {93 | 128, 1, 90, 5},     {110 | 128, 2, 105, 6}, {120 | 128, 3, 120, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hudMinutePeriod(c.m), c.period) << int(c.m);
        EXPECT_EQ(hudMinuteDisplay(c.m), c.display) << int(c.m);
        EXPECT_EQ(hudMinuteSegment(c.m), c.segment) << int(c.m);
    }
    EXPECT_EQ(hudResultShootoutRow(0, 0), 3);
    EXPECT_EQ(hudResultShootoutRow(4, 0), 6);
    EXPECT_EQ(hudResultShootoutRow(4, 1), 8);
    EXPECT_EQ(hudResultShootoutRow(2, 0), 7);
    const int rows[4] = {0, 1, 7, 17};
    for (int i = 0; i < 4; i++) EXPECT_EQ(hudResultSideRow(i), rows[i]);
    // Out of range reads nothing past the tables.
    EXPECT_EQ(hudResultSideRow(4), 0);
    EXPECT_EQ(hudResultSideRow(-1), 0);
    EXPECT_EQ(hudResultShootoutRow(5, 0), 3);
    EXPECT_EQ(hudResultShootoutRow(-1, 0), 3);
}

std::vector<uint32_t> codes(const PostMatchList& l) {
    std::vector<uint32_t> v;
    for (int i = 0; i < l.count; i++) v.push_back(l.items[i].code);
    return v;
}
std::vector<TextId> texts(const PostMatchList& l) {
    std::vector<TextId> v;
    for (int i = 0; i < l.count; i++) v.push_back(l.items[i].text);
    return v;
}

TEST(PostMatchItems, ListsByBreakEndModeAndConnection) {
    struct Case {
        int final, mode, online, netId, kind, extra;
        std::vector<uint32_t> codes;
        std::vector<TextId> texts;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 0, {8, 2, 3, 4, 8}, {0xa0041, 0xc0004, 0xa0045, 0xa0040, 0xc0018}},
        {0, 1, 0, 0, 1, 0, {8, 2, 3, 4}, {0xb0010, 0xc0004, 0xa0045, 0xa0040}},
        {0, 1, 0, 0, 1, 1, {8, 2, 3, 4}, {0xb000e, 0xc0004, 0xa0045, 0xa0040}},
        {0, 0, 1, 1, 3, 0, {8, 2, 3}, {0xb0010, 0xc0004, 0xa0045}},
        {1, 0, 0, 0, 1, 0, {9, 8, 5, 3, 4}, {0xc0013, 0xc0018, 0xa005e, 0xa0045, 0xa0040}},
        {1, 8, 0, 0, 1, 0, {9, 8, 5, 3, 4}, {0xc0013, 0xc0018, 0xa005e, 0xa0045, 0xa0040}},
        {1, 0, 1, 5, 1, 0, {8, 8, 8, 3}, {0xc0013, 0x1f90003, 0xa005e, 0xa0045}},
        {1, 0, 1, 6, 1, 0, {8, 3}, {0x1f90003, 0xa0045}},
        {1, 0, 1, 1, 1, 0, {8, 8, 8, 8, 3}, {0xc0013, 0x1f90003, 0xa005e, 0x1f90007, 0xa0045}},
        {1, 1, 1, 1, 1, 0, {8, 3, 4}, {0xa00b2, 0xa0045, 0xa0040}},
        {1, 2, 0, 0, 1, 0, {8, 3, 4}, {0xa00b3, 0xa0045, 0xa0040}},
        {1, 4, 0, 0, 1, 0, {8, 3, 4}, {0xa00b4, 0xa0045, 0xa0040}},
        {1, 7, 0, 0, 4, 0, {9, 8, 5}, {0xc0013, 0xc0018, 0xa005e}},
        {1, 14, 0, 0, 1, 0, {8, 3, 4}, {0x3b001d, 0xa0045, 0xa0040}},
        {1, 3, 0, 0, 1, 0, {}, {}},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        const Case& c = cases[i];
        const PostMatchList l = hudPostMatchItems(c.final, c.mode, c.online, c.netId, c.kind, c.extra);
        EXPECT_EQ(codes(l), c.codes) << i;
        EXPECT_EQ(texts(l), c.texts) << i;
    }
}

class PostMatchMenuRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        mtGameModeWord = 0;
        mtPeriod = 1;
        sndInterimReset();
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        mpResultFree();
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the result screen let its layouts go";
    }
    static void press(int button, int kind) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    // Runs the menu's step until it answers.
    static int32_t runToChoice() {
        for (int i = 0; i < 10; i++)
            if (const int32_t c = hudPostMatchMenuStep()) return c;
        return 0;
    }
    int layoutsBefore = 0;
};

TEST_F(PostMatchMenuRun, TheCursorWrapsAndTheChoiceIsTheItemsCode) {
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    ASSERT_EQ(hudMenu.count, 5);
    EXPECT_TRUE(hudResultView.built);
    EXPECT_TRUE(hudResultView.shown);
    EXPECT_EQ(hudMenu.cursor, 0);
    press(0, 1);  // up from the first wraps to the last
    EXPECT_EQ(hudMenu.cursor, 4);
    press(1, 1);
    EXPECT_EQ(hudMenu.cursor, 0);
    press(1, 1);
    EXPECT_EQ(hudMenu.cursor, 1);
    EXPECT_EQ(hudPostMatchMenuStep(), 0) << "nothing chosen yet";
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(runToChoice(), 8) << "end leaves the result screen";
    // Coming back keeps the cursor; play again answers 9.
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    EXPECT_EQ(hudMenu.cursor, 1);
    press(0, 1);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(runToChoice(), 9);
}

// The cursor kept across one result screen's sub-screens is not the next
// screen's: after change teams (the third item) the next result screen
// opens on its first item. (Kept, it put the next match's half-time menu on
// its third item, and Cross opened that item over and over instead of the
// second half.)
// Button 12 takes the menu to the matchday's other results (choice 6, the
// pages asked to start there) only when five fixtures or more were played
// alongside; the guide names the key then.
TEST_F(PostMatchMenuRun, TheOtherResultsKeyOpensTheMatchdayWithFiveFixtures) {
    RoundFixtureBlock fixtures{};
    std::memset(&fixtures, 0xff, sizeof fixtures);
    std::memset(fixtures.state, 0, sizeof fixtures.state);
    for (int i = 0; i < 4; i++) fixtures.teams[i][0] = fixtures.teams[i][1] = uint16_t(i + 1);
    cmpInterimSetRoundFixtures(&fixtures);
    cmpInterimSetCompType(11);
    mtGameModeWord = 4;
    ASSERT_EQ(hudRoundFixtureCount(), 4);
    ASSERT_EQ(hudPostMatchMenuStep(), 0);
    hudStatPagesStartRequest = 0;
    press(HUD_MENU_OTHER_RESULTS_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudPostMatchMenuStep(), 0) << "four fixtures: the key does nothing";
    EXPECT_EQ(hudStatPagesStartRequest, 0);
    hudResultReset();

    fixtures.teams[6][0] = fixtures.teams[6][1] = 9;
    ASSERT_EQ(hudRoundManyFixtures(), 1);
    ASSERT_EQ(hudPostMatchMenuStep(), 0);
    sndInterimReset();
    press(HUD_MENU_OTHER_RESULTS_BUTTON, PADEV_PRESS);
    ASSERT_GT(sndInterimRequestCount, 0);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x84008400u);
    EXPECT_EQ(hudStatPagesStartRequest, HUD_STAT_START_ROUND);
    EXPECT_EQ(runToChoice(), 6) << "whatever item the cursor is on";
    hudResultReset();
    ASSERT_EQ(hudPostMatchMenuStep(), 0);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(runToChoice(), int32_t(hudMenu.codes[0])) << "the next menu chooses by its items again";
    EXPECT_NE(hudMenu.codes[0], uint32_t(HUD_STAT_START_ROUND));
    hudStatPagesStartRequest = 0;
    cmpInterimSetRoundFixtures(nullptr);
    cmpInterimSetCompType(0);
    mtGameModeWord = 0;
}

TEST_F(PostMatchMenuRun, ANewResultScreenOpensItsMenuOnTheFirstItem) {
    hudResultSetup();
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    press(1, 1);
    press(1, 1);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_EQ(runToChoice(), 5) << "change teams";
    hudResultSetup();
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    ASSERT_EQ(hudMenu.count, 5);
    EXPECT_EQ(hudMenu.cursor, 0);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(runToChoice(), 9) << "the first item: play again";
}

TEST_F(PostMatchMenuRun, ADisabledItemRefusesWithTheBuzzer) {
    // At half time with no pad on a side the substitution item is blocked.
    PadControlRecords[0].team = 2;
    mtPeriod = 0;
    EXPECT_EQ(hudMenuItemBlocked(2), 1);
    PadControlRecords[0].team = 0;
    EXPECT_EQ(hudMenuItemBlocked(2), 0);
    EXPECT_EQ(hudMenuItemBlocked(3), 0);
    mtPeriod = 2;
    EXPECT_EQ(hudMenuItemBlocked(2), 0) << "after the first half of extra time";
    mtPeriod = 3;
    EXPECT_EQ(hudMenuItemBlocked(2), 1) << "kind 3 blocks the substitution item";
    mtPeriod = 1;
    EXPECT_EQ(hudMenuItemBlocked(2), 1) << "kind 1 without a shoot-out straight after blocks it";

    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    hudMenu.flags[2] = 3;
    press(1, 1);
    press(1, 1);
    ASSERT_EQ(hudMenu.cursor, 2);
    sndInterimReset();
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_GT(sndInterimRequestCount, 0);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8c008005u) << "the buzzer";
    EXPECT_EQ(hudPostMatchMenuStep(), 0) << "a refused item chooses nothing";
    EXPECT_EQ(hudMenu.state, 1);
    // No squads here: the match stands decided by the forced result, so
    // the statistics refuse too.
    ASSERT_EQ(tmSubstitutionNeedBoth(), 1);
    press(1, 1);
    ASSERT_EQ(hudMenu.texts[hudMenu.cursor], 0xa0045u);
    sndInterimReset();
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_GT(sndInterimRequestCount, 0);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8c008005u);
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    // An enabled one is taken with the confirm sound.
    for (int i = 0; i < 3; i++) press(0, 1);
    ASSERT_EQ(hudMenu.cursor, 0);
    sndInterimReset();
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_GT(sndInterimRequestCount, 0);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x84008400u);
    EXPECT_EQ(hudPostMatchMenuStep(), 9) << "play again";
}

TEST(PostMatchTeams, ExtraTeamsNeedTheirUnlock) {
    EXPECT_EQ(hudTeamUsable(1), 1);
    EXPECT_EQ(hudTeamUsable(56), 1);
    EXPECT_EQ(hudTeamUsable(57), 0);
    EXPECT_EQ(hudTeamUsable(63), 0);
    EXPECT_EQ(hudTeamUsable(64), 1);
}

}  // namespace

namespace {

TEST_F(PostMatchMenuRun, TheFinalResultGrantsTheMatchAwardOnceAndNotAtABreak) {
    ASSERT_GT(startDatabase(nullptr), 0);
    // Two full elevens: no side is short, so only the period's end decides.
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    SystemUnlocks u{};
    u.points = 700;
    ASSERT_TRUE(mmUnlocksWrite(u));  // the notice off: added at once, no dialog
    auto points = [] {
        SystemUnlocks now{};
        mmUnlocksRead(&now);
        return now.points;
    };
    struct Case {
        uint32_t gameMode;
        uint8_t outcome;
        int32_t gained;
    };
    for (const Case c : {Case{0, 0, 50}, Case{7, 0, 0}, Case{0, RES_OUTCOME_NEXT_PERIOD, 0}}) {
        SCOPED_TRACE(testing::Message() << "game mode " << c.gameMode << " outcome " << int(c.outcome));
        mtGameModeWord = c.gameMode;
        PeriodEndOutcome = c.outcome;
        const int32_t before = points();
        hudResultViewUpdate();
        EXPECT_EQ(points(), before) << "nothing before the view is built";
        hudResultViewBuild();
        ASSERT_TRUE(hudResultView.built);
        for (int f = 0; f < 3; f++) hudResultViewUpdate();
        EXPECT_EQ(points(), before + c.gained);
        hudResultViewFree();
        EXPECT_EQ(hudResultView.awardDone, 0u) << "the next result screen grants again";
    }
    PeriodEndOutcome = 0;
    mtGameModeWord = 0;
}

}  // namespace

namespace {

// The emblems stand on the board's two anchors with their shadows 3 units
// right and down, hidden until a side has an emblem, and go with the board.
TEST_F(PostMatchMenuRun, EmblemsStandOnTheBoardsAnchorsWithTheirShadows) {
    ASSERT_EQ(hudPostMatchMenuStep(), 0);
    ResultView& v = hudResultView;
    ASSERT_TRUE(v.built);
    ASSERT_NE(v.emblems, nullptr) << "the generated layout has both anchors";
    EXPECT_LT(v.emblemRect[0][0], v.emblemRect[1][0]) << "side 0 on the left";
    for (int s = 0; s < 2; s++) {
        ASSERT_NE(v.emblem[s], nullptr);
        // Top-left corners: the rectangle's x and y.
        const float at[2] = {v.emblem[s]->corners[0].x, v.emblem[s]->corners[0].y};
        const float shade[2] = {v.shadow[s]->corners[0].x, v.shadow[s]->corners[0].y};
        EXPECT_FLOAT_EQ(v.emblem[s]->corners[3].x - at[0], v.emblemRect[s][2]) << "the anchor's width";
        EXPECT_FLOAT_EQ(at[0], v.emblemRect[s][0]) << s;
        EXPECT_FLOAT_EQ(at[1], v.emblemRect[s][1]) << s;
        EXPECT_FLOAT_EQ(shade[0], at[0] + HUD_VIEW_SHADOW_OFFSET) << s;
        EXPECT_FLOAT_EQ(shade[1], at[1] + HUD_VIEW_SHADOW_OFFSET) << s;
        EXPECT_EQ(v.emblem[s]->visible, 0) << "no emblem list in this test: nothing to show";
    }
    TexEntry* tex = c9SceneCheckTexture();
    ASSERT_NE(tex, nullptr);
    const SprRect cell{16, 0, 16, 16};
    hudResultEmblemSet(1, tex, &cell);
    EXPECT_EQ(v.emblem[1]->visible, 1);
    EXPECT_EQ(v.shadow[1]->visible, 1);
    EXPECT_EQ(v.emblem[1]->texture, tex);
    EXPECT_EQ(v.shadow[1]->colours[0][3], 128) << "the shadow at half alpha";
    EXPECT_EQ(v.shadow[1]->colours[0][0], 0) << "and black";
    EXPECT_EQ(v.emblem[1]->colours[0][0], 255);
    EXPECT_EQ(v.emblem[0]->visible, 0) << "the other side untouched";
    hudResultEmblemSet(1, nullptr, nullptr);
    EXPECT_EQ(v.emblem[1]->visible, 0);
    EXPECT_EQ(v.shadow[1]->visible, 0);
    hudResultEmblemSet(2, tex, nullptr);  // no third side: nothing happens
    hudResultEmblemSet(-1, tex, nullptr);
    // The texels: the list's cell when given, else the whole 64 x 64 emblem.
    auto uvOf = [](const Sprite2D* sp, int corner) {
        const uint32_t w = sp->uv[corner].packed;
        return std::pair<int, int>(int((w & 0xffff) / 16), int((w >> 16) / 16));
    };
    hudResultEmblemSet(1, tex, &cell);
    EXPECT_EQ(uvOf(v.emblem[1], 0), std::make_pair(16, 0));
    EXPECT_EQ(uvOf(v.emblem[1], 3), std::make_pair(32, 16));
    EXPECT_EQ(uvOf(v.shadow[1], 3), std::make_pair(32, 16)) << "the shadow cut from the same cell";
    hudResultEmblemSet(0, tex, nullptr);
    EXPECT_EQ(uvOf(v.emblem[0], 0), std::make_pair(0, 0));
    EXPECT_EQ(uvOf(v.emblem[0], 3), std::make_pair(64, 64));
    hudResultViewShow(0);
    EXPECT_EQ(v.emblems->visible, 0) << "hidden with the board";
    hudResultViewShow(1);
    EXPECT_EQ(v.emblems->visible, 1);
    hudResultViewFree();
    EXPECT_EQ(v.emblems, nullptr);
    EXPECT_EQ(v.emblem[0], nullptr);
    sprTexRelease(tex);
}

}  // namespace

namespace {

// A side left short with a fit bench at a break: the menu hands over to the
// substitution screen at once, unless the break's kind blocks that item; at
// full time the menu opens as always.
TEST_F(PostMatchMenuRun, APendingForcedSubstitutionOpensItsScreenAtOnce) {
    struct Case {
        uint8_t outcome;
        uint8_t period;
        int32_t first;  ///< the menu's first answer
    };
    const Case cases[] = {
        {RES_OUTCOME_NEXT_PERIOD, 0, 2},  // half time
        {RES_OUTCOME_EXTRA_TIME, 1, 0},   // to extra time: the set-up item is blocked there
        {RES_OUTCOME_NEXT_PERIOD, 2, 2},  // the extra time's half time
        {RES_OUTCOME_SHOOTOUT, 3, 0},     // to the shoot-out: blocked
        {RES_OUTCOME_NONE, 1, 0},         // full time
    };
    for (const Case& c : cases) {
        c9SetSubstitutionNeed(2);
        ASSERT_EQ(tmSubstitutionNeedBoth(), 2);
        PeriodEndOutcome = c.outcome;
        mtPeriod = c.period;
        hudResultReset();
        EXPECT_EQ(hudPostMatchMenuStep(), c.first) << "outcome " << int(c.outcome) << " period " << int(c.period);
        EXPECT_EQ(hudMenu.page.objectCount != 0, c.first == 0) << "the menu is built only when it is shown";
        hudResultReset();
    }
    PeriodEndOutcome = RES_OUTCOME_NONE;
    mtPeriod = 1;
}

}  // namespace

namespace {

// The result layout as generated, with a second step of the main panel that
// moves side 0's emblem anchor and carries the three bar anchors, the last
// of them parked off the screen.
constexpr float kStepEmblemShift = 12;
constexpr float kBarY = -40, kBarW = 120, kBarH = 10;
bool registerSteppedResultLayout() {
    for (const UiLayout& gen : uiLayouts()) {
        if (gen.fileId != HUD_RESULT_LAYOUT) continue;
        UiLayout l = gen;
        UiLayoutState step1 = l.states[l.seqs[0].steps[0].first];
        for (UiLayoutSlot& s : step1.slots)
            if (s.id == HUD_VIEW_EMBLEM_PART) s.x += kStepEmblemShift;
        const float xs[HUD_VIEW_BARS] = {-200, 40, 200};  // the last runs past the right edge
        for (int i = 0; i < HUD_VIEW_BARS; i++)
            step1.slots.push_back(UiLayoutSlot{uint16_t(HUD_VIEW_BAR_PART + i), xs[i], kBarY, kBarW, kBarH, 40});
        l.seqs[0].steps.push_back({uint16_t(l.states.size()), 60});
        l.states.push_back(step1);
        const PackBytes f = uiLayoutFile(l);
        return sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())) != 0;
    }
    return false;
}

class ResultViewRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(registerSteppedResultLayout());
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        mtGameModeWord = 0;
        mtPeriod = 1;
        widgetsBefore = sprWidgetLiveCount();
        hudResultViewBuild();
        ASSERT_TRUE(hudResultView.built);
        main = mnPageLayout(&hudResultView.page, 0);
        periods = mnPageLayout(&hudResultView.page, 1);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(periods, nullptr);
        ASSERT_EQ(sprLayoutGetStepCount(main), 2);
    }
    void TearDown() override {
        hudResultViewFree();
        EXPECT_EQ(sprWidgetLiveCount(), widgetsBefore) << "the bars and their root go with the view";
        onlInterimSetChatOwnsGuide(0);
        onlInterimSetOnlineMode(0);
        mnBtnGuideTerm();
    }
    int widgetsBefore = 0;
    Layout2D* main = nullptr;
    Layout2D* periods = nullptr;
};

// Each mode's panels: visible main, its step, period panel, emblem groups.
TEST_F(ResultViewRoutines, ModesShowThePanelsAndStepsTheyName) {
    struct Case {
        int mode;
        int tieRule;
        int forced;
        int main;  ///< -1 hidden, else the step shown
        int periods, emblems;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1},  {0, 1, 0, 2, 1, 1},  {1, 1, 0, 1, 1, 1},  {-1, 0, 0, -1, 0, 1},
        {-2, 0, 0, 1, 0, 0}, {-3, 0, 0, -1, 0, 0}, {0, 0, 1, 0, 0, 1},
    };
    ResultView& v = hudResultView;
    ASSERT_NE(v.emblems, nullptr);
    for (const Case& c : cases) {
        if (c.tieRule) mtCfgInitTwoLeg(1, 1, 0, 0, 0);
        else mtCfgReset();
        c9SetSubstitutionNeed(c.forced ? 1 : 0);
        sprLayoutSetStep(main, 0);
        sprLayoutSetVisible(main, c.main < 0 ? 1 : 0);
        hudResultViewSetMode(c.mode);
        EXPECT_EQ(sprLayoutIsVisible(main), c.main >= 0) << "mode " << c.mode;
        // The generated main panel has two steps: step 2 asked is refused and the panel stays where it was.
        if (c.main >= 0 && c.main < 2) {
            EXPECT_EQ(sprLayoutGetStep(main), c.main) << "mode " << c.mode;
        }
        EXPECT_EQ(sprLayoutIsVisible(periods), c.periods) << "mode " << c.mode;
        EXPECT_EQ(v.emblems->visible, c.emblems) << "mode " << c.mode;
    }
    mtCfgReset();
    c9SetSubstitutionNeed(0);
    // The emblems follow their anchor to the step that moved it.
    hudResultViewSetMode(0);
    const float at0 = v.emblem[0]->corners[0].x;
    hudResultViewSetMode(-2);
    EXPECT_EQ(v.emblems->visible, 0);
    EXPECT_FLOAT_EQ(v.emblem[0]->corners[0].x, at0 + kStepEmblemShift);
    EXPECT_FLOAT_EQ(v.shadow[0]->corners[0].x, at0 + kStepEmblemShift + HUD_VIEW_SHADOW_OFFSET);
    hudResultPeriodPanelShow(1);
    EXPECT_EQ(sprLayoutIsVisible(periods), 1);
    c9SetSubstitutionNeed(1);
    hudResultPeriodPanelShow(1);
    EXPECT_EQ(sprLayoutIsVisible(periods), 0) << "never over a forced result";
    c9SetSubstitutionNeed(0);
}

TEST_F(ResultViewRoutines, PartRectanglesAndBarsFollowTheStep) {
    float r[4] = {};
    float z = 0;
    EXPECT_EQ(hudResultPanelPartRect(r, HUD_VIEW_BAR_PART, 0, &z), 0) << "no bar anchor at step 0";
    EXPECT_EQ(hudResultPanelPartRect(nullptr, HUD_VIEW_EMBLEM_PART, 0, &z), 0) << "nowhere to write";
    ASSERT_EQ(hudResultPanelPartRect(r, HUD_VIEW_BAR_PART + 1, 1, &z), 1);
    EXPECT_EQ(sprLayoutGetStep(main), 1);
    EXPECT_FLOAT_EQ(r[0], 40);
    EXPECT_FLOAT_EQ(r[1], kBarY);
    EXPECT_FLOAT_EQ(r[2], kBarW);
    EXPECT_FLOAT_EQ(z, sprLayoutGetPartZ(main, HUD_VIEW_BAR_PART + 1));

    ResultView& v = hudResultView;
    const int before = sprWidgetLiveCount();
    const float values[HUD_VIEW_BARS] = {0.25f, 0.0f, 0.5f};
    hudResultBarsSet(1, values);
    ASSERT_NE(v.bars[0], nullptr);
    EXPECT_FLOAT_EQ(v.bars[0]->rect[0], -200);
    EXPECT_FLOAT_EQ(v.bars[0]->rect[2], kBarW);
    EXPECT_FLOAT_EQ(v.bars[0]->parts[1].width, (kBarW - 8) * 0.25f) << "the bar's length is its value";
    EXPECT_EQ(v.bars[0]->visible, 1);
    EXPECT_EQ(v.bars[0]->layer, HUD_TOP_LAYER);
    EXPECT_FLOAT_EQ(v.bars[0]->z, sprLayoutGetPartZ(main, HUD_VIEW_BAR_PART));
    ASSERT_NE(v.bars[1], nullptr) << "a value of 0 still has its bar";
    EXPECT_EQ(v.bars[1]->visible, 0) << "hidden";
    EXPECT_EQ(v.bars[2], nullptr) << "the anchor running off the screen gets none";
    EXPECT_EQ(sprWidgetLiveCount(), before + 2);

    const float odd[HUD_VIEW_BARS] = {1.5f, -0.1f, 1.0f};
    hudResultBarsSet(1, odd);
    EXPECT_EQ(v.bars[0], nullptr) << "above 1: no bar";
    EXPECT_EQ(v.bars[1], nullptr) << "below 0: no bar";
    EXPECT_EQ(sprWidgetLiveCount(), before) << "the last bars went first";
    hudResultBarsSet(-1, values);
    EXPECT_EQ(v.bars[0], nullptr) << "a negative step only frees";
    hudResultBarsSet(1, values);
    hudResultBarsFree();
    EXPECT_EQ(sprWidgetLiveCount(), before);
    for (Widget2D* b : v.bars) EXPECT_EQ(b, nullptr);
}

// The guide's wrappers: slots set and removed, a push saves the six kept
// slots' texts and empties the guide, each pop puts back its own level; the
// chat window owning the guide leaves it untouched.
TEST_F(ResultViewRoutines, GuideSlotsPushAndPopByLevel) {
    mnBtnGuideInit();
    mnBtnGuideClear();
    mnBtnGuideAddLabel(5, "Back");
    mnBtnGuideAddLabel(11, "Select");
    mnBtnGuideAddLabel(12, "More");
    hudResultGuideText(12, 0);
    EXPECT_EQ(mnBtnGuideGetLabel(12), nullptr) << "text 0 removes the slot";

    EXPECT_EQ(hudResultGuidePush(), 1);
    EXPECT_EQ(mnBtnGuideGetLabel(5), nullptr) << "the push empties the guide";
    mnBtnGuideAddLabel(6, "Chat");
    mnBtnGuideAddLabel(3, "Not kept");  // outside the six kept slots
    EXPECT_EQ(hudResultGuidePush(), 2);
    mnBtnGuideAddLabel(7, "Deep");
    EXPECT_EQ(hudResultGuidePop(), 1);
    EXPECT_EQ(mnBtnGuideGetLabel(7), nullptr);
    ASSERT_NE(mnBtnGuideGetLabel(6), nullptr);
    EXPECT_STREQ(mnBtnGuideGetLabel(6), "Chat");
    EXPECT_EQ(mnBtnGuideGetLabel(5), nullptr) << "level 1's texts wait for their own pop";
    EXPECT_EQ(mnBtnGuideGetLabel(3), nullptr) << "slot 3 is not saved";
    EXPECT_EQ(hudResultGuidePop(), 0);
    ASSERT_NE(mnBtnGuideGetLabel(5), nullptr);
    EXPECT_STREQ(mnBtnGuideGetLabel(5), "Back");
    EXPECT_STREQ(mnBtnGuideGetLabel(11), "Select");
    EXPECT_EQ(mnBtnGuideGetLabel(6), nullptr);
    EXPECT_EQ(hudResultGuidePop(), 0) << "nothing below level 0";
    EXPECT_STREQ(mnBtnGuideGetLabel(5), "Back") << "and the guide stays";

    // Deeper than the kept levels: counted, nothing saved, no entry overrun.
    for (int i = 0; i < HUD_GUIDE_LEVELS; i++) hudResultGuidePush();
    mnBtnGuideAddLabel(6, "Too deep");
    hudResultGuidePush();
    EXPECT_EQ(hudResultGuidePop(), HUD_GUIDE_LEVELS);
    EXPECT_EQ(mnBtnGuideGetLabel(6), nullptr) << "a push past the kept levels saves nothing";
    for (int i = 0; i < 2; i++) hudResultGuidePush();
    EXPECT_EQ(hudResultView.guideLevel, HUD_GUIDE_LEVELS + 2);
    while (hudResultGuidePop() > 0) {
    }
    EXPECT_STREQ(mnBtnGuideGetLabel(5), "Back") << "the first level's texts came back at the bottom";

    hudResultGuideClearSlots();
    EXPECT_EQ(mnBtnGuideGetLabel(5), nullptr);
    mnBtnGuideAddLabel(5, "Back");
    onlInterimSetOnlineMode(1);
    onlInterimSetChatOwnsGuide(1);
    hudResultGuideText(5, 0);
    hudResultGuideClearSlots();
    EXPECT_EQ(hudResultGuidePush(), 0);
    EXPECT_STREQ(mnBtnGuideGetLabel(5), "Back") << "the chat's guide is left alone";
    EXPECT_EQ(hudResultGuidePop(), 0);
    onlInterimSetOnlineMode(0);
    EXPECT_EQ(hudResultChatOwnsGuide(), 0) << "offline the chat owns nothing";
    hudResultGuideClearSlots();
    EXPECT_EQ(mnBtnGuideGetLabel(5), nullptr);
}

TEST_F(ResultViewRoutines, ClipPairSitsOnTheTopLayer) {
    const float rect[4] = {-100, -50, 200, 100};
    MnClip* clip = hudResultClipPair(rect, 1000, 2000);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->rect[2], 200);
    EXPECT_EQ(clip->setNode->layer, HUD_TOP_LAYER);
    EXPECT_EQ(clip->resetNode->layer, HUD_TOP_LAYER);
    mnClipFree(clip);
    EXPECT_EQ(hudResultInputBlocked(), 0) << "offline nothing blocks the pads";
}

TEST_F(ResultViewRoutines, OfflineTheBoardTurnsTheDepthTestOffInFrontOfTheGuide) {
    ASSERT_NE(hudResultView.drawPair, nullptr);
    const float base = mnBtnGuideGetDepth();
    EXPECT_FLOAT_EQ(hudResultView.drawPair->onNode->sortKey, base + 25);
    EXPECT_FLOAT_EQ(hudResultView.drawPair->offNode->sortKey, base - 375);
    EXPECT_EQ(mnBtnGuideBarVisible(), 1) << "the board puts its guide bar on";
    hudResultViewFree();
    EXPECT_EQ(hudResultView.drawPair, nullptr);
    EXPECT_EQ(mnBtnGuideBarVisible(), 0) << "the guide closes with the board";
    // A second board opens its guide again.
    hudResultViewBuild();
    EXPECT_EQ(mnBtnGuideBarVisible(), 1);
    hudResultViewFree();
    // Online the chat window keeps the guide's width instead: no pair.
    // The offline board's layout stands in for the online one.
    bool registered = false;
    for (const UiLayout& gen : uiLayouts())
        if (gen.fileId == HUD_RESULT_LAYOUT) {
            UiLayout l = gen;
            l.fileId = HUD_RESULT_LAYOUT_ONLINE;
            const PackBytes f = uiLayoutFile(l);
            registered = sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(f)), uint32_t(f.size())) != 0;
        }
    ASSERT_TRUE(registered);
    netInterimSetActive(1);
    hudResultViewBuild();
    netInterimSetActive(0);
    ASSERT_TRUE(hudResultView.built);
    EXPECT_EQ(hudResultView.drawPair, nullptr);
}

// Behind the board the camera films the stadium's clip sets: the view's
// build asks for their camera and takes its first step, which loads the list
// of the break, though entering the camera mode clears the cue it reads: half
// time's (also between the halves of extra time), the way into extra time's,
// full time's with the fireworks. A break into the shoot-out, and a quit,
// which ends the match too, film the looped kick-off list. A camera still in
// the mode from a board before loads the list afresh.
TEST_F(ResultViewRoutines, TheBoardsBuildFilmsTheStadiumsListOfTheBreak) {
    struct Case {
        const char* what;
        uint8_t outcome, quit, cameraBefore;
        int set;
    } cases[] = {
        {"half time: the half-time list", RES_OUTCOME_NEXT_PERIOD, 0, 1, 1},
        {"to extra time: the extra-time list", RES_OUTCOME_EXTRA_TIME, 0, 1, 3},
        {"to the shoot-out: the looped list", RES_OUTCOME_SHOOTOUT, 0, 1, 4},
        {"full time: the full-time list", RES_OUTCOME_NONE, 0, 1, 2},
        {"full time after a board's looped list", RES_OUTCOME_NONE, 0, 24, 2},
        {"a quit: the looped list", RES_OUTCOME_NEXT_PERIOD, 2, 1, 4},
    };
    c9SetSubstitutionNeed(2);  // no forced result: the outcome decides
    mtSetCameraModeHandler(camModeHandler);
    for (const Case& c : cases) {
        hudResultViewFree();
        PeriodEndOutcome = c.outcome;
        ResultState.quitState = c.quit;
        mtRequestCameraMode(c.cameraBefore);
        CameraCue = 0;
        if (c.cameraBefore == 24) camSceneModeStep();  // the board before's looped list, loaded
        mtStadiumClipLoad(-1);
        hudResultViewBuild();
        ASSERT_TRUE(hudResultView.built) << c.what;
        EXPECT_EQ(mtGetCameraMode(), 24) << c.what;
        EXPECT_EQ(mtStadiumClipLoaded(), c.set) << c.what;
    }
    ResultState.quitState = 0;
    PeriodEndOutcome = RES_OUTCOME_NONE;
    mtRequestCameraMode(1);
    mtSetCameraModeHandler(nullptr);
}

TEST_F(ResultViewRoutines, ACompetitionPageFollowsOnlyAFinalResultItDoesNotHold) {
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    struct Case {
        int page;
        uint8_t outcome;
        uint8_t held;
        int want;
    } cases[] = {
        {1, 0, 0, 1},
        {0, 0, 0, 0},                        // the competition has no page
        {1, RES_OUTCOME_NEXT_PERIOD, 0, 0},  // a break
        {1, RES_OUTCOME_SHOOTOUT, 0, 0},
        {1, 0, 1, 0},                        // its result already in hand
    };
    for (const Case& c : cases) {
        cmpInterimSetPostMatchPage(c.page);
        PeriodEndOutcome = c.outcome;
        ResultState.competitionResult = c.held;
        EXPECT_EQ(hudResultHasCompetitionPage(), c.want)
            << "page " << c.page << " outcome " << int(c.outcome) << " held " << int(c.held);
    }
    PeriodEndOutcome = 0;
    ResultState.competitionResult = 0;
}

}  // namespace

// Quit at a break shares its code with the item that goes on to the next
// period: it asks first. No leaves the menu as it was and the match goes
// on; yes ends the match (the result task's quit state) and the menu
// answers the leaving code. Quit at full time asks nothing.
TEST_F(PostMatchMenuRun, QuitAtABreakAsksFirstAndOnlyYesEndsTheMatch) {
    PeriodEndOutcome = RES_OUTCOME_NEXT_PERIOD;
    for (uint32_t side = 0; side < 2; side++)  // full sides: the break goes on to the next period
        for (int pos = 0; pos <= 10; pos++) mtSquadRecord(side, mtTeamBlock[side].roster[pos])->usable = 1;
    ASSERT_EQ(hudIsFinalResult(), 0);
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    ASSERT_EQ(hudMenu.count, 5);
    ASSERT_EQ(hudMenu.texts[4], 0xc0018u);
    press(0, 1);  // up from the first: the quit item
    ASSERT_EQ(hudMenu.cursor, 4);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_NE(hudPauseDialog, nullptr) << "asked first";
    EXPECT_EQ(hudMenu.state, 1) << "nothing chosen while it asks";
    EXPECT_EQ(hudMenuDecide(0, PAD_BUTTON_DECIDE, PADEV_PRESS, -1), PADEV_PASS) << "a decide meanwhile is not the menu's";
    EXPECT_EQ(hudMenu.state, 1);
    for (int f = 0; f < 20; f++) EXPECT_EQ(hudPostMatchMenuStep(), 0);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);  // no
    for (int f = 0; f < 20 && hudPauseDialog; f++) {
        taskRunUpdateList();
        taskRunDrawList();
    }
    EXPECT_EQ(hudPauseDialog, nullptr) << "the dialog went";
    taskRunUpdateList();  // the menu's keys come back on the next frame
    EXPECT_EQ(ResultState.quitState, 0);
    EXPECT_EQ(hudPostMatchMenuStep(), 0);
    EXPECT_EQ(hudMenu.state, 1) << "the menu as it was";
    EXPECT_EQ(hudIsFinalResult(), 0) << "the match goes on";

    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_NE(hudPauseDialog, nullptr);
    taskRunUpdateList();
    for (int n = 0; n < 3 && hudPauseDialog->cursor != 0; n++) press(0, 1);  // up onto yes
    ASSERT_EQ(hudPauseDialog->cursor, 0);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(ResultState.quitState, 2);
    for (int f = 0; f < 20 && hudPauseDialog; f++) {
        taskRunUpdateList();
        taskRunDrawList();
    }
    EXPECT_EQ(runToChoice(), 8);
    EXPECT_EQ(hudIsFinalResult(), 1) << "the match ends";
    ResultState.quitState = 0;
}
