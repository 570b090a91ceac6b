// The allocator run inside each heap: boundary tags with 8-byte headers,
// 16-byte aligned user pointers, fast bins, small and large bins with a bin
// map, an unsorted list and a top chunk that never grows past the heap's end.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/memory.h"

// In heap h (0..23) of the heap table; null when h has no heap or cannot serve.
void* heapMalloc(int h, size_t bytes);
void* heapCalloc(int h, size_t bytes);  // the whole usable part cleared
void* heapMemalign(int h, size_t alignment, size_t bytes);
void heapFree(int h, void* mem);
// The same, keeping the heap's live and total counts (the front ends' call).
void* heapMallocCounted(int h, size_t bytes);

uint32_t heapRequestSize(size_t bytes);   // chunk size, 0 when too large
uint32_t heapChunkSizeOf(const void* mem);
int heapLargeBinIndex(uint32_t size);     // for sizes of 256 and up
