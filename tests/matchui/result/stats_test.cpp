// The result screens' statistics from synthetic match records (no match
// played): scorers and their minutes, bookings, possession, the shots'
// segments, the cache's build-once rule, and the two summaries.
#include "matchui/result/stats.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/subquery.h"
#include "modes/competition/competition.h"
#include "support/records.h"
#include "support/reset.h"

namespace {

// Writes synthetic events and team tallies into the global match records, has hudStatsBuild turn
// them into cached blocks, and checks what the getters and the two summaries read back. The cases
// on this fixture share those globals, so each starts from a reset. Within a case the order
// matters: records first, then the build, then the getters or a summary, because a build that
// finds its blocks keeps them. The plain TEST cases below call functions that take their input as
// arguments and need no reset.
struct Stats : ::testing::Test {
    void SetUp() override {
        c9Reset();
        // A build that finds blocks in the cache returns 1 and leaves them alone, so blocks left
        // over here would answer for the previous test's match.
        hudStatsRelease();
        recPlayersReset();
        recStatsInit();
        recResetTeamRecords();
        mtTeamBlockReset();
    }
    void TearDown() override { hudStatsRelease(); }
    // Both elevens can play: the match is not stopped for too few players.
    static void squadsFit() {
        // The usable flag is set through the roster's slot numbers, not the positions. A test that
        // leaves this helper out gets 1 from tmSubstitutionNeedBoth, and hudSummaryBuild then
        // gives an all-zero summary.
        for (int side = 0; side < 2; side++)
            for (int pos = 0; pos < 11; pos++) mtSquadRecord(uint32_t(side), mtTeamBlock[side].roster[pos])->usable = 1;
        // A failing ASSERT returns from this helper only: the calling test is marked failed but
        // its body runs on.
        ASSERT_NE(tmSubstitutionNeedBoth(), 1);
    }
    // Adds the goal as an event and raises the side's tally next to it, so the two agree. Scorers
    // and minutes come from the events, and the minute must fit a byte.
    static void goal(int team, int slot, uint8_t minute, uint8_t s0, uint8_t s1) {
        recTestAddGoal(team, slot, minute, s0, s1);
        recTeams[team].goals++;
    }
    // The second byte packs the side into the top bit and the slot below it: side 1, slot 2 gives
    // 128 + 2 = 130. The tally raised is the other side's, byTeam ^ 1. The append takes its length
    // in units of four bytes, so these eight bytes are 2.
    static void ownGoal(int byTeam, int slot, uint8_t minute, uint8_t s0, uint8_t s1) {
        const uint8_t u[8] = {16, uint8_t(byTeam << 7 | slot), minute, 255, s0, s1, 0, 0};
        recTestAppend(u, 2);
        recTeams[byTeam ^ 1].goals++;
    }
    // Appends one four-byte event and leaves the team's tallies of cautions and sendings-off
    // alone. A test that expects bookings must set those itself, which also lets it record a card
    // that the tallies do not cover.
    static void card(int team, int slot, uint8_t minute, uint8_t detail) {
        recTestGiveIndex(team, slot);
        const uint8_t u[4] = {3, uint8_t(team << 7 | slot), minute, detail};
        recTestAppend(u, 1);
    }
};

TEST_F(Stats, ScorersInFirstGoalOrderWithTheirMinutesAndNoOwnGoals) {
    goal(0, 4, 10, 1, 0);
    goal(0, 7, 30, 2, 0);
    ownGoal(1, 2, 50, 3, 0);  // side 1's own goal counts for side 0, for no scorer
    goal(1, 9, 60, 3, 1);
    goal(0, 4, 80, 4, 1);
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatScorerCount(0), 2);
    EXPECT_EQ(hudStatScorerSlot(0, 0), 4);
    EXPECT_EQ(hudStatScorerGoals(0, 0), 2);
    // Zero is a real answer here, for the first scorer, and also what the getters give past the
    // count. A caller has to compare its index with the count rather than look for zero.
    EXPECT_EQ(hudStatScorerOrder(0, 0), 0);
    EXPECT_EQ(hudStatScorerMinute(0, 0, 0), 10);
    EXPECT_EQ(hudStatScorerMinute(0, 0, 1), 80);
    EXPECT_EQ(hudStatScorerMinute(0, 0, 2), 0) << "past his goals";
    EXPECT_EQ(hudStatScorerSlot(0, 1), 7);
    EXPECT_EQ(hudStatScorerOrder(0, 1), 1);
    EXPECT_EQ(hudStatScorerMinute(0, 1, 0), 30);
    EXPECT_EQ(hudStatScorerSlot(0, 2), 0) << "index at the count";
    ASSERT_EQ(hudStatScorerCount(1), 1);
    EXPECT_EQ(hudStatScorerSlot(1, 0), 9);
    // Goals at 10, 30 and 80 plus the own goal at 50 make 4, one more than the listed scorers'
    // goals add up to.
    EXPECT_EQ(hudStatTeamValue(0, 0), 4);
    // The events list keeps {side, slot, kind, minute} in list order.
    ASSERT_EQ(hudStatEventCount(), 5);
    EXPECT_EQ(hudStatEventByte(3, 0), 1);
    EXPECT_EQ(hudStatEventByte(3, 1), 9);
    EXPECT_EQ(hudStatEventByte(3, 2), 33);
    EXPECT_EQ(hudStatEventByte(3, 3), 60);
    EXPECT_EQ(hudStatEventByte(5, 3), 0) << "past the count";
}

TEST_F(Stats, AGoallessMatchHasNoScorersNoShotsAndEvenPossession) {
    ASSERT_EQ(hudStatsBuild(), 0);
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(hudStatScorerCount(side), 0);
        // With no possession recorded there is no total to take a share of, so the answer is an
        // even 50 for the match, for each of the eight segments and for each of the six zones in
        // them.
        EXPECT_EQ(hudStatTeamValue(side, 14), 50);
        for (int seg = 0; seg < 8; seg++) {
            EXPECT_EQ(hudStatPossessionSegment(side, seg), 50);
            for (int zone = 0; zone < 6; zone++) EXPECT_EQ(hudStatPossession(side, seg, zone), 50);
        }
    }
    EXPECT_EQ(hudStatShotTotal(), 0);
    EXPECT_EQ(hudStatShot(0), nullptr);
    // Zero would name a real side, so a missing shot answers 255 here, unlike the other shot
    // fields, which answer 0.
    EXPECT_EQ(hudStatShotSide(0), 255);
}

TEST_F(Stats, ASecondCautionIsStoredAsTwoBookings) {
    card(1, 6, 20, 130);  // a caution
    card(1, 6, 70, 134);  // his second: a caution and a sending-off
    card(0, 3, 75, 8);    // a straight sending-off
    card(0, 4, 80, 8);    // one the team record did not count: left out
    // The tallies limit what is stored: side 0 has two sending-off events but a tally of 1, so
    // only the first is kept. They have to be set before the build.
    recTeams[1].cautions = 2;
    recTeams[1].sendingsOff = 1;
    recTeams[0].sendingsOff = 1;
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatBookingCount(1), 3);
    // Two events become three entries: the caution at 20 gives kind 39, and the second card at 70
    // gives 38 and then 37, both with its minute. A straight sending-off is stored as 37 alone.
    const int kinds[3] = {39, 38, 37}, minutes[3] = {20, 70, 70};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(hudStatBookingByte(1, i, 0), 6) << i;
        EXPECT_EQ(hudStatBookingByte(1, i, 1), kinds[i]) << i;
        EXPECT_EQ(hudStatBookingByte(1, i, 2), minutes[i]) << i;
    }
    EXPECT_EQ(hudStatBookingByte(1, 3, 1), 0);
    ASSERT_EQ(hudStatBookingCount(0), 1);
    EXPECT_EQ(hudStatBookingByte(0, 0, 1), 37);
}

TEST_F(Stats, BuildingTwiceKeepsTheFirstBlocksUntilReleased) {
    goal(0, 4, 10, 1, 0);
    ASSERT_EQ(hudStatsBuild(), 0);
    // Slot 2 holds side 0's scorers, as the call to hudStatsBuildScorers(0) below confirms by
    // returning the same pointer. The pointer is only compared while the block is still in the
    // cache.
    const void* first = hudStatsCache.slots[2];
    goal(0, 5, 20, 2, 0);
    EXPECT_EQ(hudStatsBuild(), 1);
    EXPECT_EQ(hudStatsCache.slots[2], first);
    EXPECT_EQ(hudStatScorerCount(0), 1) << "the first build's scorers";
    EXPECT_EQ(hudStatsBuildScorers(0), first) << "a builder finds its key";
    EXPECT_EQ(hudStatScorerCount(0), 1) << "and leaves the block as it was";
    EXPECT_EQ(hudStatsRelease(), 0);
    EXPECT_EQ(hudStatsRelease(), 1) << "nothing left to release";
    EXPECT_EQ(hudStatScorerCount(0), 0) << "getters read nothing once released";
    // The match records outlive the release, so the new build also picks up the goal at 20 that
    // the second call had ignored.
    ASSERT_EQ(hudStatsBuild(), 0);
    EXPECT_EQ(hudStatScorerCount(0), 2);
    // Unlinking a block takes it out of the list; a second unlink finds nothing.
    void* events = hudStatsCache.slots[4];
    // Unlinking also empties the block's slot, and the event getters then count 0 as if nothing
    // had been built.
    EXPECT_EQ(hudStatsUnlink(events), 0);
    EXPECT_EQ(hudStatsUnlink(events), 1);
    EXPECT_EQ(hudStatsCache.slots[4], nullptr);
    EXPECT_EQ(hudStatEventCount(), 0);
}

// A segment is 15 minutes long and the low seven bits are the minute. The top bit marks stoppage
// time and moves the shot into the segment before: 45 is 45 / 15 = 3, but 45 with the bit is 2.
// Both ends are held: 127 would give 8 and stays at 7, and 0 with the bit stays at 0.
TEST(StatsShots, SegmentFromTheMinuteByteAlwaysWithinTheEight) {
    struct Case {
        uint8_t minute;
        int segment;
    };
    const Case cases[] = {
        {0, 0}, {14, 0}, {15, 1}, {44, 2}, {45, 3}, {45 | 128, 2},  // first-half stoppage
        {90 | 128, 5}, {105, 7}, {119, 7}, {120, 7},                  // 120 without the bit would be 8
        {127, 7}, {0 | 128, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(hudShotSegment(c.minute), c.segment) << int(c.minute);
}

TEST(StatsGrades, TheGradeTableGivesEachIdOnce) {
    int seen[98] = {};
    for (int v = 0; v < 130; v++) {
        const int id = hudGradeId(v);
        // These bounds must hold before the id is used as an index, since seen has 98 entries, 0
        // to 97.
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 97);
        if (id) seen[id]++;
    }
    // With 97 ids used once each among 130 inputs, the other 33 inputs have to give 0, the answer
    // for no grade; 20 is one of them.
    for (int id = 1; id <= 97; id++) EXPECT_EQ(seen[id], 1) << id;
    EXPECT_EQ(hudGradeId(6), 69);
    EXPECT_EQ(hudGradeId(20), 0);
    EXPECT_EQ(hudGradeId(111), 42);
}

TEST(StatsAreaMap, LevelsByRankPackedInThreeBitPlanes) {
    int values[48] = {};
    uint8_t out[18];
    // The buffer starts uninitialised, so an all-zero result means the packer writes all 18 bytes
    // itself, even when no value is set.
    hudAreaMapPackValues(out, values);
    for (uint8_t b : out) EXPECT_EQ(b, 0);
    values[13] = 7;  // zone 1, lane 5: alone it takes level 4
    hudAreaMapPackValues(out, values);
    // A cell is zone x 8 + lane, and each of the three planes has one byte per zone with one bit
    // per lane. Cell 13 is therefore byte 1, bit 5. Level 4 is binary 100, which sets a bit in the
    // first plane only.
    for (int i = 0; i < 18; i++) EXPECT_EQ(out[i], i == 1 ? 1 << 5 : 0) << i;
    // Four values of ranks 0..3 give levels 4, 3, 2, 1; a tie shares the rank of its first.
    int v2[48] = {};
    // Sorted, the five values are 40, 40, 30, 20, 10. The bucket agrees with position x 4 / 5
    // rounded down, giving 0, 0, 1, 2, 3, and the level is 4 less the bucket. A cell with value 0
    // takes no rank and keeps level 0.
    v2[0] = 40, v2[1] = 30, v2[2] = 20, v2[3] = 10, v2[8] = 40;
    hudAreaMapPackValues(out, v2);
    // Five non-zero: sorted positions 0, 1 bucket 0; 2 bucket 1; 3 bucket 2; 4 bucket 3.
    const int level[4] = {4, 3, 2, 1};  // cells 0, 1, 2, 3
    for (int c = 0; c < 4; c++) {
        // Rebuilds a level from zone 0's byte in each plane, 6 bytes apart, highest bit first.
        // Cell 1 has level 3, so its bits read 0, 1, 1.
        const int got = ((out[0] >> c) & 1) << 2 | ((out[6] >> c) & 1) << 1 | ((out[12] >> c) & 1);
        EXPECT_EQ(got, level[c]) << "cell " << c;
    }
    EXPECT_EQ(out[1] & 1, 1) << "cell 8 ties cell 0";
}

TEST_F(Stats, SummaryClipsScorersTo10GoalsAndEventsTo100) {
    squadsFit();
    // Minutes run from 3 to 80 in steps of 7. With the 95 warnings that makes 107 events, past the
    // summary's limit of 100. The built blocks are not clipped: the getter still counts 12 goals.
    for (int g = 0; g < 12; g++) goal(0, 9, uint8_t(3 + 7 * g), uint8_t(g + 1), 0);
    for (int e = 0; e < 95; e++) card(1, 2, 50, 128);  // warnings: events, no bookings
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatScorerGoals(0, 0), 12);
    hudSummaryBuild();
    const ResultSummary& s = hudSummary;
    EXPECT_EQ(s.scorerCount[0], 1);
    EXPECT_EQ(s.scorerSlot[0][0], 9);
    EXPECT_EQ(s.scorerGoals[0][0], 10);
    for (int k = 0; k < 10; k++) EXPECT_EQ(s.scorerMinutes[0][0][k], 3 + 7 * k) << k;
    EXPECT_EQ(s.eventCount, 100);
    // {minute, kind, slot + 128 x side}
    EXPECT_EQ(s.events[0][0], 3);
    EXPECT_EQ(s.events[0][1], 33);
    EXPECT_EQ(s.events[0][2], 9);
    // The 12 goals fill entries 0 to 11, so entry 20 is the ninth warning.
    EXPECT_EQ(s.events[20][0], 50);
    EXPECT_EQ(s.events[20][1], 41);
    EXPECT_EQ(s.events[20][2], 128 + 2);
    EXPECT_EQ(s.possession, 50);
}

TEST_F(Stats, AForcedResultLeavesTheSummaryZeroAndMarksThePlayerRecords) {
    goal(0, 4, 10, 1, 0);
    // No squadsFit here, so the sides cannot go on and the result is a forced one. The statistics
    // still build normally; only the summaries treat the match differently.
    ASSERT_EQ(tmSubstitutionNeedBoth(), 1);
    ASSERT_EQ(hudStatsBuild(), 0);
    // A leftover value, to show that the summary is cleared rather than merely not filled in.
    hudSummary.scorerCount[0] = 7;
    hudSummaryBuild();
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&hudSummary);
    int nonZero = 0;
    for (size_t i = 0; i < sizeof hudSummary; i++) nonZero += b[i] != 0;
    EXPECT_EQ(nonZero, 0);
    hudPlayerRecordsBuild();
    // 255 is a mark and not a count, so a reader must test for it before looping over side 0's
    // players.
    EXPECT_EQ(hudPlayerRecords.count[0], 255);
    EXPECT_EQ(hudPlayerRecords.count[1], 0);
}

TEST_F(Stats, PlayersOfTheRecordsWithKeepingOnlyForKeepers) {
    squadsFit();
    ASSERT_EQ(recPlayersInit(), 1);
    // Outfield lines for all, then side 0's first man keeps goal.
    std::memset(recStats.lineNibbles, 0, sizeof recStats.lineNibbles);
    for (int side = 0; side < 2; side++)
        for (int pos = 0; pos < 11; pos++) recSetLineCode(side, mtTeamBlock[side].roster[pos], 2);
    recSetLineCode(0, mtTeamBlock[0].roster[0], 0);
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatPlayerCount(0), 11);
    ASSERT_EQ(hudStatPlayerCount(1), 11);
    int keepers = 0;
    // 200 is the answer for a man who does not keep goal. It differs from the 0 given for an index
    // at the count.
    for (int i = 0; i < 11; i++) keepers += hudStatPlayerCat8(0, i, 0) != 200;
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(hudStatPlayerCat8(1, 0, 0), 200);
    EXPECT_EQ(hudStatPlayerStat(0, 0, 35), 150);
    EXPECT_EQ(hudStatPlayerStat(0, 11, 0), 0) << "index at the count";
    EXPECT_EQ(hudStatPlayerCat8(0, 11, 0), 0);
    hudPlayerRecordsBuild();
    EXPECT_EQ(hudPlayerRecords.count[0], 11);
    for (int i = 0; i < 11; i++) EXPECT_EQ(hudPlayerRecords.slot[0][i], hudStatPlayerSlot(0, i));
    // Not decided here: the rating field says unrated.
    EXPECT_EQ(hudPlayerRecords.players[1][0].word[0] & 31u, 21u);
    for (int k = 0; k < 8; k++) EXPECT_EQ(hudPlayerRecords.players[1][0].cat8[k], 200) << k;
}

TEST_F(Stats, ShotGettersReadTheStoredRecordAndAnswerZeroPastIt) {
    ASSERT_EQ(hudStatsBuild(), 0);
    // The build has already made this block, so the call returns the cached one. The getters read
    // it directly, and what the test writes into it shows at once without another build.
    ShotLog* l = hudStatsBuildShots();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->total, 0);
    std::memset(recStats.lineNibbles, 0, sizeof recStats.lineNibbles);
    recTestGiveIndex(1, 4);
    recTestGiveIndex(1, 6);
    recSetLineCode(1, 4, 3);
    recSetLineCode(1, 6, 1);
    ShotRecord& r = l->records[l->total++];
    r = ShotRecord{};
    r.minute = 45 | 128;
    r.side = 1;
    r.slot = 4;
    r.byte3 = 6;
    r.legCount = 2;
    r.byte2 = 1;
    r.byte4 = 2;
    r.byte5 = 3;
    r.word = 1700;
    r.legs[0] = ShotLeg{1, 9, 5, 7, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f};
    r.legs[1] = ShotLeg{1, 3, 0, 8, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    // Filled with non-zero values on purpose: a getter that ignored legCount would return 9
    // instead of 0.
    r.legs[2] = ShotLeg{1, 4, 4, 4, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f};  // past the count
    // The lists are indexed by side x 8 + segment. Minute 45 with the stoppage bit falls in
    // segment 2, so side 1 uses list 10, and the reference's last field is the shot's index in
    // records.
    l->refs[1 * 8 + 2][l->counts[1 * 8 + 2]++] = ShotRef{4, 1, 0};

    EXPECT_EQ(hudStatShotMinute(0), 45 | 128);
    EXPECT_EQ(hudStatShotSide(0), 1);
    EXPECT_EQ(hudStatShotSlot(0), 4);
    EXPECT_EQ(hudStatShotByte3(0), 6);
    EXPECT_EQ(hudStatShotLegCount(0), 2);
    EXPECT_EQ(hudStatShotByte(0, 0), 2);
    EXPECT_EQ(hudStatShotByte(0, 1), 3);
    EXPECT_EQ(hudStatShotByte(0, 2), 0) << "only bytes 6 and 7";
    EXPECT_EQ(hudStatShotByte(0, -1), 0);
    EXPECT_EQ(hudStatShotWord(0), 1700);
    EXPECT_EQ(hudStatShotPlayerPos(0), 3);
    EXPECT_EQ(hudStatShotOtherPlayerPos(0), 1);
    const uint8_t legBytes[2][4] = {{1, 9, 5, 7}, {1, 3, 0, 8}};
    for (int leg = 0; leg < 2; leg++)
        for (int b = 0; b < 4; b++) EXPECT_EQ(hudStatShotLegByte(0, leg, b), legBytes[leg][b]) << leg << " " << b;
    EXPECT_EQ(hudStatShotLegByte(0, 0, 4), 0);
    EXPECT_EQ(hudStatShotLegByte(0, 2, 1), 0) << "a leg past the count";
    float pt[2] = {-1, -1};
    const float want[3][2] = {{10, 20}, {30, 40}, {50, 60}};
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(hudStatShotLegPoint(0, 0, p, pt), 1);
        EXPECT_EQ(pt[0], want[p][0]) << p;
        EXPECT_EQ(pt[1], want[p][1]) << p;
    }
    EXPECT_EQ(hudStatShotLegPoint(0, 1, 2, pt), 1);
    EXPECT_EQ(pt[0], 5.0f);
    // A refused point returns 0 and also clears the output, which held 5 from the call before.
    EXPECT_EQ(hudStatShotLegPoint(0, 2, 0, pt), 0);
    EXPECT_EQ(pt[0], 0.0f);
    EXPECT_EQ(hudStatShotLegPoint(0, 0, 3, pt), 0);
    const ShotRef ref = hudStatShotRef(1, 2, 0);
    EXPECT_EQ(ref.slot, 4);
    EXPECT_EQ(ref.byte2, 1);
    EXPECT_EQ(ref.index, 0);
    EXPECT_EQ(hudStatShotRef(1, 2, 1).slot, 0) << "past the segment's count";

    // Byte 3 naming nobody, and every field past the total.
    r.byte3 = 255;
    // Line code 0 is also a goalkeeper's, so the answer alone does not tell a keeper from nobody;
    // byte 3 does.
    EXPECT_EQ(hudStatShotOtherPlayerPos(0), 0);
    for (auto get : {hudStatShotMinute, hudStatShotSlot, hudStatShotByte3, hudStatShotLegCount, hudStatShotWord,
                     hudStatShotPlayerPos, hudStatShotOtherPlayerPos})
        EXPECT_EQ(get(1), 0);
    EXPECT_EQ(hudStatShotSide(1), 255);
    EXPECT_EQ(hudStatShotLegByte(1, 0, 0), 0);
}

TEST_F(Stats, PlayersPositionsAndAreaSumsByTheirRecords) {
    squadsFit();
    ASSERT_EQ(recPlayersInit(), 1);
    std::memset(recStats.lineNibbles, 0, sizeof recStats.lineNibbles);
    for (int side = 0; side < 2; side++)
        for (int pos = 0; pos < 11; pos++) recSetLineCode(side, mtTeamBlock[side].roster[pos], 2);
    recSetLineCode(1, mtTeamBlock[1].roster[0], 0);
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_GT(hudStatPlayerCount(1), 1);
    // The getters take an index into the built list, while the match records are kept by slot, so
    // the index has to be translated first.
    const int slot = hudStatPlayerSlot(1, 0);
    EXPECT_EQ(hudStatPlayerPos(1, 0), 0);
    EXPECT_EQ(hudStatPlayerPos(1, 1), 2);
    EXPECT_EQ(hudStatPlayerPos(1, hudStatPlayerCount(1)), 0) << "index at the count";
    PlayerMatchRecord* rec = recGetPlayerRecord(1, slot);
    ASSERT_NE(rec, nullptr);
    // Each word holds eight four-bit counters and the getter adds them up: here 1 + 2 + 15 + 1 =
    // 19. A full word gives 8 x 15 = 120, the highest possible sum. The words are set after the
    // build, so the getter reads the record itself and not a copy in the cache.
    rec->zoneTime[9] = 0x10000f21u;  // quarters 1 + 2 + 15 + 1
    rec->zoneTouch[9] = 0x00000303u;
    rec->zoneTime[47] = 0xffffffffu;
    EXPECT_EQ(hudStatPlayerAreaA(1, 0, 9), 19);
    EXPECT_EQ(hudStatPlayerAreaB(1, 0, 9), 6);
    EXPECT_EQ(hudStatPlayerAreaA(1, 0, 47), 120);
    EXPECT_EQ(hudStatPlayerAreaA(1, 0, 48), 0);
    EXPECT_EQ(hudStatPlayerAreaB(1, 0, -1), 0);
    EXPECT_EQ(hudStatPlayerAreaA(1, hudStatPlayerCount(1), 9), 0);
    // The packed map ranks the same sums.
    int values[48] = {};
    values[9] = 19;
    values[47] = 120;
    uint8_t want[18], got[18];
    hudAreaMapPackValues(want, values);
    hudAreaMapPack(got, 0, 1, 0);
    EXPECT_EQ(std::memcmp(want, got, 18), 0);
}

// The expected counts follow from a scan that runs from the last leg back to the first leg
// starting a move, lowering the count for each leg of the other side or untouched (kind 127) it
// passes. The other side's legs are then removed and the rest close up. In the first case the scan
// passes legs 2 and 1, 3 to 1, and stops at leg 0.
TEST(StatsShotStore, NormalisingMirrorsTheOtherSidesLegsAndDropsThemAndTheUntouched) {
    auto leg = [](uint8_t team, uint8_t kind, uint8_t byte2, float x) {
        return ShotLeg{team, kind, byte2, 0, x, 1.0f, x + 1, 2.0f, x + 2, 3.0f};
    };
    struct Case {
        const char* what;
        uint8_t side, count;
        ShotLeg legs[3];
        uint8_t keptCount;
        float keptStartX[3];  // of the kept legs in order; mirrored for the other side's
    } cases[] = {
        {"trailing other side and untouched legs cut back to the move's start", 0, 3,
         {leg(0, 9, 3, 10), leg(1, 9, 0, 20), leg(0, 127, 0, 30)}, 1, {10}},
        {"the other side's first leg dropped, the rest move up", 1, 3,
         {leg(0, 9, 0, 10), leg(1, 9, 4, 20), leg(1, 9, 0, 30)}, 2, {20, 30}},
        {"a count past three is read as three", 0, 7,
         {leg(0, 9, 18, 10), leg(0, 9, 21, 20), leg(0, 9, 6, 30)}, 3, {10, 20, 30}},
        {"no leg starts a move: every dropped leg passed lowers the count", 0, 2,
         {leg(1, 9, 0, 10), leg(0, 9, 0, 20), ShotLeg{}}, 0, {}},
        {"byte 2 of 7 or 17 starts no move", 0, 2,
         {leg(0, 9, 7, 10), leg(1, 9, 17, 20), ShotLeg{}}, 1, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotRecord r{};
        r.side = c.side;
        r.legCount = c.count;
        for (int i = 0; i < 3; i++) r.legs[i] = c.legs[i];
        hudShotNormalise(&r);
        ASSERT_EQ(r.legCount, c.keptCount);
        for (int i = 0; i < c.keptCount; i++) {
            EXPECT_EQ(r.legs[i].team, c.side) << i;
            EXPECT_EQ(r.legs[i].startX, c.keptStartX[i]) << i;
        }
        // The slots behind the kept legs must be cleared. When no leg starts a move the count can
        // reach 0, and then even the shooter's own leg is gone.
        for (int i = c.keptCount; i < 3; i++) {
            EXPECT_EQ(r.legs[i].kind, 0) << "slot " << i << " zeroed";
            EXPECT_EQ(r.legs[i].x2, 0.0f) << "slot " << i << " zeroed";
        }
    }
    // Only the move-starting kinds stop the scan: behind a stop the other
    // side's first leg is only removed, without one it also lowers the count.
    for (const uint8_t b : {3, 6, 18, 21, 2, 7, 17, 22}) {
        const bool stops = b == 3 || b == 6 || b == 18 || b == 21;
        ShotRecord r{};
        r.side = 0;
        r.legCount = 2;
        r.legs[0] = leg(1, 9, 0, 10);
        r.legs[1] = leg(0, 9, b, 20);
        hudShotNormalise(&r);
        EXPECT_EQ(r.legCount, stops ? 1 : 0) << "byte 2 of " << int(b);
        if (stops) {
            EXPECT_EQ(r.legs[0].startX, 20.0f);
        }
    }
    // A move's start of the other side ends the scan at once, but the leg
    // itself still goes; the shooter's own leg is not mirrored.
    ShotRecord r{};
    r.side = 1;
    r.legCount = 2;
    r.legs[0] = leg(1, 9, 3, 10);
    r.legs[1] = leg(0, 9, 5, 40);  // starts a move: the scan stops at once
    hudShotNormalise(&r);
    ASSERT_EQ(r.legCount, 1);
    EXPECT_EQ(r.legs[0].startX, 10.0f) << "the shooter's own leg is not mirrored";
    EXPECT_EQ(r.legs[1].startX, 0.0f);
}

// Shots of the records' own (no leg behind them) for the store test.
void recordShot(int team, int slot, uint8_t minute) {
    recTestGiveIndex(team, slot);
    // Three four-byte units. The second byte carries the opponents' side bit with slot 0, and the
    // shooter is packed twice as side and slot: side 1, slot 9 gives 128 + 9 = 137.
    const uint8_t u[12] = {25, uint8_t((team ^ 1) << 7), minute, 2, 1, uint8_t(team << 7 | slot), 0, 0,
                           2,  uint8_t(team << 7 | slot), 0, 0};
    recTestAppend(u, 3);
}

TEST_F(Stats, ReleaseWritesEachSidesFirstShotsInSegmentOrderIntoTheStore) {
    squadsFit();
    // Side 1 shoots late then early; side 0 more often than the store keeps.
    recordShot(1, 9, 80);
    recordShot(1, 8, 20);
    // The minutes rise from 10, so for side 0 segment order is also the order of recording. Side 1
    // is recorded late shot first, and is the one that shows the reordering.
    for (int i = 0; i < HUD_SHOT_STORE_RECORDS + 2; i++) recordShot(0, 3, uint8_t(10 + i));
    ASSERT_EQ(hudStatsBuild(), 0);
    ASSERT_EQ(hudStatShotTotal(), HUD_SHOT_STORE_RECORDS + 4);
    static uint8_t store[2 * HUD_SHOT_STORE_SIDE_BYTES];
    // The fill value tells bytes the release wrote from bytes it left alone.
    std::memset(store, 0xee, sizeof store);
    hudStatsRelease();
    EXPECT_EQ(store[0], 0xee) << "no store, nothing written";

    // The store is written from the built blocks while they are released, so they have to be built
    // again after the release without a store.
    ASSERT_EQ(hudStatsBuild(), 0);
    cmpInterimSetLastMatchStore(store);
    EXPECT_EQ(hudStatsRelease(), 0);
    // Taken back at once, so that no later release writes into this buffer.
    cmpInterimSetLastMatchStore(nullptr);
    auto at = [](int side, int k) {
        ShotRecord r;
        // The store is a plain byte array with no alignment promised for a ShotRecord, so the
        // record is copied out instead of read through a cast pointer.
        std::memcpy(&r, store + side * HUD_SHOT_STORE_SIDE_BYTES + k * int(sizeof r), sizeof r);
        return r;
    };
    for (int k = 0; k < HUD_SHOT_STORE_RECORDS; k++) {
        EXPECT_EQ(at(0, k).side, 0) << k;
        EXPECT_EQ(at(0, k).slot, 3) << k;
        EXPECT_EQ(at(0, k).minute, 10 + k) << "in segment order, the 26th and 27th left out";
    }
    EXPECT_EQ(at(1, 0).minute, 20) << "side 1's early shot first";
    EXPECT_EQ(at(1, 0).slot, 8);
    EXPECT_EQ(at(1, 1).minute, 80);
    EXPECT_EQ(at(1, 1).slot, 9);
    // Side 1 has two shots, so its third slot, 2 x 96 bytes into its half, keeps its old contents.
    // An unused slot is not cleared and cannot be taken as empty.
    EXPECT_EQ(store[HUD_SHOT_STORE_SIDE_BYTES + 2 * 96], 0xee) << "slots past a side's shots are not written";
    EXPECT_EQ(hudStatsRelease(), 1) << "released once";
}

}  // namespace
