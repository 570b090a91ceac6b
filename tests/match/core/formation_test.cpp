/*
 * Pins how a formation slot maps to a position kind, a sided kind and a line, and how well a
 * player's ability words rate for a kind or a slot, with expected ratings from 0 to 9. The rating
 * tests build those words bit by bit through chained calls and pass the array to the rating
 * functions. Each case carries its own words, so no set-up is needed.
 */
#include <gtest/gtest.h>

#include "match/core/formation.h"

namespace {

// Ability words with the playable flags of the given kinds set.
struct Words {
    uint32_t w[18] = {};
    // Takes kinds 0 to 12, the size of both tables. Kind 1 has word -1, so asking for it sets
    // nothing.
    Words& can(int kind) {
        static const int word[13] = {0, -1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
        static const int bit[13] = {30, 0, 31, 28, 29, 30, 31, 28, 29, 30, 31, 28, 29};
        if (word[kind] >= 0) w[word[kind]] |= 1u << bit[kind];
        return *this;
    }
    // f fills the top two bits of word 3 and b bit 0 of word 0. The masks keep the kind flags in
    // those words, so can() and side() chain in either order; b must be 0 or 1, as it is not
    // masked.
    Words& side(uint32_t f, uint32_t b) {
        w[3] = (w[3] & 0x3fffffffu) | (f << 30);
        w[0] = (w[0] & ~1u) | b;
        return *this;
    }
};

TEST(Formation, SlotTable) {
    struct Case { int slot, kind, sided, line; };
    // Mostly the ends of each run of slots. Past 40 the kinds drop to 0 as for slot 0, but the
    // line stays 3.
    const Case cases[] = {{0, 0, 0, 0},   {1, 3, 1, 1},   {3, 3, 1, 1},   {4, 2, 2, 1},   {5, 1, 3, 1},
                          {6, 3, 1, 1},   {7, 3, 1, 1},   {8, 4, 4, 1},   {9, 4, 5, 1},   {10, 5, 6, 2},
                          {14, 5, 6, 2},  {15, 6, 7, 2},  {16, 6, 8, 2},  {17, 7, 9, 2},  {21, 7, 9, 2},
                          {22, 8, 10, 2}, {23, 8, 11, 2}, {24, 9, 12, 2}, {28, 9, 12, 2}, {29, 10, 13, 3},
                          {30, 10, 14, 3}, {31, 11, 15, 3}, {35, 11, 15, 3}, {36, 12, 16, 3}, {40, 12, 16, 3},
                          {41, 0, 0, 3},  {255, 0, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(mtSlotToPositionKind(c.slot), c.kind) << c.slot;
        EXPECT_EQ(mtSlotToSidedKind(c.slot), c.sided) << c.slot;
        EXPECT_EQ(mtSlotToLine(c.slot), c.line) << c.slot;
    }
    const int lines[14] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3};
    for (int k = 0; k < 14; k++) EXPECT_EQ(mtPositionKindToLine(k), lines[k]) << k;
}

TEST(Formation, SuitabilityFallbacks) {
    // Kind 1 has no flag of its own: nobody rates 9 there, the kind-2 flag gives 6.
    Words all;
    for (int k = 0; k <= 12; k++) all.can(k);
    EXPECT_EQ(mtPlayerCanPlayPosition(all.w, 1), 0);
    EXPECT_EQ(mtPositionSuitability(all.w, 1), 6);
    EXPECT_EQ(mtPositionSuitability(Words().can(2).w, 1), 6);

    const Words only5 = Words().can(5);
    for (int slot = 10; slot <= 14; slot++) EXPECT_EQ(mtSlotSuitability(only5.w, slot), 9) << slot;
    for (int slot : {1, 2, 3, 6, 7}) EXPECT_EQ(mtSlotSuitability(only5.w, slot), 5) << slot;
    EXPECT_EQ(mtPositionSuitability(only5.w, 1), 3);
    EXPECT_EQ(mtPositionSuitability(only5.w, 2), 3);
    EXPECT_EQ(mtPositionSuitability(only5.w, 12), 0);
    EXPECT_EQ(mtPositionSuitability(only5.w, 13), 9);  // beyond the table
    EXPECT_EQ(mtPositionSuitability(Words().w, 0), 0);
    EXPECT_EQ(mtPositionSuitability(Words().can(0).w, 0), 9);

    // Either-of alternatives: kind 12 falls back on 10 or 9.
    EXPECT_EQ(mtPositionSuitability(Words().can(9).w, 12), 2);
    EXPECT_EQ(mtPositionSuitability(Words().can(11).can(9).w, 12), 7);  // the first matching row wins
}

TEST(Formation, LaneSlotsHalveForTheWrongSide) {
    struct Case { int slot; uint32_t f, b; int rating; };
    const Case cases[] = {
        {8, 2, 0, 9}, {8, 3, 1, 9}, {8, 0, 1, 9}, {8, 1, 0, 9}, {8, 0, 0, 4}, {8, 1, 1, 4},
        {9, 0, 0, 9}, {9, 1, 1, 9}, {9, 0, 1, 4}, {9, 1, 0, 4}, {9, 2, 1, 9},
        {10, 0, 0, 0}, {1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        const Words w = Words().can(4).side(c.f, c.b);
        EXPECT_EQ(mtSlotSuitability(w.w, c.slot), c.rating) << c.slot << " " << c.f << c.b;
    }
    // Slots 15/16 (kind 6) with only the kind-4 flag: 7, halved to 3.
    EXPECT_EQ(mtSlotSuitability(Words().can(4).side(0, 0).w, 15), 3);
    // The same pair 0, 0 suits slot 16, as it does slot 9, so the 7 stays whole.
    EXPECT_EQ(mtSlotSuitability(Words().can(4).side(0, 0).w, 16), 7);
}

}  // namespace
