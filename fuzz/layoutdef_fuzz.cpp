// Layout files and layout packs over any bytes read from an archive: a file
// is taken whole or refused, every record of a taken one is read, and the heap
// is left as it was once everything is dropped.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "ui/layoutdef.h"

namespace {
volatile uint32_t gSink;

void readAll(const LayoutDef* d) {
    for (int n = 0; n < sprLayoutDefTextureCount(d); n++) gSink = gSink + std::strlen(sprLayoutDefTextureName(d, n));
    for (int n = 0; n < sprLayoutDefFontCount(d); n++) gSink = gSink + std::strlen(sprLayoutDefFontName(d, n));
    for (int s = 0; s < sprLayoutDefStateCount(d); s++) {
        const LayoutStateRec* st = sprLayoutDefGetState(d, s);
        for (int k = 0; k < st->partCount; k++) gSink = gSink + sprLayoutDefGetPart(d, s, k)->vertexCount;
        for (int k = 0; k < st->textCount; k++) gSink = gSink + sprLayoutDefGetText(d, s, k)->textId;
        for (int k = 0; k < st->slotCount; k++) gSink = gSink + sprLayoutDefGetSlot(d, s, k)->id;
    }
    for (int q = 0; q < sprLayoutDefSequenceCount(d); q++)
        for (int k = 0; k < sprLayoutDefGetSequence(d, q)->stepCount; k++)
            gSink = gSink + sprLayoutDefGetStep(d, q, k)->state;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's heaps exist before anything is read into them.
    static const bool ready = [] {
        memInit();
        return true;
    }();
    (void)ready;
    if (size > 0xffffffu) return 0;
    const int heap = 1;
    const uint32_t live = memGetHeapLiveCount(heap);
    const uint32_t n = static_cast<uint32_t>(size);
    std::vector<uint8_t> exact(data, data + size);  // exactly the bytes read
    (void)sprLayoutFileCheck(exact.data(), n);
    if (size) {
        uint8_t* file = static_cast<uint8_t*>(memAllocInHeap(heap, size));
        if (!file) return 0;  // larger than the heap: nothing is read
        std::memcpy(file, data, size);
        if (LayoutDef* d = sprLayoutDefRegister(0x100, file, n)) readAll(d);
        else memFree(file);
    }
    if (sprLayoutPackRegister(0x200, exact.data(), n, heap))
        for (int i = 0; i < LAYOUT_PACK_MEMBERS; i++)
            if (LayoutDef* d = sprLayoutDefFind(sprLayoutPackMemberId(0x200, i))) readAll(d);
    sprLayoutReset();
    if (memGetHeapLiveCount(heap) != live) __builtin_trap();
    return 0;
}
