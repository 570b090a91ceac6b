// Model files: any bytes either check or are refused; a file that checks is
// read through every accessor, and walked into the draw's list data, without
// leaving the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/model/mdlfile.h"
#include "render/model/modeldraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    std::vector<uint8_t> copy(data, data + size);  // exact size, so reads past it trip the sanitizer
    char error[128];
    if (!mdlCheck(copy.data(), uint32_t(copy.size()), "fuzz", error, sizeof error)) return 0;
    const void* f = copy.data();
    uint32_t sum = mdlInstanceSize(f) + mdlSharedSize(f) + mdlGetMorphCount(f) + mdlGetGroupCount(f);
    const uint32_t n = mdlGetNodeCount(f);
    const uint16_t* parents = mdlGetNodeParents(f);
    float m[16];
    for (uint32_t i = 0; i < (n ? n : 1); i++) {
        sum += parents[i];
        mdlNodeMatrix(f, i, m);
    }
    for (uint32_t t = 0; t < 64; t++) sum += mdlFindTexture(f, uint16_t(t * 1021));
    // The draw record's list data: every command walked as the draw path walks it.
    std::vector<uint16_t> list(3u * 65536 + 3);
    sum += grModelListIndices(f, list.data(), uint32_t(list.size()));
    volatile uint32_t keep = sum;
    (void)keep;
    return 0;
}
