/*
 * Drives the preloader one frame at a time against a packed archive of patterned files, then
 * compares its buffers with the source bytes. The archive has to be written, the queue initialised
 * and the mount finished before sysPreloadStart. From there a frame is sysPreloadStep followed by
 * sndKitServer and fileQueueStep, repeated until the step returns 0.
 */
#include "runtime/memory.h"
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/file.h"
#include "runtime/preload.h"
#include "support/archive.h"

namespace {

// Volume 1 with the eleven resident files in place (indexes 0x2327 to 0x2334);
// skip leaves one of them out (size 0).
std::vector<PackBytes> residentArchive(int skip) {
    std::vector<PackBytes> files(0x2335);
    for (int i = 0; i < PRELOAD_FILES; i++) {
        uint32_t index = fileIdIndex(sysPreloadEntry(i)->fileId);
        // Lengths grow from 100 bytes for entry 0 to 7100 for entry 10, so the entries differ in
        // size as well as content.
        if (i != skip) files[index] = c9Pattern(100 + 700 * i, index);
    }
    return files;
}

void bootFiles(int skip) {
    c9ResetWithData();
    auto files = residentArchive(skip);
    c9WriteData("0_text.afs", packAfs(files));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
}

}  // namespace

TEST(Preloader, LoadsTheElevenFilesInTableOrder) {
    c9Reset();
    memInit();
    EXPECT_EQ(sysPreloadStep(), 0) << "never started";
    bootFiles(-1);
    auto files = residentArchive(-1);
    sysPreloadStart();
    std::vector<int> results;
    // The bound stops a load that never finishes from hanging the test; the check for a final 0
    // then fails.
    for (int frame = 0; frame < 200; frame++) {
        int r = sysPreloadStep();
        results.push_back(r);
        if (r == 0) break;
        sndKitServer();
        fileQueueStep();
    }
    ASSERT_EQ(results.back(), 0);
    // Each file: queued (2), still out while the read runs (2), arrived (1);
    // the last arrival ends with 0.
    std::vector<int> want;
    for (int i = 0; i < PRELOAD_FILES; i++) want.insert(want.end(), {2, 2, i + 1 < PRELOAD_FILES ? 1 : 0});
    EXPECT_EQ(results, want);
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        const PackBytes& f = files[fileIdIndex(e->fileId)];
        ASSERT_NE(sysPreloadGetBuffer(i), nullptr) << e->name;
        // Sizes round up to whole 2048-byte units: 100 bytes become 2048, 7100 become 8192.
        EXPECT_EQ(e->size, (f.size() + 2047) / 2048 * 2048) << e->name;
        EXPECT_EQ(std::memcmp(sysPreloadGetBuffer(i), f.data(), f.size()), 0) << e->name;
        EXPECT_EQ(e->done, 1u);
    }
    EXPECT_EQ(sysPreloadStep(), 0);
    EXPECT_EQ(sysPreloadGetBuffer(11), nullptr);
}

TEST(Preloader, AMissingFileLeavesNoBufferAndTheRestStillLoad) {
    bootFiles(3);
    sysPreloadStart();
    int frames = 0;
    // Running out of frames leaves the counter at 201, which fails the check below.
    while (sysPreloadStep() != 0 && frames++ < 200) {
        sndKitServer();
        fileQueueStep();
    }
    EXPECT_LT(frames, 200);
    for (int i = 0; i < PRELOAD_FILES; i++)
        EXPECT_EQ(sysPreloadGetBuffer(i) == nullptr, i == 3) << sysPreloadEntry(i)->name;
}
