// The period ends from scripted match state: the period-end watcher's
// report, break and restart, the half-time and full-time reports' condition
// bits, the summary, the sign-off, and the shoot-out's kick cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/period.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/playlog.h"
#include "commentary/shootout.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "database/database.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/actions/basic/penalty.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/setpiece/restart.h"
#include "matchui/matchsides.h"
#include "matchui/pauseflags.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// These groups fill the test phrase table, and said() passes the same list on. Half time is heard
// as 51 and 52, the match's end as 53 and 106, and the shoot-out as 63 to 67.
constexpr uint32_t kGroups[] = {49, 50, 51, 52, 53, 63, 64, 65, 66, 67, 106};
constexpr uint8_t kOutcomeNextPeriod = 5, kOutcomeDecided = 0, kOutcomeShootout = 4;

// One variant set over `words` serves the whole fixture, so a test must call cmtVarInit with the
// right bit count before each builder it checks. The 17 words have room for 544 bits, enough for
// bit 528, the highest one read here.
struct Reports : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    uint32_t words[17] = {};
    CmtVariantSet set{};
    // The reset comes first because everything after it sets up state on top. Some tests call
    // SetUp again inside a loop to start each case from the same point.
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtRandSeed(7);
        cmtTestWorkStart();
        // Persons from 12 up belong to side 1 and those below to side 0, so a keeper numbered 1 is
        // side 0's and one numbered 12 is side 1's.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
        std::memset(recTeams, 0, sizeof recTeams);
        PauseFlags.resultActive = 0;
        sndBreakPhaseSet(0);
        mtShootout = ShootoutState{};
        // 255 stands for a kick with no outcome yet; the kick cycle waits while it reads this.
        mtShootoutResult = 255;
        MatchControlledSides = 1;  // the commentary favours side 0: the report side is 0
        cmtVarInit(&set, CMT_BITS_HALF_TIME, words);
    }
    // The database block pointer goes back to its saved value because the fixture's buffer dies
    // with the test. The queue, scheduler and phrase tables are global and would carry speech into
    // the next test.
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        MatchControlledSides = 0;
        c9Reset();
    }
    // Runs the commentary for n ticks and returns the groups spoken in that time, in order. Calls
    // whose result is dropped are there only to let time pass.
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static bool has(const std::vector<uint32_t>& v, uint32_t g) { return std::find(v.begin(), v.end(), g) != v.end(); }
    // The goals go into both the team records and the standing, so that a builder sees the same
    // score from either source. The standing gets only the goals, not the shoot-out's.
    static void score(int g0, int g1) {
        recTeams[0].goals = uint16_t(g0), recTeams[1].goals = uint16_t(g1);
        const int16_t goals[2] = {int16_t(g0), int16_t(g1)};
        cmtStandingUpdate(&CmtWork.standing, goals, 0);
    }
    // Puts the match into the state in which the watcher takes a period as ended. Nothing is
    // reported until the scheduler next ticks, so a said() call has to follow.
    static void periodEnds(uint8_t outcome) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
        mtSetSeqState(SEQ_2_STEP, 1);
        PeriodEndOutcome = outcome;
    }
    // The links are untyped and known only by position. The first four slots must keep the order
    // play log, goal, context, standing, which the report nodes built below share.
    static CmtNode* watcher() {
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal,   &CmtWork.context, &CmtWork.standing,
                                            &CmtWork.marks,   &CmtWork.keeper, &CmtWork.tally,   &CmtWork.expect};
        return cmtPeriodWatchCreate(links);
    }
    static int live(uint32_t id) {
        int n = 0;
        // The list runs between two sentinels, so the walk starts after the head and stops at the
        // tail. Nodes marked finished can still be linked and aren't counted; the comparison adds
        // 0 or 1.
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next) n += p->id == id && !p->finished;
        return n;
    }
    // A report node with the watcher's links and the full-time locals.
    static CmtNode* reportNode(int side, int cls, uint32_t agg) {
        // The tests call the builders on this node directly, so its step matters only if the
        // scheduler ticks. Local 0 holds the side, local 1 the result class and local 2 the
        // aggregate, where 13 is level and larger values favour the side.
        CmtNode* n = cmtNodeCreate(CMT_NODE_FULL_TIME, cmtReportEnd, CMT_PERIOD_PRIORITY);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal, &CmtWork.context, &CmtWork.standing};
        cmtNodeSetArgs(n, links);
        cmtNodeSetLocal(n, 0, uint32_t(side));
        cmtNodeSetLocal(n, 1, uint32_t(cls));
        cmtNodeSetLocal(n, 2, agg);
        return n;
    }
    // Both ends are included and the bits come out in ascending order, so comparing with a sorted
    // list also fails on a bit that should have stayed clear.
    std::vector<uint32_t> on(uint32_t from, uint32_t to) const {
        std::vector<uint32_t> v;
        for (uint32_t b = from; b <= to; b++)
            if (cmtVarGet(&set, b)) v.push_back(b);
        return v;
    }
};

TEST_F(Reports, TheScoreLineNamesOneBitForEachScoreUpToTen) {
    // The listed bits fit 401 + m * m + 2 * n, plus 1 if side 1 leads, with m the larger score and
    // n the smaller. For 1:2 that is 401 + 4 + 2 + 1 = 408, and for 10:10 it is 401 + 100 + 20 =
    // 521.
    struct Case {
        int g0, g1;
        bool inRange;
        uint32_t bit;
    } const cases[] = {
        {0, 0, true, 401}, {1, 0, true, 402}, {0, 1, true, 403}, {1, 1, true, 404},
        {2, 1, true, 407}, {1, 2, true, 408}, {10, 10, true, 521}, {10, 0, true, 501},
        {11, 0, false, 0}, {0, 11, false, 0},
    };
    for (const Case& c : cases) {
        cmtVarInit(&set, CMT_BITS_HALF_TIME, words);
        score(c.g0, c.g1);
        cmtHtBitsScoreline(&set);
        EXPECT_EQ(cmtVarGet(&set, 400), c.inRange ? 1 : 0) << c.g0 << ":" << c.g1;
        // The range runs on past 521, the bit for 10:10, so a score that spilled over the end of
        // the block would show up here.
        const std::vector<uint32_t> line = on(401, 528);
        if (c.inRange) {
            EXPECT_EQ(line, std::vector<uint32_t>{c.bit}) << c.g0 << ":" << c.g1;
        } else {
            EXPECT_TRUE(line.empty()) << c.g0 << ":" << c.g1;
        }
    }
}

TEST_F(Reports, TheLeaderBitsTakeTheLevelTestBitwiseWithSideZerosGoals) {
    // The level test gives 0 or 1 and is combined bitwise with side 0's goals, so only the lowest
    // bit of the goals counts. At 3:3 that is 1 & 3 = 1, at 2:2 it is 1 & 2 = 0, and at 3:1 it is
    // 0 & 3 = 0.
    struct Case {
        int g0, g1;
        int odd;  // bits 332, 336, 340
    } const cases[] = {{1, 1, 1}, {2, 2, 0}, {3, 3, 1}, {0, 0, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        cmtVarInit(&set, CMT_BITS_HALF_TIME, words);
        score(c.g0, c.g1);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal, &CmtWork.context, &CmtWork.standing};
        CmtNode* n = cmtNodeCreate(CMT_NODE_HALF_TIME, cmtReportEnd, 2);
        cmtNodeSetArgs(n, links);
        cmtHtBitsLeader(n, &set);
        for (uint32_t b : {332u, 336u, 340u}) EXPECT_EQ(cmtVarGet(&set, b), c.odd) << c.g0 << ":" << c.g1 << " bit " << b;
        // Unlike the three bits above, this one is set for every level score, odd or even; bit 351
        // needs 0:0.
        EXPECT_EQ(cmtVarGet(&set, 350), c.g0 == c.g1 ? 1 : 0) << "the leader level";
        EXPECT_EQ(cmtVarGet(&set, 351), c.g0 + c.g1 == 0 ? 1 : 0);
        cmtNodeFinish(n);
    }
}

// The whole half time: the report at the period's end, the break's phases
// following the result screens, then the next kick-off watch.
TEST_F(Reports, HalfTimeReportsThenTheBreakEndsIntoTheNextKickOffWatch) {
    score(2, 1);
    mtPeriod = 0;
    watcher();
    // A few ticks in open play come first, to show that the watcher alone starts no kick-off
    // watch.
    said(3);
    EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 0);
    periodEnds(kOutcomeNextPeriod);
    std::vector<uint32_t> heard = said(2);
    EXPECT_EQ(heard, std::vector<uint32_t>{51}) << "the report at once";
    EXPECT_EQ(cmtStateGet(CMT_STATE_PERIOD_REPORT), 1);
    EXPECT_EQ(sndBreakPhaseGet(), CMT_BREAK_REPORTS);
    heard = said(30);
    EXPECT_EQ(heard, std::vector<uint32_t>{52}) << "then the closing line";
    // The break: the result screens open and close.
    mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
    said(5);
    EXPECT_EQ(sndBreakPhaseGet(), CMT_BREAK_REPORTS) << "waits for the result screens";
    EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 0);
    PauseFlags.resultActive = 1;
    said(1);
    EXPECT_EQ(sndBreakPhaseGet(), CMT_BREAK_RESULT);
    said(5);
    EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 0) << "the screens still show";
    // The screens close, the period advances and the stage changes before a single tick, so the
    // next check covers the three together and not any one of them alone.
    PauseFlags.resultActive = 0;
    mtSetPeriod(1);
    mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD);
    said(1);
    EXPECT_EQ(sndBreakPhaseGet(), CMT_BREAK_OVER);
    EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 0) << "the break ends on the next tick";
    // The phase and the nodes change on separate ticks: the first marks the break as over, and
    // this one clears the report state and creates the kick-off watch.
    said(1);
    EXPECT_EQ(cmtStateGet(CMT_STATE_PERIOD_REPORT), 0);
    EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 1);
    EXPECT_EQ(live(CMT_NODE_SHOOTOUT), 0);
    EXPECT_EQ(live(CMT_NODE_PERIOD_WATCH), 1) << "watching the next period";
}

// After period 1 the shoot-out follows only with extra rule 4 and second rule 1; changing either
// rule, or ending period 0 instead, leads to a kick-off watch. After period 3 it follows even with
// both rules 0.
TEST_F(Reports, ASecondHalfWithTwoPeriodExtraTimeEndsIntoTheShootOut) {
    struct Case {
        uint32_t extraRule, secondRule;
        int period;
        int shootout;
    } const cases[] = {{4, 1, 1, 1}, {4, 0, 1, 0}, {2, 1, 1, 0}, {0, 0, 3, 1}, {4, 1, 0, 0}};
    for (const Case& c : cases) {
        // Each case needs a new scheduler and context, and the rules and period must be set after
        // this call because it resets them. The fixture's own TearDown still runs after the last
        // case, so tearing down twice in a row has to work.
        SetUp();
        CmtWork.context.extraRule = c.extraRule;
        CmtWork.context.secondRule = c.secondRule;
        mtPeriod = uint8_t(c.period);
        watcher();
        periodEnds(kOutcomeShootout);
        said(2);
        mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
        // Setting the phase by hand skips the result screens, so the next tick ends the break and
        // picks what follows.
        sndBreakPhaseSet(CMT_BREAK_OVER);
        said(1);
        EXPECT_EQ(live(CMT_NODE_SHOOTOUT), c.shootout) << "rule " << c.extraRule << "/" << c.secondRule << " period " << c.period;
        // Exactly one of the two nodes may follow a break, so the expected counts add up to 1.
        EXPECT_EQ(live(CMT_NODE_KICKOFF_WATCH), 1 - c.shootout);
        TearDown();
    }
}

TEST_F(Reports, TheMatchsEndMarksAShootOutWinInTheStandingAndCountsTheSquad) {
    mtPeriod = 1;
    // Side 1 wins the kicks 5:3 while the match score stays 1:1. Since score() passes only the
    // goals to the standing, the won and lost marks checked below must come from the watcher's
    // handling of the match's end.
    recTeams[0].shootoutGoals = 3, recTeams[1].shootoutGoals = 5;
    score(1, 1);
    watcher();
    periodEnds(kOutcomeDecided);
    // Forty ticks leave time for both the report and the summary, and for any extra group that
    // should not be spoken.
    const std::vector<uint32_t> heard = said(40);
    EXPECT_EQ(cmtStateGet(CMT_STATE_MATCH_OVER), 1);
    EXPECT_EQ(cmtStandingGetAgg(&CmtWork.standing, 1), uint32_t(CMT_STAND_SHOOTOUT_WON));
    EXPECT_EQ(cmtStandingGetAgg(&CmtWork.standing, 0), uint32_t(CMT_STAND_SHOOTOUT_LOST));
    EXPECT_EQ(cmtSquadStatusCount[0], 11) << "all eleven fit";
    EXPECT_EQ(cmtSquadStatusCount[1], 0);
    EXPECT_EQ(heard, (std::vector<uint32_t>{53, 106})) << "the report, then the summary";
    EXPECT_EQ(live(CMT_NODE_HALF_TIME), 0);
}

TEST_F(Reports, AfterAShootOutTheWinnersAndTheLosersReportsDiffer) {
    recTeams[0].shootoutGoals = 4, recTeams[1].shootoutGoals = 2;
    // The records stay at 4:2 and the side stays 0 in both cases, so the difference comes from the
    // aggregate alone. Each of the loser's bits is the one just after the winner's, such as 13 and
    // 14 or 28 and 29.
    struct Case {
        uint32_t agg;
        std::vector<uint32_t> set;  // among the winner's and loser's bits
    } const cases[] = {
        {CMT_STAND_SHOOTOUT_WON, {13, 16, 20, 23, 28}},
        {CMT_STAND_SHOOTOUT_LOST, {14, 17, 21, 24, 29}},
    };
    for (const Case& c : cases) {
        cmtVarInit(&set, CMT_BITS_FULL_TIME, words);
        CmtNode* n = reportNode(0, 6, c.agg);
        // Both builders write into one set with no cmtVarInit between them, so the checks below
        // see the bits of the two together.
        cmtFtBitsResult(n, &set);
        cmtFtBitsCompetition(n, &set);
        std::vector<uint32_t> got;
        for (uint32_t b : {13u, 14u, 16u, 17u, 20u, 21u, 23u, 24u, 28u, 29u})
            if (cmtVarGet(&set, b)) got.push_back(b);
        EXPECT_EQ(got, c.set) << "aggregate " << c.agg;
        EXPECT_EQ(cmtVarGet(&set, 10), 1) << "a shoot-out was played";
        EXPECT_EQ(cmtVarGet(&set, 104), 1);
        EXPECT_EQ(cmtVarGet(&set, 139), 1);
        cmtNodeFinish(n);
    }
}

TEST_F(Reports, TheScoreLineIsSpokenOnlyForAPlainResult) {
    // The first case passes, and each later one breaks a single condition: more than ten goals for
    // side 0, more than ten for side 1, a forced result, or kind 9.
    struct Case {
        int g0, g1;
        uint8_t forced;
        uint32_t kind;
        int ok;
    } const cases[] = {
        {2, 1, 0, 6, 1}, {11, 0, 0, 6, 0}, {0, 11, 0, 6, 0}, {2, 1, 1, 6, 0}, {2, 1, 0, 9, 0},
    };
    for (const Case& c : cases) {
        score(c.g0, c.g1);
        mtForcedResultFlag = c.forced;
        CmtWork.context.kind = c.kind;
        // cmtFtBitsResult leaves this global behind and isn't called here, so the value is set by
        // hand to keep an earlier report from deciding the case.
        cmtFtDecisiveExtraTime = 0;
        cmtVarInit(&set, CMT_BITS_FULL_TIME, words);
        CmtNode* n = reportNode(0, 6, 13);
        cmtFtBitsCompetition(n, &set);
        EXPECT_EQ(cmtFtScorelineOk(), c.ok) << c.g0 << ":" << c.g1 << " forced " << int(c.forced);
        EXPECT_EQ(cmtVarGet(&set, 32), c.ok);
        EXPECT_EQ(cmtVarGet(&set, 3), 0) << "bit 3 is the result builder's";
        cmtNodeFinish(n);
    }
    mtForcedResultFlag = 0;
}

TEST_F(Reports, ExtraTimeDecidesWhenItsRuleIsTwoAndTheAggregateIsClear) {
    // An aggregate is clear when it lies at least 3 from the level 13: 16 and 10 decide, while 15
    // and 11, only 2 away, don't. The ended period must also be 2 or 3 and the rule exactly 2.
    struct Case {
        uint32_t rule;
        uint8_t period;
        uint32_t agg;
        uint32_t decisive;
    } const cases[] = {
        {2, 2, 16, 1}, {2, 3, 10, 1}, {2, 2, 15, 0}, {2, 2, 11, 0}, {2, 1, 16, 0}, {1, 2, 16, 0},
    };
    for (const Case& c : cases) {
        CmtWork.context.extraRule = c.rule;
        cmtEndedPeriod = c.period;
        cmtVarInit(&set, CMT_BITS_FULL_TIME, words);
        CmtNode* n = reportNode(0, 6, c.agg);
        cmtFtBitsResult(n, &set);
        EXPECT_EQ(cmtFtDecisiveExtraTime, c.decisive) << "rule " << c.rule << " period " << int(c.period) << " agg " << c.agg;
        EXPECT_EQ(cmtVarGet(&set, 22), int(c.decisive));
        EXPECT_EQ(cmtVarGet(&set, 11), int(c.decisive)) << "no golden goal";
        cmtNodeFinish(n);
    }
    // The last builder call leaves its answer in this global, so it is cleared for whatever reads
    // it next.
    cmtFtDecisiveExtraTime = 0;
}

// The bits depend on two rows: `rows` holds the table as it is now and `sideRows` the side's row
// from before. The case variable is `k` because `c` already names the context.
TEST_F(Reports, TheTableBitsFollowTheSidesNewPosition) {
    CmtMatchContext& c = CmtWork.context;
    c.kind = CMT_CTX_LEAGUE;
    c.leg = 4;
    c.roundComplete = 1;
    c.rowCount = 1;
    c.rows[0] = CmtTableRow{};
    // The row carries side 0's team id so that it counts as the reported side's row in the table.
    c.rows[0].teamId = uint16_t(cmtMvTeamId(0));
    c.rows[0].ties = 1;
    c.rows[0].gap = 2;
    // Position and movement give separate bits. Position 3 sets 13 in both of its cases, with 14
    // added for the climb from 5 and 15 for staying put, while falling from 1 to 2 leaves only the
    // position's bit 10.
    struct Case {
        uint16_t before, now;
        std::vector<uint32_t> bits;  // among 7..39
    } const cases[] = {
        {5, 3, {13, 14}},  // up from 5th to 3rd: position 3 and up, not the same
        {3, 3, {13, 15}},  // held: the same position and gap
        {1, 2, {10}},      // down: neither up nor the same
        {8, 6, {}},        // a position with no bits
        {19, 20, {37}},
    };
    for (const Case& k : cases) {
        c.rows[0].position = k.now;
        c.sideRows[0].position = k.before;
        // The gap equals the one in the current row, so in the 3 to 3 case both the position and
        // the gap are unchanged, which bit 15 requires.
        c.sideRows[0].gap = 2;
        cmtVarInit(&set, CMT_BITS_SUMMARY, words);
        CmtNode* n = reportNode(0, 6, 13);
        cmtPmBitsTable(n, &set);
        EXPECT_EQ(on(7, 39), k.bits) << k.before << " to " << k.now;
        EXPECT_EQ(cmtVarGet(&set, 6), 1) << "a points gap";
        EXPECT_EQ(cmtVarGet(&set, 5), 1) << "class 6 is not a won final";
        cmtNodeFinish(n);
    }
    // Only this flag changes while the last case's row stays in place, so the empty set is due to
    // the unfinished round and not to missing data.
    c.roundComplete = 0;
    cmtVarInit(&set, CMT_BITS_SUMMARY, words);
    CmtNode* n = reportNode(0, 6, 13);
    cmtPmBitsTable(n, &set);
    EXPECT_TRUE(on(0, 60).empty()) << "the round is not complete: no table bits";
}

TEST_F(Reports, TheShootOutModeLeavesTheResultBitsOfTheSummaryEmpty) {
    score(2, 0);
    // The score of 2:0 and the aggregate of 16 are the same in both passes, so the game mode is
    // all that can empty the range.
    for (uint32_t mode : {0u, 7u}) {
        mtGameModeWord = mode;
        cmtVarInit(&set, CMT_BITS_SUMMARY, words);
        CmtNode* n = reportNode(0, 6, 16);
        cmtPmBitsResult(n, &set);
        if (mode == 7) {
            EXPECT_TRUE(on(71, 161).empty());
        } else {
            EXPECT_EQ(cmtVarGet(&set, 71), 1);
            EXPECT_EQ(cmtVarGet(&set, 78), 1) << "side 0 won";
            EXPECT_EQ(cmtVarGet(&set, 82), 1) << "A above 13";
        }
        cmtNodeFinish(n);
    }
    // The mode is a global that other builders read as well, so it goes back to 0 for the tests
    // that follow.
    mtGameModeWord = 0;
}

TEST_F(Reports, AForcedResultLeavesTheCupAndModeBitsOutAndSetsBit76) {
    for (uint8_t forced : {uint8_t(0), uint8_t(1)}) {
        mtForcedResultFlag = forced;
        cmtVarInit(&set, CMT_BITS_SUMMARY, words);
        CmtNode* n = reportNode(0, 6, 16);
        // The three builders share one set. Bit 76 comes from the result, 194 from the cup and 204
        // from the mode builder, so one pass shows which of them react to the flag.
        cmtPmBitsResult(n, &set);
        cmtPmBitsCup(n, &set);
        cmtPmBitsMode(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 76), forced) << "forced " << int(forced);
        EXPECT_EQ(cmtVarGet(&set, 194), forced ? 0 : 1);
        EXPECT_EQ(cmtVarGet(&set, 204), forced ? 0 : 1);
        cmtNodeFinish(n);
    }
    mtForcedResultFlag = 0;
}

// Groups 54, 123 and 125 are not in the phrase sets of languages 0..4.
TEST_F(Reports, TheSignOffIsSilentInLanguagesZeroToFourButRunsToItsEnd) {
    for (uint32_t language = 0; language <= 4; language++) {
        cmtSpeechSet = language;
        CmtNode* n = reportNode(0, 6, 13);
        // Replacing the step starts the sign-off directly, without playing a report first.
        n->step = cmtSignOffWait;
        EXPECT_EQ(n->step, cmtSignOffWait);
        EXPECT_TRUE(said(12).empty()) << "language " << language;
        // Silence alone could also mean a node stuck in its first step, so the node must be gone
        // as well.
        EXPECT_EQ(live(CMT_NODE_FULL_TIME), 0) << "language " << language << ": the steps ran to the end";
        // The scheduler is emptied and set up again on the same pool, so each language starts with
        // no nodes left from the one before.
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
    }
}

// Each builder's whole condition set for two half-time and full-time
// situations, bit by bit as the builders' rules give them: 2:1 for the
// favoured side 0 at the break of a friendly, and 1:1 for side 1 after the
// first period of extra time in a tie with a carried result.
TEST_F(Reports, TheReportBuildersSetExactlyTheirRulesBits) {
    typedef void (*Builder)(const CmtNode*, CmtVariantSet*);
    // `bits` is the size of the whole set the builder writes to, and each list must name every bit
    // expected in it, in ascending order.
    struct Row {
        const char* name;
        Builder build;
        uint32_t bits;
        std::vector<uint32_t> a, b;  // scenario A, scenario B
    };
    const Row rows[] = {
        {"period", cmtHtBitsPeriod, CMT_BITS_HALF_TIME, {2}, {4, 6, 8, 12}},
        {"main", cmtHtBitsMain, CMT_BITS_HALF_TIME,
         {15, 21, 29, 32, 39, 68, 75, 76, 89, 92, 124, 147, 153, 172, 177, 179, 180, 190, 355, 373},
         {16, 21, 29, 39, 49, 50, 65, 75, 76, 92, 105, 114, 124, 139, 159, 164, 173, 178, 179, 183, 190, 373}},
        {"extra time", cmtHtBitsExtraTime, CMT_BITS_HALF_TIME, {207, 208, 209, 220, 223, 230, 237},
         {203, 207, 208, 209, 213, 220, 228, 230, 237}},
        {"possession", cmtHtBitsPossession, CMT_BITS_HALF_TIME, {243, 244, 245, 259, 274, 287, 288, 303},
         {244, 245, 268, 283, 287, 297, 313}},
        {"leader", cmtHtBitsLeader, CMT_BITS_HALF_TIME,
         {318, 319, 325, 326, 327, 328, 329, 333, 337, 341, 343, 345, 346, 352},
         {319, 320, 322, 325, 326, 327, 328, 329, 331, 332, 336, 340, 350, 352}},
        {"full-time result", cmtFtBitsResult, CMT_BITS_FULL_TIME, {1, 4, 5, 7, 9, 13, 16, 18, 20, 23, 26, 27, 28, 30},
         {1, 2, 4, 5, 7, 8, 15, 18, 26, 27, 30}},
        {"full-time competition", cmtFtBitsCompetition, CMT_BITS_FULL_TIME, {},
         {0, 32, 33, 38, 44, 45, 61, 62, 64, 65, 69, 72, 77, 78, 91, 97, 98, 105, 107, 112, 113, 118, 125, 131, 140, 142}},
        {"summary result", cmtPmBitsResult, CMT_BITS_SUMMARY, {}, {71, 72, 73, 77, 81, 85, 89, 115, 149, 159, 161, 255}},
        {"summary mode", cmtPmBitsMode, CMT_BITS_SUMMARY, {}, {204, 205, 206, 207, 209, 211, 216, 221, 224, 227, 231, 233}},
        {"summary cup", cmtPmBitsCup, CMT_BITS_SUMMARY, {}, {191, 194, 195, 196, 199, 200}},
        {"summary own", cmtPmBitsOwn, CMT_BITS_SUMMARY, {}, {}},
    };
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal, &CmtWork.context, &CmtWork.standing};
    for (int scenario = 0; scenario < 2; scenario++) {
        // The second scenario would otherwise inherit the goal minutes, context and squad counts
        // of the first.
        SetUp();
        CmtNode* n = cmtNodeCreate(CMT_NODE_HALF_TIME, cmtReportEnd, 2);
        cmtNodeSetArgs(n, links);
        if (scenario == 0) {
            score(2, 1);
            CmtWork.goal.side = 0;
            CmtWork.goal.minutes[0][0] = 38, CmtWork.goal.minutes[1][0] = 44;
            cmtNodeSetLocal(n, 0, 0), cmtNodeSetLocal(n, 1, 6), cmtNodeSetLocal(n, 2, 16);
        } else {
            MatchControlledSides = 2;  // the favoured side is 1
            CmtMatchContext& c = CmtWork.context;
            c.kind = CMT_CTX_TIE_CARRIED, c.extraRule = 2, c.secondRule = 1, c.stage = 5, c.stagePhrase = 4, c.compId = 20;
            c.sideStatus[1] = 12;
            // The standing is reset for side 1 and the tie's kind before the score goes in; the
            // other order would wipe the 1:1. The fields set by hand further down come after both
            // for the same reason.
            cmtStandingReset(&CmtWork.standing, 1, int(c.kind));
            score(1, 1);
            CmtWork.standing.noGoal[0] = CmtWork.standing.noGoal[1] = 0;
            CmtWork.goal.side = 1, CmtWork.goal.prevSide = 0;
            CmtWork.goal.minutes[0][0] = 30, CmtWork.goal.minutes[1][0] = 100;
            CmtWork.goal.ownGoalScored[1] = 1;
            cmtNodeSetLocal(n, 0, 1), cmtNodeSetLocal(n, 1, 1), cmtNodeSetLocal(n, 2, 13);
            cmtSquadStatusCount[0] = cmtSquadStatusCount[1] = 0;
        }
        // Periods count from 0, so 0 is the first half and 2 the first period of extra time.
        cmtEndedPeriod = uint8_t(scenario == 0 ? 0 : 2);
        for (const Row& r : rows) {
            // Scenario A checks only the half-time builders and the full-time result. The empty
            // `a` lists of the other rows are therefore never compared, whereas the empty `b` list
            // of "summary own" is and demands that no bit be set.
            if (scenario == 0 && r.bits != CMT_BITS_HALF_TIME && r.build != cmtFtBitsResult) continue;
            cmtVarInit(&set, r.bits, words);
            r.build(n, &set);
            // The whole set is compared, so an extra bit fails as surely as a lost one. Indexing
            // the literal \"AB\" prints the scenario's letter.
            EXPECT_EQ(on(0, r.bits - 1), scenario == 0 ? r.a : r.b) << r.name << ", scenario " << "AB"[scenario];
        }
        cmtNodeFinish(n);
    }
}

// The kick cycle's condition sets for side 1's second kick (2:1 down, its
// first kick saved), placed on one side and missed with the keeper last on
// the ball.
TEST_F(Reports, TheShootOutBuildersSetExactlyTheirRulesBits) {
    // Three kicks are already taken, by sides 0, 1 and 0, so the next is side 1's second. The
    // keeper, person 1, matches the last toucher set below, which makes this kick a save.
    mtShootout.kickCount = 3, mtShootout.kicker = 5, mtShootout.keeper = 1, mtShootout.sceneFlag = 1;
    penaltyAimCode = 2;
    mtShootoutResult = 0;
    recTeams[0].shootoutGoals = 2, recTeams[1].shootoutGoals = 1;
    CmtNode* k = cmtNodeCreate(CMT_NODE_SHOOTOUT, cmtShootoutResult, 3);
    // Side 1's earlier kick is stored as class 1, the class that cmtShootoutClass gives a save.
    cmtNodeSetLocal(k, CMT_SO_LOCAL_CLASS0 + 1, 1);
    cmtShootoutLastOutcome = 0, cmtShootoutLastToucher = 1;
    struct Row {
        const char* name;
        void (*build)(CmtNode*, CmtVariantSet*);
        uint32_t bits;
        std::vector<uint32_t> on;
    } const rows[] = {
        {"run-up", cmtShootoutRunUpBits, 23, {4, 11, 12}},
        {"result", [](CmtNode* n, CmtVariantSet* s) { cmtShootoutResultBits(n, s); }, 39, {8, 9, 11, 26, 28, 29, 31}},
        {"score", [](CmtNode* n, CmtVariantSet* s) { cmtShootoutScoreBits(n, s); }, 35, {4, 14, 16, 17, 25, 27}},
    };
    // The score row includes bits 4 and 16, the same pair that the score step's own test expects
    // for a saved kick.
    for (const Row& r : rows) {
        cmtVarInit(&set, r.bits, words);
        r.build(k, &set);
        EXPECT_EQ(on(0, r.bits - 1), r.on) << r.name;
    }
}

TEST_F(Reports, KickZonesFromTheDirectionByte) {
    // The bytes 32, 64, 96, 128 and 192 have zones of their own; the others tried, 0, 48 and 255,
    // share zone 1 with 16.
    struct Case {
        uint8_t direction;
        int zone;
    } const cases[] = {{16, 1}, {32, 2}, {64, 4}, {96, 5}, {128, 0}, {192, 3}, {48, 1}, {0, 1}, {255, 1}};
    for (const Case& c : cases) EXPECT_EQ(cmtKickZone(c.direction), c.zone) << int(c.direction);
    // A result matches the zone at the other end of its group of three: 0 goes with 2 and 3 with
    // 5, in both directions. Equal numbers such as 2 and 2 don't match.
    struct Match {
        uint8_t result;
        int zone, match;
    } const matches[] = {{0, 2, 1}, {3, 5, 1}, {2, 0, 1}, {5, 3, 1}, {0, 0, 0}, {2, 2, 0}, {1, 2, 0}, {4, 0, 0}};
    for (const Match& m : matches) EXPECT_EQ(cmtKickZoneMatch(m.result, m.zone), m.match) << int(m.result) << "/" << m.zone;
}

TEST_F(Reports, TheScoreStepTellsASaveFromAMissAndAGoal) {
    mtShootout.keeper = 12;
    // The last toucher matters only when the kick failed: with outcome 1 the class is 3 even
    // though the keeper, 12, touched the ball last. A toucher of 255 isn't the keeper, so it
    // counts as a miss.
    struct Case {
        uint8_t outcome, toucher;
        uint32_t cls;
        std::vector<uint32_t> bits;  // among 3, 4, 5, 16, 23
    } const cases[] = {
        {0, 12, 1, {4, 16}},  // the keeper was last to touch it: saved
        {0, 9, 2, {23}},      // missed
        {0, 255, 2, {23}},
        {1, 12, 3, {3, 5}},   // scored
    };
    for (const Case& c : cases) {
        cmtShootoutLastOutcome = c.outcome;
        cmtShootoutLastToucher = c.toucher;
        EXPECT_EQ(cmtShootoutClass(), c.cls) << int(c.outcome) << " " << int(c.toucher);
        cmtVarInit(&set, 35, words);
        CmtNode* n = cmtNodeCreate(CMT_NODE_SHOOTOUT, cmtShootoutScore, 3);
        cmtShootoutScoreBits(n, &set);
        std::vector<uint32_t> got;
        for (uint32_t b : {3u, 4u, 5u, 16u, 23u})
            if (cmtVarGet(&set, b)) got.push_back(b);
        EXPECT_EQ(got, c.bits) << int(c.outcome) << " " << int(c.toucher);
        cmtNodeFinish(n);
    }
}

// The shoot-out's cycle from its start: group 63 once, then for each kick
// 64, 65, 66 and 67, the score step skipped after the deciding kick.
TEST_F(Reports, TheShootOutCallsEveryKickAndNotTheScoreAfterTheDecidingOne) {
    mtGameModeWord = 7;
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    mtShootout.ready = 1;
    CmtNode* n = cmtShootoutStart(&CmtWork.context);
    EXPECT_TRUE(said(29).empty()) << "30 ticks' delay";
    EXPECT_EQ(said(2), std::vector<uint32_t>{63});
    std::vector<uint32_t> heard = said(3);
    EXPECT_TRUE(heard.empty()) << "waits for the kick's step";
    // The cycle has two gates. Step 4 releases groups 64 and 65, and then nothing more is said
    // until mtShootoutResult stops being 255.
    mtSetSeqState(SEQ_2_STEP, 4);
    EXPECT_EQ(said(4), (std::vector<uint32_t>{64, 65})) << "then waits for the outcome";
    mtShootoutResult = 1;
    // The goal must be in the records before the next tick, because the score call that follows
    // the result reads them.
    recTeams[0].shootoutGoals = 1;
    EXPECT_EQ(said(3), (std::vector<uint32_t>{66, 67}));
    said(3);
    EXPECT_EQ(n->step, cmtShootoutNextKick) << "until the next kick is pending";
    // The deciding kick: kick 10 of 10, 5:4 with side 1 to kick.
    mtShootoutResult = 255;
    // The result went back to 255 first, so the new kick can't be taken as already settled by the
    // last one. A count of 9 makes this the tenth kick, side 1's fifth.
    mtShootout.kickCount = 9;
    EXPECT_EQ(said(4), (std::vector<uint32_t>{64, 65}));
    recTeams[0].shootoutGoals = 5, recTeams[1].shootoutGoals = 3;
    mtShootoutResult = 0;
    // Six ticks are twice what 66 and 67 took after the first kick, so the missing 67 has been
    // skipped and isn't just late.
    EXPECT_EQ(said(6), std::vector<uint32_t>{66});
    EXPECT_EQ(live(CMT_NODE_SHOOTOUT), 0) << "decided";
    (void)n;
    mtGameModeWord = 0;
}

}  // namespace
