// Line-up optimisation: natural players found for their positions, swaps of
// misplaced players, the must-start rule and the hold-out rule.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/tactics/teamsettings.h"
#include "match/core/formation.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/manager/lineopt.h"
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

}  // namespace
