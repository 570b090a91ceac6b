// Texture pack files: the parser over any bytes, then a whole load and a
// deferred load with member loads, each on an exact copy so any overread is
// caught, and everything released again.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "ui/drawlayer.h"
#include "ui/texreg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        memInit();
        return true;
    }();
    (void)ready;
    sprReset2D();
    std::vector<uint8_t> file(data, data + size);
    TexPackView v;
    const bool ok = sprTexPackParse(file.data(), file.size(), &v);
    if (!ok) return 0;
    for (int i = 0; i < v.count; i++) {
        uint32_t bytes = 0;
        const uint8_t* block = sprTexPackMemberBlock(&v, i, &bytes);
        if (!block || block + bytes > file.data() + file.size()) __builtin_trap();
        if (const char* name = sprTexPackMemberName(&v, i)) {
            volatile size_t n = std::strlen(name);
            (void)n;
        }
    }
    void* whole = memAlloc(size);
    if (!whole) return 0;
    std::memcpy(whole, data, size);
    if (sprTexPackOnLoad(1, whole, uint32_t(size), 1, 1)) sprTexPackUnload(1);
    memFree(whole);
    void* kept = memAlloc(size);
    if (!kept) return 0;
    std::memcpy(kept, data, size);
    TexPack* p = sprTexPackOnLoadDeferred(2, kept, uint32_t(size), 1);
    if (!p) {
        memFree(kept);
        return 0;
    }
    for (int i = 0; i < p->count; i++) sprTexPackLoadMember(p, p->textureIds[i], 1);
    sprTexPackUnload(2);
    for (TexEntry* e = sprTexFirst(); e; e = sprTexFirst()) sprTexRelease(e);
    return 0;
}
