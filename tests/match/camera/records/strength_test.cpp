// The side strength table: team strengths from the strength bytes, player
// strengths from the ability fields of the position line, the form band.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"

namespace {

// Checks the strength figures against hand-worked inputs written straight into global match state.
// The helpers set the two kinds of input: bytes() fills a side's five strength bytes, while
// place() and fields() set up one player, slot 5 of team 0 played by person 6. The tests then read
// single values or build the table and read its rows. Because that state outlives a test, SetUp
// keeps the slot's ability words and the person, and TearDown puts them back before resetting the
// side configuration and the player records.
struct Strength : ::testing::Test {
    uint32_t savedAbility[10] = {};
    PersonRecord savedPerson;
    void SetUp() override {
        std::memcpy(savedAbility, mtSquadRecord(0, 5)->ability, sizeof savedAbility);
        savedPerson = mtPersons[6];
        recPlayersReset();
    }
    void TearDown() override {
        std::memcpy(mtSquadRecord(0, 5)->ability, savedAbility, sizeof savedAbility);
        mtPersons[6] = savedPerson;
        mtCfgReset();
        recPlayersReset();
    }
    static void bytes(int side, std::initializer_list<int> b) {
        // Holds at most five values; a shorter list leaves the rest 0. Each value is narrowed to a
        // signed byte, so 127 is the highest usable.
        int8_t v[5] = {};
        int i = 0;
        for (int x : b) v[i++] = int8_t(x);
        mtCfgSetStrengthBytes(side, v);
    }
    // Slot 5 of team 0 on the pitch as person 6 in a place of this code.
    static void place(int code) {
        mtPersons[6].team = 0;
        mtPersons[6].squadSlot = 5;
        mtPersons[6].formationPos = uint8_t(code);
        // The link is made from both ends: the person names his team and slot, and the slot names
        // the person.
        recSetSlotPerson(0, 5, 6);
    }
    // The first five 7-bit fields: words 0 (bits 16, 23), 1 (7, 21), 2 (7).
    static void fields(int a, int b, int c, int d, int e) {
        uint32_t* w = mtSquadRecord(0, 5)->ability;
        // Clearing all ten words keeps the squad's own data out of the means. Each argument must
        // stay within 0 to 127, or its high bits spill into the neighbouring field.
        std::memset(w, 0, 10 * sizeof *w);
        w[0] = uint32_t(a) << 16 | uint32_t(b) << 23;
        w[1] = uint32_t(c) << 7 | uint32_t(d) << 21;
        w[2] = uint32_t(e) << 7;
    }
};

TEST_F(Strength, TeamStrengthFromTheWeightedBytes) {
    struct Case {
        std::initializer_list<int> b;
        float strength;
    };
    // One byte of 100 at a time shows its weight in percent: 24, 22, 18, 20 and 20. These add up
    // to 104, so five bytes of 100 would give 104 and the result is capped at 100. A negative
    // total ends at 0.
    const Case kCases[] = {
        {{100, 0, 0, 0, 0}, 24.0f},        {{0, 100, 0, 0, 0}, 22.0f},  {{0, 0, 100, 0, 0}, 18.0f},
        {{0, 0, 0, 100, 0}, 20.0f},        {{0, 0, 0, 0, 100}, 20.0f},  {{127, 127, 127, 127, 127}, 100.0f},
        {{100, 100, 100, 100, 100}, 100.0f}, {{-10, 0, 0, 0, 0}, 0.0f}, {{0, 0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : kCases) {
        bytes(1, c.b);
        EXPECT_NEAR(recTeamStrength(1), c.strength, 1e-4f) << c.strength;
    }
    // The table takes the other team's, truncated.
    bytes(0, {50, 50, 50, 50, 51});  // 52.2
    bytes(1, {10, 0, 0, 0, 0});      // 2.4
    recBuildStrengthTable();
    EXPECT_EQ(recGetStrengthTable()[1].opponentStrength, 52.0f);
    EXPECT_EQ(recGetStrengthTable()[0].opponentStrength, 2.0f);
    // The tactic sum is the plain, unweighted one: 4 x 50 + 51.
    EXPECT_EQ(mtSideTacticSum(0), 251);
}

TEST_F(Strength, PlayerStrengthByLine) {
    struct Case {
        int code;  // 0 keeps goal, 3 defends, 14 midfield, 30 attacks
        int a, b, c, d, e;
        float strength;
    };
    // Above a mean of 50 the strength is 37.5 + 1.25 x (mean - 50): 70 gives 62.5, 51 gives 38.75
    // and 99 gives 98.75. The first four rows all have the mean 70, each over its own line's
    // number of fields.
    const Case kCases[] = {
        {0, 80, 60, 0, 0, 0, 62.5f},       // keeper: (80 + 60) / 2 = 70
        {3, 80, 60, 70, 0, 0, 62.5f},      // defender: the mean of three
        {14, 80, 60, 70, 90, 50, 62.5f},   // midfield: of five
        {30, 80, 60, 70, 90, 50, 62.5f},
        {0, 51, 51, 0, 0, 0, 38.75f},      // just above 50
        {0, 50, 50, 0, 0, 0, 37.5f},
        {0, 127, 73, 0, 0, 0, 100.0f},     // 100 and more
        {0, 99, 99, 0, 0, 0, 98.75f},
    };
    for (const Case& c : kCases) {
        place(c.code);
        fields(c.a, c.b, c.c, c.d, c.e);
        EXPECT_NEAR(recPlayerStrength(5, 0), c.strength, 1e-4f) << "code " << c.code;
    }
    // A slot nobody plays takes the outfield's five fields.
    recSetSlotPerson(0, 5, 255);
    // The mean over five fields is 40, which gives the floor of 37.5; the keeper's two fields
    // would give 100.
    fields(100, 100, 0, 0, 0);
    EXPECT_EQ(recPlayerStrength(5, 0), 37.5f);
    EXPECT_EQ(recBuildStrengthTable(), 1);
    EXPECT_EQ(recGetStrengthTable()[0].slot[5].strength, 37.5f);
    // Team 1's slots read team 1's abilities.
    uint32_t* w1 = mtSquadRecord(1, 5)->ability;
    // The fixture saves team 0's slot only, so the words changed here are kept and put back by
    // hand.
    const uint32_t keep[3] = {w1[0], w1[1], w1[2]};
    w1[0] = 80u << 16 | 60u << 23;
    w1[1] = 70u << 7 | 90u << 21;
    w1[2] = 50u << 7;
    EXPECT_EQ(recPlayerStrength(5, 1), 62.5f);
    w1[0] = keep[0];
    w1[1] = keep[1];
    w1[2] = keep[2];
    EXPECT_EQ(recGetStrengthTable()[0].slot[5].rating, 0.0f) << "the table starts cleared";
}

TEST_F(Strength, FormBandFromTheByteSums) {
    struct Case {
        int own, other, band;
    };
    // The band follows own sum minus other sum: above 100 is 0, 51 to 100 is 1, -50 to 50 is 2,
    // -100 to -51 is 3, and lower is 4.
    const Case kCases[] = {{101, 0, 0}, {100, 0, 1}, {51, 0, 1}, {50, 0, 2}, {0, 50, 2},
                           {0, 51, 3}, {0, 100, 3}, {0, 101, 4}, {0, 0, 2}};
    for (const Case& c : kCases) {
        bytes(0, {c.own / 2, c.own - c.own / 2, 0, 0, 0});
        bytes(1, {c.other / 2, c.other - c.other / 2, 0, 0, 0});
        EXPECT_EQ(recTeamFormBand(0), c.band) << c.own << " against " << c.other;
    }
    const int8_t high[5] = {9, 9, 9, 9, 9};
    mtCfgSetStrengthBytes(2, high);  // no such side: nothing written
    mtCfgSetStrengthBytes(0, nullptr);
    // The last case left both sides at 0, so a 9 here would mean the write for side 2 had landed
    // on side 1. Reads with a side or index out of range give 0.
    EXPECT_EQ(mtCfgGetStrengthByte(1, 0), 0);
    EXPECT_EQ(mtCfgGetStrengthByte(2, 0), 0);
    EXPECT_EQ(mtCfgGetStrengthByte(0, 5), 0);
    mtCfgReset();
    EXPECT_EQ(mtCfgGetStrengthByte(0, 0), 0) << "a reset clears them";
}

}  // namespace
