// The curve-set check on arbitrary bytes; a set it passes is bound to a slot
// of its own curve count and stepped through its frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/memory.h"
#include "ui/cluster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    if (!clusterSetCheck(bytes.data(), uint32_t(bytes.size()))) return 0;
    static bool ready = false;
    if (!ready) {
        memInit();
        ready = true;
    }
    ClusterWork* s = clusterWorkAlloc(bytes[5]);
    if (!s) return 0;
    clusterWorkBind(s, bytes.data());
    for (int i = 0; i < 40 && !clusterWorkStep(s, 0); i++) {
    }
    clusterWorkFree(s);
    return 0;
}
