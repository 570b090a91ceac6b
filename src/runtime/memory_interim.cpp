// Least bodies until the main block and its heaps are built: the system allocator serves.
#include <cstdlib>

#include "runtime/memory.h"

namespace {
int gCurrentHeap = 1;
int gHeapCount;
}  // namespace

void memInit() {
    memMainBlockAlloc();
    memAreasLayout();
}
void memMainBlockAlloc() { gHeapCount = 24; }
void memAreasLayout() {}
void memSelectHeap(int heap) { gCurrentHeap = heap; }
int memGetCurrentHeap() { return gCurrentHeap; }
int memHeapCount() { return gHeapCount; }
void memSetHeapCount(int count) { gHeapCount = count; }
// A request for zero bytes is raised to one, because malloc may answer zero with null and callers
// read null as failure.
void* memAlloc(size_t size) { return std::malloc(size ? size : 1); }
void* memCalloc(size_t count, size_t size) { return std::calloc(count ? count : 1, size ? size : 1); }
void memFree(void* p) { std::free(p); }
void memFreeIfSet(void* p) {
    if (p) std::free(p);
}
void* memMemalign(size_t alignment, size_t size) {
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 20 bytes at
    // alignment 16 give 35, less the remainder 3, so 32. The alignment must not be zero.
    size_t rounded = (size ? size : 1) + alignment - 1;
    return std::aligned_alloc(alignment, rounded - rounded % alignment);
}
void* memMemalignInHeap(int, size_t alignment, size_t size) { return memMemalign(alignment, size); }
