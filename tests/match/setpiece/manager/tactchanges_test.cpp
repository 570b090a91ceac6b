// The computer manager's tactical changes: the play statistics, changes of
// players in poor form where the side or its opponent is weak, and the
// attacking and defensive shapes on the working copy.
#include <gtest/gtest.h>

#include <cstring>

#include "support/records.h"
#include "support/clock.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/tactics/teamruns.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/formation.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/tactmode.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamroutines.h"
#include "support/managedside.h"

namespace {

constexpr int kSide = 1;
// Keeper; a back four (8, 1, 7, 9); wide and central midfielders; two strikers.
const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
// Bench: keeper, centre back, centre midfielder, striker, side back.
const uint8_t kBenchKinds[5] = {0, 3, 7, 12, 4};

// A seed whose first draw of 0..99 passes every chance of the modes (below
// 60) or fails every one (95 or more).
uint32_t seedWhoseFirstDraw(bool passes) {
    for (uint32_t s = 1;; s++) {
        mtSetRandomSeed(s);
        const int d = mtRandom(100);
        if (passes ? d < 60 : d >= 95) return s;
    }
}
// The seed word after n draws from seed.
uint32_t seedAfter(uint32_t seed, int n) {
    mtSetRandomSeed(seed);
    for (int i = 0; i < n; i++) mtRandom(100);
    return mtGetRandomSeed();
}

RecRunReport play(uint8_t kind, uint8_t changes, uint8_t c2, uint8_t c3, uint8_t c4, uint8_t c5) {
    RecRunReport r = {};
    r.endKind = kind;
    r.playerChanges = changes;
    r.startCol = c2, r.startRow = c3, r.endCol = c4, r.endRow = c5;
    return r;
}
void logPlay(int team, const RecRunReport& r) { recTestAddRun(team, r); }

struct TacticalChanges : ::testing::Test {
    uint8_t style[16];
    void SetUp() override {
        mtSquadReset();
        mtTeamBlockReset();
        mtCfgReset();
        mtCfgSetByte3(16);
        mtSubsLimit = 3;
        plPadControlReset();
        teamMainPad[0] = teamMainPad[1] = 255;
        mtGameModeWord = 0;
        mtPeriod = 1;
        mtClockRunning = 1;
        mtFramesPerSecond = 60;
        recStatsInit();
        std::memset(recKickoffCodes, 0, sizeof recKickoffCodes);
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        for (SquadAbsenceState& a : mtSquadAbsence) a = SquadAbsenceState{};
        std::memset(style, 2, sizeof style);
        mtSetSideTacticRecord(kSide, style);
        c9FillManagedSide(kSide, kCodes, kBenchKinds);
        std::memcpy(recKickoffCodes[kSide], kCodes, 11);
        setMatchMinute(60);
        std::memset(tmCpu, 0, sizeof tmCpu);
        tmCpuReset();
    }
    void TearDown() override {
        recStatsInit();
        setMatchMinute(0);
    }
    static SquadParamRecord& sq(int slot) { return *mtSquadRecord(kSide, uint32_t(slot)); }
    static const SubstitutionEntry& entry(int i) { return mtTeamBlock[kSide].subs[i]; }
    static const CpuTeamManagerRecord& work() { return tmCpu[kSide]; }
    static int kindAt(int p) { return mtSlotToPositionKind(work().workCode[p]); }
    static int lineCount(int line) {
        int n = 0;
        for (int p = 1; p <= 10; p++) n += mtSlotToLine(work().workCode[p]) == line ? 1 : 0;
        return n;
    }
};

TEST_F(TacticalChanges, PlayStatsCountTheWeightedPlaysIntoTheirGrid) {
    logPlay(kSide, play(2, 3, 1, 2, 7, 5));   // group A at [1][2]
    logPlay(kSide, play(33, 2, 1, 2, 0, 0));  // group A again
    logPlay(kSide, play(7, 2, 0, 0, 7, 5));   // group B at [7][5]
    logPlay(kSide, play(4, 0, 0, 0, 3, 1));   // kind 4 counts without changes
    logPlay(kSide, play(5, 1, 0, 0, 3, 1));   // and kind 5
    logPlay(kSide, play(7, 1, 0, 0, 6, 0));   // one change: not counted
    logPlay(kSide, play(34, 5, 0, 0, 6, 0));  // kinds 34 and 48 never count
    logPlay(kSide, play(48, 5, 0, 0, 6, 0));
    logPlay(kSide, play(9, 2, 0, 0, 8, 6));   // a zone off the grid counts the play only
    logPlay(kSide ^ 1, play(9, 4, 0, 0, 6, 0));
    uint8_t st[TM_PLAY_STATS_BYTES];
    std::memset(st, 0xee, sizeof st);
    tmCpuPlayStats(kSide, st);
    EXPECT_EQ(st[0], 2);
    EXPECT_EQ(st[1], 4);
    int sumA = 0, sumB = 0;
    for (int i = 0; i < 48; i++) sumA += st[TM_PLAY_GRID_A + i], sumB += st[TM_PLAY_GRID_B + i];
    EXPECT_EQ(sumA, 2);
    EXPECT_EQ(sumB, 3) << "the off-grid play adds to no cell";
    EXPECT_EQ(st[TM_PLAY_GRID_A + 1 * 6 + 2], 2);
    EXPECT_EQ(st[TM_PLAY_GRID_B + 7 * 6 + 5], 1);
    EXPECT_EQ(st[TM_PLAY_GRID_B + 3 * 6 + 1], 2);
    EXPECT_EQ(st[TM_PLAY_GRID_B + 6 * 6 + 0], 0) << "the other team's play is not read";
}

// Losing the ball deep: the midfielder at -20 goes, one at -19 stays; the
// bench midfielder comes on.
TEST_F(TacticalChanges, AttackingChangeReplacesTheMidfielderInPoorForm) {
    struct Case {
        int form;
        int result;
    } cases[] = {{-19, 0}, {-20, 1}, {-60, 1}};
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < 4; i++) logPlay(kSide, play(7, 2, 0, 0, 2, 2));
        logPlay(kSide, play(2, 2, 5, 2, 0, 0));
        recTestSetStatus(kSide, 6, int8_t(c.form));
        recTestSetStatus(kSide, 7, int8_t(c.form + 1));  // less poor: not chosen
        const uint32_t seed = seedWhoseFirstDraw(true);
        mtSetRandomSeed(seed);
        EXPECT_EQ(tmCpuAttackSubs(style, kSide), c.result) << c.form;
        EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, 1)) << "one draw: the chance of a change";
        EXPECT_EQ(mtSubsPending[kSide], c.result) << c.form;
        if (c.result) {
            EXPECT_EQ(entry(0).out, 6);
            EXPECT_EQ(entry(0).in, 13) << "the bench midfielder";
        }
    }
}

TEST_F(TacticalChanges, AttackingChangeOnTheFlankWhereTheBallIsLost) {
    struct Case {
        int leftLosses, rightLosses;
        uint8_t out;
        const char* what;
    } cases[] = {
        {4, 0, 5, "left: the poorer of codes 8 and 15"},
        {0, 4, 8, "right: code 16"},
        {3, 3, 5, "equal flanks read as the left"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Losses high up the pitch (rows 4..7) so that the midfield rule stays out.
        for (int i = 0; i < c.leftLosses; i++) logPlay(kSide, play(7, 2, 0, 0, 6, 0));
        for (int i = 0; i < c.rightLosses; i++) logPlay(kSide, play(7, 2, 0, 0, 6, 5));
        for (int i = 0; i < 4; i++) logPlay(kSide, play(2, 2, 0, 0, 0, 0));
        // Weak as well as out of form, so that a bench player is worth the change.
        for (int slot : {1, 5, 8}) c9MakePlayer(sq(slot).ability, mtSlotToPositionKind(kCodes[slot]), 10);
        recTestSetStatus(kSide, 1, -25);
        recTestSetStatus(kSide, 5, -30);
        recTestSetStatus(kSide, 8, -30);
        mtSetRandomSeed(seedWhoseFirstDraw(true));
        EXPECT_EQ(tmCpuAttackSubs(style, kSide), 1) << c.what;
        EXPECT_EQ(entry(0).out, c.out) << c.what;
    }
}

TEST_F(TacticalChanges, ForwardsAreChangedOnlyOnceTheRecordsCountAPeriod) {
    recTestSetStatus(kSide, 10, -40);
    for (uint8_t quarter : {0, 2}) {
        SetUp();
        recTestSetStatus(kSide, 10, -40);
        recHeader.quarterIndex = quarter;
        mtSetRandomSeed(seedWhoseFirstDraw(true));
        EXPECT_EQ(tmCpuAttackSubs(style, kSide), quarter ? 1 : 0) << int(quarter);
        if (quarter) {
            EXPECT_EQ(entry(0).out, 10);
            EXPECT_EQ(entry(0).in, 14) << "the bench striker";
        }
    }
}

TEST_F(TacticalChanges, NoChangeWhenTheChanceFailsOrNothingMayBeSpent) {
    recTestSetStatus(kSide, 10, -40);
    recHeader.quarterIndex = 1;
    const uint32_t seed = seedWhoseFirstDraw(false);
    mtSetRandomSeed(seed);
    EXPECT_EQ(tmCpuAttackSubs(style, kSide), 0);
    EXPECT_EQ(tmCpuDefenceSubs(style, kSide), 0);
    EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, 2));
    EXPECT_EQ(mtSubsPending[kSide], 0);
}

// The opponent keeps the ball best down the side's left (zone 3): its
// players there at 80 % stamina or less and in poor form go, the poorest by
// form times the weight of their code first, while the substitutions left
// exceed those kept back (minute 60 at level 2 keeps one back).
TEST_F(TacticalChanges, DefensiveChangeWhereTheOpponentIsStrong) {
    struct Case {
        uint32_t stamina8;
        uint8_t outs[2];
        int count;
    } cases[] = {
        {8000, {8, 4}, 2},  // -100 and -40 go; -30 is kept back
        {8001, {4, 7}, 2},  // fresher than 80 %: not considered
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < 3; i++) logPlay(kSide ^ 1, play(2, 2, 4, 0, 0, 0));
        logPlay(kSide ^ 1, play(7, 2, 0, 0, 4, 3));  // elsewhere it loses the ball
        logPlay(kSide ^ 1, play(7, 2, 0, 0, 4, 1));
        logPlay(kSide ^ 1, play(7, 2, 0, 0, 4, 5));
        sq(8).stamina = c.stamina8;  // code 16 weighs 2; weak, so the bench is worth it
        c9MakePlayer(sq(8).ability, 6, 10);
        recTestSetStatus(kSide, 8, -50);
        sq(4).stamina = 8000;  // code 9 weighs 2: exactly 80 % still counts
        c9MakePlayer(sq(4).ability, 4, 10);
        recTestSetStatus(kSide, 4, -20);
        sq(7).stamina = 8000;  // code 21 weighs 1
        recTestSetStatus(kSide, 7, -30);
        sq(2).stamina = 5000;  // code 1 weighs nothing in this zone
        recTestSetStatus(kSide, 2, -70);
        mtSetRandomSeed(seedWhoseFirstDraw(true));
        EXPECT_EQ(tmCpuDefenceSubs(style, kSide), 1);
        ASSERT_EQ(mtSubsPending[kSide], c.count) << c.stamina8;
        for (int i = 0; i < c.count; i++) EXPECT_EQ(entry(i).out, c.outs[i]) << c.stamina8 << " entry " << i;
    }
}

// The chance of a shape change rises with the substitution level.
TEST_F(TacticalChanges, ShapeChangeChanceBySubstitutionLevel) {
    struct Case {
        uint8_t level;
        int drawFrom, drawTo;
        int result;
    } cases[] = {{0, 59, 59, 1}, {0, 60, 69, 0}, {1, 60, 69, 1}, {4, 94, 94, 1}, {4, 95, 95, 0}, {9, 95, 95, 0}};
    c9MakePlayer(sq(2).ability, 3, 20);
    for (const Case& c : cases) {
        SetUp();
        c9MakePlayer(sq(2).ability, 3, 20);
        style[6] = c.level;
        uint32_t seed = 1;
        for (;; seed++) {
            mtSetRandomSeed(seed);
            const int d = mtRandom(100);
            if (d >= c.drawFrom && d <= c.drawTo) break;
        }
        mtSetRandomSeed(seed);
        EXPECT_EQ(tmCpuAttackShape(style, kSide), c.result) << int(c.level) << " draw " << c.drawFrom;
    }
}

// A back four becomes a back three and its weakest centre moves up front; not
// a natural forward, he makes way for the bench striker.
TEST_F(TacticalChanges, AttackingShapeGoesToThreeAtTheBack) {
    c9MakePlayer(sq(2).ability, 3, 20);
    const uint32_t seed = seedWhoseFirstDraw(true);
    mtSetRandomSeed(seed);
    ASSERT_EQ(tmCpuAttackShape(style, kSide), 1);
    EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, 1));
    EXPECT_EQ(kindAt(2), 12) << "the weak centre back's place is a striker's";
    EXPECT_EQ(lineCount(1), 3);
    EXPECT_EQ(lineCount(3), 3);
    const uint8_t backs[3][3] = {{1, 1, 32}, {3, 3, 52}, {4, 7, 72}};
    for (const auto& b : backs) {
        EXPECT_EQ(work().workCode[b[0]], b[1]) << int(b[0]);
        EXPECT_EQ(work().workY[b[0] - 1], b[2]) << int(b[0]);
        EXPECT_LE(work().workX[b[0] - 1], 9);
    }
    EXPECT_EQ(entry(0).out, 2);
    EXPECT_EQ(entry(0).in, 14) << "the bench striker";
    EXPECT_EQ(work().shapeChanged, 1u);
}

TEST_F(TacticalChanges, ShapesStopWhenTheLinesAlreadyMovedOrTheChanceFails) {
    struct Case {
        int kickoffPos, kickoffCode;  // the one place the side kicked off in another code
        bool passes;
        bool attackStops, defenceStops;
        int attackDraws, defenceDraws;
        const char* what;
    } cases[] = {
        {1, 8, false, true, true, 1, 1, "the chance fails"},
        {10, 21, true, true, false, 0, 1, "one forward more than at kick-off"},
        {2, 17, true, false, true, 1, 0, "one defender more than at kick-off"},
        {6, 36, true, false, true, 1, 0, "one forward fewer than at kick-off"},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 2; mode++) {
            SetUp();
            recKickoffCodes[kSide][c.kickoffPos] = uint8_t(c.kickoffCode);
            const uint32_t seed = seedWhoseFirstDraw(c.passes);
            mtSetRandomSeed(seed);
            const int r = mode == 0 ? tmCpuAttackShape(style, kSide) : tmCpuDefenceShape(style, kSide);
            EXPECT_EQ(mtGetRandomSeed(), seedAfter(seed, mode == 0 ? c.attackDraws : c.defenceDraws)) << c.what;
            if (mode == 0 ? c.attackStops : c.defenceStops) {
                EXPECT_EQ(r, 0) << c.what << " mode " << mode;
                EXPECT_EQ(std::memcmp(work().workCode, kCodes, 11), 0) << c.what << " mode " << mode;
                EXPECT_EQ(mtSubsPending[kSide], 0) << c.what << " mode " << mode;
            } else {
                EXPECT_EQ(r, 1) << c.what << " mode " << mode;
            }
        }
    }
}

// With a back four and two wide midfielders the defensive shape drops the
// weaker striker into the centre of midfield.
TEST_F(TacticalChanges, DefensiveShapeDropsAStrikerIntoMidfield) {
    c9MakePlayer(sq(9).ability, 12, 30);
    mtSetRandomSeed(seedWhoseFirstDraw(true));
    ASSERT_EQ(tmCpuDefenceShape(style, kSide), 1);
    EXPECT_EQ(lineCount(3), 1);
    EXPECT_EQ(lineCount(2), 5);
    EXPECT_EQ(kindAt(9), 5) << "the weaker striker's place is a holding midfielder's";
    EXPECT_EQ(work().shapeChanged, 1u);
}

// Wide midfielders behind a back three become full backs; the three centre
// backs spread to 32, 52 and 72.
TEST_F(TacticalChanges, DefensiveShapeTurnsWideMidfieldersIntoFullBacks) {
    const uint8_t codes[11] = {0, 1, 3, 7, 15, 12, 17, 21, 16, 36, 40};
    uint8_t* slot = tmActiveStrategySlot(kSide);
    std::memcpy(slot + TM_SLOT_CODE, codes, 11);
    std::memcpy(recKickoffCodes[kSide], codes, 11);
    for (int s = 0; s < 11; s++) c9MakePlayer(sq(s).ability, mtSlotToPositionKind(codes[s]), 50);
    tmCpuSnapshot(kSide);
    mtSetRandomSeed(seedWhoseFirstDraw(true));
    ASSERT_EQ(tmCpuDefenceShape(style, kSide), 1);
    EXPECT_EQ(work().workCode[4], 8);
    EXPECT_EQ(work().workY[3], 19) << "three centre backs: the full back stays wide";
    EXPECT_EQ(work().workX[3], 11);
    EXPECT_EQ(work().workInstr[4], 1);
    EXPECT_EQ(work().workCode[8], 9);
    EXPECT_EQ(work().workY[7], 85);
    const uint8_t backs[3][3] = {{1, 1, 32}, {2, 3, 52}, {3, 7, 72}};
    for (const auto& b : backs) {
        EXPECT_EQ(work().workCode[b[0]], b[1]) << int(b[0]);
        EXPECT_EQ(work().workY[b[0] - 1], b[2]) << int(b[0]);
    }
    EXPECT_EQ(lineCount(1), 5);
}

// Behind only two centre backs the full backs cannot be made: the wingers
// turned so far go back and nothing is planned.
TEST_F(TacticalChanges, DefensiveShapeWithTwoCentreBacksLeavesTheShape) {
    const uint8_t codes[11] = {0, 1, 7, 15, 12, 17, 21, 16, 24, 36, 40};
    std::memcpy(tmActiveStrategySlot(kSide) + TM_SLOT_CODE, codes, 11);
    std::memcpy(recKickoffCodes[kSide], codes, 11);
    tmCpuSnapshot(kSide);
    mtSetRandomSeed(seedWhoseFirstDraw(true));
    EXPECT_EQ(tmCpuDefenceShape(style, kSide), 0);
    EXPECT_EQ(std::memcmp(work().workCode, codes, 11), 0);
    EXPECT_EQ(mtSubsPending[kSide], 0);
}

// A seed whose first n draws of 0..99 all pass the modes' chances.
uint32_t seedWhoseFirstDrawsPass(int n) {
    for (uint32_t s = 1;; s++) {
        mtSetRandomSeed(s);
        bool pass = true;
        for (int i = 0; i < n; i++) pass = pass && mtRandom(100) < 60;
        if (pass) return s;
    }
}

// The manager's whole planning pass at a fresh minute of the match, by the
// score, the minute, one centre midfielder's stamina and the form of one
// striker: which change it makes. The style has defence level 4 (a lead in
// the last ten minutes takes the defensive shape) and substitution level 4
// (the fatigue chance is 100; minute row 70, 60, 55, ... keeps two of three
// substitutions back at minute 60 and none at 85); care level 2 takes off a
// player at 29 % stamina or less.
TEST_F(TacticalChanges, ManagerCasesByScoreMinuteAndFatigue) {
    constexpr int kNone = 255;
    struct Case {
        const char* what;
        int own, opp, minute;
        uint8_t period;
        uint32_t midStamina;  // of 10000
        int8_t strikerForm;   // status byte of striker slot 10
        int planned, out, in;
        bool shape;           // the working shape drops a striker into midfield
    } cases[] = {
        {"level at 60, all fresh", 0, 0, 60, 1, 10000, 0, 0, kNone, kNone, false},
        {"level at 60, a spent midfielder", 0, 0, 60, 1, 2000, 0, 1, 7, 13, false},
        {"level at 60, at 30 % he stays", 0, 0, 60, 1, 3000, 0, 0, kNone, kNone, false},
        {"level at 60, at 29 % he goes", 0, 0, 60, 1, 2900, 0, 1, 7, 13, false},
        {"first half at 40, spent: every substitution is kept back", 0, 0, 40, 0, 2000, 0, 0, kNone, kNone, false},
        {"level at 50, striker out of form: too early to chase", 0, 0, 50, 1, 10000, -40, 0, kNone, kNone, false},
        {"level at 60, striker out of form: attacking change", 0, 0, 60, 1, 10000, -40, 1, 10, 14, false},
        {"level at 65, striker out of form: attacking change", 0, 0, 65, 1, 10000, -40, 1, 10, 14, false},
        {"a goal down at 50: too early", 0, 1, 50, 1, 10000, -40, 0, kNone, kNone, false},
        {"a goal down at 65, striker out of form", 0, 1, 65, 1, 10000, -40, 1, 10, 14, false},
        {"a lead at 70: nothing to defend yet", 1, 0, 70, 1, 10000, 0, 0, kNone, kNone, false},
        // The striker dropped into midfield makes way for the bench midfielder.
        {"a lead at 85: the defensive shape", 1, 0, 85, 1, 10000, 0, 1, 10, 13, true},
        // The shape takes the bench midfielder first; nobody left on the
        // bench beats the spent one.
        {"a lead at 85 and a spent midfielder", 1, 0, 85, 1, 2000, 0, 1, 10, 13, true},
    };
    const uint32_t seed = seedWhoseFirstDrawsPass(3);
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        style[1] = 4;
        style[6] = 4;
        mtSetSideTacticRecord(kSide, style);
        recHeader.quarterIndex = c.period ? 2 : 1;
        recGetTeamRecord(kSide)->goals = uint16_t(c.own);
        recGetTeamRecord(kSide ^ 1)->goals = uint16_t(c.opp);
        mtPeriod = c.period;
        setMatchMinute(c.minute);
        sq(7).stamina = c.midStamina;
        recTestSetStatus(kSide, 10, c.strikerForm);
        tmCpu[kSide].lastMinute = 0;
        mtSetRandomSeed(seed);
        EXPECT_EQ(tmCpuMinuteCheck(style, kSide), c.planned);
        EXPECT_EQ(mtSubsPending[kSide], c.out == kNone ? 0 : 1);
        if (c.out != kNone) {
            EXPECT_EQ(entry(0).out, c.out);
            EXPECT_EQ(entry(0).in, c.in);
        }
        EXPECT_EQ(tmCpu[kSide].changeMinute, c.planned ? uint32_t(c.minute) : 0u);
        EXPECT_EQ(lineCount(3), c.shape ? 1 : 2) << "strikers";
        EXPECT_EQ(lineCount(2), c.shape ? 5 : 4) << "midfielders";
        EXPECT_EQ(lineCount(1), 4) << "the back four stays";
        EXPECT_EQ(work().shapeChanged, c.shape ? 1u : 0u);
    }
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
}

TEST_F(TacticalChanges, RecodingAndLineCounts) {
    EXPECT_EQ(tmCpuRecodePosition(kSide, 9, 12), 0) << "already a striker";
    EXPECT_EQ(tmCpuRecodePosition(kSide, 0, 5), 0) << "the keeper's place has no code family";
    EXPECT_EQ(tmCpuLineCountDiff(kSide, 3), 0);
    ASSERT_EQ(tmCpuRecodePosition(kSide, 6, 12), 1);
    EXPECT_EQ(kindAt(6), 12);
    EXPECT_EQ(tmCpuLineCountDiff(kSide, 3), 1);
    EXPECT_EQ(tmCpuLineCountDiff(kSide, 2), -1);
    tmCpuSetWorkPosition(kSide, 3, 1, 44);
    EXPECT_EQ(work().workCode[3], 1);
    EXPECT_EQ(work().workY[2], 44);
    EXPECT_EQ(work().workX[2], 9) << "x capped at 9";
    EXPECT_EQ(work().workFlags[3], 0);
}

}  // namespace
