// Line-up optimisation: natural players found for their positions, swaps of
// misplaced players, the must-start rule and the hold-out rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/camera/tactics/teamsettings.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/manager/lineopt.h"
#include "match/setpiece/manager/lineup.h"
#include "match/setpiece/manager/posrating.h"
#include "support/squadkit.h"

namespace {

const uint8_t kCodes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};

struct LineOpt : ::testing::Test {
    LineupWork w = {};
    uint32_t ab[32][10] = {};
    uint8_t open[32] = {};
    void SetUp() override {
        recResetTeamSettings();
        uint8_t style[16];
        std::memset(style, 2, sizeof style);
        mtSetSideTacticRecord(0, style);
        // Slots 0..10 are weak all-rounders of kind 7; the naturals of the
        // eleven positions are slots 20..30, in position order.
        for (int s = 0; s < 32; s++) {
            c9MakePlayer(ab[s], 7, 10, false);
            w.abilities[s] = ab[s];
            w.roster[s] = uint8_t(s);
            w.available[s] = 1;
            w.stamina[s] = 100;
        }
        for (int p = 0; p < 11; p++) c9MakePlayer(ab[20 + p], mtSlotToPositionKind(kCodes[p]), 70);
        std::memcpy(w.code, kCodes, 11);
        for (int p = 1; p <= 10; p++) w.x[p - 1] = uint8_t(10 + 8 * p);
        w.squadSize = 23;
        w.restrictedLimitXI = w.restrictedLimitBench = 255;
    }
};

TEST_F(LineOpt, NaturalsFillTheirPositions) {
    std::memset(open, 1, sizeof open);
    tmLineupOptimise(&w, open, 0, 1);
    for (int p = 0; p < 11; p++) {
        const uint8_t slot = w.roster[p];
        EXPECT_GE(slot, 20) << "position " << p;
        EXPECT_EQ(int((ab[slot & 31][0] >> 12) & 15u), mtSlotToPositionKind(kCodes[p])) << "position " << p;
    }
    bool seen[32] = {};
    for (uint8_t s : w.roster) {
        EXPECT_FALSE(seen[s]);
        seen[s] = true;
    }
}

TEST_F(LineOpt, MisplacedPlayersSwapIntoTheirPositions) {
    for (int p = 0; p < 11; p++) w.roster[p] = uint8_t(20 + p), w.roster[20 + p] = uint8_t(p);
    std::swap(w.roster[2], w.roster[9]);  // the centre back up front, the striker at the back
    tmLineupOptimise(&w, open, 0, 1);    // nothing open: only the swap pass acts
    EXPECT_EQ(w.roster[2], 22);
    EXPECT_EQ(w.roster[9], 29);
    EXPECT_EQ(w.roster[0], 20);
}

TEST_F(LineOpt, MustStartPlayerBestInGoalPlaysHisSecondBestPlace) {
    std::memset(open, 1, sizeof open);
    w.replaceMode = 1;
    // A centre back (main kind 3, no flag for it) who may keep goal.
    c9MakePlayer(ab[12], 3, 90, false);
    c9SetPlayable(ab[12], 0);
    uint8_t style[16];
    std::memset(style, 2, sizeof style);
    ASSERT_GT(tmRatePlayerDefault(style, ab[12], 0, 100), tmRatePlayerDefault(style, ab[12], 1, 100));
    recSetTeamSlotB(0, 12);
    tmLineupOptimise(&w, open, 0, 1);
    int at = -1;
    for (int p = 0; p < 11; p++)
        if (w.roster[p] == 12) at = p;
    ASSERT_GE(at, 1) << "he starts, not in goal";
    int second = 1;
    for (int p = 1; p < 11; p++)
        if (tmRatePlayerDefault(style, ab[12], kCodes[p], 100) > tmRatePlayerDefault(style, ab[12], kCodes[second], 100))
            second = p;
    EXPECT_EQ(at, second);
}

TEST_F(LineOpt, HoldOutLeavesElevenFree) {
    struct Case {
        int freeCount, count, heldWant;
    } cases[] = {{13, 3, 2}, {11, 3, 0}, {20, 3, 3}, {20, 0, 0}};
    for (const Case& k : cases) {
        SetUp();
        recResetTeamSettings();
        recSetTeamAmount(0, k.count);
        LineupOptContext c = {};
        c.work = &w;
        std::memset(open, 0, sizeof open);
        for (int p = 0; p < k.freeCount; p++) open[p] = 1;
        c.open = open;
        c.mustSlot = c.mustPos = 255;
        std::memset(c.style, 2, sizeof c.style);
        for (int p = 0; p <= 10; p++) c.need[mtSlotToPositionKind(kCodes[p])]++;
        LineupArrangement a;
        tmLineupCopyWork(&c, &a);
        tmLineupHoldOut(&c, &a, 0);
        int held = 0, stillFree = 0;
        for (int s = 0; s < 32; s++) held += c.heldOut[s], stillFree += a.free[s];
        EXPECT_EQ(held, k.heldWant) << k.freeCount << " free, count " << k.count;
        EXPECT_EQ(stillFree, k.freeCount - k.heldWant);
    }
}

// The ranking takes in all 32 slots: a slot that is not free but scores
// highest (the hold-out-first slot, kept out of the open places) uses up one
// of the turns and one of the count, so fewer free players are held out.
TEST_F(LineOpt, HoldOutRanksEverySlotNotOnlyTheFreeOnes) {
    struct Case {
        int first, heldWant, freeWant;
        bool firstHeld;
    } cases[] = {{31, 2, 12, true}, {5, 2, 11, true}, {255, 2, 11, false}};
    for (const Case& k : cases) {
        SetUp();
        recResetTeamSettings();
        recSetTeamAmount(0, 2);
        recSetTeamSlotA(0, k.first);
        LineupOptContext c = {};
        c.work = &w;
        std::memset(open, 0, sizeof open);
        for (int p = 0; p < 13; p++) open[p] = 1;
        c.open = open;
        c.mustSlot = c.mustPos = 255;
        std::memset(c.style, 2, sizeof c.style);
        for (int p = 0; p <= 10; p++) c.need[mtSlotToPositionKind(kCodes[p])]++;
        LineupArrangement a;
        tmLineupCopyWork(&c, &a);
        tmLineupHoldOut(&c, &a, 0);
        int held = 0, stillFree = 0;
        for (int s = 0; s < 32; s++) held += c.heldOut[s], stillFree += a.free[s];
        EXPECT_EQ(held, k.heldWant) << "first " << k.first;
        EXPECT_EQ(stillFree, k.freeWant) << "first " << k.first;
        if (k.first < 32) {
            EXPECT_EQ(c.heldOut[k.first] != 0, k.firstHeld) << "first " << k.first;
        }
    }
}

// Goalkeepers by main position score 0 and so come last in the ranking: with
// two strong keepers among thirteen free players the one held out is a weak
// field player, though both keepers rate far higher.
TEST_F(LineOpt, HoldOutPassesOverMainPositionKeepers) {
    recResetTeamSettings();
    recSetTeamAmount(0, 1);
    for (int s : {3, 4}) c9MakePlayer(ab[s], 0, 90);
    LineupOptContext c = {};
    c.work = &w;
    for (int p = 0; p < 13; p++) open[p] = 1;
    c.open = open;
    c.mustSlot = c.mustPos = 255;
    std::memset(c.style, 2, sizeof c.style);
    for (int p = 0; p <= 10; p++) c.need[mtSlotToPositionKind(kCodes[p])]++;
    LineupArrangement a;
    tmLineupCopyWork(&c, &a);
    tmLineupHoldOut(&c, &a, 0);
    int held = 0;
    for (int s = 0; s < 32; s++) held += c.heldOut[s];
    EXPECT_EQ(held, 1);
    EXPECT_EQ(c.heldOut[3], 0);
    EXPECT_EQ(c.heldOut[4], 0);
}

// Both full backs on the wrong flank: their levels do not change by a swap,
// their flank ratings do, by far more than 15.
TEST_F(LineOpt, FullBacksOnTheWrongFlanksChangeSides) {
    for (int p = 0; p < 11; p++) w.roster[p] = uint8_t(20 + p), w.roster[20 + p] = uint8_t(p);
    for (int s : {21, 24}) {
        ab[s][3] &= ~(3u << 30);         // one side only
        ab[s][7] &= ~(63u << 13);        // nothing on the weak side
    }
    ab[21][0] &= ~1u;  // at code 8 but suits the right
    ab[24][0] |= 1u;   // at code 9 but suits the left
    tmLineupOptimise(&w, open, 0, 1);
    EXPECT_EQ(w.roster[1], 24);
    EXPECT_EQ(w.roster[4], 21);
    // Suited to their own flanks they stay.
    for (int p = 0; p < 11; p++) w.roster[p] = uint8_t(20 + p), w.roster[20 + p] = uint8_t(p);
    ab[21][0] |= 1u;
    ab[24][0] &= ~1u;
    tmLineupOptimise(&w, open, 0, 1);
    EXPECT_EQ(w.roster[1], 21);
    EXPECT_EQ(w.roster[4], 24);
}

// A must-start slot is any slot 0..31, slot 0 too: the weak all-rounder of
// slot 0 (or 12, or 31) starts though eleven naturals are free.
TEST_F(LineOpt, MustStartSlotStartsWhicheverSlotItIs) {
    for (const int must : {0, 12, 31}) {
        SetUp();
        recResetTeamSettings();
        std::memset(open, 1, sizeof open);
        w.replaceMode = 1;
        c9MakePlayer(ab[31], 7, 10, false);  // slot 31 as weak as the others
        recSetTeamSlotB(0, must);
        tmLineupOptimise(&w, open, 0, 1);
        int at = -1;
        for (int p = 0; p < 11; p++)
            if (w.roster[p] == must) at = p;
        EXPECT_GE(at, 0) << "slot " << must << " starts";
    }
}

// The late players move last, each late one changing places with the first
// later position whose player is not late: on the bench only (positions 22
// to 30) when the bench alone is arranged; over the whole roster when nobody
// was left free.
TEST_F(LineOpt, LatePlayersChangePlacesWithTheFirstLaterOneOnTime) {
    struct Case {
        int benchOnly;
        std::vector<int> late;
        std::vector<uint8_t> want;  // from position `from` on
        int from;
    };
    const Case cases[] = {
        {1, {2, 4}, {3, 5, 6, 7, 8, 9, 10, 31, 4, 2}, 22},
        {1, {25}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, 0},  // in the eleven: left there
        {0, {25}, {20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 11}, 0},
        {0, {25}, {10, 31, 25}, 29},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int p = 0; p < 11; p++) w.roster[p] = uint8_t(20 + p), w.roster[20 + p] = uint8_t(p);
        std::memset(w.late, 0, sizeof w.late);
        for (const int s : c.late) w.late[s] = 1;
        std::memset(open, 0, sizeof open);  // nothing open: nobody free
        tmLineupOptimise(&w, open, 0, c.benchOnly);
        for (size_t i = 0; i < c.want.size(); i++)
            EXPECT_EQ(w.roster[c.from + int(i)], c.want[i]) << "benchOnly " << c.benchOnly << " position " << c.from + int(i);
    }
}

// A match between two sides of one team: the reserve side is arranged from
// the players outside the first eleven (the block's places 11..31), its eleven
// becomes side 1's places 0..10 and side 0's places 11..21, the first eleven
// side 1's places 11..21, and the bench both sides' places 22..31. Two
// different teams leave the rosters alone.
class LineOptReserveSide : public LineOpt {
protected:
    void SetUp() override {
        LineOpt::SetUp();
        for (int s = 0; s < 32; s++) {
            SquadParamRecord* r = mtSquadRecord(0, uint32_t(s));
            *r = SquadParamRecord{};
            r->usable = 1;
            // Slots 0..20 weak all-rounders, the naturals of the eleven
            // places at slots 21..31, in place order.
            if (s >= 21) c9MakePlayer(r->abilityBase, mtSlotToPositionKind(kCodes[s - 21]), 70);
            else c9MakePlayer(r->abilityBase, 7, 10, false);
        }
        std::memcpy(tmActiveStrategySlot(0) + TM_SLOT_CODE, kCodes, 11);
        for (int p = 0; p < 32; p++) mtTeamBlock[0].roster[p] = uint8_t(p), mtTeamBlock[1].roster[p] = uint8_t(31 - p);
    }
};

TEST_F(LineOptReserveSide, TheReserveElevenComesFromBeyondTheFirstEleven) {
    mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 7;
    tmLineupReserveSide();
    const MatchTeamBlock& a = mtTeamBlock[0];
    const MatchTeamBlock& b = mtTeamBlock[1];
    for (int p = 0; p < 11; p++) {
        const uint8_t slot = b.roster[p];
        EXPECT_GE(slot, 21) << "a natural plays place " << p;
        EXPECT_EQ(int((mtSquadRecord(0, slot & 31)->abilityBase[0] >> 12) & 15u), mtSlotToPositionKind(kCodes[p]))
            << "place " << p;
        EXPECT_EQ(a.roster[11 + p], b.roster[p]) << "side 0's place " << 11 + p;
        EXPECT_EQ(b.roster[11 + p], p) << "the first eleven stays out of it";
        EXPECT_EQ(a.roster[p], p) << "side 0's own eleven";
    }
    bool seen[32] = {};
    for (int p = 22; p < 32; p++) {
        EXPECT_EQ(a.roster[p], b.roster[p]) << p;
        EXPECT_GE(b.roster[p], 11) << p;
        EXPECT_LE(b.roster[p], 20) << p;
        EXPECT_FALSE(seen[b.roster[p] & 31]) << p;
        seen[b.roster[p] & 31] = true;
    }
}

TEST_F(LineOptReserveSide, TwoTeamsKeepTheirRosters) {
    mtMatchSetup.teamId[0] = 7;
    mtMatchSetup.teamId[1] = 8;
    tmLineupReserveSide();
    for (int p = 0; p < 32; p++) {
        EXPECT_EQ(mtTeamBlock[0].roster[p], p);
        EXPECT_EQ(mtTeamBlock[1].roster[p], 31 - p);
    }
}

}  // namespace
namespace {

// The scarcity of a place over the free players, here place 1 (code 8, kind
// 4, whose kind place 4 shares: k = 2 unless one is fixed). Players by their
// level at kind 4: naturals (9; "two" also plays kind 6: two playable kinds),
// 7, 4 (the floor itself counts) and 3.
TEST_F(LineOpt, ScarcityByTheFreePlayersLevelsAgainstThePlacesOfTheKind) {
    enum Player { NATURAL, NATURAL_TWO, LEVEL7, LEVEL4, LEVEL3 };
    struct Case {
        std::vector<Player> players;
        int floor, want;
        bool fixFour;  // place 4 fixed: k = 1
        const char* why;
    };
    const Case cases[] = {
        {{}, 4, 0, false, "nobody: 0"},
        {{LEVEL4, LEVEL4}, 4, 0, false, "s + t = k: 0"},
        {{LEVEL4, LEVEL4, LEVEL4}, 4, 2, false, "at the floor, one over k: 2"},
        {{LEVEL4, LEVEL4, LEVEL4, LEVEL4}, 4, 3, false, "two over k: 3"},
        {{LEVEL3, LEVEL3, LEVEL3, LEVEL3}, 4, 0, false, "below the floor nobody counts"},
        {{LEVEL4, LEVEL4, LEVEL4, LEVEL4}, 7, 0, false, "under floor 7 the 4s do not count"},
        {{LEVEL7, LEVEL7, LEVEL7}, 7, 2, false, "the 7s do"},
        {{NATURAL, NATURAL}, 4, 1, false, "s = k, no others: 1"},
        {{NATURAL, NATURAL, LEVEL7}, 4, 3, false, "s = k with others: 3"},
        {{NATURAL, NATURAL, NATURAL}, 4, 5, false, "s > k: 3 - 0 - 2 + 4"},
        {{NATURAL_TWO, NATURAL_TWO, NATURAL_TWO}, 4, 4, false, "every natural plays two kinds: 4"},
        {{NATURAL_TWO, NATURAL_TWO, NATURAL, NATURAL}, 4, 5, false, "4 - 2/2 - 2 + 4"},
        {{NATURAL, NATURAL, NATURAL, NATURAL, NATURAL, NATURAL}, 4, 6, false, "6 - 0 - 2 + 4 held to 6"},
        {{NATURAL}, 4, 0, false, "s < k, s + t <= k: 0"},
        {{NATURAL}, 4, 1, true, "place 4 fixed: s = k = 1"},
    };
    for (const Case& c : cases) {
        LineupOptContext ctx = {};
        ctx.work = &w;
        LineupArrangement a = {};
        std::memset(a.entry, 255, sizeof a.entry);
        for (size_t n = 0; n < c.players.size(); n++) {
            uint32_t* p = ab[n];
            c9MakePlayer(p, 7, 50, false);
            switch (c.players[n]) {
            case NATURAL: c9SetPlayable(p, 4); break;
            case NATURAL_TWO: c9SetPlayable(p, 4), c9SetPlayable(p, 6); break;
            case LEVEL7: c9SetPlayable(p, 6); break;
            case LEVEL4: c9SetPlayable(p, 2); break;
            case LEVEL3: c9SetPlayable(p, 8); break;
            }
            a.free[n] = 1;
        }
        // The fixture's levels hold: a check on the players, not the routine.
        static const int kLevel[5] = {9, 9, 7, 4, 3};
        for (size_t n = 0; n < c.players.size(); n++) ASSERT_EQ(std::min(tmPositionLevel(4, ab[n]), 9), kLevel[c.players[n]]) << c.why;
        a.fixedPos[4] = c.fixFour ? 1 : 0;
        EXPECT_EQ(tmLineupScarcity(&ctx, &a, 1, c.floor, -1), c.want) << c.why;
    }
}

// A player who is not free counts only as the slot named to count as free.
TEST_F(LineOpt, ScarcityCountsANonFreeSlotOnlyWhenToldTo) {
    LineupOptContext ctx = {};
    ctx.work = &w;
    LineupArrangement a = {};
    for (int n = 0; n < 3; n++) {
        c9MakePlayer(ab[n], 7, 50, false);
        c9SetPlayable(ab[n], 4);
    }
    a.free[0] = a.free[1] = 1;  // s = 2 = k: 1
    EXPECT_EQ(tmLineupScarcity(&ctx, &a, 1, 4, -1), 1);
    EXPECT_EQ(tmLineupScarcity(&ctx, &a, 1, 4, 2), 5) << "slot 2 counted: s = 3";
    EXPECT_EQ(tmLineupScarcity(&ctx, &a, 1, 4, 5), 1) << "slot 5's all-rounder has no level at kind 4";
}

// Two places of one kind claim the only free natural in the same pass; with
// equal scarcity and equal ratings (no rating masks: both places rate him
// alike) a code-3 centre back keeps him against codes 1, 2, 6 and 7, and
// otherwise the later place does. The other places are filled already.
TEST_F(LineOpt, AContestedPlayerStaysAtTheCodeThreePlaceOnEqualTerms) {
    struct Case {
        uint8_t codeI, codeJ;  // places 1 and 2
        int keeper;            // the place that keeps him
    };
    const Case cases[] = {{3, 1, 1}, {1, 3, 2}, {3, 7, 1}, {6, 3, 2}, {1, 2, 2}, {2, 1, 2}};
    for (const Case& k : cases) {
        LineupOptContext c = {};
        c.work = &w;
        std::memset(c.style, 2, sizeof c.style);
        std::memcpy(w.code, kCodes, 11);
        w.code[1] = k.codeI;
        w.code[2] = k.codeJ;
        LineupArrangement a = {};
        std::memset(a.entry, 255, sizeof a.entry);
        for (int p = 0; p <= 10; p++)
            if (p != 1 && p != 2) a.entry[p] = uint8_t(p), a.assigned[p] = 1, a.fixedPos[p] = 1;
        c9MakePlayer(ab[20], 3, 70);  // the centre back, free
        a.free[20] = 1;
        ASSERT_EQ(tmRatePlayer(c.style, ab[20], k.codeI, c.masks[1], 100), tmRatePlayer(c.style, ab[20], k.codeJ, c.masks[2], 100))
            << "equal ratings";
        tmLineupAssign(&c, &a, 0);
        EXPECT_EQ(a.entry[k.keeper], 20) << int(k.codeI) << " against " << int(k.codeJ);
        EXPECT_EQ(a.entry[k.keeper == 1 ? 2 : 1], 255) << int(k.codeI) << " against " << int(k.codeJ);
    }
}

}  // namespace

namespace {

// The goal's place and another both open with one free player: both claim
// him in the same pass, and the contest leaves him at one place only, never
// at both.
TEST_F(LineOpt, APlayerClaimedByTheGoalAndAnotherPlaceEndsAtOne) {
    struct Case {
        int other;     // the other open place
        int kind;      // the free player's main position kind
        uint32_t level;
        bool playable; // his main kind among his playable places
    };
    const Case cases[] = {{1, 0, 70, true}, {5, 0, 70, true}, {10, 3, 70, true}, {1, 7, 10, false},
                          {5, 7, 10, false}, {10, 7, 10, false}, {5, 0, 10, false}};
    for (const Case& k : cases) {
        LineupOptContext c = {};
        c.work = &w;
        std::memset(c.style, 2, sizeof c.style);
        std::memcpy(w.code, kCodes, 11);
        LineupArrangement a = {};
        std::memset(a.entry, 255, sizeof a.entry);
        for (int p = 1; p <= 10; p++)
            if (p != k.other) a.entry[p] = uint8_t(p), a.assigned[p] = 1, a.fixedPos[p] = 1;
        c9MakePlayer(ab[20], k.kind, k.level, k.playable);
        a.free[20] = 1;
        tmLineupAssign(&c, &a, 0);
        int held = 0;
        for (int p = 0; p <= 10; p++) held += a.entry[p] == 20;
        EXPECT_EQ(held, 1) << "place " << k.other << ", kind " << k.kind;
        EXPECT_TRUE(a.entry[0] == 20 || a.entry[k.other] == 20) << "place " << k.other << ", kind " << k.kind;
    }
}

}  // namespace
