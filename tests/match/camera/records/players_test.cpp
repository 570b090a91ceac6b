// The player match records' index tables and the persons' wear and condition blocks.
#include <gtest/gtest.h>

#include <tuple>

#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/eventlog.h"
#include "match/core/teamblock.h"
#include "match/camera/records/tracking.h"
#include "runtime/motion.h"
#include "match/core/motionctl.h"
#include "match/core/formation.h"
#include "match/camera/records/periodcalls.h"
#include "match/camera/records/snapblocks.h"

namespace {

struct PlayerRecords : ::testing::Test {
    uint32_t savedMode = 0;
    uint8_t savedSubs[2] = {};
    void SetUp() override {
        savedMode = mtGameModeWord;
        // No substitution carried out: a match played before in this
        // process leaves its own, whose minutes the records would answer.
        savedSubs[0] = mtSubsDone[0], savedSubs[1] = mtSubsDone[1];
        mtSubsDone[0] = mtSubsDone[1] = 0;
        recPlayersReset();
    }
    void TearDown() override {
        mtGameModeWord = savedMode;
        mtSubsDone[0] = savedSubs[0], mtSubsDone[1] = savedSubs[1];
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
    EXPECT_EQ(recGetWear(1), 10u);
    EXPECT_EQ(recGetWear(22), 3u);
    EXPECT_EQ(recGetPersonCondition(22)[0], 7u);
    EXPECT_EQ(recGetPersonCondition(22)[1], 9u);
    recPersonWear[0] = 5;  // person 0 has no block of its own
    recPersonCondition[0][1] = 5;
    for (int person : {0, -1, 23, 255}) {
        EXPECT_EQ(recGetPersonWear(person), 0u) << person;
        EXPECT_EQ(recGetWear(person), 0u) << person;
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

// A match start gives the eleven of each side records 0..10 in line-up
// order; a running match keeps what it has, mode five starts afresh.
TEST_F(PlayerRecords, TheMatchStartGivesTheElevenTheirRecordsInLineUpOrder) {
    const MatchTeamBlock keptBlocks[2] = {mtTeamBlock[0], mtTeamBlock[1]};
    for (int t = 0; t < 2; t++)
        for (int place = 0; place < 32; place++) mtTeamBlock[t].roster[place] = uint8_t((place + 5 * t + 3) % 32);
    mtTeamBlock[1].roster[4] = 40;  // no such slot: the place has no record
    recHeader.frameCounter = 0;
    mtGameModeWord = 0;
    EXPECT_EQ(recPlayersInit(), 1);
    for (int t = 0; t < 2; t++)
        for (int place = 0; place < 11; place++) {
            const int slot = mtTeamBlock[t].roster[place];
            if (slot >= 32) continue;
            EXPECT_EQ(recGetSlotStats(t, slot), place) << t << "/" << place;
            EXPECT_EQ(recGetTeamPlayers(t)[place].slot, slot);
            EXPECT_EQ(recGetSubOnMinute(t, slot), 0) << "a starter";
            EXPECT_EQ(recGetSubOffMinute(t, slot), 255);
        }
    EXPECT_EQ(recGetTeamPlayers(1)[4].slot, 255);
    EXPECT_EQ(recGetSlotStats(0, 3 + 11), 255) << "the bench has none";
    EXPECT_EQ(recGetTeamPlayers(0)[11].slot, 255);
    // Open play has been counted: the records stay.
    recSetSlotStats(0, 3, 9);
    recHeader.frameCounter = 1;
    EXPECT_EQ(recPlayersInit(), 0);
    EXPECT_EQ(recGetSlotStats(0, 3), 9);
    mtGameModeWord = 5;
    EXPECT_EQ(recPlayersInit(), 1) << "mode five's exercises start afresh";
    EXPECT_EQ(recGetSlotStats(0, 3), 0);
    recHeader.frameCounter = 0;
    mtTeamBlock[0] = keptBlocks[0];
    mtTeamBlock[1] = keptBlocks[1];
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
    for (int i = 1; i <= 22; i++) mtPersons[i].matchRecord = 99;
    recHeader.minuteByte = 0;
    recHeader.recordsActive = 1;
    EXPECT_EQ(recRefreshRoster(), 0) << "nothing asked for";
    recRequestRosterRefresh(1);
    recHeader.recordsActive = 0;
    EXPECT_EQ(recRefreshRoster(), 0) << "records not active";
    recHeader.recordsActive = 1;
    EXPECT_EQ(recRefreshRoster(), 21);
    EXPECT_EQ(recHeader.rosterRefreshPending, 0) << "the request is taken";
    EXPECT_EQ(recGetSlotStats(0, 2), 0);
    EXPECT_EQ(recGetSlotStats(0, 3), 1);
    EXPECT_EQ(recGetSlotStats(0, 5), 2) << "person 3 has none, so person 4 takes the next";
    // Each person given a record is linked to it.
    for (int i = 1; i <= 22; i++) {
        if (i == 3) continue;
        const PersonRecord& p = mtPersons[i];
        EXPECT_EQ(p.matchRecord, recGetSlotStats(p.team, p.squadSlot)) << "person " << i;
    }
    EXPECT_EQ(recGetSlotPerson(1, 12), 22);
    EXPECT_EQ(recGetTeamPlayers(1)[10].slot, 12);
    EXPECT_EQ(recGetTeamPlayers(1)[10].person, &mtPersons[22]);
    EXPECT_EQ(recGetLineFlag(1, 12), 1) << "his line (code 0) is the keeper's";
    recRequestRosterRefresh(1);
    EXPECT_EQ(recRefreshRoster(), 0) << "nobody new";
    // A substitute for person 5 takes record 10; the player who left keeps his.
    mtPersons[5].squadSlot = 20;
    recHeader.minuteByte = 128 | 50;  // the clock stopped at 50
    // Person 5's samples of the quarter go to the player who left, not to
    // person 1's (whose slot 2 is still held) nor to the newcomer.
    recHeader.quarterIndex = 1;
    recHeader.quarterFrames = 56;
    recPersonTracking[5].time[9] = 56;
    recRequestRosterRefresh(1);
    EXPECT_EQ(recRefreshRoster(), 1);
    EXPECT_EQ(recGetTeamPlayers(0)[3].zoneTime[9], 1u) << "slot 6's record";
    EXPECT_EQ(recGetTeamPlayers(0)[0].zoneTime[9], 0u);
    EXPECT_EQ(recPersonTracking[5].time[9], 0);
    EXPECT_EQ(recGetTeamPlayers(0)[10].zoneTime[9], 0u);
    recHeader.quarterIndex = 0;
    EXPECT_EQ(recGetSubOffMinute(0, 6), 50) << "the player person 5 was has left (no substitution took him off)";
    EXPECT_EQ(recGetSlotPerson(0, 6), 255);
    EXPECT_EQ(recGetSlotPerson(0, 20), 5);
    EXPECT_EQ(recGetSlotStats(0, 20), 10);
    EXPECT_EQ(mtPersons[5].matchRecord, 10) << "the newcomer's person holds his record, not the leaver's";
    EXPECT_EQ(recGetSubOnMinute(0, 20), 0) << "no carried-out substitution brought him on";
    EXPECT_EQ(recGetSubOnMinute(0, 2), 0);
    EXPECT_EQ(recGetSubOffMinute(0, 2), 255) << "he has not left";
    EXPECT_EQ(recGetSubOnMinute(0, 30), 255) << "no record";
    recHeader.minuteByte = 0;
    EXPECT_EQ(recGetSlotStats(0, 6), 3) << "he keeps his record";
    // Once all 18 are taken a newcomer gets none.
    for (int s = 21; s <= 28; s++) {
        mtPersons[5].squadSlot = uint8_t(s);
        recRequestRosterRefresh(1);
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

namespace {

// A player who leaves the pitch keeps the minute in his record; the period
// change adds each active person's minutes to his position kind.
TEST_F(PlayerRecords, MinutesLeftAndMinutesByPositionKind) {
    recSetSlotStats(0, 4, 2);
    recGetTeamPlayers(0)[2].slot = 4;
    recGetTeamPlayers(0)[2].minuteLeft = 255;
    EXPECT_EQ(recSetMinuteLeft(0, 4, 63), 0);
    EXPECT_EQ(recGetSubOffMinute(0, 4), 63);
    EXPECT_EQ(recSetMinuteLeft(0, 5, 63), 1) << "no record";
    EXPECT_EQ(recSetMinuteLeft(2, 4, 63), 1) << "no such team";

    const PersonRecord kept = mtPersons[6];
    const uint8_t active = mtMotionCtrl(6)->active;
    PersonRecord& p = mtPersons[6];
    p.team = 0;
    p.squadSlot = 4;
    p.motion = mtMotionCtrl(6);
    p.formationPos = 5;
    const int kind = mtSlotToPositionKind(5);
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, 14);
    p.motion->active = 1;
    recHeader.lastMinuteCounted = 0;
    recHeader.minuteByte = 128 | 45;  // the half's end, the clock stopped
    recPersonTracking[6].time[2] = 1;
    recOnPeriodChange();
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 45);
    EXPECT_EQ(recHeader.lastMinuteCounted, 45);
    EXPECT_EQ(recPersonTracking[6].time[2], 0) << "his samples flushed";
    EXPECT_EQ(recGetTeamPlayers(0)[2].zoneTime[2], 1u);
    recHeader.minuteByte = 90;
    p.motion->active = 0;  // off the pitch: nothing added, the count still moves on
    recOnPeriodChange();
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 45);
    EXPECT_EQ(recHeader.lastMinuteCounted, 90);
    EXPECT_EQ(recGetMinutesByKind(0, 4, 14), 0) << "past the kinds";
    EXPECT_EQ(recGetMinutesByKind(0, 5, kind), 0) << "no record";
    // A team-1 keeper's kind; the minutes stop at 255.
    p.team = 1;
    p.squadSlot = 0;
    p.formationPos = 0;
    p.motion->active = 1;
    recSetSlotStats(1, 0, 0);
    recGetTeamPlayers(1)[0].slot = 0;
    const int keeperKind = mtSlotToPositionKind(0);
    ASSERT_GE(keeperKind, 0);
    recGetTeamPlayers(1)[0].minutesByKind[keeperKind] = 200;
    recHeader.lastMinuteCounted = 0;
    recHeader.minuteByte = 90;
    recOnPeriodChange();
    EXPECT_EQ(recGetMinutesByKind(1, 0, keeperKind), 255);
    mtPersons[6] = kept;
    mtMotionCtrl(6)->active = active;
    recHeader.lastMinuteCounted = 0;
    recHeader.minuteByte = 0;
}

// A change of players or places: the refresh is asked for, the slots follow
// the persons again and the minutes so far go to the places the players
// held, without flushing their samples.
TEST_F(PlayerRecords, ARosterChangeCountsTheMinutesAndBindsTheSlots) {
    const PersonRecord kept = mtPersons[6];
    const uint8_t active = mtMotionCtrl(6)->active;
    PersonRecord& p = mtPersons[6];
    p.team = 0;
    p.squadSlot = 4;
    p.motion = mtMotionCtrl(6);
    p.motion->active = 1;
    p.formationPos = 20;
    const int kind = mtSlotToPositionKind(20);
    recSetSlotStats(0, 4, 2);
    recGetTeamPlayers(0)[2].slot = 4;
    recSetSlotPerson(0, 4, 255);
    recSetSlotPerson(0, 25, 6);  // stale: person 6 no longer plays slot 25
    recHeader.rosterRefreshPending = 0;
    recHeader.lastMinuteCounted = 30;
    recHeader.minuteByte = 128 | 62;
    recPersonTracking[6].time[3] = 5;
    recOnRosterChange();
    EXPECT_EQ(recHeader.rosterRefreshPending, 1);
    EXPECT_EQ(recGetSlotPerson(0, 4), 6);
    EXPECT_EQ(recGetSlotPerson(0, 25), 255);
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 32);
    EXPECT_EQ(recHeader.lastMinuteCounted, 62);
    EXPECT_EQ(recPersonTracking[6].time[3], 5) << "samples stay until the period's end";
    recOnRosterChange();
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 32) << "no minute since";
    recHeader.minuteByte = 63;
    recOnRosterChange();
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 33) << "one minute since";
    recHeader.lastMinuteCounted = 70;  // a count ahead of the clock adds nothing
    recOnRosterChange();
    EXPECT_EQ(recGetMinutesByKind(0, 4, kind), 33);
    // Person 1 and a team-1 person are bound as well.
    const PersonRecord kept1 = mtPersons[1], kept20 = mtPersons[20];
    mtPersons[1].team = 0;
    mtPersons[1].squadSlot = 27;
    mtPersons[20].team = 1;
    mtPersons[20].squadSlot = 26;
    recOnRosterChange();
    EXPECT_EQ(recGetSlotPerson(0, 27), 1);
    EXPECT_EQ(recGetSlotPerson(1, 26), 20);
    EXPECT_EQ(recGetSlotPerson(0, 26), 255);
    mtPersons[1] = kept1;
    mtPersons[20] = kept20;
    mtPersons[6] = kept;
    mtMotionCtrl(6)->active = active;
    recHeader.lastMinuteCounted = 0;
    recHeader.minuteByte = 0;
    recHeader.rosterRefreshPending = 0;
    std::memset(&recPersonTracking[6], 0, sizeof recPersonTracking[6]);
}

// A person's own record, his team's first for one without, and the peak of
// his condition block.
TEST_F(PlayerRecords, APersonsRecordAndConditionPeak) {
    const PersonRecord kept = mtPersons[15];
    mtPersons[15].team = 1;
    mtPersons[15].squadSlot = 7;
    recSetSlotStats(1, 7, 4);
    EXPECT_EQ(recGetPersonRecord(15), &recGetTeamPlayers(1)[4]);
    recSetSlotStats(1, 7, 255);
    EXPECT_EQ(recGetPersonRecord(15), &recGetTeamPlayers(1)[0]) << "no record: the team's first";
    recSetSlotStats(1, 7, REC_PLAYER_RECORDS);
    EXPECT_EQ(recGetPersonRecord(15), &recGetTeamPlayers(1)[0]) << "an index past the records";
    const PersonRecord kept1 = mtPersons[1], kept2 = mtPersons[2];
    mtPersons[1].team = 0;
    mtPersons[1].squadSlot = 2;
    mtPersons[2].team = 1;
    mtPersons[2].squadSlot = 3;
    recSetSlotStats(0, 2, 5);
    EXPECT_EQ(recGetPersonRecord(0), &recGetTeamPlayers(0)[5]) << "outside 1..22: person 1";
    EXPECT_EQ(recGetPersonRecord(23), &recGetTeamPlayers(0)[5]);
    recSetSlotStats(0, 2, 255);
    mtPersons[1] = kept1;
    mtPersons[2] = kept2;
    recPersonCondition[15][0] = 3;
    recPersonCondition[15][1] = 11;
    EXPECT_EQ(recGetConditionPeak(15), 11u);
    EXPECT_EQ(recGetConditionPeak(23), 0u);
    recPersonCondition[15][0] = recPersonCondition[15][1] = 0;
    mtPersons[15] = kept;
}

}  // namespace

namespace {

// A person moved to another roster slot and back (the substitution scene's
// borrowed team-mate) is linked to that slot's record, the slot is bound to
// him and the slot he left is not; back in his own slot, all as before. A
// person without a record of his slot (none, or an index past the 18) takes
// the first.
TEST_F(PlayerRecords, APersonRelinkedFollowsHisSlotsRecordAndBinding) {
    struct Case {
        int person;
        uint8_t team, from, to;
        int statsTo, record;
    };
    const Case cases[] = {
        {5, 0, 6, 20, 10, 10},   // showing the player going off
        {5, 0, 20, 6, 3, 3},     // back in his own slot
        {1, 1, 0, 9, 17, 17},    // the first person, of the second team, from slot 0
        {22, 1, 4, 30, 255, 0},  // a slot without a record
        {12, 0, 2, 11, 18, 0},   // an index past the records
    };
    for (const Case& c : cases) {
        const PersonRecord kept = mtPersons[c.person];
        PersonRecord& p = mtPersons[c.person];
        p.team = c.team;
        p.squadSlot = c.to;
        recSetSlotStats(c.team, c.to, c.statsTo);
        recSetSlotPerson(c.team, c.from, c.person);
        recSetSlotPerson(c.team ^ 1, c.to, 7);
        p.matchRecord = 99;
        recLinkPersonRecord(c.person);
        EXPECT_EQ(p.matchRecord, c.record) << c.person << " to " << int(c.to);
        EXPECT_EQ(recGetSlotPerson(c.team, c.to), c.person) << c.person << " to " << int(c.to);
        EXPECT_EQ(recGetSlotPerson(c.team, c.from), 255) << c.person << " from " << int(c.from);
        EXPECT_EQ(recGetSlotPerson(c.team ^ 1, c.to), 7) << "the other team's slot is not his";
        mtPersons[c.person] = kept;
        recPlayersReset();
    }
    // The referee's person 0 has no record and no slot.
    const PersonRecord kept = mtPersons[0];
    mtPersons[0].matchRecord = 77;
    mtPersons[0].squadSlot = 3;
    recLinkPersonRecord(0);
    recLinkPersonRecord(23);
    EXPECT_EQ(mtPersons[0].matchRecord, 77) << "persons outside 1..22 change nothing";
    EXPECT_EQ(recGetSlotPerson(mtPersons[0].team & 1, 3), 255);
    mtPersons[0] = kept;
}

}  // namespace

namespace {

// The minutes a player came on and went off are those of the team's carried-
// out substitution (the stopped clock's minute less one, as the entry has
// it), not the frame the records took him in; an open entry has no minute
// yet, and one who left without a substitution keeps his record's minute.
TEST_F(PlayerRecords, SubstitutionMinutesComeFromTheCarriedOutEntries) {
    for (const auto& [team, in, out] : {std::tuple{0, 20, 6}, std::tuple{1, 14, 3}}) {
        recSetSlotStats(team, in, 4);
        recSetSlotStats(team, out, 5);
        recSetSlotStats(team, 9, 6);
        recGetTeamPlayers(team)[4].minuteOn = 50;
        recGetTeamPlayers(team)[4].minuteLeft = 255;
        recGetTeamPlayers(team)[5].minuteLeft = 50;
        recGetTeamPlayers(team)[6].minuteLeft = 77;
        mtTeamBlockReset();
        mtTeamBlock[team].subs[0] = SubstitutionEntry{uint8_t(in), uint8_t(out), {49}};
        mtTeamBlock[team].subs[1] = SubstitutionEntry{12, 9, {60}};
        const uint8_t done = mtSubsDone[team];
        mtSubsDone[team] = 1;
        EXPECT_EQ(recGetSubOnMinute(team, in), 49) << team;
        EXPECT_EQ(recGetSubOffMinute(team, out), 49) << team;
        EXPECT_EQ(recGetSubOffMinute(team, in), 255) << team << ": he stayed on";
        EXPECT_EQ(recGetSubOnMinute(team, out), 0) << team << ": he started";
        EXPECT_EQ(recGetSubOffMinute(team, 9), 77) << team << ": the second entry is still open";
        EXPECT_EQ(recGetSubOnMinute(team ^ 1, in), 255) << team << ": the other team keeps no record of him";
        mtSubsDone[team] = 2;
        EXPECT_EQ(recGetSubOffMinute(team, 9), 60) << team;
        // A count past the seven entries reads only the seven.
        mtSubsDone[team] = 200;
        EXPECT_EQ(recGetSubOnMinute(team, in), 49) << team;
        // A substitution in the first minute is one of minute 0, not the
        // record's minute left.
        mtTeamBlock[team].subs[0].extra[0] = 0;
        EXPECT_EQ(recGetSubOffMinute(team, out), 0) << team;
        EXPECT_EQ(recGetSubOnMinute(team, in), 0) << team;
        mtSubsDone[team] = done;
        mtTeamBlockReset();
        recPlayersReset();
    }
}

}  // namespace
