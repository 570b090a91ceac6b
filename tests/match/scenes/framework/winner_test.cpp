// The tie's winner under the one-leg and two-leg rules, whether the period
// ends the match, and the period-end outcome code.
#include <gtest/gtest.h>

#include "match/camera/camera.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/matchoptions.h"
#include "match/core/sidecfg.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/restart.h"
#include "matchui/matchsides.h"

namespace {

struct Score {
    uint8_t goals[2];
    uint8_t shootout[2];
};

// Holds the team records, options, forced result and leg configuration at a neutral start for the
// winner and outcome rules, which read them as globals. Table tests run many cases inside one
// test, so they call clear() again for each case; SetUp alone would let goals and options leak
// from one row into the next.
class SceneWinner : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        recResetTeamRecords();
        mtForcedResultFlag = mtForcedWinner = 0;
        ExtraPeriodOption = ShootoutOption = ExtraHalfDecideOption = 0;
        MatchControlledSides = 0;
        mtPeriod = 0;
        // Takes back a two-leg setup, so that mtMatchWinnerSide follows the one-leg rule again.
        mtCfgReset();
    }
    // Adds to the counts instead of setting them, so it relies on a clear() beforehand.
    static void shootout(int g0, int g1) {
        for (int i = 0; i < g0; i++) recGetTeamRecord(0)->shootoutGoals++;
        for (int i = 0; i < g1; i++) recGetTeamRecord(1)->shootoutGoals++;
    }
};

TEST_F(SceneWinner, OneLegGoalsThenShootout) {
    struct Case { uint8_t g0, g1; int s0, s1; int want; };
    // A winner of 2 means level. The last row shows that penalties count only after a draw: at 2-1
    // side 0 wins despite 0-5 in the shoot-out.
    const Case kCases[] = {{2, 1, 0, 0, 0}, {0, 3, 0, 0, 1}, {1, 1, 5, 4, 0}, {1, 1, 3, 4, 1}, {1, 1, 0, 0, 2}, {2, 1, 0, 5, 0}};
    for (const Case& k : kCases) {
        clear();
        recGetTeamRecord(0)->goals = k.g0;
        recGetTeamRecord(1)->goals = k.g1;
        shootout(k.s0, k.s1);
        // The casts make the uint8_t goals print as numbers and not as characters.
        EXPECT_EQ(mtOneLegWinner(), k.want) << int(k.g0) << "-" << int(k.g1) << " pens " << k.s0 << "-" << k.s1;
        EXPECT_EQ(mtMatchWinnerSide(), k.want);
    }
}

TEST_F(SceneWinner, TwoLegAggregateAwayGoalsExtraTimeShootout) {
    struct Case { const char* what; uint8_t b0, b1; uint8_t p0[4], p1[4]; int away; int s0, s1; int want; };
    // Side 0 played the first leg away. In "aggregate lead" the totals are 0+3 against 1+1, so
    // side 0 wins 3-2 before away goals are looked at; counting side 1's away goal double from the
    // outset would make it 3-3. In "extra time counts once" all four periods are summed: 1+2
    // against 1+3, so side 1 wins.
    const Case kCases[] = {
        {"1-2 away then 2-1: level with away goals", 1, 2, {2, 0, 0, 0}, {1, 0, 0, 0}, 1, 0, 0, 2},
        {"1-2 away then 2-1: level without", 1, 2, {2, 0, 0, 0}, {1, 0, 0, 0}, 0, 0, 0, 2},
        {"2-0 then 0-2 with away goals: 4-4 level", 2, 0, {0, 0, 0, 0}, {1, 1, 0, 0}, 1, 0, 0, 2},
        {"1-1 then 0-0 with away goals: side 0", 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 0, 0, 0},
        {"1-1 then 0-0 without: level", 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 2},
        {"aggregate lead", 0, 1, {3, 0, 0, 0}, {0, 1, 0, 0}, 1, 0, 0, 0},
        {"extra time decides", 1, 2, {2, 0, 0, 1}, {1, 0, 0, 0}, 0, 0, 0, 0},
        {"extra time counts once", 1, 1, {0, 1, 1, 0}, {1, 0, 0, 2}, 0, 0, 0, 1},
        {"shoot-out decides", 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 3, 4, 1},
    };
    for (const Case& k : kCases) {
        clear();
        // The first leg's goals go in with side 1's before side 0's.
        mtCfgInitTwoLeg(1, 1, k.b1, k.b0, k.away);
        // Only the goals by period are filled in; the goals field stays 0, so the two-leg rule has
        // to add up the periods itself.
        for (int p = 0; p < 4; p++) {
            recGetTeamRecord(0)->periodGoals[p] = k.p0[p];
            recGetTeamRecord(1)->periodGoals[p] = k.p1[p];
        }
        shootout(k.s0, k.s1);
        EXPECT_EQ(mtTwoLegWinner(), k.want) << k.what;
        EXPECT_EQ(mtMatchWinnerSide(), k.want) << k.what;
    }
}

TEST_F(SceneWinner, ForcedResultWinsEveryRule) {
    // Side 0 leads by both the total and the period goals, so either rule would name it if the
    // forced result were ignored.
    recGetTeamRecord(0)->goals = 3;
    recGetTeamRecord(0)->periodGoals[0] = 3;
    mtForcedResultFlag = 1;
    // The value reads inverted: 0 makes side 1 the winner, and 1 makes side 0 the winner.
    mtForcedWinner = 0;
    EXPECT_EQ(mtOneLegWinner(), 1);
    EXPECT_EQ(mtTwoLegWinner(), 1);
    EXPECT_EQ(mtMatchIsDecided(), 1);  // in the first half too
    mtForcedWinner = 1;
    EXPECT_EQ(mtOneLegWinner(), 0);
    EXPECT_EQ(mtTwoLegWinner(), 0);
}

TEST_F(SceneWinner, DecidedAndOutcomeByPeriod) {
    struct Case { const char* what; uint8_t period; uint8_t g0, g1; uint8_t extra, pens, half; uint8_t sides; int decided, outcome; };
    // With a winner, the outcome depends on the sides byte: with byte 2, side 1 winning gives 0
    // and side 0 winning gives 1; with byte 3, side 1 winning gives 2. Without one, 6 leads to
    // extra time, 4 to the shoot-out and 3 ends level. A lead at half of extra time gives 5 unless
    // ExtraHalfDecideOption is on.
    const Case kCases[] = {
        {"first half", 0, 1, 0, 0, 0, 0, 0, 0, 5},
        {"normal time, a lead", 1, 1, 0, 1, 1, 0, 0, 1, 0},
        {"normal time, level, extra time on", 1, 1, 1, 1, 0, 0, 0, 0, 6},
        {"normal time, level, only the shoot-out", 1, 1, 1, 0, 1, 0, 0, 0, 4},
        {"normal time, level, nothing after", 1, 1, 1, 0, 0, 0, 0, 1, 3},
        {"half of extra time, lead, no decision there", 2, 2, 1, 1, 1, 0, 0, 0, 5},
        {"half of extra time, lead, decision on", 2, 2, 1, 1, 1, 1, 0, 1, 0},
        {"end of extra time, level, shoot-out", 3, 1, 1, 1, 1, 0, 0, 0, 4},
        {"end of extra time, level, no shoot-out", 3, 1, 1, 1, 0, 0, 0, 1, 3},
        {"shoot-out period", 4, 1, 1, 1, 1, 0, 0, 1, 3},
        {"side 0 wins, sides byte 2", 1, 1, 0, 0, 0, 0, 2, 1, 1},
        {"side 1 wins, sides byte 2", 1, 0, 1, 0, 0, 0, 2, 1, 0},
        {"side 1 wins, sides byte 1", 1, 0, 1, 0, 0, 0, 1, 1, 1},
        {"side 1 wins, sides byte 3", 1, 0, 1, 0, 0, 0, 3, 1, 2},
        {"period past the table", 9, 1, 0, 0, 0, 0, 0, 0, 4},
    };
    for (const Case& k : kCases) {
        clear();
        mtPeriod = k.period;
        recGetTeamRecord(0)->goals = k.g0;
        recGetTeamRecord(1)->goals = k.g1;
        ExtraPeriodOption = k.extra;
        ShootoutOption = k.pens;
        ExtraHalfDecideOption = k.half;
        MatchControlledSides = k.sides;
        EXPECT_EQ(mtMatchIsDecided(), k.decided) << k.what;
        EXPECT_EQ(mtPeriodEndOutcome(), k.outcome) << k.what;
    }
}

}  // namespace
