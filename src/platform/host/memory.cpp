#include "platform/host/memory.h"

#include <sys/mman.h>

#include <cstdint>

HostMemFaults hostMemFaults;

namespace {

constexpr uint64_t kLimit = 0x100000000ull;  // 4 GiB
constexpr uintptr_t kHintStart = 0x40000000u;  // first hint when the kernel flag is missing
constexpr uintptr_t kHintStep = 0x04000000u;

bool fitsLow(const void* p, size_t size) {
    return reinterpret_cast<uintptr_t>(p) + static_cast<uint64_t>(size) <= kLimit;
}

// The low mappings are the game's long-lived memory, its heaps above all,
// which spread their chunks over megabytes: with small pages nearly every
// chunk they touch misses the address cache. Large pages are only asked
// for; a system without them keeps small pages, the memory is the same.
void* preferLargePages(void* p, size_t size) {
#ifdef MADV_HUGEPAGE
    madvise(p, size, MADV_HUGEPAGE);
#else
    (void)size;
#endif
    return p;
}

}  // namespace

void* hostMemMapLow(size_t size) {
    if (hostMemFaults.mapFails || size == 0 || size >= kLimit) return nullptr;
#ifdef MAP_32BIT
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p != MAP_FAILED) {
        if (fitsLow(p, size)) return preferLargePages(p, size);
        munmap(p, size);
    }
#endif
    // Walk hint addresses below 4 GiB; the kernel may place the mapping
    // elsewhere, so every answer is checked.
    for (uintptr_t hint = kHintStart; hint + size <= kLimit; hint += kHintStep) {
        void* q = mmap(reinterpret_cast<void*>(hint), size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (q == MAP_FAILED) continue;
        if (fitsLow(q, size)) return preferLargePages(q, size);
        munmap(q, size);
    }
    return nullptr;
}

void hostMemUnmap(void* p, size_t size) {
    if (p && size) munmap(p, size);
}

void hostMemReset() { hostMemFaults = HostMemFaults{}; }
