// The match's squads from the two teams' rosters, the match-environment
// record and the crowd codes of the teams.
#include <gtest/gtest.h>

#include <cstring>

#include "database/player.h"
#include "dbtest.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"

namespace {
class DbSquads : public ::testing::Test {
protected:
    void SetUp() override {
        mtMatchStateReset();
        ASSERT_GT(startDatabase(&generatedDatabase()), 0);
        mtMatchSetup.teamId[0] = 0;   // national team 0: players 1..23
        mtMatchSetup.teamId[1] = 64;  // the first club: 24 players, slots 24..31 free
    }
    void TearDown() override {
        netInterimSetActive(0);
        mtMatchStateReset();
    }
    static AbilityBlock& abilities(uint32_t id) { return dbFindPlayer(id, 0, 0)->ab; }
};

// Bit 20 of converted word 9 marks a word-14 value below 31, bit 21 the value 26.
TEST_F(DbSquads, ConvertedWord9FlagsFromTheWord14Value) {
    struct Case { uint32_t value; bool bit20, bit21; };
    const Case kCases[] = {{26, true, true}, {40, false, false}, {30, true, false}, {31, false, false}, {0, true, false}};
    for (const Case& c : kCases) {
        dbAbilitySetField(abilities(4), 14, 18, 9, c.value);
        dbPrepareMatchPlayers();
        const SquadParamRecord& r = *mtSquadRecord(0, 3);
        ASSERT_EQ(r.playerId, 4);
        EXPECT_EQ(r.word14Value, c.value);
        EXPECT_EQ((r.ability[9] >> 20 & 1) != 0, c.bit20) << "value " << c.value;
        EXPECT_EQ((r.ability[9] >> 21 & 1) != 0, c.bit21) << "value " << c.value;
        EXPECT_EQ(r.ability[8] >> 23, c.value) << "the value also fills bits 23-31 of word 8";
    }
}

TEST_F(DbSquads, SpecialTraitsAreSetForListedPlayersAndClearedForOthers) {
    // Every bit the traits use is set in the source words: only the lists may set them.
    for (uint32_t id : {5u, 10u}) {
        abilities(id).w[8] = 0xffffffffu;
        abilities(id).w[9] = 0xffffffffu;
    }
    dbPrepareMatchPlayers();
    const SquadParamRecord& plain = *mtSquadRecord(0, 4);     // player 5: no trait
    const SquadParamRecord& shooter = *mtSquadRecord(0, 9);  // player 10: cuts inside to shoot, bit 19
    ASSERT_EQ(plain.playerId, 5);
    ASSERT_EQ(shooter.playerId, 10);
    EXPECT_EQ(plain.ability[8] >> 17 & 0x3f, 0u);
    EXPECT_EQ(plain.ability[9] & (3u | 3u << 30), 0u);
    EXPECT_EQ(plain.ability[8] & 0x1ffff, 0x1ffffu) << "bits 0-16 come from word 8";
    EXPECT_EQ(shooter.ability[8] >> 17 & 0x3f, 1u << 2);
    EXPECT_EQ(shooter.ability[9] & (3u | 3u << 30), 1u) << "he is on the word 9 bit 0 list as well";
    const SquadParamRecord& curler = *mtSquadRecord(0, 22);  // player 23: word 9 bit 31
    EXPECT_EQ(curler.ability[9] & (3u | 3u << 30), 1u << 31);

    uint32_t w8 = 0xffffffffu, w9 = 0xffffffffu;
    dbSpecialTraits(1, &w8, &w9);  // the first keeper kicks out of his hands with the flagged foot
    EXPECT_EQ(w8 >> 17 & 0x3f, 1u);
    EXPECT_EQ(w9 & (3u | 3u << 30), 0u);
    w8 = w9 = 0xffffffffu;
    dbSpecialTraits(32768 + 22, &w8, &w9);  // created players carry none
    EXPECT_EQ(w8 >> 17 & 0x3f, 0u);
}

// Bit 17 is read only as the keeper's kicking foot when he releases the ball,
// bit 19 only by a holder's shot (the cut-in shot and its strike motion): the
// lists must give each to players of the default database who play there.
TEST_F(DbSquads, KeeperAndShooterTraitsGoToPlayersOfThatPosition) {
    int keepers = 0, shooters = 0;
    for (uint32_t id = 1; id < DB_PLAYERS; ++id) {
        uint32_t w8 = 0, w9 = 0;
        dbSpecialTraits(id, &w8, &w9);
        const uint32_t registered = dbAbilityField(abilities(id), 0, 12, 4);  // 0 keeper, 9..12 attack
        if (w8 >> 17 & 1) {
            EXPECT_EQ(registered, 0u) << "player " << id << " kicks out of his hands";
            ++keepers;
        }
        if (w8 >> 19 & 1) {
            EXPECT_GE(registered, 9u) << "player " << id << " cuts inside to shoot";
            ++shooters;
        }
    }
    EXPECT_GT(keepers, 0);
    EXPECT_GT(shooters, 0);
}

TEST_F(DbSquads, RosterSlotByteGoesIntoWord9AndTheRecord) {
    dbSetRosterSlotByte(0, 7, 200);
    abilities(8).w[9] = 0;
    dbPrepareMatchPlayers();
    const SquadParamRecord& r = *mtSquadRecord(0, 7);
    EXPECT_EQ(r.rosterSlotByte, 200);
    EXPECT_EQ(r.ability[9] >> 22 & 255, 200u);
    EXPECT_EQ(std::memcmp(r.abilityBase, r.ability, sizeof r.ability), 0) << "the second copy matches";
    EXPECT_EQ(mtSquadRecord(0, 0)->ability[9] >> 22 & 255, 1u) << "slot 0 of the generated team wears 1";
    // Words 9..17 are carried unchanged.
    EXPECT_EQ(std::memcmp(r.abilityTail, &abilities(8).w[9], sizeof r.abilityTail), 0);
}

TEST_F(DbSquads, EmptySlotsAreMarkedEmptyAndStillUsable) {
    dbPrepareMatchPlayers();
    struct Case { uint32_t side, slot; bool empty; };
    const Case kCases[] = {{0, 0, false}, {0, 22, false}, {0, 23, true}, {0, 31, true}, {1, 23, false}, {1, 24, true}};
    for (const Case& c : kCases) {
        const SquadParamRecord& r = *mtSquadRecord(c.side, c.slot);
        EXPECT_EQ(r.empty != 0, c.empty) << "side " << c.side << " slot " << c.slot;
        EXPECT_EQ(r.usable, 1);
        EXPECT_EQ(r.buildMark, 2);
        if (c.empty) {
            EXPECT_EQ(r.playerId, 0);
            EXPECT_EQ(r.rosterSlotByte, 255) << "an empty slot has no slot byte";
        }
    }
    EXPECT_STREQ(mtSquadRecord(0, 0)->name, dbGetPlayerName(1, 0));
    EXPECT_STREQ(mtSquadRecord(1, 0)->name, dbGetPlayerName(dbGetRosterPlayerId(64, 0, 0), 3));
}

TEST_F(DbSquads, PerMatchDataSurvivesOnlyInCompetitions) {
    struct Case { uint32_t mode; bool kept; };
    const Case kCases[] = {{0, false}, {1, true}, {2, true}, {4, true}, {5, false}, {14, true}, {0x104, true}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        mtSquadRecord(1, 3)->matchData[10] = 9;
        mtSquadRecord(1, 3)->counters[0] = 7;
        dbPrepareMatchPlayers();
        EXPECT_EQ(mtSquadRecord(1, 3)->matchData[10] == 9, c.kept) << "mode " << c.mode;
        EXPECT_EQ(mtSquadRecord(1, 3)->counters[0], 0);
    }
}

TEST_F(DbSquads, EditTeamPlayersKeepTheirSourceAndItsTraits) {
    EditTeam& e = dbEditTeams[0];
    e.rosterIds[0] = 28704;
    e.sourceIds[0] = 10;  // made from a forward who cuts inside to shoot
    dbSetPlayerName(28704, "Edit Man");
    mtMatchSetup.teamId[1] = 242;
    dbPrepareMatchPlayers();
    const SquadParamRecord& r = *mtSquadRecord(1, 0);
    EXPECT_EQ(r.playerId, 28704);
    EXPECT_EQ(r.sourcePlayer, 10);
    EXPECT_STREQ(r.name, "Edit Man");
    EXPECT_EQ(r.ability[8] >> 19 & 1, 1u);
}

// ---- match environment --------------------------------------------------------
TEST_F(DbSquads, MatchEnvironmentFromTheOptionsOrTheCompetition) {
    mtMatchSetup.stadium = 5;  // its attribute entry reads (0, 2, 16, 1)
    mtMatchSetup.winterMonth = 1;
    mtMatchSetup.night = 1;
    dbDefaults.homeStadium[0] = 33;
    struct Case { uint32_t mode; int net; int fromOptions; uint8_t byte0, month; uint32_t value; };
    const Case kCases[] = {
        {0, 0, 0, 16, 2, 0},    // single match: the options
        {7, 0, 0, 16, 2, 7},    // shoot-out only: the options
        {1, 0, 0, 33, 1, 1},    // competition: the home team and the competition's month
        {4, 0, 0, 33, 1, 4},
        {1, 1, 0, 16, 2, 0},    // online: always the options, and value 0
        {1, 1, 1, 16, 2, 1},    // from the options: the mode is handed on even online
        {4, 0, 1, 16, 2, 4},
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        netInterimSetActive(c.net);
        uint8_t rec[DB_MATCH_ENV_SIZE];
        const uint32_t value = dbBuildMatchEnv(rec, 3, 9, 77, c.fromOptions);
        const uint8_t want[7] = {c.byte0, 3, 9, c.month, 21, 77, 0};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(rec[i], want[i]) << "mode " << c.mode << " net " << c.net << " byte " << i;
        EXPECT_EQ(value, c.value) << "mode " << c.mode << " net " << c.net;
    }
    netInterimSetActive(0);
    mtGameModeWord = 0;
    mtMatchSetup.winterMonth = mtMatchSetup.night = 0;
    dbMakeMatchEnv(5, 1, 40);
    EXPECT_EQ(taiEnvironment[1], 3) << "the match set-up keeps the first value at most 3";
    EXPECT_EQ(taiEnvironment[3], 8);
    EXPECT_EQ(taiEnvironment[4], 13);
    EXPECT_EQ(taiEnvironment[5], 40);

    // An edit team's home stadium is its base team's.
    mtGameModeWord = 1;
    mtMatchSetup.teamId[0] = 242;
    dbSetEditTeamBase(242, 0);
    uint8_t rec[DB_MATCH_ENV_SIZE];
    dbBuildMatchEnv(rec, 0, 0, 1, 0);
    EXPECT_EQ(rec[0], 33);
}

TEST_F(DbSquads, MatchEnvironmentDrawsTheRandomByteUntilItIsNotZero) {
    uint32_t seed = 1;
    for (; seed < 1000000; ++seed) {
        sysRandomSeed(0, seed);
        if (sysRandom(255) == 0) break;
    }
    ASSERT_LT(seed, 1000000u) << "no seed whose first draw is 0";
    sysRandomSeed(0, seed);
    uint32_t want = 0;
    while (want == 0) want = sysRandom(255);
    sysRandomSeed(0, seed);
    uint8_t rec[DB_MATCH_ENV_SIZE];
    dbBuildMatchEnv(rec, 0, 0, 0, 0);
    EXPECT_EQ(rec[5], want);
    EXPECT_NE(rec[5], 0);
}

// ---- crowd codes -------------------------------------------------------------
TEST_F(DbSquads, CrowdCodePerTeamClass) {
    dbDefaults.crowdCode[10] = 0x1000004;
    dbDefaults.crowdIndex[10] = 2;
    dbDefaults.crowdCode[64] = 0x1000002;
    dbDefaults.crowdCode[210] = 0x3000005;
    dbDefaults.colourByte[10] = 0x21;
    dbDefaults.colourByte[64] = 0x43;
    dbSetTeamByte132(64, 0x43, 1);
    EXPECT_EQ(dbGetTeamCrowdCode(10), 0x1000004u) << "national teams always wear their default colour";
    EXPECT_EQ(dbGetTeamCrowdCode(64), 0x1000002u);
    EXPECT_EQ(dbGetTeamCrowdCode(210), 0x3000005u);
    dbSetTeamByte132(64, 0x35, 0);
    EXPECT_EQ(dbGetTeamCrowdCode(64), mtFileIdFromCode(5, 0x3000000)) << "a club's own colour, on the plain crowd base";
    for (uint32_t t : {221u, 230u, 241u, 250u, 65532u, 65535u}) EXPECT_EQ(dbGetTeamCrowdCode(t), 0x2000000u) << "team " << t;

    // Edit teams: the base team's code while the own colour is the base's default.
    dbSetEditTeamBase(242, 10);
    dbSetEditTeamStandAlone(242, 0);
    dbSetTeamByte132(242, 0x21, 0);
    EXPECT_EQ(dbGetTeamCrowdCode(242), 0x1000004u);
    dbSetTeamByte132(242, 0x27, 0);
    EXPECT_EQ(dbGetTeamCrowdCode(242), mtFileIdFromCode(7, 0x3000002)) << "its colour on the base team's crowd";
    dbSetEditTeamStandAlone(242, 1);
    EXPECT_EQ(dbGetTeamCrowdCode(242), mtFileIdFromCode(7, 0x3000000));
    dbSetEditTeamStandAlone(242, 0);
    dbSetEditTeamBase(242, 243);
    EXPECT_EQ(dbGetTeamCrowdCode(242), mtFileIdFromCode(7, 0x3000000));
}
}  // namespace

namespace {
// A slot without a player reads the blank shirt name, which is shorter than
// the 16-byte field: the copy must stop at its end.
TEST_F(DbSquads, ShirtNameOfNoPlayerIsBlank) {
    EXPECT_STREQ(dbGetShirtName(0, 0), "");
    EXPECT_STREQ(dbGetShirtName(32752, 3), "");
    const char full[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    dbSetShirtName(3, full);
    EXPECT_STREQ(dbGetShirtName(3, 4), "ABCDEFGHIJKLMNO");
}
}  // namespace

// Names cut to their field end on a whole UTF-8 character: "é" is 2 bytes,
// "€" 3, "𝄞" 4; the rest of the field is zero.
TEST(TextFields, CutAtAWholeUtf8Character) {
    struct Case {
        const char* text;
        size_t size;
        const char* want;
    } cases[] = {
        {"ABC", 8, "ABC"},
        {"ABCDEFGH", 8, "ABCDEFG"},
        {"ABCDEF\xc3\xa9", 8, "ABCDEF"},            // the 2-byte character would end past the field
        {"ABCDE\xc3\xa9", 8, "ABCDE\xc3\xa9"},      // just fits
        {"ABCD\xe2\x82\xac", 7, "ABCD"},            // 3 bytes, one short
        {"AB\xf0\x9d\x84\x9e", 6, "AB"},            // 4 bytes, one short
        {"AB\xf0\x9d\x84\x9e", 7, "AB\xf0\x9d\x84\x9e"},
        {"\xc3\xa9", 2, ""},
        {nullptr, 4, ""},
    };
    for (const Case& c : cases) {
        char field[16];
        std::memset(field, 0x55, sizeof field);
        dbPutText(field, c.size, c.text);
        EXPECT_STREQ(field, c.want) << (c.text ? c.text : "null") << " in " << c.size;
        for (size_t i = std::strlen(c.want); i < c.size; i++) EXPECT_EQ(field[i], 0) << i;
        EXPECT_EQ(static_cast<uint8_t>(field[c.size]), 0x55) << "nothing past the field";
    }
}
