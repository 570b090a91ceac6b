/*
 * Runs the match set-up functions one at a time and reads the result from the global tables they
 * fill: persons, squad records, match records, motion headers and resource slots. Persons 1..11
 * form block 0 and 12..22 block 1. A block keeps its side for the whole match, while the team in
 * it is the block number XOR the low bit of the period, so most expected person numbers follow
 * from the period a case sets. The tables are shared by the whole process, so a case runs the
 * fixture's set-up again inside its loop or undoes its writes before the next one.
 */
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/setup.h"
#include "match/core/openplay.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "modes/teamsetup/teamsetup.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "runtime/drawlist.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"
#include "ui/ui.h"
#include "support/match.h"
#include "support/motiondata.h"
#include "support/reset.h"

namespace {

// Gives each case freshly reset globals, initialised memory, person objects bound to their
// motions, and a squad in which everybody can play. The squad flags are written last, after the
// reset, so that they are still in place when the case starts.
class PersonSetup : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mtBindPersonObjects();
        // A record with usable and unavailable both 0 sends its player off the pitch at set-up.
        // Starting them all at 1 means a case clears just the players it wants gone.
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
    }
    void TearDown() override {
        // The score stand-in a case sets: a match run later in this process
        // would start with the goals on the board.
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    }
};

TEST_F(PersonSetup, EndSwapPutsTheOtherTeamInEachBlockButKeepsDirections) {
    // Periods 2 and 3 repeat the teams of 0 and 1, which shows that the low bit of the period
    // alone decides the swap.
    for (uint8_t period : {0, 1, 2, 3}) {
        mtSetPeriod(period);
        mtSetupPersons();
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            // Person 15 in period 1, for example: block 1, so side 1 and facing 32768, team 1 ^ 1
            // = 0, and squad slot 14 % 11 = 3.
            const int block = i >= 12 ? 1 : 0;
            EXPECT_EQ(p.side, block) << "period " << int(period) << " person " << i;
            EXPECT_EQ(p.facing, block ? 32768 : 0) << "person " << i;
            EXPECT_EQ(p.team, block ^ (period & 1)) << "period " << int(period) << " person " << i;
            EXPECT_EQ(p.squadSlot, (i - 1) % 11) << "person " << i;
        }
    }
}

// Every player is given the base speed his shots and automatic crosses start
// from, and the strike strength of his clearances and volleys; before them
// nothing stored either, every shot left at the floor speed and a volley
// popped straight up.
TEST_F(PersonSetup, EveryPlayerHasTheKickBaseSpeedAndStrikeStrength) {
    // Zeroed first, so that the values read below can only have been stored by the set-up call.
    for (int i = 1; i <= 22; i++) mtPersons[i].kickBaseSpeed = mtPersons[i].strikePowerRange = 0;
    mtSetupPersons();
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(mtPersons[i].kickBaseSpeed, MT_KICK_BASE_SPEED) << "person " << i;
        EXPECT_EQ(mtPersons[i].strikePowerRange, MT_STRIKE_POWER_RANGE) << "person " << i;
    }
}

// A player goes off only when usable and unavailable are both 0. An unavailable player keeps his
// place even with usable at 0, as the third row shows.
TEST_F(PersonSetup, UnusablePlayersLeaveThePitchUnlessMarkedUnavailable) {
    struct Case {
        uint8_t usable, unavailable;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {0, 1, true}, {1, 1, true}};
    for (const Case& c : cases) {
        // Each row starts from a full reset, because a hidden row leaves person 7 far off the
        // pitch with his object invisible.
        SetUp();
        SquadParamRecord& r = *mtSquadRecord(0, 6);  // person 7 in the first half
        r.usable = c.usable;
        r.unavailable = c.unavailable;
        // A marker position: a player who stays must keep it, and one who goes has it replaced by
        // the off-pitch spot.
        mtPersons[7].pos[0] = 100.0f;
        mtSetupPersons();
        EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[7].motion), c.shown ? 1 : 0)
            << "usable " << int(c.usable) << " unavailable " << int(c.unavailable);
        EXPECT_EQ(mtMotionCtrlObject(mtPersons[7].motion)->visible, c.shown ? 1 : 0);
        EXPECT_FLOAT_EQ(mtPersons[7].pos[0], c.shown ? 100.0f : 32767.0f);
        if (!c.shown) {
            EXPECT_FLOAT_EQ(mtPersons[7].pos[2], 8729.0f);
        }
    }
    // Outside the normal variants the set-up leaves visibility alone.
    SetUp();
    mtSquadRecord(0, 6)->usable = 0;
    mtSetMatchVariant(2);
    mtSetupPersons();
    // An in-play value of 0 would also fit a hidden player, so the position below tells the two
    // apart: it is still 0, not 32767.
    EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[7].motion), 0);
    EXPECT_FLOAT_EQ(mtPersons[7].pos[0], 0.0f);
}

TEST_F(PersonSetup, PlayerBackFromOffThePitchHasNoTargetYet) {
    mtSquadRecord(0, 3)->usable = 0;
    mtSetupPersons();
    // The rest of the test means something only if the first set-up really took person 4 off.
    ASSERT_FLOAT_EQ(mtPersons[4].pos[0], 32767.0f);
    mtSquadRecord(0, 3)->usable = 1;
    // Leftovers written while he is still off the pitch; the set-up that brings him back has to
    // clear both.
    mtPersons[4].targetPerson = 9;
    mtPersons[4].actionStep = 5;
    mtSetupPersons();
    EXPECT_EQ(mtPersons[4].targetPerson, MT_PERSON_NONE);
    EXPECT_EQ(mtPersons[4].actionStep, 0);
}

TEST_F(PersonSetup, MovementConstantsFromAbilities) {
    struct Case {
        // The digits give the ability word and the lowest bit of the field: p0_23 is word 0 from
        // bit 23, p4_7 is word 4 from bit 7.
        uint32_t p0_16, p0_23, p1_0, p2_21, p4_7;
        uint8_t level, tired;
        int32_t a, b, c;
        uint8_t d, f, g;
    };
    // The rows fit r(v, b) = (v - b) x 100 / (100 - b), rounded down and not capped at 100. For
    // 127 with base 20 that is 10700 / 80 = 133, which gives moveF 133 and moveC 16681 - 3 x 133.
    const Case cases[] = {
        // r(100, 40) = 100: 6460; r(100, 30) = 100 passes 95: +5 x 768; r(60, 20) = 50.
        {20, 60, 75, 100, 100, 2, 0, 6460, 36416, 16531, 50, 0, 50},
        {60, 60, 75, 100, 100, 4, 10, 6340, 36416, 16531, 50, 50, 60},
        // r(70, 40) = 50, r(65, 30) = 50, r(20, 20) = 0; level 0 takes G below 0: kept at 0.
        {20, 20, 50, 70, 65, 0, 0, 6310, 28576, 16681, 0, 0, 0},
        {127, 127, 127, 40, 30, 9, 0, 6160, 24576, 16681 - 3 * 133, 154, 133, 100},
    };
    for (const Case& c : cases) {
        // Zeroed records, so that no ability bits or tiredness other than the row's own reach the
        // results.
        SquadParamRecord sq{};
        sq.ability[0] = c.p0_16 << 16 | c.p0_23 << 23;
        sq.ability[1] = c.p1_0;
        sq.ability[2] = c.p2_21 << 21;
        sq.ability[4] = c.p4_7 << 7;
        sq.levelByte = c.level;
        sq.stepWord = 321;
        PersonRecord p{};
        p.tiredness = c.tired;
        mtSetupPersonMovement(p, sq);
        // Fits 6160 + 3 x r - 12 x tiredness. The second row has r = 100 and tiredness 10: 6160 +
        // 300 - 120 = 6340.
        EXPECT_EQ(p.kickBoost, c.a) << "run " << c.p2_21;
        // Fits 24576 + 80 x r, with the extra 5 x 768 once r passes 95. At r = 50 it is 28576; at
        // r = 100 it is 24576 + 8000 + 3840 = 36416.
        EXPECT_EQ(p.moveB, c.b) << "turn " << c.p4_7;
        EXPECT_EQ(p.moveC, c.c) << "reaction " << c.p0_23;
        // Comes from p1_0 with base 50, and may go past 100 like the others: (127 - 50) x 100 / 50
        // = 154.
        EXPECT_EQ(p.moveD, c.d);
        EXPECT_EQ(p.moveF, c.f);
        EXPECT_EQ(p.aiSkill, c.g) << "level " << int(c.level);
        EXPECT_EQ(p.stepWord, 321);
    }
}

// Tiredness starts below half of the maximum stamina and grows as stamina falls to 0. The same
// shortfall is counted in two scales, up to 20 for tiredness and up to 30 for paceRate.
TEST_F(PersonSetup, TirednessFromStamina) {
    // Gives the persons their teams and squad slots, which is what ties person 3 to entry 2 of
    // team 0 in the cases below.
    mtSetupPersons();
    mtResetTiredness();
    EXPECT_EQ(mtPersons[3].tiredness, 0);
    EXPECT_EQ(mtPersons[3].paceRate, 129);
    struct Case {
        uint32_t max, now;
        uint8_t first, second;
    };
    // At frame step 1: 20 and 30 steps; h = max / 2.
    const Case cases[] = {
        {2000, 0, 20, 30},     // exhausted
        {2000, 1000, 0, 0},    // at half: not tired yet
        {2000, 500, 10, 15},   // (1000 - 500) / (1000 / 20), / (1000 / 30) = 500 / 33
        {2000, 999, 0, 0},
        {10, 2, 20, 30},       // h too small to divide: as tired as can be
    };
    // The step sizes are whole-number divisions. With a maximum of 10, h is 5 and 5 / 20 is 0, so
    // that row must get the full values without dividing by the step.
    for (const Case& c : cases) {
        SquadParamRecord& r = *mtSquadRecord(0, 2);  // person 3
        r.maxStamina = c.max;
        r.stamina = c.now;
        r.ability[1] = 70u << 14;  // pace r(70, 40) = 50
        mtSetupStamina();
        EXPECT_EQ(mtPersons[3].tiredness, c.first) << c.max << " / " << c.now;
        EXPECT_EQ(mtPersons[3].paceRate, c.second) << c.max << " / " << c.now;
        // Pace 50 gives 600 + 7542 = 8142 for a fresh player; at 20 steps of tiredness 320 comes
        // off, leaving 7822.
        EXPECT_EQ(mtPersons[3].speedCap, 50 * 12 - 16 * c.first + 7542);
        // The runs that sprint or meet the ball aim at this top speed.
        EXPECT_EQ(mtPersons[3].topSpeed, 50 * 12 - 16 * c.first + 7542);
    }
}

// The rows fit an offset chosen by the mode, then a clamp to 0..99: mode 0 adds 50, mode 1 adds
// nothing, mode 2 takes 50 off. So 20 in mode 0 gives 70, 80 in mode 2 gives 30, 40 in mode 2
// stops at 0 and 200 in mode 2 stops at 99.
TEST(MatchSetupValues, BiasPercent) {
    struct Case {
        int32_t v;
        int mode;
        int32_t out;
    };
    const Case cases[] = {{60, 0, 99}, {20, 0, 70}, {49, 0, 99}, {50, 0, 99}, {40, 2, 0},
                          {50, 2, 0},  {80, 2, 30}, {120, 1, 99}, {35, 1, 35}, {200, 2, 99}};
    for (const Case& c : cases) EXPECT_EQ(mtBiasPercent(c.v, c.mode), c.out) << c.v << " mode " << c.mode;
}

TEST_F(PersonSetup, MatchStartWithEndsChanged) {
    struct Case {
        uint8_t period;
        uint8_t kicker;  // 255: none named
        int kickoffTeam;
    };
    // Persons 1..11 are team 0 in even periods and team 1 in odd ones.
    const Case cases[] = {{0, 255, 0}, {0, 15, 1}, {1, 255, 1}, {1, 15, 0}, {1, 3, 1}};
    for (const Case& c : cases) {
        SetUp();
        // Squad records are addressed by team, not by person, so the same entry is person 16 in
        // period 0.
        mtSquadRecord(1, 4)->usable = 0;                 // in period 1: person 5
        mtSquadRecord(1, 5)->unavailable = 1;           // person 6, shown as unavailable
        mtSquadRecord(1, 5)->usable = 0;
        mtSetPeriod(c.period);
        SetPieceKicker = c.kicker;
        // Cleared so that entry 32 can only read 32 if the match start fills the table.
        std::memset(FrameStepTable, 0, sizeof FrameStepTable);
        // A player's state left on person 0, which the match start has to replace with the
        // referee's first step.
        mtPersons[0].actionState = ACT_3_DRIBBLE;
        mtPersons[0].actionStep = 9;
        // Moved away from the centre so that the check at the end proves the ball was put back.
        mtBall->pos[0] = 500.0f;
        mtBall->pos[1] = 0.0f;
        mtMatchStartPersons();
        const std::string at = "period " + std::to_string(c.period) + " kicker " + std::to_string(c.kicker);
        // The flag reads 0 for the team that kicks off and 1 for the one that waits.
        EXPECT_EQ(mtKickoffFlag[c.kickoffTeam], 0) << at;
        EXPECT_EQ(mtKickoffFlag[c.kickoffTeam ^ 1], 1) << at;
        EXPECT_EQ(FrameStepTable[32], 32) << "frame table filled at frame step 1";
        EXPECT_EQ(mtMotionCtrlObject(mtPersons[0].motion)->visible, 0) << "the referee waits off stage";
        EXPECT_EQ(mtPersons[0].actionState, ACT_224_REFEREE);
        EXPECT_EQ(mtPersons[0].actionStep, 0);
        for (int i = 1; i <= 22; i++) {
            EXPECT_EQ(mtPersons[i].index, i);
            EXPECT_EQ(mtPersons[i].side, i >= 12 ? 1 : 0) << at << " person " << i;
            EXPECT_EQ(mtPersons[i].team, (i >= 12 ? 1 : 0) ^ (c.period & 1)) << at << " person " << i;
        }
        const int first1 = c.period & 1 ? 1 : 12;  // where team 1 plays
        // Entry 4 is the player made unusable, person 16 or person 5 according to the period.
        // Entry 5 next to him is also unusable but marked unavailable, so he stays in play.
        EXPECT_FLOAT_EQ(mtPersons[first1 + 4].pos[0], 32767.0f) << at;
        EXPECT_FLOAT_EQ(mtPersons[first1 + 4].pos[2], 8729.0f) << at;
        EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[first1 + 4].motion), 0) << at;
        EXPECT_EQ(mtMotionCtrlInPlay(mtPersons[first1 + 5].motion), 1) << at;
        EXPECT_FLOAT_EQ(mtPersons[first1 + 5].pos[0], 0.0f) << at;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 0.0f);
        EXPECT_FLOAT_EQ(mtBall->pos[1], -28.0f) << "the ball rests on the centre spot";
    }
    // The kicker is a global; 255 leaves no name behind for the tests that follow.
    SetPieceKicker = 255;
}

// Adds cleared side set-up records for both teams. A cleared record has slot 0 active, so a case
// that never picks a slot works on slot 0.
class SideFormation : public PersonSetup {
protected:
    void SetUp() override {
        PersonSetup::SetUp();
        for (int t = 0; t < 2; t++) std::memset(tsSideSetupRecord(t), 0, TS_SIDE_RECORD_BYTES);
    }
    // Returns the first byte of strategy slot s in the team's side record. The slots lie one after
    // another from TS_SIDE_SLOTS, so slot 1 starts TS_STRATEGY_SLOT_BYTES further on; s is not
    // range checked.
    static uint8_t* slot(int team, int s) {
        return tsSideSetupRecord(team) + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * s;
    }
};

TEST_F(SideFormation, ActiveSlotGoesToTheBlockThatHoldsTheTeam) {
    struct Case {
        int team;
        uint8_t period;
        int first;  // first person of the team's block
    };
    const Case cases[] = {{0, 0, 1}, {1, 0, 12}, {0, 1, 12}, {1, 1, 1}};
    for (const Case& c : cases) {
        // Besides clearing the records this takes the shape bytes back to 0, which the check on
        // the other block relies on.
        SetUp();
        mtSetPeriod(c.period);
        uint8_t* rec = tsSideSetupRecord(c.team);
        rec[TS_SIDE_ACTIVE_SLOT] = 1;  // slot B
        uint8_t* a = slot(c.team, 0);
        uint8_t* b = slot(c.team, 1);
        for (int place = 0; place < 11; place++) {
            for (int k = 0; k < 9; k++) {
                // Slot 0 is not the active one here, so a 99 in any person would mean the wrong
                // slot was read. The values in slot 1 differ for each place and cell and top out
                // at 108, which fits a byte.
                a[TS_SLOT_RUN_CELLS + 9 * place + k] = 99;
                b[TS_SLOT_RUN_CELLS + 9 * place + k] = uint8_t(place * 10 + k);
            }
            b[TS_SLOT_LEVEL + place] = uint8_t(place % 3);
            b[TS_SLOT_MARK_KIND + place] = uint8_t(place % 4);
        }
        const uint8_t patterns[4] = {2, 0, 1, 2};
        std::memcpy(b + TS_SLOT_PATTERNS, patterns, 4);
        mtApplySideFormation(c.team);
        for (int place = 0; place < 11; place++) {
            const PersonRecord& p = mtPersons[c.first + place];
            // The shape bytes hold the nine run cells in 0..8, then the level in 9 and the marking
            // kind in 10.
            EXPECT_EQ(p.shapeBytes[0], place * 10) << "team " << c.team << " period " << int(c.period);
            EXPECT_EQ(p.shapeBytes[8], place * 10 + 8);
            EXPECT_EQ(p.shapeBytes[9], place % 3);
            EXPECT_EQ(p.shapeBytes[10], place % 4);
        }
        const int other = c.first == 1 ? 12 : 1;
        EXPECT_EQ(mtPersons[other].shapeBytes[0], 0) << "the other block keeps its own";
        // The active slot's patterns are also copied to the side record's own pattern bytes,
        // outside the slots.
        EXPECT_EQ(std::memcmp(rec + TS_SIDE_PATTERNS, patterns, 4), 0);
    }
}

TEST_F(SideFormation, MarkingTargetsBecomeOpponentPersons) {
    struct Case {
        uint8_t target;
        uint8_t block0, block1;  // the person marked from each block
    };
    // 255 marks nobody; a place beyond the eleven is refused rather than
    // naming a person past the table.
    const Case cases[] = {{255, 0, 0}, {0, 12, 1}, {4, 16, 5}, {10, 22, 11}, {11, 0, 0}, {200, 0, 0}};
    // The stored target is a place in the opposing eleven, so it is added to the first person of
    // the other block: place 4 is person 12 + 4 = 16 for block 0 and 1 + 4 = 5 for block 1. A link
    // of 0 means nobody.
    for (const Case& c : cases) {
        for (int team = 0; team < 2; team++) {
            slot(team, 0)[TS_SLOT_MARK_TARGET + 3] = c.target;
            // Persons 4 and 15 both fill place 3 of their blocks. The 77 shows that a target of
            // 255 or a refused place writes 0 over an old link instead of leaving it.
            mtPersons[team ? 15 : 4].linkPerson = 77;
            mtPersons[team ? 15 : 4].markTarget = 7;  // the team AI's request of this frame
            mtApplySideFormation(team);
        }
        EXPECT_EQ(mtPersons[4].linkPerson, c.block0) << "target " << int(c.target);
        EXPECT_EQ(mtPersons[15].linkPerson, c.block1) << "target " << int(c.target);
        EXPECT_EQ(mtPersons[4].markTarget, 7) << "the formation leaves the mark request alone";
        EXPECT_EQ(mtPersons[15].markTarget, 7);
    }
}

// The rebuild takes its input from the slot-to-record assignments and the interim statistics, and
// has to clear whatever records and person bindings were there before.
TEST_F(PersonSetup, MatchRecordsRebuiltWithCapsAndSlotBindings) {
    mtSetPeriod(1);  // team 0 plays as persons 12..22
    mtSetupPersons();
    for (int place = 0; place < 11; place++) recSetSlotStats(0, place, place);
    recSetSlotStats(0, 20, 11);  // a substitute on the bench
    recSetSlotStats(1, 2, 5);    // team 1: only one slot has a record
    // Record statistics stop at 255: 300 and 1000 are cut down to it, and 255 itself passes
    // unchanged.
    recInterimPlayerStat[0][3][0] = 300;
    recInterimPlayerStat[0][3][1] = 255;
    recInterimPlayerStat[0][3][7] = 1000;
    recInterimPlayerStat[0][20][0] = 4;
    recInterimPlayerStat[0][20][3] = 9;
    recInterimPlayerBytes[0][3][0] = 17;
    recInterimPlayerBytes[0][3][1] = 18;
    recGetTeamRecord(0)->goals = 2;
    recGetTeamRecord(1)->goals = 1;
    recSetSlotPerson(0, 30, 7);  // a stale binding
    recGetTeamPlayers(1)[9].slot = 4;  // a stale record
    recGetTeamPlayers(1)[0].slot = 6;  // the first one too
    mtRebuildMatchRecords();

    // The rebuild after a restore binds the players again; the score stays.
    EXPECT_EQ(recGetTeamScore(0, 0), 2);
    EXPECT_EQ(recGetTeamScore(1, 0), 1);
    const PlayerMatchRecord& r = recGetTeamPlayers(0)[3];
    EXPECT_EQ(r.slot, 3);
    EXPECT_EQ(r.stat[0], 255);
    EXPECT_EQ(r.stat[1], 255);
    EXPECT_EQ(r.stat[7], 255);
    EXPECT_EQ(r.byte1, 17);
    EXPECT_EQ(r.byte2, 18);
    EXPECT_EQ(r.flag[0], 0);
    EXPECT_EQ(r.flag[1], 45);
    // Slot 3 of team 0 is on the pitch as person 12 + 3 = 15, because period 1 puts team 0 in
    // block 1.
    EXPECT_EQ(r.person, &mtPersons[15]);
    EXPECT_EQ(r.motion, mtPersons[15].motion);
    EXPECT_EQ(r.object, mtMotionCtrlObject(mtPersons[15].motion));
    EXPECT_EQ(recGetTeamPlayers(0)[11].slot, 20);
    EXPECT_EQ(recGetTeamPlayers(0)[11].person, nullptr) << "nobody on the pitch for the bench";
    EXPECT_EQ(recGetTeamPlayers(0)[12].slot, 255);
    EXPECT_EQ(recGetTeamPlayers(0)[12].flag[0], 255);
    EXPECT_EQ(recGetTeamPlayers(1)[9].slot, 255) << "stale record cleared";
    EXPECT_EQ(recGetTeamPlayers(1)[0].slot, 255) << "the first stale record too";
    EXPECT_EQ(mtPersons[15].matchRecord, 3);
    // Team 1's persons without a record of their own take the first.
    EXPECT_EQ(mtPersons[3].matchRecord, 5);
    EXPECT_EQ(mtPersons[4].matchRecord, 0);
    // Bindings follow the players on the pitch, not the records. Team 1 has all eleven slots bound
    // with a single record, while team 0's bench slot 20 has a record and stays at 255, as does
    // slot 30 with its stale person.
    for (int slot = 0; slot < 32; slot++) {
        const uint8_t want0 = slot < 11 ? uint8_t(12 + slot) : 255;
        const uint8_t want1 = slot < 11 ? uint8_t(1 + slot) : 255;
        EXPECT_EQ(recGetSlotPerson(0, slot), want0) << "team 0 slot " << slot;
        EXPECT_EQ(recGetSlotPerson(1, slot), want1) << "team 1 slot " << slot;
    }
}

TEST_F(PersonSetup, PlayerConditionReductions) {
    struct Case {
        uint8_t wet;
        uint8_t a[5], b[5];
        uint32_t p1, p6;  // the 7-bit fields before
        uint32_t p1After, p6After;
    };
    // The rows fit two separate cuts, each rounded down before it is taken off. A wet pitch takes
    // 18 % from the field in word 1; the field in word 6 loses 30 % unless the total of the a
    // bytes is above that of the b bytes. For 9 the cuts are 162 / 100 = 1 and 27 / 10 = 2,
    // leaving 8 and 7.
    const Case cases[] = {
        {0, {1, 1, 1, 1, 2}, {1, 1, 1, 1, 1}, 100, 100, 100, 100},  // dry and A ahead: nothing
        {1, {1, 1, 1, 1, 2}, {1, 1, 1, 1, 1}, 100, 100, 82, 100},   // wet: 18 % off
        {1, {1, 1, 1, 1, 2}, {1, 1, 1, 1, 1}, 127, 50, 105, 50},    // 127 x 18 / 100 = 22
        {0, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 100, 100, 100, 70},   // level: 30 % off
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 9}, 60, 127, 60, 89},     // 127 x 3 / 10 = 38
        {1, {255, 0, 0, 0, 0}, {0, 0, 0, 0, 255}, 9, 9, 8, 7},
        {1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        recPitchWeatherWord = c.wet;
        SquadParamRecord& sq = *mtSquadRecord(1, 7);
        // Neighbouring bits must survive.
        sq.ability[1] = 0x801fffffu | c.p1 << 21;
        sq.ability[6] = 0xffffc07fu | c.p6 << 7;
        mtApplyPlayerCondition(c.a, c.b, 1, 7);
        EXPECT_EQ(sq.ability[1] >> 21 & 127, c.p1After) << "wet " << int(c.wet) << " from " << c.p1;
        EXPECT_EQ(sq.ability[6] >> 7 & 127, c.p6After) << "from " << c.p6;
        // The field is bits 21..27. Bits 28..30 start at 0 and the other neighbours at 1, so a
        // carry out of the field would show as well as a lost bit.
        EXPECT_EQ(sq.ability[1] & ~(127u << 21), 0x801fffffu);
        EXPECT_EQ(sq.ability[6] & ~(127u << 7), 0xffffc07fu);
    }
}

// The expected value for a motion id: ids up to 1006 are looked up in the low table, higher ones
// in the high table.
uint32_t moveValueOf(int32_t id) { return id <= 1006 ? sysMotionMoveValueLow(id) : sysMotionMoveValueHigh(id); }

// When a slot has loaded, the headers of that slot's own id range get their speed word from the
// tables. Ids on both sides of an edge, such as 540 and 541 for slots 0 and 1, pin where a range
// stops.
TEST_F(PersonSetup, FinishedMotionGroupTakesItsMoveValues) {
    static MotionHeader headers[6];
    struct Case {
        uint32_t group;
        int32_t id;
        bool written;
    };
    // Group g is slot g's motions; groups 4 and 5 keep their own values.
    const Case cases[] = {{0, 0, true},       {0, 540, true},  {1, 541, true},  {1, 1006, true},
                          {2, 1007, true},    {3, 1433, true}, {0, 541, false}, {1, 1007, false},
                          {2, 1208, false},   {3, 1434, false}, {4, 1482, false}};
    mtRegisterMotionLoader();
    uint8_t block[4];
    for (const Case& c : cases) {
        MotionHeader& h = headers[0];
        h = MotionHeader{};
        h.speedWord = 5;
        sysMotionBankPtr->headers[c.id] = &h;
        resSlots[c.group].data = block;
        EXPECT_EQ(mtMotionSlotLoaded(c.group), 1) << "slot " << c.group << " holds a file";
        // Every table value is a whole number of 256, so none reads as the 5 left there.
        EXPECT_EQ(h.speedWord, c.written ? moveValueOf(c.id) : 5u) << "group " << c.group << " id " << c.id;
        // The bank and the slots hold plain pointers to this test's data, so both are detached
        // before the next row; otherwise an old header could be written again.
        resSlots[c.group].data = nullptr;
        sysMotionBankPtr->headers[c.id] = nullptr;
    }
    // Slot 2 loaded: 1010..1013 take the high table's 1792; slot 0's headers stay.
    for (int32_t id = 1009; id <= 1014; id++) {
        headers[id - 1009] = MotionHeader{};
        headers[id - 1009].speedWord = 5;
        sysMotionBankPtr->headers[id] = &headers[id - 1009];
    }
    // Id 351 lies in slot 0's range, so it must not change when slot 2 reports its load.
    static MotionHeader low{};
    low.speedWord = 5;
    sysMotionBankPtr->headers[351] = &low;
    resSlots[2].data = block;
    mtMotionSlotLoaded(2);
    for (int32_t id = 1010; id <= 1013; id++) EXPECT_EQ(headers[id - 1009].speedWord, 1792) << id;
    EXPECT_EQ(low.speedWord, 5) << "slot 0 is not the one that loaded";
    // The 5 becomes 0: an id in the group without a table value is still written, not skipped.
    EXPECT_EQ(headers[1014 - 1009].speedWord, 0) << "1014 has no value";
    resSlots[2].data = nullptr;
    for (int32_t id = 1009; id <= 1014; id++) sysMotionBankPtr->headers[id] = nullptr;
    sysMotionBankPtr->headers[351] = nullptr;

    // A group whose slot holds nothing is left alone and answers 0.
    headers[1].speedWord = 5;
    sysMotionBankPtr->headers[700] = &headers[1];
    EXPECT_EQ(mtMotionSlotLoaded(1), 0);
    EXPECT_EQ(headers[1].speedWord, 5);
    sysMotionBankPtr->headers[700] = nullptr;

    // Slots 4 and 5 only answer whether they hold a file; no slot past 5 does.
    for (uint32_t slot : {4u, 5u}) {
        EXPECT_EQ(mtMotionSlotLoaded(slot), 0) << slot;
        resSlots[slot].data = block;
        EXPECT_EQ(mtMotionSlotLoaded(slot), 1) << slot;
        resSlots[slot].data = nullptr;
    }
    // Slot 6 stages a file the bank has not entered: not a motion slot.
    resSlots[6].data = block;
    EXPECT_EQ(mtMotionSlotLoaded(6), 0);
    resSlots[6].data = nullptr;
    EXPECT_EQ(mtMotionSlotLoaded(0xFFFFFFFFu), 0);
}

// The boot's match-core step installs the hook: every resident motion slot
// that loads from then on carries the tables' move values, not the files'.
TEST_F(PersonSetup, BootHooksTheMoveValuesIntoEverySlotThatLoads) {
    c9MountMotionFiles(generatedMotionFiles());
    resSlotsReset();  // no hook
    sysMotionBankReset();
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    const SysStep* step = nullptr;
    // The step is found by its name, so the test does not depend on its position in the boot
    // table.
    for (int i = 0; i < sysBootStepCount; i++)
        if (std::strcmp(sysBootSteps[i].name, "person objects") == 0) step = &sysBootSteps[i];
    ASSERT_NE(step, nullptr);
    step->run();
    struct Case {
        int slot;
        int32_t id;
        uint16_t want;
    };
    // Rows the tables name, in each of the four resident slots.
    const Case cases[] = {{0, 351, 16640}, {0, 4, 6656}, {1, 874, 13312}, {2, 1010, 1792}, {3, 1388, 8960}};
    for (const Case& c : cases) {
        // Two rows share slot 0; the second reads the headers left by the first load.
        if (!resIsLoaded(c.slot)) c9LoadSlot(c.slot);
        const MotionHeader* h = sysMotionGetHeader(c.id);
        ASSERT_NE(h, nullptr) << c.id;
        ASSERT_NE(h, sysMotionDefaultHeader()) << c.id << " has its own header";
        EXPECT_EQ(h->speedWord, c.want) << "slot " << c.slot << " id " << c.id;
    }
}

// The function is meant to be called again until it answers 1. It answers 0 from the call that
// starts a load until the slot holds data, and 1 at once if the wanted bank is already there or
// none is named.
TEST_F(PersonSetup, SetPieceBankWaitsForSlotFour) {
    static FileId table[MOTION_FILE_TABLE] = {};
    table[7] = 0x10400;
    table[8] = 0x10401;
    sysMotionBankSetFileTable(table);
    EXPECT_EQ(mtEnsureSetPieceBank(), 1) << "no bank named";

    // The change of bank below takes this block out of the slot, so it comes from the game's own
    // allocator.
    void* block = memAlloc(64);
    ASSERT_NE(block, nullptr);
    resSetFileId(4, 0x10400);
    resSlots[4].data = block;
    // The byte is an index into the file table: 7 names file 0x10400, which slot 4 already holds.
    SetPieceBankByte = 7;
    EXPECT_EQ(mtEnsureSetPieceBank(), 1) << "already in the slot";
    EXPECT_EQ(resSlots[4].data, block);

    SetPieceBankByte = 8;
    EXPECT_EQ(mtEnsureSetPieceBank(), 0) << "another bank: its load starts";
    // The new file id is in the slot as soon as the load starts, so the id alone does not show
    // that the bank is ready; the data pointer does.
    EXPECT_EQ(resSlots[4].fileId, 0x10401u);
    EXPECT_EQ(resSlots[4].data, nullptr) << "the old bank left the slot";
    EXPECT_EQ(SetPieceBankByte, 8);
    EXPECT_EQ(mtEnsureSetPieceBank(), 0) << "still loading";
    uint8_t loaded[4];
    resSlots[4].data = loaded;  // the load finished
    EXPECT_EQ(mtEnsureSetPieceBank(), 1);
    resSlots[4].data = nullptr;
    // Takes the test's table out of the bank again, so later tests do not look files up in it.
    sysMotionBankSetFileTable(nullptr);
}

TEST(MatchSetupValues, SmallWords) {
    c9Reset();
    EXPECT_FLOAT_EQ(mtCmToUnits(100.0f), 256.0f);
    EXPECT_FLOAT_EQ(mtScale064(100.0f), 64.0f);
    mtSetMatchOptionByte(3);
    EXPECT_EQ(mtGetMatchOptionByte(), 3);
    sysFrameStepRequest = 0;
    mtRequestDisplaySetting();
    EXPECT_EQ(sysFrameStepRequest, 1);
    // The second reset follows a stored 3, so the 0 read after it shows that the option byte does
    // not outlive a reset.
    c9Reset();
    EXPECT_EQ(mtGetMatchOptionByte(), 0);
}

// The harness plays a whole match with the players the set-up put on the pitch.
TEST(MatchSetupHarness, FullMatchWithAllPlayersOnThePitch) {
    c9MatchStart(0, 1);
    const MatchRun run = c9MatchPlay(200000);
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(mtPersonIsActive(&mtPersons[i]), 1) << "person " << i;
        // With the ends changed persons 1..11 hold team 0 ^ 1 = 1 and persons 12..22 hold team 1 ^
        // 1 = 0.
        EXPECT_EQ(mtPersons[i].team, (i >= 12 ? 1 : 0) ^ 1) << "second half: ends changed, person " << i;
    }
}

}  // namespace
