// The player match records' index tables and the persons' wear and condition blocks.
#include <gtest/gtest.h>

#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/eventlog.h"

namespace {

struct PlayerRecords : ::testing::Test {
    uint32_t savedMode = 0;
    void SetUp() override {
        savedMode = mtGameModeWord;
        recPlayersReset();
    }
    void TearDown() override {
        mtGameModeWord = savedMode;
        recPlayersReset();
    }
};

TEST_F(PlayerRecords, TheIndexTablesStartEmptyAndAnswerNoneOutOfRange) {
    for (int team = 0; team < 2; team++)
        for (int slot = 0; slot < 32; slot++) {
            EXPECT_EQ(recGetSlotStats(team, slot), 255);
            EXPECT_EQ(recGetSlotPerson(team, slot), 255);
        }
    struct Case {
        int team, slot;
    };
    for (const Case c : {Case{2, 0}, Case{-1, 0}, Case{0, 32}, Case{0, -1}, Case{1, 32}}) {
        recSetSlotStats(c.team, c.slot, 3);
        recSetSlotPerson(c.team, c.slot, 4);
        EXPECT_EQ(recGetSlotStats(c.team, c.slot), -1) << c.team << "," << c.slot;
        EXPECT_EQ(recGetSlotPerson(c.team, c.slot), 255) << c.team << "," << c.slot;
    }
    // Nothing out of range landed in a neighbouring entry.
    EXPECT_EQ(recGetSlotStats(1, 0), 255);
    EXPECT_EQ(recGetSlotStats(0, 31), 255);
    EXPECT_EQ(recGetSlotPerson(1, 0), 255);
    EXPECT_EQ(recGetSlotPerson(0, 31), 255);
}

TEST_F(PlayerRecords, TheTablesKeepEachTeamAndSlotApart) {
    recSetSlotStats(0, 31, 17);
    recSetSlotStats(1, 0, 4);
    recSetSlotPerson(0, 31, 11);
    recSetSlotPerson(1, 0, 12);
    EXPECT_EQ(recGetSlotStats(0, 31), 17);
    EXPECT_EQ(recGetSlotStats(1, 0), 4);
    EXPECT_EQ(recGetSlotStats(0, 0), 255);
    EXPECT_EQ(recGetSlotPerson(0, 31), 11);
    EXPECT_EQ(recGetSlotPerson(1, 0), 12);
    EXPECT_EQ(recGetSlotPerson(1, 31), 255);
    const uint8_t (*table)[32] = recGetSlotTable();
    EXPECT_EQ(table[0][31], 17);
    EXPECT_EQ(table[1][0], 4);
}

TEST_F(PlayerRecords, ASlotsRecordIsItsIndexedOneOrSideZerosInModeFive) {
    recSetSlotStats(1, 6, 17);  // the last record
    recSetSlotStats(1, 7, 18);  // past the array
    EXPECT_EQ(recGetPlayerRecord(1, 6), &recGetTeamPlayers(1)[17]);
    mtGameModeWord = 0;
    EXPECT_EQ(recGetPlayerRecord(1, 7), nullptr);
    EXPECT_EQ(recGetPlayerRecord(1, 8), nullptr) << "no record for the slot";
    EXPECT_EQ(recGetPlayerRecord(2, 0), nullptr);
    mtGameModeWord = 5;
    EXPECT_EQ(recGetPlayerRecord(1, 7), recGetTeamPlayers(0));
    EXPECT_EQ(recGetPlayerRecord(0, 40), recGetTeamPlayers(0));
    EXPECT_EQ(recGetPlayerRecord(1, 6), &recGetTeamPlayers(1)[17]) << "a slot's own record still wins";
}

TEST_F(PlayerRecords, ThePersonsBlocksAnswerZeroOutsideOneToTwentyTwo) {
    recPersonWear[1] = 10;
    recPersonWear[22] = 3;
    recPersonCondition[22][0] = 7;
    recPersonCondition[22][1] = 9;
    EXPECT_EQ(recGetPersonWear(1), 10u);
    EXPECT_EQ(recGetPersonWear(22), 3u);
    EXPECT_EQ(recGetPersonCondition(22)[0], 7u);
    EXPECT_EQ(recGetPersonCondition(22)[1], 9u);
    recPersonWear[0] = 5;  // person 0 has no block of its own
    recPersonCondition[0][1] = 5;
    for (int person : {0, -1, 23, 255}) {
        EXPECT_EQ(recGetPersonWear(person), 0u) << person;
        EXPECT_EQ(recGetPersonCondition(person)[0], 0u) << person;
        EXPECT_EQ(recGetPersonCondition(person)[1], 0u) << person;
    }
}

TEST_F(PlayerRecords, ClearingAConditionZeroesOnlyThatPersonsTwoWords) {
    for (int person : {1, 2, 22}) {
        recPersonCondition[person][0] = 4;
        recPersonCondition[person][1] = 6;
        recPersonWear[person] = 8;
    }
    recClearPersonCondition(2);
    recClearPersonCondition(0);   // ignored
    recClearPersonCondition(23);  // ignored
    EXPECT_EQ(recGetPersonCondition(2)[0], 0u);
    EXPECT_EQ(recGetPersonCondition(2)[1], 0u);
    EXPECT_EQ(recGetPersonWear(2), 8u) << "the wear word is not the condition";
    EXPECT_EQ(recGetPersonCondition(1)[0], 4u);
    EXPECT_EQ(recGetPersonCondition(1)[1], 6u);
    EXPECT_EQ(recGetPersonCondition(22)[0], 4u);
    EXPECT_EQ(recGetPersonCondition(22)[1], 6u);
}

TEST_F(PlayerRecords, TheResetEmptiesRecordsTablesAndBlocks) {
    recSetSlotStats(0, 3, 2);
    recSetSlotPerson(1, 3, 14);
    recGetTeamPlayers(1)[17].slot = 9;
    recPersonWear[5] = 4;
    recPersonCondition[5][1] = 3;
    recInterimRecordsReset();  // the interim statistics reset clears these too
    EXPECT_EQ(recGetSlotStats(0, 3), 255);
    EXPECT_EQ(recGetSlotPerson(1, 3), 255);
    EXPECT_EQ(recGetTeamPlayers(1)[17].slot, 255) << "an empty record holds no slot";
    EXPECT_EQ(recGetPersonWear(5), 0u);
    EXPECT_EQ(recGetPersonCondition(5)[1], 0u);
}

TEST_F(PlayerRecords, TheRosterRefreshGivesEachNewPlayerTheFirstFreeRecord) {
    recPlayersReset();
    recStatsInit();
    struct Kept {
        uint8_t team, slot, pos;
    } kept[23];
    for (int i = 1; i <= 22; i++) kept[i] = {mtPersons[i].team, mtPersons[i].squadSlot, mtPersons[i].formationPos};
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].team = i >= 12 ? 1 : 0;
        mtPersons[i].squadSlot = uint8_t((i - 1) % 11 + 2);
        mtPersons[i].formationPos = 0;
    }
    mtPersons[3].squadSlot = 40;  // no roster slot: no record
    recHeader.minuteByte = 0;
    EXPECT_EQ(recRefreshRoster(), 21);
    EXPECT_EQ(recGetSlotStats(0, 2), 0);
    EXPECT_EQ(recGetSlotStats(0, 3), 1);
    EXPECT_EQ(recGetSlotStats(0, 5), 2) << "person 3 has none, so person 4 takes the next";
    EXPECT_EQ(recGetSlotPerson(1, 12), 22);
    EXPECT_EQ(recGetTeamPlayers(1)[10].slot, 12);
    EXPECT_EQ(recGetTeamPlayers(1)[10].person, &mtPersons[22]);
    EXPECT_EQ(recGetLineFlag(1, 12), 1) << "his line (code 0) is the keeper's";
    EXPECT_EQ(recRefreshRoster(), 0) << "nobody new";
    // A substitute for person 5 takes record 10; the player who left keeps his.
    mtPersons[5].squadSlot = 20;
    recHeader.minuteByte = 128 | 50;  // the clock stopped at 50
    EXPECT_EQ(recRefreshRoster(), 1);
    EXPECT_EQ(recGetSlotStats(0, 20), 10);
    EXPECT_EQ(recGetSubOnMinute(0, 20), 50);
    EXPECT_EQ(recGetSubOnMinute(0, 2), 0);
    EXPECT_EQ(recGetSubOffMinute(0, 2), 255) << "he has not left";
    EXPECT_EQ(recGetSubOnMinute(0, 30), 255) << "no record";
    recHeader.minuteByte = 0;
    EXPECT_EQ(recGetSlotStats(0, 6), 3);
    // Once all 18 are taken a newcomer gets none.
    for (int s = 21; s <= 28; s++) {
        mtPersons[5].squadSlot = uint8_t(s);
        recRefreshRoster();
    }
    EXPECT_EQ(recGetSlotStats(0, 28), 255);
    EXPECT_EQ(recGetSlotStats(0, 27), 17);
    for (int i = 1; i <= 22; i++) {
        mtPersons[i].team = kept[i].team;
        mtPersons[i].squadSlot = kept[i].slot;
        mtPersons[i].formationPos = kept[i].pos;
    }
    recPlayersReset();
    recStatsInit();
}

}  // namespace
