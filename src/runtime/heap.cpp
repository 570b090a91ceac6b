// The allocator inside one heap. Every address is a 32-bit word: the heaps
// live in memory mapped below 4 GiB. A chunk is {u32 size of the previous
// chunk while that one is free, u32 size | flags}; its user part starts 8
// bytes in. Free chunks also hold fd and bk after the header and repeat their
// size at their end. Sizes are multiples of 16, user pointers 16-aligned.
#include "runtime/heap.h"

#include <cstring>

namespace {

constexpr uint32_t kPrevInUse = 1;
constexpr uint32_t kFlagBits = 3;  // previous in use, separately mapped
constexpr uint32_t kMinSize = 16;
constexpr uint32_t kMaxFast = 80;
constexpr uint32_t kFreedOnce = 1;       // maxFast bit 0
constexpr uint32_t kFastChunks = 2;      // maxFast bit 1
constexpr uint32_t kSmallLimit = 256;    // smaller chunks have exact bins
constexpr uint32_t kConsolidateAt = 0x20000;
constexpr uint32_t kBins = 96;
constexpr uint32_t kFastBins = 11;
constexpr uint32_t kBinMapWords = 3;

uint32_t& word(uint32_t a) { return *reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(a)); }
uint32_t addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
void* ptr(uint32_t a) { return reinterpret_cast<void*>(static_cast<uintptr_t>(a)); }

uint32_t& prevSize(uint32_t p) { return word(p); }
uint32_t& head(uint32_t p) { return word(p + 4); }
uint32_t& fd(uint32_t p) { return word(p + 8); }
uint32_t& bk(uint32_t p) { return word(p + 12); }
uint32_t sizeOf(uint32_t p) { return head(p) & ~kFlagBits; }
void setInUseAt(uint32_t p, uint32_t off) { head(p + off) |= kPrevInUse; }
bool inUseAt(uint32_t p, uint32_t off) { return head(p + off) & kPrevInUse; }
void setFoot(uint32_t p, uint32_t size) { prevSize(p + size) = size; }

// A bin's {fd, bk} pair read as the fd and bk of a chunk that starts 8 bytes
// before it, so bins and chunks link alike.
uint32_t binAt(MemAllocState& st, uint32_t i) { return addr(&st.bins[2 * i]) - 8; }
uint32_t fastMax(const MemAllocState& st) { return st.maxFast & ~kFlagBits; }
uint32_t topSize(const MemAllocState& st) { return st.top ? sizeOf(st.top) : 0; }
void markBin(MemAllocState& st, uint32_t i) { st.binMap[i >> 5] |= 1u << (i & 31); }

// The large-bin rule: four bins to every power of two from 256 up.
inline uint32_t largeBinIndex(uint32_t size) {
    uint32_t x = size >> 8;
    uint32_t m = 31u - static_cast<uint32_t>(__builtin_clz(x | 1));
    uint32_t idx = 32 + 4 * m + ((size >> (m + 6)) & 3);
    return x >= 65536 ? 95 : idx;
}

// The bin of any free chunk, chosen without a branch on the size class:
// the sizes come in no order the processor could learn.
inline uint32_t binIndex(uint32_t size) {
    uint32_t small = 0u - static_cast<uint32_t>(size < kSmallLimit);
    return ((size >> 3) & small) | (largeBinIndex(size) & ~small);
}

void unlink(uint32_t p) {
    uint32_t f = fd(p), b = bk(p);
    bk(f) = b;
    fd(b) = f;
}

void initState(MemAllocState& st) {
    std::memset(&st, 0, sizeof st);
    for (uint32_t i = 1; i < kBins; i++) {
        uint32_t b = binAt(st, i);
        fd(b) = bk(b) = b;
    }
    st.maxFast = kMaxFast;
    st.trimThreshold = 0x40000;
    st.topPad = 0;
    st.mmapThreshold = 0x40000;
    st.nMmapsMax = 0;  // never separately mapped
    st.pageSize = 4096;
    st.contiguous = 1;
}

// Puts a chunk whose neighbours are settled at the front of the unsorted list.
void toUnsortedFront(MemAllocState& st, uint32_t p, uint32_t size) {
    uint32_t b = binAt(st, 1), f = fd(b);
    bk(p) = b;
    fd(p) = f;
    fd(b) = p;
    bk(f) = p;
    head(p) = size | kPrevInUse;
    setFoot(p, size);
}

// Merges a free chunk with free neighbours and the top; returns the merged size.
uint32_t mergeAndPlace(MemAllocState& st, uint32_t p) {
    uint32_t size = sizeOf(p);
    uint32_t next = p + size;
    uint32_t nextSize = sizeOf(next);
    if (!(head(p) & kPrevInUse)) {
        uint32_t before = prevSize(p);
        p -= before;
        size += before;
        unlink(p);
    }
    if (next == st.top) {
        size += nextSize;
        head(p) = size | kPrevInUse;
        st.top = p;
        return size;
    }
    bool nextInUse = inUseAt(next, nextSize);
    head(next) = nextSize;  // previous no longer in use
    if (!nextInUse) {
        unlink(next);
        size += nextSize;
    }
    toUnsortedFront(st, p, size);
    return size;
}

void consolidate(MemAllocState& st) {
    st.maxFast &= ~kFastChunks;
    uint32_t last = fastMax(st) / 8 - 2;
    // Only the bins that hold chunks, smallest first.
    uint32_t full = 0;
#pragma GCC unroll 11
    for (uint32_t i = 0; i < kFastBins; i++) full |= static_cast<uint32_t>(st.fastBins[i] != 0) << i;
    full &= (2u << last) - 1;
    while (full) {
        uint32_t i = static_cast<uint32_t>(__builtin_ctz(full));
        full &= full - 1;
        uint32_t p = st.fastBins[i];
        st.fastBins[i] = 0;
        do {
            uint32_t nextp = fd(p);
            mergeAndPlace(st, p);
            p = nextp;
        } while (p);
    }
}

void freeChunk(MemAllocState& st, uint32_t p) {
    uint32_t size = sizeOf(p);
    if (size <= fastMax(st)) {
        uint32_t& fb = st.fastBins[size / 8 - 2];
        fd(p) = fb;
        fb = p;
        st.maxFast |= kFreedOnce | kFastChunks;
        return;
    }
    st.maxFast |= kFreedOnce;
    uint32_t merged = mergeAndPlace(st, p);
    if (merged >= kConsolidateAt && (st.maxFast & kFastChunks)) consolidate(st);
}

// Cuts nb bytes off the front of victim; the rest becomes the only unsorted chunk.
uint32_t splitToUnsorted(MemAllocState& st, uint32_t victim, uint32_t size, uint32_t nb) {
    uint32_t rest = size - nb;
    uint32_t rem = victim + nb;
    uint32_t uns = binAt(st, 1);
    fd(uns) = bk(uns) = rem;
    fd(rem) = bk(rem) = uns;
    head(victim) = nb | kPrevInUse;
    head(rem) = rest | kPrevInUse;
    setFoot(rem, rest);
    return victim;
}

uint32_t fromTop(MemAllocState& st, uint32_t nb) {
    uint32_t size = topSize(st);
    if (size < nb + kMinSize) return 0;
    uint32_t victim = st.top;
    st.top = victim + nb;
    head(victim) = nb | kPrevInUse;
    head(st.top) = (size - nb) | kPrevInUse;
    return victim;
}

// Sorts the unsorted list into the bins until it finds an exact fit or a
// small request can be cut from the last remainder.
uint32_t sortUnsorted(MemAllocState& st, uint32_t nb) {
    uint32_t uns = binAt(st, 1);
    uint32_t small = static_cast<uint32_t>(nb < kSmallLimit);
    uint32_t victim;
    while ((victim = bk(uns)) != uns) {
        uint32_t back = bk(victim);
        uint32_t size = sizeOf(victim);
        uint32_t cut = small & static_cast<uint32_t>(back == uns) & static_cast<uint32_t>(victim == st.lastRemainder) &
                       static_cast<uint32_t>(size > nb + kMinSize);
        if (cut) [[unlikely]] {
            splitToUnsorted(st, victim, size, nb);
            st.lastRemainder = victim + nb;
            return victim;
        }
        bk(uns) = back;
        fd(back) = uns;
        if (size == nb) {
            setInUseAt(victim, size);
            return victim;
        }
        uint32_t idx = binIndex(size);
        uint32_t b = binAt(st, idx);
        uint32_t f = fd(b);
        if (size >= kSmallLimit && f != b) {
            // Large bins are kept largest first.
            if (size < sizeOf(bk(b))) {
                f = b;
                b = bk(b);
            } else {
                while (size < sizeOf(f)) f = fd(f);
                b = bk(f);
            }
        }
        markBin(st, idx);
        bk(victim) = b;
        fd(victim) = f;
        bk(f) = victim;
        fd(b) = victim;
    }
    return 0;
}

// Takes a chunk of at least nb from a bin, splitting off a usable rest.
uint32_t takeFromBin(MemAllocState& st, uint32_t victim, uint32_t nb) {
    uint32_t size = sizeOf(victim);
    unlink(victim);
    if (size - nb < kMinSize) {
        setInUseAt(victim, size);
        return victim;
    }
    splitToUnsorted(st, victim, size, nb);
    if (nb < kSmallLimit) st.lastRemainder = victim + nb;
    return victim;
}

// The first bin above idx whose map bit is set, clearing the bits of bins
// found empty on the way.
uint32_t searchBinMap(MemAllocState& st, uint32_t idx, uint32_t nb) {
    idx++;
    uint32_t block = idx >> 5;
    if (block >= kBinMapWords) return 0;
    uint32_t map = st.binMap[block] & (~0u << (idx & 31));
    for (;;) {
        while (map == 0) {
            if (++block >= kBinMapWords) return 0;
            map = st.binMap[block];
        }
        uint32_t bit = static_cast<uint32_t>(__builtin_ctz(map));
        uint32_t bin = binAt(st, block << 5 | bit);
        uint32_t victim = bk(bin);
        if (victim != bin) return takeFromBin(st, victim, nb);
        map &= map - 1;
        st.binMap[block] &= ~(1u << bit);  // the bit was stale
    }
}

// Everything past the fast and exact small bins.
[[gnu::noinline]] uint32_t allocSlow(HeapCtl* heap, uint32_t nb) {
    MemAllocState& st = heap->state;
    for (;;) {
        if (!(st.maxFast & kFreedOnce)) {
            // Nothing freed here yet: every bin is empty, only the top serves.
            if (st.maxFast == 0) initState(st);
        } else {
            uint32_t idx;
            if (nb < kSmallLimit) {
                idx = nb >> 3;
            } else {
                idx = largeBinIndex(nb);
                if (st.maxFast & kFastChunks) consolidate(st);
            }
            if (uint32_t victim = sortUnsorted(st, nb)) return victim;
            if (nb >= kSmallLimit) {
                uint32_t bin = binAt(st, idx);
                uint32_t victim = bk(bin);
                if (victim != bin && sizeOf(fd(bin)) >= nb) {
                    while (sizeOf(victim) < nb) victim = bk(victim);  // smallest that fits
                    return takeFromBin(st, victim, nb);
                }
            }
            if (uint32_t victim = searchBinMap(st, idx, nb)) return victim;
        }
        if (uint32_t victim = fromTop(st, nb)) return victim;
        if (st.maxFast & kFastChunks) {
            consolidate(st);
            // Again from the start, fast and small bins included.
            if (st.maxFast & kFreedOnce) {
                if (nb <= fastMax(st)) {
                    uint32_t& fb = st.fastBins[nb / 8 - 2];
                    if (uint32_t victim = fb) {
                        fb = fd(victim);
                        return victim;
                    }
                }
                if (nb < kSmallLimit) {
                    uint32_t bin = binAt(st, nb >> 3);
                    uint32_t victim = bk(bin);
                    if (victim != bin) {
                        uint32_t back = bk(victim);
                        bk(bin) = back;
                        fd(back) = bin;
                        setInUseAt(victim, nb);
                        return victim;
                    }
                }
            }
            continue;
        }
        if (heap->arenaGiven) return 0;
        // First miss: the whole rest of the area becomes the top chunk, placed
        // so that user pointers fall on 16-byte boundaries.
        heap->arenaGiven = heap->end;
        uint32_t top = ((heap->start + 4095u) & ~4095u) + 8;
        if (top + kMinSize > heap->end) return 0;
        st.top = top;
        head(top) = (heap->end - top) | kPrevInUse;
        st.sbrkedMem = st.maxSbrkedMem = st.maxTotalMem = heap->end - top;
        return fromTop(st, nb);
    }
}

// The common case: the last chunk freed of exactly this size, or the oldest
// chunk of its exact small bin. Selects without branching on the size class.
inline uint32_t allocChunk(HeapCtl* heap, uint32_t nb) {
    MemAllocState& st = heap->state;
    if (st.maxFast & kFreedOnce) [[likely]] {
        uint32_t fi = nb / 8 - 2;
        fi = fi < 10 ? fi : 10;
        uint32_t fast = st.fastBins[fi];
        fast &= 0u - static_cast<uint32_t>(nb <= fastMax(st));
        if (fast) {
            st.fastBins[fi] = fd(fast);
            return fast;
        }
        uint32_t bi = nb >> 3;
        bi = bi < kBins - 1 ? bi : kBins - 1;
        uint32_t bin = binAt(st, bi);
        uint32_t victim = bk(bin);
        uint32_t hit = static_cast<uint32_t>(nb < kSmallLimit) & static_cast<uint32_t>(victim != bin);
        if (hit) {
            uint32_t back = bk(victim);
            bk(bin) = back;
            fd(back) = bin;
            setInUseAt(victim, nb);
            return victim;
        }
    }
    return allocSlow(heap, nb);
}

}  // namespace

uint32_t heapRequestSize(size_t bytes) {
    if (bytes >= 0xffffffe0u) return 0;
    uint32_t n = (static_cast<uint32_t>(bytes) + 19u) & ~15u;  // 4-byte header, 16 alignment
    return n < kMinSize ? kMinSize : n;
}

uint32_t heapChunkSizeOf(const void* mem) { return sizeOf(addr(mem) - 8); }

int heapLargeBinIndex(uint32_t size) { return static_cast<int>(largeBinIndex(size)); }

void* heapMalloc(HeapCtl* heap, size_t bytes) {
    uint32_t nb = heapRequestSize(bytes);
    if (!heap || !nb) return nullptr;
    uint32_t p = allocChunk(heap, nb);
    return p ? ptr(p + 8) : nullptr;
}

void* heapCalloc(HeapCtl* heap, size_t bytes) {
    void* mem = heapMalloc(heap, bytes);
    if (mem) std::memset(mem, 0, heapChunkSizeOf(mem) - 4);
    return mem;
}

void* heapMemalign(HeapCtl* heap, size_t alignment, size_t bytes) {
    if (alignment <= 16) return heapMalloc(heap, bytes);
    if (alignment > 0x80000000u) return nullptr;
    uint32_t a = static_cast<uint32_t>(alignment);
    if (a & (a - 1)) {
        uint32_t p2 = 32;
        while (p2 < a) p2 <<= 1;
        a = p2;
    }
    uint32_t nb = heapRequestSize(bytes);
    if (!heap || !nb) return nullptr;
    uint64_t want = static_cast<uint64_t>(nb) + a + kMinSize;  // widened: may pass 32 bits
    if (want >= 0xffffffe0u) return nullptr;
    void* m = heapMalloc(heap, static_cast<size_t>(want));
    if (!m) return nullptr;
    MemAllocState& st = heap->state;
    uint32_t p = addr(m) - 8;
    if (addr(m) % a) {
        uint32_t at = ((addr(m) + a - 1) & ~(a - 1)) - 8;
        if (at - p < kMinSize) at += a;
        uint32_t lead = at - p;
        uint32_t rest = sizeOf(p) - lead;
        head(at) = rest | kPrevInUse;
        setInUseAt(at, rest);
        head(p) = lead | (head(p) & kFlagBits);
        freeChunk(st, p);
        p = at;
    }
    uint32_t size = sizeOf(p);
    if (size > nb + kMinSize) {
        uint32_t rem = p + nb;
        head(rem) = (size - nb) | kPrevInUse;
        head(p) = nb | (head(p) & kFlagBits);
        freeChunk(st, rem);
    }
    return ptr(p + 8);
}

void heapFree(HeapCtl* heap, void* mem) {
    if (!heap || !mem) return;
    freeChunk(heap->state, addr(mem) - 8);
}
