// Resource slots: loads into their areas, the once-only slots, reloads, the
// staged set and its commit, files that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/resslot.h"
#include "support/archive.h"

namespace {

// A motion file: 32-byte header (word 1 the payload size), then a payload
// that is a relocatable block with no references and a marker word.
PackBytes motionFile(uint32_t marker, uint32_t claimedPayload = 16) {
    PackBytes f(32 + 16, 0);
    std::memcpy(f.data() + 4, &claimedPayload, 4);
    const uint32_t payload[4] = {0, 8, marker, 0};
    std::memcpy(f.data() + 32, payload, sizeof payload);
    return f;
}

std::vector<uint32_t> hookKinds;

class Slots : public ::testing::Test {
protected:
    void boot(const std::vector<std::pair<uint32_t, PackBytes>>& files) {
        c9ResetWithData();
        std::vector<PackBytes> vol(0x400);
        for (const auto& [index, bytes] : files) vol[index] = bytes;
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        hookKinds.clear();
        resSetLoadHook([](uint32_t kind) { hookKinds.push_back(kind); });
    }
    static uint32_t marker(int slot) {
        uint32_t m;
        std::memcpy(&m, static_cast<uint8_t*>(resSlots[slot].data) + 8, 4);
        return m;
    }
    static void* area(int a) { return reinterpret_cast<void*>(uintptr_t(memGetAreaBase(a))); }
};

TEST_F(Slots, FixedSlotLoadsOnceIntoItsArea) {
    boot({{0x307, motionFile(77)}});
    ASSERT_EQ(resLoad(2), 1);
    EXPECT_EQ(resIsLoaded(2), 0);  // still on its way
    c9RunQueue();
    ASSERT_EQ(resIsLoaded(2), 1);
    EXPECT_EQ(resSlots[2].data, area(9));
    EXPECT_EQ(marker(2), 77u);  // payload moved to the block's start
    EXPECT_EQ(resGetLoadedFileId(2), 0x10307u);
    EXPECT_EQ(hookKinds, std::vector<uint32_t>{2});
    ASSERT_EQ(resLoad(2), 1);  // loaded: nothing is requested again
    EXPECT_EQ(resIsNotQueued(2), 1);
    c9RunQueue();
    EXPECT_EQ(hookKinds.size(), 1u);
}

TEST_F(Slots, OnDemandSlotReloads) {
    boot({{0x200, motionFile(5)}, {0x201, motionFile(6)}});
    EXPECT_EQ(resLoad(4), 0) << "no file id yet";
    resSetFileId(4, 0x10200);
    ASSERT_EQ(resLoad(4), 1);
    c9RunQueue();
    EXPECT_EQ(marker(4), 5u);
    resSetFileId(4, 0x10201);
    ASSERT_EQ(resLoad(4), 1);
    EXPECT_EQ(resIsLoaded(4), 0);  // the old block went first
    c9RunQueue();
    EXPECT_EQ(marker(4), 6u);
    EXPECT_EQ(resSlots[4].data, area(8));
    EXPECT_EQ(hookKinds, (std::vector<uint32_t>{4, 4}));
    resRelease(4);
    EXPECT_EQ(resIsLoaded(4), 0);
    EXPECT_EQ(resGetLoadedFileId(4), 0u);
}

TEST_F(Slots, StagedSetCommitsIntoSlotFive) {
    boot({{0x210, motionFile(9)}});
    resSetFileId(6, 0x10210);
    ASSERT_EQ(resLoad(6), 1);
    c9RunQueue();
    ASSERT_EQ(resIsLoaded(6), 1);
    // Staged at the top of area 11: the file's read size ends at the area's end.
    auto* top = static_cast<uint8_t*>(area(11)) + memGetAreaSize(11) - fileGetSize(0x10210);
    EXPECT_EQ(resSlots[6].data, top);
    EXPECT_TRUE(hookKinds.empty());
    resCommitPending();
    EXPECT_EQ(resIsLoaded(6), 0);
    ASSERT_EQ(resIsLoaded(5), 1);
    EXPECT_EQ(resSlots[5].fileId, 0x10210u);
    EXPECT_EQ(resSlots[5].data, area(11));
    EXPECT_EQ(marker(5), 9u);
    EXPECT_EQ(hookKinds, std::vector<uint32_t>{5});
    resCommitPending();  // nothing staged: nothing changes
    EXPECT_EQ(resSlots[5].data, area(11));
}

TEST_F(Slots, FilesThatDoNotFitAreRefused) {
    boot({{0x220, PackBytes(3 * 2048, 1)}, {0x221, motionFile(1, 4096)}, {0x222, PackBytes(20, 0)}});
    // Larger than area 8 (shrunk to two sectors): no request, nothing written.
    memSetArea(8, memGetAreaBase(8), 2 * 2048);
    resSetFileId(4, 0x10220);
    EXPECT_EQ(resLoad(4), 0);
    EXPECT_EQ(resIsNotQueued(4), 1);
    // Larger than area 11 for the staged slot: the start would lie below the area.
    memSetArea(11, memGetAreaBase(11), 2048);
    resSetFileId(6, 0x10220);
    EXPECT_EQ(resLoad(6), 0);
    // A payload word past the file's end, and a file shorter than its header.
    memSetArea(8, memGetAreaBase(8), 8 * 2048);
    for (uint32_t id : {0x10221u, 0x10222u}) {
        resSetFileId(4, id);
        ASSERT_EQ(resLoad(4), 1);
        c9RunQueue();
        EXPECT_EQ(resIsLoaded(4), 0) << std::hex << id;
    }
    EXPECT_TRUE(hookKinds.empty());
}

}  // namespace
