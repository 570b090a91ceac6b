// Model-file reader: any bytes either check or are refused; a file that checks
// is read to its last record and index without leaving the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/model.h"
#include "runtime/meshshared.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    std::vector<uint8_t> copy(data, data + size);  // exact size, so reads past it trip the sanitizer
    MdlView v;
    if (!mdlOpen(copy.data(), uint32_t(copy.size()), &v)) return 0;
    float sum = 0;
    for (uint32_t i = 0; i < v.nodeCount; i++) sum += mdlNode(&v, i).tx;
    for (uint32_t i = 0; i < v.materialCount; i++) sum += mdlMaterial(&v, i).param;
    for (uint32_t i = 0; i < v.partCount; i++) {
        MdlPartRec p = mdlPart(&v, i);
        uint32_t n = 0;
        meshIndexCount(&p, &n);
        uint32_t span = p.count == 0 ? 0 : (p.kind == MDL_LIST ? p.count * 3 : p.count + 2);
        std::vector<uint16_t> in(span), out(n);
        for (uint32_t k = 0; k < span; k++) in[k] = mdlIndex(&v, p.firstIndex + k);
        const uint16_t* s = in.data();
        uint16_t* d = out.data();
        meshConvertIndices(&p, &s, &d, out.data() + out.size());
        sum += float(mdlPartExtraWord(&v, i));
    }
    volatile float keep = sum;
    (void)keep;
    return 0;
}
