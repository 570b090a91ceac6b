// The live and total counts the front ends keep: each success counts once in
// the heap that served it, a failure nowhere, and a free takes one off the
// live count of the heap that holds the block.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "runtime/heap.h"
#include "runtime/memory.h"
#include "support/reset.h"

namespace {

struct Counts {
    uint32_t live[kHeapCount];
    uint32_t total[kHeapCount];
};

Counts countsNow() {
    Counts c{};
    for (int h = 0; h < kHeapCount; h++) {
        if (const HeapCtl* ctl = memHeaps.heaps[h]) {
            c.live[h] = ctl->liveCount;
            c.total[h] = ctl->totalCount;
        }
    }
    return c;
}

class HeapCounts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
    }
};

TEST_F(HeapCounts, EachFrontEndCountsInTheHeapThatServed) {
    const struct {
        const char* call;
        std::function<void*()> alloc;
        int heap;  // -1: the request fails
    } kCases[] = {
        {"memAlloc", [] { return memAlloc(100); }, 1},
        {"memAlloc of a fast-bin size", [] { return memAlloc(20); }, 1},
        {"memAlloc too large", [] { return memAlloc(0xffffffe0u); }, -1},
        {"memCalloc", [] { return memCalloc(3, 40); }, 1},
        {"memMemalign", [] { return memMemalign(64, 100); }, 1},
        {"memAllocInHeap", [] { return memAllocInHeap(3, 64); }, 3},
        {"memAllocInHeap, heap closed", [] { return memAllocInHeap(9, 64); }, 1},
        {"memAllocInHeap, heap too small", [] { return memAllocInHeap(3, 200000); }, 1},
        {"memCallocInHeap", [] { return memCallocInHeap(4, 3, 7); }, 4},
        {"memMemalignInHeap", [] { return memMemalignInHeap(4, 256, 10); }, 4},
    };
    for (const auto& c : kCases) {
        Counts before = countsNow();
        void* p = c.alloc();
        ASSERT_EQ(p == nullptr, c.heap < 0) << c.call;
        if (p) {
            ASSERT_EQ(memFindHeap(p), c.heap) << c.call;
        }
        Counts after = countsNow();
        for (int h = 0; h < kHeapCount; h++) {
            uint32_t step = h == c.heap ? 1 : 0;
            EXPECT_EQ(after.live[h], before.live[h] + step) << c.call << ", heap " << h;
            EXPECT_EQ(after.total[h], before.total[h] + step) << c.call << ", heap " << h;
        }
        memFree(p);
        Counts freed = countsNow();
        for (int h = 0; h < kHeapCount; h++) {
            EXPECT_EQ(freed.live[h], before.live[h]) << c.call << " freed, heap " << h;
            EXPECT_EQ(freed.total[h], after.total[h]) << c.call << " freed: the total stays, heap " << h;
        }
    }
}

// A block the allocator handed out without a front end was never counted:
// freeing it through the front end leaves a live count of 0 at 0.
TEST_F(HeapCounts, FreeOfAnUncountedBlockKeepsTheLiveCountAtZero) {
    for (size_t n : {40u, 300u}) {  // a fast-bin chunk and a merged one
        memReopenHeap(3);
        void* p = heapMalloc(3, n);
        ASSERT_NE(p, nullptr) << n;
        ASSERT_EQ(memGetHeapLiveCount(3), 0u) << n;
        memFree(p);
        EXPECT_EQ(memGetHeapLiveCount(3), 0u) << n;
    }
}

}  // namespace
