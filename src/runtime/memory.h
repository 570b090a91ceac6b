// The main memory block, its areas and the 24 heaps.
#pragma once
#include <cstddef>
#include <cstdint>

void memInit();  // main block, then the areas
void memMainBlockAlloc();
void memAreasLayout();
void memSelectHeap(int heap);
int memGetCurrentHeap();
int memHeapCount();
void memSetHeapCount(int count);

void* memAlloc(size_t size);
void* memCalloc(size_t count, size_t size);
void memFree(void* p);
void memFreeIfSet(void* p);
void* memMemalign(size_t alignment, size_t size);
// In heap h when it is open, else in the current heap.
void* memMemalignInHeap(int heap, size_t alignment, size_t size);
