/*
 * Runs the file queue and the archive mounts against small archives written to a temporary data
 * folder, on a host file layer that can be told to fail. A test writes its archives, mounts them,
 * queues requests and then alternates queue steps with the stream server, either by hand or
 * through c9RunQueue. Completion routines copy what they are given into gSeen, and the checks read
 * it afterwards. The mount tests look at which archives were opened, in which order, and at the
 * messages a failure leaves in hostRecord.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/system.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/settings.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/archive.h"

namespace {

// What the completion routines saw, in order.
struct Seen {
    FileId id;
    int32_t error;
    uint32_t size;
    PackBytes data;
    uint8_t caller[FILE_CALLER_DATA];
};
std::vector<Seen> gSeen;

// Copies the bytes out, so the checks still have them after the queue has reused its record and
// the data is freed. Null data leaves the vector empty. Used directly, without the free, where a
// test expects no completion to run.
void record(FileDone* d) {
    Seen s{d->fileId, d->error, d->dataSize, {}, {}};
    if (d->data) s.data.assign(static_cast<uint8_t*>(d->data), static_cast<uint8_t*>(d->data) + d->dataSize);
    std::memcpy(s.caller, d->caller, FILE_CALLER_DATA);
    gSeen.push_back(s);
}
// Takes the data over, as a real owner does.
void recordAndFree(FileDone* d) {
    // The copy has to come before the free, since it reads through d->data.
    record(d);
    memFreeIfSet(d->data);
}

// Volume 1 ("0_text.afs") holds the test files.
std::vector<PackBytes> gFiles;
// Keeps the unpadded contents in gFiles too, because a raw read returns whole sectors and the
// tests compare only the real bytes.
void writeTextArchive(const std::vector<PackBytes>& files) {
    gFiles = files;
    c9WriteData("0_text.afs", packAfs(files));
}
// An ASSERT in a helper leaves only the helper, so after a failed mount the test itself carries on
// and its own checks fail as well.
void mountTextArchive() {
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
}

// The upper 16 bits of a file id select the volume and the lower 16 the file in it, so T(2) is
// 0x10002.
constexpr FileId T(uint32_t index) { return 0x10000 | index; }

void freshStart() {
    c9ResetWithData();
    // gSeen is global and would otherwise carry completions over from the test before.
    gSeen.clear();
    fileQueueInit(5);
}

}  // namespace

TEST(FileRequests, UrgentRequestsGoFirstWithoutInterruptingTheActiveOne) {
    freshStart();
    writeTextArchive({c9Pattern(10, 0), c9Pattern(10, 1), c9Pattern(10, 2), c9Pattern(10, 3), c9Pattern(10, 4)});
    mountTextArchive();
    for (FileId id : {T(0), T(1)}) ASSERT_EQ(fileRequestFlags(id, recordAndFree, nullptr, 0, FILE_RAW), 1);
    ASSERT_EQ(fileRequestFlags(T(2), recordAndFree, nullptr, 0, FILE_RAW | FILE_URGENT), 1);
    ASSERT_EQ(fileRequestFlags(T(3), recordAndFree, nullptr, 0, FILE_RAW | FILE_URGENT), 1);
    fileQueueStep();  // T(2) becomes active and starts
    // T(4) arrives while T(2) is active and T(3) still waits. Urgent requests keep their arrival
    // order among themselves, so it goes behind T(3) but ahead of T(0) and T(1), which were queued
    // long before.
    ASSERT_EQ(fileRequestFlags(T(4), recordAndFree, nullptr, 0, FILE_RAW | FILE_URGENT), 1);
    c9RunQueue();
    std::vector<FileId> order;
    for (const Seen& s : gSeen) order.push_back(s.id);
    EXPECT_EQ(order, (std::vector<FileId>{T(2), T(3), T(4), T(0), T(1)}));
}

TEST(FileRequests, DataSizesFollowTheStoredBlockMethod) {
    freshStart();
    PackBytes plain = c9Pattern(70000, 9);
    PackBytes zipped = packBlock(plain, 1);
    PackBytes stored = packBlock(plain, 0);
    PackBytes storedOther = packBlock(c9Pattern(3000, 4), 7);
    writeTextArchive({zipped, stored, storedOther, c9Pattern(3000, 5)});
    mountTextArchive();
    fileRequestSimple(T(0), recordAndFree, nullptr, 0);
    fileRequestSimple(T(1), recordAndFree, nullptr, 0);
    fileRequestSimple(T(2), recordAndFree, nullptr, 0);
    // File 3 is plain bytes without a block header, so it has to be requested raw; the other three
    // pass through unpacking.
    fileRequestFlags(T(3), recordAndFree, nullptr, 0, FILE_RAW);
    c9RunQueue();
    ASSERT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(gSeen[0].error, FILE_OK);
    EXPECT_EQ(gSeen[0].data, plain) << "a compressed file delivers its unpacked bytes";
    EXPECT_EQ(gSeen[1].data, plain) << "a stored file delivers its stored bytes";
    EXPECT_EQ(gSeen[2].size, 3000u) << "any method other than 1 is copied";
    EXPECT_EQ(gSeen[3].size, 4096u) << "a raw request delivers the whole sectors read";
    // Only the first 3000 bytes are compared. The remaining 1096 of the two 2048-byte sectors are
    // padding, which the reported size includes.
    EXPECT_TRUE(std::equal(gFiles[3].begin(), gFiles[3].end(), gSeen[3].data.begin()));
    EXPECT_EQ(fileGetSize(T(3)), 4096u);
    EXPECT_EQ(fileGetSize(T(9)), 0u) << "no such file";
}

TEST(FileRequests, CallerDataReachesTheCompletionWhole) {
    freshStart();
    writeTextArchive({c9Pattern(100, 0)});
    mountTextArchive();
    uint8_t mine[FILE_CALLER_DATA];
    // Each byte gets its own value, so a shifted or shortened copy does not compare equal.
    for (int i = 0; i < FILE_CALLER_DATA; i++) mine[i] = static_cast<uint8_t>(0xa0 + i);
    fileRequestFlags(T(0), recordAndFree, mine, sizeof mine, FILE_RAW);
    // The length has to be cut to FILE_CALLER_DATA before copying: mine is no longer than that, so
    // using 200 would read past it as well as write past the record's field.
    fileRequestFlags(T(0), recordAndFree, mine, 200, FILE_RAW);  // longer than the record holds
    fileRequestFlags(T(0), recordAndFree, nullptr, 0, FILE_RAW);
    c9RunQueue();
    ASSERT_EQ(gSeen.size(), 3u);
    EXPECT_EQ(std::memcmp(gSeen[0].caller, mine, sizeof mine), 0);
    EXPECT_EQ(std::memcmp(gSeen[1].caller, mine, sizeof mine), 0);
    // A request without caller data must deliver zeros, not bytes left over from an earlier
    // request.
    uint8_t zeros[FILE_CALLER_DATA] = {};
    EXPECT_EQ(std::memcmp(gSeen[2].caller, zeros, sizeof zeros), 0);
    EXPECT_EQ(gSeen[0].id, T(0));
}

TEST(FileRequests, QueueIdlesOnlyAfterTheCompletionFrame) {
    freshStart();
    writeTextArchive({c9Pattern(100, 0)});
    mountTextArchive();
    EXPECT_EQ(fileQueuesIdle(), 1);
    fileRequestFlags(T(0), recordAndFree, nullptr, 0, FILE_RAW);
    EXPECT_EQ(fileQueuesIdle(), 0);
    // The answer is inverted: 0 means the id is still queued or active, 1 that the queue no longer
    // holds it.
    EXPECT_EQ(fileIdNotQueued(T(0)), 0);
    EXPECT_EQ(fileIdNotQueued(T(1)), 1);
    fileQueueStep();  // active, read started
    EXPECT_EQ(fileQueuesIdle(), 0);
    sndKitServer();
    // The server call has moved the read along, yet nothing is delivered. Completions run from
    // fileQueueStep, so a caller that stops stepping the queue gets no data however long the read
    // has been finished.
    EXPECT_TRUE(gSeen.empty());
    fileQueueStep();  // the end of the read is seen: completion
    EXPECT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(fileQueuesIdle(), 1);
    EXPECT_EQ(fileIdNotQueued(T(0)), 1);
}

TEST(FileRequests, CancelCallsNothingAndFreesTheRecords) {
    freshStart();
    writeTextArchive({c9Pattern(100, 0), c9Pattern(100, 1)});
    mountTextArchive();
    fileRequestSimple(T(0), record, nullptr, 0);
    fileRequestSimple(T(1), record, nullptr, 0);
    EXPECT_EQ(fileCancel(T(1)), 1) << "pending";
    fileQueueStep();  // T(0) active
    // A second request for the id that is already active, so one cancel has to find it in both
    // places.
    fileRequestFlags(T(0), record, nullptr, 0, FILE_RAW);
    EXPECT_EQ(fileCancel(T(0)), 1) << "one active and one pending";
    // The two halves of the cancel end at different times. The pending request is dropped at once,
    // while the active one, whose read is under way, keeps its place until the queue steps again.
    EXPECT_EQ(fileIdNotQueued(T(0)), 0) << "the active one ends at its next step";
    c9RunQueue();
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(fileQueuesIdle(), 1);
    EXPECT_EQ(fileCancel(T(0)), 0);

    // Five requests over two ids; one step makes the first active, so the cancel meets one active
    // and four pending requests.
    for (int i = 0; i < 5; i++) fileRequestSimple(T(i % 2), record, nullptr, 0);
    fileQueueStep();
    fileCancelAll();
    c9RunQueue();
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(fileQueuesIdle(), 1);
}

// A read buffer that cannot be had yet keeps the request at its start step:
// it is tried again at every queue step and loads once memory is there.
int gAllocRefusals;
// Has the signature of fileBufferAlloc and stands in for it: refuses gAllocRefusals times, then
// passes calls on to the real allocator.
void* refusingAlloc(int heap, size_t align, size_t size) {
    if (gAllocRefusals > 0) {
        gAllocRefusals--;
        return nullptr;
    }
    return memMemalignInHeap(heap, align, size);
}

TEST(FileRequests, FailedAllocationWaitsAtTheStartStep) {
    freshStart();
    writeTextArchive({c9Pattern(5000, 3), c9Pattern(10, 4)});
    mountTextArchive();
    gAllocRefusals = 3;
    fileBufferAlloc = refusingAlloc;
    fileRequestFlags(T(0), recordAndFree, nullptr, 0, FILE_RAW);
    fileRequestFlags(T(1), recordAndFree, nullptr, 0, FILE_RAW);
    for (int i = 0; i < 3; i++) {
        fileQueueStep();
        // The server runs as well, so the missing completion comes from the refused buffer and not
        // from a read that nobody served.
        sndKitServer();
        EXPECT_TRUE(gSeen.empty()) << "step " << i << ": nothing ends while memory is short";
        EXPECT_EQ(fileIdNotQueued(T(0)), 0);
    }
    // Three steps used exactly three refusals. T(1), queued behind, asked for no memory meanwhile,
    // and so the two files still arrive in order.
    EXPECT_EQ(gAllocRefusals, 0) << "one try per step";
    c9RunQueue();
    // Restored before the ASSERT below, which could leave the test and hand the refusing allocator
    // to the next one.
    fileBufferAlloc = memMemalignInHeap;
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].id, T(0));
    EXPECT_EQ(gSeen[0].error, FILE_OK);
    EXPECT_TRUE(std::equal(gFiles[0].begin(), gFiles[0].end(), gSeen[0].data.begin()));
    EXPECT_EQ(gSeen[1].error, FILE_OK);
}

// Cancelling the active request frees the read buffer it allocated, but not
// one its caller handed in.
TEST(FileRequests, CancelledActiveRequestFreesItsOwnReadBuffer) {
    freshStart();
    writeTextArchive({c9Pattern(9000, 3)});
    mountTextArchive();
    // Adds up the live blocks of every heap, so the count does not depend on which heap the read
    // buffer comes from.
    auto live = [] {
        uint32_t n = 0;
        for (int h = 0; h < memHeapCount(); h++) n += memGetHeapLiveCount(h);
        return n;
    };
    // Taken after the mount, so blocks the mount holds are part of the baseline and only the
    // request's buffer shows as a difference.
    const uint32_t before = live();
    fileRequestFlags(T(0), recordAndFree, nullptr, 0, FILE_RAW);
    fileQueueStep();  // active, reading into its own buffer
    EXPECT_EQ(live(), before + 1);
    EXPECT_EQ(fileCancel(T(0)), 1);
    c9RunQueue();
    EXPECT_TRUE(gSeen.empty());
    EXPECT_EQ(live(), before) << "the request's read buffer is freed";

    // 9000 bytes take five sectors of 2048, 10240 bytes. A buffer of just the file's size would be
    // too short for the whole sectors read.
    void* own = memAlloc(5 * 2048);
    ASSERT_NE(own, nullptr);
    // A second baseline, now including the caller's block. Had the cancel freed that block, the
    // count would end one lower.
    const uint32_t withOwn = live();
    FileRequestOpts opts{FILE_RAW, own, nullptr, 1, 1};
    ASSERT_EQ(fileRequest(T(0), recordAndFree, nullptr, 0, &opts), 1);
    fileQueueStep();
    EXPECT_EQ(fileCancel(T(0)), 1);
    c9RunQueue();
    EXPECT_EQ(live(), withOwn) << "the caller's buffer stays";
    memFree(own);
}

TEST(FileRequests, FullPoolRefusesInsteadOfCrashing) {
    freshStart();
    // The same id each time: duplicates are not merged, and each request takes a record of its
    // own.
    for (int i = 0; i < FILE_REQUESTS; i++) ASSERT_EQ(fileRequestSimple(T(0), record, nullptr, 0), 1) << i;
    EXPECT_EQ(fileRequestSimple(T(0), record, nullptr, 0), 0);
    // The queue is not stepped before the next request, so cancelling pending requests has to
    // return their records at once.
    fileCancelAll();
    EXPECT_EQ(fileRequestSimple(T(0), record, nullptr, 0), 1) << "records come back";
}

TEST(FileRequests, FailuresEndTheRequestAndTheQueueMovesOn) {
    freshStart();
    PackBytes good = c9Pattern(5000, 3);
    // The block is cut to half its length while its header still states the full stored size,
    // which makes the unpacking fail and not the read.
    PackBytes damaged = packBlock(c9Pattern(9000, 1), 1);
    damaged.resize(damaged.size() / 2);  // the stream is cut short
    writeTextArchive({good, PackBytes{}, damaged});
    mountTextArchive();
    struct Case {
        const char* what;
        FileId id;
        int readFailures;
        bool allocFails;
        int32_t error;
    } cases[] = {
        {"no such file", T(7), 0, false, FILE_ERR_OPEN},
        {"unmounted volume", 0x40000, 0, false, FILE_ERR_OPEN},
        {"zero sectors", T(1), 0, false, FILE_ERR_EMPTY},
        {"one failed read is retried", T(0), 1, false, FILE_OK},
        {"reads that keep failing (first try and two restarts)", T(0), 3, false, FILE_ERR_READ},
        {"damaged block", T(2), 0, false, FILE_ERR_UNPACK},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        // The faults are used up as reads fail. Three cover the first try and both restarts of the
        // first request, which leaves none for the request queued behind it.
        hostStmFaults.readFailures = c.readFailures;
        if (c.allocFails) fileBufferAlloc = [](int, size_t, size_t) -> void* { return nullptr; };
        // Only the damaged block is requested for unpacking. A raw request would deliver its bytes
        // without looking at them and end with FILE_OK.
        fileRequestFlags(c.id, recordAndFree, nullptr, 0, c.id == T(2) ? 0u : uint32_t{FILE_RAW});
        // A sound file queued behind each failure shows that the queue goes on to the next
        // request.
        fileRequestFlags(T(0), recordAndFree, nullptr, 0, FILE_RAW);
        int frames = c9RunQueue();
        // Hook and faults are put back before the checks, because an ASSERT that fails would leave
        // them set for later tests.
        fileBufferAlloc = memMemalignInHeap;
        hostStmFaults.readFailures = 0;
        EXPECT_LT(frames, 1000) << c.what << ": the queue stalled";
        ASSERT_EQ(gSeen.size(), 2u) << c.what;
        EXPECT_EQ(gSeen[0].error, c.error) << c.what;
        if (c.error != FILE_OK) {
            EXPECT_TRUE(gSeen[0].data.empty()) << c.what;
            EXPECT_EQ(gSeen[0].size, 0u) << c.what;
        }
        if (!c.allocFails) {
            EXPECT_EQ(gSeen[1].error, FILE_OK) << c.what << ": the next request still loads";
        }
    }
}

TEST(StoredBlocks, DamagedHeadersAndStreamsAreRefused) {
    c9Reset();
    memInit();
    PackBytes plain = c9Pattern(5000, 2);
    PackBytes good = packBlock(plain, 1);
    // Edits a copy, so each case differs from the good block only in the one thing it names.
    auto with = [&](auto edit) {
        PackBytes b = good;
        edit(b);
        return b;
    };
    // The header is 32 bytes, with the stored size at offset 4 and the unpacked size at 8. Writing
    // b.size() at 4 claims 32 bytes more than follow the header, so that case is refused.
    auto put32 = [](PackBytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    struct Case {
        const char* what;
        PackBytes block;
        int32_t error;
        uint32_t size;
    } cases[] = {
        {"whole", good, FILE_OK, 5000},
        {"shorter than its header", PackBytes(31, 0), FILE_ERR_UNPACK, 0},
        {"stored size past the bytes read", with([&](PackBytes& b) { put32(b, 4, static_cast<uint32_t>(b.size())); }),
         FILE_ERR_UNPACK, 0},
        {"unpacked size too small", with([&](PackBytes& b) { put32(b, 8, 4999); }), FILE_ERR_UNPACK, 0},
        {"unpacked size too large", with([&](PackBytes& b) { put32(b, 8, 5001); }), FILE_ERR_UNPACK, 0},
        {"stream without its end",
         with([&](PackBytes& b) {
             // The stored size is corrected to match the shorter block. The header then agrees
             // with the length, and only the missing end of the stream is left to be noticed.
             b.resize(b.size() - 4);
             put32(b, 4, static_cast<uint32_t>(b.size() - 32));
         }),
         FILE_ERR_UNPACK, 0},
        {"garbage stream", with([&](PackBytes& b) { std::memset(b.data() + 32, 0x5a, b.size() - 32); }), FILE_ERR_UNPACK,
         0},
        {"empty stored block", packBlock({}, 0), FILE_OK, 0},
        {"empty compressed block", packBlock({}, 1), FILE_OK, 0},
        {"one stored byte", packBlock(PackBytes(plain.begin(), plain.begin() + 1), 0), FILE_OK, 1},
        {"one compressed byte", packBlock(PackBytes(plain.begin(), plain.begin() + 1), 1), FILE_OK, 1},
        {"stored block with slack after it", with([&](PackBytes& b) { b.resize(b.size() + 100); }), FILE_OK, 5000},
    };
    // Too few bytes are refused but too many are accepted, since a read delivers whole sectors and
    // so usually leaves slack behind the block.
    for (const Case& c : cases) {
        // Neither start value is a possible answer, so the checks show that a failing call writes
        // null and 0 instead of leaving the outputs alone.
        void* out = reinterpret_cast<void*>(1);
        uint32_t size = 77;
        EXPECT_EQ(fileUnpackBlock(c.block.data(), static_cast<uint32_t>(c.block.size()), 1, &out, &size), c.error)
            << c.what;
        EXPECT_EQ(size, c.size) << c.what;
        if (c.error == FILE_OK && c.size) {
            EXPECT_EQ(std::memcmp(out, plain.data(), size), 0) << c.what;
        }
        if (c.error != FILE_OK) {
            EXPECT_EQ(out, nullptr) << c.what;
        }
        // Empty blocks succeed with size 0 and their pointer is not compared, but it must have
        // been replaced all the same: the start value 1 is no block that could be freed.
        memFreeIfSet(out);
    }
}

TEST(LanguageArchives, MountOrderAndLanguageChoice) {
    freshStart();
    for (const char* name : {"0_sound.afs", "0_text.afs", "e_sound.afs", "e_text.afs"})
        c9WriteData(name, packAfs({c9Pattern(10, static_cast<uint32_t>(name[2]))}));
    pcSetDataFolder(c9DataDir().c_str());
    // Cleared just before the start, so the list holds only what the start opens.
    hostStmRecord.openedCount = 0;
    fileSystemStart();
    std::vector<std::string> opened(hostStmRecord.opened, hostStmRecord.opened + hostStmRecord.openedCount);
    EXPECT_EQ(opened, (std::vector<std::string>{"0_sound.afs", "e_sound.afs", "0_text.afs", "e_text.afs"}));
    // Volume numbers do not follow the order of opening. Both sound archives are opened first, but
    // the 0_ pair has volumes 0 and 1 and the e_ pair 2 and 3, so e_sound is opened second and is
    // volume 2.
    const char* want[] = {"0_sound.afs", "0_text.afs", "e_sound.afs", "e_text.afs"};
    for (int p = 0; p < 4; p++) {
        ASSERT_NE(adxf_GetPtInfo(p), nullptr) << p;
        EXPECT_STREQ(adxf_GetPtInfo(p)->name, want[p]) << "partition " << p;
        // Ten bytes are reported as one whole sector of 2048.
        EXPECT_EQ(fileGetSize(static_cast<FileId>(p) << 16), 2048u) << "volume " << p;
    }

    // A language that is not installed falls back to the locale's (English).
    hostStmRecord.openedCount = 0;
    ASSERT_EQ(fileMountLangArchive(0, 2, 1), 1);
    EXPECT_EQ(fileMountWait(), 1);
    EXPECT_STREQ(hostStmRecord.opened[0], "e_text.afs");

    // Slots past the table (no language installed answers slot 10) start nothing.
    for (int slot : {7, 10, -1}) EXPECT_EQ(fileMountLangArchive(0, slot, 0), 0) << slot;
    EXPECT_EQ(fileMountLangArchive(0, 0, 2), 0) << "no third kind";
    // The poll answers 1 because no mount is in progress: the refused calls left nothing behind to
    // wait for.
    EXPECT_EQ(fileMountPoll(), 1);
}

// The locale fallback covers slots 1 to 5 only: the last slot (6) is
// mounted as asked even when its language is not installed.
TEST(LanguageArchives, FallbackStopsBeforeTheLastSlot) {
    freshStart();
    // The files for slots 5 and 6 exist, yet pcLangInstalled answers 0 for their languages,
    // numbered one below the slots. It is that answer, not the presence of the file, that sends
    // slot 5 to the English archive.
    for (int slot : {1, 5, 6}) c9WriteData(fileLangArchiveName(slot, 1), packAfs({c9Pattern(10, 0)}));
    ASSERT_EQ(pcLangInstalled(4), 0);
    ASSERT_EQ(pcLangInstalled(5), 0);
    struct Case {
        int slot;
        const char* opened;
    } cases[] = {{5, "e_text.afs"}, {6, "j_text.afs"}};
    for (const Case& c : cases) {
        // Reset for each case, so opened[0] is the archive of this mount.
        hostStmRecord.openedCount = 0;
        ASSERT_EQ(fileMountLangArchive(0, c.slot, 1), 1) << c.slot;
        EXPECT_EQ(fileMountWait(), 1) << c.slot;
        EXPECT_STREQ(hostStmRecord.opened[0], c.opened) << c.slot;
    }
}

// An archive that will not mount at start-up ends the start on the fatal
// path, its name in the message.
TEST(LanguageArchives, StartStopsWhenAnArchiveWillNotMount) {
    struct Case {
        const char* broken;
        const char* text;
    } cases[] = {
        {"0_sound.afs", "Can't read file. (0_sound.afs)"},
        {"e_text.afs", "Can't read file. (e_text.afs)"},
    };
    // The two broken archives are the first and the last that the start mounts, so the failure is
    // seen both with nothing mounted and with three archives already in place.
    for (const Case& c : cases) {
        freshStart();
        for (const char* name : {"0_sound.afs", "0_text.afs", "e_sound.afs", "e_text.afs"})
            c9WriteData(name, packAfs({c9Pattern(10, 0)}));
        PackBytes bad = packAfs({c9Pattern(10, 0)});
        // Spoils the first byte of the format tag; the rest of the archive stays as it was.
        bad[0] = 'X';
        c9WriteData(c.broken, bad);
        pcSetDataFolder(c9DataDir().c_str());
        EXPECT_ANY_THROW(fileSystemStart()) << c.broken;
        // The folder setting outlives the test, so it goes back to its usual value before the
        // checks.
        pcSetDataFolder("dat/");
        EXPECT_STREQ(hostRecord.lastBoxText, c.text);
        EXPECT_STREQ(hostRecord.lastBoxCaption, "Fatal error");
    }
}

TEST(LanguageArchives, FailedMountsEndTheWait) {
    freshStart();
    // e_text.afs may hold 304 files; one more must not be mounted.
    c9WriteData("e_text.afs", packAfs(std::vector<PackBytes>(305)));
    PackBytes bad = packAfs({c9Pattern(10, 0)});
    bad[1] = 'X';
    c9WriteData("0_sound.afs", bad);
    std::remove((c9DataDir() + "/0_text.afs").c_str());
    struct Case {
        int slot, kind;
    } cases[] = {{1, 1}, {0, 0}, {0, 1} /* missing */};
    for (const Case& c : cases) {
        // The request itself is accepted in each case. The failure appears only as the 0 from the
        // wait, and the poll's 1 afterwards means finished, not mounted.
        ASSERT_EQ(fileMountLangArchive(0, c.slot, c.kind), 1);
        EXPECT_EQ(fileMountWait(), 0) << c.slot << "/" << c.kind;
        EXPECT_EQ(fileMountPoll(), 1);
    }
    // Volume 3 belongs to the e_ text archive, whose mount was refused, so its files have no size.
    EXPECT_EQ(fileGetSize(0x30000), 0u);
}

TEST(LanguageArchives, EachFailedMountIsOneLineNamingTheArchiveAndWhy) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and fetch the data
        // folder themselves.
        void (*arrange)();
        const char* line;  // what the player reads after the data folder
    };
    const Case cases[] = {
        {"missing", [] { std::remove((c9DataDir() + "/e_text.afs").c_str()); },
         "e_text.afs: E9040804:can't open file.(load partition)"},
        {"not an archive", [] { c9WriteData("e_text.afs", PackBytes(4096, 'x')); },
         "e_text.afs: E0040701:Illigal format(not AFS).(adxf_GetPtStat)"},
        // The same text twice in a row is still this archive's own.
        {"missing again", [] {
             std::remove((c9DataDir() + "/e_text.afs").c_str());
             ASSERT_EQ(fileMountLangArchive(0, 1, 1), 1);
             fileMountWait();
         }, "e_text.afs: E9040804:can't open file.(load partition)"},
        // More files than its row allows: refused by the reader's count check.
        {"too many files", [] { c9WriteData("e_text.afs", packAfs(std::vector<PackBytes>(305))); },
         "e_text.afs: E0040702:Illigal number of file.(adxf_GetPtStat)"},
    };
    for (const Case& c : cases) {
        freshStart();
        pcSetDataFolder(c9DataDir().c_str());
        c.arrange();
        // Read after arrange has run, because one case makes a failing mount of its own there and
        // that message must not be counted.
        const int before = hostRecord.said;
        ASSERT_EQ(fileMountLangArchive(0, 1, 1), 1) << c.what;
        EXPECT_EQ(fileMountWait(), 0) << c.what;
        EXPECT_EQ(hostRecord.said, before + 1) << c.what;
        EXPECT_EQ(std::string(hostRecord.lastSaid), c9DataDir() + "/" + c.line) << c.what;
    }
    // A good archive mounts without a word.
    freshStart();
    pcSetDataFolder(c9DataDir().c_str());
    c9WriteData("e_text.afs", packAfs({c9Pattern(10, 1)}));
    ASSERT_EQ(fileMountLangArchive(0, 1, 1), 1);
    EXPECT_EQ(fileMountWait(), 1);
    EXPECT_EQ(hostRecord.said, 0);
    pcSetDataFolder("dat/");
}

TEST(LanguageArchives, AMissingDataFolderIsSaidOnceNotPerArchive) {
    freshStart();
    const std::string gone = c9TempDir() + "/no-such-data";
    pcSetDataFolder(gone.c_str());
    hostStmSetRoot(pcGetDataFolder());
    // The return value is 1 even though the folder is missing: this check reports the problem but
    // does not stop the start. The mount that follows does.
    EXPECT_EQ(pcDataFolderStart(), 1);
    ASSERT_EQ(hostRecord.said, 1);
    EXPECT_EQ(std::string(hostRecord.lastSaid), "data folder \"" + gone + "/\": no such folder");
    // The first archive's mount then ends the start, with no line of its own.
    EXPECT_ANY_THROW(fileSystemStart());
    // The count stays at 1. Once the folder has been named as the cause, the failing archive adds
    // no second line and appears only in the fatal message box.
    EXPECT_EQ(hostRecord.said, 1) << hostRecord.lastSaid;
    EXPECT_STREQ(hostRecord.lastBoxText, "Can't read file. (0_sound.afs)");
    // A plain file where the folder should be.
    c9WriteData("plain", PackBytes(3, 1));
    pcSetDataFolder((c9DataDir() + "/plain").c_str());
    EXPECT_EQ(pcDataFolderStart(), 1);
    EXPECT_EQ(std::string(hostRecord.lastSaid),
              "data folder \"" + c9DataDir() + "/plain/\": it is not a folder");
    // A folder that is there says nothing, and its archives are named again.
    pcSetDataFolder(c9DataDir().c_str());
    EXPECT_EQ(pcDataFolderStart(), 1);
    // Two lines so far, one for the missing folder and one for the plain file. Finding a good
    // folder also lifts the silence, so the archive failure reported next is the third.
    EXPECT_EQ(hostRecord.said, 2);
    pcReportArchiveFailure("x.afs", "why");
    EXPECT_EQ(hostRecord.said, 3);
    pcSetDataFolder("dat/");
}

TEST(FileRequests, WorkerThreadBackEndDeliversEveryFile) {
    freshStart();
    // Selected before the archive is mounted, so the mount and all the reads go through the worker
    // thread.
    hostStmBackendSelect(HOST_STM_THREAD);
    std::vector<PackBytes> files;
    // Sizes run from 1000 to 352000 bytes, and every second file, the odd ones, is compressed.
    for (uint32_t i = 0; i < 40; i++) files.push_back(packBlock(c9Pattern(1000 + 9000 * i, i), i % 2));
    writeTextArchive(files);
    mountTextArchive();
    // The address of the loop variable is enough, because its bytes are copied into the request.
    // The tags checked below would otherwise not count from 0 to 39.
    for (uint32_t i = 0; i < 40; i++) ASSERT_EQ(fileRequestSimple(T(i), recordAndFree, &i, sizeof i), 1);
    while (!fileQueuesIdle()) {
        sndKitServer();
        fileQueueStep();
        // The pause gives the worker time to read; without it this loop would spin through steps
        // that find nothing finished.
        hostSleepUs(50);
    }
    ASSERT_EQ(gSeen.size(), 40u);
    for (uint32_t i = 0; i < 40; i++) {
        uint32_t tag;
        std::memcpy(&tag, gSeen[i].caller, sizeof tag);
        // The tags come back in request order, so reading on another thread does not let a small
        // file overtake a large one.
        EXPECT_EQ(tag, i);
        EXPECT_EQ(gSeen[i].error, FILE_OK) << i;
        EXPECT_EQ(gSeen[i].data, c9Pattern(1000 + 9000 * i, i)) << "file " << i;
    }
    hostStmShutdown();
}
