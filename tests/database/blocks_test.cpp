// Blocks, the image, start-up, the packs and the reinit.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "dbtest.h"
#include "runtime/file.h"
#include "support/archive.h"

namespace {

struct BlockFigure { uint32_t block, size; int32_t offset; };
const BlockFigure kFigures[] = {
    {0, 1028, 12},        {1, 1028, -1},       {2, 3120, 1244},      {3, 2170, 4376},
    {4, 2352, 6546},      {5, 620000, 31740},  {6, 22816, 8912},     {7, 1702, 652580},
    {8, 4640, 654282},    {9, 3404, 658922},   {10, 9280, 662326},   {11, 22528, 817808},
    {12, 75072, 840336},  {13, 48640, 915408}, {14, 19320, 798476},  {15, 8304, -1},
    {16, 8304, -1},       {17, 259364, 964060}, {18, 126856, 671606}, {19, 204, 1040},
    {20, 204, -1},        {21, 65028, -1},     {22, 828, 651740},    {23, 1223424, -1},
};

TEST(DbBlocks, SizesAndImageOffsetsMatchTheFigures) {
    ASSERT_GT(startDatabase(nullptr), 0);
    uint8_t* image = dbSetImage(nullptr);
    ASSERT_NE(image, nullptr);
    for (const BlockFigure& f : kFigures) {
        EXPECT_EQ(dbBlockSize(f.block), f.size) << "block " << f.block;
        uint8_t* p = dbBlockPtr(nullptr, f.block);
        ASSERT_NE(p, nullptr) << "block " << f.block;
        if (f.offset >= 0) {
            EXPECT_EQ(p - image, f.offset) << "block " << f.block;
        } else if (f.block != 23) {
            // Own buffers lie outside the image.
            EXPECT_TRUE(p + f.size <= image || p >= image + DB_IMAGE_SIZE) << "block " << f.block;
        }
    }
    EXPECT_EQ(dbBlockPtr(nullptr, 17) + 259364, image + DB_IMAGE_SIZE);
    for (uint32_t b : {24u, 25u, 99u, 0xffffffffu}) {
        EXPECT_EQ(dbBlockSize(b), 1223424u) << b;
        EXPECT_EQ(dbBlockPtr(nullptr, b), nullptr) << b;
    }
}

TEST(DbBlocks, LoadAreaOutsideOneToTwentyThreeSelectsOne) {
    const std::pair<uint32_t, uint32_t> kCases[] = {{0, 1}, {24, 1}, {1, 1}, {23, 23}, {12, 12}, {1000, 1}};
    for (auto [in, want] : kCases) {
        dbSetLoadArea(in);
        EXPECT_EQ(dbGetLoadArea(), want) << in;
    }
    dbSetLoadArea(1);
}

TEST(DbStartup, DefaultsAndSavedCopiesAgree) {
    ASSERT_GT(startDatabase(nullptr), 0);
    uint8_t** B = dbBlocks.block;
    EXPECT_EQ(0, std::memcmp(B[0], B[1], 1028));
    EXPECT_EQ(0, std::memcmp(B[19], B[20], 204));
    EXPECT_EQ(B[0][852 + 64] | B[0][852 + 65] << 8, 5739);  // game port
    EXPECT_STREQ(reinterpret_cast<char*>(B[0] + 992), "----");
    const uint8_t opt[17] = {1, 2, 1, 0, 0, 3, 1, 1, 2, 2, 3, 3, 3, 35, 0, 1, 10};
    EXPECT_EQ(0, std::memcmp(B[0] + 720, opt, 17));
    for (int n = 0; n < 8; ++n) EXPECT_EQ(B[0][528 + 24 * n + 3], 10 - n) << n;
    // The game flag word: bits 0, 2, 3, 4, 5, 8 set; 1 and 6 clear.
    uint16_t flags = static_cast<uint16_t>(B[0][800] | B[0][801] << 8);
    EXPECT_EQ(flags & 0x017f, 0x013d);
    EXPECT_EQ(B[17][4], 0);
    EXPECT_EQ(B[17][154] | B[17][155] << 8, 0x9999);
    // Every colour record of every team 0..201 names no emblem image.
    for (uint32_t t : {0u, 63u, 64u, 201u})
        for (int n = 0; n < 4; ++n) EXPECT_EQ(dbGetAppearance(t)->colour[n][3], 88) << t;
}

// The defaults keep the flag word's bits outside 0x017f; the reset clears
// them, so a new start's word is the defaults' alone, whatever ran before.
TEST(DbStartup, ResetClearsTheFlagWordsKeptBits) {
    dbGameFlagWord = 0xfe82;  // kept bits set, the defaults' own the other way
    dbReset();
    EXPECT_EQ(dbGameFlagWord, 0);
    ASSERT_GT(startDatabase(nullptr), 0);
    EXPECT_EQ(dbGameFlagWord, 0x013d);
    EXPECT_EQ(dbBlocks.block[0][800] | dbBlocks.block[0][801] << 8, 0x013d);
}

TEST(DbStartup, FailingClockIsRetriedTwentyTimesThenAccepted) {
    dbReset();
    dbStartup();
    int frames = 1;
    while (dbStartup() != 1 && frames < 100) ++frames;
    // One frame loads, one builds the defaults, then 20 stamp frames.
    EXPECT_EQ(frames, 1 + 20);
    static int calls;
    calls = 0;
    dbReset();
    dbClockRead = [](uint8_t out[7]) { ++calls; for (int i = 0; i < 7; ++i) out[i] = static_cast<uint8_t>(i + 1); return 1; };
    dbStartup();
    EXPECT_EQ(dbStartup(), 0);
    EXPECT_EQ(dbStartup(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dbBlocks.block[0][980 + 6], 7);
    dbClockRead = nullptr;
}

TEST(DbStartup, GeneratedDatabaseLoadsAndReadsBack) {
    const DbgenOutput& gen = generatedDatabase();
    ASSERT_GT(startDatabase(&gen), 0);
    EXPECT_EQ(dbLastPackError(), DB_PACK_OK);
    // National team 0 slot 0 is player 1; club 64 slot 0 the first club player.
    EXPECT_EQ(dbGetRosterPlayerId(0, 0, 0), 1u);
    EXPECT_EQ(dbGetRosterPlayerId(64, 0, 0), static_cast<uint32_t>(DBGEN_FIRST_CLUB_PLAYER));
    EXPECT_EQ(dbGetRosterPlayerId(201, 23, 0), static_cast<uint32_t>(DBGEN_LAST_PLAYER));
    EXPECT_EQ(dbGetRosterPlayerId(64, 24, 0), 0u);  // clubs field 24
    for (uint32_t t = 0; t < DB_TEAMS; ++t) EXPECT_STRNE(dbGetTeamName(t, 0, 0), "") << t;
    // Names come from the pack (records leave them empty).
    const NamePackEntry* e = dbNamePackFind(1);
    ASSERT_NE(e, nullptr);
    char want[96];
    dbUtf16To8(e->nameA, 23, want, sizeof want);
    EXPECT_STREQ(dbGetPlayerName(1, dbGetNameVariant(1) == 1 ? 3 : 0), want);
    EXPECT_FALSE(dbIsPlayerEmpty(DBGEN_LAST_PLAYER));
    // Each squad has keepers who can keep and outfielders who cannot.
    for (uint32_t t : {0u, 40u, 64u, 150u}) {
        int keepers = 0, outfield = 0;
        for (int s = 0; s < dbTeamRosterSize(t); ++s) {
            uint32_t id = dbGetRosterPlayerId(t, s, 0);
            if (!id) continue;
            (dbPlayerCanPlay(*dbGetPlayerAbilities(id), 0) ? keepers : outfield)++;
            EXPECT_GT(dbAbilityField(*dbGetPlayerAbilities(id), 1, 0, 7), 0u) << t << "/" << s;
        }
        EXPECT_GE(keepers, 2) << t;
        EXPECT_GE(outfield, 20) << t;
    }
    EXPECT_TRUE(dbTeamKitFlag57(0));
    EXPECT_EQ(dbGetTeamKit(219, 0)->valid, 1);
    EXPECT_EQ(dbGetTeamKit(220, 3)->body[0], 220);
    uint16_t c;
    ASSERT_TRUE(dbGetFlagColour(0, 0, 0, &c));
    EXPECT_TRUE(c & 0x8000);
    EXPECT_EQ(dbGetTeamCrowdBase(5), 0x3000000u + 5);
}

// Kit record bytes 42 to 48 name the shirt's base kind and the patterns of
// its layers, shorts and socks: each generated kit keeps them to what the kit
// pictures hold (a random byte named a cell past the sheets or no kind).
TEST(DbStartup, GeneratedKitsNamePatternsTheKitPicturesHold) {
    ASSERT_GT(startDatabase(&generatedDatabase()), 0);
    struct Range {
        int byte, count;
        const char* what;
    };
    const Range kRanges[] = {{42, 3, "base kind"},     {43, 15, "first layer"}, {44, 15, "collar"},
                             {45, 27, "second sleeve"}, {46, 27, "first sleeve"}, {47, 24, "shorts"},
                             {48, 24, "socks"}};
    for (uint32_t t = 0; t <= 201; ++t)
        for (uint32_t k = 0; k < 4; ++k) {
            const Kit* kit = dbGetTeamKit(t, k);
            ASSERT_NE(kit, nullptr) << t;
            for (const Range& r : kRanges) EXPECT_LT(kit->body[r.byte], r.count) << "team " << t << " kit " << k << " " << r.what;
            // Every colour word is opaque: a clear one draws as nothing.
            for (int w = 0; w < 21; ++w) EXPECT_TRUE(kit->body[2 * w + 1] & 0x80) << "team " << t << " kit " << k << " word " << w;
        }
}

TEST(DbGen, SameSeedSameBytes) {
    DbgenOutput a, b, c;
    dbgenBuild(42, a);
    dbgenBuild(42, b);
    dbgenBuild(43, c);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(a.file[f], b.file[f]) << f;
    EXPECT_EQ(a.namePack, b.namePack);
    EXPECT_NE(a.file[0], c.file[0]);
}

// Every field the match reads from a generated player: each must be written
// for every squad player, keep to its range, and rank the position groups the
// way the match uses it. Groups: 0 keeper, 1 defender, 2 midfield, 3 forward.
struct GenField {
    const char* name;
    uint32_t word, bit, width, lo, hi;
    std::vector<std::pair<int, int>> above;  // (a, b): group a's mean above group b's
};
const std::vector<GenField>& genFields() {
    static const std::vector<GenField> k = {
        {"agility", 0, 16, 7, 1, 99, {{1, 3}, {1, 2}}},
        {"body (tackling, marking)", 0, 23, 7, 1, 99, {{1, 0}, {1, 2}, {1, 3}}},
        {"balance", 1, 0, 7, 1, 99, {{1, 2}}},
        {"stamina", 1, 7, 7, 1, 99, {{2, 0}, {2, 3}}},
        {"top speed", 1, 14, 7, 1, 99, {{3, 0}, {3, 1}}},
        {"acceleration", 1, 21, 7, 1, 99, {{3, 0}, {3, 1}}},
        {"reactions", 2, 0, 7, 1, 99, {{0, 1}, {0, 2}, {0, 3}}},
        {"turning", 2, 7, 7, 1, 99, {{3, 0}, {3, 1}}},
        {"ball control", 2, 14, 7, 1, 99, {{3, 0}, {2, 0}, {3, 1}, {1, 0}}},
        {"dribbling speed", 2, 21, 7, 1, 99, {{3, 0}, {3, 1}, {3, 2}}},
        {"short passing", 3, 0, 7, 1, 99, {{2, 0}, {2, 1}, {2, 3}}},
        {"long passing", 3, 7, 7, 1, 99, {{2, 0}, {2, 3}}},
        {"pass accuracy", 3, 14, 7, 1, 99, {{2, 0}, {2, 1}, {2, 3}}},
        {"pass power", 3, 21, 7, 1, 99, {{2, 3}}},
        {"shot power", 4, 0, 7, 1, 99, {{3, 0}, {3, 1}, {3, 2}}},
        {"shot technique", 4, 7, 7, 1, 99, {{3, 0}, {3, 2}}},
        {"shot accuracy", 4, 14, 7, 1, 99, {{3, 0}, {3, 1}, {3, 2}, {2, 0}, {1, 0}}},
        {"set-piece accuracy", 4, 21, 7, 1, 99, {{2, 0}, {2, 1}}},
        {"shooting", 5, 0, 7, 1, 99, {{3, 0}, {3, 1}, {3, 2}}},
        {"heading", 5, 7, 7, 1, 99, {{1, 0}, {3, 0}, {1, 2}}},
        {"jumping", 5, 14, 7, 1, 99, {{0, 2}, {1, 2}}},
        {"touch accuracy", 6, 0, 7, 1, 99, {{3, 0}, {2, 0}}},
        {"will to strike", 6, 7, 7, 1, 99, {{3, 0}, {3, 1}, {3, 2}}},
        {"curl", 6, 14, 7, 1, 99, {{2, 0}, {2, 1}}},
        {"goalkeeping", 6, 21, 7, 1, 99, {{0, 1}, {0, 2}, {0, 3}}},
        {"form", 7, 0, 7, 1, 99, {}},
        {"on-ball skill", 5, 21, 3, 0, 7, {{3, 2}, {2, 1}, {1, 0}}},
        {"foot (1 left)", 0, 0, 1, 0, 1, {}},
        {"free-kick style", 0, 1, 4, 0, 8, {}},
        {"spot-kick style", 0, 5, 3, 0, 4, {}},
        {"run-off style", 0, 8, 2, 0, 3, {}},
        {"keeper kicking style", 0, 10, 2, 0, 3, {}},
        {"registered position", 0, 12, 4, 0, 12, {{3, 2}, {2, 1}, {1, 0}}},
        {"kicking grade A", 7, 7, 3, 0, 7, {{2, 0}, {3, 0}}},
        {"kicking grade B", 7, 10, 3, 0, 7, {{2, 0}, {3, 0}}},
        {"weak foot", 7, 13, 3, 0, 7, {{2, 0}, {3, 0}, {2, 1}}},
        {"outside foot", 7, 16, 3, 0, 7, {{3, 0}, {3, 1}}},
        {"stature above 148 cm", 9, 0, 6, 166 - 148, 198 - 148, {{0, 2}, {1, 2}, {0, 3}}},
        {"age above 15", 14, 13, 5, 18 - 15, 35 - 15, {}},
    };
    return k;
}
TEST(DbGen, EveryMatchFieldIsWrittenAndFitsItsGroup) {
    const DbgenOutput& gen = generatedDatabase();
    ASSERT_GT(startDatabase(&gen), 0);
    for (const GenField& g : genFields()) {
        double sum[4] = {}, n[4] = {};
        uint32_t lo = ~0u, hi = 0, seen = 0;
        for (uint32_t t = 0; t < 64 + 138; ++t)
            for (int s = 0; s < dbTeamRosterSize(t); ++s) {
                const uint32_t id = dbGetRosterPlayerId(t, s, 0);
                if (!id) continue;
                const uint32_t v = dbAbilityField(*dbGetPlayerAbilities(id), int(g.word), int(g.bit), int(g.width));
                EXPECT_GE(v, g.lo) << g.name << " player " << id;
                EXPECT_LE(v, g.hi) << g.name << " player " << id;
                const int grp = dbgenPositionOfSlot(uint32_t(s));
                sum[grp] += v;
                n[grp] += 1;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                seen++;
            }
        ASSERT_GT(seen, 4000u);
        // Not one value for all: the field is really drawn.
        EXPECT_LT(lo, hi) << g.name;
        for (int grp = 0; grp < 4; ++grp) ASSERT_GT(n[grp], 0.0);
        // A seven-bit ability's groups stand clearly apart, not by a point or two.
        const double gap = g.width == 7 ? 5.0 : 0.0;
        for (const auto& [a, b] : g.above)
            EXPECT_GT(sum[a] / n[a], sum[b] / n[b] + gap) << g.name << ": group " << a << " above group " << b;
    }
}

// A keeper's registered position and playable flag say keeper; nobody else's do.
TEST(DbGen, OnlyKeepersAreRegisteredAsKeepersAndMostKickRightFooted) {
    const DbgenOutput& gen = generatedDatabase();
    ASSERT_GT(startDatabase(&gen), 0);
    uint32_t left = 0, seen = 0;
    for (uint32_t t = 0; t < 64 + 138; ++t)
        for (int s = 0; s < dbTeamRosterSize(t); ++s) {
            const uint32_t id = dbGetRosterPlayerId(t, s, 0);
            if (!id) continue;
            const AbilityBlock& a = *dbGetPlayerAbilities(id);
            const bool keeper = dbgenPositionOfSlot(uint32_t(s)) == 0;
            EXPECT_EQ(dbAbilityField(a, 0, 12, 4) == 0, keeper) << id;
            EXPECT_EQ(dbPlayerCanPlay(a, 0) != 0, keeper) << id;
            left += dbAbilityField(a, 0, 0, 1);
            seen++;
        }
    EXPECT_GT(left, seen / 8);
    EXPECT_LT(left, seen * 3 / 8);
}

// ---- packs ------------------------------------------------------------------
std::vector<uint8_t> rawPart(uint8_t method, uint32_t stored, uint32_t unpacked, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> b(32);
    b[2] = method;
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(stored >> 8 * i), b[8 + i] = static_cast<uint8_t>(unpacked >> 8 * i);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
std::vector<uint8_t> packOf(const std::vector<std::vector<uint8_t>>& parts, uint32_t count) {
    std::vector<uint8_t> p(8 + 4 * parts.size());
    p[0] = static_cast<uint8_t>(count);
    p[4] = 8;
    for (size_t i = 0; i < parts.size(); ++i) {
        uint32_t at = static_cast<uint32_t>(p.size());
        for (int k = 0; k < 4; ++k) p[8 + 4 * i + k] = static_cast<uint8_t>(at >> 8 * k);
        p.insert(p.end(), parts[i].begin(), parts[i].end());
    }
    return p;
}

TEST(DbPack, BadPacksLeaveEveryDestinationAsItWas) {
    // File 4 carries one part (18, 828 bytes); file 5 six parts (19..24).
    const std::vector<uint8_t> good828(828, 7);
    std::vector<uint8_t> table(976, 3), small(248, 4);
    struct Case { const char* what; uint32_t file; std::vector<uint8_t> bytes; DbPackError want; };
    std::vector<uint8_t> goodFile4 = packOf({rawPart(0, 828, 828, good828)}, 1);
    std::vector<uint8_t> truncated(goodFile4.begin(), goodFile4.begin() + 500);
    std::vector<uint8_t> farOffset = goodFile4;
    farOffset[8] = 0xff; farOffset[9] = 0xff; farOffset[10] = 0xff;
    std::vector<uint8_t> junkZlib(100, 0x55);
    // A later part's fault must not let earlier parts of the same file through.
    std::vector<uint8_t> lateFault = packOf({rawPart(0, 976, 976, table), rawPart(0, 248, 248, small),
                                             rawPart(0, 248, 248, small), rawPart(0, 976, 976, table),
                                             rawPart(0, 976, 976, table), rawPart(1, 100, 248, junkZlib)}, 6);
    const Case kCases[] = {
        {"empty", 4, {}, DB_PACK_TRUNCATED},
        {"no such file", 6, goodFile4, DB_PACK_BAD_FILE},
        {"count", 4, packOf({rawPart(0, 828, 828, good828)}, 2), DB_PACK_BAD_COUNT},
        {"truncated part", 4, truncated, DB_PACK_BAD_PART},
        {"offset past end", 4, farOffset, DB_PACK_BAD_PART},
        {"raw size wrong", 4, packOf({rawPart(0, 827, 827, std::vector<uint8_t>(827, 7))}, 1), DB_PACK_BAD_SIZE},
        {"unpacked size larger than its destination", 4, packOf({rawPart(1, 20, 100000, std::vector<uint8_t>(20))}, 1), DB_PACK_BAD_SIZE},
        {"bad zlib stream", 4, packOf({rawPart(1, 100, 828, junkZlib)}, 1), DB_PACK_BAD_STREAM},
        {"later part bad", 5, lateFault, DB_PACK_BAD_STREAM},
    };
    for (const Case& c : kCases) {
        std::vector<std::vector<uint8_t>> dest(DB_PART_COUNT, std::vector<uint8_t>(1024, 0xa5));
        for (uint32_t p = 18; p < DB_PART_COUNT; ++p) dbSetFileDest(dest[p].data(), p);
        EXPECT_EQ(dbPackLoad(c.file, c.bytes.data(), c.bytes.size()), c.want) << c.what;
        EXPECT_STRNE(dbPackErrorText(dbLastPackError()), "ok") << c.what;
        for (uint32_t p = 18; p < DB_PART_COUNT; ++p)
            EXPECT_EQ(dest[p], std::vector<uint8_t>(1024, 0xa5)) << c.what << " part " << p;
    }
    for (uint32_t p = 0; p < DB_PART_COUNT; ++p) dbSetFileDest(nullptr, p);
    // The good pack does land, then its destination is cleared.
    std::vector<uint8_t> dest(828);
    dbSetFileDest(dest.data(), 18);
    EXPECT_EQ(dbPackLoad(4, goodFile4.data(), goodFile4.size()), DB_PACK_OK);
    EXPECT_EQ(dest, good828);
}

TEST(DbPack, CorruptDatabaseFileKeepsTheDefaults) {
    DbgenOutput gen = generatedDatabase();
    gen.file[0].resize(gen.file[0].size() / 2);
    EXPECT_EQ(startDatabase(&gen), -1);
    EXPECT_EQ(dbLastPackError(), DB_PACK_BAD_PART);
    while (dbStartup() != 1) {}
    EXPECT_EQ(dbGetRosterPlayerId(0, 0, 0), 0u);  // nothing of the bad file arrived
    EXPECT_TRUE(dbIsPlayerEmpty(40000));
}

TEST(DbNamePack, EntryCountMustFitTheFile) {
    dbReset();
    std::vector<uint8_t> pack(12 + 130 * 2);
    pack[8] = 2;
    pack[12] = 5;
    pack[14] = 6;
    EXPECT_EQ(dbNamePackSet(pack.data(), pack.size()), 0);
    EXPECT_NE(dbNamePackFind(6), nullptr);
    std::vector<uint8_t> lying = pack;
    lying[8] = 3;  // three entries claimed, two present
    EXPECT_NE(dbNamePackSet(lying.data(), lying.size()), 0);
    EXPECT_NE(dbNamePackFind(6), nullptr) << "the earlier pack stays";
    EXPECT_NE(dbNamePackSet(pack.data(), 11), 0);
    const std::vector<uint8_t> empty(12);  // its header and no entries
    EXPECT_EQ(dbNamePackSet(empty.data(), empty.size()), 0);
    EXPECT_EQ(dbNamePackLoaded(), 1);
    EXPECT_EQ(dbNamePackFind(6), nullptr) << "the empty pack took the earlier one's place";
}

// The boot reads the name pack with heap 2 current. The pack must stay in the
// buffer it was read into: a copy from the general allocation landed in the
// default heap, 600 KB that a match then lacked for its faces.
TEST(DbNamePack, ThePackReadAtBootStaysInTheHeapItWasReadInto) {
    struct Case {
        const char* what;
        uint8_t claimed;  // entries the file says it holds; two are there, and the read may be padded
        bool kept;
    };
    for (const Case& c : {Case{"a whole pack", 2, true}, Case{"a pack claiming more than it holds", 200, false}}) {
        SCOPED_TRACE(c.what);
        c9ResetWithData();
        dbReset();
        PackBytes pack(12 + 130 * 2);
        pack[8] = c.claimed;
        pack[12] = 5;
        pack[14] = 6;
        std::vector<PackBytes> vol(0x20);
        vol[fileIdIndex(0x10019)] = pack;
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        const uint32_t live1 = memGetHeapLiveCount(1), live2 = memGetHeapLiveCount(2);
        memSelectHeap(2);
        dbLoadNamePack();
        memSelectHeap(1);
        c9RunQueue();
        EXPECT_EQ(dbNamePackLoaded(), c.kept ? 1 : 0);
        EXPECT_EQ(dbNamePackFind(6) != nullptr, c.kept);
        EXPECT_EQ(memGetHeapLiveCount(1), live1) << "nothing of the pack in the default heap";
        EXPECT_EQ(memGetHeapLiveCount(2), live2 + (c.kept ? 1u : 0u)) << "a refused file is freed";
        dbReset();
        EXPECT_EQ(memGetHeapLiveCount(2), live2) << "the reset frees the pack";
    }
    // The other tests here read from no data folder, by the first reader.
    c9Reset();
    memInit();
    hostStmSetRoot(".");
    fileQueueInit(0);
}

TEST(DbReinit, SystemPartSurvivesUnlessKeepIsSet) {
    for (int keep : {0, 1}) {
        ASSERT_GT(startDatabase(nullptr), 0);
        uint8_t* b0 = dbBlocks.block[0];
        b0[96 + 53] = 0x3c;   // last byte of controller record 0
        b0[852 + 127] = 0x4d; // last network byte
        b0[779] = 9;          // a volume
        int frames = 0;
        while (dbReinit(keep) != 1 && frames < 100) ++frames;
        ASSERT_LT(frames, 100);
        b0 = dbBlocks.block[0];
        if (keep == 0) {
            EXPECT_EQ(b0[96 + 53], 0x3c);
            EXPECT_EQ(b0[852 + 127], 0x4d);
            EXPECT_EQ(b0[779], 9);
        } else {
            EXPECT_EQ(b0[852 + 127], 0);
            EXPECT_EQ(b0[779], 15);
        }
    }
}

}  // namespace
