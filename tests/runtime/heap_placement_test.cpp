// Every block the heap hands out, checked against a plain model of its
// placement rules: chunks in a map by offset, each list a deque, each search
// a walk. A faster structure inside the heap that picks any other block, or
// fails where the model succeeds, breaks these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "runtime/heap.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kMinChunk = 16;
constexpr uint32_t kFastLimit = 80;
constexpr uint32_t kSmallBelow = 256;
constexpr uint32_t kMergedConsolidates = 0x20000;
constexpr int kBinCount = 96;
constexpr int kUnsorted = 1;

uint32_t requestSize(uint64_t r) {
    if (r >= 0xffffffe0u) return 0;
    uint32_t n = (static_cast<uint32_t>(r) + 19u) & ~15u;
    return n < kMinChunk ? kMinChunk : n;
}

int largeBin(uint32_t size) {
    uint32_t x = size >> 8;
    if (x >= 65536) return 95;
    int m = 0;
    while ((x >> (m + 1)) != 0) m++;
    return 32 + 4 * m + static_cast<int>((size >> (m + 6)) & 3);
}

int binOf(uint32_t size) { return size < kSmallBelow ? static_cast<int>(size / 8) : largeBin(size); }

// Offsets are from the heap's control record; 0 is never a chunk.
struct PlacementModel {
    enum Where : uint8_t { IN_USE, FAST, FREE };  // FREE: in a bin or the unsorted list
    struct Chunk {
        uint32_t size;
        Where where;
    };
    std::map<uint32_t, Chunk> chunks;  // every chunk below the top
    uint32_t top = 0, topSize = 0;
    uint32_t arenaStart = 0, end = 0;
    uint32_t lastRemainder = 0;
    bool arenaGiven = false, freedOnce = false, fastChunks = false;
    std::vector<uint32_t> fast[11];  // back = newest
    std::deque<uint32_t> bins[kBinCount];

    void unlinkFree(uint32_t c) {
        for (int b : {kUnsorted, binOf(chunks[c].size)}) {
            auto it = std::find(bins[b].begin(), bins[b].end(), c);
            if (it != bins[b].end()) {
                bins[b].erase(it);
                return;
            }
        }
        ADD_FAILURE() << "free chunk " << c << " is in no list";
    }

    void place(uint32_t c) {
        uint32_t size = chunks[c].size;
        std::deque<uint32_t>& bin = bins[binOf(size)];
        if (size < kSmallBelow) {
            bin.push_front(c);
            return;
        }
        // Largest first: before the first chunk not larger than this one.
        auto it = std::find_if(bin.begin(), bin.end(), [&](uint32_t o) { return size >= chunks[o].size; });
        bin.insert(it, c);
    }

    // The chunk at c (in use or fast) becomes free, merged with free
    // neighbours or the top; returns the merged size.
    uint32_t merge(uint32_t c) {
        uint32_t size = chunks[c].size;
        uint32_t next = c + size;
        auto it = chunks.find(c);
        if (it != chunks.begin()) {
            auto before = std::prev(it);
            if (before->second.where == FREE) {
                unlinkFree(before->first);
                size += before->second.size;
                chunks.erase(it);
                c = before->first;
            }
        }
        if (next == top) {
            chunks.erase(c);
            top = c;
            topSize += size;
            return topSize;
        }
        auto after = chunks.find(next);
        if (after->second.where == FREE) {
            unlinkFree(next);
            size += after->second.size;
            chunks.erase(after);
        }
        chunks[c] = {size, FREE};
        bins[kUnsorted].push_front(c);
        return size;
    }

    void consolidate() {
        fastChunks = false;
        for (std::vector<uint32_t>& bin : fast) {
            std::vector<uint32_t> list;
            list.swap(bin);
            for (auto it = list.rbegin(); it != list.rend(); ++it) merge(*it);
        }
    }

    void free(uint32_t c) {
        uint32_t size = chunks[c].size;
        if (size <= kFastLimit) {
            fast[size / 8 - 2].push_back(c);
            chunks[c].where = FAST;
            freedOnce = fastChunks = true;
            return;
        }
        freedOnce = true;
        if (merge(c) >= kMergedConsolidates && fastChunks) consolidate();
    }

    uint32_t use(uint32_t c) {
        chunks[c].where = IN_USE;
        return c;
    }

    // Cuts nb off the front of the free chunk c (already out of its list);
    // the rest becomes the only unsorted chunk.
    uint32_t cut(uint32_t c, uint32_t nb, bool remember) {
        uint32_t size = chunks[c].size;
        if (size - nb < kMinChunk) return use(c);
        chunks[c] = {nb, IN_USE};
        chunks[c + nb] = {size - nb, FREE};
        bins[kUnsorted].assign(1, c + nb);
        if (remember) lastRemainder = c + nb;
        return c;
    }

    uint32_t fromTop(uint32_t nb) {
        if (topSize < nb + kMinChunk) return 0;
        uint32_t c = top;
        chunks[c] = {nb, IN_USE};
        top += nb;
        topSize -= nb;
        return c;
    }

    uint32_t alloc(uint32_t nb) {
        for (;;) {
            if (freedOnce) {
                if (nb <= kFastLimit && !fast[nb / 8 - 2].empty()) {
                    uint32_t c = fast[nb / 8 - 2].back();
                    fast[nb / 8 - 2].pop_back();
                    return use(c);
                }
                int idx = binOf(nb);
                if (nb < kSmallBelow && !bins[idx].empty()) {
                    uint32_t c = bins[idx].back();
                    bins[idx].pop_back();
                    return use(c);
                }
                if (nb >= kSmallBelow && fastChunks) consolidate();
                while (!bins[kUnsorted].empty()) {
                    uint32_t c = bins[kUnsorted].back();
                    uint32_t size = chunks[c].size;
                    if (nb < kSmallBelow && bins[kUnsorted].size() == 1 && c == lastRemainder && size > nb + kMinChunk) {
                        bins[kUnsorted].clear();
                        return cut(c, nb, true);
                    }
                    bins[kUnsorted].pop_back();
                    if (size == nb) return use(c);
                    place(c);
                }
                if (nb >= kSmallBelow) {
                    // The smallest that fits, from the bin's back.
                    std::deque<uint32_t>& bin = bins[idx];
                    for (auto it = bin.rbegin(); it != bin.rend(); ++it) {
                        if (chunks[*it].size < nb) continue;
                        uint32_t c = *it;
                        bin.erase(std::next(it).base());
                        return cut(c, nb, false);
                    }
                }
                for (int i = idx + 1; i < kBinCount; i++) {
                    if (bins[i].empty()) continue;
                    uint32_t c = bins[i].back();
                    bins[i].pop_back();
                    return cut(c, nb, nb < kSmallBelow);
                }
            }
            if (uint32_t c = fromTop(nb)) return c;
            if (fastChunks) {
                consolidate();
                continue;
            }
            if (arenaGiven) return 0;
            arenaGiven = true;
            top = arenaStart;
            topSize = end - arenaStart;
            return fromTop(nb);
        }
    }

    // Aligned to a (a power of two above 16) at the given base address.
    uint32_t memalign(uint32_t base, uint32_t a, uint32_t nb) {
        uint32_t c = alloc(requestSize(uint64_t{nb} + a + kMinChunk));
        if (!c) return 0;
        uint32_t user = base + c + 8;
        if (user % a) {
            uint32_t at = ((user + a - 1) & ~(a - 1)) - 8 - base;
            if (at - c < kMinChunk) at += a;
            uint32_t lead = at - c;
            chunks[at] = {chunks[c].size - lead, IN_USE};
            chunks[c].size = lead;
            free(c);
            c = at;
        }
        uint32_t size = chunks[c].size;
        if (size > nb + kMinChunk) {
            chunks[c].size = nb;
            chunks[c + nb] = {size - nb, IN_USE};
            free(c + nb);
        }
        return c;
    }
};

uint32_t alignUp(uint32_t a) {
    if ((a & (a - 1)) == 0) return a;
    uint32_t p = 32;
    while (p < a) p <<= 1;
    return p;
}

struct PlacementCase {
    uint32_t seed;
    int ops;
    int maxLive;
    uint32_t hugeEvery;  // one request in this many is far past what the heap holds free
};
const PlacementCase kPlacementCases[] = {
    {1, 40000, 300, 0},    // small and middling blocks
    {7, 40000, 1500, 0},   // a fuller heap: the bins stay long
    {23, 30000, 900, 97},  // with requests that fail once the heap is cut up
    {2024, 40000, 60, 0},  // few live blocks: the top and the last remainder serve
};

class HeapPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        memSelectHeap(2);  // no other heap to fall back to
    }
};

TEST_F(HeapPlacement, EveryBlockIsTheOneTheRulesChoose) {
    for (const PlacementCase& pc : kPlacementCases) {
        memReopenHeap(2);
        memSelectHeap(2);
        HeapCtl* ctl = memHeaps.heaps[2];
        ASSERT_NE(ctl, nullptr);
        uint32_t base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ctl));
        PlacementModel model;
        model.arenaStart = ((ctl->start + 4095u) & ~4095u) + 8 - base;
        model.end = ctl->end - base;

        uint32_t seed = pc.seed;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        std::vector<void*> live;
        int failures = 0;
        for (int op = 0; op < pc.ops; op++) {
            uint32_t r = next();
            if (!live.empty() && (r % 8 < 3 || static_cast<int>(live.size()) >= pc.maxLive)) {
                size_t i = next() % live.size();
                uint32_t c = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(live[i])) - 8 - base;
                memFree(live[i]);
                model.free(c);
                live[i] = live.back();
                live.pop_back();
                continue;
            }
            uint32_t kind = next() % 64;
            uint32_t n = kind < 36   ? next() % 100
                         : kind < 52 ? 100 + next() % 1000
                         : kind < 60 ? 1100 + next() % 4000
                                     : 5100 + next() % 60000;
            if (pc.hugeEvery && next() % pc.hugeEvery == 0) n = 1000000 + next() % 2000000;
            void* p;
            uint32_t want;
            if (kind % 9 == 4) {
                uint32_t a = (8u << (next() % 8)) + (next() % 4 == 0 ? 24u : 0u);
                p = memMemalignInHeap(2, a, n);
                want = a <= 16 ? model.alloc(requestSize(n)) : model.memalign(base, alignUp(a), requestSize(n));
            } else {
                p = memAllocInHeap(2, n);
                want = model.alloc(requestSize(n));
            }
            uint32_t got = p ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)) - 8 - base : 0;
            ASSERT_EQ(got, want) << "seed " << pc.seed << ", op " << op << ", " << n << " bytes";
            if (!p) {
                failures++;
                continue;
            }
            ASSERT_EQ(memChunkSizeOf(p), model.chunks[got].size) << "seed " << pc.seed << ", op " << op;
            live.push_back(p);
        }
        if (pc.hugeEvery) {
            EXPECT_GT(failures, 0) << "seed " << pc.seed << ": the failure cases were reached";
        }
        for (void* p : live) {
            uint32_t c = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)) - 8 - base;
            memFree(p);
            model.free(c);
        }
        // After everything went back, the next request lands where the model says.
        void* p = memAllocInHeap(2, 5000);
        uint32_t got = p ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)) - 8 - base : 0;
        EXPECT_EQ(got, model.alloc(requestSize(5000))) << "seed " << pc.seed;
    }
}

// A free whose merged chunk reaches 128 KiB empties the fast bins at once.
TEST_F(HeapPlacement, LargeMergedFreeConsolidatesTheFastBins) {
    const struct {
        uint32_t chunk;
        bool consolidates;
    } kCases[] = {{0x20000, true}, {0x20000 - 16, false}, {0x30000, true}};
    for (const auto& c : kCases) {
        memReopenHeap(2);
        memSelectHeap(2);
        void* small = memAllocInHeap(2, 40);  // a 48-byte chunk: fast-bin size
        void* guard1 = memAllocInHeap(2, 16);
        void* big = memAllocInHeap(2, c.chunk - 19);
        void* guard2 = memAllocInHeap(2, 16);  // keeps big away from the top
        ASSERT_TRUE(small && guard1 && big && guard2);
        ASSERT_EQ(memChunkSizeOf(big), c.chunk);
        memFree(small);
        memFree(big);
        const MemAllocState& st = memHeaps.heaps[2]->state;
        EXPECT_EQ(st.fastBins[48 / 8 - 2] == 0, c.consolidates) << c.chunk;
        EXPECT_EQ((st.maxFast & 2) == 0, c.consolidates) << c.chunk;
    }
}

// The heap's own pattern of blocks in the benchmark: thousands of live
// records and buffers, every size from 16 bytes to 4 KiB.
TEST_F(HeapPlacement, BenchmarkPatternFollowsTheRules) {
    HeapCtl* ctl = memHeaps.heaps[2];
    uint32_t base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ctl));
    PlacementModel model;
    model.arenaStart = ((ctl->start + 4095u) & ~4095u) + 8 - base;
    model.end = ctl->end - base;
    constexpr int kSlots = 4096;
    std::vector<void*> slots(kSlots, nullptr);
    uint32_t seed = 2024;
    for (int op = 0; op < 60000; op++) {
        seed = seed * 1664525u + 1013904223u;
        int slot = static_cast<int>((seed >> 8) % kSlots);
        uint32_t kind = (seed >> 24) % 16;
        uint32_t n = kind < 12 ? 8 + (seed >> 4) % 120 : kind < 15 ? 128 + (seed >> 4) % 900 : 1024 + (seed >> 4) % 3072;
        if (slots[slot]) {
            uint32_t c = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(slots[slot])) - 8 - base;
            memFree(slots[slot]);
            model.free(c);
            slots[slot] = nullptr;
            continue;
        }
        void* p = memAllocInHeap(2, n);
        uint32_t got = p ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)) - 8 - base : 0;
        ASSERT_EQ(got, model.alloc(requestSize(n))) << "op " << op << ", " << n << " bytes";
        slots[slot] = p;
    }
}

}  // namespace
