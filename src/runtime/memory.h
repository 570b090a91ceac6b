// The main memory block, its areas and the 24 heaps.
// All game memory comes from one block taken at boot and mapped below 4 GiB,
// so every address in it fits the 32-bit words of the heap records and of
// loaded files.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kMainBlockSize = 31188992;
constexpr int kMemAreaCount = 24;
constexpr int kHeapCount = 24;

struct MainBlock {
    uint32_t base;
    uint32_t cursor;
    uint32_t used;
    uint32_t end;
    uint32_t spare;
};
extern MainBlock memMainBlock;

struct MemArea {
    uint32_t base;
    uint32_t size;  // 0: the area does not exist
};
extern MemArea memAreas[kMemAreaCount];
extern uint8_t memAreaInUse[kMemAreaCount];

// Per-heap allocator state, kept inside the heap's own area.
struct MemAllocState {
    uint32_t maxFast;  // 80, plus bit 0 "a chunk was freed", bit 1 "fast bins may hold chunks"
    uint32_t fastBins[11];
    uint32_t top;
    uint32_t lastRemainder;
    uint32_t bins[96 * 2];  // {fd, bk}; bin 1 is the unsorted list
    uint32_t binMap[4];     // three words and a trailing zero
    uint32_t trimThreshold;
    uint32_t topPad;
    uint32_t mmapThreshold;
    uint32_t nMmaps;
    uint32_t nMmapsMax;
    uint32_t maxNMmaps;
    uint32_t pageSize;
    uint32_t contiguous;
    uint32_t sbrkedMem;
    uint32_t maxSbrkedMem;
    uint32_t maxTotalMem;
};

struct HeapCtl {
    uint32_t start;       // first byte after this record
    uint32_t end;         // end of the area
    uint32_t arenaGiven;  // 0 until the arena went to the allocator, then end
    uint32_t allowance;   // what the general allocation may take; 0 keeps it out
    uint32_t liveCount;
    uint32_t totalCount;
    MemAllocState state;
};

// Only 32-bit words: the records live inside the areas and hold addresses.
static_assert(sizeof(MemAllocState) == 884);
static_assert(sizeof(HeapCtl) == 908);

struct HeapTable {
    HeapCtl* heaps[kHeapCount];
    int current;
    int count;
};
extern HeapTable memHeaps;

// The heap table as the front ends' hot paths read it, kept by the heap calls
// below: the heaps with an allowance and the open heaps as bit masks, and
// each open heap's bounds side by side.
struct HeapMirrors {
    uint32_t searchable;
    uint32_t open;
    uint32_t start[kHeapCount];
    uint32_t end[kHeapCount];
};
extern HeapMirrors memMirrors;

// Block and areas.
void memInit();  // main block, then the areas
int memMainBlockAlloc();  // 1 when the block is there
void memAreasLayout();
void memSetArea(int area, uint32_t base, uint32_t size);
uint32_t memGetAreaBase(int area);
uint32_t memGetAreaSize(int area);
int memFindArea(const void* address);

// Heaps.
void memOpenHeap(int h);
uint32_t memOpenHeapReserved(int h);
void* memCloseHeap(int h);
void memReopenHeap(int h);
uint32_t memReopenIfEmpty(int h);
void memSelectHeap(int h);
void memSetCurrentHeap(int h);
int memGetCurrentHeap();
int memIsHeapOpen(int h);
int memHeapCount();
void memSetHeapCount(int count);
uint32_t memSetHeapAllowance(int h, uint32_t bytes);
uint32_t memGetHeapAllowance(int h);
void memResetHeapAllowance(int h);
int memHeapAllows(int h, uint32_t size);
uint32_t memGetHeapLiveCount(int h);
// Only open heaps have bounds; lowest index first.
inline int memFindHeap(const void* p) {
    uint64_t a = reinterpret_cast<uintptr_t>(p);
    for (uint32_t open = memMirrors.open; open; open &= open - 1) {
        int h = __builtin_ctz(open);
        if (memMirrors.start[h] <= a && a <= memMirrors.end[h]) return h;
    }
    return -1;
}
void memAttachHeap(int h, uint32_t base, uint32_t end);
void memDetachHeap(int h);
void memSnapshotAllowances();
void memRestoreAllowances();

// Front ends: the user pointer, or null.
void* memAlloc(size_t size);
void* memAllocSearching(size_t size);  // memAlloc's whole search; memAlloc alone takes the current heap at once
void* memCalloc(size_t count, size_t size);
void* memMemalign(size_t alignment, size_t size);
void* memAllocInHeap(int h, size_t size);
void* memCallocInHeap(int h, size_t count, size_t size);
void* memMemalignInHeap(int h, size_t alignment, size_t size);
void memFree(void* p);
void memFreeIfSet(void* p);
void memFreeInArea(void* p);

// Mode and service heap sets.
void memOpenSaveHeap();
uint32_t memCloseSaveHeap();
void memResetHeap5();
void memOpenStaticHeap15();
void memCloseStaticHeap15();
void memOpenModeHeaps();
void memCloseModeHeaps();
void memOpenHeap16();
void memCloseHeap16();
void memUseLargeArea10();
void memUseSmallArea10();
void memFontReplaceBuffer(int font, void* buffer);
int memFontMoveToHeap(int font, int h);
// Before heap h is emptied: the fonts whose buffers lie in it become unloaded.
void memFontForgetInHeap(int h);

// Chunk size a request of r bytes needs, 0 when it cannot be served.
uint32_t memChunkSize(size_t r);
// Chunk size behind a user pointer (its usable size is this less 4).
uint32_t memChunkSizeOf(const void* p);

// Back to no block, no heaps (tests).
void memReset();
