/*
 * Tests an allocator that lays numbered areas over one block mapped below 4 GiB, opens heaps on
 * them and serves requests from those heaps. An allowance for each heap limits which sizes the
 * general search may place there, while the calls that name a heap go to it directly and fall back
 * to the current heap. The fixture's tests start from the layout memInit makes, with heap 1
 * current. Many of them depend on exact addresses, so the order of allocations and frees in a test
 * is part of what it checks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/memory.h"
#include "runtime/heap.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/ui.h"

namespace {

class Memory : public ::testing::Test {
protected:
    // The reset comes first so that memInit lays out areas and heaps anew. memInit exits the
    // process when its block is refused, so there is no result to assert.
    void SetUp() override {
        c9Reset();
        memInit();
    }
};

uintptr_t at(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(MemoryBlock, LiesBelowFourGiBAndIsZeroed) {
    c9Reset();
    ASSERT_EQ(memMainBlockAlloc(), 1);
    EXPECT_NE(memMainBlock.base, 0u);
    EXPECT_EQ(memMainBlock.end - memMainBlock.base, kMainBlockSize);
    EXPECT_EQ(memMainBlock.base % 256, 0u);
    // Widened because the limit itself does not fit in 32 bits.
    EXPECT_LE(static_cast<uint64_t>(memMainBlock.end), 0x100000000ull);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(memMainBlock.base));
    // Samples the first byte, one a page further, the middle and the last byte instead of reading
    // the whole block.
    for (uint32_t off : {0u, 4096u, kMainBlockSize / 2, kMainBlockSize - 1}) EXPECT_EQ(p[off], 0) << off;
    EXPECT_EQ(memHeapCount(), 24);
}

// The mapping's flags as the kernel lists them, or "" when no mapping holds a.
std::string mappingFlags(uintptr_t a) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long long lo = 0, hi = 0;
        // A mapping's header line has a space before its first colon, as in the device number; an
        // attribute line such as "Size:" has the colon first. The test keeps the two kinds apart.
        if (std::sscanf(line.c_str(), "%llx-%llx ", &lo, &hi) == 2 && line.find(':') > line.find(' ')) {
            // The upper bound is exclusive, and each new header sets inside again, so flags of a
            // later mapping are not taken for this one.
            inside = lo <= a && a < hi;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST(MemoryBlock, AsksForLargePages) {
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0) GTEST_SKIP() << "no large pages here";
    c9Reset();
    ASSERT_EQ(memMainBlockAlloc(), 1);
    std::string flags = mappingFlags(memMainBlock.base);
    // An empty string would mean the block was not found in the list, which is a different failure
    // from a missing flag.
    ASSERT_NE(flags, "");
    // "hg" is the kernel's mark for a mapping advised to use huge pages; the space before it keeps
    // the match at the start of a flag.
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

// The exit check runs in a child process. There std::exit(0) is reached only if memInit returns,
// and then the expected code 1 is missed.
TEST(MemoryBlock, RefusedMappingIsReported) {
    c9Reset();
    hostMemFaults.mapFails = true;
    EXPECT_EQ(hostMemMapLow(4096), nullptr);
    memReset();
    // A fresh process: no block mapped yet, so the refusal reaches the caller.
    EXPECT_EXIT(
        {
            hostMemFaults.mapFails = true;
            memInit();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(Memory, AreasAreLaidOutFromAnOddMultipleOf2048) {
    // With a page-aligned block, S is base + 2048 and area 1 gets 10485760 - 2048 = 10483712
    // bytes.
    uint32_t s = memAreas[5].base;
    EXPECT_EQ(s % 4096, 2048u);
    EXPECT_LT(s - memMainBlock.base, 4096u);
    // From S upward the areas touch without gaps and area 1 ends the block.
    const int order[] = {5, 4, 6, 8, 9, 10, 12, 11, 21, 2, 3, 13, 7, 1};
    uint32_t cursor = s;
    // Each base must equal S plus the sizes before it, so a gap or an overlap shows at the first
    // area it shifts.
    for (int a : order) {
        EXPECT_EQ(memAreas[a].base, cursor) << "area " << a;
        cursor += memAreas[a].size;
    }
    EXPECT_EQ(cursor, memMainBlock.end);
    EXPECT_EQ(memAreas[1].size, 10485760u - (s - memMainBlock.base));
    for (int a : {0, 14, 17, 18, 19, 20, 22, 23}) EXPECT_EQ(memGetAreaSize(a), 0u) << "area " << a;
    EXPECT_EQ(memAreas[16].base, memAreas[8].base) << "area 16 overlaps 8, 9 and 10";
    EXPECT_EQ(memGetAreaSize(15), 253952u);
    // Area 15 is not part of the walk above, so its place below 4 GiB is checked by itself.
    EXPECT_LE(static_cast<uint64_t>(memAreas[15].base) + memAreas[15].size, 0x100000000ull);
}

TEST_F(Memory, LayoutOpensHeapOneAndTheReservedHeaps) {
    EXPECT_EQ(memGetCurrentHeap(), 1);
    for (int h = 0; h < 24; h++) {
        bool open = h == 1 || h == 2 || h == 3 || h == 4 || h == 5 || h == 12 || h == 13 || h == 21;
        EXPECT_EQ(memIsHeapOpen(h), open ? 1 : 0) << "heap " << h;
        // The reserved heaps are open but have allowance 0, which keeps ordinary requests out of
        // them.
        if (open && h != 1) {
            EXPECT_EQ(memGetHeapAllowance(h), 0u) << "heap " << h;
        }
    }
    // A heap's full allowance is its area less the control record and 16 bytes.
    EXPECT_EQ(memGetHeapAllowance(1), memAreas[1].size - sizeof(HeapCtl) - 16);
    // An area with a heap attached has no free base to hand out.
    EXPECT_EQ(memGetAreaBase(1), 0u);
    EXPECT_EQ(memGetAreaBase(6), memAreas[6].base);
    // Numbers just outside 0 to 23 give 0, the same answer as an area in use.
    EXPECT_EQ(memGetAreaBase(-1), 0u);
    EXPECT_EQ(memGetAreaBase(24), 0u);
}

TEST_F(Memory, FindAreaPrefersTheAreaInUse) {
    uint32_t a8 = memAreas[8].base + 16;  // in areas 8 and 16, neither open
    // With neither area in use the lower number wins; opening heap 16 turns the answer to 16 for
    // the same address.
    EXPECT_EQ(memFindArea(reinterpret_cast<void*>(static_cast<uintptr_t>(a8))), 8);
    memOpenHeapReserved(16);
    EXPECT_EQ(memFindArea(reinterpret_cast<void*>(static_cast<uintptr_t>(a8))), 16);
    // The block's first byte lies below S, so no area holds it and the answer is 255, as for a
    // stack address.
    EXPECT_EQ(memFindArea(reinterpret_cast<void*>(static_cast<uintptr_t>(memMainBlock.base))), 255);
    int local = 0;
    EXPECT_EQ(memFindArea(&local), 255);
}

// A request and the chunk size it needs, where 0 stands for a refused request.
struct SizeCase {
    size_t request;
    uint32_t chunk;
};
// A chunk is the request plus 4, rounded up to 16: 12 + 4 = 16 fits exactly, 13 + 4 = 17 takes 32,
// and 1000 + 4 takes 1008. From 0xffffffe0 on the request is refused.
const SizeCase kSizes[] = {
    {0, 16}, {1, 16}, {12, 16}, {13, 32}, {28, 32}, {29, 48}, {1000, 1008}, {0xffffffdfu, 0xfffffff0u}, {0xffffffe0u, 0},
    {0xffffffffu, 0},
};

TEST_F(Memory, ChunkSizesForSmallAndHugeRequests) {
    for (const SizeCase& c : kSizes) EXPECT_EQ(memChunkSize(c.request), c.chunk) << "request " << c.request;
    void* one = memAlloc(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(memChunkSizeOf(one), 16u) << "12 usable bytes";
    void* thirteen = memAlloc(13);
    ASSERT_NE(thirteen, nullptr);
    EXPECT_EQ(memChunkSizeOf(thirteen), 32u);
    EXPECT_EQ(memAlloc(0xffffffe0u), nullptr);
    // Cut to 32 bits this size would be 0 and would look like the smallest request.
    EXPECT_EQ(memAlloc(static_cast<size_t>(1) << 40), nullptr);
    EXPECT_EQ(memAlloc(memAreas[1].size), nullptr) << "no heap grows past its area";
}

TEST_F(Memory, UserPointersAre16AlignedAndTheUsablePartIsWritable) {
    std::vector<uint8_t*> blocks;
    for (size_t n : {1, 12, 13, 100, 255, 256, 4000, 70000}) {
        auto* p = static_cast<uint8_t*>(memAlloc(n));
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(at(p) % 16, 0u) << n;
        EXPECT_LT(at(p) + n, 0x100000000ull);
        // All of a chunk but 4 bytes belongs to the caller: a request of 13 gets a 32-byte chunk
        // and 28 usable bytes.
        std::memset(p, 0xab, memChunkSizeOf(p) - 4);
        blocks.push_back(p);
    }
    // Writing every usable byte left every other block's header intact.
    for (uint8_t* p : blocks) memFree(p);
    EXPECT_EQ(memGetHeapLiveCount(1), 0u);
    void* again = memAlloc(70000);
    EXPECT_NE(again, nullptr);
}

TEST_F(Memory, FreedNeighboursMergeAndAreReused) {
    void* a = memAlloc(512);
    void* b = memAlloc(512);
    void* guard = memAlloc(64);  // keeps the pair away from the top chunk
    ASSERT_TRUE(a && b && guard);
    memFree(a);
    memFree(b);
    // This needs 1008 bytes, more than either freed chunk has alone, so getting a back proves the
    // merge.
    void* c = memAlloc(1000);
    EXPECT_EQ(c, a) << "the two 528-byte chunks made one 1056-byte chunk";
}

// Small freed chunks are stacked and not merged at once. The 40-byte requests take 48-byte chunks,
// and b, freed last, is on top.
TEST_F(Memory, FastChunksComeBackLastFreedFirst) {
    void* a = memAlloc(40);
    void* b = memAlloc(40);
    void* guard = memAlloc(40);
    ASSERT_TRUE(a && b && guard);
    memFree(a);
    memFree(b);
    EXPECT_EQ(memAlloc(40), b);
    EXPECT_EQ(memAlloc(40), a);
}

TEST_F(Memory, FastChunksConsolidateForALargeRequest) {
    std::vector<void*> small;
    // In a fresh heap the blocks are cut upward, so small[0] is the start of the merged run.
    for (int i = 0; i < 16; i++) small.push_back(memAlloc(60));  // 64-byte chunks
    void* guard = memAlloc(64);
    ASSERT_NE(guard, nullptr);
    for (void* p : small) memFree(p);
    // 16 x 64 = 1024 bytes only exist as one chunk once the fast bins merge.
    EXPECT_EQ(memAlloc(1000), small[0]);
}

TEST_F(Memory, SmallRequestsSplitTheLastRemainder) {
    void* big = memAlloc(2000);
    void* guard = memAlloc(16);
    ASSERT_TRUE(big && guard);
    memFree(big);
    // The freed chunk is 2016 bytes and each request takes 112, so second lies 112 bytes above
    // first.
    auto* first = static_cast<uint8_t*>(memAlloc(100));
    auto* second = static_cast<uint8_t*>(memAlloc(100));
    EXPECT_EQ(first, big);
    EXPECT_EQ(second, first + memChunkSizeOf(first)) << "cut from the rest of the same chunk";
}

TEST_F(Memory, LargeBinsGiveTheBestFit) {
    std::vector<void*> keep;
    void* sizes[3];
    // The sizes are freed in this order, so taking the first that fits would return the 3000-byte
    // block.
    const size_t want[3] = {3000, 2100, 2500};
    for (int i = 0; i < 3; i++) {
        sizes[i] = memAlloc(want[i]);
        // A small live block after each one keeps the three from merging when they are freed.
        keep.push_back(memAlloc(16));
    }
    for (void* p : sizes) memFree(p);
    memAlloc(5000);  // sorts the three into their bins, served from the top
    EXPECT_EQ(memAlloc(2050), sizes[1]) << "2100 is the smallest that fits";
}

// A request with no block of its own size is cut from the next bin up that
// holds one, whichever word of the bin map marks it.
TEST_F(Memory, RequestsWithoutTheirOwnBinTakeTheNextFreeBinUp) {
    const size_t kFreed[] = {200, 300, 3000, 70000};  // bins 26, 33, 45 and 64
    for (size_t n : kFreed) {
        // A new layout for each size leaves the freed block as the one candidate below the guard.
        memInit();
        void* block = memAlloc(n);
        void* guard = memAlloc(16);
        ASSERT_TRUE(block && guard) << n;
        memFree(block);
        EXPECT_EQ(memAlloc(100), block) << "cut from the freed " << n << "-byte block";
    }
}

TEST_F(Memory, BinMapSearchDropsTheBitOfABinFoundEmpty) {
    void* a = memAlloc(3000);  // 3008-byte chunk, bin 45
    void* next = memAlloc(200);
    void* guard = memAlloc(16);
    ASSERT_TRUE(a && next && guard);
    memFree(a);
    ASSERT_NE(memAlloc(5000), nullptr);  // sorts a into bin 45
    // The second map word covers bins 32 to 63, so bin 45 is bit 13. It is held by reference so
    // that the checks below read its later state.
    const uint32_t& word1 = memHeaps.heaps[1]->state.binMap[1];
    ASSERT_NE(word1 & 1u << (45 - 32), 0u);
    memFree(next);  // merges with a, leaving bin 45 empty but marked
    // The search goes up from the small bin of a 112-byte chunk, meets the stale mark of bin 45,
    // clears it and goes on to bin 46.
    EXPECT_EQ(memAlloc(100), a) << "the merged 3216-byte chunk, from bin 46";
    EXPECT_EQ(word1 & 1u << (45 - 32), 0u) << "bin 45 was found empty";
    EXPECT_NE(word1 & 1u << (46 - 32), 0u);
}

// Each power of two from 256 up is split into four bins. For 640 that is 32 + 4 for the range from
// 512, plus 1 for its second quarter, so 37. The last bin is 95, which also takes sizes from
// 0x1000000 up.
TEST(HeapLargeBins, IndexRule) {
    const struct {
        uint32_t size;
        int bin;
    } kCases[] = {{256, 32}, {319, 32}, {320, 33}, {512, 36}, {639, 36}, {640, 37}, {65536, 64}, {0x1000000, 95},
                  // the third and fourth quarters of a power of two
                  {383, 33}, {384, 34}, {447, 34}, {448, 35}, {511, 35}, {767, 37}, {768, 38}, {895, 38}, {896, 39},
                  {1023, 39}, {0xc00000, 94}, {0xdfffff, 94}, {0xe00000, 95}, {0xffffff, 95}};
    for (const auto& c : kCases) EXPECT_EQ(heapLargeBinIndex(c.size), c.bin) << c.size;
}

TEST_F(Memory, CallocClearsReusedMemoryAndRefusesOverflow) {
    auto* p = static_cast<uint8_t*>(memAlloc(200));
    void* guard = memAlloc(16);
    ASSERT_TRUE(p && guard);
    std::memset(p, 0x5a, 200);
    memFree(p);
    auto* q = static_cast<uint8_t*>(memCalloc(10, 20));
    ASSERT_EQ(q, p);
    // The whole usable part must be clear, 204 bytes here, not just the 200 asked for.
    for (uint32_t i = 0; i < memChunkSizeOf(q) - 4; i++) ASSERT_EQ(q[i], 0) << i;
    // The product is 0x100010000; its low 32 bits are 0x10000, which would pass as a small
    // request.
    EXPECT_EQ(memCalloc(0x10000, 0x10001), nullptr) << "product passes 32 bits";
    EXPECT_EQ(memCalloc(SIZE_MAX / 2, 4), nullptr);
}

TEST_F(Memory, MemalignRaisesToAPowerOfTwoAndReturnsTheRest) {
    const struct {
        size_t alignment;
        // Alignments below 16 are raised to 16, and others go up to the next power of two, as 48
        // to 64.
        uintptr_t modulus;
    } kCases[] = {{8, 16}, {16, 16}, {32, 32}, {48, 64}, {100, 128}, {4096, 4096}};
    for (const auto& c : kCases) {
        void* p = memMemalign(c.alignment, 100);
        ASSERT_NE(p, nullptr) << c.alignment;
        EXPECT_EQ(at(p) % c.modulus, 0u) << c.alignment;
        // The chunk for 100 bytes is 112, so at most 128 may stay in use.
        EXPECT_LE(memChunkSizeOf(p), memChunkSize(100) + 16u) << "the tail went back";
        std::memset(p, 1, 100);
    }
    // The six blocks are left allocated on purpose: if the internal frees of lead and tail were
    // counted, the number would be lower.
    uint32_t live = memGetHeapLiveCount(1);
    EXPECT_EQ(live, 6u) << "the lead and tail frees are not counted";
}

TEST_F(Memory, GeneralSearchSkipsTheCurrentAndReservedHeaps) {
    auto in = [](void* p) { return memFindHeap(p); };
    // Heap 2 current through memSetCurrentHeap: heap 1 keeps its allowance.
    memSetCurrentHeap(2);
    EXPECT_EQ(in(memAlloc(100)), 1);
    // Selected: heap 1 loses its allowance, so heap 2 serves.
    memSetCurrentHeap(1);
    memSelectHeap(2);
    EXPECT_EQ(memGetHeapAllowance(1), 0u);
    EXPECT_EQ(in(memAlloc(100)), 2);
    memSelectHeap(1);
    EXPECT_EQ(memGetHeapAllowance(2), 0u);
    EXPECT_EQ(in(memAlloc(100)), 1) << "heap 2 is out of the search again";
    // An allowance admits a heap only for sizes it covers.
    memSetHeapAllowance(3, 1000);
    EXPECT_EQ(memHeapAllows(3, 1000), 1);
    EXPECT_EQ(memHeapAllows(3, 1001), 0);
    // Heap 1 is current and could serve this too, but heap 3 is taken once its allowance admits
    // the size. One byte more goes to heap 1.
    EXPECT_EQ(in(memAlloc(1000)), 3);
    EXPECT_EQ(in(memAlloc(1001)), 1);
    // Asking for more than fits sets the allowance to the capacity and returns it.
    uint32_t capacity = memSetHeapAllowance(3, 0xffffffffu);
    EXPECT_EQ(memGetHeapAllowance(3), capacity) << "never above capacity";
    EXPECT_EQ(capacity, memAreas[3].size - sizeof(HeapCtl) - 16);
    // Every allowance covers a zero-byte request: the first open heap serves.
    memSetHeapAllowance(3, 0);
    EXPECT_EQ(in(memAlloc(0)), 2);
    // Selecting a closed heap leaves the old heap current without allowance.
    memSelectHeap(9);
    EXPECT_EQ(memGetCurrentHeap(), 1);
    EXPECT_EQ(memGetHeapAllowance(1), 0u);
}

TEST_F(Memory, InHeapAllocationFallsBackToTheCurrentHeap) {
    EXPECT_EQ(memFindHeap(memAllocInHeap(3, 64)), 3);
    EXPECT_EQ(memFindHeap(memAllocInHeap(9, 64)), 1) << "heap 9 is closed";
    EXPECT_EQ(memFindHeap(memAllocInHeap(3, 200000)), 1) << "too big for heap 3";
    auto* z = static_cast<uint8_t*>(memCallocInHeap(4, 3, 7));
    ASSERT_EQ(memFindHeap(z), 4);
    // Three times seven is 21 bytes, so index 20 is the last one asked for.
    EXPECT_EQ(z[20], 0);
    EXPECT_EQ(at(memMemalignInHeap(4, 256, 10)) % 256, 0u);
    // The request that fell back is not counted here; the count belongs to the heap that served
    // it.
    EXPECT_EQ(memGetHeapLiveCount(3), 1u);
    EXPECT_EQ(memGetHeapLiveCount(4), 2u);
}

TEST_F(Memory, FreeIgnoresForeignPointersAndCountsDown) {
    int local = 0;
    memFree(&local);
    memFree(nullptr);
    memFreeIfSet(nullptr);
    void* p = memAllocInHeap(3, 10);
    EXPECT_EQ(memGetHeapLiveCount(3), 1u);
    memFreeIfSet(p);
    EXPECT_EQ(memGetHeapLiveCount(3), 0u);
    // Memory placed directly in a bare area is left alone.
    void* bare = reinterpret_cast<void*>(static_cast<uintptr_t>(memAreas[6].base + 64));
    memFreeInArea(bare);
    // Area 6 has no heap attached, so an address inside it belongs to none and the free above does
    // nothing.
    EXPECT_EQ(memFindHeap(bare), -1);
}

TEST_F(Memory, CloseAndReopenForgetTheHeap) {
    void* p = memAllocInHeap(3, 64);
    // A non-zero result is the count of live blocks, and the heap is then left as it is.
    EXPECT_EQ(memReopenIfEmpty(3), 1u) << "still in use";
    EXPECT_EQ(memFindHeap(p), 3);
    memSetCurrentHeap(3);
    EXPECT_EQ(memCloseHeap(3), reinterpret_cast<void*>(static_cast<uintptr_t>(memAreas[3].base)));
    EXPECT_EQ(memGetCurrentHeap(), 1) << "closing the current heap makes heap 1 current";
    EXPECT_EQ(memIsHeapOpen(3), 0);
    EXPECT_EQ(memFindHeap(p), -1);
    EXPECT_EQ(memCloseHeap(14), nullptr) << "no such area";
    memOpenHeap(3);
    EXPECT_EQ(memGetHeapLiveCount(3), 0u);
    EXPECT_EQ(memReopenIfEmpty(3), 0u);
    EXPECT_EQ(memGetHeapAllowance(3), 0u) << "reopened reserved";
    // 0 is also the answer for a closed heap, which stays closed, so 0 does not mean the heap is
    // open.
    EXPECT_EQ(memReopenIfEmpty(9), 0u);
    EXPECT_EQ(memIsHeapOpen(9), 0);
}

TEST_F(Memory, ClosingAnUnopenedOverlappingAreaSparesTheOpenHeap) {
    // Area 16 starts where heap 8 does.
    memOpenHeap(8);
    // Area 16 shares its start address with heap 8, so closing by address alone would take this
    // live heap away.
    void* p = memAllocInHeap(8, 100);
    memCloseHeap16();
    EXPECT_EQ(memFindHeap(p), 8);
    EXPECT_NE(memAllocInHeap(8, 100), nullptr);
}

TEST_F(Memory, SaveHeapCloseCounts) {
    memOpenSaveHeap();
    ASSERT_EQ(memIsHeapOpen(7), 1);
    EXPECT_EQ(memGetHeapAllowance(7), 0u);
    void* a = memAllocInHeap(7, 100);
    void* b = memAllocInHeap(7, 100);
    ASSERT_EQ(memFindHeap(a), 7);
    // The result is the number of blocks still live; the heap closes only when that is 0, and
    // closing it again is harmless.
    EXPECT_EQ(memCloseSaveHeap(), 2u);
    EXPECT_EQ(memIsHeapOpen(7), 1) << "left open while in use";
    memFree(a);
    memFree(b);
    EXPECT_EQ(memCloseSaveHeap(), 0u);
    EXPECT_EQ(memIsHeapOpen(7), 0);
    EXPECT_EQ(memCloseSaveHeap(), 0u);
}

TEST_F(Memory, AllowanceSnapshotsRestoreInNewestFirstOrder) {
    memSetHeapAllowance(3, 500);
    memSnapshotAllowances();
    memSetHeapAllowance(3, 700);
    memSelectHeap(2);
    memSnapshotAllowances();
    // Changes the value after the second snapshot so that the first restore has something to undo.
    // That one brings back 700 with heap 2, the next 500 with heap 1.
    memSetHeapAllowance(3, 0);
    memRestoreAllowances();
    EXPECT_EQ(memGetHeapAllowance(3), 700u);
    EXPECT_EQ(memGetCurrentHeap(), 2);
    memRestoreAllowances();
    EXPECT_EQ(memGetHeapAllowance(3), 500u);
    EXPECT_EQ(memGetCurrentHeap(), 1);
    EXPECT_EQ(memGetHeapLiveCount(1), 0u) << "both records went back";
    memRestoreAllowances();  // an empty stack changes nothing
    EXPECT_EQ(memGetHeapAllowance(3), 500u);
}

TEST_F(Memory, ModeHeapsComeAndGoWithArea23) {
    memOpenModeHeaps();
    for (int h : {5, 9, 10, 11, 23}) EXPECT_EQ(memIsHeapOpen(h), 1) << h;
    EXPECT_EQ(memGetAreaSize(23), 3670016u);
    EXPECT_EQ(memAreas[23].base % 4096, 0u);
    void* p = memAllocInHeap(23, 1 << 20);
    EXPECT_EQ(memFindHeap(p), 23);
    // Heap 5 was open before the mode heaps, so closing them empties it instead of leaving it
    // closed.
    memAllocInHeap(5, 64);
    memCloseModeHeaps();
    for (int h : {9, 10, 11, 23}) EXPECT_EQ(memIsHeapOpen(h), 0) << h;
    EXPECT_EQ(memGetHeapLiveCount(5), 0u) << "heap 5 emptied";
    EXPECT_EQ(memGetAreaSize(23), 0u);
}

TEST_F(Memory, ModeHeapsOpenWithoutArea23WhenTheSystemRefusesIt) {
    hostMemFaults.mapFails = true;
    memOpenModeHeaps();
    // Unlike memInit, which exits on a refused mapping, this call goes on without heap 23.
    EXPECT_EQ(memIsHeapOpen(23), 0);
    EXPECT_EQ(memGetAreaSize(23), 0u);
    for (int h : {5, 9, 10, 11}) EXPECT_EQ(memIsHeapOpen(h), 1) << h;
    memCloseModeHeaps();
    EXPECT_EQ(memIsHeapOpen(9), 0);
}

TEST_F(Memory, Area10GrowsOverArea12) {
    memUseLargeArea10();
    EXPECT_EQ(memIsHeapOpen(12), 0);
    EXPECT_EQ(memGetAreaSize(10), 2494464u);
    // The small form has 1548288 bytes, so this request can be served only while area 10 is large.
    // Heap 12 has to be closed for that, as the two share memory.
    void* p = memAllocInHeap(10, 2000000);
    EXPECT_EQ(memFindHeap(p), 10) << "the large form spans area 12";
    memUseSmallArea10();
    EXPECT_EQ(memIsHeapOpen(10), 0);
    EXPECT_EQ(memIsHeapOpen(12), 1);
    EXPECT_EQ(memGetAreaSize(10), 1548288u);
}

TEST_F(Memory, StaticHeap15OpensReserved) {
    memOpenStaticHeap15();
    ASSERT_EQ(memIsHeapOpen(15), 1);
    EXPECT_EQ(memGetHeapAllowance(15), 0u);
    // Attached directly on the buffer: the area is not marked in use, so its
    // base still reads back.
    EXPECT_EQ(memAreaInUse[15], 0);
    EXPECT_NE(memGetAreaBase(15), 0u);
    // Naming the heap reaches it in spite of its allowance of 0.
    EXPECT_EQ(memFindHeap(memAllocInHeap(15, 1000)), 15);
    memCloseStaticHeap15();
    EXPECT_EQ(memIsHeapOpen(15), 0);
}

TEST_F(Memory, FontBufferMovesToAnotherHeap) {
    EXPECT_EQ(memFontMoveToHeap(0, 3), 0) << "not loaded";
    auto* old = static_cast<uint8_t*>(memAlloc(300));
    std::memset(old, 7, 300);
    sprFontSlotSet(0, old, 300);
    ASSERT_EQ(memFontMoveToHeap(0, 3), 1);
    // The move puts a copy in heap 3 and points the slot at it, so the buffer must be read back
    // from the slot; old is no longer valid.
    auto* moved = static_cast<uint8_t*>(sprFontGetBuffer(0));
    EXPECT_EQ(memFindHeap(moved), 3);
    EXPECT_EQ(moved[299], 7);
    EXPECT_EQ(memGetHeapLiveCount(1), 0u) << "the old buffer was freed";
    // A move that cannot be served keeps the font as it was.
    sprFontSlotSet(1, moved, 0x7fffffff);
    EXPECT_EQ(memFontMoveToHeap(1, 3), 0);
    EXPECT_EQ(sprFontGetBuffer(1), moved);
}

TEST_F(Memory, HeapServesUntilItsAreaIsFullThenFails) {
    int count = 0;
    void* p;
    while (memFindHeap(p = memAllocInHeap(3, 1000)) == 3) count++;
    EXPECT_EQ(memFindHeap(p), 1) << "falls back to the current heap";
    // 86,016 bytes less the record and the page-aligned start: 1008-byte chunks.
    EXPECT_GT(count, 70);
    // 86016 / 1008 is 85.3, so 85 chunks is the most the area could hold even without the record.
    EXPECT_LT(count, 86);
    memSelectHeap(3);  // heap 1 loses its allowance
    EXPECT_EQ(memAllocInHeap(3, 1000), nullptr) << "no other heap to fall back to";
    EXPECT_EQ(memAlloc(1000), nullptr) << "reserved heaps are out of the search";
    EXPECT_NE(memAlloc(16), nullptr) << "a smaller chunk still fits";
}

}  // namespace

namespace {

// A mixed run of allocations and frees in one small heap: every live block
// keeps its own bytes, and no two live blocks overlap.
TEST_F(Memory, MixedTrafficKeepsBlocksIntactAndApart) {
    struct Live {
        uint8_t* p;
        uint32_t n;
        uint8_t fill;
    };
    std::vector<Live> live;
    // A fixed seed makes every run take the same steps, so a failure at a given step can be
    // repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainders are taken.
        return seed >> 8;
    };
    // In-heap requests fall back to the current heap. With heap 2 current, a full heap gives null
    // instead of a block from heap 1.
    memSetCurrentHeap(2);
    for (int step = 0; step < 20000; step++) {
        uint32_t r = next();
        // Below 50 live blocks it always allocates, after that about two times in three, so the
        // heap fills up and refusals are met as well.
        if (live.size() < 50 || r % 3 != 0) {
            uint32_t kind = next() % 16;
            // Ten kinds in sixteen ask for 1 to 80 bytes, five for 81 to 3080, and one for 20000
            // to 219999. Kinds 5 and 6, the aligned and cleared ones, fall in the small group.
            uint32_t n = kind < 10 ? 1 + next() % 80 : kind < 15 ? 81 + next() % 3000 : 20000 + next() % 200000;
            uint8_t* p;
            if (kind == 5) p = static_cast<uint8_t*>(memMemalignInHeap(2, 64u << (next() % 4), n));
            else if (kind == 6) p = static_cast<uint8_t*>(memCallocInHeap(2, 1, n));
            else p = static_cast<uint8_t*>(memAllocInHeap(2, n));
            // A full heap is expected in this run, so a refusal skips the step.
            if (!p) continue;
            ASSERT_EQ(memFindHeap(p), 2);
            if (kind == 6) {
                for (uint32_t i = 0; i < n; i++) ASSERT_EQ(p[i], 0) << "calloc at step " << step;
            }
            uint8_t fill = static_cast<uint8_t>(next());
            std::memset(p, fill, n);
            live.push_back({p, n, fill});
        } else {
            size_t i = next() % live.size();
            Live l = live[i];
            // Every seventh byte is a sample; the last byte is checked separately because the
            // stride can miss it, as with 10 bytes, where it reads 0 and 7.
            for (uint32_t k = 0; k < l.n; k += 7) ASSERT_EQ(l.p[k], l.fill) << "block overwritten at step " << step;
            ASSERT_EQ(l.p[l.n - 1], l.fill);
            memFree(l.p);
            // The last entry takes the freed one's place; the order of live does not matter until
            // the sort below.
            live[i] = live.back();
            live.pop_back();
        }
    }
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.p < b.p; });
    // Once sorted by address, comparing neighbours is enough to rule out an overlap between any
    // two.
    for (size_t i = 1; i < live.size(); i++) EXPECT_LE(live[i - 1].p + live[i - 1].n, live[i].p);
    EXPECT_EQ(memGetHeapLiveCount(2), live.size());
    for (const Live& l : live) memFree(l.p);
    EXPECT_EQ(memGetHeapLiveCount(2), 0u);
    // Everything merged back: one block nearly the size of the heap fits again.
    EXPECT_EQ(memFindHeap(memAllocInHeap(2, 3300000)), 2);
}

}  // namespace
