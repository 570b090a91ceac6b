// Object data blocks: any bytes are either refused or split into blocks that
// lie inside the input; a body-shape block that loads is read to its last row
// and light record without leaving the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/light.h"
#include "runtime/objcache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    std::vector<uint8_t> copy(data, data + size);  // exact size, so reads past it trip the sanitizer
    uint32_t sum = 0;
    ObjSpan spans[64];
    const int n = objBlockSpans(copy.data(), uint32_t(copy.size()), spans, 64);
    for (int i = 0; i < n; i++)
        for (uint32_t k = 0; k < spans[i].length; k++) sum += copy[spans[i].offset + k];
    if (objBodyShapeLoad(copy.data(), uint32_t(copy.size()))) {
        const ObjBodyShape* b = objBodyShape();
        float f = b->heightRange[1] + b->weightLimits[3] + b->widthRange[4];
        for (uint32_t r = 0; r < b->rowCount * 3; r++) f += b->rows[r];
        for (uint32_t r = 0; r < b->regionRowCount * 18; r++) f += b->regionRows[r];
        for (uint32_t r = 0; r < b->buildRowCount * 10; r++) sum += uint8_t(b->buildRows[r]);
        sum += uint32_t(f);
    }
    objStartReset();
    volatile uint32_t keep = sum;
    (void)keep;
    return 0;
}
