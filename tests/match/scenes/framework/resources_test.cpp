// Scene resource blocks: a block is taken only when every count, table and
// offset fits; the unpack buffers stack downward inside heap 11's area.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/camera/scenecam.h"
#include "match/scenes/framework/resources.h"
#include "pack.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/texture.h"

namespace {

// A block of the given entry and texture counts: the head, the two tables,
// then each entry (two words) and texture header after them.
struct Block {
    std::vector<uint8_t> bytes;
    void put(uint32_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
    uint32_t entryTable() const { return 16; }
    Block(uint32_t entries, uint32_t textures) {
        const uint32_t textureTable = 16 + 4 * entries;
        const uint32_t data = textureTable + 4 * textures;
        bytes.assign(data + 8 * entries + TEX_HDR_MIN_SIZE * textures, 0);
        put(0, entries);
        put(4, 16);
        put(8, textures);
        put(12, textureTable);
        for (uint32_t i = 0; i < entries; i++) put(16 + 4 * i, data + 8 * i);
        for (uint32_t t = 0; t < textures; t++) put(textureTable + 4 * t, data + 8 * entries + TEX_HDR_MIN_SIZE * t);
    }
    int parse(uint32_t max, SceneBlockView* v) { return scrSceneBlockParse(bytes.data(), uint32_t(bytes.size()), max, v); }
};

TEST(SceneBlock, AWellFormedBlockGivesItsOffsetsWithCountsClampedToTheTables) {
    struct Case { uint32_t entries, textures, max, wantEntries, wantTextures; };
    const Case kCases[] = {{3, 2, 60, 3, 2}, {70, 0, 60, 60, 0}, {50, 45, 40, 40, 40}, {0, 0, 60, 0, 0}};
    for (const Case& c : kCases) {
        Block b(c.entries, c.textures);
        SceneBlockView v;
        ASSERT_EQ(b.parse(c.max, &v), 1) << c.entries << "/" << c.textures;
        EXPECT_EQ(v.entryCount, c.wantEntries);
        EXPECT_EQ(v.textureCount, c.wantTextures);
        if (c.wantEntries) {
            EXPECT_EQ(v.entry[c.wantEntries - 1], 16 + 4 * c.entries + 4 * c.textures + 8 * (c.wantEntries - 1));
        }
    }
}

TEST(SceneBlock, ABadOffsetSizeOrCountRefusesTheWholeBlock) {
    struct Case { const char* what; uint32_t at; uint32_t value; };
    // A block of 3 entries and 2 textures: tables at 16 and 28, entries from 36, textures from 60.
    const Case kCases[] = {
        {"entry count past the block", 0, 1000},
        {"entry count that overflows 32 bits when scaled", 0, 0x40000001u},
        {"entry table past the block", 4, 0xFFFFFFF0u},
        {"entry table off a word boundary", 4, 17},
        {"texture count past the block", 8, 0x10000000u},
        {"texture table past the block", 12, 200},
        {"an entry past the block", 16 + 4, 5000},
        {"an entry whose two words run off the end", 16 + 8, 60 + 2 * TEX_HDR_MIN_SIZE - 4},
        {"an entry off a word boundary", 16, 37},
        {"an empty texture offset", 28, 0},
        {"a texture header running off the end", 28 + 4, 60 + 2 * TEX_HDR_MIN_SIZE - 8},
    };
    for (const Case& c : kCases) {
        Block b(3, 2);
        b.put(c.at, c.value);
        SceneBlockView v;
        std::memset(&v, 0xAB, sizeof v);
        EXPECT_EQ(b.parse(60, &v), 0) << c.what;
        EXPECT_EQ(v.entryCount, 0u) << c.what;
        EXPECT_EQ(v.textureCount, 0u) << c.what;
    }
    // Cut short: shorter than its head, or than its last texture.
    Block b(3, 2);
    SceneBlockView v;
    EXPECT_EQ(scrSceneBlockParse(b.bytes.data(), 15, 60, &v), 0);
    EXPECT_EQ(scrSceneBlockParse(b.bytes.data(), uint32_t(b.bytes.size()) - 1, 60, &v), 0);
    EXPECT_EQ(scrSceneBlockParse(nullptr, 100, 60, &v), 0);
}

class SceneSlots : public ::testing::Test {
protected:
    void SetUp() override { scrUnpackBuffersReset(); }
    void TearDown() override { scrUnpackBuffersReset(); }
};

TEST_F(SceneSlots, ARefusedBlockLeavesTheSlotEmpty) {
    Block good(4, 0), bad(4, 0);
    bad.put(16 + 12, 9999);
    EXPECT_EQ(scrSlotProcess(2, bad.bytes.data(), uint32_t(bad.bytes.size())), 0);
    EXPECT_EQ(SceneResourceSlots[2].data, nullptr);
    EXPECT_EQ(SceneResourceSlots[2].entries[0], nullptr);
    ASSERT_EQ(scrSlotProcess(2, good.bytes.data(), uint32_t(good.bytes.size())), 1);
    EXPECT_EQ(SceneResourceSlots[2].entries[3], good.bytes.data() + 16 + 16 + 24);
    // Slots 4 to 6 also check the first entry's inner offset.
    good.put(32 + 4, 100000);
    EXPECT_EQ(scrSlotProcess(5, good.bytes.data(), uint32_t(good.bytes.size())), 0);
    EXPECT_EQ(SceneResourceSlots[5].data, nullptr);
    SceneResourceSlots[2] = SceneResourceSlot{};  // the block is the test's
    SceneResourceSlots[2].unpackEntry = -1;
}

// The camera reads its clips from slot 4's entries and its paths from slot
// 5's, in place: what a slot holds is what the camera finds, and a released
// slot leaves it nothing. Other slots never reach the camera.
TEST_F(SceneSlots, CameraTakesSlotFoursClipsAndSlotFivesPaths) {
    struct Case {
        int slot;
        int table;  // the camera table it feeds, -1 none
    };
    const Case kCases[] = {{4, 0}, {5, 1}, {2, -1}, {6, -1}};
    for (const Case& c : kCases) {
        static const uint8_t before[8] = {4, 0, 0, 0, 9, 0, 0, 0};
        camSetTable(0, before, sizeof before);
        camSetTable(1, before, sizeof before);
        Block b(3, 0);
        ASSERT_EQ(scrSlotProcess(c.slot, b.bytes.data(), uint32_t(b.bytes.size())), 1) << c.slot;
        for (int t = 0; t < 2; ++t) {
            const uint8_t* first = camGetTableEntry(t, 0);
            if (t == c.table) {
                EXPECT_EQ(first, b.bytes.data() + 16 + 12) << c.slot;
                EXPECT_EQ(camGetTableEntry(t, 2), b.bytes.data() + 16 + 12 + 16) << c.slot;
                EXPECT_EQ(camGetTableEntry(t, 3), nullptr) << c.slot << ": an empty entry";
                EXPECT_EQ(camGetTableEntry(t, 60), nullptr) << c.slot << ": past the table";
            } else {
                EXPECT_EQ(first, before + 4) << c.slot << " table " << t << " untouched";
            }
        }
        SceneResourceSlots[c.slot].data = nullptr;  // the block is the test's
        scrSlotRelease(c.slot);
        if (c.table >= 0) {
            EXPECT_EQ(camGetTableEntry(c.table, 0), nullptr) << c.slot << ": released";
        }
    }
    camSetTable(0, nullptr, 0);
    camSetTable(1, nullptr, 0);
}

TEST_F(SceneSlots, ExchangeSwapsWholeRecordsAndBadSlotsDoNothing) {
    SceneResourceSlots[0].fileId = 11;
    SceneResourceSlots[1].fileId = 22;
    scrSlotExchange(0, 1);
    EXPECT_EQ(SceneResourceSlots[0].fileId, 22u);
    EXPECT_EQ(SceneResourceSlots[1].fileId, 11u);
    scrSlotExchange(0, 7);
    scrSlotExchange(-1, 0);
    EXPECT_EQ(SceneResourceSlots[0].fileId, 22u);
    scrSlotRelease(9);
    scrSlotRelease(0);  // an empty block: only the tables are cleared
    EXPECT_EQ(SceneResourceSlots[0].fileId, 0u);
}

TEST_F(SceneSlots, SceneFileNumbersPastTheTableGiveNoFile) {
    static const FileId kFiles[] = {0x10001, 0x10002, 0x10003};
    scrSetSceneFileTable(kFiles, 3);
    EXPECT_EQ(scrSceneFile(2), 0x10003u);
    EXPECT_EQ(scrSceneFile(3), 0u);
    EXPECT_EQ(scrSceneFile(0xFFFFFFFFu), 0u);
    scrSetSceneFileTable(nullptr, 3);
    EXPECT_EQ(scrSceneFile(0), 0u);
}

// The match heap is emptied at every match's start: the scene blocks an
// earlier match left in it go first, so that none is freed later into the
// emptied heap. Blocks in other heaps stay.
TEST_F(SceneSlots, ReleaseInHeapEmptiesOnlyTheSlotsWhoseBlockLiesThere) {
    memInit();
    Block b(4, 0);
    const uint32_t size = uint32_t(b.bytes.size());
    auto* inMatch = static_cast<uint8_t*>(memAllocInHeap(12, size));
    auto* inMain = static_cast<uint8_t*>(memAllocInHeap(1, size));
    auto* firstInMatch = static_cast<uint8_t*>(memAllocInHeap(12, size));
    ASSERT_NE(inMatch, nullptr);
    ASSERT_NE(firstInMatch, nullptr);
    std::memcpy(firstInMatch, b.bytes.data(), size);
    ASSERT_EQ(scrSlotProcess(0, firstInMatch, size), 1);
    ASSERT_NE(inMain, nullptr);
    std::memcpy(inMatch, b.bytes.data(), size);
    std::memcpy(inMain, b.bytes.data(), size);
    ASSERT_EQ(scrSlotProcess(5, inMatch, size), 1);
    ASSERT_EQ(scrSlotProcess(4, inMain, size), 1);
    SceneResourceSlots[5].fileId = 0x12dc6;
    SceneResourceSlots[4].fileId = 0x10021;
    const uint32_t liveBefore = memGetHeapLiveCount(12);
    scrSlotReleaseInHeap(12);
    EXPECT_EQ(SceneResourceSlots[5].data, nullptr);
    EXPECT_EQ(SceneResourceSlots[5].fileId, 0u);
    EXPECT_EQ(SceneResourceSlots[5].entries[0], nullptr);
    EXPECT_EQ(SceneResourceSlots[0].data, nullptr);
    EXPECT_EQ(memGetHeapLiveCount(12), liveBefore - 2) << "both blocks went back to their heap";
    EXPECT_EQ(SceneResourceSlots[4].data, inMain) << "a block in another heap stays";
    EXPECT_EQ(SceneResourceSlots[4].fileId, 0x10021u);
    scrSlotRelease(4);
}

TEST_F(SceneSlots, UnpackBuffersStackDownInsideHeap11) {
    memInit();
    const int wasOpen = memIsHeapOpen(11);
    if (!wasOpen) memOpenHeap(11);
    const uintptr_t base = memAreas[11].base, top = base + memAreas[11].size;
    ASSERT_NE(base, 0u);
    int e0, e1, e2, e3;
    auto* a = static_cast<uint8_t*>(scrUnpackBufferCarve(1000, &e0));
    auto* b = static_cast<uint8_t*>(scrUnpackBufferCarve(4096, &e1));
    auto* c = static_cast<uint8_t*>(scrUnpackBufferCarve(16, &e2));
    EXPECT_EQ(e0, 0);
    EXPECT_EQ(e1, 1);
    EXPECT_EQ(e2, 2);
    EXPECT_EQ(uintptr_t(a), top - 1008);
    EXPECT_EQ(b, a - 4096);
    EXPECT_EQ(c, b - 16);
    // A fourth has no entry: the caller allocates it.
    EXPECT_EQ(scrUnpackBufferCarve(16, &e3), nullptr);
    EXPECT_EQ(e3, -1);
    // Freeing the top entry lets the next carve go just below the highest in use.
    scrUnpackBufferFree(2);
    EXPECT_EQ(scrUnpackBufferCarve(32, &e3), b - 32);
    scrUnpackBuffersReset();
    // More than the area holds is refused, not carved below its base.
    EXPECT_EQ(scrUnpackBufferCarve(uint32_t(top - base) + 16, &e0), nullptr);
    EXPECT_EQ(e0, -1);
    if (!wasOpen) memCloseHeap(11);
}

// Model files are looked up in the two model-set slots only (0 and 1), by an
// index inside their tables; an index without a file gives none.
TEST_F(SceneSlots, ModelFilesComeOnlyFromTheTwoModelSetSlots) {
    static const uint8_t kFile[16] = {};
    for (int slot = 0; slot <= 3; ++slot) {
        SceneResourceSlots[slot].models[0] = MdlFile{kFile, sizeof kFile};
        SceneResourceSlots[slot].models[SCENE_RES_SET_ENTRIES - 1] = MdlFile{kFile, sizeof kFile};
    }
    struct Case {
        int slot, index;
        bool found;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, true}, {1, SCENE_RES_SET_ENTRIES - 1, true}, {1, 1, false},
                          {2, 0, false}, {3, 0, false}, {-1, 0, false}, {1, SCENE_RES_SET_ENTRIES, false}, {1, -1, false}};
    for (const Case& c : cases) {
        const MdlFile* f = scrSlotModelFile(c.slot, c.index);
        if (c.found) {
            EXPECT_EQ(f, &SceneResourceSlots[c.slot].models[c.index]) << c.slot << " " << c.index;
        } else {
            EXPECT_EQ(f, nullptr) << c.slot << " " << c.index;
        }
    }
    for (int slot = 0; slot <= 3; ++slot) {
        SceneResourceSlots[slot].models[0] = MdlFile{};
        SceneResourceSlots[slot].models[SCENE_RES_SET_ENTRIES - 1] = MdlFile{};
    }
}

}  // namespace

namespace {

// Slots 0 and 1 read a model list from their first entry: a count, then the
// models' offsets. A count that runs past the block reads no list at all, not
// a part of it; one that fits gives its entries.
TEST_F(SceneSlots, AModelListLongerThanTheBlockGivesNoEntries) {
    struct Case {
        uint32_t count;
        bool listed;
    };
    const Case cases[] = {{1, true}, {3, true}, {4, false}, {1000, false}};  // 3 ends at the block's last byte
    for (const Case& c : cases) {
        Block b(2, 0);  // entry 0 at 24 (the list), entry 1 at 32, 40 bytes
        b.put(24, c.count);
        b.put(28, 32);  // the list's first model: entry 1
        ASSERT_EQ(scrSlotProcess(0, b.bytes.data(), uint32_t(b.bytes.size())), 1) << c.count;
        EXPECT_EQ(SceneResourceSlots[0].entries[0], c.listed ? b.bytes.data() + 32 : nullptr) << c.count;
        SceneResourceSlots[0] = SceneResourceSlot{};  // the block is the test's
        SceneResourceSlots[0].unpackEntry = -1;
    }
}

}  // namespace

namespace {

// Slot 3 keeps its block packed until it is swapped in: the swap unpacks it
// into slot 2 (the old block there goes), and slot 3 is empty afterwards. A
// block that does not unpack, or whose tables do not hold, leaves slot 2
// empty and without a file.
TEST_F(SceneSlots, SwapInUnpacksTheKeptBlockIntoSlotTwo) {
    memInit();
    scrSetSlotVariant(1);  // the unpacked block goes to heap 1
    Block good(4, 0), refused(4, 0);
    refused.put(16 + 12, 9999);
    PackBytes garbage = packBlock(good.bytes, 1);
    std::memset(garbage.data() + 32, 0x5a, garbage.size() - 32);
    struct Case {
        const char* what;
        PackBytes block;
        bool taken;
    };
    const Case cases[] = {
        {"a deflated block", packBlock(good.bytes, 1), true},
        {"a stored block", packBlock(good.bytes, 0), true},
        {"a block whose entry runs off its end", packBlock(refused.bytes, 1), false},
        {"a stream that does not unpack", garbage, false},
    };
    const uint32_t size = uint32_t(good.bytes.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* old = static_cast<uint8_t*>(memAllocInHeap(1, size));
        ASSERT_NE(old, nullptr);
        std::memcpy(old, good.bytes.data(), size);
        ASSERT_EQ(scrSlotProcess(2, old, size), 1);
        SceneResourceSlots[2].fileId = 0x10999;
        auto* kept = static_cast<uint8_t*>(memAllocInHeap(1, uint32_t(c.block.size())));
        ASSERT_NE(kept, nullptr);
        std::memcpy(kept, c.block.data(), c.block.size());
        SceneResourceSlots[3].data = kept;
        SceneResourceSlots[3].size = uint32_t(c.block.size());
        SceneResourceSlots[3].fileId = 0x10123;

        scrSlotSwapInPacked();

        EXPECT_EQ(SceneResourceSlots[3].data, nullptr);
        EXPECT_EQ(SceneResourceSlots[3].fileId, 0u);
        const SceneResourceSlot& s = SceneResourceSlots[2];
        if (c.taken) {
            EXPECT_EQ(s.fileId, 0x10123u) << "slot 2 holds the swapped-in file";
            ASSERT_NE(s.data, nullptr);
            ASSERT_EQ(s.size, size);
            EXPECT_EQ(std::memcmp(s.data, good.bytes.data(), size), 0);
            EXPECT_EQ(s.entries[3], s.data + 16 + 16 + 24);
        } else {
            EXPECT_EQ(s.fileId, 0u);
            EXPECT_EQ(s.data, nullptr);
            EXPECT_EQ(s.entries[0], nullptr) << "nothing of the old block is left";
        }
        scrSlotRelease(2);
    }
    // Nothing kept: the swap leaves slot 2 as it is.
    auto* old = static_cast<uint8_t*>(memAllocInHeap(1, size));
    ASSERT_NE(old, nullptr);
    std::memcpy(old, good.bytes.data(), size);
    ASSERT_EQ(scrSlotProcess(2, old, size), 1);
    SceneResourceSlots[2].fileId = 0x10999;
    scrSlotSwapInPacked();
    EXPECT_EQ(SceneResourceSlots[2].data, old);
    EXPECT_EQ(SceneResourceSlots[2].fileId, 0x10999u);
    scrSlotRelease(2);
    scrSetSlotVariant(0);
}

// Scene files 38, 62 and 89 come in a variant per mode: the selector raises
// the number, and a raised number past the table loads nothing. Other numbers
// ignore the selector. A scene resource always goes to slot 5.
TEST_F(SceneSlots, PerModeSceneFilesTakeTheSelector) {
    static FileId table[95];
    for (uint32_t i = 0; i < 95; i++) table[i] = 0x20000 + i;
    scrSetSceneFileTable(table, 95);
    struct Case {
        uint32_t number, selector;
        FileId want;  // the slot's file afterwards, 0 none
    };
    const Case cases[] = {
        {38, 0, 0x20000 + 38}, {38, 2, 0x20000 + 40}, {62, 1, 0x20000 + 63}, {89, 5, 0x20000 + 94},
        {89, 6, 0}, {37, 2, 0x20000 + 37}, {39, 2, 0x20000 + 39}, {61, 3, 0x20000 + 61}, {90, 1, 0x20000 + 90},
    };
    for (const Case& c : cases) {
        scrSlotRelease(4);
        scrSlotLoadSceneFile(c.number, 4, c.selector);
        EXPECT_EQ(SceneResourceSlots[4].fileId, c.want) << c.number << " + " << c.selector;
    }
    scrLoadSceneResource(41);
    EXPECT_EQ(SceneResourceSlots[5].fileId, FileId(0x20000 + 41));
    scrLoadSceneResource(95);
    EXPECT_EQ(SceneResourceSlots[5].fileId, FileId(0x20000 + 41)) << "a number past the table loads nothing";
    fileCancelAll();
    scrSlotRelease(4);
    scrSlotRelease(5);
    scrSetSceneFileTable(nullptr, 0);
}

}  // namespace
