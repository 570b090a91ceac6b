// Data blocks, the option-data image, the database packs and start-up.
#include <cstring>

#include "commentary/commentary.h"
#include "database/database.h"
#include "match/teamai/teamai.h"
#include "modes/teamsetup/teamsetup.h"
#include "render/texture/unpack.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "ui/teamgfx.h"
#include "ui/ui.h"

// Holds the table of block pointers and fills the blocks with their defaults. dbLoadFiles gives
// parts their destinations and requests the files; as each file arrives, its pack is checked and
// unpacked into dbDefaults. When no file is pending, dbInitDefaults allocates the buffers, points
// the blocks into the image and copies the defaults across, and then the stamp is written.
// dbStartup and dbReinit are state machines that take this path over repeated calls, returning 1
// when done; dbReinit can also carry parts of block 0 over the refill.
uint8_t* dbGetWorkBuffer();


namespace {
// Image blocks in address order, with the 12-byte save-section headers (and
// the two 2-byte alignments) between some of them.
constexpr int kImageOrder[] = {0, 19, 2, 3, 4, 6, 5, 22, 7, 8, 9, 10, 18, 14, 11, 12, 13, 17};
// Entry i is the gap before block kImageOrder[i]. Block 0 starts at 12 and ends at 1040, where
// block 19 follows with no gap; block 4 ends at 8898, and a gap of 14 puts block 6 at 8912.
constexpr int kGapBefore[] = {12, 0, 0, 12, 0, 14, 12, 0, 12, 0, 0, 0, 0, 14, 12, 0, 0, 12};
// Walks the blocks in order, adding gap and size, and compares each running offset with
// dbBlockInfo. A changed size or offset then stops the build instead of shifting the later blocks.
constexpr bool imageLayoutHolds() {
    uint32_t at = 0;
    for (size_t i = 0; i < sizeof(kImageOrder) / sizeof(kImageOrder[0]); ++i) {
        at += kGapBefore[i];
        const DbBlockInfo& b = dbBlockInfo[kImageOrder[i]];
        if (b.imageOffset != static_cast<int32_t>(at)) return false;
        at += b.size;
    }
    return at == DB_IMAGE_SIZE;
}
}  // namespace
static_assert(imageLayoutHolds(), "blocks must tile the image exactly");
// These tie record counts and record sizes to the block sizes, because the loops below step
// through blocks by record size.
static_assert(5000 * 124 == 620000 && 184 * 124 == 22816);
static_assert(74 * 23 * 2 == 3404 && 145 * 32 * 2 == 9280 && 145 * 32 == 4640 && 74 * 23 == 1702);
static_assert(202 * 628 == 126856 && 138 * 140 == 19320 && 64 * 352 == 22528 && 138 * 544 == 75072);
static_assert(80 * 608 == 48640 && 9 * 92 == 828 && 13 * 800 + 6 * 9104 + 4 == 65028);
static_assert(164 + 50 * 5184 == 259364);

DbBlockTable dbBlocks;
DbDefaults dbDefaults;
uint16_t dbGameFlagWord;
int (*dbClockRead)(uint8_t out[7]);

const DbPartRange dbFileParts[DB_FILE_COUNT] = {
    {0x10016, 0, 6}, {0x10018, 7, 9}, {0x10017, 10, 12},
    {0x10013, 13, 17}, {0x10012, 18, 18}, {0x10011, 19, 24},
};
// Parts 5, 6, 10 to 12, 15 and 16 are carried by the files but have no
// start-up destination; 0 size means "whatever the destination's owner gave".
// Parts 7 to 9 are team set-up's default tactics tables, 202 teams of 6, 63
// and 36 bytes.
const uint32_t dbPartSize[DB_PART_COUNT] = {
    620000, 3404, 9280, 1702, 4640, 0, 0, 1212, 12726, 7272, 0, 0, 0,
    22528, 75072, 0, 0, 496, 828, 976, 248, 248, 976, 976, 248,
};

namespace {
uint8_t gStaticArea21[65028];
uint8_t* gStartupBuf[6];  // blocks 1, 15, 16, 20, 23 and the save work buffer
// A destination serves one successful load: dbPackLoad clears it afterwards, so it must be set
// again before the next request.
void* gFileDest[DB_PART_COUNT];
uint32_t gFileDestSize[DB_PART_COUNT];
uint8_t gPending[DB_FILE_COUNT];
uint8_t gPartArrived[DB_PART_COUNT];  // written by the last load of its file
uint32_t gLoadArea = 1;
// Set while the language's resource pack is loaded for the defaults, so that dbInitDefaults
// unloads it once and only if dbLoadFiles loaded it.
int gPackRequested;
int gStartState, gStampTries, gReinitState;
uint8_t* gKeep;
DbPackError gLastError;

// Reads little-endian bytes at any alignment. The top byte is cast first so that a value of 128 or
// more is not shifted into the sign bit of an int.
uint32_t rd32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void wr16(uint8_t* p, uint16_t v) { p[0] = v & 255; p[1] = v >> 8; }
void wr32(uint8_t* p, uint32_t v) { wr16(p, v & 0xffff); wr16(p + 2, v >> 16); }

uint32_t gRand = 0x2545f491;
// The result runs from 0 to range inclusive. The low 8 bits of the state are dropped because they
// repeat quickly in a generator of this kind. Range 0 gives 0 but still advances the state.
uint32_t dbRandom(uint32_t range) {
    gRand = gRand * 1103515245u + 12345u;
    return range ? (gRand >> 8) % (range + 1) : 0;
}
}  // namespace

uint32_t dbBlockSize(uint32_t block) {
    return block < DB_BLOCK_COUNT ? dbBlockInfo[block].size : DB_IMAGE_SIZE;
}

// Both getter and setter: a null p reads the pointer, so a block cannot be cleared through this
// call.
uint8_t* dbBlockPtr(uint8_t* p, uint32_t block) {
    if (block >= DB_BLOCK_COUNT) return nullptr;
    if (!p) return dbBlocks.block[block];
    dbBlocks.block[block] = p;
    return p;
}

// Blocks with offset -1 keep their pointers, so they have to be set separately with dbBlockPtr. A
// null image only reads the current one.
uint8_t* dbSetImage(uint8_t* image) {
    if (!image) return dbBlocks.block[23];
    for (uint32_t b = 0; b < 23; ++b)
        if (dbBlockInfo[b].imageOffset >= 0) dbBlocks.block[b] = image + dbBlockInfo[b].imageOffset;
    dbBlocks.block[23] = image;
    return image;
}

// Slots 16 and 17 of the competitions are given crosswise.
void dbSetCompetitionSlot(void* p, uint32_t slot) {
    if (slot >= DB_CONTEXT_SLOTS) return;
    // The exclusive or turns 16 into 17 and 17 into 16. dbGetCompetitionSlot does not turn them
    // back, so a pointer given as 16 is read as 17.
    if (slot == 16 || slot == 17) slot ^= 1;
    dbBlocks.context[slot] = p;
}
void* dbGetCompetitionSlot(uint32_t slot) { return slot < DB_CONTEXT_SLOTS ? dbBlocks.context[slot] : nullptr; }

uint8_t* dbGetSystemBlock0() { return dbBlocks.block[0]; }
uint8_t* dbGetSystemBlock1() { return dbBlocks.block[1]; }
uint8_t* dbGetSoundOptions() { return dbBlocks.block[0] ? dbBlocks.block[0] + 777 : nullptr; }
uint8_t* dbGetGameOptions() { return dbBlocks.block[0] ? dbBlocks.block[0] + 792 : nullptr; }
uint8_t* dbGetMatchSettingsRecord() { return dbBlocks.block[0] ? dbBlocks.block[0] + 720 : nullptr; }
// Eight records of 54 bytes fill offsets 96 to 527, right up to the 24-byte records at 528.
uint8_t* dbGetPadConfig(uint32_t n) { return dbBlocks.block[0] && n < 8 ? dbBlocks.block[0] + 96 + 54 * n : nullptr; }

// ---- packs -----------------------------------------------------------------
void dbSetFileDest(void* buffer, uint32_t part) {
    if (part >= DB_PART_COUNT) return;
    gFileDest[part] = buffer;
    gFileDestSize[part] = 0;  // the part's own size
}
// Takes effect on the requests made after it, since dbRequestFile reads the area when it asks.
// dbPackLoad puts it back to 1.
void dbSetLoadArea(uint32_t area) { gLoadArea = (area >= 1 && area <= 23) ? area : 1; }
uint32_t dbGetLoadArea() { return gLoadArea; }

namespace {
void dbFileLoaded(FileDone* done) {
    for (uint32_t f = 0; f < DB_FILE_COUNT; ++f) {
        if (dbFileParts[f].id != done->fileId) continue;
        // A failed read hands no data: the defaults stay (the error stays in dbLastPackError).
        dbPackLoad(f, static_cast<const uint8_t*>(done->data), done->dataSize);
        // Cleared after a failed load too, otherwise dbFilesArrived would hold up start-up for
        // good.
        gPending[f] = 0;
    }
    memFreeIfSet(done->data);
}
}  // namespace

int dbRequestFile(uint32_t file) {
    if (file >= DB_FILE_COUNT) return 0;
    FileRequestOpts o{};
    o.readHeap = o.dataHeap = static_cast<int>(gLoadArea);
    o.flags = FILE_RAW;  // the pack is relocated here, parts unpacked one by one
    // A refused request leaves the pending flag as it was, so nothing waits for a file that will
    // not come.
    if (!fileRequest(dbFileParts[file].id, dbFileLoaded, nullptr, 0, &o)) return 0;
    gPending[file] = 1;
    return 1;
}

// For zlib the header's unpacked size must equal dstSize; for other methods the payload size must.
// A null dst is an error for zlib, while for the rest it means that only the header is checked.
DbPackError dbUnpackStored(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize) {
    StoredBlockHeader h;
    if (!grStoredHeader(src, srcSize, &h)) return DB_PACK_BAD_PART;
    if (h.method == STORED_METHOD_ZLIB) {
        if (h.unpackedBytes != dstSize) return DB_PACK_BAD_SIZE;
        if (!dst || !grUnpackBlockIn(src, srcSize, 0, dst, dstSize)) return DB_PACK_BAD_STREAM;
    } else {
        if (h.payloadBytes != dstSize) return DB_PACK_BAD_SIZE;
        if (dst && !grUnpackBlockIn(src, srcSize, 0, dst, dstSize)) return DB_PACK_BAD_PART;
    }
    return DB_PACK_OK;
}

// Check pass over every part (into scratch for zlib, so that a bad stream in
// a later part leaves earlier destinations untouched), then the copy pass.
DbPackError dbPackLoad(uint32_t file, const uint8_t* data, size_t size) {
    DbPackError e = DB_PACK_OK;
    if (file >= DB_FILE_COUNT) e = DB_PACK_BAD_FILE;
    // After a bad file index both values are 0, so the part table is not indexed and the loops
    // below do nothing.
    const uint32_t first = e ? 0 : dbFileParts[file].first;
    const uint32_t count = e ? 0 : dbFileParts[file].last - first + 1;
    uint32_t table = 0;
    if (!e && (!data || size < 8)) e = DB_PACK_TRUNCATED;
    if (!e && rd32(data) != count) e = DB_PACK_BAD_COUNT;
    if (!e) {
        table = rd32(data + 4);
        // The table offset is checked against size before the subtraction, which would otherwise
        // wrap, and dividing avoids overflow in 4 * count. With size 100 and table 80 there is
        // room for 5 entries, so a file of 6 parts is truncated.
        if (table < 8 || table > size || (size - table) / 4 < count) e = DB_PACK_TRUNCATED;
    }
    static uint8_t scratch[620000];
    // Done before either pass, so after a failed check no part of the file still counts as arrived
    // from an earlier load.
    for (uint32_t i = 0; i < count; ++i) gPartArrived[first + i] = 0;
    for (int pass = 0; pass < 2 && !e; ++pass) {
        for (uint32_t i = 0; i < count && !e; ++i) {
            uint32_t part = first + i, off = rd32(data + table + 4 * i);
            // A part without a destination, or with offset 0 in the table, is skipped and does not
            // fail the pack.
            if (!gFileDest[part] || !off) continue;
            if (off > size) { e = DB_PACK_BAD_PART; break; }
            size_t want = gFileDestSize[part] ? gFileDestSize[part] : dbPartSize[part];
            // Size 0 here means that a destination was given for a part with no size in
            // dbPartSize. The upper limit is the scratch buffer, which just holds the largest
            // part, the 620000-byte player table.
            if (want == 0 || want > sizeof scratch) { e = DB_PACK_BAD_SIZE; break; }
            uint8_t* dst = pass == 0 ? scratch : static_cast<uint8_t*>(gFileDest[part]);
            e = dbUnpackStored(data + off, size - off, dst, want);
            if (pass == 1 && !e) gPartArrived[part] = 1;
        }
    }
    // After an error the destinations stay set, so the same file can be requested again without
    // giving them anew.
    if (!e)
        for (uint32_t i = 0; i < count; ++i) gFileDest[first + i] = nullptr;
    gLoadArea = 1;
    gLastError = e;
    return e;
}
DbPackError dbLastPackError() { return gLastError; }
int dbPartArrived(uint32_t part) { return part < DB_PART_COUNT ? gPartArrived[part] : 0; }

const char* dbPackErrorText(DbPackError e) {
    static const char* const kText[] = {
        "ok", "no such database file", "database file truncated", "database part count wrong",
        "database part out of bounds", "database part has the wrong size", "database part does not unpack",
    };
    return (e >= 0 && e <= DB_PACK_BAD_STREAM) ? kText[e] : "?";
}

namespace {
void setDest(uint32_t part, void* p, uint32_t size) {
    gFileDest[part] = p;
    gFileDestSize[part] = size;
}
}  // namespace

// Each file's destinations are set before its request, because unpacking looks them up when the
// file arrives. Files 1 and 2 are not requested here.
void dbLoadFiles() {
    gPackRequested = 0;
    sprResPackLoad(mnLangFileId(0));
    gPackRequested = 1;
    DbDefaults& d = dbDefaults;
    setDest(13, d.appear11, sizeof d.appear11);
    setDest(14, d.appear12, sizeof d.appear12);
    setDest(17, d.kits219, 496);  // both kit records, back to back
    dbRequestFile(3);
    setDest(0, d.players, sizeof d.players);
    setDest(1, d.form9, sizeof d.form9);
    setDest(2, d.form10, sizeof d.form10);
    setDest(3, d.roster7, sizeof d.roster7);
    setDest(4, d.roster8, sizeof d.roster8);
    dbRequestFile(0);
    setDest(18, d.flags22, sizeof d.flags22);
    dbRequestFile(4);
    setDest(19, d.teamValue, sizeof d.teamValue);
    setDest(20, d.colourByte, sizeof d.colourByte);
    setDest(21, d.byteQ, sizeof d.byteQ);
    setDest(22, d.crowdIndex, sizeof d.crowdIndex);
    setDest(23, d.crowdCode, sizeof d.crowdCode);
    setDest(24, d.homeStadium, sizeof d.homeStadium);
    dbRequestFile(5);
}
// Part 17 is unpacked as one run of 496 bytes starting at kits219, so kits220 must begin exactly
// where kits219 ends.
static_assert(offsetof(DbDefaults, kits220) == offsetof(DbDefaults, kits219) + 248);

// Also returns 1 when nothing was requested, and a file that failed to load counts as arrived.
int dbFilesArrived() {
    for (uint8_t p : gPending)
        if (p) return 0;
    return 1;
}

// ---- defaults ----------------------------------------------------------------
namespace {
const uint8_t kOptionDefaults[17] = {1, 2, 1, 0, 0, 3, 1, 1, 2, 2, 3, 3, 3, 35, 0, 1, 10};

void systemDefaults(uint8_t* b0) {
    std::memset(b0, 0, 1028);
    wr32(b0 + 48, 1);
    wr32(b0 + 52, 1);
    for (int n = 0; n < 8; ++n) taiPadSettingsDefault(b0 + 96 + 54 * n);
    for (int n = 0; n < 8; ++n) {
        // The fourth byte falls from 10 in the first record to 3 in the last.
        uint8_t* r = b0 + 528 + 24 * n;
        r[0] = 5; r[1] = 0; r[2] = 0; r[3] = static_cast<uint8_t>(10 - n);
    }
    std::memcpy(b0 + 720, kOptionDefaults, sizeof kOptionDefaults);
    const uint8_t sound[7] = {0, 3, 15, 15, 15, static_cast<uint8_t>(sysGetLanguage(SYS_LANG_VOICE)), 0};
    std::memcpy(b0 + 777, sound, 7);
    uint8_t* g = b0 + 792;
    g[0] = 1; g[5] = 2; g[7] = 8;
    // Flag word: bits 0, 2, 3, 4, 5 and 8 set, 1 and 6 clear, the rest kept.
    dbGameFlagWord = static_cast<uint16_t>((dbGameFlagWord & ~0x017f) | 0x013d);
    // The running word and its copy at offset 800 of the block must agree; dbReinit reads the word
    // back from there.
    wr16(g + 8, dbGameFlagWord);
    wr32(g + 12, 3);
    g[20] = 1;
    uint8_t* net = b0 + 852;
    wr16(net + 64, 5739);  // default game port
    net[66] = 1;
}

void blockDefaults17(uint8_t* b) {
    std::memset(b, 0, 259364);
    wr32(b, 164);
    std::memset(b + 6, 0x99, 148);
    wr16(b + 154, 0x9999);
}
}  // namespace

// Gives every block its memory and then its defaults. It should run after the files have arrived,
// since it copies from dbDefaults whatever is there at the time; a file that failed leaves its
// tables as they were. It can run again and overwrites the blocks in place.
void dbInitDefaults() {
    static const uint32_t kBufSize[6] = {1028, 8304, 8304, 204, DB_IMAGE_SIZE, DB_WORK_BUFFER_SIZE};
    int heap = memGetCurrentHeap();
    memSelectHeap(2);
    // Buffers from an earlier run are used again, so pointers into them stay good over a reinit.
    for (int i = 0; i < 6; ++i)
        if (!gStartupBuf[i]) gStartupBuf[i] = static_cast<uint8_t*>(memCalloc(1, kBufSize[i]));
    memSelectHeap(heap);
    // The image comes first, as it gives most blocks their place; the calls after it cover the
    // blocks that lie outside.
    dbSetImage(gStartupBuf[4]);
    dbBlockPtr(gStartupBuf[0], 1);
    dbBlockPtr(gStartupBuf[1], 15);
    dbBlockPtr(gStartupBuf[2], 16);
    dbBlockPtr(gStartupBuf[3], 20);
    dbBlockPtr(gStaticArea21, 21);
    dbEditTeams[0].dataRef = 15;
    dbEditTeams[1].dataRef = 16;

    dbDefaultNamesForLanguage(sysGetLanguage(SYS_LANG_TEXT));
    uint8_t** B = dbBlocks.block;
    systemDefaults(B[0]);
    std::memset(B[2], 0, 3120);

    const DbDefaults& d = dbDefaults;
    // Every one of the 184 records in block 6 starts as a copy of the first player record, whereas
    // block 5 takes the whole table of 5000.
    for (int i = 0; i < 184; ++i) std::memcpy(B[6] + 124 * i, d.players, 124);
    std::memcpy(B[5], d.players, sizeof d.players);
    dbTeamTableInit();
    dbBuildClubNames();
    for (uint32_t t = 0; t < 202; ++t) tsInitTeamRecord(B[18] + 628 * t, t);
    std::memset(B[15], 0, 8304);
    std::memset(B[16], 0, 8304);
    blockDefaults17(B[17]);
    dbImageStoreInit();
    std::memcpy(B[22], d.flags22, 828);
    std::memcpy(B[11], d.appear11, sizeof d.appear11);
    std::memcpy(B[12], d.appear12, sizeof d.appear12);
    std::memset(B[13], 0, 48640);  // no database file fills the emblems
    for (uint32_t t = 0; t < 64; ++t)
        if (!dbTeamKitFlag57(t)) dbResetKitHeader(t, 0);
    for (uint32_t t = 0; t < 202; ++t) dbMarkColourRecords(t, 0);
    // Block 1 starts as an exact copy of block 0. The stamp comes later, which is why stampStep
    // copies its own bytes across again.
    std::memcpy(B[1], B[0], 1028);
    std::memset(B[19], 0, 204);
    std::memcpy(B[20], B[19], 204);
    dbStadiumNameDefaults(B[3]);
    dbCustomNameDefaults(B[4]);
    std::memcpy(B[9], d.form9, sizeof d.form9);
    std::memcpy(B[10], d.form10, sizeof d.form10);
    std::memcpy(B[7], d.roster7, sizeof d.roster7);
    std::memcpy(B[8], d.roster8, sizeof d.roster8);
    if (gPackRequested) {
        sprResPackUnload(mnLangFileId(0));
        gPackRequested = 0;
    }
}

namespace {
// The stamp; 1 once done (a failing clock is retried for 20 frames).
int stampStep() {
    uint8_t* s = dbBlocks.block[0] + 980;
    static const uint8_t kStamp[7] = {5, 7, 6, 5, 4, 3, 0};
    // The fixed stamp is written first, so it remains in place if the clock never answers.
    std::memcpy(s, kStamp, 7);
    uint8_t now[7];
    if (dbClockRead && dbClockRead(now)) {
        // Each failed try before the twentieth returns 0 and is repeated on the next call; the
        // twentieth goes on with the fixed stamp.
        std::memcpy(s, now, 7);
    } else if (++gStampTries < 20) {
        return 0;
    }
    gStampTries = 0;
    // The number of draws comes from the stamp's second byte, so the word stored next depends on
    // the time; with the fixed stamp there are 7 draws.
    for (uint32_t i = 0; i < s[1]; ++i) dbRandom(65535);
    wr16(s + 8, static_cast<uint16_t>(dbRandom(65535)));
    // Five bytes, so the terminating zero is copied as well.
    std::memcpy(dbBlocks.block[0] + 992, "----", 5);
    // Covers offsets 980 to 1023, which takes in the stamp, the random word and the dashes.
    std::memcpy(dbBlocks.block[1] + 980, s, 44);
    return 1;
}
}  // namespace

// Call it repeatedly until it returns 1. The state is then 0 again, so a further call would start
// the whole load over.
int dbStartup() {
    switch (gStartState) {
    case 1:
        if (dbFilesArrived() && fileIdNotQueued(mnLangFileId(0))) {
            gStartState = 2;
            dbInitDefaults();
            gStartState = 3;
        } else {
            // One draw per waiting call makes the generator's state depend on how long loading
            // took.
            dbRandom(65535);
        }
        return 0;
    case 2:
        dbInitDefaults();
        gStartState = 3;
        return 0;
    case 3:
        if (!stampStep()) return 0;
        gStartState = 0;
        return 1;
    case 4:
    case 5:
        gStartState = 0;
        return 1;
    default:
        // No team's graphics are built before the first kit asks for them.
        mtResetTeamGfxDesc();
        dbLoadFiles();
        gStartState = 1;
        return 0;
    }
}

namespace {
// The kept system part, 632 bytes: controller records, sound and game
// options, the eight 24-byte records and the network options.
struct KeepPiece { uint16_t at, size; };
// Saving and restoring both walk this list in order and pack the pieces end to end, so the order
// here is the layout of the kept buffer.
constexpr KeepPiece kKeep[] = {{96, 432}, {777, 7}, {792, 24}, {528, 192}, {852, 128}};
constexpr uint32_t keepTotal() { uint32_t n = 0; for (auto k : kKeep) n += k.size; return n; }
}  // namespace
// 432 + 7 + 24 + 192 + 128 is 783: the pieces listed overrun a 632-byte buffer,
// so the kept part is sized from the pieces themselves.
static_assert(keepTotal() == 783);

// Repeats the start-up load over several calls and returns 1 when finished. The pieces of block 0
// are carried over when keepSystem is zero; with a nonzero value block 0 is left with plain
// defaults.
int dbReinit(int keepSystem) {
    switch (gReinitState) {
    case 0:
        if (!keepSystem && dbBlocks.block[0]) {
            gKeep = static_cast<uint8_t*>(memAlloc(keepTotal()));
            // If the allocation fails, gKeep stays null, the restore is skipped and the defaults
            // remain.
            if (gKeep) {
                uint32_t at = 0;
                for (auto k : kKeep) { std::memcpy(gKeep + at, dbBlocks.block[0] + k.at, k.size); at += k.size; }
            }
        }
        dbSetLoadArea(12);  // the online phases load into area 12
        dbLoadFiles();
        gReinitState = 1;
        return 0;
    case 1:
        if (dbFilesArrived() && fileIdNotQueued(mnLangFileId(0))) gReinitState = 2;
        return 0;
    case 2:
        dbInitDefaults();
        // The restore has to follow dbInitDefaults, which zeroes block 0 before writing its
        // defaults.
        if (gKeep) {
            uint32_t at = 0;
            for (auto k : kKeep) { std::memcpy(dbBlocks.block[0] + k.at, gKeep + at, k.size); at += k.size; }
            // systemDefaults has just changed the running flag word, so it is read again from the
            // restored options: bytes 0x3d and 0x01 give 0x013d.
            dbGameFlagWord = static_cast<uint16_t>(dbBlocks.block[0][800] | dbBlocks.block[0][801] << 8);
            memFree(gKeep);
            gKeep = nullptr;
        }
        gReinitState = 3;
        return 0;
    case 3:
        if (!stampStep()) return 0;
        gReinitState = 4;
        return 0;
    default:
        // The blocks are already filled here; the end is reported only once the file queues are
        // idle.
        if (!fileQueuesIdle()) return 0;
        gReinitState = 0;
        return 1;
    }
}

void dbForgetStartupBuffers() {
    // The pointers are dropped without freeing, as the memory is already gone. The next
    // dbInitDefaults then allocates anew.
    std::memset(gStartupBuf, 0, sizeof gStartupBuf);
    std::memset(&dbBlocks, 0, sizeof dbBlocks);  // every block lay in that memory
}

// The start-up buffers and block pointers are kept, so the next dbInitDefaults refills the same
// memory. The random state is not reset either.
void dbReset() {
    dbLangReset();
    gStartState = gReinitState = gStampTries = 0;
    std::memset(gFileDest, 0, sizeof gFileDest);
    std::memset(gPending, 0, sizeof gPending);
    std::memset(gPartArrived, 0, sizeof gPartArrived);
    gLoadArea = 1;
    gLastError = DB_PACK_OK;
    dbClockRead = nullptr;
    dbNamePackSet(nullptr, 0);
    std::memset(&dbDefaults, 0, sizeof dbDefaults);
    dbGameModeWord = 0;
    // The defaults keep the flag word's bits outside their own: a fresh
    // start finds them clear, not the last run's display options.
    dbGameFlagWord = 0;
    std::memset(dbEditTeams, 0, sizeof dbEditTeams);
}

// Null until dbInitDefaults has run. This buffer has no block number, so dbBlockPtr cannot reach
// it.
uint8_t* dbGetWorkBuffer() { return gStartupBuf[5]; }
