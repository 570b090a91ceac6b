// The allocator inside one heap. Every address is a 32-bit word: the heaps
// live in memory mapped below 4 GiB. A chunk is {u32 size of the previous
// chunk while that one is free, u32 size | flags}; its user part starts 8
// bytes in. Free chunks also hold fd and bk after the header, repeat their
// size at their end and carry a mark of their own in the size word's spare
// bit. Sizes are multiples of 16, user pointers 16-aligned.
#include "runtime/heap.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr uint32_t kPrevInUse = 1;
constexpr uint32_t kFlagBits = 3;  // previous in use, separately mapped
// Set in the size word of a chunk while it is in a bin or the unsorted list,
// so a merge learns whether the next chunk is free from that chunk's own
// header instead of the one after it.
constexpr uint32_t kFreeMark = 4;
constexpr uint32_t kSizeMask = ~(kFlagBits | kFreeMark);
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
uint32_t sizeOf(uint32_t p) { return head(p) & kSizeMask; }
// A free chunk of this size taken whole from its list: in use from now on.
void handOut(uint32_t p, uint32_t size) {
    head(p) &= ~kFreeMark;
    head(p + size) |= kPrevInUse;
}
void setFoot(uint32_t p, uint32_t size) { prevSize(p + size) = size; }

// A bin's {fd, bk} pair read as the fd and bk of a chunk that starts 8 bytes
// before it, so bins and chunks link alike.
uint32_t binAt(MemAllocState& st, uint32_t i) { return addr(&st.bins[2 * i]) - 8; }
uint32_t fastMax(const MemAllocState& st) { return st.maxFast & ~kFlagBits; }
uint32_t topSize(const MemAllocState& st) { return st.top ? sizeOf(st.top) : 0; }
void markBin(MemAllocState& st, uint32_t i) { st.binMap[i >> 5] |= 1u << (i & 31); }

// a when c is 1, b when c is 0. The conditions here follow the chunk sizes,
// which come in no order a branch predictor could learn.
inline uint32_t pick(uint32_t c, uint32_t a, uint32_t b) {
#if defined(__x86_64__)
    asm("test %1, %1\n\tcmovne %2, %0" : "+r"(b) : "r"(c), "r"(a) : "cc");
    return b;
#else
    return b ^ ((a ^ b) & (0u - c));
#endif
}

// a when u equals v, else b; no branch either.
inline uint32_t pickIfEqual(uint32_t u, uint32_t v, uint32_t a, uint32_t b) {
#if defined(__x86_64__)
    asm("cmp %1, %2\n\tcmove %3, %0" : "+r"(b) : "r"(u), "r"(v), "r"(a) : "cc");
    return b;
#else
    return u == v ? a : b;
#endif
}

// The large-bin rule: four bins to every power of two from 256 up.
constexpr uint32_t largeBinIndex(uint32_t size) {
    uint32_t x = size >> 8;
    uint32_t m = 31u - static_cast<uint32_t>(__builtin_clz(x | 1));
    uint32_t idx = 32 + 4 * m + ((size >> (m + 6)) & 3);
    return x >= 65536 ? 95 : idx;
}

// Sizes below 4096 by size / 16: their bin, and the place of the size among
// the sizes of its bin (0 for the one size of a small bin).
constexpr uint32_t kTabledBelow = 4096;
constexpr uint32_t kTabled = kTabledBelow / 16;
struct SizeTable {
    uint8_t bin[kTabled];
    uint8_t place[kTabled];
};
constexpr SizeTable makeSizeTable() {
    SizeTable t{};
    for (uint32_t i = 0; i < kTabled; i++) {
        uint32_t size = i * 16;
        t.bin[i] = static_cast<uint8_t>(size < kSmallLimit ? size >> 3 : largeBinIndex(size));
        uint32_t lowest = i;
        while (lowest > 0 && size >= kSmallLimit && largeBinIndex((lowest - 1) * 16) == t.bin[i]) lowest--;
        t.place[i] = static_cast<uint8_t>(i - lowest);
    }
    return t;
}
constexpr SizeTable kSizes = makeSizeTable();

inline uint32_t binIndex(uint32_t size) {
    if (size < kTabledBelow) [[likely]] return kSizes.bin[size >> 4];
    return largeBinIndex(size);
}

// Bins 32 to 47 hold the sizes 256 to 4095, 4 to 32 sizes each; they are kept
// largest first, and the chunks of one size lie together, newest first. Each
// size's run is a list of its own whose ends point at the bin (the bin's own
// links are not kept), and the index knows every run's first and last chunk,
// so a chunk is placed, taken or found as the best fit without walking the
// bin or touching its neighbours of other sizes. Each bin has a block of
// slots: a low guard, one slot per size, a high guard. A size's bit in the
// bin's mask (guards always set) says it has chunks; an absent size's first
// chunk is the bin itself, as its run's ends leave it, and its last is stale.
constexpr uint32_t kIndexedFirstBin = 32;
constexpr uint32_t kIndexedBins = 16;
constexpr uint32_t kSpareBlock = kIndexedBins;  // small and unindexed chunks write here
struct IndexLayout {
    uint16_t base[kIndexedBins + 1];  // a block's low guard
    uint8_t count[kIndexedBins + 1];  // sizes in the block
    uint16_t scratch;                 // a slot nothing reads
    uint16_t slots;
};
constexpr IndexLayout makeIndexLayout() {
    IndexLayout l{};
    uint32_t at = 0;
    for (uint32_t b = 0; b <= kIndexedBins; b++) {
        uint32_t n = b < kIndexedBins ? 4u << (b / 4) : 1u;
        l.base[b] = static_cast<uint16_t>(at);
        l.count[b] = static_cast<uint8_t>(n);
        at += n + 2;
    }
    l.scratch = static_cast<uint16_t>(at);
    l.slots = static_cast<uint16_t>(at + 1);
    return l;
}
constexpr IndexLayout kLayout = makeIndexLayout();

// A size's first and last chunk side by side: a placement or an unlink
// touches one line of the index for them.
struct RunEnds {
    uint32_t head;  // the size's first chunk
    uint32_t tail;  // its last chunk
};
struct SizeIndex {
    RunEnds run[kLayout.slots];
    uint64_t mask[kIndexedBins + 1];
};
// One index per heap, rebuilt with the heap's allocator state.
SizeIndex gIndexes[kHeapCount];

void initIndex(SizeIndex& x, MemAllocState& st) {
    std::memset(&x, 0, sizeof x);
    for (uint32_t b = 0; b < kIndexedBins; b++) {
        x.mask[b] = 1 | 1ull << (kLayout.count[b] + 1);
        for (uint32_t i = 0; i < kLayout.count[b] + 2u; i++) x.run[kLayout.base[b] + i].head = binAt(st, kIndexedFirstBin + b);
    }
    x.mask[kSpareBlock] = 1 | 1ull << 2;
}

// Where the chunks of a size below 4096 are kept, by size / 16: the bin,
// the index block, the size's bit in the block's mask and its slot. Small
// sizes point at the spare block. The bin's place in the allocator state
// and its bit in the bin map come ready, as the sort places chunks by them.
struct IndexPlace {
    uint8_t bin;
    uint8_t block;
    uint8_t bit;
    uint8_t indexed;
    uint16_t slot;
    uint16_t base;
    uint16_t binOffset;  // the bin's chunk view, from the allocator state's start
    uint8_t mapWord;     // its bin-map word
    uint8_t spare;
    uint32_t mapBit;     // and its bit there
};
static_assert(sizeof(IndexPlace) == 16);
struct PlaceTable {
    IndexPlace at[kTabled];
};
constexpr PlaceTable makePlaceTable() {
    PlaceTable t{};
    for (uint32_t i = 0; i < kTabled; i++) {
        bool indexed = i * 16 >= kSmallLimit;
        IndexPlace& e = t.at[i];
        e.bin = kSizes.bin[i];
        e.block = static_cast<uint8_t>(indexed ? kSizes.bin[i] - kIndexedFirstBin : kSpareBlock);
        e.bit = static_cast<uint8_t>(indexed ? kSizes.place[i] + 1 : 1);
        e.indexed = indexed;
        e.base = kLayout.base[e.block];
        e.slot = static_cast<uint16_t>(e.base + e.bit);
        e.binOffset = static_cast<uint16_t>(offsetof(MemAllocState, bins) + 8 * e.bin - 8);
        e.mapWord = static_cast<uint8_t>(e.bin >> 5);
        e.mapBit = 1u << (e.bin & 31);
    }
    return t;
}
constexpr PlaceTable kPlaces = makePlaceTable();

// Takes a free chunk out of whichever list holds it, keeping the index.
[[gnu::always_inline]] inline void unlinkFree(SizeIndex& x, uint32_t p, uint32_t size) {
    uint32_t f = fd(p), b = bk(p);
    bk(f) = b;
    fd(b) = f;
    // Small sizes land in the spare block. Sizes of 4096 and up read the
    // place of a smaller size, whose first and last chunks are never this
    // one, so nothing changes; likewise for a chunk in the unsorted list.
    const IndexPlace& at = kPlaces.at[(size >> 4) & (kTabled - 1)];
    RunEnds& run = x.run[at.slot];
    uint32_t h = run.head, t = run.tail;
    run.head = pickIfEqual(h, p, f, h);
    run.tail = pickIfEqual(t, p, b, t);
    x.mask[at.block] &= ~(static_cast<uint64_t>((h == p) & (t == p)) << at.bit);
}

void initState(MemAllocState& st, SizeIndex& x) {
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
    initIndex(x, st);
}

// Puts a chunk whose neighbours are settled at the front of the unsorted list.
void toUnsortedFront(MemAllocState& st, uint32_t p, uint32_t size) {
    uint32_t b = binAt(st, 1), f = fd(b);
    bk(p) = b;
    fd(p) = f;
    fd(b) = p;
    bk(f) = p;
    head(p) = size | kPrevInUse | kFreeMark;
    setFoot(p, size);
}

// Merges a free chunk with free neighbours and the top; returns the merged size.
[[gnu::always_inline]] inline uint32_t mergeAndPlace(MemAllocState& st, SizeIndex& x, uint32_t p) {
    uint32_t size = sizeOf(p);
    uint32_t next = p + size;
    uint32_t nextHead = head(next);
    uint32_t nextSize = nextHead & kSizeMask;
    if (!(head(p) & kPrevInUse)) {
        uint32_t before = prevSize(p);
        p -= before;
        size += before;
        unlinkFree(x, p, before);
    }
    if (next == st.top) {
        size += nextSize;
        head(p) = size | kPrevInUse;
        st.top = p;
        return size;
    }
    head(next) = nextSize;  // previous no longer in use
    if (nextHead & kFreeMark) {
        unlinkFree(x, next, nextSize);
        size += nextSize;
    }
    toUnsortedFront(st, p, size);
    return size;
}

void consolidate(MemAllocState& st, SizeIndex& x) {
    st.maxFast &= ~kFastChunks;
    uint32_t last = fastMax(st) / 8 - 2;
    // Only the bins that hold chunks, smallest first. Chunk sizes are
    // multiples of 16, so only every other fast bin is ever filled.
    uint32_t full = 0;
#pragma GCC unroll 6
    for (uint32_t i = 0; i < kFastBins; i += 2) full |= static_cast<uint32_t>(st.fastBins[i] != 0) << i;
    full &= (2u << last) - 1;
    while (full) {
        uint32_t i = static_cast<uint32_t>(__builtin_ctz(full));
        full &= full - 1;
        uint32_t p = st.fastBins[i];
        st.fastBins[i] = 0;
        do {
            uint32_t nextp = fd(p);
            mergeAndPlace(st, x, p);
            p = nextp;
        } while (p);
    }
}

// A chunk past the fast sizes with a free neighbour or the top next to it.
[[gnu::noinline]] void freeMergingNeighbours(MemAllocState& st, SizeIndex& x, uint32_t p) {
    uint32_t merged = mergeAndPlace(st, x, p);
    if (merged >= kConsolidateAt && (st.maxFast & kFastChunks)) consolidate(st, x);
}

// A chunk past the fast sizes: merged and put in the unsorted list. Mostly
// both neighbours are in use; that case goes to the list as it is, with one
// test for all three merges and no registers to save, so it is built into
// the frees without a call.
[[gnu::always_inline]] inline void freeMerging(MemAllocState& st, SizeIndex& x, uint32_t p) {
    st.maxFast |= kFreedOnce;
    uint32_t own = head(p);
    uint32_t size = own & kSizeMask;
    uint32_t next = p + size;
    uint32_t nextHead = head(next);
    uint32_t merges = (~own & kPrevInUse) | (nextHead & kFreeMark) | static_cast<uint32_t>(next == st.top);
    if (merges) return freeMergingNeighbours(st, x, p);
    head(next) = nextHead & kSizeMask;  // previous no longer in use
    toUnsortedFront(st, p, size);
    if (size >= kConsolidateAt && (st.maxFast & kFastChunks)) consolidate(st, x);
}

// The fast-bin push stays small enough to need no saved registers.
inline void freeChunk(MemAllocState& st, SizeIndex& x, uint32_t p) {
    uint32_t size = sizeOf(p);
    if (size > fastMax(st)) return freeMerging(st, x, p);
    uint32_t& fb = st.fastBins[size / 8 - 2];
    fd(p) = fb;
    fb = p;
    st.maxFast |= kFreedOnce | kFastChunks;
}

// Cuts nb bytes off the front of victim; the rest becomes the only unsorted chunk.
uint32_t splitToUnsorted(MemAllocState& st, uint32_t victim, uint32_t size, uint32_t nb) {
    uint32_t rest = size - nb;
    uint32_t rem = victim + nb;
    uint32_t uns = binAt(st, 1);
    fd(uns) = bk(uns) = rem;
    fd(rem) = bk(rem) = uns;
    head(victim) = nb | kPrevInUse;
    head(rem) = rest | kPrevInUse | kFreeMark;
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

// Places a chunk below 4096 bytes in its bin: a small chunk first, an indexed
// one first in the run of its size. Either way it goes between the bin and
// a front chunk; for an indexed chunk the writes to the bin's links are
// harmless.
[[gnu::always_inline]] inline void placeTabled(SizeIndex& x, MemAllocState& st, uint32_t victim, uint32_t size) {
    const IndexPlace& at = kPlaces.at[size >> 4];
    uint32_t bin = addr(&st) + at.binOffset;
    uint32_t f = pick(at.indexed, x.run[at.slot].head, fd(bin));
    x.run[at.slot].head = victim;
    // A size's run without chunks starts at the bin: the chunk is its last too.
    x.run[pickIfEqual(f, bin, at.slot, kLayout.scratch)].tail = victim;
    x.mask[at.block] |= 1ull << at.bit;
    st.binMap[at.mapWord] |= at.mapBit;
    bk(victim) = bin;
    fd(victim) = f;
    bk(f) = victim;
    fd(bin) = victim;
}

// Chunks of 4096 bytes and up: their bins are walked.
[[gnu::noinline]] void placeLarge(MemAllocState& st, uint32_t victim, uint32_t size) {
    uint32_t idx = largeBinIndex(size);
    uint32_t b = binAt(st, idx);
    uint32_t f = fd(b);
    if (f != b) {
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

// Sorts the unsorted list into the bins until it finds an exact fit or a
// small request can be cut from the last remainder.
template <bool kLarge>
[[gnu::always_inline]] inline uint32_t sortUnsorted(MemAllocState& st, SizeIndex& x, uint32_t nb) {
    uint32_t uns = binAt(st, 1);
    // The list is emptied from its end; its own links are written once, when
    // the sort stops.
    uint32_t victim = bk(uns);
    // Only a chunk alone in the list can be the remainder a small request
    // cuts: the list's front, once the walk reaches it. Whether it will be
    // cut is known before the walk, which changes neither it nor the last
    // remainder.
    uint32_t cutAt = uns;  // no chunk
    if (!kLarge) {
        uint32_t front = fd(uns);
        if (front == st.lastRemainder && front != uns && sizeOf(front) > nb + kMinSize) cutAt = front;
    }
    while (victim != uns) {
        uint32_t back = bk(victim);
        uint32_t size = sizeOf(victim);
        if (!kLarge && victim == cutAt) [[unlikely]] {
            splitToUnsorted(st, victim, size, nb);
            st.lastRemainder = victim + nb;
            return victim;
        }
        if (size == nb) {
            bk(uns) = back;
            fd(back) = uns;
            handOut(victim, size);
            return victim;
        }
        if (size < kTabledBelow) [[likely]] {
            placeTabled(x, st, victim, size);
        } else {
            placeLarge(st, victim, size);
        }
        victim = back;
    }
    fd(uns) = bk(uns) = uns;
    return 0;
}

// Takes a chunk of at least nb from a bin, splitting off a usable rest.
// Built into each search that ends here: a call would save and restore
// the searches' registers on every take.
[[gnu::always_inline]] inline uint32_t takeFromBin(MemAllocState& st, SizeIndex& x, uint32_t victim, uint32_t nb) {
    uint32_t size = sizeOf(victim);
    unlinkFree(x, victim, size);
    if (size - nb < kMinSize) {
        handOut(victim, size);
        return victim;
    }
    splitToUnsorted(st, victim, size, nb);
    if (nb < kSmallLimit) st.lastRemainder = victim + nb;
    return victim;
}

// The smallest chunk of at least nb in the request's own large bin, the last
// of its size; 0 when the bin holds none that large.
[[gnu::always_inline]] inline uint32_t bestFit(MemAllocState& st, const SizeIndex& x, uint32_t idx, uint32_t nb) {
    if (nb < kTabledBelow) {
        const IndexPlace& at = kPlaces.at[nb >> 4];
        uint64_t mask = x.mask[at.block];
        uint32_t bit = at.bit + static_cast<uint32_t>(__builtin_ctzll(mask >> at.bit));
        if (bit > kLayout.count[at.block]) return 0;  // only the high guard
        return x.run[at.base + bit].tail;
    }
    uint32_t bin = binAt(st, idx);
    uint32_t victim = bk(bin);
    if (victim == bin || sizeOf(fd(bin)) < nb) return 0;
    while (sizeOf(victim) < nb) victim = bk(victim);
    return victim;
}

// The first bin above idx whose map bit is set, clearing the bits of bins
// found empty on the way.
uint32_t searchBinMap(MemAllocState& st, SizeIndex& x, uint32_t idx, uint32_t nb) {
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
        uint32_t i = block << 5 | bit;
        uint32_t victim = 0;
        if (i - kIndexedFirstBin < kIndexedBins) {
            // The last chunk of the smallest size present.
            uint32_t b = i - kIndexedFirstBin;
            uint64_t sizes = x.mask[b] & ~1ull & ((1ull << (kLayout.count[b] + 1)) - 1);
            if (sizes) victim = x.run[kLayout.base[b] + static_cast<uint32_t>(__builtin_ctzll(sizes))].tail;
        } else {
            uint32_t bin = binAt(st, i);
            victim = bk(bin);
            if (victim == bin) victim = 0;
        }
        if (victim) return takeFromBin(st, x, victim, nb);
        map &= map - 1;
        st.binMap[block] &= ~(1u << bit);  // the bit was stale
    }
}

// Steps past the fast and exact small bins once: the unsorted list, the
// bins and the top; 0 when none serves.
template <bool kLarge>
[[gnu::always_inline]] inline uint32_t allocFromBins(HeapCtl* heap, SizeIndex& x, uint32_t nb) {
    MemAllocState& st = heap->state;
    if (!(st.maxFast & kFreedOnce)) {
        // Nothing freed here yet: every bin is empty, only the top serves.
        if (st.maxFast == 0) initState(st, x);
    } else {
        uint32_t idx = binIndex(nb);
        if (kLarge && (st.maxFast & kFastChunks)) consolidate(st, x);
        if (uint32_t victim = sortUnsorted<kLarge>(st, x, nb)) return victim;
        if (kLarge) {
            if (uint32_t victim = bestFit(st, x, idx, nb)) return takeFromBin(st, x, victim, nb);
        }
        if (uint32_t victim = searchBinMap(st, x, idx, nb)) return victim;
    }
    return fromTop(st, nb);
}

// Neither the bins nor the top served: consolidate and try again from the
// start, or give the heap its arena at the first miss.
template <bool kLarge>
[[gnu::noinline]] uint32_t allocAfterMiss(HeapCtl* heap, SizeIndex& x, uint32_t nb) {
    MemAllocState& st = heap->state;
    for (;;) {
        if (st.maxFast & kFastChunks) {
            consolidate(st, x);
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
                        handOut(victim, nb);
                        return victim;
                    }
                }
            }
            if (uint32_t victim = allocFromBins<kLarge>(heap, x, nb)) return victim;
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

// Everything past the fast and exact small bins, one body for small
// requests and one for large; the rare rest of the search lies apart, so
// this part keeps few values at hand.
template <bool kLarge>
[[gnu::noinline]] uint32_t allocSlow(HeapCtl* heap, SizeIndex& x, uint32_t nb) {
    if (uint32_t victim = allocFromBins<kLarge>(heap, x, nb)) return victim;
    return allocAfterMiss<kLarge>(heap, x, nb);
}

// The common case: the last chunk freed of exactly this size, or the oldest
// chunk of its exact small bin. Large requests always take the slow path.
inline uint32_t allocChunk(HeapCtl* heap, SizeIndex& x, uint32_t nb) {
    MemAllocState& st = heap->state;
    if (nb >= kSmallLimit) return allocSlow<true>(heap, x, nb);
    if (st.maxFast & kFreedOnce) [[likely]] {
        uint32_t fi = nb / 8 - 2;
        fi = fi < 10 ? fi : 10;
        uint32_t fast = st.fastBins[fi];
        fast &= 0u - static_cast<uint32_t>(nb <= fastMax(st));
        if (fast) {
            st.fastBins[fi] = fd(fast);
            return fast;
        }
        uint32_t bin = binAt(st, nb >> 3);
        uint32_t victim = bk(bin);
        if (victim != bin) {
            uint32_t back = bk(victim);
            bk(bin) = back;
            fd(back) = bin;
            handOut(victim, nb);
            return victim;
        }
    }
    return allocSlow<false>(heap, x, nb);
}

}  // namespace

uint32_t heapRequestSize(size_t bytes) {
    if (bytes >= 0xffffffe0u) return 0;
    uint32_t n = (static_cast<uint32_t>(bytes) + 19u) & ~15u;  // 4-byte header, 16 alignment
    return n < kMinSize ? kMinSize : n;
}

uint32_t heapChunkSizeOf(const void* mem) { return sizeOf(addr(mem) - 8); }

int heapLargeBinIndex(uint32_t size) { return static_cast<int>(largeBinIndex(size)); }

void* heapMalloc(int h, size_t bytes) {
    uint32_t nb = heapRequestSize(bytes);
    HeapCtl* heap = memHeaps.heaps[h];
    if (!heap || !nb) return nullptr;
    uint32_t p = allocChunk(heap, gIndexes[h], nb);
    return p ? ptr(p + 8) : nullptr;
}

void* heapCalloc(int h, size_t bytes) {
    void* mem = heapMalloc(h, bytes);
    if (mem) std::memset(mem, 0, heapChunkSizeOf(mem) - 4);
    return mem;
}

void* heapMemalign(int h, size_t alignment, size_t bytes) {
    if (alignment <= 16) return heapMalloc(h, bytes);
    if (alignment > 0x80000000u) return nullptr;
    uint32_t a = static_cast<uint32_t>(alignment);
    if (a & (a - 1)) {
        uint32_t p2 = 32;
        while (p2 < a) p2 <<= 1;
        a = p2;
    }
    uint32_t nb = heapRequestSize(bytes);
    HeapCtl* heap = memHeaps.heaps[h];
    if (!heap || !nb) return nullptr;
    uint64_t want = static_cast<uint64_t>(nb) + a + kMinSize;  // widened: may pass 32 bits
    if (want >= 0xffffffe0u) return nullptr;
    void* m = heapMalloc(h, static_cast<size_t>(want));
    if (!m) return nullptr;
    MemAllocState& st = heap->state;
    uint32_t p = addr(m) - 8;
    if (addr(m) % a) {
        uint32_t at = ((addr(m) + a - 1) & ~(a - 1)) - 8;
        if (at - p < kMinSize) at += a;
        uint32_t lead = at - p;
        uint32_t rest = sizeOf(p) - lead;
        head(at) = rest | kPrevInUse;
        head(at + rest) |= kPrevInUse;
        head(p) = lead | (head(p) & kFlagBits);
        freeChunk(st, gIndexes[h], p);
        p = at;
    }
    uint32_t size = sizeOf(p);
    if (size > nb + kMinSize) {
        uint32_t rem = p + nb;
        head(rem) = (size - nb) | kPrevInUse;
        head(p) = nb | (head(p) & kFlagBits);
        freeChunk(st, gIndexes[h], rem);
    }
    return ptr(p + 8);
}

void heapFree(int h, void* mem) {
    HeapCtl* heap = memHeaps.heaps[h];
    if (!heap || !mem) return;
    freeChunk(heap->state, gIndexes[h], addr(mem) - 8);
}

namespace {

// Built into memAlloc as well, whose every request would otherwise pass
// through one more jump before the bins.
[[gnu::always_inline]] inline void* mallocCounted(int h, size_t bytes) {
    uint32_t nb = heapRequestSize(bytes);
    HeapCtl* heap = memHeaps.heaps[h];
    if (!heap || !nb) return nullptr;
    uint32_t p = allocChunk(heap, gIndexes[h], nb);
    if (!p) return nullptr;
    heap->liveCount++;
    heap->totalCount++;
    return ptr(p + 8);
}

}  // namespace

void* heapMallocCounted(int h, size_t bytes) { return mallocCounted(h, bytes); }

// The two front ends on every hot path live here, so the allocator's own
// paths inline into them.

void* memAlloc(size_t size) {
    // A zero-byte request passes every allowance, even a reserved heap's.
    uint32_t others = (size == 0 ? memMirrors.open : memMirrors.searchable) & ~1u & ~(1u << memHeaps.current);
    if (others) [[unlikely]] return memAllocSearching(size);
    return mallocCounted(memHeaps.current, size);
}

void memFree(void* p) {
    if (!p) return;
    int h = memFindHeap(p);
    if (h < 0) return;
    HeapCtl* heap = memHeaps.heaps[h];
    freeChunk(heap->state, gIndexes[h], addr(p) - 8);
    if (heap->liveCount) heap->liveCount--;
}
