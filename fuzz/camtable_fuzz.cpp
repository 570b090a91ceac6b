// The camera's loaded data tables on arbitrary bytes: every entry asked for
// lies inside the data or is none, the group table lies inside the data, and
// every group plays (or is refused) without reading past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "match/camera/campath.h"
#include "match/camera/scenecam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t n = uint32_t(size > 0xffffffu ? 0xffffffu : size);
    camSetTable(1, data, n);
    for (uint32_t i = 0; i < n / 4 + 2; i++) {
        const uint8_t* e = camGetTableEntry(1, i);
        if (e && (e < data || e >= data + n)) std::abort();
    }
    const uint8_t* table = nullptr;
    uint32_t groups = 0;
    if (camGetPathGroups(&table, &groups)) {
        if (table < data || table + 2ull * groups > data + n) std::abort();
        for (uint32_t g = 0; g <= groups && g < 64; g++) {
            camPlayPathGroup(0, int(g));
            for (int f = 0; f < 3; f++) camPathStep();
        }
    }
    camReset();
    camSetTable(1, nullptr, 0);
    return 0;
}
