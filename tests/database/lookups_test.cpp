// Player, team and table lookups by id, with their edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbtest.h"

namespace {

// The tests read and write global tables such as dbBlocks and dbEditTeams instead of members of
// the fixture, so the fixture carries no state. A test that changes a global outside those tables,
// such as dbGameModeWord, puts it back itself.
class DbLookups : public ::testing::Test {
protected:
    // Runs before each test. gtest skips the test body after a fatal failure here, so no test
    // dereferences a block when the start returns 0 or less.
    void SetUp() override { ASSERT_GT(startDatabase(nullptr), 0); }
};

// The id alone picks the table. Ids 1 to 4999 index block 5 directly, and 32768 to 32951 index the
// 184 records of block 6. Each edit team answers to two ranges 64 apart: 28735 and 28799 both
// reach slot 31 of team 242. The rows sit on both sides of each boundary, where an off-by-one
// would show.
TEST_F(DbLookups, PlayerIdClassesFindTheirRecords) {
    PlayerRecord* e242 = &dbEditTeams[0].players[0];
    PlayerRecord* e243 = &dbEditTeams[1].players[0];
    auto* b5 = reinterpret_cast<PlayerRecord*>(dbBlocks.block[5]);
    auto* b6 = reinterpret_cast<PlayerRecord*>(dbBlocks.block[6]);
    struct Case { uint32_t id; PlayerRecord* want; };
    const Case kCases[] = {
        {0, nullptr}, {1, b5 + 1}, {4999, b5 + 4999}, {5000, nullptr}, {6000, nullptr},
        {28672, nullptr}, {28704, e242}, {28768, e242}, {28735, e242 + 31}, {28799, e242 + 31},
        {28736, e243}, {28800, e243}, {28831, e243 + 31}, {28832, nullptr},
        {32752, nullptr}, {32767, nullptr}, {32768, b6}, {32951, b6 + 183}, {32952, nullptr}, {65535, nullptr},
    };
    for (const Case& c : kCases) EXPECT_EQ(dbFindPlayer(c.id, 0, 0), c.want) << c.id;
    // This lookup replaces a missing record with record 0 of block 5, which dbFindPlayer does not
    // hand out even for id 0.
    EXPECT_EQ(dbFindPlayerOrFirst(32752, 0), b5);
    // Created players are indexed from 0, so 183 (id 32951) is the last and 184 is one past the
    // end.
    EXPECT_EQ(dbFindCreatedPlayer(184), nullptr);
}

// Emptiness depends on the game mode as well as the id: 6000 is empty in mode 0 but not in mode
// 14. Only 32768 gets a name, so its neighbour 32769 shows what an unnamed created player returns.
TEST_F(DbLookups, EmptyPlayersByClass) {
    dbSetPlayerName(32768, "Made Up");
    struct Case { uint32_t id; uint32_t mode; int empty; };
    const Case kCases[] = {
        {0, 0, 1}, {1, 0, 0}, {1000, 0, 0}, {4895, 0, 0},
        {4896, 0, 1},           // name empty and no pack entry
        {32768, 0, 0}, {32769, 0, 1},
        {6000, 0, 1}, {28671, 0, 1}, {6000, 14, 0},
        {28704, 0, 1}, {40000, 0, 1},
    };
    for (const Case& c : kCases) {
        dbGameModeWord = c.mode;
        EXPECT_EQ(dbIsPlayerEmpty(c.id), c.empty) << c.id << " mode " << c.mode;
    }
    // The mode word is global. The loop uses only non-fatal EXPECT checks, so this reset is
    // reached even when a row fails.
    dbGameModeWord = 0;
}

// A one-entry name pack for player `id`.
std::vector<uint8_t> onePack(uint16_t id, const char* a, const char* b, uint16_t speechA, uint16_t speechB) {
    // 12 header bytes, a 2-byte player id, then the 128-byte entry: 142 bytes, zeroed by the
    // vector.
    std::vector<uint8_t> p(12 + 2 + 128);
    p[8] = 1;
    // The id is stored low byte first: 258 (0x0102) becomes 2, then 1.
    p[12] = id & 255;
    p[13] = static_cast<uint8_t>(id >> 8);
    NamePackEntry e{};
    dbUtf8To16(a, e.nameA, 23);
    dbUtf8To16(b, e.nameB, 23);
    e.speechA = speechA;
    e.speechB = speechB;
    // The entry starts right after the id, at offset 14. The fixed 128 relies on NamePackEntry
    // being at least that large; a smaller struct would be read past its end.
    std::memcpy(&p[14], &e, 128);
    return p;
}

// Kind 0 takes the first name for variant 0 and the second for variant 1, kind 3 swaps them, and
// kind 2 takes the second whatever the variant. The speech id has to follow the same choice, so a
// name is not paired with the other form's id.
TEST_F(DbLookups, PackNameVariantByTeamKindAndVariantByte) {
    std::vector<uint8_t> pack = onePack(7, "Varo Lindqvist", "Lindqvist", 300, 301);
    ASSERT_EQ(dbNamePackSet(pack.data(), pack.size()), 0);
    struct Case { uint8_t variant; int kind; const char* name; uint32_t speech; };
    const Case kCases[] = {
        {0, 0, "Varo Lindqvist", 300}, {1, 0, "Lindqvist", 301},
        {0, 3, "Lindqvist", 301},      {1, 3, "Varo Lindqvist", 300},
        {0, 2, "Lindqvist", 301},      {1, 2, "Lindqvist", 301},
    };
    dbFindPlayer(7, 0, 0)->speechId = 65535;  // the pack supplies it
    for (const Case& c : kCases) {
        dbFindPlayer(7, 0, 0)->nameVariant = c.variant;
        // The cast to int matters for the failure message: a uint8_t would be streamed as a
        // character.
        EXPECT_STREQ(dbGetPlayerName(7, c.kind), c.name) << int(c.variant) << "/" << c.kind;
        EXPECT_EQ(dbGetSpeechId(7, c.kind), c.speech) << int(c.variant) << "/" << c.kind;
    }
    // Kind 4 is the stored field itself (empty), not the pack.
    EXPECT_STREQ(dbGetPlayerName(7, 4), "");
    // A stored name wins over the pack.
    dbSetPlayerName(7, "Own Name");
    EXPECT_STREQ(dbGetPlayerName(7, 0), "Own Name");
}

// The search order is the player's own id, then the pack, then the default 134108. At both of the
// first two levels 65535 means "none", so a pack entry can exist and still fall through.
TEST_F(DbLookups, SpeechIdFallsBackToTheLanguageDefault) {
    dbFindPlayer(9, 0, 0)->speechId = 65535;
    EXPECT_EQ(dbGetSpeechId(9, 0), 134108u);  // no pack: the commentary's default
    std::vector<uint8_t> pack = onePack(9, "A", "B", 65535, 65535);
    ASSERT_EQ(dbNamePackSet(pack.data(), pack.size()), 0);
    EXPECT_EQ(dbGetSpeechId(9, 0), 134108u);  // pack without an id of its own
    // The pack is still loaded here, so 812 shows that the record's own id comes first.
    dbFindPlayer(9, 0, 0)->speechId = 812;
    EXPECT_EQ(dbGetSpeechId(9, 0), 812u);
    EXPECT_STREQ(dbGetPlayerName(0, 0), "MITOUROKU");  // the default name
}

TEST_F(DbLookups, NamesAreCutAtACharacterBoundary) {
    // 13 ASCII letters then a two-unit character: the pair does not fit in 14.
    dbSetPlayerName(3, "ABCDEFGHIJKLM\xF0\x9F\x98\x80Z");
    const PlayerRecord* p = dbFindPlayer(3, 0, 0);
    // Thirteen letters plus a surrogate pair would need 15 units. The pair is dropped whole,
    // leaving the terminator at index 13 and no lone half of a pair.
    EXPECT_EQ(p->name[13], 0);
    EXPECT_STREQ(dbGetPlayerName(3, 4), "ABCDEFGHIJKLM");
    // Each accented letter is one UTF-16 unit but two UTF-8 bytes, so the 14 letters that fit read
    // back as 28 bytes. The limit counts units, not bytes.
    dbSetPlayerName(3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(p->name[14], 0);
    EXPECT_EQ(std::string(dbGetPlayerName(3, 4)).size(), 28u);
    // Club short name: 3 bytes; a two-byte character at byte 2 is dropped whole.
    dbSetClubNamePart(70, 2, "AB\xC3\xA9");
    EXPECT_STREQ(dbGetClubRecord(70)->shortName, "AB");
    // The full club name has its own limit: 80 bytes are cut to 48.
    std::string longName(80, 'x');
    dbSetClubNamePart(70, 0, longName.c_str());
    EXPECT_EQ(std::string(dbGetClubRecord(70)->name).size(), 48u);
}

// The field setter takes word, shift, width and value, so v fills bits 18 to 26 of word 14. The
// conversion moves v to the top nine bits of out[8] and packs the three smaller fields into out[9]
// from bit 2 upwards. Bits 20 and 21 of out[9] are derived from v: 30 sets bit 20 and 31 does not,
// while of these values only 26 sets bit 21.
TEST_F(DbLookups, AbilityConversionBits) {
    struct Case { uint32_t v; bool bit20, bit21; };
    const Case kCases[] = {{26, true, true}, {40, false, false}, {30, true, false}, {31, false, false}, {0, true, false}};
    for (const Case& c : kCases) {
        AbilityBlock a{};
        dbAbilitySetField(a, 14, 18, 9, c.v);
        dbAbilitySetField(a, 14, 13, 5, 0x15);
        dbAbilitySetField(a, 9, 6, 7, 0x5a);
        dbAbilitySetField(a, 9, 0, 6, 0x2b);
        dbAbilitySetField(a, 8, 0, 17, 0x1abcd);
        // Set after the 17-bit field, so bits 0 to 16 keep 0x1abcd. If the rest leaked through,
        // the masked check on out[8] would see 0x7fabcd.
        a.w[8] |= 0xfffe0000u;  // bits the conversion must not carry
        uint32_t out[10];
        dbConvertAbilities(a, out);
        EXPECT_EQ((out[9] >> 20) & 1, c.bit20 ? 1u : 0u) << c.v;
        EXPECT_EQ((out[9] >> 21) & 1, c.bit21 ? 1u : 0u) << c.v;
        EXPECT_EQ(out[8] >> 23, c.v) << c.v;
        EXPECT_EQ(out[8] & 0x7fffff, 0x1abcdu) << c.v;
        EXPECT_EQ((out[9] >> 2) & 31, 0x15u);
        EXPECT_EQ((out[9] >> 7) & 127, 0x5au);
        EXPECT_EQ((out[9] >> 14) & 63, 0x2bu);
    }
}

TEST_F(DbLookups, PlayablePositionFlags) {
    AbilityBlock a{};
    a.w[0] = 1u << 31;  // kind 2
    a.w[3] = 1u << 29;  // kind 12
    // All other bits are zero, so a kind that reads the wrong word or bit fails here, either by
    // missing its flag or by picking up another's.
    for (int kind = 0; kind <= 13; ++kind)
        EXPECT_EQ(dbPlayerCanPlay(a, kind), kind == 2 || kind == 12) << kind;
}

TEST_F(DbLookups, TeamRecordsKindsAndRosterIds) {
    // Team records are 628 bytes each, and 201 is the last one in block 18. Ids 242 and 243 live
    // in dbEditTeams instead.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(dbGetTeamRecord(201)), dbBlocks.block[18] + 201 * 628);
    EXPECT_EQ(dbGetTeamRecord(202), nullptr);
    EXPECT_EQ(dbGetTeamRecord(243), &dbEditTeams[1].team);
    EXPECT_EQ(dbGetTeamRecord(65532), nullptr);
    // An edit team takes its kind from its base team, so these must be set before the table is
    // checked: base 100 gives 242 kind 3, and base 10 gives 243 kind 0.
    dbEditTeams[0].baseTeam = 100;
    dbEditTeams[1].baseTeam = 10;
    struct Kind { uint32_t team; int kind; };
    const Kind kKinds[] = {{0, 0}, {56, 0}, {57, 2}, {63, 2}, {64, 3}, {201, 3}, {220, 3}, {221, 0},
                           {222, 3}, {227, 0}, {234, 3}, {237, 0}, {241, 3}, {242, 3}, {243, 0},
                           {65532, 0}, {65533, 0}, {65535, 0}};
    for (const Kind& k : kKinds) EXPECT_EQ(dbGetTeamKind(k.team), k.kind) << k.team;
    dbEditTeams[1].baseTeam = 242;  // based on an edit team
    EXPECT_EQ(dbGetTeamKind(243), 3);

    struct Roster { uint32_t team, slot, id; };
    for (int i = 0; i < 32; ++i) dbEditTeams[1].rosterIds[i] = static_cast<uint16_t>(28736 + i);
    reinterpret_cast<uint16_t*>(dbBlocks.block[10])[31] = 4321;  // club 64 slot 31
    // Block 9 holds rows of 23 ids. Team 232 reads row 66, so its slot 5 is element 1523.
    reinterpret_cast<uint16_t*>(dbBlocks.block[9])[66 * 23 + 5] = 32773;
    // Teams 239 to 241 have consecutive runs of 32 ids from 28672: team 240 slot 5 is 28704 + 5 =
    // 28709. A slot past the roster's size gives 0, the id that has no player.
    const Roster kRoster[] = {{240, 5, 28709}, {239, 0, 28672}, {241, 31, 28767}, {243, 3, 28739},
                              {0, 23, 0}, {221, 23, 0}, {64, 31, 4321}, {64, 32, 0}, {232, 5, 32773}};
    for (const Roster& r : kRoster) EXPECT_EQ(dbGetRosterPlayerId(r.team, r.slot, 0), r.id) << r.team << "/" << r.slot;
    EXPECT_EQ(dbFindRosterSlot(4321, 64), 31);
    EXPECT_EQ(dbFindRosterSlot(4321, 65), -1);
    const std::pair<uint32_t, int> kSizes[] = {{64, 32}, {222, 32}, {239, 32}, {243, 32}, {221, 0}, {0, 23}, {230, 23}};
    for (auto [t, n] : kSizes) EXPECT_EQ(dbTeamRosterSize(t), n) << t;
}

// 244 is the first id past the last team, and the 655xx values are far outside the tables. Each
// accessor must return its own "nothing" value for them rather than index with the id.
TEST_F(DbLookups, CareerAndUnknownTeamIdsStayInsideTheTables) {
    for (uint32_t t : {244u, 250u, 65532u, 65533u, 65535u}) {
        EXPECT_EQ(dbGetTeamByte132(t, 0), 255) << t;
        EXPECT_EQ(dbGetTeamByte133(t, 1), -1) << t;
        EXPECT_EQ(dbGetTeamCrowdBase(t), 0x3000000u) << t;
        uint32_t* v = dbGetTeamValuePtr(t, 1);
        // This accessor returns a usable pointer even for an unknown team, so the check is that it
        // lands within the 244 values and not that it is null.
        EXPECT_TRUE(v >= dbDefaults.teamValue && v < dbDefaults.teamValue + 244) << t;
        EXPECT_EQ(dbGetTeamNation(t), 111u) << t;
        EXPECT_STREQ(dbGetTeamName(t, 0, 0), "NULL") << t;
        EXPECT_EQ(dbGetClubRecord(t), nullptr) << t;
        EXPECT_EQ(dbGetAppearance(t), nullptr) << t;
        EXPECT_EQ(dbGetTeamKit(t, 0), nullptr) << t;
        EXPECT_EQ(dbGetRosterSlotByte(t, 0, 0), -1) << t;
    }
    // Team 64 is a real club, so the null here comes from the kit index.
    EXPECT_EQ(dbGetTeamKit(64, 4), nullptr);
    EXPECT_EQ(dbKitNumber(5, 0), 2);
    EXPECT_EQ(dbKitNumber(1, 9), 3);
}

// Part 0 is the name, 1 the second form and 2 the short name. The byte is not a "was edited"
// latch: writing the old short name back clears it again, while a change to the second form leaves
// it at 0.
TEST_F(DbLookups, ClubCustomByteFollowsNameAndShortName) {
    ClubNameRecord* c = dbGetClubRecord(100);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->custom, 0);
    dbSetClubNamePart(100, 1, "Second Form Only");
    EXPECT_EQ(c->custom, 0);
    // A copy is needed because shortName is a buffer inside the record; a pointer to it would read
    // "QQQ" after the next write.
    std::string old = c->shortName;
    dbSetClubNamePart(100, 2, "QQQ");
    EXPECT_EQ(c->custom, 1);
    EXPECT_STREQ(dbGetTeamName(100, 1, 0), "QQQ");
    dbSetClubNamePart(100, 2, old.c_str());
    EXPECT_EQ(c->custom, 0);
}

TEST_F(DbLookups, NationIdsAndTexts) {
    // Only one text id gives "Unknown Land", so the checks below also prove which text was asked
    // for.
    dbTextGet = [](uint32_t id) { return id == 0x6C0077 ? "Unknown Land" : "?"; };
    EXPECT_STREQ(dbGetNationName(65535, 0), "Unknown Land");
    EXPECT_STREQ(dbGetNationName(108, 0), "Unknown Land");
    ASSERT_NE(dbGetNationName(108, 1), nullptr);
    EXPECT_STRNE(dbGetNationName(108, 1), "Unknown Land");
    EXPECT_EQ(dbGetNationName(111, 0), nullptr);
    // 0 to 110 pass through, 65535 becomes the unknown nation 108, and anything else becomes 450,
    // the "none" id.
    const std::pair<uint32_t, uint32_t> kIds[] = {{0, 0}, {110, 110}, {65535, 108}, {111, 450}, {65534, 450}};
    for (auto [in, want] : kIds) EXPECT_EQ(dbNationOrNone(in), want) << in;
    dbTextGet = nullptr;
}

// Red is in the low five bits, then green, then blue, with alpha in the top bit. Channels are
// scaled by 8, so 31 becomes 248 and not 255, and alpha is 128 or 0. The scaling loses nothing, so
// converting back must give the same 16 bits.
TEST_F(DbLookups, FlagColourConversion) {
    struct Case { uint16_t c; uint8_t r, g, b, a; };
    const Case kCases[] = {{0x8000, 0, 0, 0, 128}, {0x7fff, 248, 248, 248, 0}, {0x801f, 248, 0, 0, 128}, {0x03e0, 0, 248, 0, 0}};
    for (const Case& c : kCases) {
        dbSetFlagColour(8, 8, 3, c.c);
        uint8_t rgba[4];
        ASSERT_TRUE(dbGetFlagColourRgba(8, 8, 3, rgba));
        EXPECT_EQ(rgba[0], c.r); EXPECT_EQ(rgba[1], c.g); EXPECT_EQ(rgba[2], c.b); EXPECT_EQ(rgba[3], c.a);
        // Clears the entry first; otherwise the read-back could pass on the value stored above
        // even if the RGBA setter wrote nothing.
        dbSetFlagColour(8, 8, 3, 0);
        dbSetFlagColourRgba(8, 8, 3, rgba);
        uint16_t back;
        ASSERT_TRUE(dbGetFlagColour(8, 8, 3, &back));
        EXPECT_EQ(back, c.c);
    }
    uint16_t v;
    // 8, 8 and 3 are the highest accepted indices; each of these calls goes one past a single
    // limit.
    EXPECT_FALSE(dbGetFlagColour(9, 0, 0, &v));
    EXPECT_FALSE(dbGetFlagColour(0, 9, 0, &v));
    EXPECT_FALSE(dbGetFlagColour(0, 0, 4, &v));
}

// Byte 83 is 1 while the name differs from the built-in one, and storing the built-in text turns
// it off. An index out of range such as 99 falls back to record 0.
TEST_F(DbLookups, CustomNameDefaultClearsReplaceByte) {
    dbSetCustomName(0, "Fenland Trophy", 0);
    EXPECT_EQ(dbGetCustomNameRecord(0)[83], 1);
    dbSetCustomName(0, "International League", 0);
    EXPECT_EQ(dbGetCustomNameRecord(0)[83], 0);
    EXPECT_EQ(dbGetCustomNameRecord(99), dbGetCustomNameRecord(0));
}

// ---- image store ---------------------------------------------------------------
TEST_F(DbLookups, ImageStoreRoomAndFreeIds) {
    EXPECT_EQ(dbImageFreeId(0), 284u);
    EXPECT_EQ(dbImageFreeId(1), 334u);
    // Fills 49 of the 50 large slots, ids 284 to 332. The one left can hold either a large image
    // or two small ones, hence a free room of 2 for small images.
    for (uint32_t i = 0; i < 49; ++i) ASSERT_TRUE(dbImageStore(nullptr, 0, 284 + i, 0)) << i;
    EXPECT_EQ(dbImageFreeRoom(1), 2);
    EXPECT_TRUE(dbImageStore(nullptr, 0, 334, 0));
    EXPECT_TRUE(dbImageStore(nullptr, 0, 335, 0));
    EXPECT_FALSE(dbImageStore(nullptr, 0, 336, 0));
    EXPECT_FALSE(dbImageStore(nullptr, 0, 333, 0)) << "the last large slot holds the small pair";
    dbImageDelete(334);
    dbImageDelete(335);
    EXPECT_TRUE(dbImageStore(nullptr, 0, 333, 0));
    EXPECT_EQ(dbImageCount(0), 50);
    // With no room left, the free-id lookup answers 450 for both sizes.
    EXPECT_EQ(dbImageFreeId(0), 450u);
    EXPECT_FALSE(dbImageStore(nullptr, 0, 334, 0));
    EXPECT_EQ(dbImageFreeId(1), 450u);
}

// An id's kind and its storability are separate: 433 counts as a small image (kind 1), yet the
// store refuses it. 434 and 435 are of the large kind but do not belong to this store either.
TEST_F(DbLookups, ImageStoreRefusesIdsPastTheSlotTable) {
    for (uint32_t id : {283u, 432u, 433u, 434u, 1000u}) {
        EXPECT_FALSE(dbImageStore(nullptr, 0, id, 0)) << id;
        EXPECT_FALSE(dbImageExists(id)) << id;
    }
    EXPECT_EQ(dbImageFind(433, 0), nullptr);
    // A null record is accepted and reads as id 450.
    EXPECT_EQ(dbImageRecordId(dbImageFind(433, 0)), 450u);
    const std::pair<uint32_t, int> kKinds[] = {{284, 2}, {333, 2}, {334, 1}, {433, 1}, {434, 2}, {435, 2}, {436, 0}, {283, 0}};
    for (auto [id, k] : kKinds) EXPECT_EQ(dbImageKind(id), k) << id;
}

TEST_F(DbLookups, ImageStoreCompactsAfterDelete) {
    uint8_t body[16];
    for (uint32_t id : {300u, 301u, 302u}) {
        // Fills each body with the low byte of its id (302 gives 46), so the contents can be
        // matched to the id after records have moved.
        std::memset(body, static_cast<int>(id & 255), sizeof body);
        ASSERT_TRUE(dbImageStore(body, sizeof body, id, 0));
    }
    ASSERT_TRUE(dbImageStore(body, sizeof body, 340, 5));
    uint8_t* store = dbBlocks.block[17];
    // From byte 6 the store keeps one byte per id, giving the image's position. Large images count
    // from 0 and small ones from 50.
    EXPECT_EQ(store[6 + 300 - 284], 0);
    EXPECT_EQ(store[6 + 302 - 284], 2);
    EXPECT_EQ(store[6 + 340 - 284], 50);
    // Deleting closes the gap: 301 and 302 each move down one position, and 300's byte becomes
    // 153, the mark for "not stored". Pointers from earlier dbImageFind calls may then refer to
    // another image, so look them up again.
    dbImageDelete(300);
    EXPECT_EQ(dbImageCount(0), 2);
    EXPECT_EQ(store[6 + 300 - 284], 153);
    EXPECT_EQ(store[6 + 301 - 284], 0);
    EXPECT_EQ(store[6 + 302 - 284], 1);
    EXPECT_EQ(dbImageRecordId(dbImageFind(302, 0)), 302u);
    EXPECT_EQ(dbImageFind(302, 1)[0], 302 & 255);
    // Position 0 starts 164 bytes into the block, and 301 now occupies it.
    EXPECT_EQ(dbImageFind(301, 0), store + 164);
    EXPECT_EQ(dbImageFind(340, 0)[1], 5);
    // Storing an id again overwrites it in place.
    ASSERT_TRUE(dbImageStore(body, sizeof body, 302, 9));
    EXPECT_EQ(dbImageCount(0), 2);
    EXPECT_EQ(dbImageFind(302, 0)[1], 9);
}

}  // namespace

namespace {
// ---- emblems and flags -------------------------------------------------------
TEST_F(DbLookups, SecondEmblemLookupReadsTheClubRecordOfClubsAndEditTeams) {
    // The two lookups read different fields: the second returns emblem A and the first emblem B.
    // For ids that are neither clubs nor edit teams, both must agree.
    ASSERT_NE(dbGetClubRecord(70), nullptr);
    dbSetClubEmblemA(70, 140);
    dbSetClubEmblemB(70, 150);
    EXPECT_EQ(dbGetTeamEmblemId2(70), 140u);
    EXPECT_EQ(dbGetTeamEmblemId(70), 150u) << "the first lookup keeps the other emblem";
    for (uint32_t t : {0u, 5u, 63u, 221u, 230u, 500u}) EXPECT_EQ(dbGetTeamEmblemId2(t), dbGetTeamEmblemId(t)) << t;
    // An edit team may lack a club record, and then the lookup must give 450.
    if (dbGetClubRecord(TEAM_EDIT_A)) {
        dbSetClubEmblemA(TEAM_EDIT_A, 300);
        EXPECT_EQ(dbGetTeamEmblemId2(TEAM_EDIT_A), 300u);
    } else {
        EXPECT_EQ(dbGetTeamEmblemId2(TEAM_EDIT_A), 450u);
    }
}

TEST_F(DbLookups, DatabaseIdEmblems) {
    const std::pair<uint32_t, uint32_t> kCases[] = {
        {65535, 108}, {0, 0}, {57, 57}, {110, 110}, {111, 450}, {300, 450}, {65534, 450},
    };
    for (auto [id, want] : kCases) EXPECT_EQ(dbEmblemIdForDbId(id), want) << id;
}

TEST_F(DbLookups, FlagsAreTheStoredImagesAndTheEditTeamsOwn) {
    EXPECT_EQ(dbFlagExists(290), 0);
    EXPECT_EQ(dbGetFlagPixels(290), nullptr);
    EXPECT_EQ(dbGetFlagPalette(290), nullptr);
    ASSERT_TRUE(dbImageStore(nullptr, 0, 290, 0));
    ASSERT_TRUE(dbImageStore(nullptr, 0, 340, 0));
    EXPECT_EQ(dbFlagExists(290), 1);
    // The palette begins 64 bytes into the record at four bytes a colour, so pixels start at 64 +
    // 1024 = 1088 for a large flag and 64 + 64 = 128 for a small one.
    EXPECT_EQ(dbGetFlagPalette(290), dbImageFind(290, 0) + 64);
    EXPECT_EQ(dbGetFlagPixels(290), dbImageFind(290, 0) + 1088) << "after 256 palette colours";
    EXPECT_EQ(dbGetFlagPixels(340), dbImageFind(340, 0) + 128) << "a small flag has 16 colours";
    for (uint32_t id : {0u, 283u, 436u, 449u, 450u}) EXPECT_EQ(dbFlagExists(id), 0) << id;
    dbImageDelete(290);
    EXPECT_EQ(dbFlagExists(290), 0);
    // Flag 434 comes from block 15, not the image store, so it exists without being stored, but
    // only when that block is present. Its record starts at offset 3120 and uses the large layout.
    const bool edit = dbBlocks.block[15] != nullptr;
    EXPECT_EQ(dbFlagExists(434), edit ? 1 : 0);
    if (edit) {
        EXPECT_EQ(dbGetFlagPixels(434), dbBlocks.block[15] + 3120 + 1088);
    }
}
}  // namespace
