// Automatic line-up: rating masks per shape, code re-laying, filling the
// eleven and the bench, set-piece takers and captain.
#include <gtest/gtest.h>

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/absence.h"
#include "match/teamai/teamroutines.h"
#include "match/setpiece/manager/lineup.h"
#include "support/squadkit.h"

namespace {

TEST(LineupMasks, ShapeCorrectionsOfTheDefaultMasks) {
    // 4-4-2 with a code-3 centre back, a deep holder and two strikers at different depths.
    const uint8_t codes[11] = {0, 8, 1, 3, 9, 12, 17, 21, 15, 36, 40};
    const uint8_t x[10] = {20, 20, 15, 20, 40, 50, 50, 45, 80, 70};
    uint8_t eligible[11];
    std::memset(eligible, 1, sizeof eligible);
    TmMasks m[11];
    tmBuildPositionMasks(m, eligible, codes, x);
    const uint32_t b22 = tmBits(22), b17 = tmBits(17), target = tmBits(8, 11, 16);
    EXPECT_FALSE(m[2].tier[2] & b22) << "code 1 next to a code 3 loses bit 22";
    EXPECT_TRUE(m[3].tier[2] & b22) << "the code-3 man keeps it";
    EXPECT_EQ(m[9].tier[1] & target, 0u) << "the furthest striker loses 8, 11, 16";
    EXPECT_TRUE(m[9].tier[1] & b17);
    EXPECT_FALSE(m[10].tier[1] & b17) << "the other striker loses 17";
    EXPECT_EQ(m[10].tier[1] & target, tmDefaultMasks(12).tier[1] & target);
    EXPECT_EQ(m[5].tier[1] & tmBits(1, 4), 0u) << "the deepest holder below 48 loses 1 and 4";
    EXPECT_EQ(m[0].tier[2], tmDefaultMasks(0).tier[2]);

    // Strikers level with each other: no target man, both lose 17.
    const uint8_t level[10] = {20, 20, 15, 20, 40, 50, 50, 45, 80, 80};
    tmBuildPositionMasks(m, eligible, codes, level);
    EXPECT_EQ(m[9].tier[1] & target, tmDefaultMasks(12).tier[1] & target);
    EXPECT_FALSE(m[9].tier[1] & b17);
    EXPECT_FALSE(m[10].tier[1] & b17);
    // A holder at 48 or deeper in the field is no holder.
    const uint8_t high[10] = {20, 20, 15, 20, 48, 50, 50, 45, 80, 70};
    tmBuildPositionMasks(m, eligible, codes, high);
    EXPECT_EQ(m[5].tier[1], tmDefaultMasks(5).tier[1]);
}

TEST(LineupRelay, CodesFollowTheLateralOrder) {
    struct Case {
        uint8_t codes[11];
        uint8_t y[10];
        uint8_t want[11];
        const char* what;
    } cases[] = {
        {{0, 2, 2, 2}, {70, 30, 50}, {0, 7, 1, 3}, "three centre backs: 1, 3, 7 by y"},
        {{0, 11}, {30}, {0, 10}, "a lone midfielder on the left"},
        {{0, 11}, {70}, {0, 14}, "on the right"},
        {{0, 11}, {50}, {0, 12}, "in the middle"},
        {{0, 2}, {10}, {0, 3}, "the back group does not shift"},
        {{0, 36, 36}, {20, 50}, {0, 36, 38}, "a pair with its second man central"},
        {{0, 36, 36}, {50, 80}, {0, 38, 40}, "a pair with its first man central"},
        {{0, 36, 36}, {20, 80}, {0, 36, 40}, "a wide pair"},
        {{0, 17, 17, 17}, {20, 40, 60}, {0, 18, 17, 19}, "three shifted left"},
        {{0, 17, 17, 17}, {50, 60, 70}, {0, 19, 21, 20}, "three shifted right"},
        {{0, 17, 17, 17, 17}, {10, 30, 50, 90}, {0, 18, 17, 19, 20}, "four with the middle pair corrected"},
        {{0, 8, 29, 5}, {10, 20, 30}, {0, 8, 29, 5}, "other codes stay"},
    };
    for (const Case& c : cases) {
        uint8_t codes[11], y[10];
        std::memcpy(codes, c.codes, 11);
        std::memcpy(y, c.y, 10);
        tmRelayCodes(codes, y);
        for (int p = 0; p < 11; p++) EXPECT_EQ(codes[p], c.want[p]) << c.what << " position " << p;
    }
}

// Eleven in a 4-4-2, a bench of five, the rest outside the squad.
struct LineupFixture : ::testing::Test {
    LineupWork w = {};
    uint32_t ab[32][10] = {};
    static constexpr uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
    void SetUp() override {
        w = {};
        for (int s = 0; s < 32; s++) {
            const int kind = s < 11 ? mtSlotToPositionKind(kCodes[s]) : 7;
            c9MakePlayer(ab[s], kind, 40);
            w.abilities[s] = ab[s];
            w.roster[s] = uint8_t(s);
            w.available[s] = 1;
            w.stamina[s] = 100;
        }
        std::memcpy(w.code, kCodes, 11);
        w.replaceMode = 1;
        w.squadSize = 16;
        w.restrictedLimitXI = w.restrictedLimitBench = 255;
    }
};

TEST_F(LineupFixture, FitStartersStayAndUnavailableOnesAreReplacedByTheBest) {
    // A far better player on the bench does not unseat a fit starter.
    c9MakePlayer(ab[12], 12, 120);
    w.available[9] = 0;  // the left striker cannot play
    c9MakePlayer(ab[20], 12, 90);  // outside the squad: still a candidate for the eleven
    tmLineupAuto(&w);
    for (int p = 0; p < 11; p++) {
        if (p == 9) continue;
        EXPECT_EQ(w.roster[p], p) << "fit starter at " << p;
    }
    EXPECT_EQ(w.roster[9], 12) << "the best striker comes in";
    // A weak starter stays with replace mode 0, goes with 1.
    SetUp();
    w.weak[3] = 1;
    w.replaceMode = 0;
    tmLineupAuto(&w);
    EXPECT_EQ(w.roster[3], 3);
    SetUp();
    w.weak[3] = 1;
    c9MakePlayer(ab[11], 3, 60);
    tmLineupAuto(&w);
    EXPECT_EQ(w.roster[3], 11);
}

TEST_F(LineupFixture, BenchTakesAKeeperFirstAndLateOnesGoLast) {
    c9MakePlayer(ab[25], 0, 80);  // the only spare keeper is outside the squad
    tmLineupAuto(&w);
    EXPECT_EQ(w.roster[11], 25) << "bench place 1 is the keeper's";
    // With a squad of 32 the bench is left as it is.
    SetUp();
    c9MakePlayer(ab[25], 0, 80);
    w.squadSize = 32;
    tmLineupAuto(&w);
    EXPECT_EQ(w.roster[11], 11);
    EXPECT_EQ(w.roster[25], 25);
    // A late player is moved behind the others.
    SetUp();
    w.squadSize = 32;
    w.late[13] = 1;
    tmLineupAuto(&w);
    EXPECT_EQ(w.roster[31], 13);
    EXPECT_EQ(w.roster[13], 14);
}

TEST_F(LineupFixture, ValidateRepairsSlotsAndRefusesBadShapes) {
    w.roster[5] = 3;    // a second slot 3
    w.roster[20] = 40;  // no such slot: read as 0, a second slot 0
    ASSERT_EQ(tmLineupValidate(&w), 1);
    bool seen[32] = {};
    for (uint8_t s : w.roster) {
        EXPECT_FALSE(seen[s]) << "slot " << int(s) << " twice";
        seen[s] = true;
    }
    EXPECT_EQ(w.roster[5], 20) << "slot 20 became free when its position read 0";
    w.code[4] = 41;
    EXPECT_EQ(tmLineupValidate(&w), 0);
    w.code[4] = 9;
    w.abilities[7] = nullptr;
    EXPECT_EQ(tmLineupValidate(&w), 0);
}

TEST(LineupTakers, TakersStayOrGoToTheBestKicker) {
    TakerWork t = {};
    uint32_t ab[32][10] = {};
    for (int s = 0; s < 32; s++) {
        c9MakePlayer(ab[s], 7, 30);
        t.abilities[s] = ab[s];
        t.roster[s] = uint8_t(s);
        t.available[s] = 1;
    }
    const uint8_t codes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
    std::memcpy(t.code, codes, 11);
    std::memset(t.takers, 255, sizeof t.takers);  // no takers yet
    c9SetValue(ab[10], 3, 2, 120);  // the striker at code 40 is the best crosser
    c9SetValue(ab[6], 3, 2, 90);
    EXPECT_EQ(tmTakerPick(&t, 0), 6) << "strikers do not take corners";
    EXPECT_EQ(tmTakerPick(&t, 2), 10) << "free kicks: anyone";
    t.takers[0] = 4;
    EXPECT_EQ(tmTakerPick(&t, 0), 4) << "a taker on the pitch stays";
    t.takers[0] = 15;
    EXPECT_EQ(tmTakerPick(&t, 0), 6) << "a bench player is no taker";
    // Kind 4: the penalty taker score adds 10 for bit 22 of word 7.
    c9SetValue(ab[3], 4, 0, 35);
    ab[2][7] |= 1u << 22;
    c9SetValue(ab[2], 4, 0, 30);
    EXPECT_EQ(tmTakerPick(&t, 4), 2);
    // Nobody available: the search is repeated with everyone.
    std::memset(t.available, 0, sizeof t.available);
    EXPECT_EQ(tmTakerPick(&t, 2), 10);

    t.captain = 4;
    std::memset(t.available, 1, sizeof t.available);
    EXPECT_EQ(tmCaptainPick(&t), 4) << "the captain on the pitch stays";
    t.captain = 20;
    ab[8][9] |= 31u << 2;  // h 46 -> 30
    EXPECT_EQ(tmCaptainPick(&t), 8);
}

// A computer side at match start: the team block's roster is rebuilt from
// the squad records and the active strategy slot.
struct SideLineup : ::testing::Test {
    void SetUp() override {
        mtSquadReset();
        mtTeamBlockReset();
        mtCfgReset();
        plPadControlReset();
        teamMainPad[0] = teamMainPad[1] = 255;
        mtGameModeWord = 0;
        const uint8_t codes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
        std::memcpy(tmActiveStrategySlot(0) + TM_SLOT_CODE, codes, 11);
        for (int s = 0; s < 32; s++) {
            SquadParamRecord& r = *mtSquadRecord(0, uint32_t(s));
            c9MakePlayer(r.ability, s < 11 ? mtSlotToPositionKind(codes[s]) : 7, s == 14 ? 90 : 40);
            r.usable = 1;
            r.maxStamina = r.stamina = 10000;
        }
    }
    static SquadParamRecord& sq(int s) { return *mtSquadRecord(0, uint32_t(s)); }
};

TEST_F(SideLineup, UnusableStarterIsReplacedAndBenchLockedGoLast) {
    sq(6).usable = 0;
    sq(12).benchLocked = 1;
    tmLineupForSide(0);
    const uint8_t* roster = mtTeamBlock[0].roster;
    EXPECT_EQ(roster[6], 14) << "the best of the rest plays";
    EXPECT_EQ(roster[31], 12) << "a bench-locked player is moved last";
    for (int p = 0; p < 11; p++) EXPECT_NE(roster[p], 6);
}

// A squad of sixteen with three starters out: a centre back with a long
// injury and a suspended striker cannot play, a midfielder with a short
// injury plays at a third of his worth. Each place takes the best fit player
// of the rest (a short-injured bench player rated at a third, a suspended one
// not at all), and the bench ends with nobody who cannot play.
TEST_F(SideLineup, InjuredAndSuspendedPlayersAreReplacedFromTheRest) {
    mtCfgSetByte3(16);
    const AbsenceRecord kLong = {5, 5, 5, 0}, kShort = {4, 2, 4, 0};  // 324 and 15 days
    mtAbsenceOf(&sq(2))->absence = kLong;
    sq(2).usable = 0;
    mtAbsenceOf(&sq(6))->absence = kShort;
    sq(9).usable = 0;  // suspended
    // The bench: a centre back, a short-injured star midfielder, a fit
    // midfielder, a striker and a suspended star striker.
    c9MakePlayer(sq(11).ability, 3, 60);
    c9MakePlayer(sq(12).ability, 7, 90);
    mtAbsenceOf(&sq(12))->absence = kShort;
    c9MakePlayer(sq(13).ability, 7, 50);
    c9MakePlayer(sq(14).ability, 12, 60);
    c9MakePlayer(sq(15).ability, 12, 95);
    sq(15).usable = 0;
    ASSERT_EQ(taiGetInjuryClassFull(&sq(2)), 2);
    ASSERT_EQ(taiGetInjuryClassFull(&sq(6)), 1);
    tmLineupForSide(0);
    const uint8_t* roster = mtTeamBlock[0].roster;
    EXPECT_EQ(roster[2], 11) << "the bench centre back for the long-injured one";
    EXPECT_EQ(roster[6], 13) << "the fit midfielder: the injured star counts a third";
    EXPECT_EQ(roster[9], 14) << "the striker who may play, not the suspended star";
    for (int p = 0; p <= 10; p++) {
        if (p != 2 && p != 6 && p != 9) {
            EXPECT_EQ(roster[p], p) << "a fit starter stays";
        }
    }
    for (int p = 0; p < 16; p++) {
        EXPECT_EQ(sq(roster[p]).usable, 1) << "roster position " << p << " holds a player who cannot play";
        for (int q = 0; q < 32; q++) {
            if (q != p) {
                EXPECT_NE(roster[q], roster[p]) << "each player once";
            }
        }
    }
}

TEST_F(SideLineup, CaptainChangeIsFlagged) {
    mtTeamBlock[0].captain = 4;
    mtTeamChanged = 0;
    tmCaptainUpdate(0);
    EXPECT_EQ(mtTeamBlock[0].captain, 4) << "present on the pitch: he stays";
    EXPECT_EQ(mtTeamChanged, 0);
    sq(4).usable = 0;
    sq(4).unavailable = 1;
    tmCaptainUpdate(0);
    EXPECT_EQ(mtTeamBlock[0].captain, 4) << "an injured captain is still present";
    sq(4).unavailable = 0;
    tmCaptainUpdate(0);
    EXPECT_NE(mtTeamBlock[0].captain, 4);
    EXPECT_EQ(mtTeamChanged, 1);
    // Side 1 of game mode five keeps its captain.
    mtGameModeWord = 5;
    mtTeamBlock[1].captain = 20;
    c9MakePlayer(mtSquadRecord(1, 0)->ability, 0, 40);
    mtSquadRecord(1, 0)->usable = 1;  // a present starter who would take over
    tmCaptainUpdate(1);
    EXPECT_EQ(mtTeamBlock[1].captain, 20);
    mtGameModeWord = 0;
    tmCaptainUpdate(1);
    EXPECT_EQ(mtTeamBlock[1].captain, 0) << "outside mode five he does";
}

TEST(LineupRelay, TacticsRecordIsRelaidInPlace) {
    uint8_t slot[171] = {};
    const uint8_t codes[11] = {0, 2, 2, 2};
    std::memcpy(slot + TM_SLOT_CODE, codes, 11);
    slot[TM_SLOT_Y + 1] = 70, slot[TM_SLOT_Y + 2] = 30, slot[TM_SLOT_Y + 3] = 50;
    tmRelayTactics(slot);
    EXPECT_EQ(slot[TM_SLOT_CODE + 1], 7);
    EXPECT_EQ(slot[TM_SLOT_CODE + 2], 1);
    EXPECT_EQ(slot[TM_SLOT_CODE + 3], 3);
}

}  // namespace
