// The tactics bytes the player AI reads from a side's set-up record: the
// marking bytes of the side's own active strategy slot, strategy 7's place
// and the player instructions team set-up writes.
#include <gtest/gtest.h>

#include <cstring>

#include "database/team.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/tactics.h"
#include "modes/teamsetup/matchside.h"
#include "modes/teamsetup/teamsetup.h"
#include "support/match.h"
#include "support/sidetactics.h"

namespace {

struct SideTacticsSlots : ::testing::Test {
    void SetUp() override {
        // Every slot of every side different, so a read of the wrong slot,
        // side or byte shows.
        for (int team = 0; team < 2; team++)
            for (int s = 0; s < 3; s++) sidetactics::defence(team, s, uint8_t(10 * team + s), uint8_t(100 + 10 * team + s));
    }
    void TearDown() override { sidetactics::reset(); }
};

TEST_F(SideTacticsSlots, ActiveSlotOfTheTeamIsRead) {
    struct Case {
        int team;
        uint8_t active0, active1;
        int slot;  // the slot whose bytes the team reads
    } cases[] = {
        {0, 0, 2, 0}, {0, 1, 0, 1}, {0, 2, 1, 2},
        {1, 0, 1, 1}, {1, 2, 0, 0}, {1, 1, 2, 2},
        {2, 2, 0, 2},  // the team number is read by its side bit
        {3, 0, 1, 1},
        // A slot number past the three slots reads slot A, as the formation does.
        {0, 4, 1, 0},
        {1, 2, 5, 0},
    };
    for (const Case& c : cases) {
        sidetactics::activeSlot(0, c.active0);
        sidetactics::activeSlot(1, c.active1);
        const int side = c.team & 1;
        EXPECT_EQ(spDefenceMode(c.team), 10 * side + c.slot) << "team " << c.team << " slot " << c.slot;
        EXPECT_EQ(spFreePlace(c.team), 100 + 10 * side + c.slot) << "team " << c.team << " slot " << c.slot;
    }
}

TEST_F(SideTacticsSlots, StrategySevenPlaceOfEachSide) {
    sidetactics::strategy7(0, 4);
    sidetactics::strategy7(1, 9);
    EXPECT_EQ(spStayUpPlace(0), 4);
    EXPECT_EQ(spStayUpPlace(1), 9);
    EXPECT_EQ(spStayUpPlace(3), 9);
    // Reading it leaves the slots' marking bytes alone, and the other way round.
    EXPECT_EQ(spDefenceMode(0), 0);
    sidetactics::defence(1, 0, 2, 6);
    EXPECT_EQ(spStayUpPlace(1), 9);
}

// Team set-up's three entries of the team's parameter block, after it has
// turned their players into squad slots and scaled their shares, are the
// instructions the AI reads.
class SetUpInstructions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { c9MatchStart(0, 1); }
    void TearDown() override {
        std::memset(tsTeamParams36Table, 0, sizeof tsTeamParams36Table);
        tsTeamTablesLoaded = 0;
        mtTeamBlockReset();
        sidetactics::reset();
    }
};

TEST_F(SetUpInstructions, EntriesOfTheTeamsParameterBlock) {
    tsTeamTablesLoaded = 1;
    const uint32_t team = 3;
    uint8_t* row = tsTeamParams36Table[team];
    for (int i = 0; i < 36; i++) row[i] = uint8_t(40 + i);  // nothing that reads as an entry by chance
    const uint16_t id3 = uint16_t(dbGetRosterPlayerId(team, 3, 0));
    const uint16_t id7 = uint16_t(dbGetRosterPlayerId(team, 7, 0));
    ASSERT_NE(id3, 0);
    ASSERT_NE(id7, 0);
    sidetactics::tableTaker(row, 0, id7, 11, 60);
    sidetactics::tableTaker(row, 1, 4998, 14, 50);  // not in this squad
    sidetactics::tableTaker(row, 2, id3, 1, 40);
    tsSetupMatchSide(1, team);
    tsSetupMatchSide(0, 218);  // the other side takes the fixed tables: nobody named
    struct Case {
        int team, entry;
        uint16_t slot;
        uint8_t kind, value;
    } cases[] = {
        {1, 0, 7, 11, 40},  // shares 60, 50, 40 scaled to 100 in all
        {1, 1, 255, 14, 33},
        {1, 2, 3, 1, 26},
        {0, 0, 255, 7, 0},
        {0, 2, 255, 7, 0},
    };
    for (const Case& c : cases) {
        const SideInstruction in = spInstruction(c.team, c.entry);
        SCOPED_TRACE(testing::Message() << "team " << c.team << " entry " << c.entry);
        EXPECT_EQ(in.slot, c.slot);
        EXPECT_EQ(in.kind, c.kind);
        EXPECT_EQ(in.value, c.value);
    }
}

}  // namespace
