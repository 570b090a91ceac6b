// The computer side's team manager: injury and fatigue substitutions within
// the limits, the queue's refusals, publishing and withdrawing a plan.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/formation.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/manager.h"
#include "match/setpiece/manager/subquery.h"
#include "match/setpiece/manager/tactmode.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamroutines.h"
#include "support/managedside.h"

namespace {

constexpr int kSide = 1;
const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
// Bench: keeper, centre back, centre midfielder, striker, side back.
const uint8_t kBenchKinds[5] = {0, 3, 7, 12, 4};

struct Manager : ::testing::Test {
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
        setMatchMinute(60);
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        for (SquadAbsenceState& a : mtSquadAbsence) a = SquadAbsenceState{};
        std::memset(style, 2, sizeof style);
        mtSetSideTacticRecord(kSide, style);
        mtSetRandomSeed(12345);
        c9FillManagedSide(kSide, kCodes, kBenchKinds);
        // The period started at 45: minute 60 is a fresh minute.
        setMatchMinute(45);
        std::memset(tmCpu, 0, sizeof tmCpu);
        tmCpuReset();
        setMatchMinute(60);
    }
    static SquadParamRecord& sq(int slot) { return *mtSquadRecord(kSide, uint32_t(slot)); }
    static const SubstitutionEntry& entry(int i) { return mtTeamBlock[kSide].subs[i]; }
    void injure(int slot, int cls, int minute) {
        // 15 days is a short absence, 324 days a long one.
        static const AbsenceRecord kByClass[3] = {{0, 0, 0, 0}, {4, 2, 4, 0}, {5, 5, 5, 0}};
        SquadAbsenceState* a = mtAbsenceOf(&sq(slot));
        a->absence = kByClass[cls];
        a->injuryMinute = uint8_t(minute);
    }
    void TearDown() override {
        setMatchMinute(0);  // a match later in this process starts at minute 0, 0-0
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        std::memset(tmCpu, 0, sizeof tmCpu);  // nor with this side's manager record
        teamMainPad[0] = teamMainPad[1] = 255;  // nor with a pad leading either side
    }
};

TEST_F(Manager, InjuredPlayerIsReplacedOnlyAfterFiveMinutes) {
    struct Case {
        int injuryMinute;
        int planned;
    } cases[] = {{50, 1}, {55, 1}, {56, 0}, {60, 0}};
    for (const Case& c : cases) {
        SetUp();
        injure(9, 2, c.injuryMinute);
        EXPECT_EQ(tmCpuMinuteCheck(style, kSide), c.planned) << c.injuryMinute;
        EXPECT_EQ(mtSubsPending[kSide], c.planned) << c.injuryMinute;
        if (!c.planned) continue;
        EXPECT_EQ(entry(0).out, 9);
        EXPECT_EQ(entry(0).in, 14) << "the bench striker";
        EXPECT_EQ(tmCpu[kSide].changeMinute, 60u);
        // The other striker is as good at 36 as the newcomer: the double move
        // is worth exactly the direct one, so nobody changes places.
        EXPECT_EQ(tmCpu[kSide].workRoster[9], 9);
        EXPECT_EQ(tmCpu[kSide].workRoster[10], 10);
    }
}

// A midfielder who is a natural striker moves up for the injured striker and
// the bench's best midfielder takes his place.
TEST_F(Manager, DoubleMoveWhenStrictlyBetter) {
    c9MakePlayer(sq(6).ability, 12, 100);
    c9MakePlayer(sq(13).ability, 7, 100);
    injure(9, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    EXPECT_EQ(entry(0).out, 9);
    EXPECT_EQ(entry(0).in, 13) << "the midfielder comes on";
    EXPECT_EQ(tmCpu[kSide].workRoster[9], 6) << "the striker-midfielder moves up";
    EXPECT_EQ(tmCpu[kSide].workRoster[6], 9) << "the newcomer takes his place at publishing";
    tmCpuCommit(kSide);
    EXPECT_EQ(mtTeamBlock[kSide].roster[9], 6);
    EXPECT_EQ(tmCpu[kSide].workRoster[6], 13);
}

TEST_F(Manager, NoSubstitutionWithoutBenchOrLimitOrForAPadSide) {
    struct Case {
        const char* what;
        void (*setup)();
    } cases[] = {
        {"a squad of eleven", [] { mtCfgSetByte3(11); }},
        {"all substitutions made", [] { mtSubsDone[kSide] = 3; }},
        {"a pad steers the side", [] { teamMainPad[kSide] = 0; }},
        {"game mode five", [] { mtGameModeWord = 5; }},
        {"every bench player used", [] {
             for (int s = 11; s < 16; s++) sq(s).substituted = 1;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        injure(9, 2, 40);
        EXPECT_EQ(tmCpuMinuteCheck(style, kSide), 0) << c.what;
        EXPECT_EQ(mtSubsPending[kSide], 0) << c.what;
        EXPECT_EQ(entry(mtSubsDone[kSide] % 7).in, 255) << c.what;
    }
}

TEST_F(Manager, MinuteCheckRunsOncePerMinute) {
    EXPECT_EQ(tmCpuMinuteCheck(style, kSide), 0) << "nothing to do at 60";
    injure(9, 2, 40);
    EXPECT_EQ(tmCpuMinuteCheck(style, kSide), 0) << "minute 60 was checked";
    EXPECT_EQ(mtSubsPending[kSide], 0);
    setMatchMinute(61);
    EXPECT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    EXPECT_EQ(mtSubsPending[kSide], 1);
}

TEST_F(Manager, TiredPlayerIsReplacedInTheSecondHalf) {
    style[6] = 4;  // substitution level 4: the fatigue chance is 100
    mtSetSideTacticRecord(kSide, style);
    setMatchMinute(80);
    sq(7).stamina = 2000;  // 20 %: under the threshold 29 of care level 2
    struct Case {
        uint8_t period;
        uint32_t stamina;
        int planned;
    } cases[] = {{1, 2000, 1}, {0, 2000, 0}, {1, 3000, 0}};
    for (const Case& c : cases) {
        sq(7).stamina = c.stamina;
        mtPeriod = c.period;
        tmCpuClearPending(kSide);
        tmCpu[kSide].lastMinute = 0;
        EXPECT_EQ(tmCpuMinuteCheck(style, kSide), c.planned) << int(c.period) << " " << c.stamina;
        EXPECT_EQ(mtSubsPending[kSide], c.planned);
        if (!c.planned) continue;
        EXPECT_EQ(entry(0).out, 7);
        EXPECT_EQ(entry(0).in, 13) << "the bench midfielder";
        EXPECT_EQ(tmCpu[kSide].changeInterval, 3u);
    }
}

// Stamina percent = now / (maximum / 100). A squad whose maximum is below 100
// (an edited or generated one) has no percent step: its player counts as
// fresh, and the fatigue planning neither traps nor takes him off.
TEST_F(Manager, StaminaPercentWithoutAPercentStepCountsAsFresh) {
    struct Case {
        const char* what;
        uint32_t max, now;
        int want;
    } cases[] = {
        {"a fifth left", 10000, 2000, 20},
        {"whole", 10000, 10000, 100},
        {"integer step: 9999 / 99", 9999, 4950, 50},
        {"maximum 200, step 2", 200, 100, 50},
        {"maximum 100, step 1", 100, 37, 37},
        {"maximum 99: no step", 99, 10, 100},
        {"maximum 0", 0, 0, 100},
        {"maximum 0 with stamina left", 0, 5000, 100},
    };
    for (const Case& c : cases) {
        sq(7).maxStamina = c.max;
        sq(7).stamina = c.now;
        EXPECT_EQ(tmCpuStaminaPercent(kSide, 7), c.want) << c.what;
    }
    // The tired midfielder of a zero-maximum squad stays on.
    style[6] = 4;
    mtSetSideTacticRecord(kSide, style);
    setMatchMinute(80);
    for (int s = 0; s < 32; s++) sq(s).maxStamina = 0, sq(s).stamina = 0;
    tmCpu[kSide].lastMinute = 0;
    tmCpuMinuteCheck(style, kSide);
    EXPECT_EQ(mtSubsPending[kSide], 0);
}

TEST_F(Manager, QueueRefusals) {
    struct Case {
        const char* what;
        uint8_t out, in;
        void (*setup)();
        int want;
    } cases[] = {
        {"a plain substitution", 9, 14, [] {}, 1},
        {"limit reached", 9, 14, [] { mtSubsDone[kSide] = 2, mtSubsPending[kSide] = 1; }, 0},
        {"incoming player on the pitch", 9, 8, [] {}, 0},
        {"outgoing player on the bench", 12, 14, [] {}, 0},
        {"incoming player outside the squad", 9, 20, [] {}, 0},
        {"slot past the squad", 9, 40, [] {}, 0},
        {"dismissed player cannot be taken off", 9, 14, [] { sq(9).redCard = 1; }, 0},
        {"two cautions", 9, 14, [] { sq(9).yellowCards = 2; }, 0},
        {"bench-locked", 9, 14, [] { sq(14).benchLocked = 1; }, 0},
        {"restricted in for a free player at the limit", 9, 14,
         [] { sq(14).restricted = 1, sq(2).restricted = 1, mtCfgSetByte4(1); }, 0},
        {"restricted in below the limit", 9, 14,
         [] { sq(14).restricted = 1, sq(2).restricted = 1, mtCfgSetByte4(2); }, 1},
        {"restricted for restricted at the limit", 9, 14,
         [] { sq(14).restricted = 1, sq(9).restricted = 1, mtCfgSetByte4(1); }, 1},
        // The team block holds seven entries whatever limit the match sets.
        {"seven entries used under a limit of ten", 9, 14,
         [] { mtSubsLimit = 10, mtSubsDone[kSide] = 5, mtSubsPending[kSide] = 2; }, 0},
        {"six entries used under a limit of ten", 9, 14,
         [] { mtSubsLimit = 10, mtSubsDone[kSide] = 5, mtSubsPending[kSide] = 1; }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        const int open = mtSubsPending[kSide];
        const int at = mtSubsDone[kSide] + open;
        EXPECT_EQ(tmCpuQueueSubstitution(kSide, c.out, c.in), c.want) << c.what;
        EXPECT_EQ(mtSubsPending[kSide], open + c.want) << c.what;
        EXPECT_EQ(tmCpu[kSide].plannedCount, c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(entry(at).in, c.in) << c.what << ": written at done + open";
        }
        mtSubsLimit = 3;
    }
    // A queued pair is no longer eligible for a second entry.
    SetUp();
    ASSERT_EQ(tmCpuQueueSubstitution(kSide, 9, 14), 1);
    EXPECT_EQ(tmCpuQueueSubstitution(kSide, 10, 14), 0);
    EXPECT_EQ(tmCpuQueueSubstitution(kSide, 9, 13), 0);
}

TEST_F(Manager, CommitPublishesAndAWithdrawnEntryRollsBack) {
    injure(9, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    tmCpuCommit(kSide);
    EXPECT_EQ(tmCpu[kSide].changeMinute, 0u);
    EXPECT_EQ(mtSubsPending[kSide], 1) << "the entry stays open for the match core";
    EXPECT_EQ(tmCpuSnapshotUnchanged(kSide), 1);
    EXPECT_EQ(tmCpu[kSide].workRoster[9], 14) << "the working copy has the newcomer in place";

    // Somebody else cleared the entry before the plan was published.
    SetUp();
    injure(9, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    mtTeamBlock[kSide].subs[0].in = 13;
    tmCpuCommit(kSide);
    EXPECT_EQ(tmCpu[kSide].changeMinute, 0u);
    EXPECT_EQ(tmCpu[kSide].plannedCount, 0);
    EXPECT_EQ(mtTeamBlock[kSide].subs[0].in, 13) << "a foreign entry is left alone";
    EXPECT_EQ(mtSubsPending[kSide], 1);

    // Rolling back frees the planned entries and closes up the list.
    SetUp();
    injure(9, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    tmCpuRollBack(kSide);
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(entry(0).in, 255);
    EXPECT_EQ(entry(0).out, 255);
}

TEST_F(Manager, UserEditOfTheShapeWithdrawsThePlan) {
    injure(9, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    tmCpuSyncAfterEdit(kSide);
    EXPECT_EQ(tmCpu[kSide].changeMinute, 60u) << "nothing changed: the plan stays";
    tmActiveStrategySlot(kSide)[TM_SLOT_Y + 3] = 99;
    tmCpuSyncAfterEdit(kSide);
    EXPECT_EQ(tmCpu[kSide].changeMinute, 0u);
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(tmCpuSnapshotUnchanged(kSide), 1) << "a fresh snapshot";
}

TEST_F(Manager, BestForKindSkipsPlayersWhoCannotPlay) {
    c9SetValue(sq(6).ability, 4, 0, 120);
    const int best = tmCpuBestForKind(kSide, 4);
    EXPECT_GE(best, 0);
    EXPECT_LE(best, 10);
    sq(uint8_t(best)).unavailable = 1;
    EXPECT_NE(tmCpuBestForKind(kSide, 4), best);
    for (int s = 0; s < 11; s++) sq(s).usable = 0;
    EXPECT_EQ(tmCpuBestForKind(kSide, 4), 11);
}

// A goal held by a player who can no longer play gets another of the eleven:
// the best for the kind-0 set piece, else the first who can play; never while
// a queued substitution replaces him.
TEST_F(Manager, GoalkeeperReplacedByTheBestOrTheFirstWhoCanPlay) {
    enum Kind { kBest, kFirstUsable, kNone };
    struct Case {
        const char* what;
        int goal;             // the first position whose leading flag byte is 0
        bool keeperOut;       // the player in goal can no longer play
        bool queued;          // an open substitution takes him off
        int work;             // the manager's working copy: 0 as the roster, 1 nobody who can
                              // play, 2 only its goal position holds one
        std::initializer_list<int> alsoOut;  // positions whose players cannot play either
        Kind want;
        int firstUsable;
        int keeperLike = -1;  // a position whose player is made a strong keeper
    } cases[] = {
        {"a keeper who can play stays", 0, false, false, 0, {}, kNone, 0},
        {"a queued substitution brings the new keeper", 0, true, true, 0, {}, kNone, 0},
        {"the best of the others goes in goal", 0, true, false, 0, {}, kBest, 1, 6},
        {"the goal is the first position with a clear flag", 3, true, false, 0, {}, kBest, 0, 8},
        {"no best: the first who can play", 0, true, false, 1, {1, 2}, kFirstUsable, 3},
        {"no best, goal at 2: position 0 is the first", 2, true, false, 1, {}, kFirstUsable, 0},
        {"the best is the goal itself: the first who can play", 0, true, false, 2, {1}, kFirstUsable, 2},
        {"nobody can play: nothing changes", 0, true, false, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kNone, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        uint8_t* slot = tmActiveStrategySlot(kSide);
        for (int q = 0; q <= 10; q++) slot[TM_SLOT_FLAGS + 9 * q] = q < c.goal ? 1 : 0;
        uint8_t* roster = mtTeamBlock[kSide].roster;
        const uint8_t keeper = roster[c.goal];
        if (c.keeperOut) sq(keeper).usable = 0;
        for (int q : c.alsoOut) sq(roster[q]).usable = 0;
        if (c.keeperLike >= 0) c9MakePlayer(sq(roster[c.keeperLike]).ability, 0, 120);
        // The best is chosen on the manager's working copy of the roster.
        if (c.work != 0)
            for (int q = 0; q <= 10; q++) tmCpu[kSide].workRoster[q] = keeper;
        if (c.work == 2) tmCpu[kSide].workRoster[c.goal] = roster[6];
        if (c.queued) {
            mtSubsDone[kSide] = 0;
            mtSubsPending[kSide] = 1;
            mtTeamBlock[kSide].subs[0].in = 11;
            mtTeamBlock[kSide].subs[0].out = keeper;
        }
        const int best = tmCpuBestForKind(kSide, 0);
        uint8_t before[32];
        std::memcpy(before, roster, 32);
        mtTeamChanged = 0;
        tmReplaceGoalkeeper(kSide);
        uint8_t want[32];
        std::memcpy(want, before, 32);
        const int other = c.want == kBest ? best : c.firstUsable;
        if (c.want != kNone) {
            ASSERT_LT(other, 11) << c.what;
            ASSERT_NE(other, c.goal) << c.what;
            std::swap(want[c.goal], want[other]);
        }
        for (int q = 0; q < 32; q++) EXPECT_EQ(roster[q], want[q]) << c.what << ", position " << q;
        EXPECT_EQ(mtTeamChanged, c.want == kNone ? 0 : 1) << c.what;
        if (c.want == kBest) {
            EXPECT_EQ(best, c.keeperLike) << c.what << ": the strong keeper rates best";
        }
    }
    mtSubsPending[kSide] = 0;
    mtTeamChanged = 0;
    uint8_t* slot = tmActiveStrategySlot(kSide);
    for (int q = 0; q <= 10; q++) slot[TM_SLOT_FLAGS + 9 * q] = 0;
}

// A player who can no longer play and is not being replaced is covered by a
// team-mate. All level-50 players: the first best of equals covers.
TEST_F(Manager, ShapeRepairCoversPositionsThatCannotPlay) {
    struct Case {
        const char* what;
        std::initializer_list<int> out;
        int subsDone;
        int result;
        int pos[2], slot[2];
        int queuedIn, queuedOut;
        void (*setup)() = [] {};
    } cases[] = {
        {"a centre back: the first midfielder drops back", {2}, 3, 1, {2, 5}, {5, 2}, 255, 255},
        {"the keeper with a substitution left: a striker makes room for the bench keeper", {0}, 0, 1, {0, 10},
         {10, 0}, 11, 10},
        {"the keeper without substitutions: a midfielder goes in goal, the side back stays", {0}, 3, 1, {0, 5},
         {5, 0}, 255, 255},
        {"both strikers: a midfielder goes up front, the list from code 38 on", {9, 10}, 3, 1, {10, 5}, {5, 10},
         255, 255},
        {"both side backs: the cover goes to the flank of his foot", {1, 4}, 3, 1, {4, 5}, {5, 4}, 255, 255},
        {"one side back with two centre backs and a fit side back: nobody moves", {1}, 3, 0, {1, 5}, {1, 5},
         255, 255},
        {"an outfield bench player rates for goal only by a quarter", {0}, 0, 1, {0, 10}, {10, 0}, 11, 10, [] {
             c9MakePlayer(sq(11).ability, 0, 30);
             c9MakePlayer(sq(12).ability, 3, 120);
         }},
        {"without substitutions, a second side back in midfield takes the back's place", {0}, 3, 1, {0, 1}, {1, 5},
         255, 255, [] { c9MakePlayer(sq(5).ability, 4, 50); }},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSubsDone[kSide] = uint8_t(c.subsDone);
        for (int slot : c.out) sq(slot).usable = 0;
        c.setup();
        EXPECT_EQ(tmCpuRepairShape(style, kSide), c.result) << c.what;
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(tmCpu[kSide].workRoster[c.pos[i]], c.slot[i]) << c.what << " position " << c.pos[i];
        EXPECT_EQ(tmCpu[kSide].shapeChanged, c.result && c.queuedIn == 255 ? 1u : 0u) << c.what;
        EXPECT_EQ(entry(c.subsDone % 7).in, c.queuedIn) << c.what;
        EXPECT_EQ(entry(c.subsDone % 7).out, c.queuedOut) << c.what;
    }
}

// With every substitution made a severely injured player is not replaced:
// the shape is repaired and published instead.
TEST_F(Manager, SevereInjuryWithoutSubstitutionsRepairsTheShape) {
    mtSubsDone[kSide] = 3;
    sq(2).usable = 0;
    injure(2, 2, 40);
    ASSERT_EQ(tmCpuMinuteCheck(style, kSide), 1);
    EXPECT_EQ(mtSubsPending[kSide], 0);
    EXPECT_EQ(tmCpu[kSide].workRoster[2], 5);
    mtTeamChanged = 0;
    tmCpuCommit(kSide);
    EXPECT_EQ(mtTeamBlock[kSide].roster[2], 5);
    EXPECT_EQ(mtTeamBlock[kSide].roster[5], 2);
    EXPECT_EQ(mtTeamChanged, 1);
}

TEST_F(Manager, ChoosersOfPlayersToWithdraw) {
    EXPECT_EQ(tmCpuForwardToWithdraw(style, kSide), 10) << "two strikers: the last of equals";
    sq(10).usable = 0;
    EXPECT_EQ(tmCpuForwardToWithdraw(style, kSide), -1) << "one forward is kept";
    EXPECT_EQ(tmCpuMidfielderToWithdraw(style, kSide), 7) << "no kind 9: the last centre midfielder";
    EXPECT_EQ(tmCpuMidfielderToReplace(style, kSide), 7);
    for (int p = 5; p <= 8; p++) sq(p).usable = 0;
    EXPECT_EQ(tmCpuMidfielderToWithdraw(style, kSide), -1);
    EXPECT_EQ(tmCpuWeakestOfKind(style, kSide, 7), 6) << "usable or not, first of equals";
    EXPECT_EQ(tmCpuWeakestOfKind(style, kSide, 11), -1);
}

// Each side's manager decides from its own squad, limits and pads alone: the
// side in trouble changes the same player for the same newcomer whichever
// side it is, and the other side, fresh and whole, plans nothing.
TEST_F(Manager, EachSideDecidesFromItsOwnTeamAlike) {
    enum Who { kHome = 1, kAway = 2, kBoth = 3 };
    struct Case {
        const char* what;
        int who;    // the sides in the situation
        int trouble;  // 0 a tired midfielder, 1 a striker out for long
        uint8_t out, in;
    } cases[] = {
        {"tired midfielder at home", kHome, 0, 7, 13},
        {"tired midfielder away", kAway, 0, 7, 13},
        {"tired midfielders on both sides", kBoth, 0, 7, 13},
        {"injured striker at home", kHome, 1, 9, 14},
        {"injured striker away", kAway, 1, 9, 14},
        {"injured strikers on both sides", kBoth, 1, 9, 14},
    };
    for (const Case& c : cases) {
        SetUp();
        style[6] = 4;  // substitution level 4: the fatigue chance is 100
        for (int side = 0; side < 2; side++) {
            mtSetSideTacticRecord(side, style);
            c9FillManagedSide(side, kCodes, kBenchKinds);
        }
        setMatchMinute(45);
        tmCpuReset();
        setMatchMinute(80);
        for (int side = 0; side < 2; side++) {
            if (!(c.who & (1 << side))) continue;
            SquadParamRecord& r = *mtSquadRecord(uint32_t(side), c.out);
            if (c.trouble == 0) {
                r.stamina = 2000;  // 20 %: under the threshold 29 of care level 2
            } else {
                SquadAbsenceState* a = mtAbsenceOf(&r);
                a->absence = {5, 5, 5, 0};
                a->injuryMinute = 40;
            }
        }
        for (int side = 0; side < 2; side++) {
            const bool inTrouble = c.who & (1 << side);
            EXPECT_EQ(tmCpuMinuteCheck(style, side), inTrouble ? 1 : 0) << c.what << ", side " << side;
            EXPECT_EQ(mtSubsPending[side], inTrouble ? 1 : 0) << c.what << ", side " << side;
            const SubstitutionEntry& e = mtTeamBlock[side].subs[0];
            EXPECT_EQ(e.out, inTrouble ? c.out : 255) << c.what << ", side " << side;
            EXPECT_EQ(e.in, inTrouble ? c.in : 255) << c.what << ", side " << side;
        }
        for (int side = 0; side < 2; side++) tmCpuCommit(side);
        for (int side = 0; side < 2; side++) {
            const bool inTrouble = c.who & (1 << side);
            EXPECT_EQ(tmCpu[side].workRoster[c.out], inTrouble ? c.in : c.out) << c.what << ", side " << side;
            EXPECT_EQ(tmCpuSnapshotUnchanged(side), 1) << c.what << ", side " << side;
        }
    }
    // A pad on one side leaves the computer the other.
    for (int padSide = 0; padSide < 2; padSide++) {
        SetUp();
        for (int side = 0; side < 2; side++) {
            mtSetSideTacticRecord(side, style);
            c9FillManagedSide(side, kCodes, kBenchKinds);
        }
        setMatchMinute(45);
        tmCpuReset();
        setMatchMinute(60);
        teamMainPad[padSide] = 0;
        for (int side = 0; side < 2; side++) {
            SquadAbsenceState* a = mtAbsenceOf(mtSquadRecord(uint32_t(side), 9));
            a->absence = {5, 5, 5, 0};
            a->injuryMinute = 40;
        }
        for (int side = 0; side < 2; side++) {
            const int want = side == padSide ? 0 : 1;
            EXPECT_EQ(tmCpuMinuteCheck(style, side), want) << "pad on side " << padSide << ", side " << side;
            EXPECT_EQ(mtSubsPending[side], want) << "pad on side " << padSide << ", side " << side;
        }
    }
}

}  // namespace
