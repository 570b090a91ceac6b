// The main block, its areas, the heap table and the front ends. The per-heap
// allocator lives in heap.cpp, and with it memAlloc and memFree.
#include "runtime/memory.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/host/memory.h"
#include "platform/host/system.h"
#include "runtime/group.h"
#include "runtime/heap.h"
#include "runtime/resslot.h"
#include "ui/ui.h"

MainBlock memMainBlock;
MemArea memAreas[kMemAreaCount];
uint8_t memAreaInUse[kMemAreaCount];
HeapTable memHeaps;
HeapMirrors memMirrors;

namespace {

constexpr uint32_t kStaticArea15Size = 253952;
constexpr uint32_t kArea23Size = 3670016;
constexpr uint32_t kArea10Small = 1548288;
constexpr uint32_t kArea10Large = 2494464;  // area 10 grown over area 12

void* gBlock;        // the mapping behind the main block
void* gStatic15;     // heap 15's buffer, kept once mapped
void* gArea23;       // the mode heaps' own allocation
uint32_t gSnapshotTop;  // newest allowance snapshot (an address in heap 1)

struct AreaRow {
    int area;
    uint32_t offset;  // from S
    uint32_t size;
};
// Areas cut from the block at fixed offsets from S; area 1 runs to the end.
const AreaRow kAreaRows[] = {
    {0, 0x9e4000, 0},         {1, 0x13be800, 0},        {2, 0xa23800, 3407872},  {3, 0xd63800, 86016},
    {4, 0x2ce000, 266240},    {5, 0x0, 2940928},        {6, 0x30f000, 2101248},  {7, 0x11d8800, 1990656},
    {8, 0x510000, 102400},    {9, 0x529000, 1417216},   {10, 0x683000, kArea10Small}, {11, 0x8e4000, 1048576},
    {12, 0x7fd000, 946176},   {13, 0xd78800, 4587520},  {16, 0x510000, 3067904}, {21, 0x9e4000, 260096},
};
// Heaps the layout opens with no allowance: only explicit calls reach them.
const int kReservedAtLayout[] = {0, 2, 3, 4, 5, 12, 13, 21};

struct AllowanceSnapshot {
    uint32_t prev;  // older snapshot, 0 at the bottom
    int32_t current;
    uint32_t allowance[kHeapCount - 1];  // heaps 1..23
};

uint32_t addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
void* ptr(uint32_t a) { return reinterpret_cast<void*>(static_cast<uintptr_t>(a)); }

bool validHeap(int h) { return h >= 0 && h < kHeapCount; }
HeapCtl* heapOf(int h) { return validHeap(h) ? memHeaps.heaps[h] : nullptr; }
uint32_t capacityOf(const HeapCtl* c) { return c->end - c->start - 16; }

void setAllowance(int h, uint32_t bytes) {
    memHeaps.heaps[h]->allowance = bytes;
    if (bytes) memMirrors.searchable |= 1u << h;
    else memMirrors.searchable &= ~(1u << h);
}

void clearHeapTable() {
    for (int h = 0; h < kHeapCount; h++) memHeaps.heaps[h] = nullptr;
    memMirrors.searchable = 0;
    memMirrors.open = 0;
    std::memset(memMirrors.start, 0, sizeof memMirrors.start);
    std::memset(memMirrors.end, 0, sizeof memMirrors.end);
}

// Counts a success in the heap that served it.
void* counted(int h, void* p) {
    if (p) {
        memHeaps.heaps[h]->liveCount++;
        memHeaps.heaps[h]->totalCount++;
    }
    return p;
}

enum AllocKind { ALLOC_PLAIN, ALLOC_ZERO, ALLOC_ALIGNED };

// One body per kind, so the plain allocation's path is a straight call.
template <AllocKind kind>
inline void* tryHeap(int h, size_t alignment, size_t size) {
    if (!heapOf(h)) return nullptr;
    if constexpr (kind == ALLOC_PLAIN) return heapMallocCounted(h, size);
    void* p = nullptr;
    if constexpr (kind == ALLOC_ZERO) p = heapCalloc(h, size);
    else p = heapMemalign(h, alignment, size);
    return counted(h, p);
}

// The other heaps of the general search, in order; null when none serves.
template <AllocKind kind>
[[gnu::noinline]] void* searchOthers(uint32_t mask, size_t alignment, size_t size) {
    while (mask) {
        int h = __builtin_ctz(mask);
        mask &= mask - 1;
        if (memHeaps.heaps[h]->allowance < size) continue;
        if (void* p = tryHeap<kind>(h, alignment, size)) return p;
    }
    return nullptr;
}

// The general search: every other open heap whose allowance covers the size,
// in order, then the current heap.
template <AllocKind kind>
inline void* generalAlloc(size_t alignment, size_t size) {
    // A zero-byte request passes every allowance, even a reserved heap's.
    uint32_t mask = (size == 0 ? memMirrors.open : memMirrors.searchable) & ~1u & ~(1u << memHeaps.current);
    if (mask) [[unlikely]] {
        if (void* p = searchOthers<kind>(mask, alignment, size)) return p;
    }
    return tryHeap<kind>(memHeaps.current, alignment, size);
}

template <AllocKind kind>
void* heapFirstAlloc(int h, size_t alignment, size_t size) {
    int first = memIsHeapOpen(h) ? h : memHeaps.current;
    if (void* p = tryHeap<kind>(first, alignment, size)) return p;
    if (first != memHeaps.current) return tryHeap<kind>(memHeaps.current, alignment, size);
    return nullptr;
}

// count x size, or a value no heap serves when the product passes 32 bits.
size_t product(size_t count, size_t size) {
    uint64_t n = static_cast<uint64_t>(count) * size;  // widened: may pass 32 bits
    if ((size != 0 && n / size != count) || n > 0xffffffffull) return SIZE_MAX;
    return static_cast<size_t>(n);
}

}  // namespace

// --- block and areas ---

void memInit() {
    if (!memMainBlockAlloc()) {
        // Nothing of the game can run without its memory.
        hostMessageBox("Not enough memory to start the game.", "Calvora 9", HMB_ICONSTOP);
        std::exit(1);
    }
    memAreasLayout();
}

int memMainBlockAlloc() {
    memHeaps.count = kHeapCount;
    if (gBlock) {
        std::memset(gBlock, 0, kMainBlockSize);
    } else {
        gBlock = hostMemMapLow(kMainBlockSize);  // arrives zero-filled
        if (!gBlock) return 0;
    }
    uint32_t base = addr(gBlock);  // page-aligned, so aligned to 256
    memMainBlock = MainBlock{base, base, 0, base + kMainBlockSize, 0};
    return 1;
}

void memAreasLayout() {
    clearHeapTable();
    std::memset(memAreas, 0, sizeof memAreas);
    std::memset(memAreaInUse, 0, sizeof memAreaInUse);
    gSnapshotTop = 0;
    memHeaps.current = 1;
    if (!memMainBlock.base) return;
    // An odd multiple of 2048, less than 4096 above the base.
    uint32_t s = ((memMainBlock.base + 2047u) & ~2047u) | 0x800u;
    for (const AreaRow& r : kAreaRows) memSetArea(r.area, s + r.offset, r.size);
    memAreas[1].size = memMainBlock.end - memAreas[1].base;
    if (!gStatic15) gStatic15 = hostMemMapLow(kStaticArea15Size);
    if (gStatic15) {
        std::memset(gStatic15, 0, kStaticArea15Size);
        memSetArea(15, addr(gStatic15), kStaticArea15Size);
    }
    memOpenHeap(1);
    for (int h : kReservedAtLayout) memOpenHeapReserved(h);
    memHeaps.current = 1;
}

void memSetArea(int area, uint32_t base, uint32_t size) {
    if (area < 0 || area >= kMemAreaCount) return;
    memAreas[area] = MemArea{base, size};
}

uint32_t memGetAreaBase(int area) {
    if (area < 0 || area >= kMemAreaCount || memAreaInUse[area] || memAreas[area].size == 0) return 0;
    return memAreas[area].base;
}

uint32_t memGetAreaSize(int area) {
    if (area < 0 || area >= kMemAreaCount) return 0;
    return memAreas[area].size;
}

int memFindArea(const void* address) {
    uint64_t a = reinterpret_cast<uintptr_t>(address);
    int found = 255;
    for (int i = 1; i < kMemAreaCount; i++) {
        const MemArea& m = memAreas[i];
        if (m.size == 0 || a < m.base || a >= static_cast<uint64_t>(m.base) + m.size) continue;
        if (memAreaInUse[i]) return i;
        if (found == 255) found = i;
    }
    return found;
}

// --- heaps ---

void memAttachHeap(int h, uint32_t base, uint32_t end) {
    if (!validHeap(h) || !base) return;
    HeapCtl* c = static_cast<HeapCtl*>(ptr(base));
    std::memset(c, 0, sizeof *c);
    c->start = base + sizeof(HeapCtl);
    c->end = end;
    memHeaps.heaps[h] = c;
    memMirrors.start[h] = c->start;
    memMirrors.end[h] = end;
    memMirrors.open |= 1u << h;
    setAllowance(h, capacityOf(c));
}

void memDetachHeap(int h) {
    HeapCtl* c = heapOf(h);
    if (!c) return;
    setAllowance(h, 0);
    c->start = c->end = c->arenaGiven = 0;
    memHeaps.heaps[h] = nullptr;
    memMirrors.start[h] = memMirrors.end[h] = 0;
    memMirrors.open &= ~(1u << h);
}

void memOpenHeap(int h) {
    if (!validHeap(h) || memAreas[h].size == 0) return;
    memAttachHeap(h, memAreas[h].base, memAreas[h].base + memAreas[h].size);
    memAreaInUse[h] = 1;
}

uint32_t memOpenHeapReserved(int h) {
    memOpenHeap(h);
    HeapCtl* c = heapOf(h);
    if (!c) return 0;
    setAllowance(h, 0);
    return capacityOf(c);
}

void* memCloseHeap(int h) {
    if (!validHeap(h) || memAreas[h].size == 0) return nullptr;
    if (memHeaps.current == h) {
        memHeaps.current = 1;
        memResetHeapAllowance(1);
    }
    // Only a heap that is attached has a record to clear: a closed area may
    // share its space with an open one.
    memDetachHeap(h);
    memAreaInUse[h] = 0;
    return ptr(memAreas[h].base);
}

void memReopenHeap(int h) {
    if (memIsHeapOpen(h)) memCloseHeap(h);
    memOpenHeapReserved(h);
}

uint32_t memReopenIfEmpty(int h) {
    HeapCtl* c = heapOf(h);
    if (!c) return 0;
    uint32_t live = c->liveCount;
    if (live == 0) memReopenHeap(h);
    return live;
}

void memSelectHeap(int h) {
    if (heapOf(memHeaps.current)) setAllowance(memHeaps.current, 0);
    HeapCtl* c = heapOf(h);
    if (!c) return;
    setAllowance(h, capacityOf(c));
    memHeaps.current = h;
}

void memSetCurrentHeap(int h) {
    HeapCtl* c = heapOf(h);
    if (!c) return;
    memHeaps.current = h;
    setAllowance(h, capacityOf(c));
}

int memGetCurrentHeap() { return memHeaps.current; }
int memIsHeapOpen(int h) { return heapOf(h) != nullptr; }
int memHeapCount() { return memHeaps.count; }
void memSetHeapCount(int count) { memHeaps.count = count; }

uint32_t memSetHeapAllowance(int h, uint32_t bytes) {
    HeapCtl* c = heapOf(h);
    if (!c) return 0;
    uint32_t cap = capacityOf(c);
    setAllowance(h, bytes < cap ? bytes : cap);
    return cap;
}

uint32_t memGetHeapAllowance(int h) {
    HeapCtl* c = heapOf(h);
    return c ? c->allowance : 0;
}

void memResetHeapAllowance(int h) {
    if (HeapCtl* c = heapOf(h)) setAllowance(h, capacityOf(c));
}

int memHeapAllows(int h, uint32_t size) {
    HeapCtl* c = heapOf(h);
    return c && c->allowance >= size ? 1 : 0;
}

uint32_t memGetHeapLiveCount(int h) {
    HeapCtl* c = heapOf(h);
    return c ? c->liveCount : 0;
}

void memSnapshotAllowances() {
    auto* s = static_cast<AllowanceSnapshot*>(memCallocInHeap(1, 1, sizeof(AllowanceSnapshot)));
    if (!s) return;
    s->prev = gSnapshotTop;
    s->current = memHeaps.current;
    for (int h = 1; h < kHeapCount; h++) s->allowance[h - 1] = memGetHeapAllowance(h);
    gSnapshotTop = addr(s);
}

void memRestoreAllowances() {
    if (!gSnapshotTop) return;
    auto* s = static_cast<AllowanceSnapshot*>(ptr(gSnapshotTop));
    gSnapshotTop = s->prev;
    for (int h = 1; h < kHeapCount; h++)
        if (memHeaps.heaps[h]) setAllowance(h, s->allowance[h - 1]);
    memSetCurrentHeap(s->current);
    memFree(s);
}

// --- front ends ---

// memAlloc and memFree themselves are in heap.cpp, where the allocator's
// paths inline into them.
void* memAllocSearching(size_t size) { return generalAlloc<ALLOC_PLAIN>(0, size); }
void* memCalloc(size_t count, size_t size) { return generalAlloc<ALLOC_ZERO>(0, product(count, size)); }
void* memMemalign(size_t alignment, size_t size) { return generalAlloc<ALLOC_ALIGNED>(alignment, size); }
void* memAllocInHeap(int h, size_t size) { return heapFirstAlloc<ALLOC_PLAIN>(h, 0, size); }
void* memCallocInHeap(int h, size_t count, size_t size) {
    return heapFirstAlloc<ALLOC_ZERO>(h, 0, product(count, size));
}
void* memMemalignInHeap(int h, size_t alignment, size_t size) {
    return heapFirstAlloc<ALLOC_ALIGNED>(h, alignment, size);
}

void memFreeIfSet(void* p) {
    if (p) memFree(p);
}

void memFreeInArea(void* p) {
    int area = memFindArea(p);
    if (area == 255 || memAreaInUse[area]) memFree(p);
}

uint32_t memChunkSize(size_t r) { return heapRequestSize(r); }
uint32_t memChunkSizeOf(const void* p) { return heapChunkSizeOf(p); }

// --- mode and service heap sets ---

void memOpenSaveHeap() {
    if (resIsLoaded(1)) resRelease(1);
    if (memIsHeapOpen(7)) return;
    memSnapshotAllowances();
    memOpenHeapReserved(7);
}

uint32_t memCloseSaveHeap() {
    uint32_t live = memGetHeapLiveCount(7);
    if (live) return live;
    if (memIsHeapOpen(7)) {
        memRestoreAllowances();
        memCloseHeap(7);
    }
    return 0;
}

void memResetHeap5() {
    memCloseHeap(5);
    memOpenHeapReserved(5);
}

// Attached straight onto the static buffer: the area's in-use flag stays clear.
void memOpenStaticHeap15() {
    if (memAreas[15].size == 0) return;
    memAttachHeap(15, memAreas[15].base, memAreas[15].base + memAreas[15].size);
    setAllowance(15, 0);
}

void memCloseStaticHeap15() {
    if (memIsHeapOpen(15)) memCloseHeap(15);
}

void memOpenModeHeaps() {
    for (int slot = 7; slot <= 9; slot++) sysGroupSlotClear(slot);
    if (!gArea23) gArea23 = hostMemMapLow(kArea23Size);  // page-aligned and zeroed
    if (gArea23) memSetArea(23, addr(gArea23), kArea23Size);
    for (int h : {23, 9, 10, 11}) memOpenHeapReserved(h);
    memResetHeap5();
}

void memCloseModeHeaps() {
    for (int h : {23, 9, 10, 11, 5}) memCloseHeap(h);
    memOpenHeapReserved(5);
    if (gArea23) hostMemUnmap(gArea23, kArea23Size);
    gArea23 = nullptr;
    memSetArea(23, 0, 0);
}

void memOpenHeap16() {
    for (int slot : {4, 2, 3})
        if (resIsLoaded(slot)) resRelease(slot);
    memOpenHeapReserved(16);
}

void memCloseHeap16() { memCloseHeap(16); }

void memUseLargeArea10() {
    memCloseHeap(12);
    memAreas[10].size = kArea10Large;
    memOpenHeapReserved(10);
}

void memUseSmallArea10() {
    memCloseHeap(10);
    memAreas[10].size = kArea10Small;
    memOpenHeapReserved(12);
}

void memFontReplaceBuffer(int font, void* buffer) {
    void* old = sprFontGetBuffer(font);
    sprFontSetBuffer(font, buffer);
    memFreeIfSet(old);
}

int memFontMoveToHeap(int font, int h) {
    if (!sprFontIsLoaded(font)) return 0;
    void* buffer = memAllocInHeap(h, sprFontGetWord68(font));
    if (!buffer) return 0;
    std::memcpy(buffer, sprFontGetBuffer(font), sprFontGetWord68(font));
    memFontReplaceBuffer(font, buffer);
    return 1;
}

void memFontForgetInHeap(int h) {
    if (!memIsHeapOpen(h)) return;
    for (int f = 0; f < SPR_FONT_SLOTS; f++) {
        void* buffer = sprFontGetBuffer(f);
        // Not freed: the heap goes whole, and a slot left pointing into it
        // would be read, moved and freed as a live font after the reset.
        if (buffer && memFindHeap(buffer) == h) sprFontSlotSet(f, nullptr, 0);
    }
}

void memReset() {
    std::memset(memAreas, 0, sizeof memAreas);
    std::memset(memAreaInUse, 0, sizeof memAreaInUse);
    clearHeapTable();
    memHeaps.count = 0;
    memHeaps.current = 1;
    if (gArea23) hostMemUnmap(gArea23, kArea23Size);
    gArea23 = nullptr;
    if (gBlock) hostMemUnmap(gBlock, kMainBlockSize);
    gBlock = nullptr;
    if (gStatic15) hostMemUnmap(gStatic15, kStaticArea15Size);
    gStatic15 = nullptr;
    memMainBlock = MainBlock{};
    gSnapshotTop = 0;
}
