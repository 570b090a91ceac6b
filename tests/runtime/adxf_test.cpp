/*
 * Exercises the AFS archive reader and the sector stream beneath it by packing small archives,
 * mounting them as numbered partitions and reading their files back. Loads and reads merely start
 * in the adxf calls; sndKitServer moves them on, so a test starts the work, steps the server, then
 * looks at the state. Partitions, handles, the last error text and the injected stream faults are
 * shared by the whole process, which is why every test begins with c9ResetWithData. Most archives
 * go through mountArchive and readWhole, while tests that need to look at a half-finished load or
 * read make the calls themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "runtime/adxf.h"
#include "support/archive.h"

namespace {

// Holds the memory that a load works in. The load gets raw pointers into both vectors and runs on
// over later server steps, so a Mount must not be destroyed or resized while its load is going on.
struct Mount {
    std::vector<uint32_t> info;
    std::vector<uint8_t> table;
};

// Mounts name as ptid and runs the load to its end; returns the final state.
int mountArchive(Mount& m, int ptid, const char* name, uint32_t files, int32_t tableBytes = 2048) {
    // Rounds the byte size up to whole 32-bit words: 308 bytes give 77 words, 309 give 78. The
    // non-zero fill shows up a load that counts on finding cleared memory.
    m.info.assign((adxfInfoBytes(files) + 3) / 4, 0xdddddddd);
    m.table.assign(static_cast<size_t>(tableBytes), 0);
    int rc = adxf_LoadPartition(ptid, name, 0, m.info.data(), static_cast<uint32_t>(m.info.size() * 4), m.table.data(),
                                tableBytes);
    // A negative result means the load never started, so there is nothing to step; callers see
    // that code in place of a load state.
    if (rc < 0) return rc;
    // The bound turns a load that never ends into the result -100 instead of a hang.
    for (int i = 0; i < 1000000; i++) {
        sndKitServer();
        // With the worker thread the data arrives in its own time, so the pause gives it room to
        // run; a million turns then last at least 50 seconds.
        if (hostStmBackend() == HOST_STM_THREAD) hostSleepUs(50);
        int st = adxf_GetPtStat(ptid);
        if (st != ADXF_LOAD_LOADING) return st;
    }
    return -100;
}

// Opens file flid and reads it whole; the bytes read, or empty on failure.
PackBytes readWhole(int ptid, int flid) {
    // The result is whole sectors, so a 2049-byte file comes back as 4096 bytes and callers
    // compare just the length they packed.
    ADXF h = adxf_OpenByIndex(ptid, flid);
    if (!h) return {};
    int32_t sectors = adxf_GetFsizeSct(h);
    // One byte beyond the sectors serves as a guard: it must still be 0xee after the read, and is
    // dropped before the buffer is returned. It also keeps the buffer from being empty for a file
    // of no sectors.
    PackBytes buf(static_cast<size_t>(sectors) * ADXF_SECTOR + 1, 0xee);
    if (sectors > 0) {
        EXPECT_EQ(adxf_ReadNw32(h, sectors, buf.data()), sectors);
    }
    for (int i = 0; i < 100 && adxf_GetStat(h) == ADXF_STAT_READING; i++) sndKitServer();
    EXPECT_EQ(buf.back(), 0xee) << "read past the requested sectors";
    buf.pop_back();
    // The state has to be taken before the close, since the handle goes back to the pool there.
    int st = adxf_GetStat(h);
    adxf_Close(h);
    // A file of no sectors was never read, so its state is not judged. Its empty result looks the
    // same as a failure; a caller that must tell them apart has to check the sector count.
    if (sectors > 0 && st != ADXF_STAT_READEND) return {};
    return buf;
}

std::vector<PackBytes> patternFiles(const std::vector<size_t>& sizes) {
    std::vector<PackBytes> files;
    // The index goes in beside the size so that files of equal length can differ, which lets a
    // test notice the wrong file being read.
    for (size_t i = 0; i < sizes.size(); i++) files.push_back(c9Pattern(sizes[i], static_cast<uint32_t>(i)));
    return files;
}

}  // namespace

// The sizes sit on and around the edge of a 2048-byte sector. They take 2, 0, 1, 1 and 3 sectors,
// so the files start at sectors 1, 3, 3, 4 and 5: the empty file shares its start with the one
// after it.
TEST(ArchiveReader, FilesReadBackWithTheirSectorCounts) {
    c9ResetWithData();
    std::vector<size_t> sizes = {2049, 0, 2048, 1, 5000};
    auto files = patternFiles(sizes);
    c9WriteData("a.afs", packAfs(files));
    Mount m;
    ASSERT_EQ(mountArchive(m, 7, "a.afs", 5), ADXF_LOAD_COMPLETE);
    const AfsPartitionInfo* info = adxf_GetPtInfo(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fileCount, 5u);
    EXPECT_EQ(info->infoSize, 288u + 4 * 5);
    EXPECT_STREQ(info->name, "a.afs");

    const int32_t wantSectors[] = {2, 0, 1, 1, 3};
    int32_t expectStart = 1;  // the table fits the first sector
    for (int i = 0; i < 5; i++) {
        char name[256];
        uint32_t dir = 99;
        int32_t start = 0, count = 0;
        ASSERT_EQ(adxf_GetFileRange(7, i, name, &dir, &start, &count), 0);
        EXPECT_EQ(count, wantSectors[i]) << "file " << i;
        EXPECT_EQ(start, expectStart) << "file " << i;
        EXPECT_STREQ(name, "a.afs");
        expectStart += count;

        PackBytes got = readWhole(7, i);
        // This has to stop the test on a mismatch, because the comparison below walks the packed
        // length through got and would run past a shorter buffer.
        ASSERT_EQ(got.size(), static_cast<size_t>(wantSectors[i]) * ADXF_SECTOR) << "file " << i;
        EXPECT_TRUE(std::equal(files[i].begin(), files[i].end(), got.begin())) << "file " << i;
        for (size_t b = files[i].size(); b < got.size(); b++) ASSERT_EQ(got[b], 0) << "padding of file " << i;
    }
}

// The 2049-byte file spans two sectors, so every position lies between 0 and 2, where 2 is the
// end.
TEST(ArchiveReader, SeekClampsAndFindsTheSize) {
    c9ResetWithData();
    c9WriteData("s.afs", packAfs(patternFiles({2049})));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "s.afs", 1), ADXF_LOAD_COMPLETE);
    ADXF h = adxf_OpenByIndex(0, 0);
    ASSERT_NE(h, nullptr);
    // Origin 0 counts from the start, 1 from the current position and 2 from the end. The cases
    // share one handle and their order matters: {1, 0} leaves the position at 1, so {1, 1} reaches
    // 2, and {-7, 1} would reach -5 and is held at 0. {3, 2} would reach 5 and is held at 2.
    struct Case {
        int32_t offset;
        int origin;
        int32_t want;
    } cases[] = {{0, 2, 2}, {-1, 2, 1}, {-5, 0, 0}, {100, 0, 2}, {1, 0, 1}, {1, 1, 2}, {-7, 1, 0}, {3, 2, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(adxf_Seek(h, c.offset, c.origin), c.want) << c.offset << " from " << c.origin;
    EXPECT_EQ(adxf_Seek(h, 0, 3), -3);
    // The texts are compared letter for letter, spelling included, so they must not be tidied on
    // one side alone.
    EXPECT_STREQ(adxf_LastError(), "E9040826:'type' is illigal.(adxf_Seek)");
    EXPECT_EQ(adxf_GetFsizeSct(h), 2);

    // At the end nothing is read and the handle reports complete.
    uint8_t buf[ADXF_SECTOR];
    adxf_Seek(h, 0, 2);
    EXPECT_EQ(adxf_ReadNw32(h, 1, buf), 0);
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_READEND);
    EXPECT_EQ(adxf_Stop(h), 2);
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_STOP);

    // A read going on is stopped by a seek; reading resumes from the new place.
    adxf_Seek(h, 1, 0);
    // The request is cut to what remains from position 1, which is why a buffer of one sector is
    // enough for a request of five.
    EXPECT_EQ(adxf_ReadNw32(h, 5, buf), 1) << "only one sector is left";
    EXPECT_EQ(adxf_ReadNw32(h, 1, buf), 0) << "a read already going on";
    sndKitServer();
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_READEND);
    // A seek by 0 from the current position moves nothing and so serves to ask for the position: 1
    // before the read, plus one sector, is 2.
    EXPECT_EQ(adxf_Seek(h, 0, 1), 2) << "the position moved past the sector read";
    adxf_Close(h);
}

TEST(ArchiveReader, BadArgumentsReportTheirTexts) {
    c9ResetWithData();
    c9WriteData("b.afs", packAfs(patternFiles({10, 20})));
    Mount m;
    ASSERT_EQ(mountArchive(m, 3, "b.afs", 2), ADXF_LOAD_COMPLETE);
    ADXF h = adxf_OpenByIndex(3, 0);
    ASSERT_NE(h, nullptr);
    uint8_t buf[ADXF_SECTOR];
    // Each refusal leaves its own text.
    struct Call {
        // Lambdas without captures convert to this plain function pointer, provided that they
        // return exactly int32_t; the casts in the table see to that. The live handle and buffer
        // therefore come in as arguments.
        int32_t (*run)(ADXF, uint8_t*);
        const char* text;
    } calls[] = {
        {[](ADXF, uint8_t* b) { return adxf_ReadNw32(nullptr, 1, b); }, "E9040816:'adxf' is NULL.(adxf_ReadNw32)"},
        {[](ADXF x, uint8_t* b) { return adxf_ReadNw32(x, -1, b); }, "E9040817:'nsct' is negative.(adxf_ReadNw32)"},
        {[](ADXF x, uint8_t*) { return adxf_ReadNw32(x, 1, nullptr); }, "E9040818:'buf' is NULL.(adxf_ReadNw32)"},
        {[](ADXF, uint8_t*) { return adxf_Stop(nullptr); }, "E9040822:'adxf' is NULL.(adxf_Stop)"},
        {[](ADXF, uint8_t*) { return adxf_Seek(nullptr, 0, 0); }, "E9040825:'adxf' is NULL.(adxf_Seek)"},
        {[](ADXF, uint8_t*) { return adxf_GetFsizeSct(nullptr); }, "E9040828:'adxf' is NULL.(adxf_GetFsizeSct)"},
        {[](ADXF, uint8_t*) { return static_cast<int32_t>(adxf_GetStat(nullptr)); }, "E9040832:'adxf' is NULL.(adxf_GetStat)"},
        {[](ADXF, uint8_t*) { return static_cast<int32_t>(adxf_GetPtStat(4)); },
         "E0041303:illigal parameter 'ptid'.(adxf_GetPtStat)"},
    };
    for (const Call& c : calls) {
        // The text is checked straight after its own call, since the next refusal replaces it.
        EXPECT_EQ(c.run(h, buf), -3) << c.text;
        EXPECT_STREQ(adxf_LastError(), c.text);
    }

    // Index N is one past the last file; an unmounted partition has no files.
    EXPECT_EQ(adxf_OpenByIndex(3, 2), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E9040828:'flid' is range outside.");
    EXPECT_EQ(adxf_OpenByIndex(3, -1), nullptr);
    // 9 is a legal partition number with nothing mounted, while 256 further down is past the last
    // legal number; both opens give null.
    EXPECT_EQ(adxf_OpenByIndex(9, 0), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E9040828:'ptid' is range outside.");
    EXPECT_EQ(adxf_OpenByIndex(256, 0), nullptr);
    // The outputs start with values other than the ones a failure leaves, so the checks prove that
    // the failing call itself writes the empty name, 0, -1 and -1.
    char name[256] = "x";
    uint32_t dir = 5;
    int32_t start = 0, count = 0;
    EXPECT_LT(adxf_GetFileRange(3, 2, name, &dir, &start, &count), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(dir, 0u);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(adxf_OpenByName(nullptr, 0), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E9081901:illigal parameter fname=null.(adxf_SetFileInfoEx)");
    adxf_Close(h);
}

TEST(ArchiveReader, HandlePoolHoldsSixteen) {
    c9ResetWithData();
    c9WriteData("h.afs", packAfs(patternFiles({100})));
    Mount m;
    ASSERT_EQ(mountArchive(m, 1, "h.afs", 1), ADXF_LOAD_COMPLETE);
    std::vector<ADXF> open;
    for (int i = 0; i < ADXF_HANDLES; i++) {
        open.push_back(adxf_OpenByIndex(1, 0));
        ASSERT_NE(open.back(), nullptr) << "open " << i;
    }
    EXPECT_EQ(adxf_OpenByIndex(1, 0), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E04041201:not enough ADXF handle (adxf_CreateAdxFs)");
    // A handle from the middle of the pool is closed, so the next open has to find a gap and not
    // just the end.
    adxf_Close(open[5]);
    EXPECT_NE(adxf_OpenByIndex(1, 0), nullptr) << "a closed handle is free again";
    // The handle reopened above was not kept, so closing everything at once is what releases it.
    // The pointers left in open are stale from here on and must not be used.
    adxf_CloseAll();
    EXPECT_EQ(hostStmRecord.liveStreams, 0);

    // createFails is a switch that stays on until cleared, whereas openFailures is a count: set to
    // 1 it spoils one open, and the next one succeeds.
    hostStmFaults.createFails = true;
    EXPECT_EQ(adxf_OpenByIndex(1, 0), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E02111001:can't create stm handle (adxf_CreateAdxFs)");
    hostStmFaults.createFails = false;
    hostStmFaults.openFailures = 1;
    EXPECT_EQ(adxf_OpenByIndex(1, 0), nullptr) << "a stream that cannot open its file";
    ADXF h = adxf_OpenByIndex(1, 0);
    EXPECT_NE(h, nullptr) << "the failed open gave its handle back";
    adxf_Close(h);
}

// All the refused loads go to partition 0 with the same Mount, so each also shows that the failure
// before it does not block a new load.
TEST(ArchiveReader, LoadsRefuseBadStartsAndBadArchives) {
    c9ResetWithData();
    PackBytes notAfs = packAfs(patternFiles({10}));
    // The file count and table stay intact; the changed first letter of the AFS mark alone makes
    // this archive unacceptable.
    notAfs[0] = 'X';
    c9WriteData("bad.afs", notAfs);
    c9WriteData("good.afs", packAfs(patternFiles({10, 10})));
    PackBytes huge(ADXF_SECTOR, 0);
    std::memcpy(huge.data(), "AFS", 3);
    // The count is a little-endian number at byte 4, so ones in bytes 4 and 6 make 1 + 65536, one
    // more than the most that a partition takes.
    huge[4] = 1, huge[6] = 1;  // 65537 files
    c9WriteData("huge.afs", huge);
    // At 8 bytes an entry after an 8-byte head, 600 entries need 4808 bytes, or three sectors, of
    // which one is kept.
    PackBytes cut = packAfs(patternFiles(std::vector<size_t>(600, 1)));
    cut.resize(ADXF_SECTOR);  // the table runs on past the end of the file
    c9WriteData("cut.afs", cut);

    Mount m;
    EXPECT_EQ(mountArchive(m, 0, "bad.afs", 1), ADXF_LOAD_ERROR);
    EXPECT_STREQ(adxf_LastError(), "E0040701:Illigal format(not AFS).(adxf_GetPtStat)");
    // The information buffer is sized for all 65537 files, so that it is the count and not a lack
    // of room that gets refused.
    EXPECT_EQ(mountArchive(m, 0, "huge.afs", 65537), ADXF_LOAD_ERROR);
    EXPECT_STREQ(adxf_LastError(), "E0040702:Illigal number of file.(adxf_GetPtStat)");
    EXPECT_EQ(mountArchive(m, 0, "cut.afs", 600), ADXF_LOAD_ERROR);
    EXPECT_STREQ(adxf_LastError(), "E0040702:Illigal number of file.(adxf_GetPtStat)");
    EXPECT_EQ(mountArchive(m, 0, "good.afs", 1), ADXF_LOAD_ERROR) << "information buffer too small for 2 files";
    EXPECT_STREQ(adxf_LastError(), "E0040702:Illigal number of file.(adxf_GetPtStat)");
    EXPECT_EQ(adxf_OpenByIndex(0, 0), nullptr) << "a refused archive has no files";
    // A file that cannot be opened fails in the load call itself with -1, before any server step,
    // yet the partition still reports an error state afterwards.
    EXPECT_EQ(mountArchive(m, 0, "missing.afs", 1), -1);
    EXPECT_STREQ(adxf_LastError(), "E9040804:can't open file.(load partition)");
    EXPECT_EQ(adxf_GetPtStat(0), ADXF_LOAD_ERROR);

    uint32_t info[100];
    uint8_t table[ADXF_SECTOR];
    // Each case has one bad argument among good ones, so the text can be tied to that argument. A
    // table size of 100 is refused like 0, although the text speaks of <= 0: the buffer must hold
    // at least a sector.
    struct Case {
        int ptid;
        void* info;
        void* table;
        int32_t size;
        const char* text;
    } cases[] = {
        {0, info, nullptr, 2048, "E1110701:'tmpbuf' is null.(load partition)"},
        {0, info, table, 0, "E1110702:'tbsize' <= 0.(load partition)"},
        {0, info, table, 100, "E1110702:'tbsize' <= 0.(load partition)"},
        {256, info, table, 2048, "E9040801:partition ID is range outside.(adxf_ChkPrmPt)"},
        {-1, info, table, 2048, "E9040801:partition ID is range outside.(adxf_ChkPrmPt)"},
        {0, nullptr, table, 2048, "E9040802:'ptinfo' is NULL.(adxf_ChkPrmPt)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adxf_LoadPartition(c.ptid, "good.afs", 0, c.info, sizeof info, c.table, c.size), -3) << c.text;
        EXPECT_STREQ(adxf_LastError(), c.text);
    }
    // A buffer too small even for the fixed part says so, not that it is missing.
    EXPECT_EQ(adxf_LoadPartition(0, "good.afs", 0, info, adxfInfoBytes(0) - 1, table, 2048), -3);
    EXPECT_STREQ(adxf_LastError(), "'ptinfo' is too small.(load partition)");

    // A second load while one is loading is refused and leaves the first alone.
    ASSERT_EQ(adxf_LoadPartition(5, "good.afs", 0, info, sizeof info, table, sizeof table), 0);
    // The second load gets buffers of its own, so the first one's memory is not put at risk by the
    // attempt.
    uint32_t info2[100];
    uint8_t table2[ADXF_SECTOR];
    EXPECT_EQ(adxf_LoadPartition(6, "good.afs", 0, info2, sizeof info2, table2, sizeof table2), -1);
    EXPECT_STREQ(adxf_LastError(), "E20040917 : It is impossible to load AFS files in parallel.");
    EXPECT_EQ(adxf_GetPtStat(5), ADXF_LOAD_LOADING);
    // One step is enough here because the table of two files fits in a single sector.
    sndKitServer();
    EXPECT_EQ(adxf_GetPtStat(5), ADXF_LOAD_COMPLETE);
    EXPECT_EQ(adxf_GetPtInfo(5)->fileCount, 2u);
}

TEST(ArchiveReader, LargeTablesAreReadInChunksOfTheBuffer) {
    c9ResetWithData();
    // 700 entries: the table spans three sectors, read one sector at a time.
    std::vector<size_t> sizes;
    // The sizes run from 0 to just under 5000 out of step with the index, so neighbours take
    // between 0 and 3 sectors: file 135 has 4995 bytes and takes 3, file 136 has 32 and takes 1.
    for (int i = 0; i < 700; i++) sizes.push_back(static_cast<size_t>(i * 37 % 5000));
    auto files = patternFiles(sizes);
    c9WriteData("big.afs", packAfs(files));
    Mount m;
    ASSERT_EQ(mountArchive(m, 2, "big.afs", 700, ADXF_SECTOR), ADXF_LOAD_COMPLETE);
    // The head and 700 entries of 8 bytes make 5608 bytes, so the table fills sectors 0 to 2 and
    // file 0 starts at sector 3.
    int32_t next = 3;
    for (int i = 0; i < 700; i++) {
        // Name and directory are passed as null below, which the call accepts for outputs that are
        // not wanted.
        int32_t start, count;
        ASSERT_EQ(adxf_GetFileRange(2, i, nullptr, nullptr, &start, &count), 0);
        ASSERT_EQ(count, static_cast<int32_t>((sizes[i] + 2047) / 2048)) << "file " << i;
        ASSERT_EQ(start, next) << "file " << i;
        next += count;
    }
    // These indexes lie at the seams between table sectors. The 8-byte head takes the room of one
    // entry, so entry 255 begins at byte 2048 and entry 511 at byte 4096, each the first of a new
    // chunk.
    for (int i : {0, 255, 256, 511, 699}) {
        PackBytes got = readWhole(2, i);
        ASSERT_GE(got.size(), files[i].size());
        EXPECT_TRUE(std::equal(files[i].begin(), files[i].end(), got.begin())) << "file " << i;
    }
}

// A full 65,536 mounts, but the count is kept in 16 bits: files 0 to 65,534
// are usable, the last one is not.
TEST(ArchiveReader, FullCountOf65536FilesLeavesTheLastUnusable) {
    c9ResetWithData();
    // All files but the last two stay empty, so a table at its full length does not bring a huge
    // data part with it.
    std::vector<PackBytes> files(ADXF_MAX_FILES);
    files[65534] = c9Pattern(3, 1);
    files.back() = c9Pattern(3, 2);
    c9WriteData("full.afs", packAfs(files));
    Mount m;
    // The table takes 524296 bytes, or 257 sectors, so even this larger buffer of 64 sectors
    // cannot hold it in one piece.
    ASSERT_EQ(mountArchive(m, 4, "full.afs", ADXF_MAX_FILES, 64 * ADXF_SECTOR), ADXF_LOAD_COMPLETE);
    EXPECT_EQ(adxf_GetPtInfo(4)->fileCount, 65536u);
    // 65536 does not fit in 16 bits and would wrap to 0, so it is held at 65535. Index 65534 is
    // then the last one below the count, and 65535 is refused.
    EXPECT_EQ(adxf_GetPtInfo(4)->fileCount16, 65535u);
    PackBytes got = readWhole(4, 65534);
    ASSERT_EQ(got.size(), static_cast<size_t>(ADXF_SECTOR));
    EXPECT_TRUE(std::equal(files[65534].begin(), files[65534].end(), got.begin()));
    EXPECT_EQ(adxf_OpenByIndex(4, 65535), nullptr);
    EXPECT_STREQ(adxf_LastError(), "E9040828:'flid' is range outside.");
}

// An archive that is itself a file of another partition: opened by index,
// its files read from the host archive's file past the inner file's start.
TEST(ArchiveReader, ArchiveInsideAnotherPartition) {
    c9ResetWithData();
    auto inner = patternFiles({100, 5000, 2048});
    // The 3000-byte file in front takes two sectors after the table, so the inner archive starts
    // at sector 3 and not at the first data sector. A reader that left out this base would return
    // the wrong bytes.
    std::vector<PackBytes> outer = {c9Pattern(3000, 7), packAfs(inner), c9Pattern(10, 8)};
    c9WriteData("outer.afs", packAfs(outer));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "outer.afs", 3), ADXF_LOAD_COMPLETE);
    int32_t innerStart = 0, innerCount = 0;
    ASSERT_EQ(adxf_GetFileRange(0, 1, nullptr, nullptr, &innerStart, &innerCount), 0);

    // Partition 0 stays mounted during this load, so partition 1 gets buffers of its own.
    std::vector<uint32_t> info((adxfInfoBytes(3) + 3) / 4);
    std::vector<uint8_t> table(ADXF_SECTOR);
    // The arguments are the new partition, the partition that holds the archive, and the file's
    // index in it. mountArchive takes a name, so the server loop is written out here.
    ASSERT_EQ(adxf_LoadPartitionByIndex(1, 0, 1, info.data(), uint32_t(info.size() * 4), table.data(), ADXF_SECTOR), 0);
    int st = ADXF_LOAD_LOADING;
    for (int i = 0; i < 100 && st == ADXF_LOAD_LOADING; i++) {
        sndKitServer();
        st = adxf_GetPtStat(1);
    }
    ASSERT_EQ(st, ADXF_LOAD_COMPLETE);
    const AfsPartitionInfo* pi = adxf_GetPtInfo(1);
    EXPECT_STREQ(pi->name, "outer.afs");
    EXPECT_EQ(pi->baseSector, uint32_t(innerStart));
    char name[256];
    int32_t start = 0, count = 0;
    ASSERT_EQ(adxf_GetFileRange(1, 1, name, nullptr, &start, &count), 0);
    EXPECT_STREQ(name, "outer.afs");
    // With the inner archive at sector 3 this is 5: starts are counted from the beginning of
    // outer.afs, not from the inner archive.
    EXPECT_EQ(start, innerStart + 1 + 1) << "the inner table's sector, then file 0's one sector";
    EXPECT_EQ(count, 3);
    for (int i = 0; i < 3; i++) {
        PackBytes got = readWhole(1, i);
        ASSERT_GE(got.size(), inner[i].size()) << i;
        EXPECT_TRUE(std::equal(inner[i].begin(), inner[i].end(), got.begin())) << i;
    }
    // A host file that does not exist opens nothing.
    EXPECT_EQ(adxf_LoadPartitionByIndex(2, 0, 3, info.data(), uint32_t(info.size() * 4), table.data(), ADXF_SECTOR), -1);
    EXPECT_STREQ(adxf_LastError(), "E9040804:can't open file.(load partition)");
    EXPECT_EQ(adxf_LoadPartitionByIndex(2, 9, 0, info.data(), uint32_t(info.size() * 4), table.data(), ADXF_SECTOR), -1);
    EXPECT_STREQ(adxf_LastError(), "E9040804:can't open file.(load partition)");
}

// A stop whose stream has not come to rest is settled by the server step
// once the stream is idle: the final count taken, the target let go.
TEST(ArchiveReader, PendingStopSettlesInTheServerStep) {
    c9ResetWithData();
    c9WriteData("p.afs", packAfs(patternFiles({8192})));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "p.afs", 1), ADXF_LOAD_COMPLETE);
    ADXF h = adxf_OpenByIndex(0, 0);
    ASSERT_NE(h, nullptr);
    uint8_t buf[4 * ADXF_SECTOR];
    // A stream that has finished but not come back to idle keeps the stop waiting.
    ASSERT_EQ(adxf_ReadNw32(h, 2, buf), 2);
    // The fields are set by hand because adxf_Stop would act on the stream as well. This gives a
    // handle marked as stopped while its stream still has a transfer to finish.
    h->stat = ADXF_STAT_STOP;
    h->stopPending = 1;
    sndKitServer();
    ASSERT_EQ(hostStmStatus(h->stm), HOST_STM_COMPLETE);
    EXPECT_EQ(h->stopPending, 1);
    // The target must stay set while the stream is not idle, since the stop has not been settled
    // yet.
    EXPECT_EQ(h->target, buf);
    // Idle: the final count (two sectors moved since position 0), the target let go.
    hostStmStop(h->stm);
    sndKitServer();
    EXPECT_EQ(h->stopPending, 0);
    EXPECT_EQ(h->target, nullptr);
    EXPECT_EQ(h->trSct, 2u);
    EXPECT_EQ(h->stat, ADXF_STAT_STOP);
    adxf_Close(h);
}

TEST(ArchiveReader, FailedReadsEndInError) {
    c9ResetWithData();
    c9WriteData("r.afs", packAfs(patternFiles({4096})));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "r.afs", 1), ADXF_LOAD_COMPLETE);
    ADXF h = adxf_OpenByIndex(0, 0);
    ASSERT_NE(h, nullptr);
    uint8_t buf[2 * ADXF_SECTOR];
    hostStmFaults.readFailures = 1;
    // The read is still accepted with its full count; the injected failure shows in the state
    // after the server step.
    EXPECT_EQ(adxf_ReadNw32(h, 2, buf), 2);
    sndKitServer();
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_ERROR);
    // The file has just two sectors, so getting 2 again also shows that the failed read did not
    // move the position; otherwise the count would be cut short.
    EXPECT_EQ(adxf_ReadNw32(h, 2, buf), 2) << "a failed handle may read again";
    sndKitServer();
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_READEND);
    adxf_Close(h);

    // The table read failing ends the load.
    hostStmFaults.readFailures = 1;
    EXPECT_EQ(mountArchive(m, 0, "r.afs", 1), ADXF_LOAD_ERROR);
}

TEST(SectorStream, NamesFoldCaseAndBackslashesAndStayInTheFolder) {
    c9ResetWithData();
    std::string sub = c9DataDir() + "/Sub";
    mkdir(sub.c_str(), 0700);
    c9WriteData("Sub/MixedCase.AFS", packAfs(patternFiles({10})));
    // This file really exists beside the data folder, so the refusals of the outside paths come
    // from the path and not from a missing file.
    c9WriteData("../outside.afs", packAfs(patternFiles({10})));
    // The refused names cover a missing file, climbing out directly and by way of a subfolder, an
    // absolute path, an empty name, and a folder in place of a file.
    struct Case {
        const char* name;
        bool opens;
    } cases[] = {
        {"Sub/MixedCase.AFS", true}, {"sub\\mixedcase.afs", true}, {".\\SUB\\MIXEDCASE.afs", true},
        {"sub/other.afs", false},    {"../outside.afs", false},    {"sub/../../outside.afs", false},
        {"/etc/passwd", false},      {"", false},                  {"sub", false},
    };
    for (const Case& c : cases) {
        ADXF h = adxf_OpenByName(c.name, 0);
        EXPECT_EQ(h != nullptr, c.opens) << c.name;
        if (h) {
            // Opened by name, the archive is a plain file: one sector of table and one for the 10
            // bytes make 2.
            EXPECT_EQ(adxf_GetFsizeSct(h), 2);
            adxf_Close(h);
        }
    }
}

// The worker stays awake a moment after a read, then sleeps: a request made
// at once and one made long after are both served.
TEST(SectorStream, WorkerServesRequestsWhetherAwakeOrAsleep) {
    c9ResetWithData();
    hostStmBackendSelect(HOST_STM_THREAD);
    auto files = patternFiles({5000, 70000});
    c9WriteData("t.afs", packAfs(files));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "t.afs", 2), ADXF_LOAD_COMPLETE);
    // A pause of 0 makes the request while the worker may still be awake, and 20000 microseconds
    // give it time to fall asleep. The mix covers both, in both orders.
    const uint32_t kPausesUs[] = {0, 0, 20000, 0, 20000};
    for (size_t i = 0; i < std::size(kPausesUs); i++) {
        hostSleepUs(kPausesUs[i]);
        int flid = static_cast<int>(i % 2);
        // Reads fill whole sectors, so the buffer needs room past the file's end: 70000 bytes take
        // 35 sectors, or 71680 bytes. The extra sector covers that for both files.
        PackBytes buf(files[static_cast<size_t>(flid)].size() + ADXF_SECTOR);
        ADXF h = adxf_OpenByIndex(0, flid);
        ASSERT_NE(h, nullptr);
        int32_t sectors = adxf_GetFsizeSct(h);
        ASSERT_EQ(adxf_ReadNw32(h, sectors, buf.data()), sectors);
        // The wait ends after 50000 pauses of 100 microseconds, about five seconds; a request that
        // was never served then fails the state check below.
        for (int wait = 0; wait < 50000 && adxf_GetStat(h) == ADXF_STAT_READING; wait++) {
            sndKitServer();
            hostSleepUs(100);
        }
        EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_READEND) << "request " << i;
        // Cuts off the padding so that the vectors can be compared whole.
        buf.resize(files[static_cast<size_t>(flid)].size());
        EXPECT_EQ(buf, files[static_cast<size_t>(flid)]) << "request " << i;
        adxf_Close(h);
    }
    hostStmShutdown();
}

TEST(SectorStream, WorkerThreadReadsTheSameBytes) {
    c9ResetWithData();
    hostStmBackendSelect(HOST_STM_THREAD);
    // 3 << 20 bytes are exactly 1536 sectors, so the buffer needs no room for padding and can be
    // compared without cutting.
    auto files = patternFiles({3 << 20, 5000});
    c9WriteData("t.afs", packAfs(files));
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "t.afs", 2), ADXF_LOAD_COMPLETE);
    PackBytes buf(static_cast<size_t>(3 << 20));
    ADXF h = adxf_OpenByIndex(0, 0);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(adxf_ReadNw32(h, 1536, buf.data()), 1536);
    while (adxf_GetStat(h) == ADXF_STAT_READING) {
        sndKitServer();
        hostSleepUs(100);
    }
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_READEND);
    EXPECT_EQ(buf, files[0]);
    // A stop in the middle of a read leaves the handle stopped and reusable.
    adxf_Seek(h, 0, 0);
    ASSERT_EQ(adxf_ReadNw32(h, 1536, buf.data()), 1536);
    adxf_Stop(h);
    EXPECT_EQ(adxf_GetStat(h), ADXF_STAT_STOP);
    adxf_Close(h);
    hostStmShutdown();
}

TEST(ArchiveReader, DataStartsAtTheSectorOfFileZero) {
    c9ResetWithData();
    auto files = patternFiles({100, 3000});
    c9WriteData("gap.afs", packAfs(files, 4));  // sectors 1 to 3 are unused
    Mount m;
    ASSERT_EQ(mountArchive(m, 0, "gap.afs", 2), ADXF_LOAD_COMPLETE);
    // The start is taken from file 0's entry. Working it out from the length of the table would
    // give sector 1 and place both files three sectors too early.
    EXPECT_EQ(adxf_GetPtInfo(0)->firstSector, 4u);
    int32_t start, count;
    ASSERT_EQ(adxf_GetFileRange(0, 1, nullptr, nullptr, &start, &count), 0);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(count, 2);
    PackBytes got = readWhole(0, 1);
    ASSERT_GE(got.size(), files[1].size());
    EXPECT_TRUE(std::equal(files[1].begin(), files[1].end(), got.begin()));
}
