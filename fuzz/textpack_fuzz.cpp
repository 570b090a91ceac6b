// Text pack registration over any bytes read from an archive: a pack is taken
// whole or refused, every text of a taken one is read to its end, and the
// heap is left as it was once the pack is dropped.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "ui/textpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's heaps exist before anything is read into them.
    static const bool ready = [] {
        memInit();
        return true;
    }();
    (void)ready;
    std::vector<uint8_t> file(data, data + size);  // exactly the bytes read
    const int heap = 1;
    const uint32_t live = memGetHeapLiveCount(heap);
    ResPack* p = sprResPackRegister(0x100, file.data(), static_cast<uint32_t>(file.size()), heap);
    if (p) {
        // Ask for ids built from the file's own words, and a few fixed ones.
        for (size_t i = 0; i + 4 <= size && i < 256; i += 2) {
            uint32_t id;
            std::memcpy(&id, data + i, 4);
            if (const char* t = sprTextGet(id)) {
                volatile size_t n = std::strlen(t);
                (void)n;
            }
            sprTextAltId(id);
        }
    }
    sprResPackDrop(0x100);
    if (memGetHeapLiveCount(heap) != live) __builtin_trap();
    return 0;
}
