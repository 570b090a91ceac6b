#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/clock.h"
#include "match/camera/records/periodcalls.h"
#include "match/camera/records/records.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/core/sidecfg.h"
#include "match/core/teamblock.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/absence.h"
#include "net/transport/transport.h"
#include "support/reset.h"

namespace {

class Absence : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        mtRandomReset();
        mtSetRandomSeed(777);
        for (int i = 1; i <= 22; ++i) mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
    }
    static SquadParamRecord* squadOf(int person) { return mtPersonSquad(&mtPersons[person]); }
    static SquadAbsenceState* stateOf(int person) { return mtAbsenceOf(squadOf(person)); }
    static void setAbsence(int person, int kind, int category, int level, int healed = 0) {
        stateOf(person)->absence = AbsenceRecord{kind, category, level, uint8_t(healed)};
    }
    // Leaves n usable players in the team of person p (p among them).
    static void leaveUsable(int p, int n) {
        const uint8_t team = mtPersons[p].team;
        int left = 0;
        for (int i = 1; i <= 22; ++i) {
            if (mtPersons[i].team != team) continue;
            const bool keep = i == p || left < n - 1;
            if (keep && i != p) left++;
            squadOf(i)->usable = keep ? 1 : 0;
        }
    }
    void TearDown() override {
        setMatchMinute(0);  // a match later in this process starts at minute 0, 0-0
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    }
};

// Days = day table [category][level] x kind factor in single precision,
// truncated; the class is 0 none, 1 under 21 days, 2 from 21 days.
TEST_F(Absence, DaysAndClassesFromTheTables) {
    struct Case {
        const char* what;
        int kind, category, level, healed;
        int full, remaining, fullClass, restClass;
    } cases[] = {
        {"level 0 is no absence", 5, 5, 0, 0, 0, 0, 0, 0},
        {"level 1 is no absence", 2, 4, 1, 0, 0, 0, 0, 0},
        {"level 2 is no absence", 5, 5, 2, 0, 0, 0, 0, 0},
        {"180 x 1.8 = 324 days", 5, 5, 5, 0, 324, 324, 2, 2},
        {"2 x 0.9 = 1.8, truncated to 1", 0, 0, 3, 0, 1, 1, 1, 1},
        {"10 x 0.9 in single precision is 9", 0, 4, 3, 0, 9, 9, 1, 1},
        {"20 x 1.2 = 24: long", 2, 3, 4, 0, 24, 24, 2, 2},
        {"15 x 1.0 = 15: short", 4, 2, 4, 0, 15, 15, 1, 1},
        {"30 x 0.9 = 27: long", 12, 4, 4, 0, 27, 27, 2, 2},
        {"kind 11 factor 1.0", 11, 3, 3, 0, 7, 7, 1, 1},
        {"20 x 1.0 = 20: the last short length", 4, 3, 4, 0, 20, 20, 1, 1},
        {"one level healed", 4, 5, 5, 1, 180, 90, 2, 2},
        {"two levels healed leave 30", 4, 5, 5, 2, 180, 30, 2, 2},
        {"healed down to level 2", 4, 5, 5, 3, 180, 0, 2, 0},
        {"healed past the level", 0, 3, 4, 9, 18, 0, 1, 0},
        {"a kind past the table", 18, 5, 5, 0, 0, 0, 0, 0},
        {"a category past the table", 4, 6, 5, 0, 0, 0, 0, 0},
        {"a negative category", 4, -1, 5, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        setAbsence(3, c.kind, c.category, c.level, c.healed);
        const SquadParamRecord* r = squadOf(3);
        EXPECT_EQ(taiAbsenceDays(r, 0), c.full) << c.what;
        EXPECT_EQ(taiAbsenceDaysFull(r), c.full) << c.what;
        EXPECT_EQ(taiAbsenceDaysDiv5(r), c.full / 5) << c.what;
        EXPECT_EQ(taiAbsenceDays(r, 1), c.remaining) << c.what;
        EXPECT_EQ(taiGetInjuryClassFull(r), c.fullClass) << c.what;
        EXPECT_EQ(taiGetInjuryClass(r, 1), c.restClass) << c.what;
        EXPECT_EQ(taiIsSevereInjury(r), c.level == 2 ? 1 : 0) << c.what;
    }
    EXPECT_EQ(taiAbsenceDays(nullptr, 0), 0);
}

TEST_F(Absence, LevelForDaysIsTheShortestThatLastsThatLong) {
    struct Case {
        int days, flag, want;
    } cases[] = {
        {0, 1, 2}, {0, 0, 0}, {0, -1, 0},  // no days: severe only with the flag
        {1, 0, 3}, {30, 0, 3}, {31, 0, 4}, {90, 0, 4}, {91, 0, 5}, {180, 0, 5}, {181, 0, 5},
    };
    setAbsence(3, 4, 5, 0);  // 30, 90, 180 days at levels 3, 4, 5
    for (const Case& c : cases) EXPECT_EQ(taiLevelForDays(squadOf(3), c.days, c.flag), c.want) << c.days;
}

// One draw below the row's weight sum; the category comes from the row of
// the kind (kinds past the table roll on kind 6's row).
TEST_F(Absence, CategoryRollDrawsOnceFromTheKindsRow) {
    struct Case {
        int kind;
        std::set<int> row;
        int common;  // the category with the largest weight share
    } cases[] = {
        {0, {0, 2, 4, 5}, 0}, {1, {0, 1, 2, 5}, 0}, {4, {0, 1, 2, 3}, 0},
        {6, {0, 1, 2, 3, 5}, 0}, {13, {0, 1, 2, 3, 5}, 0},
    };
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int n = 0; n < 2000; ++n) {
            setAbsence(3, c.kind, 9, 3);
            const uint32_t before = mtGetRandomSeed();
            mtRandom(1);
            const uint32_t oneDraw = mtGetRandomSeed();
            mtSetRandomSeed(before);
            taiRollAbsenceCategory(squadOf(3), 0);
            ASSERT_EQ(mtGetRandomSeed(), oneDraw) << "kind " << c.kind;
            seen[stateOf(3)->absence.category]++;
        }
        std::set<int> got;
        for (auto& [cat, n] : seen) got.insert(cat);
        EXPECT_EQ(got, c.row) << "kind " << c.kind;
    }
    // Kind 4: weights 15, 15, 6, 5 of 41 for categories 0, 1, 2, 3.
    std::map<int, int> seen;
    constexpr int kRolls = 41 * 200;
    for (int n = 0; n < kRolls; ++n) {
        setAbsence(3, 4, 9, 3);
        taiRollAbsenceCategory(squadOf(3), 0);
        seen[stateOf(3)->absence.category]++;
    }
    const int expect[4] = {15 * 200, 15 * 200, 6 * 200, 5 * 200};
    for (int cat = 0; cat < 4; ++cat) {
        EXPECT_GT(seen[cat], expect[cat] * 85 / 100) << cat;
        EXPECT_LT(seen[cat], expect[cat] * 115 / 100) << cat;
    }
}

TEST_F(Absence, CapLowersTheLevelThenRedrawsTheCategory) {
    // 324 days: levels 5 and 4 go first (162, 54), then the category is
    // drawn again at level 3 until the length is short.
    setAbsence(3, 5, 5, 5);
    const uint16_t days = taiCapAbsenceUnder21(squadOf(3));
    EXPECT_LT(days, 21);
    EXPECT_EQ(days, taiAbsenceDaysFull(squadOf(3)));
    EXPECT_EQ(stateOf(3)->absence.level, 3);
    // 60 x 0.9 = 54 at level 5, 18 at level 4: lowering is enough, no draw.
    setAbsence(4, 0, 3, 5);
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_EQ(taiCapAbsenceUnder21(squadOf(4)), 18);
    EXPECT_EQ(stateOf(4)->absence.level, 4);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    // Already short: untouched.
    setAbsence(5, 4, 2, 4);
    EXPECT_EQ(taiCapAbsenceUnder21(squadOf(5)), 15);
    EXPECT_EQ(stateOf(5)->absence.level, 4);
}

TEST_F(Absence, KindRerollKeepsTheLengthFromShrinking) {
    // Above 20 days nothing happens and nothing is drawn.
    setAbsence(3, 4, 5, 3);  // 30 days
    uint32_t seed = mtGetRandomSeed();
    taiRerollAbsenceKind(1, 1, 0, squadOf(3));
    EXPECT_EQ(stateOf(3)->absence.kind, 4);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    // Mode 0 at a level other than 0 leaves the record alone.
    setAbsence(3, 4, 2, 3);
    seed = mtGetRandomSeed();
    taiRerollAbsenceKind(0, 0, 0, squadOf(3));
    EXPECT_EQ(stateOf(3)->absence.kind, 4);
    EXPECT_EQ(mtGetRandomSeed(), seed);
    // Mode 2 only rerolls at level 0 or 5.
    taiRerollAbsenceKind(2, 0, 0, squadOf(3));
    EXPECT_EQ(stateOf(3)->absence.kind, 4);
    // The foul's kind for the person is taken; one outside 0..6 becomes 0.
    refInjury.part[0] = 9;
    refInjury.part[1] = 3;
    for (int n = 0; n < 50; ++n) {
        setAbsence(3, 4, 2, 3);  // 5 days
        taiRerollAbsenceKind(1, 0, 0, squadOf(3));
        const AbsenceRecord& a = stateOf(3)->absence;
        EXPECT_GE(taiAbsenceDaysFull(squadOf(3)), 5);
        EXPECT_TRUE((a.kind == 0 && (a.category == 2 || a.category == 4 || a.category == 5)) ||
                    (a.kind == 4 && a.category == 2))
            << a.kind << " " << a.category;
        setAbsence(3, 4, 2, 3);
        taiRerollAbsenceKindFor(squadOf(3), 0, 1);  // the foul's first person
        EXPECT_NE(stateOf(3)->absence.kind, 3);
    }
    setAbsence(3, 4, 2, 3);
    taiRerollAbsenceKind(1, 0, 1, squadOf(3));
    EXPECT_TRUE(stateOf(3)->absence.kind == 3 || stateOf(3)->absence.kind == 4);
}

TEST_F(Absence, StatusAndIcons) {
    struct Case {
        const char* what;
        uint8_t unavailable, withdrawn, playsOn;
        int level, healed, force;
        int status, icon1, icon2, icon3;
    } cases[] = {
        // category 5, kind 4: level 5 180 days, 4 90, 3 30
        {"unavailable", 1, 0, 0, 5, 3, 0, 1, 3, 6, 8},
        {"withdrawn", 0, 1, 0, 5, 3, 0, 2, 3, 6, 8},
        {"nothing healed", 0, 0, 0, 5, 0, 0, 0, 3, 6, 0},
        {"healed but still long", 0, 0, 0, 5, 1, 0, 0, 3, 6, 0},
        {"healed to nothing, not playing on", 0, 0, 0, 5, 3, 0, 3, 3, 6, 8},
        {"healed to nothing, playing on", 0, 0, 1, 5, 3, 0, 0, 3, 6, 8},
        {"playing on, forced", 0, 0, 1, 5, 3, 1, 3, 3, 6, 8},
        {"no absence", 0, 0, 0, 0, 0, 0, 0, 1, 4, 0},
    };
    for (const Case& c : cases) {
        setAbsence(3, 4, 5, c.level, c.healed);
        SquadParamRecord* r = squadOf(3);
        r->unavailable = c.unavailable;
        stateOf(3)->withdrawn = c.withdrawn;
        stateOf(3)->playsOn = c.playsOn;
        EXPECT_EQ(taiAbsenceStatus(r, c.force), c.status) << c.what;
        EXPECT_EQ(taiAbsenceIconId(r, 1), c.icon1) << c.what;
        EXPECT_EQ(taiAbsenceIconId(r, 2), c.icon2) << c.what;
        EXPECT_EQ(taiAbsenceIconId(r, 3), c.icon3) << c.what;
        EXPECT_EQ(taiAbsenceIconId(r, 4), 0) << c.what;
    }
    // The third icon set by (full class, remaining class).
    struct Pair {
        int kind, category, level, healed, icon;
    } pairs[] = {
        {0, 0, 3, 9, 7},  // (1, 0)
        {0, 0, 3, 0, 0},  // (1, 1)
        {4, 3, 5, 1, 9},  // (2, 1): 60 days, 20 left
        {4, 3, 5, 3, 8},  // (2, 0)
        {4, 3, 5, 0, 0},  // (2, 2): outside the icons
    };
    for (const Pair& c : pairs) {
        setAbsence(3, c.kind, c.category, c.level, c.healed);
        EXPECT_EQ(taiAbsenceIconId(squadOf(3), 3), c.icon) << c.kind << c.category << c.level << c.healed;
    }
}

TEST_F(Absence, UsablePlayersAndThePlayOnCheck) {
    EXPECT_EQ(taiCountUsableOnPitch(0), 11);
    EXPECT_EQ(taiCountUsableOnPitch(1), 11);
    leaveUsable(3, 7);
    EXPECT_EQ(taiCountUsableOnPitch(mtPersons[3].team), 7);
    EXPECT_EQ(taiCountUsableOnPitch(mtPersons[3].team ^ 1), 11);
    struct Case {
        const char* what;
        int usable, category, level;
        int want;
    } cases[] = {
        {"eight left", 8, 5, 5, 1},
        {"seven left, short absence", 7, 2, 4, 1},
        {"seven left, 20 days", 7, 3, 4, 1},
        {"seven left, 30 days", 7, 5, 3, 0},
        {"six left, no absence", 6, 5, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        leaveUsable(3, c.usable);
        setAbsence(3, 4, c.category, c.level);
        EXPECT_EQ(taiInjuryMayPlayOn(3), c.want) << c.what;
    }
}

// The leave roll by remaining class and usable players: which answers are
// possible and how many draws it takes.
TEST_F(Absence, LeaveRollByClassAndPlayersLeft) {
    struct Case {
        const char* what;
        int category, level, usable;
        std::set<int> answers;
        int draws;
    } cases[] = {
        {"short, eight left", 2, 4, 8, {0, 1}, 1},
        {"short, seven left", 2, 4, 7, {0}, 0},
        {"long, seven left", 5, 5, 7, {2}, 0},
        {"long, eight left", 5, 5, 8, {1, 2}, 1},
        {"none, eight left", 5, 0, 8, {0, 1}, 1},
        {"none, seven left", 5, 0, 7, {0}, 0},
    };
    for (const Case& c : cases) {
        std::set<int> got;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SetUp();
            leaveUsable(3, c.usable);
            setAbsence(3, 4, c.category, c.level);
            mtSetRandomSeed(seed);
            for (int d = 0; d < c.draws; ++d) mtRandom(2);
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            got.insert(taiInjuryLeaveRoll(squadOf(3), mtPersons[3].team));
            EXPECT_EQ(mtGetRandomSeed(), after) << c.what;
        }
        EXPECT_EQ(got, c.answers) << c.what;
    }
    // A short absence stays on the pitch 4 times in 5.
    int stays = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        SetUp();
        setAbsence(3, 4, 2, 4);
        mtSetRandomSeed(seed);
        stays += taiInjuryLeaveRoll(squadOf(3), mtPersons[3].team) == 1;
    }
    EXPECT_GT(stays, 770);  // 3 in 4 would be 750
    EXPECT_LT(stays, 830);
    // Online the roll comes from the peers' shared generator: the match
    // generator is left alone, and both ways of the roll still occur.
    std::set<int> online;
    SetUp();
    netInterimSetActive(1);
    setAbsence(3, 4, 5, 5);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        mtSetRandomSeed(seed);
        online.insert(taiInjuryLeaveRoll(squadOf(3), mtPersons[3].team));
        EXPECT_EQ(mtGetRandomSeed(), seed) << "no match draw online";
    }
    netInterimSetActive(0);
    EXPECT_EQ(online, (std::set<int>{1, 2}));
}

TEST_F(Absence, LeavingThePitch) {
    // The goal is the roster's position 0: squad slot 0 here.
    struct Case {
        const char* what;
        int slot, human, keeperSlot;
        bool clockRunning;
        int keeperMoved, minute;  // keeperMoved: another player goes in goal
    } cases[] = {
        {"outfield player, clock stopped", 2, 1, 1, false, 0, 33},
        {"outfield player, clock running", 2, 1, 1, true, 0, 34},
        {"the keeper of a human side", 0, 1, 1, true, 1, 34},
        {"the keeper, computer side", 0, 0, 1, true, 0, 34},
        {"the keeper, not asked", 0, 1, 0, true, 0, 34},
    };
    for (const Case& c : cases) {
        SetUp();
        // Both sides' captains are the leaving player's slot: only his side chooses again.
        mtTeamBlockReset();
        mtTeamBlock[0].captain = mtTeamBlock[1].captain = uint8_t(c.slot);
        for (int s = 0; s < 32; ++s) mtSquadRecord(1, uint32_t(s))->ability[9] = 15u << 2;  // a captain's bearing
        setMatchMinute(34);
        mtClockRunning = c.clockRunning;
        taiPlayerLeavesPitch(1, c.slot, c.human, c.keeperSlot);
        EXPECT_EQ(mtSquadRecord(1, uint32_t(c.slot))->usable, 0) << c.what;
        EXPECT_EQ(recPeriodInterim.exitTeam, 1) << c.what;
        EXPECT_EQ(recPeriodInterim.exitSlot, c.slot) << c.what;
        EXPECT_EQ(recPeriodInterim.exitMinute, c.minute) << c.what;
        const uint8_t* roster = mtTeamBlock[1].roster;
        EXPECT_EQ(roster[0] != 0, c.keeperMoved == 1) << c.what;
        // Whoever goes in goal, the eleven stay the same players.
        int pitchSlots = 0;
        for (int q = 0; q <= 10; ++q) pitchSlots |= 1 << roster[q];
        EXPECT_EQ(pitchSlots, 0x7FF) << c.what;
        EXPECT_NE(mtTeamBlock[1].captain, c.slot) << c.what;
        EXPECT_EQ(mtTeamBlock[0].captain, c.slot) << c.what;
    }
    // Only a long remaining absence takes the player off.
    SetUp();
    setAbsence(3, 4, 3, 4);  // 20 days
    EXPECT_EQ(taiLeaveIfLongAbsenceP(3), 0);
    EXPECT_EQ(squadOf(3)->usable, 1);
    setAbsence(3, 4, 5, 3);  // 30 days
    EXPECT_EQ(taiLeaveIfLongAbsenceP(3), 1);
    EXPECT_EQ(squadOf(3)->usable, 0);
}

// The last usable seven stay: a long-injured player who would leave plays on
// while his side is down to seven; with an eighth usable player he goes.
TEST_F(Absence, KeepSevenPlayersKeepsTheLongInjuredOn) {
    struct Case {
        const char* what;
        int usable, subs, matchOver, useSubs;
        uint8_t playsOn;
    } cases[] = {
        {"seven usable", 7, 0, 0, 1, 1},
        {"eight usable", 8, 0, 0, 1, 0},
        {"seven, but the match is over", 7, 0, 1, 1, 0},
        {"seven and a substitute left", 7, 1, 0, 1, 0},
        {"seven, a substitute but not to be used", 7, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        leaveUsable(3, c.usable);
        mtTeamBlockReset();
        mtCfgSetByte3(23);  // a bench behind the eleven
        mtSubsLimit = 3;
        mtSubsDone[0] = mtSubsDone[1] = uint8_t(3 - c.subs);
        setAbsence(3, 4, 5, 5, 5);  // 180 days, all healed: status 3
        ASSERT_EQ(taiAbsenceStatus(squadOf(3), 0), 3);
        taiKeepSevenPlayers(c.matchOver, c.useSubs);
        EXPECT_EQ(stateOf(3)->playsOn, c.playsOn) << c.what;
    }
    // One not in the first list (still out long) gets his absence capped.
    SetUp();
    leaveUsable(3, 7);
    setAbsence(3, 4, 5, 5, 1);  // 180 days, 90 left
    squadOf(3)->unavailable = 1;
    taiKeepSevenPlayers(0, 0);
    EXPECT_EQ(stateOf(3)->playsOn, 0);
    EXPECT_LT(taiAbsenceDaysFull(squadOf(3)), 21);
}

TEST_F(Absence, ClearFlagsResetsAndReappliesTheAbsence) {
    SquadParamRecord* r = mtSquadRecord(0, 4);
    for (int w = 0; w < 10; ++w) r->abilityBase[w] = 0x0fffffffu;
    r->ability[0] = 0;
    r->unavailable = 1;
    mtAbsenceOf(r)->withdrawn = mtAbsenceOf(r)->absenceFlag2 = 1;
    mtAbsenceOf(r)->absence = AbsenceRecord{4, 2, 4, 2};
    taiAbsenceClearFlags(0, 4, 0);  // what 0 does nothing
    EXPECT_EQ(r->unavailable, 1);
    taiAbsenceClearFlags(0, 4, 2);
    EXPECT_EQ(r->unavailable, 0);
    EXPECT_EQ(mtAbsenceOf(r)->withdrawn, 0);
    EXPECT_EQ(mtAbsenceOf(r)->absenceFlag2, 0);
    EXPECT_EQ(mtAbsenceOf(r)->absence.healedLevels, 0);
    EXPECT_NE(r->ability[0], 0u) << "rebuilt from the pristine words";
    EXPECT_EQ(r->usable, 1) << "15 days: stays on";
    mtAbsenceOf(r)->playsOn = 1;
    mtAbsenceOf(r)->absence = AbsenceRecord{4, 5, 4, 2};  // 90 days, 0 left while healed
    taiAbsenceClearFlags(0, 4, 1);
    EXPECT_EQ(mtAbsenceOf(r)->absence.healedLevels, 2) << "kept while he plays on";
    taiAbsenceResetAll();
    EXPECT_EQ(mtAbsenceOf(r)->absence.healedLevels, 0);
    EXPECT_EQ(mtAbsenceOf(r)->playsOn, 0);
    r->unavailable = 1;
    taiAbsenceClearMatchFlags();
    EXPECT_EQ(r->unavailable, 0);
    taiAbsenceSetHealed(r, 3);
    EXPECT_EQ(mtAbsenceOf(r)->absence.healedLevels, 3);
}

}  // namespace
