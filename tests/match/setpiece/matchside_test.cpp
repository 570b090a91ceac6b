// A match side set up from its team's tables: which teams take the fixed
// tables, the strategy slots, the takers and the computer manager's profile.
#include <gtest/gtest.h>

#include <cstring>

#include "database/team.h"
#include "match/core/sidecfg.h"
#include "match/core/teamblock.h"
#include "modes/teamsetup/matchside.h"
#include "modes/teamsetup/teamsetup.h"
#include "support/match.h"
#include "support/sidetactics.h"

namespace {

class MatchSide : public ::testing::Test {
protected:
    static void SetUpTestSuite() { c9MatchStart(0, 1); }
    void SetUp() override { clearTables(); }
    void TearDown() override { clearTables(); }
    static void clearTables() {
        std::memset(tsTeamParams6Table, 0, sizeof tsTeamParams6Table);
        std::memset(tsTeamTacticsTable, 0, sizeof tsTeamTacticsTable);
        std::memset(tsTeamParams36Table, 0, sizeof tsTeamParams36Table);
        tsTeamTablesLoaded = 0;
        mtTeamBlockReset();
    }
    static uint8_t* slot(int side, int k) { return tsSideSetupRecord(side) + TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * k; }
    static uint8_t* params(int side) { return tsSideSetupRecord(side) + TS_SIDE_PARAMS36; }
    static int taker(int side, int n) { return params(side)[16 + 2 * n] | params(side)[17 + 2 * n] << 8; }
};

TEST_F(MatchSide, FixedTacticsTeams) {
    struct Case {
        uint32_t team;
        int fixed;
    } cases[] = {{0, 0},   {63, 0},  {64, 0},  {201, 0}, {202, 1},   {210, 1},   {217, 1}, {218, 1},
                 {219, 1}, {220, 1}, {221, 0}, {222, 1}, {223, 0},   {234, 1},   {235, 0}, {65532, 1},
                 {65533, 1}, {65534, 0}};
    for (const Case& c : cases) EXPECT_EQ(tsUsesFixedTactics(c.team), c.fixed) << "team " << c.team;
}

TEST_F(MatchSide, EntryReadersTakeTheFixedOrTheTeamsOwnRow) {
    // A loaded row for team 5 that differs from every fixed entry.
    uint8_t* row = tsTeamTacticsTable[5];
    for (int i = 0; i < TS_TACTICS_ENTRY_BYTES; i++) row[i] = uint8_t(100 + i);
    struct Case {
        uint32_t team;
        uint8_t loaded;
        int j;
        uint8_t code, depth, width, level;
    } cases[] = {
        {5, 0, 1, 7, 10, 72, 0},         // tables not loaded: the general fixed entry
        {5, 1, 1, 100, 110, 120, 153},   // the team's own row
        {5, 1, 10, 109, 119, 129, 162},
        {5, 1, 0, 0, 2, 52, 152},        // the goalkeeper's fixed place
        {218, 1, 2, 3, 9, 52, 0},        // fixed team: general entry, whatever is loaded
        {219, 1, 2, 1, 8, 41, 0},
        {220, 1, 4, 14, 18, 60, 1},
    };
    for (const Case& c : cases) {
        tsTeamTablesLoaded = c.loaded;
        SCOPED_TRACE(testing::Message() << "team " << c.team << " player " << c.j << " loaded " << int(c.loaded));
        EXPECT_EQ(tsTacticsPosCode(c.team, c.j, 0), c.code);
        EXPECT_EQ(tsTacticsDepth(c.team, c.j, 0), c.depth);
        EXPECT_EQ(tsTacticsWidth(c.team, c.j, 0), c.width);
        EXPECT_EQ(tsTacticsPlayerLevel(c.team, c.j, 0), c.level);
    }
    tsTeamTablesLoaded = 0;
    // General entry: player 4 runs in directions 1 and none, player 6 in 6 and 1.
    EXPECT_EQ(tsTacticsHasInstruction(0, 4, 1, 0), 1);
    EXPECT_EQ(tsTacticsHasInstruction(0, 4, 2, 0), 0);
    EXPECT_EQ(tsTacticsHasInstruction(0, 6, 6, 0), 1);
    EXPECT_EQ(tsTacticsHasInstruction(0, 6, 1, 0), 1);
    EXPECT_EQ(tsTacticsHasInstruction(0, 0, 0, 0), 0);  // flag 0 is never an instruction
}

TEST_F(MatchSide, ManagerProfileByTeam) {
    struct Case {
        uint32_t team;
        uint8_t attack, defence, subs, care, byte7;
    } cases[] = {
        {0, 2, 3, 4, 3, 0},   {64, 4, 3, 2, 3, 0}, {201, 4, 1, 3, 1, 0},
        {1, 2, 2, 2, 2, 0},   // a row the program's data leaves open: the middle levels
        {219, 2, 2, 2, 2, 11}, // the fixed entry
    };
    for (const Case& c : cases) {
        tsSetupMatchSide(1, c.team);
        const uint8_t* style = mtGetSideTacticRecord(1);
        SCOPED_TRACE(testing::Message() << "team " << c.team);
        EXPECT_EQ(style[0], c.attack);
        EXPECT_EQ(style[1], c.defence);
        EXPECT_EQ(style[6], c.subs);
        EXPECT_EQ(style[14], c.care);
        EXPECT_EQ(style[7], c.byte7);
        EXPECT_EQ(style[15], 0);
    }
}

TEST_F(MatchSide, SlotsFormationAndTakersFromTheFixedTables) {
    std::memset(tsSideSetupRecord(0), 0xEE, TS_SIDE_RECORD_BYTES);
    for (int i = 0; i < 32; i++) mtTeamBlock[0].roster[i] = uint8_t(31 - i);
    tsSetupMatchSide(0, 0);
    const uint8_t* rec = tsSideSetupRecord(0);
    EXPECT_EQ(rec[0], 0);
    EXPECT_EQ(rec[TS_SIDE_ACTIVE_SLOT], 0);
    const uint8_t codes[11] = {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36};
    const uint8_t depths[10] = {10, 9, 10, 17, 20, 25, 28, 34, 43, 39};
    const uint8_t widths[10] = {72, 52, 32, 62, 41, 79, 26, 55, 66, 38};
    for (int k = 0; k < 3; k++) {
        const uint8_t* s = slot(0, k);
        SCOPED_TRACE(testing::Message() << "slot " << k);
        EXPECT_EQ(s[0], 1);
        EXPECT_EQ(0, std::memcmp(s + 1, depths, 10));
        EXPECT_EQ(0, std::memcmp(s + 11, widths, 10));
        EXPECT_EQ(0, std::memcmp(s + 21, codes, 11));
        for (int j = 0; j <= 10; j++) {
            EXPECT_EQ(s[TS_SLOT_RUN_CELLS + 9 * j], 0) << "cell 0 of player " << j;
            EXPECT_EQ(s[TS_SLOT_MARK_KIND + j], 1);
            EXPECT_EQ(s[TS_SLOT_MARK_TARGET + j], 255);
        }
        // Player 5 runs in directions 5 and 2; player 7 in 4 and 5.
        EXPECT_EQ(s[TS_SLOT_RUN_CELLS + 45 + 5], 1);
        EXPECT_EQ(s[TS_SLOT_RUN_CELLS + 45 + 2], 1);
        EXPECT_EQ(s[TS_SLOT_RUN_CELLS + 45 + 4], 0);
        EXPECT_EQ(s[TS_SLOT_RUN_CELLS + 63 + 4], 1);
        EXPECT_EQ(s[TS_SLOT_LEVEL + 7], 2);
        EXPECT_EQ(s[TS_SLOT_LEVEL + 1], 0);
    }
    // Only slot A's option byte and patterns are written; B and C keep theirs.
    EXPECT_EQ(slot(0, 0)[166], 2);
    EXPECT_EQ(slot(0, 1)[166], 0xEE);
    EXPECT_EQ(slot(0, 0)[167], 1);
    EXPECT_EQ(slot(0, 0)[170], 1);
    EXPECT_EQ(slot(0, 2)[167], 0xEE);
    EXPECT_EQ(0, std::memcmp(rec + TS_SIDE_CODES, codes, 11));
    EXPECT_EQ(0, std::memcmp(rec + TS_SIDE_FORMATION, depths, 10));
    EXPECT_EQ(0, std::memcmp(rec + TS_SIDE_FORMATION + 10, widths, 10));
    EXPECT_EQ(params(0)[0], 30);
    EXPECT_EQ(params(0)[15], 9);
    // The fixed takers: squad slot 8 for kinds 0..3, slot 5 for kind 4 and the special player.
    const uint8_t takers[5] = {8, 8, 5, 8, 8};
    EXPECT_EQ(0, std::memcmp(mtTeamBlock[0].takers, takers, 5));
    EXPECT_EQ(mtTeamBlock[0].captain, 5);
    // The fixed taker ids name nobody.
    for (int n = 0; n < 3; n++) EXPECT_EQ(taker(0, n), 255);
    for (int i = 0; i < 32; i++) EXPECT_EQ(mtTeamBlock[0].roster[i], i);
}

TEST_F(MatchSide, TeamsOwnParametersTakersAndShares) {
    tsTeamTablesLoaded = 1;
    const uint32_t team = 3;
    const uint8_t p6[6] = {10, 11, 12, 13, 14, 15};
    std::memcpy(tsTeamParams6Table[team], p6, 6);
    uint8_t* row = tsTeamParams36Table[team];
    for (int i = 0; i < 36; i++) row[i] = uint8_t(i);  // zero level bytes at 0 only
    row[2] = row[3] = row[9] = 0;
    const uint16_t id3 = uint16_t(dbGetRosterPlayerId(team, 3, 0));
    const uint16_t id7 = uint16_t(dbGetRosterPlayerId(team, 7, 0));
    ASSERT_NE(id3, 0);
    ASSERT_NE(id7, 0);
    sidetactics::tableTaker(row, 0, id7, 4, 60);
    sidetactics::tableTaker(row, 1, 4998, 2, 50);  // not in this squad
    sidetactics::tableTaker(row, 2, id3, 1, 40);
    tsSetupMatchSide(1, team);
    const uint8_t* p = params(1);
    // Level bytes read 0 as 1; byte 3 is copied as it stands.
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[3], 0);
    EXPECT_EQ(p[9], 1);
    EXPECT_EQ(p[10], 10);
    EXPECT_EQ(taker(1, 0), 7);
    EXPECT_EQ(taker(1, 1), 255);
    EXPECT_EQ(taker(1, 2), 3);
    // Shares 60, 50, 40 add up to 150: scaled to 40, 33, 26.
    EXPECT_EQ(p[25], 40);
    EXPECT_EQ(p[26], 33);
    EXPECT_EQ(p[27], 26);
    EXPECT_EQ(0, std::memcmp(slot(1, 0) + 167, row + 31, 4));
    // Team block takers in the order of kinds 0, 1, 4, 2, 3, then the special player.
    const uint8_t takers[5] = {13, 12, 14, 11, 10};
    EXPECT_EQ(0, std::memcmp(mtTeamBlock[1].takers, takers, 5));
    EXPECT_EQ(mtTeamBlock[1].captain, 15);

    // Shares of exactly 100 stay.
    sidetactics::tableTaker(row, 0, id7, 4, 50);
    sidetactics::tableTaker(row, 1, 4998, 2, 30);
    sidetactics::tableTaker(row, 2, id3, 1, 20);
    tsSetupMatchSide(1, team);
    EXPECT_EQ(params(1)[25], 50);
    EXPECT_EQ(params(1)[26], 30);
    EXPECT_EQ(params(1)[27], 20);
}

TEST_F(MatchSide, ClubsShortOfTakersBorrowThemNationalTeamsNever) {
    tsTeamTablesLoaded = 1;
    const uint32_t club = 70, national = 2;
    const uint16_t clubPlayer5 = uint16_t(dbGetRosterPlayerId(club, 5, 0));
    const uint16_t clubPlayer9 = uint16_t(dbGetRosterPlayerId(club, 9, 0));
    const uint16_t natPlayer4 = uint16_t(dbGetRosterPlayerId(national, 4, 0));
    ASSERT_NE(clubPlayer5, 0);
    ASSERT_NE(clubPlayer9, 0);
    ASSERT_NE(natPlayer4, 0);
    // The club's own row names one taker of kind 1; others' rows name its
    // players 5 (kind 3, shares 30 and 45 in two rows) and 9 (kind 1 again).
    sidetactics::tableTaker(tsTeamParams36Table[club], 0, clubPlayer9, 1, 20);
    sidetactics::tableTaker(tsTeamParams36Table[10], 1, clubPlayer5, 3, 30);
    sidetactics::tableTaker(tsTeamParams36Table[120], 2, clubPlayer5, 3, 45);
    sidetactics::tableTaker(tsTeamParams36Table[121], 0, clubPlayer9, 1, 90);
    tsSetupMatchSide(0, club);
    EXPECT_EQ(taker(0, 0), 9);
    EXPECT_EQ(taker(0, 1), 5);  // the greater of its two shares, in the first empty entry
    EXPECT_EQ(params(0)[23], 3);
    EXPECT_EQ(params(0)[26], 45);
    EXPECT_EQ(taker(0, 2), 255);  // player 9 again: his kind is held
    sidetactics::tableTaker(tsTeamParams36Table[40], 0, natPlayer4, 2, 50);
    tsSetupMatchSide(1, national);
    for (int n = 0; n < 3; n++) EXPECT_EQ(taker(1, n), 255) << "entry " << n;
}

}  // namespace
