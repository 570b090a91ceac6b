// Edit-team copy, club bytes, kits and the competition slot table.
#include <gtest/gtest.h>

#include "dbtest.h"

namespace {

class DbTeams : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(startDatabase(nullptr), 0); }
};

TEST_F(DbTeams, EditTeamCopyMovesIdsIntoTheDestinationBand) {
    EditTeam& a = dbEditTeams[0];
    ClubNameRecord* club = dbGetClubRecord(242);
    ASSERT_NE(club, nullptr);
    club->emblemA = 434;  // its own image
    club->emblemB = 120;  // somebody else's
    dbGetAppearance(242)->colour[0][3] = 81;
    dbGetAppearance(242)->colour[1][3] = 88;
    a.rosterIds[0] = 28704;  // own band A
    a.rosterIds[1] = 28799;  // own band B
    a.rosterIds[2] = 1234;   // a database player
    dbSetPlayerName(28704 + 5, "Copied Man");
    dbCopyEditTeam(0);
    const EditTeam& b = dbEditTeams[1];
    EXPECT_EQ(b.dataRef, 16u);
    const ClubNameRecord* cb = dbGetClubRecord(243);
    EXPECT_EQ(cb->emblemA, 435u);
    EXPECT_EQ(cb->emblemB, 120u);
    EXPECT_EQ(dbGetAppearance(243)->colour[0][3], 85);
    EXPECT_EQ(dbGetAppearance(243)->colour[1][3], 88);
    EXPECT_EQ(b.rosterIds[0], 28736);
    EXPECT_EQ(b.rosterIds[1], 28831);
    EXPECT_EQ(b.rosterIds[2], 1234);
    EXPECT_STREQ(dbGetPlayerName(28736 + 5, 4), "Copied Man");
    EXPECT_EQ(dbGetClubRecord(242)->emblemA, 434u) << "the source is left alone";
}

TEST_F(DbTeams, ClubBytesAndColourCustom) {
    const std::pair<int, int> k122[] = {{0, 0}, {11, 11}, {12, 0}, {200, 0}, {-1, 0}};
    for (auto [in, want] : k122) {
        dbSetClubByte122(80, in);
        EXPECT_EQ(dbGetClubByte122(80), want) << in;
    }
    EXPECT_EQ(dbGetClubByte122(10), 0);
    dbDefaults.colourByte[80] = 0x21;
    dbSetTeamByte132(80, 0, 1);
    EXPECT_EQ(dbGetTeamByte132(80, 0), 0x21);
    EXPECT_FALSE(dbIsTeamColourCustom(80));
    dbSetTeamByte132(80, 0x34, 0);
    EXPECT_EQ(dbGetTeamByte132(80, 0), 0x34);
    EXPECT_EQ(dbGetTeamByte132(80, 1), 0x21);
    EXPECT_EQ(dbGetClubRecord(80)->colourCustom, 1);
    EXPECT_TRUE(dbIsTeamColourCustom(80));
    // Audio id: edit teams keep their own, others answer themselves.
    dbSetTeamAudioId(242, 77);
    dbSetTeamAudioId(90, 77);
    EXPECT_EQ(dbGetTeamAudioId(242), 77u);
    EXPECT_EQ(dbGetTeamAudioId(90), 90u);
}

TEST_F(DbTeams, KitsMarksAndHeaders) {
    // No database file: national kits are not valid, so their header was reset.
    EXPECT_EQ(dbGetTeamKitHeader(3, 0), 0x00010055u);
    EXPECT_FALSE(dbTeamAnyKitMarked(3));
    dbGetTeamKit(3, 2)->marked = 1;
    EXPECT_TRUE(dbTeamKitMarked(3, 2));
    EXPECT_FALSE(dbTeamKitMarked(3, 4));
    EXPECT_TRUE(dbTeamAnyKitMarked(3));
    EXPECT_EQ(dbGetClubKitExtra(3, 0), nullptr);
    EXPECT_NE(dbGetClubKitExtra(64, 3), nullptr);
    EXPECT_EQ(dbGetClubKitExtra(64, 4), nullptr);
    EXPECT_EQ(dbGetColourRecordImage(64, 0), nullptr);  // 88: no image
    dbGetTeamKitColours(64, 0)[3] = 82;
    EXPECT_EQ(dbGetColourRecordImage(64, 0), dbBlocks.block[15] + 688 + 2 * 608);
}

TEST_F(DbTeams, CompetitionCodesToSaveSlots) {
    const std::pair<int, int> kCases[] = {
        {2, 3}, {3, 2}, {4, 4}, {5, 12}, {6, 12}, {8, 12}, {10, 1}, {11, 11}, {13, 11}, {15, 8},
        {18, 5}, {20, 10}, {22, 7}, {24, 6}, {26, 9}, {28, 13}, {29, 15}, {32, 14}, {33, 16},
        {38, 18}, {39, 17}, {0, 0}, {7, 0}, {40, 0}, {-3, 0}, {1000, 0},
    };
    for (auto [code, slot] : kCases) EXPECT_EQ(dbCompTypeToSlot(code), slot) << code;
}

}  // namespace

// A team's composite emblem: the style byte and the two colour words of its
// club record, alpha always opaque; a team without one is the plain emblem.
TEST_F(DbTeams, CompositeEmblemSettingFromTheClubRecord) {
    struct Case {
        uint32_t team;
        uint8_t style;
        uint32_t words[2];
        int variant;
        uint8_t colours[2][4];
    };
    const Case cases[] = {
        {80, 7, {0x00112233u, 0xAABBCCDDu}, 7, {{0x33, 0x22, 0x11, 255}, {0xDD, 0xCC, 0xBB, 255}}},
        {201, 11, {0x80FF0000u, 0x000000FFu}, 11, {{0, 0, 0xFF, 255}, {0xFF, 0, 0, 255}}},
        {64, 12, {0, 0}, 0, {{0, 0, 0, 255}, {0, 0, 0, 255}}},  // a style byte past 11 reads as 0
        {10, 5, {0, 0}, 0, {{255, 255, 255, 255}, {255, 255, 255, 255}}},  // a national side: no record
        {202, 5, {0, 0}, 0, {{255, 255, 255, 255}, {255, 255, 255, 255}}},
    };
    for (const Case& c : cases) {
        if (ClubNameRecord* r = dbGetClubRecord(c.team)) {
            r->byte122 = c.style;  // as stored, not through the checked setter
            r->value[0] = c.words[0];
            r->value[1] = c.words[1];
        }
        EXPECT_EQ(dbGetTeamEmblemVariant(c.team), c.variant) << "team " << c.team;
        const uint8_t(*got)[4] = dbGetTeamEmblemColour(c.team);
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_EQ(got[i][j], c.colours[i][j]) << "team " << c.team << " colour " << i << " byte " << j;
    }
    // One shared answer: the next team's colours replace the last.
    const uint8_t(*first)[4] = dbGetTeamEmblemColour(80);
    EXPECT_EQ(first[0][0], 0x33);
    dbGetTeamEmblemColour(10);
    EXPECT_EQ(first[0][0], 255) << "the record is shared";
}
