// The camera's loaded data tables on arbitrary bytes: every entry asked for
// lies inside the data or is none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "match/camera/scenecam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t n = uint32_t(size > 0xffffffu ? 0xffffffu : size);
    camSetTable(1, data, n);
    for (uint32_t i = 0; i < n / 4 + 2; i++) {
        const uint8_t* e = camGetTableEntry(1, i);
        if (e && (e < data || e >= data + n)) std::abort();
    }
    camSetTable(1, nullptr, 0);
    return 0;
}
