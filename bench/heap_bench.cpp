// The game's heap allocator against the system allocator on the game's
// pattern: many small blocks, some larger ones, freed in mixed order.
// "malloc_over_heap" above 1 means the game's heap is the faster.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "runtime/memory.h"

namespace {

constexpr int kSlots = 4096;
constexpr int kOps = 200000;

struct Op {
    uint16_t slot;
    uint16_t size;
};

// Built once from a fixed seed, so both allocators replay the same slots and sizes in every round.
const std::vector<Op>& ops() {
    static std::vector<Op> list = [] {
        std::vector<Op> v(kOps);
        uint32_t seed = 2024;
        for (Op& op : v) {
            seed = seed * 1664525u + 1013904223u;
            op.slot = static_cast<uint16_t>((seed >> 8) % kSlots);
            uint32_t kind = (seed >> 24) % 16;
            // Mostly records of a few dozen bytes, now and then a buffer.
            op.size = static_cast<uint16_t>(kind < 12 ? 8 + (seed >> 4) % 120 : kind < 15 ? 128 + (seed >> 4) % 900
                                                                                            : 1024 + (seed >> 4) % 3072);
        }
        return v;
    }();
    return list;
}

// Each op toggles its slot: an empty one is allocated, a full one freed, so block lifetimes
// overlap in mixed order. The two lambda pairs have different types, so each allocator gets its
// own static slots array.
template <typename Alloc, typename Free>
double runPattern(Alloc alloc, Free release) {
    static void* slots[kSlots];
    auto t0 = std::chrono::steady_clock::now();
    for (const Op& op : ops()) {
        void*& s = slots[op.slot];
        if (s) {
            release(s);
            s = nullptr;
        } else {
            s = alloc(op.size);
            // The volatile write touches the block. After a failed allocation the slot stays null,
            // and the next op on it allocates again.
            if (s) *static_cast<volatile char*>(s) = 1;
        }
    }
    // Frees what is still held, within the timed span, so the next round starts with empty slots.
    for (void*& s : slots) {
        if (s) release(s);
        s = nullptr;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

void ensureHeaps() {
    // The library may call the benchmark function several times; the heap is set up only once.
    if (!memMainBlock.base) memInit();
}

void BM_HeapAgainstMalloc(benchmark::State& state) {
    ensureHeaps();
    double heapNs = 0, mallocNs = 0;
    for (auto _ : state) {
        heapNs += runPattern([](size_t n) { return memAlloc(n); }, [](void* p) { memFree(p); });
        mallocNs += runPattern([](size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
    }
    state.counters["heap_ns_per_op"] = heapNs / (static_cast<double>(state.iterations()) * kOps);
    state.counters["malloc_ns_per_op"] = mallocNs / (static_cast<double>(state.iterations()) * kOps);
    state.counters["malloc_over_heap"] = heapNs > 0 ? mallocNs / heapNs : 0;
}
BENCHMARK(BM_HeapAgainstMalloc)->Unit(benchmark::kMillisecond);

}  // namespace
