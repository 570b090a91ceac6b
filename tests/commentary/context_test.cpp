// The match context's side status: what the match's configuration asks of
// each side, by its objective records in their order of precedence and by
// the kinds of three of its records.
#include <gtest/gtest.h>

#include <vector>

#include "commentary/context.h"
#include "commentary/speechbank.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/entrybytes.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "modes/competition/competition.h"
#include "support/reset.h"

namespace {

// One record to write for side 0 before its status is asked. In the cases below a kind 2 record
// counts only while condA is 1, whereas kinds 1 and 3 take effect with condA 0 as well.
struct Record {
    int index, kind, condA;
};

// Status 14 is the answer when no rule applies, so most cases that expect it show a record being
// passed over. The others fix the precedence: record 6 alone gives 5, but record 0 beside it gives
// 1, record 4 of kind 3 beside it gives 7, and leg 0 turns the 5 into 12.
TEST(CmtMatchContextStatus, TheConfigurationsObjectivesNameTheSidesStatus) {
    struct Case {
        const char* what;
        uint32_t gameMode;
        std::vector<Record> records;  // side 0's
        uint8_t leg;
        uint32_t status;
    } const cases[] = {
        {"no records", 1, {}, 0xFF, 14},
        {"an objective of record 6", 1, {{6, 2, 1}}, 0xFF, 5},
        {"an objective switched off", 1, {{6, 2, 0}}, 0xFF, 14},
        {"records 6 and 0: the later in order wins", 1, {{6, 2, 1}, {0, 2, 1}}, 0xFF, 1},
        {"record 5", 1, {{5, 2, 1}}, 0xFF, 3},
        {"record 1 in mode 14", 14, {{1, 2, 1}}, 0xFF, 11},
        {"record 2 in mode 14", 14, {{2, 2, 1}}, 0xFF, 10},
        {"record 2 elsewhere", 1, {{2, 2, 1}}, 0xFF, 6},
        {"game mode 0 reads no objective", 0, {{6, 2, 1}}, 0xFF, 14},
        {"record 4 of kind 3", 1, {{6, 2, 1}, {4, 3, 1}}, 0xFF, 7},
        {"record 0 of kind 3", 0, {{0, 3, 0}}, 0xFF, 7},
        {"record 1 of kind 3", 1, {{1, 3, 0}}, 0xFF, 8},
        {"record 2 of kind 3", 1, {{2, 3, 0}}, 0xFF, 8},
        {"record 3 of kind 3 is not read", 1, {{3, 3, 0}}, 0xFF, 14},
        {"record 4 of kind 1", 1, {{4, 1, 0}}, 0xFF, 9},
        {"a first leg", 1, {{6, 2, 1}}, 0, 12},
    };
    for (const Case& c : cases) {
        // The records live in global state, so each case resets first and writes its mode, game
        // mode and records afterwards. Without this, record 6 of one case would still answer in
        // the next.
        c9Reset();
        mtCfgReset();
        mtSideConfig.mode = 1;
        mtGameModeWord = c.gameMode;
        for (const Record& r : c.records) {
            mtCfgSetSideRecKind(0, r.index, r.kind);
            mtCfgSetSideRecCondA(0, r.index, r.condA);
        }
        EXPECT_EQ(cmtContextSideStatus(0, c.leg), c.status) << c.what;
        EXPECT_EQ(cmtContextSideStatus(1, 0xFF), 14u) << c.what << ": side 1 has no records";
        CmtMatchContext ctx{};
        cmtContextBuild(&ctx);
        // The build is not told c.leg and stores a leg of its own, so the expected value is asked
        // again with ctx.leg. Comparing with c.status could set two different legs against each
        // other.
        EXPECT_EQ(ctx.sideStatus[0], cmtContextSideStatus(0, ctx.leg)) << c.what << ": the build asks the same";
    }
    c9Reset();
}

}  // namespace

namespace {

struct TableRowIn {
    uint16_t team, points, goalsFor, goalsAgainst;
};
// Builds a league context by hand and marks its table valid, so ranking can be tested without a
// running competition. Rows keep the order of the input and are not ranked yet. The caller must
// pass no more rows than c.rows holds.
CmtMatchContext tableOf(const std::vector<TableRowIn>& in) {
    CmtMatchContext c{};
    c.kind = CMT_CTX_LEAGUE;
    c.tableValid = 1;
    c.rowCount = int16_t(in.size());
    for (size_t i = 0; i < in.size(); i++) {
        CmtTableRow& r = c.rows[i];
        r = CmtTableRow{};
        r.teamId = in[i].team, r.points = in[i].points, r.goalsFor = in[i].goalsFor, r.goalsAgainst = in[i].goalsAgainst;
    }
    return c;
}
// What a ranked row should hold. ties counts the other teams on the same place, above counts the
// distinct places higher up rather than the teams, and gap is the points distance to the group
// above or, for the leaders, to the group below. With points 10, 10 and 7 the third team has ties
// 0, gap 3 and above 1.
struct Placed {
    uint16_t team, position;
    uint8_t ties, gap, above;
};
// Compares by row index, so the order of want is part of the check, even within a shared place.
// Only the first want.size() rows are read.
void expectTable(const CmtMatchContext& c, const std::vector<Placed>& want, const char* what) {
    for (size_t i = 0; i < want.size(); i++) {
        const CmtTableRow& r = c.rows[i];
        EXPECT_EQ(r.teamId, want[i].team) << what << " row " << i;
        EXPECT_EQ(r.position, want[i].position) << what << " team " << r.teamId;
        EXPECT_EQ(r.ties, want[i].ties) << what << " team " << r.teamId;
        EXPECT_EQ(r.gap, want[i].gap) << what << " team " << r.teamId;
        EXPECT_EQ(r.above, want[i].above) << what << " team " << r.teamId;
    }
}
// Takes a table from input order to its final places: sort, places, tie break, then gaps. The
// full-time test calls this just for the table before the match, since cmtContextTableUpdate
// brings ties and gaps up to date by itself.
void rankAll(CmtMatchContext& c) {
    cmtTableSort(&c);
    cmtTableRank(&c);
    cmtContextTieBreak(&c);
    cmtTableGaps(&c);
}

// Teams 8 and 9 have 10 points and a goal difference of +3 each (6-3 and 5-2). Team 8 scored more,
// yet that does not split them: both take place 1, and the next team gets place 3, not 2. The gap
// of 3 is 10 minus 7.
TEST(CmtLeagueTable, LevelOnPointsAndGoalDifferenceShareAPlace) {
    c9Reset();
    CmtMatchContext c = tableOf({{7, 7, 5, 5}, {8, 10, 6, 3}, {9, 10, 5, 2}});
    rankAll(c);
    expectTable(c, {{8, 1, 1, 3, 0}, {9, 1, 1, 3, 0}, {7, 3, 0, 3, 1}}, "a shared lead");
}

// The gap counts points only, so teams 2 and 4 show 0: they are a place behind team 3 but also
// have 9 points. Teams 5 and 6 are 9 - 4 = 5 points behind, with above 3 for places 1, 2 and 3,
// although four teams are higher.
TEST(CmtLeagueTable, GoalDifferenceSplitsAPointsGroup) {
    c9Reset();
    CmtMatchContext c = tableOf({{1, 12, 9, 9}, {2, 9, 4, 4}, {3, 9, 8, 2}, {4, 9, 5, 5}, {5, 4, 1, 9}, {6, 4, 2, 10}});
    rankAll(c);
    // 2 and 4 stay level on goal difference (0) behind 3 (+6), on its points; 5 and 6 are level too (-8).
    expectTable(c, {{1, 1, 0, 3, 0}, {3, 2, 0, 3, 1}, {2, 3, 1, 0, 2}, {4, 3, 1, 0, 2}, {5, 5, 1, 5, 3}, {6, 5, 1, 5, 3}},
                "goal difference");
    EXPECT_EQ(c.rows[4].ties, 1) << "the last two places level on everything";
    EXPECT_EQ(c.rows[1].ties, 0) << "the row above them keeps its own group's count";
}

TEST(CmtLeagueTable, TheFullTimeResultMovesTheLeaderClear) {
    c9Reset();
    std::vector<TableRowIn> in;
    // Teams 100 and 101 have 30 points, team 102 has 20 - 2 = 18, and so on down to team 119 with
    // 1. Equal goals leave the points alone to order the table, and the first gap is 30 - 18 = 12.
    for (uint16_t t = 0; t < 20; t++) in.push_back({uint16_t(100 + t), uint16_t(t < 2 ? 30 : 20 - t), 10, 10});
    CmtMatchContext c = tableOf(in);
    rankAll(c);
    ASSERT_EQ(c.rows[0].position, 1);
    EXPECT_EQ(c.rows[0].ties, 1) << "level at the top before the match";
    EXPECT_EQ(c.rows[0].gap, 12) << "the shared lead over the third";
    // The leader beats the twentieth; the second draws elsewhere (its result counted as the round's).
    mtMatchSetup.teamId[0] = 100;
    mtMatchSetup.teamId[1] = 119;
    recTeams[0].goals = 2;
    recTeams[1].goals = 0;
    // Added before the update, which ranks the table again. Team 101 then has 31 points against 30
    // + 3 = 33 for the winner, which makes the gap 2; without this point it would be 3.
    cmtContextFindRow(&c, 101)->points += 1;
    EXPECT_EQ(cmtContextTableUpdate(&c), 1);
    EXPECT_EQ(c.rows[0].teamId, 100);
    EXPECT_EQ(c.rows[0].points, 33);
    EXPECT_EQ(c.rows[0].gap, 2) << "its lead over the second";
    EXPECT_EQ(c.rows[0].ties, 0);
    EXPECT_EQ(c.rows[0].played, 1);
    EXPECT_EQ(c.rows[0].goalsFor, 12);
    // Looked up after the update, because a row's address stands for a position in the table and
    // not for a team: sorting can put another team there.
    const CmtTableRow* last = cmtContextFindRow(&c, 119);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->goalsAgainst, 12);
    EXPECT_EQ(last->played, 1);
    EXPECT_EQ(cmtContextFindRow(&c, 999), nullptr);
    c9Reset();
}

// The round's other fixtures at full time: a played one counts both its
// score parts, one still to play leaves the round incomplete, and the walk
// stops at a fixture whose teams the table does not hold.
TEST(CmtLeagueTable, TheRoundsOtherResultsCountWhenPlayed) {
    c9Reset();
    std::vector<TableRowIn> in;
    for (uint16_t t = 0; t < 8; t++) in.push_back({uint16_t(10 + t), 0, 0, 0});
    CmtMatchContext c = tableOf(in);  // 8 rows: the first 3 fixtures are read
    RoundFixtureBlock f{};
    const uint16_t teams[4][2] = {{10, 11}, {12, 13}, {14, 15}, {16, 17}};
    for (int i = 0; i < 4; i++) f.teams[i][0] = teams[i][0], f.teams[i][1] = teams[i][1];
    // A part of 255 adds nothing to the score. Side 0 has 1 + 1 = 2 and side 1 has its first part
    // alone, so team 10 gets three points and team 11 none.
    f.scoreA[0][0] = 1, f.scoreA[0][1] = 1, f.scoreB[0][0] = 1, f.scoreB[0][1] = 255;  // 2-1 after both parts
    f.scoreA[1][0] = 0, f.scoreA[1][1] = 0, f.scoreB[1][0] = 255, f.scoreB[1][1] = 255;
    f.state[2] = 1;  // not played yet
    f.scoreA[3][0] = 5;  // past the fixtures read
    // The test relies on the block being read through this pointer at each walk: the later changes
    // to f take effect without a second call. So f must stay alive while it is set, and the
    // pointer goes back to null before the test ends.
    cmpInterimSetRoundFixtures(&f);
    EXPECT_EQ(cmtContextRoundResults(&c), 1);
    EXPECT_EQ(cmtContextFindRow(&c, 10)->points, 3);
    EXPECT_EQ(cmtContextFindRow(&c, 10)->goalsFor, 2);
    EXPECT_EQ(cmtContextFindRow(&c, 10)->goalsAgainst, 1);
    EXPECT_EQ(cmtContextFindRow(&c, 11)->points, 0);
    EXPECT_EQ(cmtContextFindRow(&c, 11)->played, 1);
    EXPECT_EQ(cmtContextFindRow(&c, 12)->points, 1) << "a draw";
    EXPECT_EQ(cmtContextFindRow(&c, 13)->points, 1);
    EXPECT_EQ(cmtContextFindRow(&c, 14)->played, 0);
    EXPECT_EQ(c.roundComplete, 0) << "one fixture still to play";
    EXPECT_EQ(cmtContextFindRow(&c, 16)->points, 0) << "the fourth fixture is not read";
    f.state[2] = 0;
    // Results are added onto the rows, so each walk gets a fresh table. A second walk over c would
    // count the 2-1 again and bring team 10 to six points.
    CmtMatchContext d = tableOf(in);
    cmtContextRoundResults(&d);
    EXPECT_EQ(d.roundComplete, 1) << "every fixture played";
    for (int side = 0; side < 2; side++) {
        // Side 0 makes the fixture 99 against 11, side 1 makes it 10 against 99, and 11 - side
        // names the opponent that the table does hold. Its played count must stay 0, so neither
        // row may change until both teams are found.
        f.teams[0][side] = 99;  // a team the table does not hold: the walk stops there
        CmtMatchContext e = tableOf(in);
        cmtContextRoundResults(&e);
        EXPECT_EQ(cmtContextFindRow(&e, uint32_t(11 - side))->played, 0) << "side " << side << ": its opponent untouched";
        EXPECT_EQ(cmtContextFindRow(&e, 12)->points, 0) << "side " << side << ": nothing after it";
        EXPECT_EQ(cmtContextFindRow(&e, 12)->played, 0) << "side " << side;
        f.teams[0][side] = uint16_t(10 + side);
    }
    cmpInterimSetRoundFixtures(nullptr);
    CmtMatchContext g = tableOf(in);
    EXPECT_EQ(cmtContextRoundResults(&g), 0);
    EXPECT_EQ(g.roundComplete, 0) << "no fixtures: nothing known of the round";
    c9Reset();
}

TEST(CmtLeagueTable, NoTableOutsideALeagueAndNoUpdateWithoutOne) {
    c9Reset();
    CmtMatchContext c{};
    cmtContextBuild(&c);
    EXPECT_EQ(c.tableValid, 0);
    EXPECT_EQ(c.rowCount, 0);
    EXPECT_EQ(c.rows[CMT_CTX_ROWS - 1].teamId, 0xFFFF) << "every row empty";
    EXPECT_EQ(c.sideRows[1].points, 0xFFFF);
    EXPECT_EQ(c.rows[0].played + c.rows[0].ties + c.rows[0].index, 0) << "an empty row's bytes are 0";
    // Unused rows carry teamId 0xFFFF, so a plain comparison would match the first of them. The
    // lookup has to refuse this id.
    EXPECT_EQ(cmtContextFindRow(&c, 0xFFFF), nullptr) << "an empty row is no team";
    EXPECT_EQ(cmtContextTableUpdate(&c), 0);
    CmtMatchContext big = tableOf({{1, 3, 0, 0}, {2, 2, 0, 0}});
    // Taken at its word, this count would lead the ranking past the end of c.rows. The unfilled
    // rows have 0 points, so team 1 with its 3 still has to come first.
    big.rowCount = 300;  // past the rows held
    EXPECT_EQ(cmtContextTableUpdate(&big), 1);
    EXPECT_EQ(big.rows[0].teamId, 1) << "twenty rows at most are ranked";
    c9Reset();
}

}  // namespace

namespace {

// A knock-out round's class by the teams left, and its stage code by class
// and index (the competition types whose first round is a late stage).
TEST(CmtMatchContextStage, StagesByRoundClassIndexAndType) {
    // The sizes sit on both sides of each step: up to 2 teams give class 1, up to 4 class 2, up to
    // 8 class 3, up to 16 class 4, and 17 or 64 class 5.
    struct ClassCase {
        int teams;
        uint32_t roundClass;
    } const classes[] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {16, 4}, {17, 5}, {64, 5}};
    for (const ClassCase& c : classes) EXPECT_EQ(cmtContextRoundClass(c.teams), c.roundClass) << c.teams << " teams";
    // In class 4, indexes 1 to 4 give stages 1, 3, 4 and 5, while 0 and 5 lie outside the rounds
    // and give 0. Types 8, 10 and 38 turn index 1 of class 3 from stage 1 into 3, but type 9 does
    // not. With special set, both classes tried give 8.
    struct Case {
        uint32_t roundClass;
        int special, index, type;
        uint32_t stage;
    } const cases[] = {
        {1, 0, 0, 0, 5},  {1, 1, 0, 0, 8},  {2, 0, 2, 0, 5},  {2, 0, 1, 0, 1},  {2, 0, 1, 8, 4},
        {2, 0, 0, 0, 0},  {3, 0, 1, 0, 1},  {3, 0, 1, 8, 3},  {3, 0, 1, 10, 3}, {3, 0, 1, 38, 3},
        {3, 0, 1, 9, 1},  {3, 0, 2, 8, 4},  {3, 0, 3, 0, 5},  {3, 0, 4, 0, 0},  {4, 0, 0, 0, 0},
        {4, 0, 1, 0, 1},  {4, 0, 2, 0, 3},  {4, 0, 3, 0, 4},  {4, 0, 4, 0, 5},  {4, 0, 5, 0, 0},
        {5, 0, 0, 0, 0},  {5, 0, 3, 0, 3},  {5, 0, 5, 0, 5},  {5, 0, 6, 0, 0},  {5, 1, 3, 0, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmtContextStageOf(c.roundClass, c.special, c.index, c.type), c.stage)
            << "class " << c.roundClass << " index " << c.index << " type " << c.type << " special " << c.special;
    struct PhraseCase {
        uint32_t stage, roundClass, phrase;
    } const phrases[] = {{0, 4, 0}, {1, 1, 0}, {1, 2, 5}, {1, 3, 4}, {1, 4, 3}, {1, 5, 2}, {2, 4, 3},
                         {3, 4, 4}, {4, 4, 5}, {5, 1, 6}, {8, 3, 7}, {6, 4, 0}};
    for (const PhraseCase& c : phrases)
        EXPECT_EQ(cmtContextStagePhraseOf(c.stage, c.roundClass), c.phrase) << "stage " << c.stage << " class "
                                                                            << c.roundClass;
    // Round class 4 with stage index 3: stage code 4, stage phrase code 5.
    EXPECT_EQ(cmtContextStagePhraseOf(cmtContextStageOf(4, 0, 3, 0), 4), 5u);
}

// Only a knock-out match (kinds 10..12) has a stage: any other is stage 0,
// class 0, whatever the record held; the build clears the player words.
TEST(CmtMatchContextStage, OnlyAKnockOutHasAStage) {
    CmtMatchContext c{};
    for (uint32_t kind : {1u, 6u, 9u, 13u}) {
        c.kind = kind;
        // The 9s are leftovers to be cleared: a function that simply returned for these kinds
        // would leave them standing. The stage is set first because the phrase depends on stage
        // and class.
        c.stage = c.roundClass = c.stagePhrase = 9;
        cmtContextStage(&c);
        cmtContextStagePhrase(&c);
        EXPECT_EQ(c.stage, 0u) << "kind " << kind;
        EXPECT_EQ(c.roundClass, 0u) << "kind " << kind;
        EXPECT_EQ(c.stagePhrase, 0u) << "kind " << kind;
    }
    for (uint32_t kind : {10u, 11u, 12u}) {
        c.kind = kind;
        cmtContextStage(&c);
        EXPECT_EQ(c.roundClass, 1u) << "kind " << kind << ": the stand-in's round has no teams";
        EXPECT_EQ(c.stage, 5u) << "kind " << kind;
    }
    for (auto& side : c.players)
        for (uint32_t& w : side) w = 0xABCD;
    cmtContextClearPlayers(&c);
    for (auto& side : c.players)
        for (uint32_t w : side) ASSERT_EQ(w, 0u);
}

// A side's league run over its earlier legs (1 win, 2 loss, 3 draw).
TEST(CmtMatchContextRuns, WinsDrawsAndLossesOfTheEarlierLegs) {
    // A draw is marked only once the run has a win. Wins after it go to afterDraw and no longer to
    // straight, while wins counts both: 1, 3, 1, 1 gives wins 3, afterDraw 2 and straight 1. A
    // second draw sets afterDraw back to 0, and a loss clears all four.
    struct Case {
        const char* what;
        std::vector<int> results;
        uint8_t draw, wins, afterDraw, straight;
    } const cases[] = {
        {"no legs", {}, 0, 0, 0, 0},
        {"three wins", {1, 1, 1}, 0, 3, 0, 3},
        {"a loss clears the run", {1, 1, 2}, 0, 0, 0, 0},
        {"wins after a loss", {1, 2, 1}, 0, 1, 0, 1},
        {"a draw in a run, then wins", {1, 3, 1, 1}, 1, 3, 2, 1},
        {"a draw before any win marks nothing", {3, 1}, 0, 1, 0, 1},
        {"a second draw clears the wins after the first", {1, 3, 1, 3}, 1, 2, 0, 1},
        {"no result keeps the run", {1, 0, 1}, 0, 2, 0, 2},
    };
    for (const Case& c : cases) {
        uint8_t run[4] = {9, 9, 9, 9};
        // Without legs, data() may be a null pointer, so a count of 0 must not lead to a read. The
        // 9s show that all four bytes are written even then.
        cmtContextRunOf(c.results.data(), int(c.results.size()), run);
        EXPECT_EQ(run[0], c.draw) << c.what;
        EXPECT_EQ(run[1], c.wins) << c.what;
        EXPECT_EQ(run[2], c.afterDraw) << c.what;
        EXPECT_EQ(run[3], c.straight) << c.what;
    }
}

}  // namespace

namespace {

// A league match reads each side's earlier legs: the previous one's result
// and the run they make; any other match has no last leg and no run.
TEST(CmtMatchContextRuns, TheBuildReadsEachSidesEarlierLegs) {
    c9Reset();
    cmpInterimSetMatchdayResult(0, 0, 0);
    mtMatchSetup.teamId[0] = 10;
    mtMatchSetup.teamId[1] = 20;
    // Leg 4 has results too, although only legs 0 to 3 may be read: its loss would clear side 0's
    // run, and its win would raise side 1's from 2 to 3.
    const int side0[] = {1, 3, 1, 1, 2}, side1[] = {2, 1, 1, 3, 1};
    for (int j = 0; j < 5; j++) {
        cmpInterimSetMatchdayResult(10, j, side0[j]);
        cmpInterimSetMatchdayResult(20, j, side1[j]);
    }
    // Replaces the draw of team 20, whose legs now read 2, 1, 1, 7. The unknown result leaves the
    // run alone, hence two wins since the loss and two straight.
    cmpInterimSetMatchdayResult(20, 3, 7);  // not a result: the last leg keeps its word
    CmtMatchContext c{};
    c.kind = CMT_CTX_LEAGUE;
    c.leg = 4;  // legs 0..3 are played
    cmtContextLastLeg(&c);
    EXPECT_EQ(c.lastLeg[0], 1u) << "leg 3 won";
    EXPECT_EQ(c.lastLeg[1], 4u) << "no result in leg 3";
    cmtContextRuns(&c);
    EXPECT_EQ(c.drawInRun[0], 1);
    EXPECT_EQ(c.winsSinceLoss[0], 3);
    EXPECT_EQ(c.winsAfterDraw[0], 2);
    EXPECT_EQ(c.straightWins[0], 1);
    EXPECT_EQ(c.winsSinceLoss[1], 2) << "the loss of leg 0 is before the run";
    EXPECT_EQ(c.straightWins[1], 2);
    c.leg = 0;
    cmtContextLastLeg(&c);
    EXPECT_EQ(c.lastLeg[0], 4u) << "a first leg has no last leg";
    cmtContextRuns(&c);
    EXPECT_EQ(c.winsSinceLoss[0], 0) << "nor a run";
    for (uint32_t kind : {uint32_t(CMT_CTX_FRIENDLY), 7u, uint32_t(CMT_CTX_TIE_TWO_LEGS)}) {
        c.kind = kind;
        c.leg = 4;
        cmtContextLastLeg(&c);
        cmtContextRuns(&c);
        EXPECT_EQ(c.lastLeg[0], 4u) << "kind " << kind;
        EXPECT_EQ(c.winsSinceLoss[0], 0) << "kind " << kind;
    }
    cmpInterimSetMatchdayResult(0, 0, 0);
    c9Reset();
}

// The record getters read the context as its words: the team codes of a side
// or of a person's side, the kind with the stage, the stage phrase, the leg.
TEST(CmtRecordGetters, TheContextsWordsAsTheGettersReadThem) {
    EXPECT_EQ(cmtRecWordIs3(nullptr, 0), 0);
    EXPECT_EQ(cmtRecWord8(nullptr), 0u);
    EXPECT_EQ(cmtRecKind11or12Code5(nullptr), 0);
    EXPECT_EQ(cmtRecSignedByte(nullptr), 0);
    CmtMatchContext c{};
    c.teamCode[0] = 3;
    c.teamCode[1] = 2;
    c.stagePhrase = 6;
    c.leg = 0xFE;
    EXPECT_EQ(cmtRecWordIs3(&c, 0), 1);
    EXPECT_EQ(cmtRecWordIs3(&c, 1), 0);
    EXPECT_EQ(cmtRecWordIs2(&c, 1), 1);
    EXPECT_EQ(cmtRecWordIs2(&c, 0), 0);
    EXPECT_EQ(cmtRecWordIs3(&c, 2), 0) << "no third side";
    c9Reset();
    mtPersons[5].team = 0;
    mtPersons[15].team = 1;
    EXPECT_EQ(cmtRecSideWordIs3(&c, 5), 1) << "person 5 plays for side 0";
    EXPECT_EQ(cmtRecSideWordIs3(&c, 15), 0);
    EXPECT_EQ(cmtRecSideWordIs2(&c, 15), 1) << "person 15 plays for side 1";
    mtPersons[5].team = 1;
    EXPECT_EQ(cmtRecSideWordIs3(&c, 5), 0) << "the side of the record, not of the number";
    c9Reset();
    EXPECT_EQ(cmtRecWord8(&c), 6u);
    EXPECT_EQ(cmtRecSignedByte(&c), -2) << "the leg byte, signed";
    struct Case {
        uint32_t kind, stage;
        int is;
    } const cases[] = {{11, 5, 1}, {12, 5, 1}, {10, 5, 0}, {13, 5, 0}, {11, 4, 0}, {12, 6, 0}};
    for (const Case& k : cases) {
        c.kind = k.kind;
        c.stage = k.stage;
        EXPECT_EQ(cmtRecKind11or12Code5(&c), k.is) << "kind " << k.kind << " stage " << k.stage;
    }
}

TEST(CmtRecordGetters, TheLanguageFilter) {
    // The first argument chooses the question: 1 asks whether the current language is in the list,
    // 0 whether it is absent. The language is global, so the old value is put back at the end.
    const uint32_t saved = cmtSpeechSet;
    cmtSpeechSet = 2;
    EXPECT_EQ(cmtLangIn(1, {0, 2}), 1);
    EXPECT_EQ(cmtLangIn(0, {0, 2}), 0);
    EXPECT_EQ(cmtLangIn(1, {0, 1, 3}), 0);
    EXPECT_EQ(cmtLangIn(0, {0, 1, 3}), 1);
    EXPECT_EQ(cmtLangIn(1, {}), 0);
    cmtSpeechSet = saved;
}

TEST(CmtMatchContextRules, ExtraTimeRuleSecondRuleAndStrengthFromTheMatchSetUp) {
    // The penalties byte decides only for rule 0, between 4 and 3. Rules 1 and 2 give their own
    // number with either value, and rule 3 gives 4 even with penalties set.
    struct Case {
        uint8_t rule, penalties;
        uint32_t code;
    } const cases[] = {{0, 0, 4}, {0, 1, 3}, {1, 0, 1}, {1, 1, 1}, {2, 0, 2}, {2, 1, 2}, {3, 1, 4}};
    for (const Case& c : cases) {
        c9Reset();
        mtSetupByteB = c.rule;
        mtSetupRec4Byte = c.penalties;
        EXPECT_EQ(cmtContextExtraRule(c.rule, c.penalties), c.code) << int(c.rule) << " " << int(c.penalties);
        CmtMatchContext ctx{};
        cmtContextBuild(&ctx);
        EXPECT_EQ(ctx.extraRule, c.code) << "the build reads the set-up's bytes";
    }
    // The class follows own minus other: +9 gives 1, +8 and +5 give 2, +4 to -4 give 3, -5 and -9
    // give 4, -10 gives 5. The steps are not symmetric: 60 against 51 is class 1, but 51 against
    // 60 is class 4. So the other side is checked by swapping the ratings, not by mirroring the
    // class.
    struct Strength {
        uint8_t own, other;
        uint32_t cls;
    } const strengths[] = {{60, 51, 1}, {60, 52, 2}, {60, 55, 2}, {60, 56, 3}, {56, 60, 3},
                           {55, 60, 4}, {51, 60, 4}, {50, 60, 5}, {0, 0, 3}};
    for (const Strength& s : strengths) {
        c9Reset();
        for (int k = 0; k < MT_SIDE_RATINGS; k++) {
            mtSideRatingSummary[0][k] = s.own;
            mtSideRatingSummary[1][k] = s.other;
        }
        // One rating rises by 5 and another falls by 5, so the average stays at own. The condition
        // keeps own - 5 from wrapping around in a uint8_t when own is 0.
        if (s.own >= 5) {  // the average, not one axis
            mtSideRatingSummary[0][2] = uint8_t(s.own + 5);
            mtSideRatingSummary[0][3] = uint8_t(s.own - 5);
        }
        CmtMatchContext ctx{};
        cmtContextBuild(&ctx);
        EXPECT_EQ(ctx.strength[0], s.cls) << int(s.own) << " against " << int(s.other);
        EXPECT_EQ(ctx.strength[1], cmtContextStrengthOf(float(s.other), float(s.own))) << "the other side's own view";
    }
    for (uint8_t extra : {0, 1, 2}) {
        c9Reset();
        mtSetupByteA = extra;
        CmtMatchContext ctx{};
        cmtContextBuild(&ctx);
        EXPECT_EQ(ctx.secondRule, extra ? 1u : 0u) << int(extra);
        EXPECT_EQ(ctx.cup[0] + ctx.cup[1], 0) << "no cup runs";
    }
    c9Reset();
}

}  // namespace
